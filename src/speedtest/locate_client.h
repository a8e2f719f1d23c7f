// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_records.h"
#include "speed_test_settings.h"

#include <QCoroTask>

#include <QByteArray>
#include <QUrl>

#include <optional>
#include <variant>

class QNetworkAccessManager;

/** The nearest server, or why there is none. */
using NearestServerResult = std::variant<MLabServer, SpeedTestError>;

/** The Locate request on `host`'s scheme, host and port: /v2/nearest/ndt/ndt7?client_name=pelorin. */
[[nodiscard]] QUrl locateRequestURL(const QUrl &host);

/**
 * What one Locate response means. `httpStatus` is absent for a response that
 * carries none. Outside 200..299 the error body's title, else the status;
 * inside, the servers of the answer, nearest first.
 */
[[nodiscard]] LocateResult interpretLocateResponse(std::optional<int> httpStatus, const QByteArray &body);

/**
 * One Locate request through `network` (the process's shared instance, on its
 * thread): no caches, a 10 s time-out, our User-Agent. A transport failure
 * comes back with Qt's own description.
 */
QCoro::Task<LocateResult> fetchLocateResults(QNetworkAccessManager *network, SpeedTestSettings settings);

/** The first server Locate lists; an empty list fails with the not-found text. */
QCoro::Task<NearestServerResult> nearestServer(QNetworkAccessManager *network, SpeedTestSettings settings);
