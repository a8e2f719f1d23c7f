// SPDX-License-Identifier: MIT
// Finding the router: the kernel's routing table first, NetworkManager's lease second.
#include "fake_executables.h"
#include "router_discovery.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks how a router address is found from the text that Linux and NetworkManager print. Rows of
// made-up routing tables go to parseDefaultGateway and rows of made-up lease options to
// parseNetworkManagerRouterOption, so both parsers are tested on plain strings. The discovery test
// then runs discoverRouterAddress on a table file and a fake nmcli script; the script writes a
// file when it runs, which shows whether the tool was started. The route helper builds table lines
// in the column order of this header.
const QString header = u"Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"_s;

/** A line of /proc/net/route; addresses as the kernel prints them (network order read as a host integer). */
QString route(const QString &interface, const char *destination, const char *gateway, const char *flags, int metric,
              const char *mask)
{
    // The first call fills %1 to %4 and each later one fills the lowest marker left, so the metric
    // must come before the mask. The zeros stand in the RefCnt, Use, MTU, Window and IRTT columns.
    return u"%1\t%2\t%3\t%4\t0\t0\t%5\t%6\t0\t0\t0\n"_s.arg(interface, QLatin1StringView(destination),
                                                          QLatin1StringView(gateway), QLatin1StringView(flags))
        .arg(metric)
        .arg(QLatin1StringView(mask));
}

} // namespace

class RouterDiscoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultGateway_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("interface");
        // A row's value must have exactly the column's type, so the rows wrap each address in
        // std::optional; an empty optional means no gateway.
        QTest::addColumn<std::optional<QString>>("gateway");
        // The address bytes run backwards: 01244D0A is read as 0A, 4D, 24, 01, which gives 10, 77,
        // 36 and 1. In the flags, 1 means the route is up and 2 that it goes through a gateway, so
        // 0003 is both. A zero destination with a zero mask makes it a default route.
        const QString wlanDefault = route(u"wlan0"_s, "00000000", "01244D0A", "0003", 600, "00000000");
        const QString wlanSubnet = route(u"wlan0"_s, "00244D0A", "00000000", "0001", 600, "00FFFFFF");
        const QString ethDefault = route(u"eth0"_s, "00000000", "0101A8C0", "0003", 100, "00000000");
        QTest::addRow("the default route of the interface")
            << header + wlanSubnet + wlanDefault << u"wlan0"_s << std::optional(u"10.77.36.1"_s);
        // wlan0 is in this table too, but only with its subnet route, so the answer must be empty
        // and not eth0's gateway.
        QTest::addRow("another interface's default route does not count")
            << header + ethDefault + wlanSubnet << u"wlan0"_s << std::optional<QString>();
        QTest::addRow("an empty name takes any default route, lowest metric first")
            << header + wlanDefault + ethDefault << QString() << std::optional(u"192.168.1.1"_s);
        // The better route, metric 50, comes after the one with 600, so taking the first match
        // would fail here.
        QTest::addRow("of two default routes the lower metric wins")
            << header + wlanDefault + route(u"wlan0"_s, "00000000", "FE244D0A", "0003", 50, "00000000") << u"wlan0"_s
            << std::optional(u"10.77.36.254"_s);
        // Flags 0002 has the gateway bit without the up bit. Its metric of 0 must not help it.
        QTest::addRow("a route that is down does not count")
            << header + route(u"wlan0"_s, "00000000", "01244D0A", "0002", 0, "00000000") << u"wlan0"_s
            << std::optional<QString>();
        QTest::addRow("a default route without a gateway does not count")
            << header + route(u"wlan0"_s, "00000000", "00000000", "0001", 0, "00000000") << u"wlan0"_s
            << std::optional<QString>();
        QTest::addRow("a more specific route is not the default")
            << header + route(u"wlan0"_s, "0000000A", "01244D0A", "0003", 0, "000000FF") << u"wlan0"_s
            << std::optional<QString>();
        QTest::addRow("a name is matched whole") << header + wlanDefault << u"wlan"_s << std::optional<QString>();
        // The first bad line stops after two fields; the second has a gateway that is not
        // hexadecimal. With metric 0 the second would beat the good line's 600 if it were
        // accepted.
        QTest::addRow("broken lines are skipped")
            << header + u"wlan0\tzz\n"_s + route(u"wlan0"_s, "00000000", "XYZ", "0003", 0, "00000000") + wlanDefault
            << u"wlan0"_s << std::optional(u"10.77.36.1"_s);
        QTest::addRow("header only") << header << u"wlan0"_s << std::optional<QString>();
        QTest::addRow("empty table") << QString() << QString() << std::optional<QString>();
    }
    void defaultGateway()
    {
        QFETCH(QString, table);
        QFETCH(QString, interface);
        QFETCH(std::optional<QString>, gateway);
        // Comparing optionals checks presence as well as text, so an empty string in place of "no
        // gateway" fails.
        QCOMPARE(parseDefaultGateway(table, interface), gateway);
    }

    void networkManagerRouter_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<QString>>("router");
        QTest::addRow("the routers option among others")
            << u"DHCP4.OPTION[1]:broadcast_address = 192.168.1.255\nDHCP4.OPTION[2]:dhcp_lease_time = 86400\n"
               "DHCP4.OPTION[9]:routers = 192.168.1.1\nDHCP4.OPTION[10]:subnet_mask = 255.255.255.0\n"_s
            << std::optional(u"192.168.1.1"_s);
        QTest::addRow("of several routers the first")
            << u"DHCP4.OPTION[4]:routers = 10.0.0.1 10.0.0.2\n"_s << std::optional(u"10.0.0.1"_s);
        // Splitting at the plain space alone would give both addresses as one piece of text.
        QTest::addRow("any space separates routers, a no-break one too")
            << u"DHCP4.OPTION[4]:routers = 10.0.0.1\u00a010.0.0.2\u2028\n"_s << std::optional(u"10.0.0.1"_s);
        // One name ends with the wanted word and the other begins with it, so neither a suffix nor
        // a prefix match passes.
        QTest::addRow("option names are matched whole")
            << u"DHCP4.OPTION[3]:requested_routers = 1\nDHCP4.OPTION[4]:routers_x = 10.9.9.9\n"_s
            << std::optional<QString>();
        QTest::addRow("only DHCP4 options count") << u"IP4.OPTION[1]:routers = 10.0.0.1\n"_s << std::optional<QString>();
        QTest::addRow("an empty routers option gives nothing") << u"DHCP4.OPTION[4]:routers = \n"_s
                                                               << std::optional<QString>();
        QTest::addRow("no lease") << QString() << std::optional<QString>();
        QTest::addRow("an error text") << u"Error: Device 'wlan0' not found.\n"_s << std::optional<QString>();
    }
    void networkManagerRouter()
    {
        QFETCH(QString, output);
        QFETCH(std::optional<QString>, router);
        QCOMPARE(parseNetworkManagerRouterOption(output), router);
    }

    void discovery_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<std::optional<QString>>("router");
        QTest::addColumn<bool>("isNetworkManagerAsked");
        const QString wlanDefault = route(u"wlan0"_s, "00000000", "01244D0A", "0003", 600, "00000000");
        QTest::addRow("the routing table answers; no tool runs")
            << header + wlanDefault << u"wlan0"_s << std::optional(u"10.77.36.1"_s) << false;
        // The expected address is the one that the fake nmcli in discovery() prints, as this table
        // has no routes.
        QTest::addRow("no route: the lease's router option")
            << header << u"wlan0"_s << std::optional(u"192.168.1.1"_s) << true;
        QTest::addRow("no route and no name: nothing, and no tool runs")
            << header << QString() << std::optional<QString>() << false;
    }
    void discovery()
    {
        QFETCH(QString, table);
        QFETCH(QString, interface);
        QFETCH(std::optional<QString>, router);
        QFETCH(bool, isNetworkManagerAsked);

        FakeExecutables tools;
        const QString routeTable = tools.path(u"route"_s);
        QFile file(routeTable);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(table.toUtf8());
        file.close();
        const QString arguments = tools.path(u"arguments"_s);
        // The script saves its arguments and then prints a lease line. The arguments file exists
        // only once the script has run.
        const QString nmcli = tools.add(u"nmcli"_s, "echo \"$@\" > '" + arguments.toUtf8()
                                                        + "'; echo 'DHCP4.OPTION[9]:routers = 192.168.1.1'");

        QCOMPARE(discoverRouterAddress(interface, {routeTable, {nmcli}}), router);
        QCOMPARE(QFile::exists(arguments), isNetworkManagerAsked);
        if (isNetworkManagerAsked) {
            QFile asked(arguments);
            QVERIFY(asked.open(QIODevice::ReadOnly));
            // echo joins the arguments with spaces and ends the line, hence the final newline.
            QCOMPARE(asked.readAll(), "-t -f DHCP4 device show " + interface.toUtf8() + '\n');
        }
    }

    void withoutNetworkManagerNothingIsLogged()
    {
        FakeExecutables tools;
        // No table and no tool: a machine without routes or NetworkManager.
        static int messageCount = 0;
        // A message handler is a plain function pointer, so the lambda cannot capture and the
        // counter is static. It would keep its value if the test ran again, hence the reset.
        messageCount = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {
            ++messageCount;
        });
        const auto router = discoverRouterAddress(u"wlan0"_s, {tools.path(u"route"_s), {tools.path(u"nmcli"_s)}});
        // Put back before the comparisons: a failing QCOMPARE returns at once and would leave the
        // counting handler installed.
        qInstallMessageHandler(previous);
        QCOMPARE(router, std::optional<QString>());
        QCOMPARE(messageCount, 0);
    }
};

QTEST_GUILESS_MAIN(RouterDiscoveryTest)
#include "tst_router_discovery.moc"
