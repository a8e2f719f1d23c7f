// SPDX-License-Identifier: MIT
#include "speed_test_run.h"

#include "locate_client.h"
#include "ndt7_download.h"
#include "ndt7_upload.h"
#include "speedtest_log.h"
#include "string_table.h"
#include "transfer_thread.h"

using Phase = SpeedTestProgress::Phase;

std::optional<QUrl> parseTestURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // The addresses carry M-Lab's access token: only a secure WebSocket may carry them.
    if (text.isEmpty() || !url.isValid() || url.scheme() != QLatin1StringView("wss"))
        return std::nullopt;
    return url;
}

QCoro::Task<DownloadOutcome> measureDownload(QUrl url, SpeedTestSettings settings,
                                             std::function<void(double)> onProgress)
{
    // Tasks are named rather than awaited as temporaries: GCC 12 destroys
    // temporaries of a co_await expression twice.
    QCoro::Task<DownloadOutcome> transfer = runOnTransferThread<Ndt7Download, DownloadOutcome>(
        new Ndt7Download(std::move(url), std::move(settings)), std::move(onProgress));
    co_return co_await transfer;
}

QCoro::Task<UploadOutcome> measureUpload(QUrl url, SpeedTestSettings settings, std::function<void(double)> onProgress)
{
    QCoro::Task<UploadOutcome> transfer = runOnTransferThread<Ndt7Upload, UploadOutcome>(
        new Ndt7Upload(std::move(url), std::move(settings)), std::move(onProgress));
    co_return co_await transfer;
}

QCoro::Task<SpeedTestStatus> runSpeedTest(QNetworkAccessManager *network, SpeedTestSettings settings,
                                          std::optional<MLabServer> server, SpeedTestProgressHandler onProgress)
{
    onProgress(SpeedTestProgress{.phase = Phase::Locating});
    if (!server) {
        QCoro::Task<NearestServerResult> locating = nearestServer(network, settings);
        const NearestServerResult nearest = co_await locating;
        if (const auto *error = std::get_if<SpeedTestError>(&nearest))
            co_return SpeedTestStatus::failed(error->message);
        server = std::get<MLabServer>(nearest);
    }

    const QString name = displayName(*server);
    qCDebug(lcSpeedTest) << "Testing against" << server->machine;
    onProgress(SpeedTestProgress{.phase = Phase::Download, .serverName = name});
    const auto downloadURL = parseTestURL(server->urls.downloadPath);
    if (!downloadURL)
        co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestDownloadURLInvalid));
    QCoro::Task<DownloadOutcome> downloading = measureDownload(*downloadURL, settings, [&](double mbps) {
        onProgress(SpeedTestProgress{.phase = Phase::Download, .downloadMbps = mbps, .serverName = name});
    });
    const DownloadOutcome download = co_await downloading;
    if (const auto *error = std::get_if<SpeedTestError>(&download)) {
        qCDebug(lcSpeedTest) << "Download failed:" << error->message;
        co_return SpeedTestStatus::failed(error->message);
    }
    const double downloadMbps = std::get<double>(download);
    qCDebug(lcSpeedTest, "Download: %.2f Mbit/s", downloadMbps);

    onProgress(SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = downloadMbps, .serverName = name});
    const auto uploadURL = parseTestURL(server->urls.uploadPath);
    if (!uploadURL)
        co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestUploadURLInvalid));
    QCoro::Task<UploadOutcome> uploading = measureUpload(*uploadURL, settings, [&](double mbps) {
        onProgress(SpeedTestProgress{
            .phase = Phase::Upload, .downloadMbps = downloadMbps, .uploadMbps = mbps, .serverName = name});
    });
    const UploadOutcome upload = co_await uploading;
    if (const auto *error = std::get_if<SpeedTestError>(&upload)) {
        qCDebug(lcSpeedTest) << "Upload failed:" << error->message;
        co_return SpeedTestStatus::failed(error->message);
    }
    qCDebug(lcSpeedTest, "Upload: %.2f Mbit/s", std::get<double>(upload));

    co_return SpeedTestStatus::completed(SpeedTestSnapshot{
        .testedAt = QDateTime::currentDateTimeUtc(),
        .downloadMbps = downloadMbps,
        .uploadMbps = std::get<double>(upload),
        .serverName = name,
        .providerName = Strings::text(Strings::speedTestProvider),
    });
}
