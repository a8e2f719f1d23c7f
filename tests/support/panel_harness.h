// SPDX-License-Identifier: MIT
#pragma once

#include "fake_location_source.h"
#include "fake_monitor_environment.h"

#include <QQuickView>
#include <QString>
#include <QVariantMap>

#include <memory>

class LocationAuthorizer;
class QQuickItem;
class WiFiMonitor;

/**
 * The panel, or one QML file of its module, in a window of its own: what the
 * panel's tests, the screenshots and the panel benches share. The panel reads
 * a monitor the caller keeps and a location authorizer over a fake source
 * that the harness keeps; opening the desktop's location settings is counted,
 * never started. Items are found by object name and used as a person would:
 * a click at their centre, a key to the window.
 */
class PanelHarness
{
public:
    /** The location source reports `locationStatus` until a test changes it. */
    explicit PanelHarness(int locationStatus = int(LocationAuthorizationStatus::AuthorizedAlways));
    virtual ~PanelHarness();
    PanelHarness(const PanelHarness &) = delete;
    PanelHarness &operator=(const PanelHarness &) = delete;

    /**
     * Loads the whole panel over `monitor`, which must outlive the harness,
     * with `properties` on its root (the tab shown, the appearance: light
     * unless they say otherwise). True when the panel is ready.
     */
    [[nodiscard]] bool load(WiFiMonitor &monitor, QVariantMap properties = {});
    /** Loads one file of the panel's module (such as "SettingsScreen.qml") alone, with `properties` on it. */
    [[nodiscard]] bool loadFile(const QString &fileName, const QVariantMap &properties);
    /** Shows the window and waits until it is on screen; false when it never was. */
    [[nodiscard]] bool showAndWait();
    /** What went wrong in the last load, for a failure message. */
    [[nodiscard]] QString errors() const;

    [[nodiscard]] QQuickItem *root() const;
    /** The first item named `objectName` under `within` (or the root), depth first; null when there is none. */
    [[nodiscard]] QQuickItem *item(const QString &objectName, QQuickItem *within = nullptr) const;
    /** The item's `text`, or "(no item NAME)" so that a comparison names what is missing. */
    [[nodiscard]] QString text(const QString &objectName, QQuickItem *within = nullptr) const;
    /** Whether the item is there and visible. */
    [[nodiscard]] bool isShown(const QString &objectName, QQuickItem *within = nullptr) const;

    /** A left click at the centre of `target` (a test failure when it is null). */
    void click(QQuickItem *target);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /** Activates the window and puts the focus on the selected tab, ring shown, as a keyboard opening does. */
    void openFromKeyboard();
    [[nodiscard]] QQuickItem *focused() const;

    [[nodiscard]] FakeLocationSource &locationSource() { return *m_locationSource; }
    [[nodiscard]] LocationAuthorizer &authorizer() { return *m_authorizer; }
    /** How often the panel asked to open the desktop's location settings. */
    [[nodiscard]] int settingsOpenCount() const { return m_settingsOpenCount; }

private:
    FakeLocationSource *m_locationSource = nullptr;
    std::unique_ptr<LocationAuthorizer> m_authorizer;
    int m_settingsOpenCount = 0;

public:
    /** Declared last, so the panel goes before the authorizer it reads. */
    QQuickView view;
};

/** A monitor over a FakeMonitorEnvironment, made once the test has set the environment up. */
struct FakeEnvironmentMonitor
{
    /** Whose clock the monitor reads: the environment's, which moves only when told, or the real one. */
    enum class Clock { Environment, Real };

    /** Creates the monitor over `environment`. */
    WiFiMonitor &startMonitor(Clock clock = Clock::Environment);
    /** One refresh cycle, run to its end. */
    void refresh();

    FakeMonitorEnvironment environment;
    std::unique_ptr<WiFiMonitor> monitor;
};

/**
 * The panel over a FakeEnvironmentMonitor: set the environment up, then
 * `load()`. The panel (the second base) goes before the monitor it reads.
 */
class FakeEnvironmentPanel : public FakeEnvironmentMonitor, public PanelHarness
{
public:
    using PanelHarness::PanelHarness;
    using PanelHarness::load;

    /** Loads the panel over the monitor, started on the environment's clock first if it is not yet. */
    [[nodiscard]] bool load(QVariantMap properties = {});
};
