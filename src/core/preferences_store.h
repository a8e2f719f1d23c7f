// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/** The keys under which Pelorin remembers things between runs. */
namespace PreferenceKey {
inline constexpr char networkProfiles[] = "networkProfiles";
inline constexpr char lastSpeedTest[] = "lastSpeedTest";
inline constexpr char speedTestHistory[] = "speedTestHistory";
inline constexpr char cachedSpeedTestServers[] = "cachedSpeedTestServers";
inline constexpr char pollingInterval[] = "pollingInterval";
inline constexpr char preferredSpeedTestServerMachine[] = "preferredSpeedTestServerMachine";
/** Days of link history to keep, 1 to 365 (30 when absent); set by hand in the preferences file. */
inline constexpr char linkHistoryRetentionDays[] = "linkHistoryRetentionDays";
} // namespace PreferenceKey

/**
 * A per-user key-value store. Every write replaces the value at once and later
 * reads return it; when the bytes reach the disk is the store's business.
 */
class PreferencesStore
{
public:
    /** Produces the bytes of a data value when the store needs them. */
    using DataProducer = std::function<std::optional<QByteArray>()>;
    /** Makes a data value from the bytes the key holds (nothing when it holds no data). */
    using DataUpdate = std::function<std::optional<QByteArray>(const std::optional<QByteArray> &stored)>;

    virtual ~PreferencesStore() = default;

    /** The stored bytes; nothing when the key is absent or holds no data. */
    [[nodiscard]] virtual std::optional<QByteArray> data(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QString> text(const QString &key) const = 0;
    /** Nothing when the key is absent; a stored value that is not a number reads as 0. */
    [[nodiscard]] virtual std::optional<double> number(const QString &key) const = 0;

    virtual void setData(const QString &key, const QByteArray &bytes) = 0;
    /**
     * Stores a data value whose bytes are produced later, for a large value
     * that changes often: the producer must return the value's bytes as they
     * are when it is called. Nothing from the producer keeps the previous value.
     */
    virtual void setData(const QString &key, DataProducer producer);
    /**
     * Stores what `update` makes of the value the key holds when the write
     * lands, for a value that several programs add to (the speed-test
     * history): a store shared with other programs applies it to the latest
     * value any of them saved, so that none loses what another added.
     * Nothing from the update keeps the value as it is.
     */
    virtual void updateData(const QString &key, DataUpdate update);
    /** Stores the text; an absent text removes the key. */
    virtual void setText(const QString &key, const std::optional<QString> &text) = 0;
    virtual void setNumber(const QString &key, double number) = 0;
    virtual void remove(const QString &key) = 0;

    /** Makes every write so far durable. The default store has nothing to do. */
    virtual void flush() {}
};

/** A store that lives in memory only, for tests and throw-away runs. */
class InMemoryPreferencesStore final : public PreferencesStore
{
public:
    [[nodiscard]] std::optional<QByteArray> data(const QString &key) const override;
    [[nodiscard]] std::optional<QString> text(const QString &key) const override;
    [[nodiscard]] std::optional<double> number(const QString &key) const override;

    using PreferencesStore::setData;
    void setData(const QString &key, const QByteArray &bytes) override;
    void setText(const QString &key, const std::optional<QString> &text) override;
    void setNumber(const QString &key, double number) override;
    void remove(const QString &key) override;

    /** The raw value under `key`, for tests that plant odd types. */
    [[nodiscard]] QVariant value(const QString &key) const { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }
    /** How many writes and removals reached the store. */
    [[nodiscard]] int writeCount() const { return m_writeCount; }

private:
    QHash<QString, QVariant> m_values;
    int m_writeCount = 0;
};
