// SPDX-License-Identifier: MIT
// The local address, the validation of echoed addresses, and the external lookup
// against HTTPS fixtures on 127.0.0.1 signed by a CA made for this run.
#include "https_echo_server.h"
#include "ip_addresses.h"
#include "required_tools.h"

#include <QCoroTask>

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

/** Leaves a lookup test without its certificates: skipped without openssl, failed when openssl could not make them. */
#define PELORIN_REQUIRE_TEST_CERTIFICATES()                                                                            \
    PELORIN_REQUIRE_TOOL(u"openssl"_s, u"openssl"_s);                                                                  \
    QVERIFY2(m_certificates && m_strangers, "openssl is installed but could not make the test certificates")

// Checks three functions: validatedIPAddress and localIPv4Address are called directly, while
// fetchExternalIPAddress is run to completion against servers started inside each test. Qt Test
// calls initTestCase first, and the certificates stored there are shared by the lookup tests,
// which must pass PELORIN_REQUIRE_TEST_CERTIFICATES before they dereference them. A method ending
// in _data fills the table for the method named without that ending, which then runs once per row.
// An empty optional stands for no address. Where two services are listed, the JSON one comes
// first, so the plain service's request count tells whether the first answer was enough.
class IPAddressesTest : public QObject
{
    Q_OBJECT

private:
    // The identity of the services a lookup has to accept. Empty until initTestCase has run, and
    // still empty afterwards if the certificates could not be made.
    std::optional<TestCertificates> m_certificates;
    // Signed by a different CA, so a service that presents these must be turned down even when its
    // answer is well formed.
    std::optional<TestCertificates> m_strangers;

private Q_SLOTS:
    void initTestCase()
    {
        // Only the lookups need certificates; address validation runs without them. The
        // strangers' CA stays unknown.
        m_certificates = TestCertificates::makeTrusted();
        // The macro demands both sets, so without the first one a second could not let any lookup
        // test run.
        if (m_certificates)
            m_strangers = TestCertificates::make();
    }

    // The expected value is the returned text, not just a yes or no. Accepted addresses come back
    // with their ends trimmed and otherwise as written: 2001:DB8::A keeps its capitals, and the
    // IPv4-in-IPv6 form is not reduced to its IPv4 part.
    void validation_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addRow("IPv4") << u"203.0.113.7"_s << std::optional(u"203.0.113.7"_s);
        QTest::addRow("IPv6") << u"2001:db8::1"_s << std::optional(u"2001:db8::1"_s);
        QTest::addRow("upper-case hex") << u"2001:DB8::A"_s << std::optional(u"2001:DB8::A"_s);
        QTest::addRow("white space and line breaks trimmed") << u" \t203.0.113.7\r\n"_s << std::optional(u"203.0.113.7"_s);
        QTest::addRow("IPv4 in IPv6") << u"::ffff:203.0.113.7"_s << std::optional(u"::ffff:203.0.113.7"_s);
        // The white space is trimmed before the parts are judged, so this row fails for having
        // three parts. Lenient parsers such as inet_aton take 1.2.3 as a short form.
        QTest::addRow("three parts are no IPv4 address") << u" 1.2.3 "_s << std::optional<QString>();
        QTest::addRow("colons alone are no IPv6 address") << u"::::"_s << std::optional<QString>();
        QTest::addRow("a word of hex digits is rejected") << u"cafe"_s << std::optional<QString>();
        QTest::addRow("a part above 255 is rejected") << u"203.0.113.256"_s << std::optional<QString>();
        QTest::addRow("a hexadecimal part is rejected") << u"0x7f.0.0.1"_s << std::optional<QString>();
        // Some parsers read a leading zero as octal, so one text could mean two addresses;
        // rejecting it avoids the choice.
        QTest::addRow("leading zeros are rejected") << u"203.000.113.7"_s << std::optional<QString>();
        QTest::addRow("an IPv6 zone is rejected") << u"fe80::1%eth0"_s << std::optional<QString>();
        QTest::addRow("a host name is rejected") << u"example"_s << std::optional<QString>();
        QTest::addRow("HTML is rejected") << u"<html>503</html>"_s << std::optional<QString>();
        QTest::addRow("JSON is rejected") << u"{\"ip\":\"1.2.3.4\"}"_s << std::optional<QString>();
        QTest::addRow("inner space is rejected") << u"1.2.3.4 5.6.7.8"_s << std::optional<QString>();
        // U+FF11 is a digit to Unicode-aware checks such as QChar::isDigit, so this row holds the
        // validation to ASCII digits.
        QTest::addRow("full-width digits are rejected") << u"\uFF11.2.3.4"_s << std::optional<QString>();
        QTest::addRow("empty") << QString() << std::optional<QString>();
        QTest::addRow("only white space") << u" \n "_s << std::optional<QString>();
    }
    void validation()
    {
        QFETCH(QString, candidate);
        QFETCH(std::optional<QString>, address);
        QCOMPARE(validatedIPAddress(candidate), address);
    }

    void localAddress_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addRow("loopback's IPv4, not its IPv6") << u"lo"_s << std::optional(u"127.0.0.1"_s);
        QTest::addRow("no such interface") << u"nosuch0"_s << std::optional<QString>();
        QTest::addRow("a prefix of a name is not the name") << u"l"_s << std::optional<QString>();
        QTest::addRow("empty name") << QString() << std::optional<QString>();
    }
    void localAddress()
    {
        QFETCH(QString, interface);
        QFETCH(std::optional<QString>, address);
        QCOMPARE(localIPv4Address(interface), address);
    }

    // Each row pairs an answer from both services with the address to be found and the number of
    // requests the plain service may see: 0 when the first answer settles it, 1 when the lookup
    // has to move on.
    void externalLookup_data()
    {
        QTest::addColumn<EchoAnswer>("jsonAnswer");
        QTest::addColumn<EchoAnswer>("plainAnswer");
        QTest::addColumn<bool>("isJSONServerTrusted");
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addColumn<int>("plainRequests");
        const EchoAnswer plain{200, "203.0.113.7\n"};
        QTest::addRow("JSON answer; the second service is not asked")
            << EchoAnswer{200, R"({"ip":"198.51.100.4"})"} << plain << true << std::optional(u"198.51.100.4"_s) << 0;
        QTest::addRow("rejected JSON answer, then the plain service")
            << EchoAnswer{200, R"({"ip":"example"})"} << plain << true << std::optional(u"203.0.113.7"_s) << 1;
        // The URL asks for format=json, yet a bare address in the body counts too: what matters is
        // the body received, not the format requested.
        QTest::addRow("JSON service answering plain text is still believed")
            << EchoAnswer{200, "198.51.100.9"} << plain << true << std::optional(u"198.51.100.9"_s) << 0;
        QTest::addRow("503, then the plain service")
            << EchoAnswer{503, R"({"ip":"198.51.100.4"})"} << plain << true << std::optional(u"203.0.113.7"_s) << 1;
        QTest::addRow("an untrusted certificate is not believed")
            << EchoAnswer{200, R"({"ip":"198.51.100.4"})"} << plain << false << std::optional(u"203.0.113.7"_s) << 1;
        QTest::addRow("both failing")
            << EchoAnswer{503, "busy"} << EchoAnswer{200, "<html>error</html>"} << true << std::optional<QString>() << 1;
    }
    void externalLookup()
    {
        QFETCH(EchoAnswer, jsonAnswer);
        QFETCH(EchoAnswer, plainAnswer);
        QFETCH(bool, isJSONServerTrusted);
        QFETCH(std::optional<QString>, address);
        QFETCH(int, plainRequests);
        PELORIN_REQUIRE_TEST_CERTIFICATES();
        // Stays below the macro, which returns from the test when either optional is empty;
        // dereferencing an empty one is undefined behaviour.
        const TestCertificates &jsonCertificates = isJSONServerTrusted ? *m_certificates : *m_strangers;
        HttpsEchoServer jsonService(jsonCertificates.server, jsonCertificates.serverKey, jsonAnswer);
        HttpsEchoServer plainService(m_certificates->server, m_certificates->serverKey, plainAnswer);

        const auto found = QCoro::waitFor(fetchExternalIPAddress({jsonService.url(u"format=json"_s), plainService.url()}));
        QCOMPARE(found, address);
        QCOMPARE(plainService.requestCount(), plainRequests);
    }

    // A service that takes the request but never replies may delay the lookup, not end it. The
    // window of 3900 to 6000 ms fits a single wait of about 4 s before the plain service is asked;
    // a second such wait would end near 8 s.
    void silentServiceTimesOut()
    {
        PELORIN_REQUIRE_TEST_CERTIFICATES();
        HttpsEchoServer jsonService(m_certificates->server, m_certificates->serverKey, EchoAnswer{.isSilent = true});
        HttpsEchoServer plainService(m_certificates->server, m_certificates->serverKey, EchoAnswer{200, "203.0.113.7\n"});
        QElapsedTimer timer;
        timer.start();
        const auto found = QCoro::waitFor(fetchExternalIPAddress({jsonService.url(u"format=json"_s), plainService.url()}));
        QCOMPARE(found, std::optional(u"203.0.113.7"_s));
        // Proves that the request arrived, so the delay came from the missing reply and not from a
        // failed connection, and that it was not sent again.
        QCOMPARE(jsonService.requestCount(), 1);
        QVERIFY2(timer.elapsed() >= 3900 && timer.elapsed() < 6000, qPrintable(QString::number(timer.elapsed())));
    }

    // A default-constructed QUrl is invalid. It must not end the lookup with nothing: the next URL
    // in the list still gets its turn.
    void invalidURLIsLeftOut()
    {
        PELORIN_REQUIRE_TEST_CERTIFICATES();
        HttpsEchoServer plainService(m_certificates->server, m_certificates->serverKey, EchoAnswer{200, "203.0.113.7"});
        QCOMPARE(QCoro::waitFor(fetchExternalIPAddress({QUrl(), plainService.url()})), std::optional(u"203.0.113.7"_s));
    }
};

// Creates a QCoreApplication, whose event loop support QCoro::waitFor needs, without requiring a
// display.
QTEST_GUILESS_MAIN(IPAddressesTest)
#include "tst_ip_addresses.moc"
