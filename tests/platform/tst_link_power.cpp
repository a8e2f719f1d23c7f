// SPDX-License-Identifier: MIT
// Whether the radio is on: interface flags and rfkill switches in a fake sysfs.
#include "link_power.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks isRadioBlocked against a sysfs tree built in a temporary directory, and isInterfaceUp
// against the interfaces of the machine running the test. A rfkill row lists switches, which are
// written below wlan0's phy80211 folder whichever interface the row then asks about.
class LinkPowerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rfkill_data()
    {
        QTest::addColumn<QStringList>("switches"); // "name soft hard"
        QTest::addColumn<QString>("interface");
        QTest::addColumn<bool>("isBlocked");
        QTest::addRow("no switch") << QStringList() << u"wlan0"_s << false;
        QTest::addRow("unblocked") << QStringList{u"rfkill0 0 0"_s} << u"wlan0"_s << false;
        QTest::addRow("blocked by software") << QStringList{u"rfkill0 1 0"_s} << u"wlan0"_s << true;
        QTest::addRow("blocked by the switch") << QStringList{u"rfkill0 0 1"_s} << u"wlan0"_s << true;
        QTest::addRow("any blocked switch counts") << QStringList{u"rfkill0 0 0"_s, u"rfkill3 1 0"_s} << u"wlan0"_s
                                                   << true;
        QTest::addRow("another interface's switch does not count") << QStringList{u"rfkill0 1 1"_s} << u"wlan1"_s
                                                                   << false;
        // From class/net this name leads back to wlan0, whose switch is blocked both ways. Simply
        // joining it to the path would give true, so false shows that the name was refused.
        QTest::addRow("a name cannot climb out of sysfs") << QStringList{u"rfkill0 1 1"_s} << u"../net/wlan0"_s
                                                          << false;
    }
    void rfkill()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, interface);
        QFETCH(bool, isBlocked);
        QTemporaryDir sysfs;
        const QString phy = sysfs.filePath(u"class/net/wlan0/phy80211"_s);
        QVERIFY(QDir().mkpath(phy));
        // wlan1 has a radio folder but no switch, so a block on wlan0 must not show up there.
        QVERIFY(QDir().mkpath(sysfs.filePath(u"class/net/wlan1/phy80211"_s)));
        for (const QString &line : switches) {
            // "rfkill0 1 0" becomes the folder rfkill0 with 1 in soft and 0 in hard.
            const QStringList parts = line.split(u' ');
            QVERIFY(QDir().mkpath(phy + u'/' + parts[0]));
            for (const auto &[file, value] : {std::pair{u"soft"_s, parts[1]}, std::pair{u"hard"_s, parts[2]}}) {
                QFile state(phy + u'/' + parts[0] + u'/' + file);
                QVERIFY(state.open(QIODevice::WriteOnly));
                state.write(value.toLatin1() + '\n');
            }
        }
        QCOMPARE(isRadioBlocked(interface, sysfs.path()), isBlocked);
    }

    void interfaceFlags()
    {
        QCOMPARE(isInterfaceUp(u"lo"_s), std::optional(true));
        // An empty result means that the state is unknown, which differs from an interface that is
        // down.
        QCOMPARE(isInterfaceUp(u"nosuch0"_s), std::optional<bool>());
        QCOMPARE(isInterfaceUp(QString()), std::optional<bool>());
        // Linux allows 15 characters and a terminator; this name has 34.
        QCOMPARE(isInterfaceUp(u"a-name-far-too-long-for-the-kernel"_s), std::optional<bool>());
    }
};

QTEST_GUILESS_MAIN(LinkPowerTest)
#include "tst_link_power.moc"
