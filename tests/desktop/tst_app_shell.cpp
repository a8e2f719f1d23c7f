// SPDX-License-Identifier: MIT
// The desktop shell's rules: where the panel opens, which tray icon shows, how location access is asked for,
// when a Wayland display is asked for its seat before Qt connects.
#include "fake_location_source.h"
#include "location_authorizer.h"
#include "location_settings.h"
#include "panel_placement.h"
#include "tray_icon_choice.h"
#include "wayland_input_method.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** The platform's answer before any test changes it: not asked yet. */
std::unique_ptr<FakeLocationSource> unaskedSource()
{
    return std::make_unique<FakeLocationSource>(int(LocationAuthorizationStatus::NotDetermined));
}

} // namespace

class AppShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelPosition_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("position");
        // A 1920 x 1080 screen whose top 32 pixels are a panel bar; the panel is 440 x 600.
        QTest::addRow("icon in a top bar: centred below it") << QRect(1000, 4, 24, 24) << QPoint(791, 32);
        QTest::addRow("icon at the top-right corner: kept on screen") << QRect(1890, 4, 24, 24) << QPoint(1480, 32);
        QTest::addRow("icon in a bottom bar: above it") << QRect(100, 1050, 24, 24) << QPoint(0, 446);
        QTest::addRow("pointer only (no icon geometry)") << QRect(960, 10, 1, 1) << QPoint(740, 32);
    }
    void panelPosition()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, position);
        QCOMPARE(::panelPosition(anchor, QSize(440, 600), QRect(0, 32, 1920, 1048)), position);
    }

    void anchorFallsBackToThePointer()
    {
        QCOMPARE(panelAnchor(QRect(10, 0, 22, 22), QPoint(500, 5)), QRect(10, 0, 22, 22));
        // StatusNotifierItem trays report an empty geometry.
        QCOMPARE(panelAnchor(QRect(), QPoint(500, 5)), QRect(500, 5, 1, 1));
        QCOMPARE(panelAnchor(QRect(0, 0, 0, 0), QPoint(7, 9)), QRect(7, 9, 1, 1));
    }

    void trayIcon_data()
    {
        QTest::addColumn<bool>("isEnabled");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("accessibleText");
        const QStringList all{u"tray"_s, u"logo"_s, u"monitoring"_s, u"paused"_s};
        QTest::addRow("monitoring: our artwork") << true << all << u"tray"_s << QString();
        QTest::addRow("monitoring, no artwork: the logo") << true << QStringList{u"logo"_s, u"monitoring"_s} << u"logo"_s << QString();
        QTest::addRow("monitoring, neither asset: the eye") << true << QStringList{u"monitoring"_s} << u"monitoring"_s << QString();
        QTest::addRow("monitoring, nothing at all: empty") << true << QStringList() << QString() << QString();
        QTest::addRow("paused: the crossed-out eye") << false << all << u"paused"_s << u"Monitoring paused"_s;
        QTest::addRow("paused without it: empty, still announced") << false << QStringList{u"tray"_s} << QString()
                                                                    << u"Monitoring paused"_s;
    }
    void trayIcon()
    {
        QFETCH(bool, isEnabled);
        QFETCH(QStringList, available);
        QFETCH(QString, image);
        QFETCH(QString, accessibleText);
        const TrayIconChoice choice = trayIconChoice(isEnabled, [&](const QString &name) { return available.contains(name); });
        QCOMPARE(choice.imageName, image);
        QCOMPARE(choice.accessibleText, accessibleText);
    }

    void locationTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sentenceStart");
        QTest::addColumn<QString>("button");
        QTest::addRow("not determined") << 0 << u"Grant location access"_s << u"Request Location Access"_s;
        QTest::addRow("restricted") << 1 << u"Location access is denied."_s << u"Request Location Access"_s;
        QTest::addRow("denied") << 2 << u"Location access is denied."_s << u"Request Location Access"_s;
        QTest::addRow("always") << 3 << u"Location access is enabled."_s << u"Revoque Location Access"_s;
        QTest::addRow("when in use") << 4 << u"Location access is enabled."_s << u"Revoque Location Access"_s;
        QTest::addRow("an unknown value") << 7 << u"Authorization state is unknown."_s << u"Check Location Access"_s;
    }
    void locationTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, sentenceStart);
        QFETCH(QString, button);
        QVERIFY(locationPermissionText(status).startsWith(sentenceStart));
        QCOMPARE(locationButtonTitle(status), button);
    }

    void requestAccessDecidesOnTheCurrentStatus_data()
    {
        QTest::addColumn<int>("storedStatus");
        QTest::addColumn<int>("currentStatus");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("settingsOpened");
        QTest::addRow("first run prompts, no settings") << 0 << 0 << 1 << 0;
        QTest::addRow("denied opens the settings") << 2 << 2 << 0 << 1;
        QTest::addRow("authorised also opens the settings") << 3 << 3 << 0 << 1;
        QTest::addRow("changed outside: the platform's value wins") << 2 << 0 << 1 << 0;
    }
    void requestAccessDecidesOnTheCurrentStatus()
    {
        QFETCH(int, storedStatus);
        QFETCH(int, currentStatus);
        QFETCH(int, prompts);
        QFETCH(int, settingsOpened);
        auto source = unaskedSource();
        FakeLocationSource *platform = source.get();
        platform->status = storedStatus;
        QList<SettingsCommand> launched;
        LocationAuthorizer authorizer(std::move(source), SettingsCommand{u"/usr/bin/gnome-control-center"_s, {u"location"_s}},
                                      [&](const SettingsCommand &command) {
                                          launched.append(command);
                                          return true;
                                      });
        QCOMPARE(authorizer.status(), storedStatus);
        platform->status = currentStatus;
        authorizer.requestAccess();
        QCOMPARE(platform->requestCount, prompts);
        QCOMPARE(launched.size(), settingsOpened);
        if (settingsOpened)
            QCOMPARE(launched.first().arguments, QStringList{u"location"_s});
    }

    void withoutASettingsPageOnlyTheStatusIsRefreshed()
    {
        auto source = unaskedSource();
        FakeLocationSource *platform = source.get();
        platform->status = 2;
        int launches = 0;
        LocationAuthorizer authorizer(std::move(source), std::nullopt, [&](const SettingsCommand &) { return ++launches > 0; });
        QSignalSpy changes(&authorizer, &LocationAuthorizer::statusChanged);
        platform->status = 4;
        authorizer.openLocationSettings();
        QCOMPARE(launches, 0);
        QCOMPARE(authorizer.status(), 4);
        QCOMPARE(changes.size(), 1);
    }

    void platformChangesReachTheAuthorizer()
    {
        auto source = unaskedSource();
        FakeLocationSource *platform = source.get();
        LocationAuthorizer authorizer(std::move(source), std::nullopt, {});
        QSignalSpy changes(&authorizer, &LocationAuthorizer::statusChanged);
        platform->status = 4;
        platform->onStatusChanged();
        QCOMPARE(authorizer.status(), 4);
        QCOMPARE(authorizer.buttonTitle(), u"Revoque Location Access"_s);
        QCOMPARE(changes.size(), 1);
    }

    void linuxIsAlwaysAuthorised()
    {
        QCOMPARE(AlwaysAuthorizedLocationSource().currentStatus(), int(LocationAuthorizationStatus::AuthorizedAlways));
    }

    void settingsCommandByDesktop_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("isInstalled");
        QTest::addColumn<bool>("hasCommand");
        QTest::addRow("GNOME with its settings program") << u"GNOME"_s << true << true;
        QTest::addRow("Ubuntu's session names") << u"ubuntu:GNOME"_s << true << true;
        QTest::addRow("GNOME without the program") << u"GNOME"_s << false << false;
        QTest::addRow("KDE has no location page") << u"KDE"_s << true << false;
        QTest::addRow("no desktop named") << QString() << true << false;
    }
    void settingsCommandByDesktop()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, isInstalled);
        QFETCH(bool, hasCommand);
        const auto command = locationSettingsCommand(desktop, [&](const QString &name) {
            return isInstalled ? u"/usr/bin/"_s + name : QString();
        });
        QCOMPARE(command.has_value(), hasCommand);
        if (command)
            QCOMPARE(*command, (SettingsCommand{u"/usr/bin/gnome-control-center"_s, {u"location"_s}}));
    }

    void waylandSeatCheck_data()
    {
        // name=value pairs of the environment the app starts in.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<bool>("isNeeded");
        QTest::addRow("a Wayland session") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s} << true;
        QTest::addRow("Wayland asked for") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=wayland"_s} << true;
        QTest::addRow("Wayland with EGL and an option")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=wayland-egl:option=1"_s} << true;
        QTest::addRow("Wayland as the fallback") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=xcb;wayland"_s}
                                                 << true;
        QTest::addRow("an empty input-method choice is none")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_IM_MODULE="_s} << true;
        QTest::addRow("the user's input method stands")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_IM_MODULE=ibus"_s} << false;
        QTest::addRow("XWayland asked for") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=xcb"_s} << false;
        QTest::addRow("offscreen") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=offscreen"_s} << false;
        QTest::addRow("an X11 session") << QStringList{u"DISPLAY=:0"_s} << false;
        QTest::addRow("a handed-over socket is Qt's alone")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"WAYLAND_SOCKET=5"_s} << false;
    }
    void waylandSeatCheck()
    {
        QFETCH(QStringList, variables);
        QFETCH(bool, isNeeded);
        QProcessEnvironment environment;
        for (const QString &variable : std::as_const(variables))
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(isWaylandSeatCheckNeeded(environment), isNeeded);
    }
};

QTEST_GUILESS_MAIN(AppShellTest)
#include "tst_app_shell.moc"
