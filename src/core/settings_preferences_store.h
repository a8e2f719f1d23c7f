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
 * rewrite the file every few seconds.
 *
 * The file is only ever replaced whole by one that was read back and found
 * complete, so a crash or a full disk leaves the previous file as it was.
 * A write that fails stays in memory, is logged once, and is tried again
 * after the flush delay until it succeeds. Keys this store never wrote keep
 * what the file holds, also when another program changed them meanwhile.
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
    /** True while writes wait in memory because the last attempt to save them failed. */
    [[nodiscard]] bool hasUnsavedWrites() const { return !m_unsaved.isEmpty(); }
    /** Attempts to save that failed since the last one that worked. */
    [[nodiscard]] int failedSaveCount() const { return m_failedSaves; }

private:
    struct Removed
    {
    };
    using Pending = std::variant<QVariant, DataProducer, Removed>;

    void setPending(const QString &key, Pending value);
    /** The current value: a pending write if there is one, else the saved value. */
    [[nodiscard]] std::optional<QVariant> currentValue(const QString &key) const;
    /** A write that failed to reach the file if there is one, else what the file holds. */
    [[nodiscard]] std::optional<QVariant> savedValue(const QString &key) const;
    /** Writes the file's other keys and the unsaved writes; false, with the reason, when the file was left as it was. */
    [[nodiscard]] bool save(QString &failure);

    /** Reads the file again when someone else has replaced or changed it since we last read or wrote it. */
    void refreshFileValues();

    /** Reads the file; never written through (QSettings may cut a file short on a full disk). */
    std::unique_ptr<QSettings> m_settings;
    /** What the file holds, every key, as last read or written. */
    QHash<QString, QVariant> m_fileValues;
    /** Which file that was: inode, size and time of change, to notice another writer. */
    QByteArray m_fileIdentity;
    QHash<QString, Pending> m_pending;
    /** Flushed writes that have not reached the file yet; nothing for a removed key. */
    QHash<QString, std::optional<QVariant>> m_unsaved;
    QTimer m_flushTimer;
    int m_flushCount = 0;
    /** Failed saves since the last one that worked. */
    int m_failedSaves = 0;
};
