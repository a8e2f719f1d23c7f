// SPDX-License-Identifier: MIT
// What one periodic channel scan read costs the main thread.
//
//   bench_channel_scan            parse and aggregate hand-built scan-dump
//                                 replies: 6 entries (the test rig) and 200
//   bench_channel_scan --live     the whole read on this machine (socket,
//                                 interface, power, dump), as the app does it
#include "channel_aggregation.h"
#include "channel_scan.h"
#include "nl80211_scan.h"
#include "nl80211_scan_parse.h"

#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using MessagePointer = std::unique_ptr<nl_msg, decltype(&nlmsg_free)>;

constexpr std::uint32_t frequencies[] = {2412, 2437, 2462, 2417, 2442, 5180, 5200, 5220, 5240, 5500, 5745, 5785, 5955, 6135};

/** One scan-dump reply as the kernel sends it, with about 300 bytes of elements. */
MessagePointer scanDumpReply(QRandomGenerator &random, int index)
{
    MessagePointer message(nlmsg_alloc(), &nlmsg_free);
    genlmsg_put(message.get(), NL_AUTO_PORT, NL_AUTO_SEQ, 0x1c, 0, NLM_F_MULTI, NL80211_CMD_NEW_SCAN_RESULTS, 1);
    nla_put_u32(message.get(), NL80211_ATTR_GENERATION, 42);
    nla_put_u32(message.get(), NL80211_ATTR_IFINDEX, 3);
    nlattr *bss = nla_nest_start(message.get(), NL80211_ATTR_BSS);
    const unsigned char bssid[6] = {0x02, 0x00, 0x00, 0x00, std::uint8_t(index >> 8), std::uint8_t(index)};
    nla_put(message.get(), NL80211_BSS_BSSID, 6, bssid);
    nla_put_u32(message.get(), NL80211_BSS_FREQUENCY, frequencies[random.bounded(int(std::size(frequencies)))]);
    nla_put_u64(message.get(), NL80211_BSS_TSF, 1797300650122890ull);
    nla_put_u16(message.get(), NL80211_BSS_BEACON_INTERVAL, 100);
    nla_put_u16(message.get(), NL80211_BSS_CAPABILITY, 0x0401);
    nla_put_u32(message.get(), NL80211_BSS_SIGNAL_MBM, std::uint32_t(-100 * random.bounded(20, 95)));
    nla_put_u32(message.get(), NL80211_BSS_SEEN_MS_AGO, random.bounded(30000));
    nla_put_u64(message.get(), NL80211_BSS_LAST_SEEN_BOOTTIME, 21385000000ull);
    QByteArray elements(300, '\0');
    for (char &byte : elements)
        byte = char(random.bounded(256));
    nla_put(message.get(), NL80211_BSS_INFORMATION_ELEMENTS, int(elements.size()), elements.constData());
    nla_put(message.get(), NL80211_BSS_BEACON_IES, int(elements.size()), elements.constData());
    nla_nest_end(message.get(), bss);
    return message;
}

/** Median and slowest of `rounds` runs of `work`, in microseconds. */
template<typename Work>
std::pair<double, double> timeRounds(int rounds, Work work)
{
    std::vector<double> micros;
    micros.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros.back()};
}

qsizetype parseAndAggregate(const std::vector<MessagePointer> &replies)
{
    QList<Nl80211BssEntry> entries;
    for (const MessagePointer &reply : replies) {
        if (const auto attributes = Netlink::parseNl80211Message(nlmsg_hdr(reply.get()))) {
            if (auto entry = parseScanResult(*attributes))
                entries.append(*entry);
        }
    }
    return aggregateChannelTraffic(scannedNetworksFromBss(entries, 30'000'000'000ull)).size();
}

void synthetic()
{
    QRandomGenerator random(7);
    for (int count : {6, 200}) {
        std::vector<MessagePointer> replies;
        for (int i = 0; i < count; ++i)
            replies.push_back(scanDumpReply(random, i));
        qsizetype rows = 0;
        const auto [median, slowest] = timeRounds(2000, [&] { rows = parseAndAggregate(replies); });
        std::printf("parse + aggregate %3d entries (%lld rows): median %8.1f us, slowest %8.1f us, %.4f of a 16.7 ms frame\n",
                    count, static_cast<long long>(rows), median, slowest, median / 16667.0);
    }
}

int live()
{
    WiFiChannelTrafficScan scan;
    const auto [median, slowest] = timeRounds(50, [&] {
        Nl80211ScanSource source;
        scan = scanChannelTraffic(source);
    });
    qsizetype networks = 0;
    for (const WiFiChannelTraffic &row : scan.channels)
        networks += row.networkCount;
    std::printf("periodic scan read on this machine (%lld networks in %lld rows%s): median %.1f us, slowest %.1f us\n",
                static_cast<long long>(networks), static_cast<long long>(scan.channels.size()),
                scan.errorMessage ? qPrintable(u", error: "_qs + *scan.errorMessage) : "", median, slowest);
    return scan.errorMessage ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--live")))
        return live();
    synthetic();
    return 0;
}
