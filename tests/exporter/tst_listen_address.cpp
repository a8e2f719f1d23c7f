// SPDX-License-Identifier: MIT
#include "listen_address.h"

#include <QTest>

using namespace Qt::StringLiterals;

/** `--listen ADDRESS:PORT`: what is taken, what is refused before anything is bound. */
class ListenAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("authority");
        QTest::addRow("loopback") << u"127.0.0.1:10088"_s << true << u"127.0.0.1"_s << 10088 << u"127.0.0.1:10088"_s;
        QTest::addRow("every IPv4 address") << u"0.0.0.0:9000"_s << true << u"0.0.0.0"_s << 9000 << u"0.0.0.0:9000"_s;
        QTest::addRow("IPv6 in brackets") << u"[::1]:10088"_s << true << u"::1"_s << 10088 << u"[::1]:10088"_s;
        QTest::addRow("every IPv6 address") << u"[::]:80"_s << true << u"::"_s << 80 << u"[::]:80"_s;
        QTest::addRow("localhost") << u"localhost:10088"_s << true << u"127.0.0.1"_s << 10088 << u"127.0.0.1:10088"_s;
        QTest::addRow("any free port") << u"127.0.0.1:0"_s << true << u"127.0.0.1"_s << 0 << u"127.0.0.1:0"_s;
        QTest::addRow("highest port") << u"127.0.0.1:65535"_s << true << u"127.0.0.1"_s << 65535 << u"127.0.0.1:65535"_s;
        const QString none;
        QTest::addRow("port too high") << u"127.0.0.1:65536"_s << false << none << 0 << none;
        QTest::addRow("no port") << u"127.0.0.1"_s << false << none << 0 << none;
        QTest::addRow("empty port") << u"127.0.0.1:"_s << false << none << 0 << none;
        QTest::addRow("port with a sign") << u"127.0.0.1:+80"_s << false << none << 0 << none;
        QTest::addRow("port in words") << u"127.0.0.1:http"_s << false << none << 0 << none;
        QTest::addRow("port only") << u":10088"_s << false << none << 0 << none;
        QTest::addRow("IPv6 without brackets") << u"::1:10088"_s << false << none << 0 << none;
        QTest::addRow("IPv4 in brackets") << u"[127.0.0.1]:10088"_s << false << none << 0 << none;
        QTest::addRow("host name") << u"example.org:10088"_s << false << none << 0 << none;
        QTest::addRow("garbage") << u"x"_s << false << none << 0 << none;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, isValid);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, authority);
        const std::optional<ListenAddress> parsed = parseListenAddress(text);
        QCOMPARE(parsed.has_value(), isValid);
        if (!parsed)
            return;
        QCOMPARE(parsed->address, QHostAddress(address));
        QCOMPARE(int(parsed->port), port);
        QCOMPARE(parsed->authority(), authority);
    }
};

QTEST_GUILESS_MAIN(ListenAddressTest)
#include "tst_listen_address.moc"
