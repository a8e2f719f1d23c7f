// SPDX-License-Identifier: MIT
#include "panel_palette.h"

#include <algorithm>

namespace PanelPalette {

namespace {

// Holds the panel's colours as light and dark pairs and derives the toned variants from them.
// Accent colours go through pairOf(), and systemColor() picks the half that suits the appearance;
// focusRing() and statusColor() build on that. The tone functions start from a label colour that
// is already translucent and scale its alpha through withOpacity(). The functions keep no state,
// so a caller passes the appearance and paused flag each time.
struct ColorPair
{
    QRgb light;
    QRgb dark;
};

ColorPair pairOf(SystemColor color)
{
    switch (color) {
    case SystemColor::Green:
        return {qRgb(52, 199, 89), qRgb(48, 209, 88)};
    case SystemColor::Mint:
        return {qRgb(0, 199, 190), qRgb(99, 230, 226)};
    case SystemColor::Orange:
        return {qRgb(255, 149, 0), qRgb(255, 159, 10)};
    case SystemColor::Red:
        return {qRgb(255, 59, 48), qRgb(255, 69, 58)};
    case SystemColor::Gray:
        return {qRgb(142, 142, 147), qRgb(152, 152, 157)};
    case SystemColor::Blue:
        return {qRgb(0, 122, 255), qRgb(10, 132, 255)};
    case SystemColor::Teal:
        return {qRgb(48, 176, 199), qRgb(64, 200, 224)};
    case SystemColor::Indigo:
        // Indigo leaves the switch for the final return, which also gives a value outside the
        // enumeration a colour.
        break;
    }
    return {qRgb(88, 86, 214), qRgb(94, 92, 230)};
}

} // namespace

QColor systemColor(SystemColor color, Appearance appearance)
{
    const ColorPair pair = pairOf(color);
    return QColor::fromRgb(appearance == Appearance::Light ? pair.light : pair.dark);
}

QColor primaryLabel(Appearance appearance)
{
    return appearance == Appearance::Light ? QColor::fromRgbF(0, 0, 0, 0.85f) : QColor::fromRgbF(1, 1, 1, 0.85f);
}

QColor secondaryLabel(Appearance appearance)
{
    return appearance == Appearance::Light ? QColor::fromRgbF(0, 0, 0, 0.5f) : QColor::fromRgbF(1, 1, 1, 0.55f);
}

QColor material(Appearance appearance)
{
    return appearance == Appearance::Light ? QColor::fromRgbF(1, 1, 1, 0.62f) : QColor::fromRgbF(0.17f, 0.19f, 0.24f, 0.62f);
}

QColor floatingSurface(Appearance appearance)
{
    return appearance == Appearance::Light ? QColor(0xfb, 0xfb, 0xfd) : QColor(0x2b, 0x2f, 0x38);
}

QColor focusRing(Appearance appearance)
{
    return systemColor(SystemColor::Blue, appearance);
}

QColor sliderKnob(Appearance appearance)
{
    return appearance == Appearance::Light ? QColor(255, 255, 255) : QColor(205, 207, 212);
}

QColor withOpacity(QColor color, double opacity)
{
    // Multiplies the alpha the colour already has: 0.85 at opacity 0.5 gives 0.425. The clamp
    // keeps an opacity above 1 within what setAlphaF accepts.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

QColor primaryTone(double opacity, bool isPaused, Appearance appearance)
{
    // At opacity 1 while paused, the label's 0.85 alpha becomes 0.85 * 0.52, about 0.44.
    return withOpacity(primaryLabel(appearance), isPaused ? opacity * 0.52 : opacity);
}

QColor secondaryTone(double opacity, bool isPaused, Appearance appearance)
{
    return withOpacity(secondaryLabel(appearance), isPaused ? opacity * 0.62 : opacity);
}

QColor quietTone(double dimOpacity, double brightOpacity, bool isPaused, Appearance appearance)
{
    // On light, both opacity arguments are ignored and only the paused dimming applies.
    if (appearance == Appearance::Light)
        return secondaryTone(1.0, isPaused, appearance);
    // Here the opacity is the final alpha, neither scaled by a label's alpha nor clamped, so
    // callers must pass values from 0 to 1.
    return QColor::fromRgbF(1, 1, 1, float(isPaused ? dimOpacity : brightOpacity));
}

QColor statusColor(ConnectionStatus status, Appearance appearance)
{
    switch (status) {
    case ConnectionStatus::Excellent:
        return systemColor(SystemColor::Green, appearance);
    case ConnectionStatus::Good:
        return systemColor(SystemColor::Mint, appearance);
    case ConnectionStatus::Fair:
        return systemColor(SystemColor::Orange, appearance);
    case ConnectionStatus::Poor:
        return systemColor(SystemColor::Red, appearance);
    case ConnectionStatus::Offline:
        // Offline shares the gray fallback below with any value outside the enumeration.
        break;
    }
    return systemColor(SystemColor::Gray, appearance);
}

} // namespace PanelPalette
