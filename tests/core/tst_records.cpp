// SPDX-License-Identifier: MIT
#include "channel_traffic.h"
#include "json_support.h"
#include "mlab_server.h"
#include "network_profile.h"
#include "speed_test_records.h"
#include "timestamp.h"
#include "wifi_band.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

/** The stored JSON of the records: what earlier runs wrote must read back, and nothing half-read. */
class RecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identifierWithoutBssidIsJustTheName();
    void profileDecodesOnlyWhenComplete_data();
    void profileDecodesOnlyWhenComplete();
    void profileMapRoundTrips();
    void timestampsCountFrom2001();
    void integersStayExact();
    void nonFiniteNumbersFailToEncode();
    void speedTestRecordsDecodeStrictly_data();
    void speedTestRecordsDecodeStrictly();
    void bandsConstructOnlyFromExactText_data();
    void bandsConstructOnlyFromExactText();
    void channelRowIdentityIncludesTheBand();
    void mlabServersPickTheSecureAddresses_data();
    void mlabServersPickTheSecureAddresses();
    void cachedServerListRoundTrips();
    void serverDisplayName_data();
    void serverDisplayName();
};

// A missing BSSID is left out when writing and accepted in two forms when reading: as an absent
// key or as null.
void RecordsTest::identifierWithoutBssidIsJustTheName()
{
    const WiFiNetworkIdentifier identifier{u"Home"_s, std::nullopt};
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    QCOMPARE(toJson(identifier), (QJsonObject{{"ssid"_L1, u"Home"_s}}));

    const auto withNullBssid = networkIdentifierFromJson(QJsonObject{{"ssid"_L1, u"Home"_s}, {"bssid"_L1, QJsonValue::Null}});
    QCOMPARE(withNullBssid, std::optional(identifier));

    // Hashing tells a missing BSSID from an empty one.
    QVERIFY(qHash(identifier) != qHash(WiFiNetworkIdentifier{u"Home"_s, u""_s}));
}

// Starts from a complete profile and changes one thing per row, so a failing row names the rule
// that broke. The row names state the rule, and the second column says whether the whole profile
// may decode.
void RecordsTest::profileDecodesOnlyWhenComplete_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    const QByteArray history = R"({"linkRate":[866],"snr":[35],"signal":[-60],"noise":[-95],"ping":[3.5]})";
    // "6 GHz" has an empty list on purpose: a band without recommended channels is valid and
    // differs from a band that is not listed.
    const QByteArray channels = R"({"scannedAt":10.5,"channelsByBand":{"2.4 GHz":[1,6],"6 GHz":[]}})";
    // The + operators bind tighter than <<, so the pieces are joined into one JSON text before it
    // goes into the first column.
    QTest::addRow("complete") << R"({"identifier":{"ssid":"Home","bssid":"aa:bb"},"lastSeenAt":12.25,"metricHistory":)" + history
            + R"(,"recommendedChannels":)" + channels + "}"
                              << true;
    // Three optional values are missing at once here: the BSSID, lastSeenAt, and scannedAt inside
    // the recommended channels.
    QTest::addRow("no lastSeenAt") << R"({"identifier":{"ssid":"Home"},"metricHistory":)" + history
            + R"(,"recommendedChannels":{"channelsByBand":{}}})"
                                   << true;
    QTest::addRow("null lastSeenAt") << R"({"identifier":{"ssid":"Home"},"lastSeenAt":null,"metricHistory":)" + history
            + R"(,"recommendedChannels":{"channelsByBand":{}}})"
                                     << true;
    QTest::addRow("missing recommendedChannels") << R"({"identifier":{"ssid":"Home"},"metricHistory":)" + history + "}"
                                                 << false;
    // All the history lists are required, even when empty. The ones given here are valid and only
    // "ping" is missing.
    QTest::addRow("history missing ping") << QByteArray(R"({"identifier":{"ssid":"Home"},"metricHistory":{"linkRate":[],"snr":[],"signal":[],"noise":[]},"recommendedChannels":{"channelsByBand":{}}})")
                                          << false;
    QTest::addRow("history value is text") << QByteArray(R"({"identifier":{"ssid":"Home"},"metricHistory":{"linkRate":["1"],"snr":[],"signal":[],"noise":[],"ping":[]},"recommendedChannels":{"channelsByBand":{}}})")
                                           << false;
    QTest::addRow("ssid is a number") << R"({"identifier":{"ssid":5},"metricHistory":)" + history
            + R"(,"recommendedChannels":{"channelsByBand":{}}})"
                                      << false;
    // Optional means absent or null. A value of the wrong type is an error and is not treated as
    // if it were missing.
    QTest::addRow("lastSeenAt is text") << R"({"identifier":{"ssid":"Home"},"lastSeenAt":"yesterday","metricHistory":)" + history
            + R"(,"recommendedChannels":{"channelsByBand":{}}})"
                                        << false;
    // Channel numbers must be whole: 36.5 is refused rather than rounded to 36 or 37.
    QTest::addRow("fractional channel") << R"({"identifier":{"ssid":"Home"},"metricHistory":)" + history
            + R"(,"recommendedChannels":{"channelsByBand":{"5 GHz":[36.5]}}})"
                                        << false;
    QTest::addRow("not an object") << QByteArray("[1,2]") << false;
}

void RecordsTest::profileDecodesOnlyWhenComplete()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    const auto profile = networkProfileFromJson(Json::parse(json));
    QCOMPARE(profile.has_value(), decodes);
    if (profile) {
        // What decodes encodes back to the same value.
        QCOMPARE(networkProfileFromJson(toJson(*profile)), profile);
    }
}

void RecordsTest::profileMapRoundTrips()
{
    // The fraction .125 is exact in binary and is a whole number of milliseconds, so the time can
    // be compared for equality after the trip through JSON.
    WiFiNetworkProfile home{.identifier = {u"Home"_s, u"AA:BB:CC:DD:EE:FF"_s},
                            .lastSeenAt = Timestamp::fromSecondsSinceReferenceDate(789000000.125)};
    home.metricHistory.linkRate = {866, 780.5};
    home.metricHistory.snr = {35, 34};
    home.metricHistory.signal = {-60, -61};
    home.metricHistory.noise = {-95, -95};
    home.metricHistory.ping = {0, 2.75};
    home.recommendedChannels.scannedAt = home.lastSeenAt;
    home.recommendedChannels.channelsByBand = {{u"2.4 GHz"_s, {1, 6}}, {u"5 GHz"_s, {}}};
    // The key holds the BSSID in lower case while the identifier keeps its capitals, so the round
    // trip also shows that neither is rewritten to match the other. The second profile leaves
    // every optional value unset and has a name outside ASCII.
    const NetworkProfileMap profiles{{u"bssid:aa:bb:cc:dd:ee:ff"_s, home},
                                     {u"ssid:cafe"_s, WiFiNetworkProfile{.identifier = {u"Café"_s, std::nullopt}}}};

    const auto bytes = encodeNetworkProfiles(profiles);
    QVERIFY(bytes);
    QCOMPARE(decodeNetworkProfiles(*bytes), std::optional(profiles));
    // Absent optionals are left out rather than written as null.
    QVERIFY(!bytes->contains("null"));

    // One bad profile fails the whole map: no partial decode.
    QByteArray broken = *bytes;
    // Relies on the encoder writing compact JSON with "é" as plain UTF-8. If the pattern did not
    // match, the text would stay valid, the map would decode and the next check would fail, so the
    // replacement cannot silently do nothing.
    broken.replace("\"ssid\":\"Café\"", "\"ssid\":false");
    QVERIFY(!decodeNetworkProfiles(broken));
    QVERIFY(!decodeNetworkProfiles("not json"));
}

// Stored times are seconds from the start of 2001 in UTC, not from 1970. Reading them against
// another start would shift every saved date by years.
void RecordsTest::timestampsCountFrom2001()
{
    QCOMPARE(Timestamp::fromSecondsSinceReferenceDate(0), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    // One day is 86400 seconds, and 1 second and 500 milliseconds more make 86401.5, so fractions
    // are kept.
    QCOMPARE(Timestamp::secondsSinceReferenceDate(QDateTime(QDate(2001, 1, 2), QTime(0, 0, 1, 500), Qt::UTC)), 86401.5);
    // Infinity has no matching date, so the result is an invalid QDateTime that the caller can
    // test for.
    QVERIFY(!Timestamp::fromSecondsSinceReferenceDate(std::numeric_limits<double>::infinity()).isValid());

    // Checks the same start through a record: a stored testedAt of 0 is a real time and must not
    // be taken for a missing one.
    const auto snapshot = speedTestSnapshotFromJson(QJsonObject{
        {"testedAt"_L1, 0}, {"downloadMbps"_L1, 1}, {"uploadMbps"_L1, 2},
        {"serverName"_L1, u"x"_s}, {"providerName"_L1, u"y"_s}});
    QVERIFY(snapshot);
    QCOMPARE(snapshot->testedAt.toUTC().toString(Qt::ISODate), u"2001-01-01T00:00:00Z"_s);
}

void RecordsTest::integersStayExact()
{
    // 2^53 + 1 does not survive a trip through a double.
    const QByteArray json = R"({"channelsByBand":{"5 GHz":[9007199254740993,-9223372036854775808]}})";
    // Read through a double, 9007199254740993 would become 9007199254740992. The second number is
    // the smallest 64-bit value, so the range is tested at its edge as well.
    const auto snapshot = channelRecommendationSnapshotFromJson(Json::parse(json));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->channelsByBand.value(u"5 GHz"_s),
             (QList<qint64>{9007199254740993LL, std::numeric_limits<qint64>::min()}));
    // Comparing the bytes shows that the integers are also written without an exponent or a lost
    // digit, and that the absent scannedAt adds no key.
    QCOMPARE(QJsonDocument(toJson(*snapshot)).toJson(QJsonDocument::Compact), json);
}

// JSON has no notation for NaN or infinity. The encoders return nothing in that case, so a caller
// can keep what it stored before instead of saving a record that would not read back.
void RecordsTest::nonFiniteNumbersFailToEncode()
{
    WiFiNetworkProfile profile{.identifier = {u"Home"_s, std::nullopt}};
    // A single bad sample deep inside one profile is enough to make the whole map fail to encode.
    profile.metricHistory.ping = {std::nan("")};
    QVERIFY(!encodeNetworkProfiles({{u"ssid:home"_s, profile}}));
    QVERIFY(!encodeSpeedTestSnapshot(SpeedTestSnapshot{.testedAt = QDateTime::currentDateTimeUtc(),
                                                       .downloadMbps = std::numeric_limits<double>::infinity()}));
}

// Every field is required except networkName.
void RecordsTest::speedTestRecordsDecodeStrictly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");
    QTest::addRow("complete") << QByteArray(R"({"testedAt":1,"downloadMbps":95.5,"uploadMbps":20,"serverName":"Paris, FR","providerName":"Measurement Lab","networkName":"Home"})") << true;
    QTest::addRow("no network") << QByteArray(R"({"testedAt":1,"downloadMbps":95.5,"uploadMbps":20,"serverName":"s","providerName":"p"})") << true;
    QTest::addRow("missing upload") << QByteArray(R"({"testedAt":1,"downloadMbps":95.5,"serverName":"s","providerName":"p"})") << false;
    QTest::addRow("download as text") << QByteArray(R"({"testedAt":1,"downloadMbps":"95","uploadMbps":20,"serverName":"s","providerName":"p"})") << false;
    // The network name may be missing, but when it is present it must be text.
    QTest::addRow("network as number") << QByteArray(R"({"testedAt":1,"downloadMbps":1,"uploadMbps":20,"serverName":"s","providerName":"p","networkName":3})") << false;
}

void RecordsTest::speedTestRecordsDecodeStrictly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    QCOMPARE(decodeSpeedTestSnapshot(json).has_value(), decodes);
    // The same record is wrapped in a list with one entry. A history must accept and refuse
    // exactly what a single record does, so one bad record makes the whole list fail.
    QCOMPARE(decodeSpeedTestHistory("[" + json + "]").has_value(), decodes);
}

// The labels serve as stored text and as keys, so near matches are refused instead of being
// corrected.
void RecordsTest::bandsConstructOnlyFromExactText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<WiFiBand>>("band");
    QTest::addRow("2.4 GHz") << u"2.4 GHz"_s << std::optional(WiFiBand::TwoPointFourGHz);
    QTest::addRow("5 GHz") << u"5 GHz"_s << std::optional(WiFiBand::FiveGHz);
    QTest::addRow("6 GHz") << u"6 GHz"_s << std::optional(WiFiBand::SixGHz);
    QTest::addRow("Wi-Fi") << u"Wi-Fi"_s << std::optional(WiFiBand::WiFi);
    // The two dashes are the label of the Unknown band and give a value. Text that matches no
    // label gives an empty optional, which is a different result.
    QTest::addRow("--") << u"--"_s << std::optional(WiFiBand::Unknown);
    QTest::addRow("no space") << u"2.4GHz"_s << std::optional<WiFiBand>();
    QTest::addRow("lower case") << u"5 ghz"_s << std::optional<WiFiBand>();
    QTest::addRow("padded") << u" 6 GHz"_s << std::optional<WiFiBand>();
}

void RecordsTest::bandsConstructOnlyFromExactText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<WiFiBand>, band);
    QCOMPARE(wifiBandFromLabel(text), band);
    QCOMPARE(wifiBandFromJson(text), band);
    // Turning the band back into text must give the same label, so what is written can be read
    // again. Rows without a band have nothing to turn back.
    if (band)
        QCOMPARE(label(*band), text);
}

// Channel 6 can appear under a named band and under the general "Wi-Fi" label. With the number
// alone as identity the two rows would collide.
void RecordsTest::channelRowIdentityIncludesTheBand()
{
    const WiFiChannelTraffic row24{.band = WiFiBand::TwoPointFourGHz, .channel = 6};
    const WiFiChannelTraffic rowGeneric{.band = WiFiBand::WiFi, .channel = 6};
    QCOMPARE(row24.id(), u"2.4 GHz-6"_s);
    QVERIFY(row24.id() != rowGeneric.id());
}

// An empty debugDescription marks the rows that must decode. In the other rows the two address
// columns are unused.
void RecordsTest::mlabServersPickTheSecureAddresses_data()
{
    QTest::addColumn<QByteArray>("urls");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("upload");
    QTest::addColumn<QString>("debugDescription");
    // The unencrypted addresses and the entry for another service are present but must be passed
    // over. The part after the question mark has to be kept as it is.
    QTest::addRow("secure and plain") << QByteArray(R"({"ws:///ndt/v7/download":"ws://a/d","wss:///ndt/v7/download":"wss://a/d?t=1","ws:///ndt/v7/upload":"ws://a/u","wss:///ndt/v7/upload":"wss://a/u?t=1","wss:///throughput/v1":"x"})")
                                      << u"wss://a/d?t=1"_s << u"wss://a/u?t=1"_s << QString();
    // Both secure addresses are missing here, yet the message names only the download, because
    // that one is looked for first.
    QTest::addRow("plain only") << QByteArray(R"({"ws:///ndt/v7/download":"ws://a/d","ws:///ndt/v7/upload":"ws://a/u"})")
                                << QString() << QString() << u"Missing WSS download URL in M-Lab response."_s;
    QTest::addRow("no upload") << QByteArray(R"({"wss:///ndt/v7/download":"wss://a/d"})")
                               << QString() << QString() << u"Missing WSS upload URL in M-Lab response."_s;
    QTest::addRow("empty") << QByteArray("{}") << QString() << QString() << u"Missing WSS download URL in M-Lab response."_s;
}

void RecordsTest::mlabServersPickTheSecureAddresses()
{
    QFETCH(QByteArray, urls);
    QFETCH(QString, download);
    QFETCH(QString, upload);
    QFETCH(QString, debugDescription);
    // This server is valid in every row and comes second in the list, so a failure can only come
    // from the first server.
    const QByteArray good = R"({"machine":"mlab2-abc0t","urls":{"wss:///ndt/v7/download":"wss://b/d","wss:///ndt/v7/upload":"wss://b/u"}})";
    const QByteArray json = "[{\"machine\":\"mlab1-abc0t\",\"location\":{\"city\":\"Paris\",\"country\":null},\"urls\":"
        + urls + "}," + good + "]";
    // The result holds either the list or an error. Asking for the alternative that is not there
    // gives a null pointer, which the QVERIFY calls below turn into a failure.
    const auto decoded = decodeMLabServers(Json::parse(json));
    if (debugDescription.isEmpty()) {
        const auto *servers = std::get_if<QList<MLabServer>>(&decoded);
        QVERIFY(servers);
        QCOMPARE(servers->size(), 2);
        QCOMPARE(servers->first().urls, (MLabURLs{download, upload}));
        // The country comes first in MLabLocation, so the null country is the empty first member
        // and Paris the second.
        QCOMPARE(servers->first().location, std::optional(MLabLocation{std::nullopt, u"Paris"_s}));
    } else {
        // One malformed server fails the whole answer, well-formed neighbours included.
        const auto *error = std::get_if<MLabDecodingError>(&decoded);
        QVERIFY(error);
        QCOMPARE(error->debugDescription, debugDescription);
        // The wording of this second text is left open; it only has to be present.
        QVERIFY(!error->description.isEmpty());
    }
}

void RecordsTest::cachedServerListRoundTrips()
{
    // The three entries cover a full location, no location at all, and a location with a country
    // but no city.
    const QList<MLabServer> servers{
        {u"mlab1-par02"_s, MLabLocation{u"FR"_s, u"Paris"_s}, {u"wss://p/d?x"_s, u"wss://p/u?x"_s}},
        {u"mlab3-lhr01"_s, std::nullopt, {u"wss://l/d"_s, u"wss://l/u"_s}},
        {u"mlab2-ams01"_s, MLabLocation{u"NL"_s, std::nullopt}, {u"wss://a/d"_s, u"wss://a/u"_s}},
    };
    const auto bytes = encodeMLabServers(servers);
    QVERIFY(bytes);
    QCOMPARE(decodeCachedMLabServers(*bytes), std::optional(servers));
    const QJsonArray array = QJsonDocument::fromJson(*bytes).array();
    // Read through plain Qt JSON rather than the project's decoder, because the decoder would not
    // show whether a missing value was written as null or left out.
    QVERIFY(!array.at(1).toObject().contains("location"_L1));
    QVERIFY(!array.at(2).toObject().value("location"_L1).toObject().contains("city"_L1));
    // The cache uses the same address names as the service's own answer. The keys come back
    // sorted, so the order of this list does not depend on the order of writing.
    QCOMPARE(array.at(0).toObject().value("urls"_L1).toObject().keys(),
             (QStringList{u"wss:///ndt/v7/download"_s, u"wss:///ndt/v7/upload"_s}));
}

void RecordsTest::serverDisplayName_data()
{
    QTest::addColumn<std::optional<MLabLocation>>("location");
    QTest::addColumn<QString>("name");
    QTest::addRow("city and country") << std::optional(MLabLocation{u"FR"_s, u"Paris"_s}) << u"Paris, FR"_s;
    QTest::addRow("country only") << std::optional(MLabLocation{u"FR"_s, std::nullopt}) << u"FR"_s;
    // An empty text counts as missing, so no stray comma is left in front of the country.
    QTest::addRow("empty city") << std::optional(MLabLocation{u"FR"_s, u""_s}) << u"FR"_s;
    // With no usable part the machine name is shown, so a server always has a name in this table.
    QTest::addRow("both empty") << std::optional(MLabLocation{u""_s, u""_s}) << u"mlab1-par02"_s;
    QTest::addRow("no location") << std::optional<MLabLocation>() << u"mlab1-par02"_s;
}

void RecordsTest::serverDisplayName()
{
    QFETCH(std::optional<MLabLocation>, location);
    QFETCH(QString, name);
    // The addresses are left empty because the name depends only on the location and the machine.
    QCOMPARE(displayName(MLabServer{u"mlab1-par02"_s, location, {}}), name);
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
