// SPDX-License-Identifier: MIT
// The nl80211 parsers fed with messages built by hand: interfaces, stations and their
// rates, the survey; missing and truncated attributes.
#include "netlink_message_builder.h"
#include "nl80211_interface.h"
#include "nl80211_station.h"
#include "nl80211_survey.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds nl80211 messages attribute by attribute with libnl, has NetlinkMessageBuilder parse them,
// and checks what parseInterface, parseStation and parseSurveyEntry make of the result, so no
// radio is needed. Functions that choose among parsed values, such as managedInterfaces and
// phyModeOfLink, mostly get plain structs instead. Two kinds of absence are kept apart throughout:
// a message without its identifying attribute yields no object, while a missing measurement yields
// an object with an empty optional.
const unsigned char apMac[6] = {0x02, 0x00, 0x00, 0x00, 0x04, 0x00};

/** How one test message describes a transmit rate. */
struct RateSpec
{
    // Both bitrates count in units of 100 kbit/s, so 540 means 54 Mbit/s. An empty one is left out
    // of the message, not sent as 0.
    std::optional<std::uint32_t> bitrate32;
    std::optional<std::uint16_t> bitrate16;
    /** NL80211_RATE_INFO_MCS, _VHT_MCS, _HE_MCS or _EHT_MCS, or 0 for a legacy rate. */
    int mcsAttribute = 0;
};

void putRate(nl_msg *message, int attribute, const RateSpec &rate)
{
    // What is put between nla_nest_start and nla_nest_end becomes a child of this attribute,
    // because the end call fills in the nest's length. Without it the parser would not find the
    // children inside.
    nlattr *nest = nla_nest_start(message, attribute);
    if (rate.bitrate32)
        nla_put_u32(message, NL80211_RATE_INFO_BITRATE32, *rate.bitrate32);
    if (rate.bitrate16)
        nla_put_u16(message, NL80211_RATE_INFO_BITRATE, *rate.bitrate16);
    // The index 7 is arbitrary: the tests look at which MCS attribute is present, since that
    // decides the rate family, and not at its value.
    if (rate.mcsAttribute != 0)
        nla_put_u8(message, rate.mcsAttribute, 7);
    // HE and EHT report the number of spatial streams in an attribute of their own, here 2, so the
    // attribute has to match the family chosen above.
    if (rate.mcsAttribute == NL80211_RATE_INFO_HE_MCS || rate.mcsAttribute == NL80211_RATE_INFO_EHT_MCS)
        nla_put_u8(message, rate.mcsAttribute == NL80211_RATE_INFO_HE_MCS ? NL80211_RATE_INFO_HE_NSS
                                                                          : NL80211_RATE_INFO_EHT_NSS, 2);
    nla_nest_end(message, nest);
}

/** A GET_STATION reply for the access point with a signal and a transmit rate. */
NetlinkMessageBuilder stationMessage(std::optional<std::int8_t> signal, std::optional<RateSpec> txRate)
{
    NetlinkMessageBuilder builder(NL80211_CMD_NEW_STATION);
    nla_put_u32(builder.message(), NL80211_ATTR_IFINDEX, 8);
    nla_put(builder.message(), NL80211_ATTR_MAC, 6, apMac);
    nlattr *info = nla_nest_start(builder.message(), NL80211_ATTR_STA_INFO);
    // The signal is a signed number of dBm sent as one raw byte: -27 travels as 229, and the
    // parser has to turn it back into a negative number.
    if (signal)
        nla_put_u8(builder.message(), NL80211_STA_INFO_SIGNAL, std::uint8_t(*signal));
    // With neither a signal nor a rate the station info nest is still written, but empty.
    // stationWithMissingParts uses that as its bare station.
    if (txRate)
        putRate(builder.message(), NL80211_STA_INFO_TX_BITRATE, *txRate);
    nla_nest_end(builder.message(), info);
    return builder;
}

} // namespace

class Nl80211ParsingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void managedInterface()
    {
        NetlinkMessageBuilder builder(NL80211_CMD_NEW_INTERFACE);
        nl_msg *message = builder.message();
        nla_put_u32(message, NL80211_ATTR_IFINDEX, 8);
        nla_put_string(message, NL80211_ATTR_IFNAME, "wlan6");
        nla_put_u32(message, NL80211_ATTR_WIPHY, 6);
        nla_put_u32(message, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
        const unsigned char mac[6] = {0x02, 0x00, 0x00, 0x00, 0x06, 0x00};
        nla_put(message, NL80211_ATTR_MAC, 6, mac);
        // An SSID is raw bytes without a terminator, so its length of 10 is given explicitly,
        // whereas nla_put_string above adds the terminating zero to the interface name.
        nla_put(message, NL80211_ATTR_SSID, 10, "hwsim-ch36");
        nla_put_u32(message, NL80211_ATTR_WIPHY_FREQ, 5180);

        const auto attributes = builder.parse();
        QVERIFY(attributes);
        const auto interface = parseInterface(*attributes);
        QVERIFY(interface);
        QCOMPARE(interface->interfaceIndex, 8u);
        QCOMPARE(interface->name, u"wlan6"_s);
        QCOMPARE(interface->type, std::uint32_t(NL80211_IFTYPE_STATION));
        QCOMPARE(interface->wiphyIndex, std::optional<std::uint32_t>(6));
        QCOMPARE(interface->macAddress, std::optional(u"02:00:00:00:06:00"_s));
        QCOMPARE(interface->ssid, std::optional(QByteArray("hwsim-ch36")));
        QCOMPARE(interface->frequencyMHz, std::optional<std::uint32_t>(5180));
    }

    void interfaceWithMissingParts_data()
    {
        QTest::addColumn<bool>("hasType");
        QTest::addColumn<bool>("isFrequencyShort");
        QTest::addColumn<bool>("isCutShort");
        QTest::addColumn<bool>("isParsed");
        QTest::addColumn<std::optional<std::uint32_t>>("frequency");
        // When no interface is expected the frequency column is not looked at; it is there because
        // a row has to fill its columns.
        QTest::addRow("no interface type: not an interface") << false << false << false << false << std::optional<std::uint32_t>();
        QTest::addRow("a two-byte frequency is not read as four")
            << true << true << false << true << std::optional<std::uint32_t>();
        QTest::addRow("a message cut inside its last attribute keeps the rest")
            << true << false << true << true << std::optional<std::uint32_t>();
        QTest::addRow("complete") << true << false << false << true << std::optional<std::uint32_t>(2412);
    }
    void interfaceWithMissingParts()
    {
        QFETCH(bool, hasType);
        QFETCH(bool, isFrequencyShort);
        QFETCH(bool, isCutShort);
        QFETCH(bool, isParsed);
        QFETCH(std::optional<std::uint32_t>, frequency);
        NetlinkMessageBuilder builder(NL80211_CMD_NEW_INTERFACE);
        nl_msg *message = builder.message();
        nla_put_string(message, NL80211_ATTR_IFNAME, "wlan0");
        if (hasType)
            nla_put_u32(message, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
        // The attribute has the right number but two bytes of payload instead of four. Reading
        // four would take in the padding behind it, so the frequency has to come back empty and
        // not as 2412 by luck.
        if (isFrequencyShort)
            nla_put_u16(message, NL80211_ATTR_WIPHY_FREQ, 2412);
        else
            nla_put_u32(message, NL80211_ATTR_WIPHY_FREQ, 2412);
        // The frequency was put last, so the two missing bytes come out of its four-byte payload
        // and the name and type before it stay whole. Adding another attribute after the frequency
        // would change what this row tests.
        if (isCutShort)
            builder.truncate(2);

        const auto attributes = builder.parse();
        // Parsing succeeds in each of these rows, even the cut one. Whether the attributes amount
        // to an interface is for parseInterface to decide.
        QVERIFY(attributes);
        const auto interface = parseInterface(*attributes);
        QCOMPARE(interface.has_value(), isParsed);
        if (interface) {
            QCOMPARE(interface->name, u"wlan0"_s);
            QCOMPARE(interface->frequencyMHz, frequency);
        }
    }

    void brokenHeaderIsNoMessage()
    {
        NetlinkMessageBuilder builder(NL80211_CMD_NEW_INTERFACE);
        // The netlink header takes 16 bytes, so a length of 17 leaves one of the generic header's
        // four. The buffer still holds the rest, so the parser must go by the stated length.
        nlmsg_hdr(builder.message())->nlmsg_len = NLMSG_HDRLEN + 1; // shorter than the generic header
        QVERIFY(!builder.parse());
    }

    void managedInterfacesAreTheAdapters()
    {
        // The first three entries each fail for a reason of their own: a P2P device without an
        // interface index, an access point with a valid index, and a station whose index is 0. The
        // last two are stations with an index and come back in the same order.
        const QList<Nl80211Interface> interfaces{
            {.interfaceIndex = 0, .name = QString(), .type = NL80211_IFTYPE_P2P_DEVICE},
            {.interfaceIndex = 3, .name = u"wlan0"_s, .type = NL80211_IFTYPE_AP},
            {.interfaceIndex = 0, .name = u"ghost"_s, .type = NL80211_IFTYPE_STATION},
            {.interfaceIndex = 7, .name = u"wlan5"_s, .type = NL80211_IFTYPE_STATION},
            {.interfaceIndex = 8, .name = u"wlan6"_s, .type = NL80211_IFTYPE_STATION},
        };
        QStringList names;
        for (const Nl80211Interface &interface : managedInterfaces(interfaces))
            names.append(interface.name);
        QCOMPARE(names, (QStringList{u"wlan5"_s, u"wlan6"_s}));
        // The first three entries alone leave nothing, which gives an empty list and not a
        // fallback to some unsuitable interface.
        QVERIFY(managedInterfaces(interfaces.mid(0, 3)).isEmpty());
    }

    void stationRates_data()
    {
        QTest::addColumn<RateSpec>("rate");
        QTest::addColumn<std::optional<double>>("megabits");
        QTest::addColumn<Nl80211RateFamily>("family");
        QTest::addRow("HT") << RateSpec{1950, std::nullopt, NL80211_RATE_INFO_MCS} << std::optional(195.0)
                            << Nl80211RateFamily::HT;
        QTest::addRow("VHT") << RateSpec{8665, 8665, NL80211_RATE_INFO_VHT_MCS} << std::optional(866.5)
                             << Nl80211RateFamily::VHT;
        QTest::addRow("HE") << RateSpec{12010, std::nullopt, NL80211_RATE_INFO_HE_MCS} << std::optional(1201.0)
                            << Nl80211RateFamily::HE;
        // 288200 is above 65535, the most the 16-bit attribute can hold, so such a rate arrives in
        // BITRATE32 alone.
        QTest::addRow("EHT beyond 16 bits") << RateSpec{288200, std::nullopt, NL80211_RATE_INFO_EHT_MCS}
                                            << std::optional(28820.0) << Nl80211RateFamily::EHT;
        QTest::addRow("legacy") << RateSpec{540, std::nullopt, 0} << std::optional(54.0) << Nl80211RateFamily::Legacy;
        // 4464 is what remains of 70000 in 16 bits (70000 - 65536). Preferring the short attribute
        // would give 446.4 Mbit/s instead of 7000.
        QTest::addRow("BITRATE32 wins over BITRATE") << RateSpec{70000, 4464, NL80211_RATE_INFO_VHT_MCS}
                                                     << std::optional(7000.0) << Nl80211RateFamily::VHT;
        QTest::addRow("only the 16-bit BITRATE") << RateSpec{std::nullopt, 110, 0} << std::optional(11.0)
                                                 << Nl80211RateFamily::Legacy;
        // The family comes from the MCS attribute, so it is known even when the speed is not.
        QTest::addRow("no bitrate") << RateSpec{std::nullopt, std::nullopt, NL80211_RATE_INFO_MCS}
                                    << std::optional<double>() << Nl80211RateFamily::HT;
    }
    void stationRates()
    {
        QFETCH(RateSpec, rate);
        QFETCH(std::optional<double>, megabits);
        QFETCH(Nl80211RateFamily, family);
        const NetlinkMessageBuilder builder = stationMessage(-27, rate);
        const auto attributes = builder.parse();
        QVERIFY(attributes);
        const auto station = parseStation(*attributes);
        QVERIFY(station);
        QCOMPARE(station->macAddress, u"02:00:00:00:04:00"_s);
        QCOMPARE(station->signalDBm, std::optional<qint64>(-27));
        // The rate object has to exist in the row without a bitrate too; there it is
        // megabitsPerSecond() that is empty.
        QVERIFY(station->transmitRate);
        QCOMPARE(station->transmitRate->megabitsPerSecond(), megabits);
        QCOMPARE(station->transmitRate->family, family);
    }

    void stationWithMissingParts()
    {
        const NetlinkMessageBuilder bareBuilder = stationMessage(std::nullopt, std::nullopt);
        const auto bare = bareBuilder.parse();
        QVERIFY(bare);
        const auto station = parseStation(*bare);
        QVERIFY(station);
        QCOMPARE(station->signalDBm, std::optional<qint64>());
        QVERIFY(!station->transmitRate);

        // The MAC address identifies the station. Without it, or with four of its six bytes as in
        // the next message, there is no station at all, whereas a missing signal costs just the
        // signal.
        NetlinkMessageBuilder noMac(NL80211_CMD_NEW_STATION);
        nla_put_u32(noMac.message(), NL80211_ATTR_IFINDEX, 8);
        QVERIFY(!parseStation(*noMac.parse()));

        NetlinkMessageBuilder shortMac(NL80211_CMD_NEW_STATION);
        nla_put(shortMac.message(), NL80211_ATTR_MAC, 4, apMac);
        QVERIFY(!parseStation(*shortMac.parse()));

        NetlinkMessageBuilder emptySignal(NL80211_CMD_NEW_STATION);
        nla_put(emptySignal.message(), NL80211_ATTR_MAC, 6, apMac);
        nlattr *info = nla_nest_start(emptySignal.message(), NL80211_ATTR_STA_INFO);
        // The attribute is present but has no payload byte to read. The signal has to be empty,
        // since 0 would pass for a real and very strong reading in dBm.
        nla_put(emptySignal.message(), NL80211_STA_INFO_SIGNAL, 0, nullptr);
        nla_nest_end(emptySignal.message(), info);
        QCOMPARE(parseStation(*emptySignal.parse())->signalDBm, std::optional<qint64>());
    }

    void accessPointSkipsTDLSPeers()
    {
        // The TDLS peer, a direct link to another client, comes first, so taking the first station
        // in the list would pick the wrong one.
        QList<Nl80211Station> stations{{.macAddress = u"02:00:00:00:09:00"_s, .isTDLSPeer = true},
                                       {.macAddress = u"02:00:00:00:04:00"_s}};
        QCOMPARE(accessPoint(stations)->macAddress, u"02:00:00:00:04:00"_s);
        QVERIFY(!accessPoint({}));

        NetlinkMessageBuilder builder(NL80211_CMD_NEW_STATION);
        nla_put(builder.message(), NL80211_ATTR_MAC, 6, apMac);
        nlattr *info = nla_nest_start(builder.message(), NL80211_ATTR_STA_INFO);
        nl80211_sta_flag_update flags{};
        // The mask says which flags the message reports and set holds their values. The enum
        // constant is a bit number, hence the shift; with the bit in both fields the message says
        // that the station is a TDLS peer.
        flags.mask = flags.set = 1u << NL80211_STA_FLAG_TDLS_PEER;
        nla_put(builder.message(), NL80211_STA_INFO_STA_FLAGS, sizeof flags, &flags);
        nla_nest_end(builder.message(), info);
        QVERIFY(parseStation(*builder.parse())->isTDLSPeer);
    }

    void phyMode_data()
    {
        QTest::addColumn<std::optional<Nl80211RateInfo>>("tx");
        QTest::addColumn<std::optional<Nl80211RateInfo>>("rx");
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<WiFiPHYMode>("mode");
        // Bitrates here are in units of 100 kbit/s, as in the messages: 110 is 11 Mbit/s and 55 is
        // 5.5.
        const auto rate = [](std::uint32_t bitrate, Nl80211RateFamily family) {
            return std::optional(Nl80211RateInfo{bitrate, family});
        };
        const auto legacy = [&](std::uint32_t bitrate) { return rate(bitrate, Nl80211RateFamily::Legacy); };
        const std::optional<Nl80211RateInfo> none;
        QTest::addRow("EHT") << rate(28820, Nl80211RateFamily::EHT) << none << WiFiBand::SixGHz << WiFiPHYMode::IEEE80211be;
        QTest::addRow("HE") << rate(12010, Nl80211RateFamily::HE) << none << WiFiBand::FiveGHz << WiFiPHYMode::IEEE80211ax;
        // 130 is just 13 Mbit/s, slower than some legacy rates, yet the mode is ac: for the newer
        // families the family decides and not the speed.
        QTest::addRow("VHT") << rate(130, Nl80211RateFamily::VHT) << none << WiFiBand::FiveGHz << WiFiPHYMode::IEEE80211ac;
        QTest::addRow("HT on 2.4 GHz") << rate(195, Nl80211RateFamily::HT) << none << WiFiBand::TwoPointFourGHz
                                       << WiFiPHYMode::IEEE80211n;
        QTest::addRow("legacy on 5 GHz is a") << legacy(60) << none << WiFiBand::FiveGHz << WiFiPHYMode::IEEE80211a;
        QTest::addRow("legacy on 6 GHz is a") << legacy(60) << none << WiFiBand::SixGHz << WiFiPHYMode::IEEE80211a;
        QTest::addRow("2.4 GHz at 11 and 2 Mbit/s is b") << legacy(110) << legacy(20) << WiFiBand::TwoPointFourGHz
                                                         << WiFiPHYMode::IEEE80211b;
        // 11 Mbit/s in one direction fits b, but 54 in the other does not, so both directions have
        // to be looked at before settling on b.
        QTest::addRow("2.4 GHz with one rate above 11 Mbit/s is g")
            << legacy(110) << legacy(540) << WiFiBand::TwoPointFourGHz << WiFiPHYMode::IEEE80211g;
        QTest::addRow("2.4 GHz at 5.5 and 1 Mbit/s is b") << legacy(55) << legacy(10)
                                                          << WiFiBand::TwoPointFourGHz << WiFiPHYMode::IEEE80211b;
        // 6 Mbit/s lies below b's top rate of 11 but is not one of its rates (1, 2, 5.5 and 11). A
        // plain "at most 11" test would get this row wrong.
        QTest::addRow("2.4 GHz at 6 Mbit/s, an OFDM rate, is g") << legacy(60) << none << WiFiBand::TwoPointFourGHz
                                                  << WiFiPHYMode::IEEE80211g;
        // Legacy rates such as 6 Mbit/s occur in both a and g, so without a band the mode cannot
        // be settled.
        QTest::addRow("legacy without a band is unknown") << legacy(60) << none << WiFiBand::Unknown
                                                          << WiFiPHYMode::None;
        // The received rate cannot stand in for a missing transmit rate, even though the band and
        // a legacy rate are known here.
        QTest::addRow("no transmit rate is unknown") << none << legacy(60) << WiFiBand::FiveGHz << WiFiPHYMode::None;
    }
    void phyMode()
    {
        QFETCH(std::optional<Nl80211RateInfo>, tx);
        QFETCH(std::optional<Nl80211RateInfo>, rx);
        QFETCH(WiFiBand, band);
        QFETCH(WiFiPHYMode, mode);
        QCOMPARE(phyModeOfLink(tx, rx, band), mode);
    }

    void surveyNoiseOfTheOwnFrequency()
    {
        // Builds one survey message and parses it straight away. The callers dereference the
        // result without a check, which holds because a frequency is put in each time; the
        // messages that yield no entry are built by hand further down.
        const auto entry = [](std::uint32_t frequency, std::optional<std::int8_t> noise, bool isInUse) {
            NetlinkMessageBuilder builder(NL80211_CMD_NEW_SURVEY_RESULTS);
            nla_put_u32(builder.message(), NL80211_ATTR_IFINDEX, 8);
            nlattr *info = nla_nest_start(builder.message(), NL80211_ATTR_SURVEY_INFO);
            nla_put_u32(builder.message(), NL80211_SURVEY_INFO_FREQUENCY, frequency);
            if (noise)
                nla_put_u8(builder.message(), NL80211_SURVEY_INFO_NOISE, std::uint8_t(*noise));
            // A flag attribute has no payload: its presence means true, so for false it must be
            // left out.
            if (isInUse)
                nla_put_flag(builder.message(), NL80211_SURVEY_INFO_IN_USE);
            nla_nest_end(builder.message(), info);
            return parseSurveyEntry(*builder.parse());
        };
        // A stale in-use flag on another channel, as some drivers leave after a scan.
        QList<Nl80211SurveyEntry> survey{*entry(2412, -88, true), *entry(5180, std::nullopt, false),
                                         *entry(5180, -92, false)};
        QCOMPARE(survey.first().isInUse, true);
        // The first entry for 5180 has no noise, so the search has to go on to the second. The
        // entry marked in use must not win either: its -88 belongs to 2412.
        QCOMPARE(noiseOnFrequency(survey, 5180), std::optional<qint64>(-92));
        QCOMPARE(noiseOnFrequency(survey, 2412), std::optional<qint64>(-88));
        QCOMPARE(noiseOnFrequency(survey, 5745), std::optional<qint64>());
        // Being in use does not make up for a missing noise value; the answer stays empty and not
        // 0.
        QCOMPARE(noiseOnFrequency({*entry(5180, std::nullopt, true)}, 5180), std::optional<qint64>());

        // A noise value without a frequency cannot be matched to a channel, so the entry is
        // dropped as a whole.
        NetlinkMessageBuilder noFrequency(NL80211_CMD_NEW_SURVEY_RESULTS);
        nlattr *info = nla_nest_start(noFrequency.message(), NL80211_ATTR_SURVEY_INFO);
        nla_put_u8(noFrequency.message(), NL80211_SURVEY_INFO_NOISE, std::uint8_t(-90));
        nla_nest_end(noFrequency.message(), info);
        QVERIFY(!parseSurveyEntry(*noFrequency.parse()));
        // An interface index alone, with no survey nest, gives no entry either.
        NetlinkMessageBuilder noSurvey(NL80211_CMD_NEW_SURVEY_RESULTS);
        nla_put_u32(noSurvey.message(), NL80211_ATTR_IFINDEX, 8);
        QVERIFY(!parseSurveyEntry(*noSurvey.parse()));
    }
};

QTEST_GUILESS_MAIN(Nl80211ParsingTest)
#include "tst_nl80211_parsing.moc"
