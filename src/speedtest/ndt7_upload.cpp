// SPDX-License-Identifier: MIT
#include "ndt7_upload.h"

#include "ndt7_connection.h"
#include "string_table.h"
#include "transfer_end.h"

using namespace std::chrono_literals;

namespace {

/** Sending goes on in turns this long, so that measurements and timers are served in between. */
constexpr auto sendingTurn = 2ms;

void configureSingleShot(QTimer &timer, std::chrono::milliseconds interval)
{
    timer.setSingleShot(true);
    timer.setInterval(interval);
}

} // namespace

Ndt7Upload::Ndt7Upload(QUrl url, SpeedTestSettings settings)
    : m_url(std::move(url))
    , m_settings(std::move(settings))
    , m_payload(messageBytes, '\x55')
    , m_progressClock(m_settings.timing.progressInterval)
{
    m_promise.start();
    m_released.start();
    configureSingleShot(m_deadlineTimer, m_settings.timing.uploadDuration);
    // A coarse timer may fire late by 5 %, long enough for the server to end the test first.
    m_deadlineTimer.setTimerType(Qt::PreciseTimer);
    configureSingleShot(m_readerSilenceTimer, m_settings.timing.readerSilence);
    configureSingleShot(m_readerGraceTimer, m_settings.timing.readerGrace);
    connect(&m_deadlineTimer, &QTimer::timeout, this, [this] {
        m_hasDeadlinePassed = true;
        // Before the handshake there is nothing to end; the connection's own time-out decides.
        if (m_connectedSeconds)
            endSending();
    });
    connect(&m_readerSilenceTimer, &QTimer::timeout, this, &Ndt7Upload::endReader);
    connect(&m_readerGraceTimer, &QTimer::timeout, this, &Ndt7Upload::endReader);
}

Ndt7Upload::~Ndt7Upload()
{
    if (!m_isFinished) {
        m_promise.addResult(SpeedTestError{Strings::text(Strings::speedTestUploadFailed)});
        m_promise.finish();
    }
    m_released.finish();
}

void Ndt7Upload::start()
{
    m_clock.start();
    m_deadlineTimer.start();
    m_connection = new Ndt7Connection(m_settings, this);
    connect(m_connection, &Ndt7Connection::released, this, [this] { m_released.finish(); });
    connect(m_connection, &Ndt7Connection::opened, this, [this] {
        m_connectedSeconds = elapsedSeconds();
        m_readerSilenceTimer.start();
        if (m_hasDeadlinePassed) {
            endSending();
        } else {
            // Not from inside the connection's read: on the next turn.
            m_isSendQueued = true;
            QMetaObject::invokeMethod(this, &Ndt7Upload::sendMessages, Qt::QueuedConnection);
        }
    });
    connect(m_connection, &Ndt7Connection::sendCompleted, this, [this] {
        messageSent();
        if (!m_isSendQueued) {
            // Not from inside the socket's own write signal: on the next turn.
            m_isSendQueued = true;
            QMetaObject::invokeMethod(this, &Ndt7Upload::sendMessages, Qt::QueuedConnection);
        }
    });
    connect(m_connection, &Ndt7Connection::textReceived, this, &Ndt7Upload::readMeasurement);
    // Binary messages carry no measurement, but they are messages, and a long text message on its
    // way is one too: the reader is not silent.
    connect(m_connection, &Ndt7Connection::binaryReceived, this, &Ndt7Upload::noteReaderActivity);
    connect(m_connection, &Ndt7Connection::textArriving, this, &Ndt7Upload::noteReaderActivity);
    connect(m_connection, &Ndt7Connection::ended, this, &Ndt7Upload::handleConnectionLoss);
    m_connection->open(m_url);
}

void Ndt7Upload::sendMessages()
{
    m_isSendQueued = false;
    QElapsedTimer turn;
    turn.start();
    // Each message goes out once the kernel has taken the last one; while it takes them at
    // once, the next follows without a round trip through the event loop.
    while (!m_isSendingDone && !m_isFinished) {
        if (std::chrono::milliseconds(m_clock.elapsed()) >= m_settings.timing.uploadDuration) {
            m_hasDeadlinePassed = true;
            endSending();
            return;
        }
        switch (m_connection->sendBinary(m_payload)) {
        case Ndt7Connection::SendResult::Sent:
            messageSent();
            break;
        case Ndt7Connection::SendResult::Pending:
            return;
        case Ndt7Connection::SendResult::Failed:
            fail(Strings::text(Strings::speedTestUploadFailed));
            return;
        }
        if (std::chrono::nanoseconds(turn.nsecsElapsed()) >= sendingTurn) {
            m_isSendQueued = true;
            QMetaObject::invokeMethod(this, &Ndt7Upload::sendMessages, Qt::QueuedConnection);
            return;
        }
    }
}

void Ndt7Upload::messageSent()
{
    m_counter.add(messageBytes);
    m_lastSentSeconds = elapsedSeconds();
}

void Ndt7Upload::endSending()
{
    if (m_isSendingDone || m_isFinished)
        return;
    const TransferTimeline timeline{
        .connectedSeconds = *m_connectedSeconds,
        .lastDataSeconds = m_lastSentSeconds,
        .endedSeconds = elapsedSeconds(),
    };
    if (hasStreamStopped(timeline, m_settings.timing)) {
        fail(Strings::text(Strings::speedTestUploadStopped));
        return;
    }
    m_isSendingDone = true;
    m_deadlineTimer.stop();
    // A message still waiting for the kernel is not counted.
    m_connection->close(WebSocketCloseCode::normal);
    if (m_isReaderDone)
        complete(throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload));
    else
        m_readerGraceTimer.start();
}

void Ndt7Upload::readMeasurement(const QByteArray &text)
{
    if (m_isReaderDone)
        return;
    noteReaderActivity();
    auto measurement = parseMLabMeasurement(text);
    if (!measurement)
        return;
    m_latest = std::move(measurement);
    const double mbps = throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload);
    if (mbps > 0 && m_progressClock.mayEmitNow())
        Q_EMIT progressed(mbps);
}

void Ndt7Upload::noteReaderActivity()
{
    if (!m_isReaderDone)
        m_readerSilenceTimer.start();
}

void Ndt7Upload::endReader()
{
    if (m_isReaderDone)
        return;
    m_isReaderDone = true;
    m_readerSilenceTimer.stop();
    m_readerGraceTimer.stop();
    if (m_isSendingDone) {
        // A server that never completes the closing handshake is cut off here.
        m_connection->abort();
        complete(throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload));
    }
}

void Ndt7Upload::handleConnectionLoss()
{
    if (m_isFinished)
        return;
    if (!m_isSendingDone) {
        fail(Strings::text(Strings::speedTestUploadFailed));
        return;
    }
    endReader();
}

void Ndt7Upload::fail(const QString &message)
{
    if (m_isFinished)
        return;
    m_isSendingDone = true;
    m_isReaderDone = true;
    // The connection is gone, or its server no longer reads: a close frame would not get through.
    m_connection->abort();
    complete(SpeedTestError{message});
}

void Ndt7Upload::complete(UploadOutcome outcome)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    for (QTimer *timer : {&m_deadlineTimer, &m_readerSilenceTimer, &m_readerGraceTimer})
        timer->stop();
    m_promise.addResult(std::move(outcome));
    m_promise.finish();
}

double Ndt7Upload::elapsedSeconds() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}
