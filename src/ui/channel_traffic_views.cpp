// SPDX-License-Identifier: MIT
#include "channel_traffic_views.h"

#include "channel_traffic_view_rules.h"

// Forwards to ChannelTrafficView::bandName, which has a name for Unknown too.
QString ChannelTrafficViews::bandName(WiFiBand band) const
{
    return ChannelTrafficView::bandName(band);
}
