// SPDX-License-Identifier: MIT
// The Channel Traffic tab's pictures for scripts/screenshots.
#include "panel_screenshots.h"

using namespace Qt::StringLiterals;

QList<Scenario> channelTrafficScenarios()
{
    const auto onTab = [](WiFiBand band) {
        return QVariantMap{{u"activeDashboardTab"_s, u"channelTraffic"_s}, {u"selectedChannelBand"_s, int(band)}};
    };
    return {
        {"channels-24", DemoScenario::Excellent, onTab(WiFiBand::TwoPointFourGHz)},
        {"channels-5", DemoScenario::Excellent, onTab(WiFiBand::FiveGHz)},
        {"channels-error", DemoScenario::Offline, onTab(WiFiBand::TwoPointFourGHz)},
        {"channels-empty", DemoScenario::Excellent, onTab(WiFiBand::FiveGHz),
         [](WiFiMonitorProviders &providers) {
             // A scan that heard nobody: the band's empty message and the no-traffic recommendation.
             providers.scanChannelTraffic = [] { return WiFiChannelTrafficScan{}; };
         }},
    };
}
