// SPDX-License-Identifier: MIT
#include "speed_test_run.h"

#include "locate_client.h"
#include "ndt7_download.h"
#include "ndt7_upload.h"
#include "string_table.h"
#include "transfer_thread.h"

#include <malloc.h>

#include <mutex>

using Phase = SpeedTestProgress::Phase;

namespace {

/**
 * A download receives messages of up to 16 MiB, each in a fresh buffer. By
 * default glibc maps every such buffer anew and unmaps it when it is freed, so
 * each message costs thousands of page faults; keeping buffers of that size in
 * the heap lets the next message reuse the pages.
 */
void keepLargeBuffersMapped()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int bytes = 64 * 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, bytes);
        mallopt(M_TRIM_THRESHOLD, bytes);
    });
}

} // namespace

std::optional<QUrl> parseTestURL(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

QCoro::Task<double> measureDownload(QUrl url, SpeedTestSettings settings, std::function<void(double)> onProgress)
{
    keepLargeBuffersMapped();
    co_return co_await runOnTransferThread<Ndt7Download, double>(new Ndt7Download(std::move(url), std::move(settings)),
                                                                std::move(onProgress));
}

QCoro::Task<UploadOutcome> measureUpload(QUrl url, SpeedTestSettings settings, std::function<void(double)> onProgress)
{
    co_return co_await runOnTransferThread<Ndt7Upload, UploadOutcome>(new Ndt7Upload(std::move(url), std::move(settings)),
                                                                     std::move(onProgress));
}

QCoro::Task<SpeedTestStatus> runSpeedTest(QNetworkAccessManager *network, SpeedTestSettings settings,
                                          std::optional<MLabServer> server, SpeedTestProgressHandler onProgress)
{
    onProgress(SpeedTestProgress{.phase = Phase::Locating});
    if (!server) {
        const NearestServerResult nearest = co_await nearestServer(network, settings);
        if (const auto *error = std::get_if<SpeedTestError>(&nearest))
            co_return SpeedTestStatus::failed(error->message);
        server = std::get<MLabServer>(nearest);
    }

    const QString name = displayName(*server);
    onProgress(SpeedTestProgress{.phase = Phase::Download, .serverName = name});
    const auto downloadURL = parseTestURL(server->urls.downloadPath);
    if (!downloadURL)
        co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestDownloadURLInvalid));
    const double downloadMbps = co_await measureDownload(*downloadURL, settings, [&](double mbps) {
        onProgress(SpeedTestProgress{.phase = Phase::Download, .downloadMbps = mbps, .serverName = name});
    });

    onProgress(SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = downloadMbps, .serverName = name});
    const auto uploadURL = parseTestURL(server->urls.uploadPath);
    if (!uploadURL)
        co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestUploadURLInvalid));
    const UploadOutcome upload = co_await measureUpload(*uploadURL, settings, [&](double mbps) {
        onProgress(SpeedTestProgress{
            .phase = Phase::Upload, .downloadMbps = downloadMbps, .uploadMbps = mbps, .serverName = name});
    });
    if (const auto *error = std::get_if<SpeedTestError>(&upload))
        co_return SpeedTestStatus::failed(error->message);

    co_return SpeedTestStatus::completed(SpeedTestSnapshot{
        .testedAt = QDateTime::currentDateTimeUtc(),
        .downloadMbps = downloadMbps,
        .uploadMbps = std::get<double>(upload),
        .serverName = name,
        .providerName = Strings::text(Strings::speedTestProvider),
    });
}
