// SPDX-License-Identifier: MIT
// The desktop shell's rules: where the panel opens, which tray icon shows and how it reads on the tray, how
// location access is asked for,
// when a Wayland display is asked for its seat before Qt connects.
#include "fake_location_source.h"
#include "location_authorizer.h"
#include "location_settings.h"
#include "contrast.h"
#include "panel_placement.h"
#include "tray_icon_choice.h"
#include "tray_icon_image.h"
#include "tray_icon_look.h"
#include "wayland_input_method.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** The platform's answer before any test changes it: not asked yet. */
std::unique_ptr<FakeLocationSource> unaskedSource()
{
    // The source takes its status as a plain int, hence the conversion. Tests keep a raw pointer
    // to the fake before they move it into a LocationAuthorizer, and that pointer is good only
    // while the authorizer lives.
    return std::make_unique<FakeLocationSource>(int(LocationAuthorizationStatus::NotDetermined));
}

} // namespace

// Most tests come in pairs: Qt Test calls name_data() to fill a table, then name() once for each
// row. QFETCH finds a column by its name and type, so a change to either has to be made in both
// functions. The desktop's answers (screens, assets, environment, location status, settings
// launcher) are passed in as values, fakes or lambdas, so the rules can be checked without a real
// tray or a real settings program.
class AppShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected positions are the panel's top left corner. Across, the panel is centred on the
    // anchor and then pushed back inside the free area. Down, the numbers leave 4 pixels between
    // the icon and the panel, on whichever side of the icon the panel opens, and again stay inside
    // the free area.
    void panelPosition_data()
    {
        // The icon's rectangle, or a 1 x 1 rectangle at the pointer when the tray gives no
        // geometry.
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<ScreenArea>>("screens");
        QTest::addColumn<QPoint>("position");
        // The panel is 440 x 600. A 1920 x 1080 screen whose top 32 pixels are a panel bar, the same
        // with a 32-pixel bar at the bottom, and beside the first one a 1280 x 1024 screen with a bar
        // at its bottom.
        const ScreenArea topBar{QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048)};
        const ScreenArea bottomBar{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1048)};
        // This bar is 30 pixels high (1024 - 994). The screen starts at x = 1920, so a position
        // that forgets the screen's own offset shows up as a wrong x.
        const ScreenArea rightScreen{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 994)};
        // QRect::center() rounds down: an icon covering 1000 to 1023 has its centre at 1011, and
        // 1011 - 440 / 2 = 791. Below it, 4 + 24 + 4 = 32, which is also the top of the free area.
        QTest::addRow("top bar: centred below the icon") << QRect(1000, 4, 24, 24) << QList{topBar} << QPoint(791, 32);
        QTest::addRow("top bar, icon in the right corner: kept on screen")
            << QRect(1890, 4, 24, 24) << QList{topBar} << QPoint(1480, 32);
        // The centre is 13, and 13 - 220 would be left of the screen, so x becomes 0. At the right
        // edge the limit is 1920 - 440 = 1480.
        QTest::addRow("top bar, icon at the left edge: kept on screen") << QRect(2, 4, 24, 24) << QList{topBar} << QPoint(0, 32);
        QTest::addRow("top bar, pointer only (no icon geometry)") << QRect(960, 10, 1, 1) << QList{topBar} << QPoint(740, 32);
        // Going up from the icon's top edge, 1052 - 4 - 600 = 448. The free area ends at 1048, so
        // 448 is also the lowest place where the panel fits.
        QTest::addRow("bottom bar: above the icon") << QRect(1000, 1052, 24, 24) << QList{bottomBar} << QPoint(791, 448);
        QTest::addRow("bottom bar, icon in the right corner") << QRect(1890, 1052, 24, 24) << QList{bottomBar}
                                                              << QPoint(1480, 448);
        // The icon lies inside the free area here, so y comes from the icon and not from the
        // area's edge: 1050 - 4 - 600 = 446, while the area alone would allow 480.
        QTest::addRow("a bottom icon with the bar at the top: above it, inside the free area")
            << QRect(100, 1050, 24, 24) << QList{topBar} << QPoint(0, 446);
        // Centring gives 3161 - 220 = 2941, too far right for a screen that ends at 3200, so x is
        // 3200 - 440 = 2760. Down, 997 - 4 - 600 = 393.
        QTest::addRow("two screens, icon on the second one's bar: there, inside it")
            << QRect(3150, 997, 24, 24) << QList{topBar, rightScreen} << QPoint(2760, 393);
        // Centring gives 1936 - 220 = 1716, which lies on the first screen. The panel must stay on
        // the icon's screen, so x is that screen's left edge, 1920.
        QTest::addRow("two screens, icon at the second one's left edge: not across the border")
            << QRect(1925, 997, 24, 24) << QList{topBar, rightScreen} << QPoint(1920, 393);
        QTest::addRow("two screens, icon at the first one's right edge")
            << QRect(1900, 4, 24, 24) << QList{topBar, rightScreen} << QPoint(1480, 32);
        // The icon covers y = -30 to -7 and touches no screen. The first screen is the nearer one,
        // and y is raised to 32, the top of its free area.
        QTest::addRow("an icon reported just off every screen: the nearest one")
            << QRect(1000, -30, 24, 24) << QList{topBar, rightScreen} << QPoint(791, 32);
    }
    void panelPosition()
    {
        QFETCH(QRect, anchor);
        QFETCH(QList<ScreenArea>, screens);
        QFETCH(QPoint, position);
        // The leading :: is required: inside the class the plain name finds this test slot, which
        // takes no arguments, and the call would not compile.
        QCOMPARE(::panelPosition(anchor, QSize(440, 600), availableAreaFor(anchor, screens)), position);
    }

    void noScreenGivesNoArea()
    {
        // With no screens there is nothing to choose from, and the answer must be an empty
        // rectangle instead of a read from the empty list.
        QVERIFY(availableAreaFor(QRect(10, 10, 22, 22), {}).isEmpty());
    }

    void anchorFallsBackToThePointer()
    {
        // A geometry with a size wins even though the pointer is elsewhere.
        QCOMPARE(panelAnchor(QRect(10, 0, 22, 22), QPoint(500, 5)), QRect(10, 0, 22, 22));
        // StatusNotifierItem trays report an empty geometry.
        QCOMPARE(panelAnchor(QRect(), QPoint(500, 5)), QRect(500, 5, 1, 1));
        // The result is 1 x 1 and not empty, the same form as the "pointer only" row that
        // panelPosition() places the panel by.
        QCOMPARE(panelAnchor(QRect(0, 0, 0, 0), QPoint(7, 9)), QRect(7, 9, 1, 1));
    }

    // The available column lists the assets that exist. While monitoring, the order of preference
    // is tray, logo, monitoring; while paused only the paused image will do.
    void trayIcon_data()
    {
        QTest::addColumn<bool>("isEnabled");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("accessibleText");
        const QStringList all{u"tray"_s, u"logo"_s, u"monitoring"_s, u"paused"_s};
        QTest::addRow("monitoring: our artwork") << true << all << u"tray"_s << QString();
        // Both fallbacks exist here, which pins their order: the logo goes before the eye.
        QTest::addRow("monitoring, no artwork: the logo") << true << QStringList{u"logo"_s, u"monitoring"_s} << u"logo"_s << QString();
        QTest::addRow("monitoring, neither asset: the eye") << true << QStringList{u"monitoring"_s} << u"monitoring"_s << QString();
        QTest::addRow("monitoring, nothing at all: empty") << true << QStringList() << QString() << QString();
        QTest::addRow("paused: the crossed-out eye") << false << all << u"paused"_s << u"Monitoring paused"_s;
        // The tray image is there but must not be used, as it would show monitoring as running.
        // The spoken text does not depend on any image, so the pause is still announced when there
        // is nothing to draw.
        QTest::addRow("paused without it: empty, still announced") << false << QStringList{u"tray"_s} << QString()
                                                                    << u"Monitoring paused"_s;
    }
    void trayIcon()
    {
        QFETCH(bool, isEnabled);
        QFETCH(QStringList, available);
        QFETCH(QString, image);
        QFETCH(QString, accessibleText);
        // The lambda stands in for the asset lookup, so a row can take away any image without
        // touching real files.
        const TrayIconChoice choice = trayIconChoice(isEnabled, [&](const QString &name) { return available.contains(name); });
        QCOMPARE(choice.imageName, image);
        QCOMPARE(choice.accessibleText, accessibleText);
    }

    void trayIconLook_data()
    {
        QTest::addColumn<TrayProtocol>("protocol");
        QTest::addColumn<QColor>("trayForeground");
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<bool>("isOutlined");
        // An invalid QColor stands for "no colour" in this table. The test turns it into
        // std::nullopt on the way in and turns an empty tint back into it on the way out.
        const QColor none;
        QTest::addRow("StatusNotifier: outlined") << TrayProtocol::StatusNotifier << none << none << true;
        // A foreground colour is offered here on purpose: it belongs to the XEmbed tray, and with
        // StatusNotifier it must neither tint the glyph nor drop the outline.
        QTest::addRow("StatusNotifier ignores X11 tray colours") << TrayProtocol::StatusNotifier << QColor(Qt::white) << none << true;
        QTest::addRow("XEmbed tray with its colours: its foreground")
            << TrayProtocol::XEmbed << QColor(0xee, 0xee, 0xec) << QColor(0xee, 0xee, 0xec) << false;
        QTest::addRow("XEmbed tray without colours: outlined") << TrayProtocol::XEmbed << none << none << true;
    }
    void trayIconLook()
    {
        QFETCH(TrayProtocol, protocol);
        QFETCH(QColor, trayForeground);
        QFETCH(QColor, tint);
        QFETCH(bool, isOutlined);
        // The :: reaches the free function past the test slot of the same name.
        const TrayIconLook look = ::trayIconLook(protocol, trayForeground.isValid() ? std::optional(trayForeground) : std::nullopt);
        QCOMPARE(look.tint.value_or(QColor()), tint);
        QCOMPARE(look.isOutlined, isOutlined);
    }

    // Channels are 16 bits wide, three to a colour, with the foreground first. Twelve values
    // therefore make four colours, and only the first three matter. 0x3030 comes out as the 8-bit
    // 0x30.
    void trayColours_data()
    {
        QTest::addColumn<QList<quint32>>("values");
        QTest::addColumn<QColor>("foreground");
        QTest::addRow("all four colours") << QList<quint32>{0xffff, 0xffff, 0xffff, 0xcccc, 0, 0, 0xf5f5, 0x7979, 0, 0x4e4e, 0x9a9a, 0x0606}
                                          << QColor(Qt::white);
        QTest::addRow("the foreground alone") << QList<quint32>{0x3030, 0x3030, 0x3030} << QColor(0x30, 0x30, 0x30);
        // 0x1ffff does not fit in 16 bits. It has to end up as 255, not wrap round or make the
        // colour invalid.
        QTest::addRow("a channel out of range is full") << QList<quint32>{0x1ffff, 0, 0} << QColor(Qt::red);
        // Two channels do not make a colour, so the answer is none instead of a guess at the
        // third.
        QTest::addRow("too short: none") << QList<quint32>{0xffff, 0xffff} << QColor();
        QTest::addRow("empty: none") << QList<quint32>{} << QColor();
    }
    void trayColours()
    {
        QFETCH(QList<quint32>, values);
        QFETCH(QColor, foreground);
        QCOMPARE(trayForegroundFromColors(values).value_or(QColor()), foreground);
    }

    /** The glyph on a tray's background: pixels that stand out from it by WCAG's 3:1 for graphics. */
    void trayGlyphReadsOnItsTray_data()
    {
        QTest::addColumn<TrayIconLook>("look");
        QTest::addColumn<QColor>("trayBackground");
        // False only in the last row: black on 0x303030 has a contrast of about 1.6:1, well under
        // 3:1.
        QTest::addColumn<bool>("reads");
        const TrayIconLook outlined{.tint = std::nullopt, .isOutlined = true};
        const auto tinted = [](QColor color) { return TrayIconLook{.tint = color, .isOutlined = false}; };
        QTest::addRow("outlined on a dark tray") << outlined << QColor(0x30, 0x30, 0x30) << true;
        QTest::addRow("outlined on a black tray") << outlined << QColor(Qt::black) << true;
        QTest::addRow("outlined on a light tray") << outlined << QColor(0xf0, 0xf0, 0xf0) << true;
        QTest::addRow("outlined on a white tray") << outlined << QColor(Qt::white) << true;
        // Against 0x808080 pure white reaches about 3.9:1 and pure black about 5.3:1, so mid-grey
        // leaves a light stroke the least room above 3:1 of the grey trays here.
        QTest::addRow("outlined on a mid-grey tray") << outlined << QColor(0x80, 0x80, 0x80) << true;
        QTest::addRow("outlined on a saturated blue tray") << outlined << QColor(0x1e, 0x5a, 0xc8) << true;
        QTest::addRow("in a dark tray's light foreground") << tinted(QColor(0xee, 0xee, 0xec)) << QColor(0x30, 0x30, 0x30) << true;
        QTest::addRow("in a light tray's dark foreground") << tinted(QColor(0x2e, 0x34, 0x36)) << QColor(0xf0, 0xf0, 0xf0) << true;
        // What a template glyph in the usual dark text colour does on a dark tray: the check sees it.
        QTest::addRow("a dark glyph on a dark tray does not read") << tinted(QColor(Qt::black)) << QColor(0x30, 0x30, 0x30) << false;
    }
    // Draws both symbols at 1x and 2x on a plain tray colour and counts the pixels that differ
    // enough from it. One row thus covers four pictures, and the first that disagrees with the
    // reads column ends the row.
    void trayGlyphReadsOnItsTray()
    {
        QFETCH(TrayIconLook, look);
        QFETCH(QColor, trayBackground);
        QFETCH(bool, reads);
        for (const QString &symbol : {u"tray"_s, u"paused"_s}) {
            for (const qreal scale : {1.0, 2.0}) {
                const QPixmap glyph = trayGlyph(symbol, QSize(22, 22), look, scale);
                QVERIFY(!glyph.isNull());
                // The image has no alpha, so after drawing it holds the blended colours as they
                // would be seen on the tray.
                QImage onTray(glyph.size(), QImage::Format_RGB32);
                // With the ratio that was asked of the glyph, a 2x glyph lands pixel for pixel
                // instead of being scaled down to half its size.
                onTray.setDevicePixelRatio(scale);
                onTray.fill(trayBackground);
                // The painter is a temporary that ends with this statement, so the drawing is
                // finished before the pixels are counted.
                QPainter(&onTray).drawImage(0, 0, glyph.toImage());
                // A 22-pixel glyph of two-pixel strokes covers some 60 to 100 pixels at 1x: 40 of them standing
                // out make a shape one can make out.
                const int standingOut = pixelsStandingOut(onTray, trayBackground, 3.0);
                // Area grows with the square of the scale: 40 pixels at 1x become 160 at 2x.
                // Comparing with reads makes the unreadable row fail if too many pixels stand out.
                QVERIFY2((standingOut >= 40 * scale * scale) == reads,
                         qPrintable(u"%1 at %2x: %3 pixels stand out"_s.arg(symbol).arg(scale).arg(standingOut)));
            }
        }
    }

    // Statuses are raw numbers so that one outside the known values, 7, can be tried too.
    // Restricted and denied share their texts, as do the two authorised states.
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
        // Only the start of the sentence is fixed here; the button title has to match in full.
        QVERIFY(locationPermissionText(status).startsWith(sentenceStart));
        QCOMPARE(locationButtonTitle(status), button);
    }

    // storedStatus is what the authorizer sees when it is built, currentStatus what the platform
    // says when access is requested. Where they differ, the stored 2 would open the settings, but
    // the current 0 must prompt.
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
        // Declared before the authorizer because the launcher lambda refers to it and must not
        // outlive it.
        QList<SettingsCommand> launched;
        LocationAuthorizer authorizer(std::move(source), SettingsCommand{u"/usr/bin/gnome-control-center"_s, {u"location"_s}},
                                      [&](const SettingsCommand &command) {
                                          launched.append(command);
                                          return true;
                                      });
        QCOMPARE(authorizer.status(), storedStatus);
        // The platform changes without calling onStatusChanged, so requestAccess() can learn of it
        // only by asking again.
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
        // Counts the call and reports success. The count must stay 0, since std::nullopt says
        // there is no settings page to launch.
        LocationAuthorizer authorizer(std::move(source), std::nullopt, [&](const SettingsCommand &) { return ++launches > 0; });
        QSignalSpy changes(&authorizer, &LocationAuthorizer::statusChanged);
        platform->status = 4;
        authorizer.openLocationSettings();
        QCOMPARE(launches, 0);
        // The fake went from 2 to 4 without a notice, so the new value shows that
        // openLocationSettings() read the status again, and the one signal shows that it passed
        // the change on.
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
        // Setting the field alone tells nobody; this call plays the platform's notice, which the
        // authorizer answers by reading the status and emitting one signal.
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
        // The desktop may be a colon-separated list of names, and GNOME counts wherever it stands
        // in it.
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
        // Plays the search for a program: a full path when found, an empty string when not.
        const auto command = locationSettingsCommand(desktop, [&](const QString &name) {
            return isInstalled ? u"/usr/bin/"_s + name : QString();
        });
        QCOMPARE(command.has_value(), hasCommand);
        // An empty optional must not be dereferenced. The parentheses round the expected value
        // keep the commas in its braces from splitting the macro's arguments.
        if (command)
            QCOMPARE(*command, (SettingsCommand{u"/usr/bin/gnome-control-center"_s, {u"location"_s}}));
    }

    // The check is wanted when Qt is going to connect to a Wayland display by name and no input
    // method has been chosen.
    void waylandSeatCheck_data()
    {
        // name=value pairs of the environment the app starts in.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<bool>("isNeeded");
        QTest::addRow("a Wayland session") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s} << true;
        QTest::addRow("Wayland asked for") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=wayland"_s} << true;
        QTest::addRow("Wayland with EGL and an option")
            << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"QT_QPA_PLATFORM=wayland-egl:option=1"_s} << true;
        // Qt tries the platforms in the list in order, so Wayland may still be reached after xcb
        // and the check is needed.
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
        // Only the first equals sign splits the pair: "QT_QPA_PLATFORM=wayland-egl:option=1" gives
        // the value "wayland-egl:option=1". "QT_IM_MODULE=" gives a variable that is set but
        // empty.
        for (const QString &variable : std::as_const(variables))
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(isWaylandSeatCheckNeeded(environment), isNeeded);
    }
};

// The generated main() also creates the application object, which must exist before the tray tests
// make a QPixmap.
QTEST_MAIN(AppShellTest)
#include "tst_app_shell.moc"
