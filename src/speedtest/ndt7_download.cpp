// SPDX-License-Identifier: MIT
#include "ndt7_download.h"

#include "ndt7_connection.h"
#include "string_table.h"
#include "transfer_end.h"

Ndt7Download::Ndt7Download(QUrl url, SpeedTestSettings settings)
    : m_url(std::move(url))
    , m_settings(std::move(settings))
    , m_progressClock(m_settings.timing.progressInterval)
{
    m_promise.start();
    m_released.start();
    m_silenceTimer.setSingleShot(true);
    m_limitTimer.setSingleShot(true);
    m_limitTimer.setTimerType(Qt::PreciseTimer);
    m_limitTimer.setInterval(m_settings.timing.downloadLimit);
    connect(&m_silenceTimer, &QTimer::timeout, this, &Ndt7Download::checkSilence);
    connect(&m_limitTimer, &QTimer::timeout, this, &Ndt7Download::finish);
}

Ndt7Download::~Ndt7Download()
{
    if (!m_isFinished) {
        m_promise.addResult(DownloadOutcome(0.0));
        m_promise.finish();
    }
    m_released.finish();
}

void Ndt7Download::start()
{
    m_clock.start();
    m_connection = new Ndt7Connection(m_settings, this);
    connect(m_connection, &Ndt7Connection::released, this, [this] { m_released.finish(); });
    connect(m_connection, &Ndt7Connection::opened, this, [this] {
        m_connectedSeconds = elapsedSeconds();
        m_lastMessageSeconds = *m_connectedSeconds;
        // The handshake has its own time-out; the silence and the limit count from its end.
        m_silenceTimer.start(m_settings.timing.downloadSilence);
        m_limitTimer.start();
    });
    // One addition per read of the socket; the silence timer only looks at the time of the last one.
    connect(m_connection, &Ndt7Connection::binaryReceived, this, [this](qint64 bytes) {
        m_byteCount += bytes;
        m_lastDataSeconds = elapsedSeconds();
        m_lastMessageSeconds = *m_lastDataSeconds;
    });
    // A long text message on its way is not a silence either.
    connect(m_connection, &Ndt7Connection::textArriving, this, [this] { m_lastMessageSeconds = elapsedSeconds(); });
    connect(m_connection, &Ndt7Connection::textReceived, this, &Ndt7Download::readMeasurement);
    // The stream ends with the server's close frame; the closing handshake and
    // the TCP teardown after it carry no data and are not part of the figure.
    connect(m_connection, &Ndt7Connection::closeReceived, this, [this] {
        if (!m_closedAtSeconds)
            m_closedAtSeconds = elapsedSeconds();
    });
    connect(m_connection, &Ndt7Connection::ended, this, &Ndt7Download::finish);
    m_connection->open(m_url);
}

void Ndt7Download::readMeasurement(const QByteArray &text)
{
    if (m_isFinished)
        return;
    // A measurement ends a silence, but it is not data: the figure ends with the last binary payload.
    m_lastMessageSeconds = elapsedSeconds();
    auto measurement = parseMLabMeasurement(text);
    if (!measurement)
        return;
    m_latest = std::move(measurement);
    const double mbps = throughputMbps(m_latest, m_byteCount, elapsedSeconds(), TransferDirection::Download);
    if (mbps > 0 && m_progressClock.mayEmitNow())
        Q_EMIT progressed(mbps);
}

void Ndt7Download::checkSilence()
{
    const auto silence = std::chrono::milliseconds(qint64((elapsedSeconds() - m_lastMessageSeconds) * 1000));
    if (silence >= m_settings.timing.downloadSilence) {
        finish();
        return;
    }
    m_silenceTimer.start(m_settings.timing.downloadSilence - silence);
}

void Ndt7Download::finish()
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    m_silenceTimer.stop();
    m_limitTimer.stop();
    m_promise.addResult(outcome());
    m_promise.finish();
    if (!m_connection) {
        m_released.finish();
        return;
    }
    m_connection->close(WebSocketCloseCode::goingAway);
}

DownloadOutcome Ndt7Download::outcome() const
{
    // A server that refused or never finished the handshake measured nothing; the upload decides the run.
    if (!m_connectedSeconds)
        return 0.0;
    const TransferTimeline timeline{
        .connectedSeconds = *m_connectedSeconds,
        .lastDataSeconds = m_lastDataSeconds,
        .closedByServerSeconds = m_closedAtSeconds,
        .endedSeconds = m_closedAtSeconds.value_or(elapsedSeconds()),
    };
    const std::optional<double> seconds = measuredDownloadSeconds(timeline, m_settings.timing);
    if (!seconds)
        return SpeedTestError{Strings::text(Strings::speedTestDownloadStopped)};
    return throughputMbps(m_latest, m_byteCount, *seconds, TransferDirection::Download);
}

double Ndt7Download::elapsedSeconds() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}
