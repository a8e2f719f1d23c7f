// SPDX-License-Identifier: MIT
#pragma once

#include "preferences_store.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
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
 * after the flush delay until it succeeds. Several programs may share the
 * file (the app, the exporter, the commands): each save reads the file,
 * changes the keys this store wrote and replaces the file under one lock,
 * so keys this store never wrote keep what another program saved, and an
 * update (updateData) is applied to the value saved last, whoever saved it.
 * Reads see what another program saved since, unless this store has a
 * write of that key waiting. A write of the value the key already holds
 * writes nothing.
 */
class SettingsPreferencesStore final : public QObject, public PreferencesStore
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultFlushDelay{30000};
    /** How long a save waits for another program's save to end before it counts as failed (and is tried again). */
    static constexpr std::chrono::milliseconds saveLockTimeout{10000};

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
    void updateData(const QString &key, DataUpdate update) override;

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
    /** A change of the value the key holds when it lands (nothing when absent); nothing removes the key. */
    using Update = std::function<std::optional<QVariant>(const std::optional<QVariant> &current)>;
    using Pending = std::variant<QVariant, DataProducer, Removed, Update>;

    /** What `pending` makes of the key's `current` value. */
    [[nodiscard]] static std::optional<QVariant> resolve(const Pending &pending, const std::optional<QVariant> &current);
    /** `next` applied after `previous`, as one update. */
    [[nodiscard]] static Update compose(Pending previous, Update next);

    void setPending(const QString &key, Pending value);
    /** The current value: a pending write if there is one, else the saved value. */
    [[nodiscard]] std::optional<QVariant> currentValue(const QString &key) const;
    /** What the file holds with the writes that failed to reach it applied. */
    [[nodiscard]] std::optional<QVariant> savedValue(const QString &key) const;
    /** Writes the file's other keys and the unsaved writes; false, with the reason, when the file was left as it was. */
    [[nodiscard]] bool save(QString &failure);

    /** Reads the file again when someone else has replaced it since we last read or wrote it; false when it cannot be read. */
    bool refreshFileValues() const;

    /** Names the file and its format; the file itself is read by readSettingsFile and never written through QSettings. */
    std::unique_ptr<QSettings> m_settings;
    /** What the file holds, every key, as last read or written. */
    mutable QHash<QString, QVariant> m_fileValues;
    /** Which file that was: inode, size and time of change, to notice another writer. */
    mutable QByteArray m_fileIdentity;
    QHash<QString, Pending> m_pending;
    /** Flushed writes that have not reached the file yet (values, removals and updates; no producers). */
    QHash<QString, Pending> m_unsaved;
    QTimer m_flushTimer;
    int m_flushCount = 0;
    /** Failed saves since the last one that worked. */
    int m_failedSaves = 0;
};
