// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

/**
 * What a person chose in the panel that outlives its window: the screen, the
 * dashboard tab, the speed test's sub-tab and the channel band. The panel is
 * built when it opens and released a while after it hides; a rebuilt panel
 * starts from here, so the release never shows.
 */
class PanelViewState : public QObject
{
    Q_OBJECT

public:
    explicit PanelViewState(QObject *parent = nullptr);

    /** The panel root's properties to start a new panel with. */
    [[nodiscard]] QVariantMap initialProperties() const;
    /** Keeps following what the panel's `root` shows, until either goes away. */
    void follow(QObject *root);

    [[nodiscard]] QString activeScreen() const { return m_values.value(QLatin1StringView(activeScreenName)).toString(); }
    [[nodiscard]] QString activeDashboardTab() const { return m_values.value(QLatin1StringView(activeDashboardTabName)).toString(); }
    [[nodiscard]] QString speedTestTab() const { return m_values.value(QLatin1StringView(speedTestTabName)).toString(); }
    /** The band as the panel's `WiFiBand` number. */
    [[nodiscard]] int selectedChannelBand() const { return m_values.value(QLatin1StringView(selectedChannelBandName)).toInt(); }

    static constexpr const char *activeScreenName = "activeScreen";
    static constexpr const char *activeDashboardTabName = "activeDashboardTab";
    static constexpr const char *speedTestTabName = "speedTestTab";
    static constexpr const char *selectedChannelBandName = "selectedChannelBand";

private Q_SLOTS:
    void panelChanged();

private:
    void readFrom(const QObject *root);

    /** The names above with the values last read; none until a panel has been followed. */
    QVariantMap m_values;
};
