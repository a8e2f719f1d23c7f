// SPDX-License-Identifier: MIT
#include "panel_window.h"

#include "panel_loader.h"
#include "panel_placement.h"
#include "start_at_login_setting.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {
/** A tray click this soon after the focus left counts as the click that closed the panel. */
constexpr qint64 secondClickWindowMS = 300;
} // namespace

PanelWindow::PanelWindow(WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, Mode mode, StartAtLoginSetting *startAtLogin,
                         const QVariantMap &viewState, QWindow *parent)
    : QQuickView(parent)
    , m_mode(mode)
{
    setTitle(QCoreApplication::applicationName());
    if (mode == Mode::Popover)
        setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QVariantMap properties = viewState;
    properties.insert(u"startAtLogin"_s, QVariant::fromValue(startAtLogin));
    loadPanel(*this, monitor, locationAuthorizer, properties);
    if (auto *root = rootObject()) {
        // The panel is as wide as it is and grows with its content.
        setMinimumWidth(int(root->implicitWidth()));
        setMaximumWidth(int(root->implicitWidth()));
        // Escape on the dashboard closes the popover; a standalone window stays, as windows do.
        if (mode == Mode::Popover)
            connect(root, SIGNAL(closeRequested()), this, SLOT(hide()));
    }
}

void PanelWindow::toggleAt(const QRect &anchor)
{
    if (isVisible()) {
        hide();
        return;
    }
    if (m_sinceAutoHide.isValid() && m_sinceAutoHide.elapsed() < secondClickWindowMS) {
        m_sinceAutoHide.invalidate();
        return;
    }
    showAt(anchor);
}

void PanelWindow::showAt(const QRect &anchor, OpenedBy openedBy)
{
    m_openedBy = openedBy;
    QScreen *target = QGuiApplication::screenAt(anchor.center());
    if (!target)
        target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        setPosition(panelPosition(anchor, size(), target->availableGeometry()));
    const bool wasVisible = isVisible();
    show();
    raise();
    requestActivate();
    if (wasVisible)
        placeOpeningFocus();
}

void PanelWindow::showEvent(QShowEvent *event)
{
    QQuickView::showEvent(event);
    placeOpeningFocus();
}

void PanelWindow::placeOpeningFocus()
{
    if (auto *root = rootObject())
        QMetaObject::invokeMethod(root, "focusForOpening", Q_ARG(QVariant, m_openedBy == OpenedBy::Keyboard));
    m_openedBy = OpenedBy::Pointer;
}

bool PanelWindow::event(QEvent *event)
{
    if (m_mode == Mode::Popover && event->type() == QEvent::FocusOut && isVisible()) {
        m_sinceAutoHide.start();
        hide();
    }
    return QQuickView::event(event);
}
