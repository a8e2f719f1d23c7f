// SPDX-License-Identifier: MIT
#pragma once

#include "ndt7_measurement.h"
#include "speed_test_records.h"
#include "speed_test_settings.h"
#include "transfer_counters.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>
#include <QUrl>

#include <variant>

class Ndt7Connection;

/** Download Mbps, or why the download failed. */
using DownloadOutcome = std::variant<double, SpeedTestError>;

/**
 * One ndt7 download: counts what the server streams as it arrives and reads
 * its measurements. It ends when the server closes, after a silence, after the
 * download limit from the handshake, or on any error. It fails only when the
 * server stopped sending; a connection that could not be opened measures 0.
 * Lives on one thread; `result()` and the progress signal may be used from any
 * other.
 */
class Ndt7Download : public QObject
{
    Q_OBJECT

public:
    Ndt7Download(QUrl url, SpeedTestSettings settings);
    ~Ndt7Download() override;

    /** Opens the connection; call on the object's thread. */
    void start();
    /** Download Mbps (at least 0), or the server stopped sending. */
    [[nodiscard]] QFuture<DownloadOutcome> result() { return m_promise.future(); }
    /** Done once the connection is closed and let go, after the result. */
    [[nodiscard]] QFuture<void> released() { return m_released.future(); }

Q_SIGNALS:
    void progressed(double downloadMbps);

private:
    void readMeasurement(const QByteArray &text);
    void checkSilence();
    void finish();
    [[nodiscard]] DownloadOutcome outcome() const;
    [[nodiscard]] double elapsedSeconds() const;

    QUrl m_url;
    SpeedTestSettings m_settings;
    Ndt7Connection *m_connection = nullptr;
    QElapsedTimer m_clock;
    QTimer m_silenceTimer{this};
    QTimer m_limitTimer{this};
    std::optional<double> m_connectedSeconds;
    /** When the last binary payload arrived. */
    std::optional<double> m_lastDataSeconds;
    /** When the server's close frame arrived: the end of the measured stream. */
    std::optional<double> m_closedAtSeconds;
    /** When any message last arrived, measurements included. */
    double m_lastMessageSeconds = 0;
    qint64 m_byteCount = 0;
    std::optional<MLabMeasurement> m_latest;
    ProgressClock m_progressClock;
    QPromise<DownloadOutcome> m_promise;
    QPromise<void> m_released;
    bool m_isFinished = false;
};
