// SPDX-License-Identifier: MIT
#include "speed_test_run.h"

#include "locate_client.h"
#include "ndt7_download.h"
#include "ndt7_upload.h"
#include "speedtest_log.h"
#include "string_table.h"
#include "transfer_thread.h"

#include <malloc.h>

using Phase = SpeedTestProgress::Phase;

namespace {

/**
 * A download receives messages of up to 16 MiB, each in a fresh buffer. By
 * default glibc maps every such buffer anew and unmaps it when it is freed, so
 * each message costs thousands of page faults; while a download runs, buffers
 * of that size stay in the heap so the next message reuses the pages. Once it
 * ends, the defaults come back and the freed memory goes back to the system,
 * so the tray app does not keep it for the rest of its run.
 */
class LargeBufferHeap
{
public:
    LargeBufferHeap()
    {
        constexpr int bytes = 64 * 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, bytes);
        mallopt(M_TRIM_THRESHOLD, bytes);
    }
    ~LargeBufferHeap()
    {
        // glibc's documented initial values.
        constexpr int defaultBytes = 128 * 1024;
        mallopt(M_MMAP_THRESHOLD, defaultBytes);
        mallopt(M_TRIM_THRESHOLD, defaultBytes);
        malloc_trim(0);
    }
    LargeBufferHeap(const LargeBufferHeap &) = delete;
    LargeBufferHeap &operator=(const LargeBufferHeap &) = delete;
};

} // namespace

std::optional<QUrl> parseTestURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // The addresses carry M-Lab's access token: only a secure WebSocket may carry them.
    if (text.isEmpty() || !url.isValid() || url.scheme() != QLatin1StringView("wss"))
        return std::nullopt;
    return url;
}

QCoro::Task<double> measureDownload(QUrl url, SpeedTestSettings settings, std::function<void(double)> onProgress)
{
    const LargeBufferHeap heap;
    // Tasks are named rather than awaited as temporaries: GCC 12 destroys
    // temporaries of a co_await expression twice.
    QCoro::Task<double> transfer = runOnTransferThread<Ndt7Download, double>(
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
    QCoro::Task<double> downloading = measureDownload(*downloadURL, settings, [&](double mbps) {
        onProgress(SpeedTestProgress{.phase = Phase::Download, .downloadMbps = mbps, .serverName = name});
    });
    const double downloadMbps = co_await downloading;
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
