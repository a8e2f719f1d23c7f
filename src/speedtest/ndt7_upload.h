// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_records.h"
#include "ndt7_measurement.h"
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

/** Upload Mbps, or why the upload failed. */
using UploadOutcome = std::variant<double, SpeedTestError>;

/**
 * One ndt7 upload: sends 8192-byte messages, one at a time, each as soon as
 * the kernel has taken the last one, for the upload duration while a reader
 * takes the server's measurements; then closes and gives the reader a short
 * grace to finish. A send that fails fails the upload, and so does a server
 * that stopped reading long before the end. Lives on one thread; `result()`
 * and the progress signal may be used from any other.
 */
class Ndt7Upload : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype messageBytes = 8192;

    Ndt7Upload(QUrl url, SpeedTestSettings settings);
    ~Ndt7Upload() override;

    /** Opens the connection; call on the object's thread. */
    void start();
    [[nodiscard]] QFuture<UploadOutcome> result() { return m_promise.future(); }
    /** Done once the connection is closed and let go, after the result. */
    [[nodiscard]] QFuture<void> released() { return m_released.future(); }

Q_SIGNALS:
    void progressed(double uploadMbps);

private:
    void sendMessages();
    void messageSent();
    void endSending();
    void readMeasurement(const QByteArray &text);
    void noteReaderActivity();
    void endReader();
    void handleConnectionLoss();
    void fail(const QString &message);
    void complete(UploadOutcome outcome);
    [[nodiscard]] double elapsedSeconds() const;

    QUrl m_url;
    SpeedTestSettings m_settings;
    Ndt7Connection *m_connection = nullptr;
    const QByteArray m_payload;
    QElapsedTimer m_clock;
    QTimer m_deadlineTimer{this};
    QTimer m_readerSilenceTimer{this};
    QTimer m_readerGraceTimer{this};
    ByteCounter m_counter;
    ProgressClock m_progressClock;
    std::optional<MLabMeasurement> m_latest;
    QPromise<UploadOutcome> m_promise;
    std::optional<double> m_connectedSeconds;
    /** When the kernel last took a whole message. */
    std::optional<double> m_lastSentSeconds;
    bool m_hasDeadlinePassed = false;
    bool m_isSendQueued = false;
    bool m_isSendingDone = false;
    bool m_isReaderDone = false;
    QPromise<void> m_released;
    bool m_isFinished = false;
};
