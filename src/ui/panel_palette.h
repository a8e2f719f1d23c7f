// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"

#include <QColor>
#include <QObject>

/**
 * The panel's colours, defined once: the desktop's label and accent colours
 * for a light and a dark appearance, and the tone rules that dim texts
 * while monitoring is paused.
 */
namespace PanelPalette {
Q_NAMESPACE

enum class Appearance { Light, Dark };

enum class SystemColor { Green, Mint, Orange, Red, Gray, Blue, Teal, Indigo };
Q_ENUM_NS(SystemColor)

[[nodiscard]] QColor systemColor(SystemColor color, Appearance appearance);

/** Text at full strength: near black on light, near white on dark. */
[[nodiscard]] QColor primaryLabel(Appearance appearance);
[[nodiscard]] QColor secondaryLabel(Appearance appearance);

/** The primary label colour at `opacity`; at 0.52 of that while paused. */
[[nodiscard]] QColor primaryTone(double opacity, bool isPaused, Appearance appearance);
/** The secondary label colour at `opacity`; at 0.62 of that while paused. */
[[nodiscard]] QColor secondaryTone(double opacity, bool isPaused, Appearance appearance);
/**
 * Quiet chrome: the secondary tone on light; on dark, white at `brightOpacity`
 * while monitoring and at `dimOpacity` while paused.
 */
[[nodiscard]] QColor quietTone(double dimOpacity, double brightOpacity, bool isPaused, Appearance appearance);

/** Green, mint, orange, red or gray for excellent to offline. */
[[nodiscard]] QColor statusColor(ConnectionStatus status, Appearance appearance);

/** The frosted card fill standing in for a translucent material. */
[[nodiscard]] QColor material(Appearance appearance);

/** The opaque surface that popovers and tooltips float on. */
[[nodiscard]] QColor floatingSurface(Appearance appearance);

/** The keyboard focus ring: the accent blue, which keeps 3:1 against both panel backgrounds. */
[[nodiscard]] QColor focusRing(Appearance appearance);

/** The knob of a slider. */
[[nodiscard]] QColor sliderKnob(Appearance appearance);

/** `color` with its alpha multiplied by `opacity`. */
[[nodiscard]] QColor withOpacity(QColor color, double opacity);

} // namespace PanelPalette
