// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"

#include <QString>

#include <optional>

/** Noise assumed for SNR and score when the driver reports none. */
inline constexpr qint64 referenceNoiseFloorDBm = -95;

/** Signal minus noise, never below 0. */
[[nodiscard]] qint64 signalToNoiseRatio(qint64 signalDBm, qint64 noiseDBm);

/**
 * 0 to 100: up to 45 points for the signal (full at -50 dBm), 35 for the SNR
 * (full at 40 dB) and 20 for the link rate (full at 900 Mbps), each part
 * truncated on its own; 0 without a link (signal 0).
 */
[[nodiscard]] qint64 computeQualityScore(qint64 signalDBm, qint64 noiseDBm, qint64 linkRateMbps);

/** Offline without a link; else excellent from 85, good from 65, fair from 45, poor below. */
[[nodiscard]] ConnectionStatus classifyStatus(qint64 signalDBm, qint64 qualityScore);

/** The one-line description of a status, from the string table. */
[[nodiscard]] QString describeStatus(ConnectionStatus status, qint64 snr, qint64 signalDBm,
                                     const std::optional<QString> &routerAddress, std::optional<double> latencyMS);
