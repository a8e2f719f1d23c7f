// SPDX-License-Identifier: MIT
#pragma once

#include <QVariantMap>

class LocationAuthorizer;
class QQmlEngine;
class QQuickView;
class WiFiMonitor;

/** Sets up a QML engine for the panel: the module's import path, the symbol images, quitting. */
void preparePanelEngine(QQmlEngine &engine);

/**
 * Loads the panel into `view`, sized to its content, over `monitor` and `locationAuthorizer`;
 * `properties` adds view state to start with (the tab shown, the appearance). Configure the
 * view's engine before calling. Tells whether the panel is ready.
 */
bool loadPanel(QQuickView &view, WiFiMonitor *monitor, LocationAuthorizer *locationAuthorizer,
               QVariantMap properties = {});
