// SPDX-License-Identifier: MIT
// Writes the seeds of the nl80211 fuzz targets: replies built with libnl the
// way the kernel builds them, shaped like the messages of the parsing tests.
// Usage: make_netlink_seeds <corpus dir> (writes nl80211_*/<name>).
#include "netlink_message_builder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Builds one netlink message per reply shape and saves its raw bytes as a seed file. The main
// function picks the shapes, a builder function per message kind fills a fresh message, and write
// stores it in that kind's directory. The fuzz targets take an input as a whole message, header
// included, so the files need no wrapping. Nested attributes must be added between the start and
// end of their nest. Station and scan seeds share this address.
const unsigned char apMac[6] = {0x02, 0x00, 0x00, 0x00, 0x04, 0x00};

// Saves nlmsg_len bytes from the header on, creating missing directories and replacing a file of
// the same name. A failed open or short write only prints to stderr, so the remaining seeds are
// still written.
void write(const QString &directory, const QString &name, const NetlinkMessageBuilder &builder)
{
    QDir().mkpath(directory);
    const nlmsghdr *header = nlmsg_hdr(builder.message());
    QFile file(directory + u'/' + name);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(header), header->nlmsg_len) != qint64(header->nlmsg_len))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Rates count in units of 100 kbit/s, so 8665 means 866.5 Mbit/s. An mcsAttribute of 0 stands for
// a legacy rate: the nest then carries no MCS index or stream count.
void putRate(nl_msg *message, int attribute, std::uint32_t bitrate100kbps, int mcsAttribute)
{
    nlattr *nest = nla_nest_start(message, attribute);
    nla_put_u32(message, NL80211_RATE_INFO_BITRATE32, bitrate100kbps);
    // This attribute has 16 bits, so it is left out above 65535 (6553.5 Mbit/s): 288200 appears
    // only in the 32-bit one.
    if (bitrate100kbps <= 0xffff)
        nla_put_u16(message, NL80211_RATE_INFO_BITRATE, std::uint16_t(bitrate100kbps));
    if (mcsAttribute != 0)
        nla_put_u8(message, mcsAttribute, 7);
    if (mcsAttribute == NL80211_RATE_INFO_VHT_MCS)
        nla_put_u8(message, NL80211_RATE_INFO_VHT_NSS, 2);
    if (mcsAttribute == NL80211_RATE_INFO_HE_MCS)
        nla_put_u8(message, NL80211_RATE_INFO_HE_NSS, 2);
    if (mcsAttribute == NL80211_RATE_INFO_EHT_MCS)
        nla_put_u8(message, NL80211_RATE_INFO_EHT_NSS, 2);
    nla_put_flag(message, NL80211_RATE_INFO_80_MHZ_WIDTH);
    nla_nest_end(message, nest);
}

NetlinkMessageBuilder station(std::uint32_t txBitrate, int mcsAttribute, bool isTDLSPeer)
{
    NetlinkMessageBuilder builder(NL80211_CMD_NEW_STATION);
    nl_msg *message = builder.message();
    nla_put_u32(message, NL80211_ATTR_IFINDEX, 8);
    nla_put(message, NL80211_ATTR_MAC, 6, apMac);
    nlattr *info = nla_nest_start(message, NL80211_ATTR_STA_INFO);
    nla_put_u32(message, NL80211_STA_INFO_INACTIVE_TIME, 40);
    nla_put_u64(message, NL80211_STA_INFO_RX_BYTES64, 123456);
    // The signal is a signed dBm value carried in an unsigned byte: -47 is stored as 209 (256 -
    // 47), and a reader must turn it back into a signed number.
    nla_put_u8(message, NL80211_STA_INFO_SIGNAL, std::uint8_t(-47));
    nla_put_u8(message, NL80211_STA_INFO_SIGNAL_AVG, std::uint8_t(-48));
    putRate(message, NL80211_STA_INFO_TX_BITRATE, txBitrate, mcsAttribute);
    putRate(message, NL80211_STA_INFO_RX_BITRATE, 540, 0);
    nl80211_sta_flag_update flags{};
    // The mask names the flags this message speaks about, and set gives their values. TDLS_PEER is
    // in the mask either way, so leaving it out of set states that the station is not such a peer.
    flags.mask = (1u << NL80211_STA_FLAG_AUTHORIZED) | (1u << NL80211_STA_FLAG_TDLS_PEER);
    flags.set = (1u << NL80211_STA_FLAG_AUTHORIZED) | (isTDLSPeer ? 1u << NL80211_STA_FLAG_TDLS_PEER : 0);
    nla_put(message, NL80211_STA_INFO_STA_FLAGS, sizeof flags, &flags);
    nla_nest_end(message, info);
    return builder;
}

NetlinkMessageBuilder surveyEntry(std::uint32_t frequency, std::optional<std::int8_t> noise, bool isInUse)
{
    NetlinkMessageBuilder builder(NL80211_CMD_NEW_SURVEY_RESULTS);
    nla_put_u32(builder.message(), NL80211_ATTR_IFINDEX, 8);
    nlattr *info = nla_nest_start(builder.message(), NL80211_ATTR_SURVEY_INFO);
    nla_put_u32(builder.message(), NL80211_SURVEY_INFO_FREQUENCY, frequency);
    // A missing noise leaves the attribute out instead of writing 0, which would read as 0 dBm. A
    // noise of -92 goes out as the byte 164.
    if (noise)
        nla_put_u8(builder.message(), NL80211_SURVEY_INFO_NOISE, std::uint8_t(*noise));
    if (isInUse)
        nla_put_flag(builder.message(), NL80211_SURVEY_INFO_IN_USE);
    nla_put_u64(builder.message(), NL80211_SURVEY_INFO_TIME, 1000);
    nla_put_u64(builder.message(), NL80211_SURVEY_INFO_TIME_BUSY, 120);
    nla_nest_end(builder.message(), info);
    return builder;
}

NetlinkMessageBuilder interface(std::uint32_t type, std::optional<std::uint32_t> interfaceIndex, const char *name,
                                const QByteArray &ssid)
{
    NetlinkMessageBuilder builder(NL80211_CMD_NEW_INTERFACE);
    nl_msg *message = builder.message();
    // A P2P device has no network interface behind it, so its seed carries neither index nor name
    // and is told apart by the wdev number.
    if (interfaceIndex)
        nla_put_u32(message, NL80211_ATTR_IFINDEX, *interfaceIndex);
    if (name)
        nla_put_string(message, NL80211_ATTR_IFNAME, name);
    nla_put_u32(message, NL80211_ATTR_WIPHY, 6);
    nla_put_u32(message, NL80211_ATTR_IFTYPE, type);
    nla_put_u64(message, NL80211_ATTR_WDEV, 0x600000001);
    const unsigned char mac[6] = {0x02, 0x00, 0x00, 0x00, 0x06, 0x00};
    nla_put(message, NL80211_ATTR_MAC, 6, mac);
    // Channel attributes go in only together with an SSID. The 80 MHz around 5210 cover 5170 to
    // 5250 MHz, with the 5180 MHz primary channel as the lowest 20 MHz of them.
    if (!ssid.isEmpty()) {
        nla_put(message, NL80211_ATTR_SSID, int(ssid.size()), ssid.constData());
        nla_put_u32(message, NL80211_ATTR_WIPHY_FREQ, 5180);
        nla_put_u32(message, NL80211_ATTR_CHANNEL_WIDTH, NL80211_CHAN_WIDTH_80);
        nla_put_u32(message, NL80211_ATTR_CENTER_FREQ1, 5210);
    }
    return builder;
}

/** Information elements as a beacon carries them: SSID, supported rates, DS parameter set, HT capabilities. */
QByteArray elements(const QByteArray &ssid, std::uint8_t channel)
{
    QByteArray ies;
    // An element is an id byte, a length byte and the payload: "hwsim-ch6" gives 0, 9 and nine
    // characters. An empty SSID still gives the element, with length 0, as a hidden network's
    // beacon can.
    ies += char(0) + QByteArray(1, char(ssid.size())) + ssid;
    ies += QByteArray::fromHex("01088c129824b048606c");
    ies += QByteArray::fromHex("0301") + char(channel);
    ies += QByteArray::fromHex("2d1aef0117ffff0000000000000000000000000000000000000000");
    return ies;
}

NetlinkMessageBuilder scanEntry(std::uint32_t frequency, std::int32_t signalMBm, std::optional<std::uint32_t> seenMSAgo,
                                const QByteArray &ssid, std::uint8_t channel)
{
    NetlinkMessageBuilder builder(NL80211_CMD_NEW_SCAN_RESULTS);
    nl_msg *message = builder.message();
    nla_put_u32(message, NL80211_ATTR_GENERATION, 17);
    nla_put_u32(message, NL80211_ATTR_IFINDEX, 3);
    nlattr *bss = nla_nest_start(message, NL80211_ATTR_BSS);
    nla_put(message, NL80211_BSS_BSSID, 6, apMac);
    nla_put_u32(message, NL80211_BSS_FREQUENCY, frequency);
    nla_put_u64(message, NL80211_BSS_TSF, 987654321);
    nla_put_u16(message, NL80211_BSS_BEACON_INTERVAL, 100);
    nla_put_u16(message, NL80211_BSS_CAPABILITY, 0x0411);
    const QByteArray ies = elements(ssid, channel);
    nla_put(message, NL80211_BSS_INFORMATION_ELEMENTS, int(ies.size()), ies.constData());
    nla_put(message, NL80211_BSS_BEACON_IES, int(ies.size()), ies.constData());
    // The signal is in hundredths of a dBm, so -6250 is -62.5 dBm. The cast keeps the bit pattern
    // of the negative number in an unsigned attribute.
    nla_put_u32(message, NL80211_BSS_SIGNAL_MBM, std::uint32_t(signalMBm));
    // The last sighting is either an age in milliseconds or a boot-clock time in nanoseconds. The
    // fixed time is 4999 s: one second before the 5000 s the scan target uses as its first clock
    // value, and ahead of its second, 0.
    if (seenMSAgo)
        nla_put_u32(message, NL80211_BSS_SEEN_MS_AGO, *seenMSAgo);
    else
        nla_put_u64(message, NL80211_BSS_LAST_SEEN_BOOTTIME, 4'999'000'000'000);
    nla_put_u32(message, NL80211_BSS_STATUS, NL80211_BSS_STATUS_ASSOCIATED);
    nla_nest_end(message, bss);
    return builder;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus dir>\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    const QString stations = corpus + u"/nl80211_station"_s;
    write(stations, QStringLiteral("ht"), station(1950, NL80211_RATE_INFO_MCS, false));
    write(stations, QStringLiteral("vht"), station(8665, NL80211_RATE_INFO_VHT_MCS, false));
    write(stations, QStringLiteral("he"), station(12010, NL80211_RATE_INFO_HE_MCS, false));
    write(stations, QStringLiteral("eht-beyond-16-bits"), station(288200, NL80211_RATE_INFO_EHT_MCS, false));
    write(stations, QStringLiteral("legacy-tdls-peer"), station(110, 0, true));

    const QString survey = corpus + u"/nl80211_survey"_s;
    write(survey, QStringLiteral("in-use-with-noise"), surveyEntry(5180, -92, true));
    write(survey, QStringLiteral("without-noise"), surveyEntry(2412, std::nullopt, false));

    const QString interfaces = corpus + u"/nl80211_interface"_s;
    write(interfaces, QStringLiteral("managed-associated"),
          interface(NL80211_IFTYPE_STATION, 8, "wlan6", QByteArrayLiteral("hwsim-ch36")));
    write(interfaces, QStringLiteral("p2p-device"), interface(NL80211_IFTYPE_P2P_DEVICE, std::nullopt, nullptr, {}));
    write(interfaces, QStringLiteral("access-point"), interface(NL80211_IFTYPE_AP, 3, "wlan0", {}));

    const QString scans = corpus + u"/nl80211_scan"_s;
    // Frequency and channel are passed separately and must agree: 2407 + 5 * 6 = 2437 MHz here,
    // and 5950 + 5 * 5 = 5975 MHz for the 6 GHz seed.
    write(scans, QStringLiteral("2.4-ghz"), scanEntry(2437, -4700, 120, QByteArrayLiteral("hwsim-ch6"), 6));
    write(scans, QStringLiteral("5-ghz-boottime"), scanEntry(5180, -6250, std::nullopt, QByteArrayLiteral("hwsim-ch36"), 36));
    write(scans, QStringLiteral("6-ghz-hidden"), scanEntry(5975, -8100, 59000, QByteArray(), 5));
    return 0;
}
