// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/**
 * The time `pelorin history --since` names: a span back from `now` ("90m",
 * "24h", "7d") or an ISO 8601 time, local unless it names a zone. Nothing
 * for any other text.
 */
[[nodiscard]] std::optional<QDateTime> historySince(const QString &text, const QDateTime &now);
