// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QQmlEngine>

/**
 * Whether Pelorin starts at login, as the settings screen reads and writes
 * it. The desktop app's autostart entry is the one implementation; a panel
 * outside the app has none, and its settings screen hides the card.
 */
class StartAtLoginSetting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The desktop app hands its autostart entry to the panel.")
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)

public:
    using QObject::QObject;

    /** Whether Pelorin starts at login now. */
    [[nodiscard]] virtual bool isEnabled() const = 0;
    /** Asks for the setting; `isEnabledChanged` follows whatever it became. */
    virtual void setEnabled(bool enabled) = 0;

Q_SIGNALS:
    /** The state may have changed. */
    void isEnabledChanged();
};
