// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>

/** Renders a metric's link history popover over a day with an offline hour and a network change, light and dark. */
bool renderHistoryScreenshots(const QDir &outputDirectory);
