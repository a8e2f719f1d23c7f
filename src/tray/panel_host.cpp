// SPDX-License-Identifier: MIT
#include "panel_host.h"

#include "panel_view_state.h"

#include <QQuickItem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

PanelHost::PanelHost(WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, PanelWindow::Mode mode,
                     StartAtLoginSetting *startAtLogin, PanelViewState *viewState, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_locationAuthorizer(locationAuthorizer)
    , m_mode(mode)
    , m_startAtLogin(startAtLogin)
    , m_viewState(viewState)
{
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(defaultReleaseDelay);
    connect(&m_releaseTimer, &QTimer::timeout, this, &PanelHost::release);
}

PanelHost::~PanelHost() = default;

PanelWindow &PanelHost::ensureWindow()
{
    if (m_window)
        return *m_window;
    m_window = std::make_unique<PanelWindow>(m_monitor, m_locationAuthorizer, m_mode, m_startAtLogin,
                                             m_viewState ? m_viewState->initialProperties() : QVariantMap{});
    if (m_viewState)
        m_viewState->follow(m_window->contentView());
    connect(m_window.get(), &QWindow::visibleChanged, this, &PanelHost::handleVisibility);
    Q_EMIT windowBuilt();
    return *m_window;
}

void PanelHost::toggleAt(const QRect &anchor)
{
    ensureWindow().toggleAt(anchor);
}

void PanelHost::showAt(const QRect &anchor, PanelWindow::OpenedBy openedBy)
{
    ensureWindow().showAt(anchor, openedBy);
}

void PanelHost::showWindow()
{
    PanelWindow &window = ensureWindow();
    window.show();
    window.raise();
    window.requestActivate();
}

void PanelHost::handleVisibility(bool isVisible)
{
    if (isVisible)
        m_releaseTimer.stop();
    else
        m_releaseTimer.start();
}

void PanelHost::release()
{
    if (!m_window || m_window->isVisible())
        return;
    // The window owns its engine, so the views, the engine and the scene graph go with it.
    m_window.reset();
#if defined(__GLIBC__)
    // glibc keeps freed heap for reuse; the panel's is worth giving back to the system.
    malloc_trim(0);
#endif
    Q_EMIT windowReleased();
}
