// SPDX-License-Identifier: MIT
pragma Singleton
import QtQuick
import Pelorin

/**
 * The panel's one theme: colours by role, fonts, corner radii and spacings.
 * Colours come from the C++ palette (PanelPalette, through PanelViews) for the
 * current appearance and paused state; the panel root sets the two flags,
 * so pausing dims every view at once. Views name a role here and never
 * write a colour, a font size or a shared size themselves.
 * docs/panel-controls.md lists the roles.
 */
QtObject {
    property bool isPaused: false
    property bool isDark: false

    // Tones: label colours that dim while monitoring is paused.
    function primaryTone(opacity) { return PanelViews.primaryTone(opacity, isPaused, isDark) }
    function secondaryTone(opacity) { return PanelViews.secondaryTone(opacity, isPaused, isDark) }
    function quietTone(dimOpacity, brightOpacity) { return PanelViews.quietTone(dimOpacity, brightOpacity, isPaused, isDark) }
    /** A named desktop colour: `system(SystemColor.Green)`. */
    function system(color) { return PanelViews.systemColor(color, isDark) }
    function white(opacity) { return Qt.rgba(1, 1, 1, opacity) }
    function black(opacity) { return Qt.rgba(0, 0, 0, opacity) }
    /** `color` at `opacity` times its own alpha. */
    function withOpacity(color, opacity) { return Qt.rgba(color.r, color.g, color.b, color.a * opacity) }

    /** A metric's tint while monitoring, gray at 0.8 while paused. */
    function tint(color) { return isPaused ? withOpacity(mutedGray, 0.8) : color }
    function statusColor(status) { return PanelViews.statusColor(status, isDark) }

    // Colours by role
    readonly property color material: PanelViews.material(isDark)
    readonly property color mutedGray: system(SystemColor.Gray)
    /** Links, text buttons, the slider: blue, gray while paused. */
    readonly property color accent: isPaused ? mutedGray : system(SystemColor.Blue)
    /** A destructive text button (Clear Stored Data): red, gray while paused. */
    readonly property color destructive: isPaused ? mutedGray : system(SystemColor.Red)
    /** The selected tab's capsule, also behind the back, copy and pill buttons. */
    readonly property color selectedFill: isDark ? white(isPaused ? 0.08 : 0.14) : white(isPaused ? 0.38 : 0.72)
    readonly property color unselectedFill: isDark ? white(isPaused ? 0.05 : 0.09) : white(0.34)
    /** The header's link chips. */
    readonly property color chipFill: white(isDark ? (isPaused ? 0.06 : 0.10) : (isPaused ? 0.18 : 0.28))
    readonly property color chipOutline: white(isDark ? (isPaused ? 0.05 : 0.10) : (isPaused ? 0.12 : 0.22))
    /** The footer's Settings and Quit chips, plain and under the pointer. */
    function footerChipFill(isHovered) {
        return isDark ? black(isPaused ? (isHovered ? 0.26 : 0.18) : (isHovered ? 0.40 : 0.30))
                      : white(isHovered ? 0.72 : 0.46)
    }
    function footerChipOutline(isHovered) {
        return isDark ? white(isHovered ? 0.18 : 0.10) : white(isHovered ? 0.58 : 0.30)
    }
    readonly property color footerChipContent: quietTone(0.45, 0.92)
    /** The rule between the two addresses. */
    readonly property color divider: white(isDark ? (isPaused ? 0.08 : 0.16) : (isPaused ? 0.12 : 0.20))
    /** Popovers and tooltips float on this, undimmed while paused. */
    readonly property color floatingSurface: PanelViews.floatingSurface(isDark)
    readonly property color floatingText: PanelViews.primaryTone(0.88, false, isDark)
    readonly property color popoverOutline: isDark ? white(0.12) : black(0.10)
    readonly property color toolTipOutline: isDark ? white(0.12) : black(0.12)
    readonly property color textSelection: system(SystemColor.Blue)
    readonly property color focusRing: PanelViews.focusRing(isDark)
    readonly property color sliderTrack: isDark ? white(0.16) : black(0.10)
    readonly property color sliderKnob: PanelViews.sliderKnob(isDark)
    readonly property color sliderKnobOutline: isDark ? white(0.10) : black(0.14)
    /** The hairline round a chart on the selected-tab fill. */
    readonly property color chartOutline: white(isDark ? 0.08 : 0.25)

    // Fonts (system family; sizes in points as pixels, the panel's unit)
    readonly property font captionFont: Qt.font({ pixelSize: 10, weight: Font.DemiBold })
    readonly property font footnoteFont: Qt.font({ pixelSize: 11, weight: Font.Medium })
    readonly property font footnoteStrongFont: Qt.font({ pixelSize: 11, weight: Font.DemiBold })
    readonly property font footnoteBoldFont: Qt.font({ pixelSize: 11, weight: Font.Bold })
    readonly property font labelFont: Qt.font({ pixelSize: 12, weight: Font.DemiBold })
    readonly property font labelMediumFont: Qt.font({ pixelSize: 12, weight: Font.Medium })
    readonly property font labelBoldFont: Qt.font({ pixelSize: 12, weight: Font.Bold })
    readonly property font toolTipFont: Qt.font({ pixelSize: 12 })
    readonly property font plainFont: Qt.font({ pixelSize: 13 })
    readonly property font bodyFont: Qt.font({ pixelSize: 13, weight: Font.Medium })
    readonly property font bodyStrongFont: Qt.font({ pixelSize: 13, weight: Font.DemiBold })
    readonly property font subtitleFont: Qt.font({ pixelSize: 14, weight: Font.Medium })
    readonly property font addressFont: Qt.font({ pixelSize: 14, weight: Font.DemiBold, family: PanelViews.monospaceFamily })
    readonly property font readoutSmallFont: Qt.font({ pixelSize: 15, weight: Font.DemiBold })
    readonly property font valueFont: Qt.font({ pixelSize: 17, weight: Font.Bold })
    readonly property font headlineFont: Qt.font({ pixelSize: 18, weight: Font.DemiBold })
    readonly property font readoutFont: Qt.font({ pixelSize: 18, weight: Font.Bold })
    readonly property font scoreFont: Qt.font({ pixelSize: 24, weight: Font.Bold })
    readonly property font titleFont: Qt.font({ pixelSize: 30, weight: Font.Bold })
    /** A chart's axis label, sized to fit its column (the channel numbers under the bars). */
    function chartLabelFont(pixelSize) { return Qt.font({ pixelSize: pixelSize, weight: Font.DemiBold }) }
    /** `font` at another size: a table column whose figures all take the size the widest one needs. */
    function resizedFont(font, pixelSize) { return Qt.font({ family: font.family, weight: font.weight, pixelSize: pixelSize }) }

    // Corner radii
    readonly property int cardRadius: 16
    readonly property int chipRadius: 12
    readonly property int popoverRadius: 10
    readonly property int toolTipRadius: 6

    // Spacings and sizes
    readonly property int panelWidth: 440
    readonly property int panelPadding: 20
    /** Between the dashboard's main column and its footer, and between settings sections. */
    readonly property int screenSpacing: 18
    /** Between cards, grid cells and card sections. */
    readonly property int sectionSpacing: 14
    readonly property int cardPadding: 16
    readonly property int tileHorizontalPadding: 14
    readonly property int tileVerticalPadding: 13
    /** Around the buttons of a tab bar, and between them. */
    readonly property int barPadding: 6
    readonly property int barSpacing: 8
    /** Between a small symbol and its title. */
    readonly property int iconSpacing: 6
    /** The column a small leading symbol sits in. */
    readonly property int symbolColumnWidth: 12
    readonly property int popoverTextWidth: 220
    readonly property int popoverPadding: 12
    /** A metric's link history below its tile, and its chart. */
    readonly property int historyPopoverWidth: 396
    readonly property int historyChartHeight: 150
    readonly property int toolTipDelayMS: 500
    readonly property int focusRingWidth: 2
    readonly property int focusRingGap: 1
    readonly property int sliderTrackHeight: 4
    readonly property int sliderKnobSize: 20
    /** The content of a control that cannot act just now (refreshing, nothing to pick), over its usual tone. */
    readonly property real disabledOpacity: 0.5
}
