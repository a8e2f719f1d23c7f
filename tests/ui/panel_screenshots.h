// SPDX-License-Identifier: MIT
#pragma once

#include "demo_providers.h"

#include <QDir>
#include <QList>
#include <QVariantMap>

#include <functional>

/** One state of the panel to picture: a demo, what the picture changes in it, and the panel's view state. */
struct Scenario
{
    /** Part of the file name: panel-<name>-light-enabled.png. */
    const char *name;
    DemoScenario scenario;
    /** Properties of the panel root to set first (the tab shown, the band picked). */
    QVariantMap rootProperties = {};
    /** Changes to the demo's sources, for a state the demo does not show by itself. */
    std::function<void(WiFiMonitorProviders &)> adjustProviders = {};
};

/** The Channel Traffic tab's states: both bands, a scan error, an empty scan. */
[[nodiscard]] QList<Scenario> channelTrafficScenarios();

/** Saves what `window` shows as `fileName` in `outputDirectory` and prints the path; false when it could not. */
bool savePicture(class QQuickWindow &window, const QDir &outputDirectory, const QString &fileName);
