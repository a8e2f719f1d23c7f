// SPDX-License-Identifier: MIT
// The Channel Traffic tab's pictures for scripts/screenshots.
#include "panel_screenshots.h"

using namespace Qt::StringLiterals;

QList<Scenario> channelTrafficScenarios()
{
    const auto onTab = [](const QString &band) {
        return QVariantMap{{u"activeDashboardTab"_s, u"channelTraffic"_s}, {u"selectedChannelBand"_s, band}};
    };
    return {
        {"channels-24", DemoScenario::Excellent, onTab(u"2.4 GHz"_s)},
        {"channels-5", DemoScenario::Excellent, onTab(u"5 GHz"_s)},
        {"channels-error", DemoScenario::Offline, onTab(u"2.4 GHz"_s)},
        {"channels-empty", DemoScenario::Excellent, onTab(u"5 GHz"_s),
         [](WiFiMonitorProviders &providers) {
             // A scan that heard nobody: the band's empty message and the no-traffic recommendation.
             providers.scanChannelTraffic = [] { return WiFiChannelTrafficScan{}; };
         }},
    };
}
