// SPDX-License-Identifier: MIT
#pragma once

#include "demo_providers.h"

#include <QDir>
#include <QList>
#include <QVariantMap>

#include <functional>

class PanelHarness;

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

/**
 * What happens to each state of the panel once it is on screen: scripts/screenshots saves it as a
 * picture, the fit check reads its texts. The states are built the same way for both.
 */
struct PictureSink
{
    /** Only the light theme while monitoring, no keyboard focus: for a check of texts, not colours. */
    bool isLightAndMonitoringOnly = false;
    /** How long the panel runs before it is taken: past the first frames' colour animations. */
    int settleMS = 900;
    /** Takes the panel as shown, named by its picture's file name; false when that failed. */
    std::function<bool(PanelHarness &panel, const QString &fileName)> take;
};

/** The dashboard in its representative states (connected, offline, no adapter...) and with keyboard focus. */
bool renderDashboardScreenshots(const PictureSink &sink);
/** The Channel Traffic tab's states: both bands, a scan error, an empty scan. */
[[nodiscard]] QList<Scenario> channelTrafficScenarios();
/** The Channel Traffic tab in each of channelTrafficScenarios(), and a bar telling its numbers to the keyboard. */
bool renderChannelTrafficScreenshots(const PictureSink &sink);

/** Saves what `window` shows as `fileName` in `outputDirectory` and prints the path; false when it could not. */
bool savePicture(class QQuickWindow &window, const QDir &outputDirectory, const QString &fileName);
