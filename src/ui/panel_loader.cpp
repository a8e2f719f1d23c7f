// SPDX-License-Identifier: MIT
#include "panel_loader.h"

#include "location_authorizer.h"
#include "symbol_image_provider.h"
#include "wifi_monitor.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickView>

// The panel's QML module is linked in statically.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

using namespace Qt::StringLiterals;

// Readies a QML engine, then creates the panel's root object in a QQuickView. loadPanel() runs
// preparePanelEngine() itself, because the import path and symbol provider have to be in place
// before the QML loads.
void preparePanelEngine(QQmlEngine &engine)
{
    engine.addImportPath(u"qrc:/qt/qml"_s);
    SymbolImageProvider::install(engine);
    QObject::connect(&engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
}

bool loadPanel(QQuickView &view, WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer, QVariantMap properties)
{
    preparePanelEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    // insert() replaces an entry of the same name, so these two arguments win over the caller's
    // properties.
    properties.insert(u"monitor"_s, QVariant::fromValue(monitor));
    properties.insert(u"locationAuthorizer"_s, QVariant::fromValue(locationAuthorizer));
    // Has to precede setSource(), which creates the root object with these values.
    view.setInitialProperties(properties);
    view.setSource(QUrl(u"qrc:/qt/qml/Pelorin/ContentView.qml"_s));
    return view.status() == QQuickView::Ready;
}
