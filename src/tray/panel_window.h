// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QQuickView>
#include <QVariantMap>

class LocationAuthorizer;
class StartAtLoginSetting;
class WiFiMonitor;

/**
 * The window that holds the panel. As a popover it is frameless, kept off
 * the taskbar, opens next to the tray icon and hides when it loses focus, on
 * a second click or on Escape; without a tray it is a normal small window.
 * Opening puts the keyboard focus on the selected tab.
 */
class PanelWindow : public QQuickView
{
    Q_OBJECT

public:
    enum class Mode { Popover, StandaloneWindow };
    /** A keyboard opening shows the focus ring at once; a click does not. */
    enum class OpenedBy { Pointer, Keyboard };

    /**
     * `startAtLogin` (the desktop's autostart entry) backs the settings' start-at-login switch; without it the card is
     * hidden. `viewState` sets the panel's view state to start with (the screen and tabs a released panel showed).
     */
    PanelWindow(WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, Mode mode, StartAtLoginSetting *startAtLogin = nullptr,
                const QVariantMap &viewState = {}, QWindow *parent = nullptr);

    [[nodiscard]] Mode mode() const { return m_mode; }
    /** The panel's root item, or null when the QML failed to load. */
    [[nodiscard]] QQuickItem *contentView() const { return rootObject(); }

    /** Opens the popover next to `anchor` (global coordinates), or closes it when open. */
    void toggleAt(const QRect &anchor);
    void showAt(const QRect &anchor, OpenedBy openedBy = OpenedBy::Pointer);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeOpeningFocus();
    /** Pins the window's height to the panel's, as both limits. */
    void followContentHeight();

    Mode m_mode;
    /** How the coming show was asked for; every show puts the focus on the selected tab. */
    OpenedBy m_openedBy = OpenedBy::Pointer;
    /** Since the popover hid itself on losing focus; a tray click right after it is the closing click. */
    QElapsedTimer m_sinceAutoHide;
};
