// SPDX-License-Identifier: MIT
#include "panel_window.h"

#include "panel_loader.h"
#include "panel_log.h"
#include "panel_placement.h"
#include "start_at_login_setting.h"
#include "x11_window_state.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QtMath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
/** A tray click this soon after the focus left counts as the click that closed the panel. */
constexpr qint64 secondClickWindowMS = 300;
/** The title taskbars, window lists and screen readers show; the product's name is never translated. */
constexpr auto panelTitle = u"Pelorin";
} // namespace

PanelWindow::PanelWindow(WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, Mode mode, StartAtLoginSetting *startAtLogin,
                         const QVariantMap &viewState, QWindow *parent)
    : QQuickView(parent)
    , m_mode(mode)
{
    // Exactly the name: Qt adds the display name to a title that does not already end with it.
    setTitle(QString::fromUtf16(panelTitle));
    if (mode == Mode::Popover)
        setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QVariantMap properties = viewState;
    properties.insert(u"startAtLogin"_s, QVariant::fromValue(startAtLogin));
    loadPanel(*this, monitor, locationAuthorizer, properties);
    if (auto *root = rootObject()) {
        // The panel is as wide as it is and grows with its content.
        setMinimumWidth(int(root->implicitWidth()));
        setMaximumWidth(int(root->implicitWidth()));
        // A fixed width and a minimum height tell tiling compositors (sway, i3) that this window has a
        // size of its own: they float it instead of stretching it over a tile. On Wayland the height is
        // pinned to the content's as it changes, so that a compositor repeating an earlier size (sway
        // does, for a floating window) cannot leave an empty strip under the panel. (On X11 the window
        // manager keeps the size Pelorin sets, and a pinned height there made some openings miss their
        // click under openbox.)
        if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
            followContentHeight();
            connect(root, &QQuickItem::heightChanged, this, &PanelWindow::followContentHeight);
        } else {
            setMinimumHeight(1);
        }
        // Escape on the dashboard closes the popover; a standalone window stays, as windows do.
        if (mode == Mode::Popover)
            connect(root, SIGNAL(closeRequested()), this, SLOT(hide()));
    }
}

void PanelWindow::followContentHeight()
{
    const QQuickItem *root = rootObject();
    const int height = std::max(1, qCeil(root->height()));
    // Never a minimum above the maximum on the way.
    if (height > maximumHeight()) {
        setMaximumHeight(height);
        setMinimumHeight(height);
    } else {
        setMinimumHeight(height);
        setMaximumHeight(height);
    }
    // The view follows its root before this runs, within the old limits.
    if (this->height() != height)
        resize(width(), height);
}

void PanelWindow::toggleAt(const QRect &anchor)
{
    if (isVisible()) {
        qCDebug(lcUi) << "panel hidden: a second click on the tray icon";
        hide();
        return;
    }
    if (m_sinceAutoHide.isValid() && m_sinceAutoHide.elapsed() < secondClickWindowMS) {
        qCDebug(lcUi) << "tray click" << m_sinceAutoHide.elapsed() << "ms after the focus left: the click that closed the panel";
        m_sinceAutoHide.invalidate();
        return;
    }
    showAt(anchor);
}

void PanelWindow::showAt(const QRect &anchor, OpenedBy openedBy)
{
    m_openedBy = openedBy;
    QList<ScreenArea> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append({screen->geometry(), screen->availableGeometry()});
    if (const QRect area = availableAreaFor(anchor, screens); !area.isEmpty())
        setPosition(panelPosition(anchor, size(), area));
    const bool wasVisible = isVisible();
    if (m_mode == Mode::Popover && !wasVisible)
        keepOffTaskbarAndPager(this);
    qCDebug(lcUi) << (wasVisible ? "panel raised at" : "panel shown at") << position();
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
        qCDebug(lcUi) << "panel hidden: the keyboard focus left it";
        m_sinceAutoHide.start();
        hide();
    }
    return QQuickView::event(event);
}
