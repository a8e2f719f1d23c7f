// SPDX-License-Identifier: MIT
#include "default_providers.h"

#include "ip_addresses.h"
#include "nl80211_interface_source.h"
#include "router_discovery.h"
#include "wifi_sampler.h"

#include <memory>

// Builds the Wi-Fi sampler and stores it, with the external address lookup, as closures in the
// providers. The sample closure shares ownership of one sampler, so repeated samples use the same
// object.
std::shared_ptr<WiFiSampler> defaultSampler(const QString &pinnedInterface)
{
    const auto routerLookup = [](const QString &interfaceName) { return discoverRouterAddress(interfaceName); };
    return std::make_shared<WiFiSampler>(std::make_shared<Nl80211InterfaceSource>(),
                                         WiFiSamplerProbes::system(routerLookup), pinnedInterface);
}

void addSamplingProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints,
                          const QString &pinnedInterface)
{
    const auto sampler = defaultSampler(pinnedInterface);
    providers.sample = [sampler]() { return sampler->sample(); };
    // The order matters: the plain-text service is asked only when the JSON one gives no address.
    const QList<QUrl> ipEchoEndpoints{endpoints.ipEchoJSON, endpoints.ipEchoPlain};
    providers.externalIPAddress = [ipEchoEndpoints]() { return fetchExternalIPAddress(ipEchoEndpoints); };
}
