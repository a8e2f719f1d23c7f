// SPDX-License-Identifier: MIT
#pragma once

#include "panel_window.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class PanelViewState;

/**
 * Keeps the panel only while it is wanted. Nothing of it (window, QML engine,
 * scene graph, views) exists before the first open; the first open builds it.
 * Once it has been hidden for `releaseDelay` it is torn down and the freed
 * heap handed back to the system; the next open builds it again from the
 * view state, which outlives it.
 */
class PanelHost : public QObject
{
    Q_OBJECT

public:
    /** How long a hidden panel is kept for a quick reopen. */
    static constexpr std::chrono::milliseconds defaultReleaseDelay = std::chrono::minutes(5);

    PanelHost(WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, PanelWindow::Mode mode,
              StartAtLoginSetting *startAtLogin, PanelViewState *viewState, QObject *parent = nullptr);
    ~PanelHost() override;

    /** The panel's window; null while none is built. */
    [[nodiscard]] PanelWindow *window() const { return m_window.get(); }
    /** The panel's window, built now if there is none (hidden until shown). */
    PanelWindow &ensureWindow();

    /** Opens the popover next to `anchor`, or closes it when open. */
    void toggleAt(const QRect &anchor);
    void showAt(const QRect &anchor, PanelWindow::OpenedBy openedBy = PanelWindow::OpenedBy::Pointer);
    /** Shows the panel as a window of its own, raised and active. */
    void showWindow();

    [[nodiscard]] std::chrono::milliseconds releaseDelay() const { return m_releaseTimer.intervalAsDuration(); }
    /** Tests shorten the delay. */
    void setReleaseDelay(std::chrono::milliseconds delay) { m_releaseTimer.setInterval(delay); }

Q_SIGNALS:
    /** A panel was built (the first open, or the first after a release). */
    void windowBuilt();
    /** The hidden panel was torn down. */
    void windowReleased();

private:
    void handleVisibility(bool isVisible);
    void release();

    WiFiMonitor *m_monitor;
    LocationAuthorizer *m_locationAuthorizer;
    PanelWindow::Mode m_mode;
    StartAtLoginSetting *m_startAtLogin;
    PanelViewState *m_viewState;
    QTimer m_releaseTimer;
    std::unique_ptr<PanelWindow> m_window;
};
