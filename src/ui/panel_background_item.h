// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickPaintedItem>

/**
 * The panel's backdrop: a diagonal gradient from the top-leading to the
 * bottom-trailing corner with a soft glow spreading from the top-leading one.
 */
class PanelBackgroundItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PanelBackground)
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY isDarkChanged)

public:
    explicit PanelBackgroundItem(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_isDark; }
    void setDark(bool isDark);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void isDarkChanged();

private:
    bool m_isDark = false;
};
