// SPDX-License-Identifier: MIT
#pragma once

#include "preferences_store.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <variant>

class QSettings;

/**
 * The user's preference store, a QSettings file. Writes take effect at once
 * for readers of this object, but reach the disk together at most once per
 * flush delay, at flush() and on destruction, so hours of monitoring do not
 * rewrite the file every few seconds. QSettings replaces the file atomically.
 */
class SettingsPreferencesStore final : public QObject, public PreferencesStore
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultFlushDelay{30000};

    explicit SettingsPreferencesStore(std::unique_ptr<QSettings> settings,
                                      std::chrono::milliseconds flushDelay = defaultFlushDelay);
    ~SettingsPreferencesStore() override;

    /** The user's store: organisation "Pelorin", application "pelorin", native format. */
    [[nodiscard]] static std::unique_ptr<SettingsPreferencesStore> forCurrentUser();
    /** A store in its own INI file, for a separate profile such as the demo. */
    [[nodiscard]] static std::unique_ptr<SettingsPreferencesStore> atPath(const QString &path);

    [[nodiscard]] std::optional<QByteArray> data(const QString &key) const override;
    [[nodiscard]] std::optional<QString> text(const QString &key) const override;
    [[nodiscard]] std::optional<double> number(const QString &key) const override;

    void setData(const QString &key, const QByteArray &bytes) override;
    void setData(const QString &key, DataProducer producer) override;
    void setText(const QString &key, const std::optional<QString> &text) override;
    void setNumber(const QString &key, double number) override;
    void remove(const QString &key) override;

    void flush() override;

    [[nodiscard]] QString fileName() const;
    /** How many times the file has been written. */
    [[nodiscard]] int flushCount() const { return m_flushCount; }

private:
    struct Removed
    {
    };
    using Pending = std::variant<QVariant, DataProducer, Removed>;

    void setPending(const QString &key, Pending value);
    /** The current value: a pending write if there is one, else what the file holds. */
    [[nodiscard]] std::optional<QVariant> currentValue(const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, Pending> m_pending;
    QTimer m_flushTimer;
    int m_flushCount = 0;
};
