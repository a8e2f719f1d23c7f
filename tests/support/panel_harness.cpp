// SPDX-License-Identifier: MIT
#include "panel_harness.h"

#include "location_authorizer.h"
#include "panel_loader.h"
#include "quick_items.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

PanelHarness::PanelHarness(int locationStatus)
{
    auto source = std::make_unique<FakeLocationSource>(locationStatus);
    m_locationSource = source.get();
    m_authorizer = std::make_unique<LocationAuthorizer>(std::move(source), SettingsCommand{u"settings"_s, {}},
                                                        [this](const SettingsCommand &) {
                                                            ++m_settingsOpenCount;
                                                            return true;
                                                        });
}

PanelHarness::~PanelHarness() = default;

bool PanelHarness::load(WiFiMonitor &monitor, QVariantMap properties)
{
    // The pictures and the tests never depend on this machine's colour scheme.
    if (!properties.contains(u"isDarkAppearance"_s))
        properties.insert(u"isDarkAppearance"_s, false);
    return loadPanel(view, &monitor, m_authorizer.get(), std::move(properties));
}

bool PanelHarness::loadFile(const QString &fileName, const QVariantMap &properties)
{
    preparePanelEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setInitialProperties(properties);
    view.setSource(QUrl(u"qrc:/qt/qml/Pelorin/"_s + fileName));
    return view.status() == QQuickView::Ready;
}

bool PanelHarness::showAndWait()
{
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

QString PanelHarness::errors() const
{
    QStringList lines;
    for (const QQmlError &error : view.errors())
        lines.append(error.toString());
    return lines.join(u'\n');
}

QQuickItem *PanelHarness::root() const
{
    return view.rootObject();
}

QQuickItem *PanelHarness::item(const QString &objectName, QQuickItem *within) const
{
    return findItem(within ? within : root(), objectName);
}

QString PanelHarness::text(const QString &objectName, QQuickItem *within) const
{
    const QQuickItem *found = item(objectName, within);
    return found ? found->property("text").toString() : u"(no item %1)"_s.arg(objectName);
}

bool PanelHarness::isShown(const QString &objectName, QQuickItem *within) const
{
    const QQuickItem *found = item(objectName, within);
    return found && found->isVisible();
}

void PanelHarness::click(QQuickItem *target)
{
    QVERIFY(target);
    const QPointF center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, center.toPoint());
}

void PanelHarness::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&view, key, modifiers);
}

void PanelHarness::openFromKeyboard()
{
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QMetaObject::invokeMethod(root(), "focusForOpening", Q_ARG(QVariant, true));
}

QQuickItem *PanelHarness::focused() const
{
    return view.activeFocusItem();
}

WiFiMonitor &FakeEnvironmentMonitor::startMonitor(Clock clock)
{
    WiFiMonitorOptions options = environment.options();
    if (clock == Clock::Real)
        options.now = nullptr;
    monitor = std::make_unique<WiFiMonitor>(std::move(options));
    return *monitor;
}

void FakeEnvironmentMonitor::refresh()
{
    monitor->requestRefresh();
    settle();
}

bool FakeEnvironmentPanel::load(QVariantMap properties)
{
    if (!monitor)
        startMonitor();
    return PanelHarness::load(*monitor, std::move(properties));
}
