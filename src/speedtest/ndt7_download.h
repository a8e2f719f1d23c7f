// SPDX-License-Identifier: MIT
#pragma once

#include "ndt7_measurement.h"
#include "speed_test_settings.h"
#include "transfer_counters.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>
#include <QUrl>

class QWebSocket;

/**
 * One ndt7 download: counts what the server streams, frame by frame, and
 * reads its measurements. It ends when the server closes, after a silence,
 * after the download limit from the handshake, or on any error, and never
 * fails: a connection that could not be opened measures 0. Lives on one
 * thread; `result()` and the progress signal may be used from any other.
 */
class Ndt7Download : public QObject
{
    Q_OBJECT

public:
    Ndt7Download(QUrl url, SpeedTestSettings settings);
    ~Ndt7Download() override;

    /** Opens the connection; call on the object's thread. */
    void start();
    /** Download Mbps, at least 0. */
    [[nodiscard]] QFuture<double> result() { return m_promise.future(); }
    /** Done once the connection is closed and let go, after the result. */
    [[nodiscard]] QFuture<void> released() { return m_released.future(); }

Q_SIGNALS:
    void progressed(double downloadMbps);

private:
    void readMeasurement(const QString &text);
    /** How the stream ended: by the server (close or drop), or on our side (silence, limit). */
    enum class Ending { ByServer, ByClient };
    void finish(Ending ending);
    [[nodiscard]] double elapsedSeconds() const;

    QUrl m_url;
    SpeedTestSettings m_settings;
    QWebSocket *m_socket = nullptr;
    QElapsedTimer m_clock;
    QTimer m_silenceTimer{this};
    QTimer m_limitTimer{this};
    /** When the server's close frame arrived: the end of the measured stream. */
    std::optional<double> m_closedAtSeconds;
    /** When the last message or frame arrived. */
    double m_lastDataSeconds = 0;
    qint64 m_byteCount = 0;
    std::optional<MLabMeasurement> m_latest;
    ProgressClock m_progressClock;
    QPromise<double> m_promise;
    QPromise<void> m_released;
    bool m_isFinished = false;
};
