// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_records.h"
#include "speed_test_settings.h"

#include <QCoroTask>

class QNetworkAccessManager;

/**
 * One whole speed test: the given server or the nearest one, then an ndt7
 * download and upload. Always ends completed or failed; progress reaches
 * `onProgress` on the calling thread in phase order, one report at a time.
 * `network` is the process's shared instance, used for Locate only.
 */
QCoro::Task<SpeedTestStatus> runSpeedTest(QNetworkAccessManager *network, SpeedTestSettings settings,
                                          std::optional<MLabServer> server, SpeedTestProgressHandler onProgress);

/** Download Mbps from one ndt7 download address, or why the download failed (the server stopped sending). */
QCoro::Task<std::variant<double, SpeedTestError>> measureDownload(QUrl url, SpeedTestSettings settings,
                                                                 std::function<void(double)> onProgress);

/** Upload Mbps to one ndt7 upload address, or why the upload failed. */
QCoro::Task<std::variant<double, SpeedTestError>> measureUpload(QUrl url, SpeedTestSettings settings,
                                                               std::function<void(double)> onProgress);

/** The address as a URL, or nothing when the text does not form a secure WebSocket URL. */
[[nodiscard]] std::optional<QUrl> parseTestURL(const QString &text);
