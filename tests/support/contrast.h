// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>

/** Relative luminance of an sRGB colour, as WCAG 2 defines it. */
[[nodiscard]] inline double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

/** WCAG 2 contrast ratio of two colours: 1 (none) to 21 (black on white). */
[[nodiscard]] inline double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/** How many pixels of `image` differ from `background` by a contrast ratio of at least `ratio`. */
[[nodiscard]] inline int pixelsStandingOut(const QImage &image, const QColor &background, double ratio)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            count += contrastRatio(QColor(rgb.pixel(x, y)), background) >= ratio ? 1 : 0;
    }
    return count;
}
