// SPDX-License-Identifier: MIT
// The nl80211 side of channel traffic, fed with netlink messages built by hand:
// scan-dump entries, their age and channel, and the scan notifications.
#include "nl80211_scan_parse.h"
#include "scan_trigger.h"

#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using MessagePointer = std::unique_ptr<nl_msg, decltype(&nlmsg_free)>;

/** What a hand-built scan-dump entry carries; each field is left out when absent. */
struct BssFields
{
    // Set by default, because entriesBecomeNetworks() expects this address, as 02:00:00:00:04:00,
    // in each row.
    std::optional<QByteArray> bssid = QByteArray::fromHex("020000000400");
    std::optional<std::uint32_t> frequencyMHz;
    // Hundredths of a dBm: -4550 is -45.5 dBm.
    std::optional<std::int32_t> signalMBm;
    // An age relative to the dump, while the next field is a point in time since boot that needs
    // the current time to become an age.
    std::optional<std::uint32_t> seenMSAgo;
    std::optional<std::uint64_t> lastSeenBoottimeNS;
};

MessagePointer nl80211Message(std::uint8_t command, std::optional<std::uint32_t> interfaceIndex)
{
    MessagePointer message(nlmsg_alloc(), &nlmsg_free);
    genlmsg_put(message.get(), NL_AUTO_PORT, NL_AUTO_SEQ, 0x1c, 0, 0, command, 1);
    // Without an index the attribute is missing altogether rather than zero, which the row
    // "results without an interface" relies on.
    if (interfaceIndex)
        nla_put_u32(message.get(), NL80211_ATTR_IFINDEX, *interfaceIndex);
    return message;
}

MessagePointer scanDumpMessage(const BssFields &fields)
{
    MessagePointer message = nl80211Message(NL80211_CMD_NEW_SCAN_RESULTS, 3);
    // Attributes put between here and nla_nest_end() become children of the BSS. The end call
    // writes the final length of the nest, so nothing may be added to it afterwards.
    nlattr *bss = nla_nest_start(message.get(), NL80211_ATTR_BSS);
    if (fields.bssid)
        nla_put(message.get(), NL80211_BSS_BSSID, int(fields.bssid->size()), fields.bssid->constData());
    if (fields.frequencyMHz)
        nla_put_u32(message.get(), NL80211_BSS_FREQUENCY, *fields.frequencyMHz);
    // The cast keeps the bit pattern: -4550 travels as 0xffffee3a, and the parser has to read it
    // back as signed.
    if (fields.signalMBm)
        nla_put_u32(message.get(), NL80211_BSS_SIGNAL_MBM, std::uint32_t(*fields.signalMBm));
    if (fields.seenMSAgo)
        nla_put_u32(message.get(), NL80211_BSS_SEEN_MS_AGO, *fields.seenMSAgo);
    if (fields.lastSeenBoottimeNS)
        nla_put_u64(message.get(), NL80211_BSS_LAST_SEEN_BOOTTIME, *fields.lastSeenBoottimeNS);
    // Elements, as every real entry has them: SSID "hwsim-ch6".
    const QByteArray elements = QByteArray::fromHex("00") + char(9) + QByteArray("hwsim-ch6");
    // The length byte of 9 must match the nine characters of the name, so change both together.
    nla_put(message.get(), NL80211_BSS_INFORMATION_ELEMENTS, int(elements.size()), elements.constData());
    nla_nest_end(message.get(), bss);
    return message;
}

/** Parses a hand-built message the way a dump reply is parsed. */
std::optional<Nl80211BssEntry> parse(const MessagePointer &message)
{
    // The header points into the message, which must therefore stay alive until the entry has been
    // built. Unreadable attributes and a missing BSS both end as an empty result here.
    const auto attributes = Netlink::parseNl80211Message(nlmsg_hdr(message.get()));
    if (!attributes)
        return std::nullopt;
    return parseScanResult(*attributes);
}

// A fixed clock makes the ages exact however long the test runs. At 5000 s it is also large enough
// that going back 100 s does not wrap the unsigned value.
constexpr std::uint64_t nowNS = 5'000'000'000'000; // about 83 minutes after boot
constexpr std::uint64_t secondNS = 1'000'000'000;

ScannedNetwork on(qint64 channel, const QString &band, qint64 rssiDBm)
{
    // The band is dereferenced unchecked, so pass only labels that wifiBandFromLabel() knows.
    return {WiFiChannelRecord{channel, *wifiBandFromLabel(band)}, rssiDBm};
}

} // namespace

class Nl80211ScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesBecomeNetworks_data();
    void entriesBecomeNetworks();
    void malformedRepliesReadAsNothing();
    void aHiddenNetworkCountsOnce();
    void scanNotifications_data();
    void scanNotifications();
};

void Nl80211ScanTest::entriesBecomeNetworks_data()
{
    QTest::addColumn<BssFields>("fields");
    QTest::addColumn<std::optional<ScannedNetwork>>("expected");

    const QString g24 = u"2.4 GHz"_s;
    const QString g5 = u"5 GHz"_s;
    const QString g6 = u"6 GHz"_s;
    // An age of 624 ms is far below the limit of 60 s, so the rows built on this differ only in
    // what they change themselves.
    const auto fresh = [](std::uint32_t frequency, std::int32_t signal) {
        BssFields fields;
        fields.frequencyMHz = frequency;
        fields.signalMBm = signal;
        fields.seenMSAgo = 624;
        return fields;
    };

    // -4550 / 100 drops the fraction towards zero and gives -45, where rounding down would give
    // -46. The channel is (2437 - 2407) / 5 = 6.
    QTest::addRow("2.4 GHz channel 6, -45.5 dBm truncates to -45") << fresh(2437, -4550) << std::optional(on(6, g24, -45));
    QTest::addRow("2.4 GHz channel 1") << fresh(2412, -2000) << std::optional(on(1, g24, -20));
    // Channel 14 lies off the 5 MHz grid: (2484 - 2407) / 5 is 15.4, so it needs a case of its
    // own.
    QTest::addRow("2484 MHz is channel 14") << fresh(2484, -7000) << std::optional(on(14, g24, -70));
    QTest::addRow("5 GHz channel 36") << fresh(5180, -2700) << std::optional(on(36, g5, -27));
    QTest::addRow("5 GHz channel 149") << fresh(5745, -2000) << std::optional(on(149, g5, -20));
    // Counted from 5950 MHz this is (5955 - 5950) / 5 = 1. The 5 GHz rule would give (5955 - 5000)
    // / 5 = 191, so the band has to be decided first.
    QTest::addRow("6 GHz 5955 MHz is channel 1, not 5 GHz 191") << fresh(5955, -6000) << std::optional(on(1, g6, -60));
    // Another exception: the rule of the row above would give (5935 - 5950) / 5 = -3.
    QTest::addRow("6 GHz 5935 MHz is channel 2") << fresh(5935, -6000) << std::optional(on(2, g6, -60));
    QTest::addRow("6 GHz 6135 MHz is channel 37") << fresh(6135, -6000) << std::optional(on(37, g6, -60));

    BssFields noFrequency = fresh(2437, -6000);
    noFrequency.frequencyMHz.reset();
    QTest::addRow("no frequency: a network without a channel")
        << noFrequency << std::optional(ScannedNetwork{std::nullopt, -60});
    QTest::addRow("60 GHz is outside every plan: no channel")
        << fresh(58320, -6000) << std::optional(ScannedNetwork{std::nullopt, -60});

    // The 0 is only a filler for the reset below. An entry without a signal is dropped, whereas
    // one without a frequency is kept with no channel.
    BssFields noSignal = fresh(2437, 0);
    noSignal.signalMBm.reset();
    QTest::addRow("no signal in dBm: left out") << noSignal << std::optional<ScannedNetwork>();

    // The limit is inclusive: 60000 ms still counts, and one millisecond more, in the next case,
    // does not.
    BssFields justInTime = fresh(2437, -5000);
    justInTime.seenMSAgo = 60'000;
    QTest::addRow("seen 60 s ago still counts") << justInTime << std::optional(on(6, g24, -50));
    BssFields stale = justInTime;
    stale.seenMSAgo = 60'001;
    QTest::addRow("seen more than 60 s ago: gone") << stale << std::optional<ScannedNetwork>();

    BssFields staleByBoottime = fresh(5180, -5000);
    // The boottime is consulted only when this age is absent, so it has to go first.
    staleByBoottime.seenMSAgo.reset();
    staleByBoottime.lastSeenBoottimeNS = nowNS - 61 * secondNS;
    QTest::addRow("without an age, a boottime 61 s back is gone") << staleByBoottime << std::optional<ScannedNetwork>();
    BssFields freshByBoottime = staleByBoottime;
    freshByBoottime.lastSeenBoottimeNS = nowNS - 2 * secondNS;
    QTest::addRow("without an age, a boottime 2 s back counts") << freshByBoottime << std::optional(on(36, g5, -50));
    // Plain unsigned subtraction would wrap to an enormous age here and drop the entry. The
    // expected result treats the age as zero.
    BssFields futureBoottime = staleByBoottime;
    futureBoottime.lastSeenBoottimeNS = nowNS + secondNS;
    QTest::addRow("a boottime ahead of now counts as just seen") << futureBoottime << std::optional(on(36, g5, -50));
    // fresh() leaves 624 ms as the age while the boottime says 100 s. Keeping the network shows
    // which of the two was used.
    BssFields bothAges = fresh(5180, -5000);
    bothAges.lastSeenBoottimeNS = nowNS - 100 * secondNS;
    QTest::addRow("the kernel's own age wins over the boottime") << bothAges << std::optional(on(36, g5, -50));
    BssFields noAge = staleByBoottime;
    noAge.lastSeenBoottimeNS.reset();
    QTest::addRow("no age at all counts as fresh") << noAge << std::optional(on(36, g5, -50));
}

void Nl80211ScanTest::entriesBecomeNetworks()
{
    QFETCH(BssFields, fields);
    QFETCH(std::optional<ScannedNetwork>, expected);

    // The temporary message is freed at the end of this statement, so the entry may only hold
    // values copied out of it.
    const auto entry = parse(scanDumpMessage(fields));
    QVERIFY(entry);
    QCOMPARE(entry->bssid, std::optional(u"02:00:00:00:04:00"_s));
    // Compares optionals, so a field left out of the message must also be absent from the entry,
    // not zero.
    QCOMPARE(entry->frequencyMHz, fields.frequencyMHz);
    QCOMPARE(entry->signalMBm, fields.signalMBm);
    QCOMPARE(scannedNetworkFromBss(*entry, nowNS), expected);
}

void Nl80211ScanTest::malformedRepliesReadAsNothing()
{
    // A reply without a BSS is no entry.
    QCOMPARE(parse(nl80211Message(NL80211_CMD_NEW_SCAN_RESULTS, 3)), std::nullopt);

    // A signal cut to two bytes must not borrow the bytes of the next attribute.
    MessagePointer message = nl80211Message(NL80211_CMD_NEW_SCAN_RESULTS, 3);
    nlattr *bss = nla_nest_start(message.get(), NL80211_ATTR_BSS);
    nla_put_u32(message.get(), NL80211_BSS_FREQUENCY, 2437);
    // Read as a signed 16-bit number this is -4500, a believable signal, so only the attribute's
    // length shows that it is malformed.
    nla_put_u16(message.get(), NL80211_BSS_SIGNAL_MBM, 0xee6c);
    nla_put_u32(message.get(), NL80211_BSS_SEEN_MS_AGO, 10);
    nla_nest_end(message.get(), bss);
    const auto entry = parse(message);
    QVERIFY(entry);
    QCOMPARE(entry->signalMBm, std::nullopt);
    // The rest of the entry is still readable, but without a signal it is dropped like the "no
    // signal in dBm" case.
    QCOMPARE(scannedNetworkFromBss(*entry, nowNS), std::nullopt);
}

void Nl80211ScanTest::aHiddenNetworkCountsOnce()
{
    const auto entry = [](const char *bssidHex, std::uint32_t frequency, std::uint32_t seenMSAgo) {
        BssFields fields;
        fields.bssid = QByteArray::fromHex(bssidHex);
        fields.frequencyMHz = frequency;
        fields.signalMBm = -5000;
        fields.seenMSAgo = seenMSAgo;
        return *parse(scanDumpMessage(fields));
    };
    // Six entries become four networks: one for aa, one for bb and two for cc. Address and
    // frequency together identify a network, and the stale bb entry must not hide the fresh one
    // that follows it.
    const QList<Nl80211BssEntry> entries{
        entry("0200000000aa", 2437, 100),    // beacon of a hidden network
        entry("0200000000aa", 2437, 120),    // its probe response: the same network
        entry("0200000000bb", 2437, 90'000), // gone long ago ...
        entry("0200000000bb", 2437, 300),    // ... but heard again under a second entry
        entry("0200000000cc", 2437, 200),
        entry("0200000000cc", 5180, 200),    // one address on two channels: two radios
    };
    const QString g24 = u"2.4 GHz"_s;
    const QList<ScannedNetwork> expected{on(6, g24, -50), on(6, g24, -50), on(6, g24, -50), on(36, u"5 GHz"_s, -50)};
    QCOMPARE(scannedNetworksFromBss(entries, nowNS), expected);
}

void Nl80211ScanTest::scanNotifications_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<std::optional<std::uint32_t>>("interfaceIndex");
    QTest::addColumn<std::optional<ScanEvent>>("expected");

    // Has to equal the interface index 3 that scanNotifications() passes to scanEventFor().
    const std::optional<std::uint32_t> ours = 3;
    QTest::addRow("a scan started") << int(NL80211_CMD_TRIGGER_SCAN) << ours << std::optional(ScanEvent::Started);
    QTest::addRow("results are in") << int(NL80211_CMD_NEW_SCAN_RESULTS) << ours
                                    << std::optional(ScanEvent::ResultsReady);
    QTest::addRow("the scan was aborted") << int(NL80211_CMD_SCAN_ABORTED) << ours
                                          << std::optional(ScanEvent::Aborted);
    QTest::addRow("results of another interface") << int(NL80211_CMD_NEW_SCAN_RESULTS)
                                                  << std::optional<std::uint32_t>(4) << std::optional<ScanEvent>();
    // A missing index is not taken to mean our interface, so the event is ignored.
    QTest::addRow("results without an interface") << int(NL80211_CMD_NEW_SCAN_RESULTS)
                                                  << std::optional<std::uint32_t>() << std::optional<ScanEvent>();
    QTest::addRow("a scheduled scan's results are not ours")
        << int(NL80211_CMD_SCHED_SCAN_RESULTS) << ours << std::optional<ScanEvent>();
}

void Nl80211ScanTest::scanNotifications()
{
    QFETCH(int, command);
    QFETCH(std::optional<std::uint32_t>, interfaceIndex);
    QFETCH(std::optional<ScanEvent>, expected);

    const MessagePointer message = nl80211Message(std::uint8_t(command), interfaceIndex);
    QCOMPARE(scanEventFor(nlmsg_hdr(message.get()), 3), expected);
}

QTEST_GUILESS_MAIN(Nl80211ScanTest)
#include "tst_nl80211_scan.moc"
