// SPDX-License-Identifier: MIT
#include "settings_preferences_store.h"

#include <QSettings>

SettingsPreferencesStore::SettingsPreferencesStore(std::unique_ptr<QSettings> settings,
                                                   std::chrono::milliseconds flushDelay)
    : m_settings(std::move(settings))
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(flushDelay);
    connect(&m_flushTimer, &QTimer::timeout, this, &SettingsPreferencesStore::flush);
}

SettingsPreferencesStore::~SettingsPreferencesStore()
{
    flush();
}

std::unique_ptr<SettingsPreferencesStore> SettingsPreferencesStore::forCurrentUser()
{
    return std::make_unique<SettingsPreferencesStore>(std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Pelorin"), QStringLiteral("pelorin")));
}

std::unique_ptr<SettingsPreferencesStore> SettingsPreferencesStore::atPath(const QString &path)
{
    return std::make_unique<SettingsPreferencesStore>(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

QString SettingsPreferencesStore::fileName() const
{
    return m_settings->fileName();
}

std::optional<QVariant> SettingsPreferencesStore::currentValue(const QString &key) const
{
    const auto pending = m_pending.constFind(key);
    if (pending == m_pending.constEnd()) {
        if (!m_settings->contains(key))
            return std::nullopt;
        return m_settings->value(key);
    }
    if (const auto *value = std::get_if<QVariant>(&*pending))
        return *value;
    if (const auto *producer = std::get_if<DataProducer>(&*pending)) {
        if (auto bytes = (*producer)())
            return QVariant(*bytes);
        // The value could not be produced; the file still holds the previous one.
        return m_settings->contains(key) ? std::optional(m_settings->value(key)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> SettingsPreferencesStore::data(const QString &key) const
{
    const auto value = currentValue(key);
    if (!value || value->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value->toByteArray();
}

std::optional<QString> SettingsPreferencesStore::text(const QString &key) const
{
    const auto value = currentValue(key);
    if (!value || value->typeId() != QMetaType::QString)
        return std::nullopt;
    return value->toString();
}

std::optional<double> SettingsPreferencesStore::number(const QString &key) const
{
    const auto value = currentValue(key);
    if (!value)
        return std::nullopt;
    // The file keeps numbers as text; anything that does not read as one is 0.
    bool isNumber = false;
    const double number = value->toDouble(&isNumber);
    return isNumber ? number : 0.0;
}

void SettingsPreferencesStore::setPending(const QString &key, Pending value)
{
    m_pending.insert(key, std::move(value));
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void SettingsPreferencesStore::setData(const QString &key, const QByteArray &bytes)
{
    setPending(key, QVariant(bytes));
}

void SettingsPreferencesStore::setData(const QString &key, DataProducer producer)
{
    setPending(key, std::move(producer));
}

void SettingsPreferencesStore::setText(const QString &key, const std::optional<QString> &text)
{
    if (text)
        setPending(key, QVariant(*text));
    else
        setPending(key, Removed{});
}

void SettingsPreferencesStore::setNumber(const QString &key, double number)
{
    setPending(key, QVariant(number));
}

void SettingsPreferencesStore::remove(const QString &key)
{
    setPending(key, Removed{});
}

void SettingsPreferencesStore::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (const auto *value = std::get_if<QVariant>(&it.value())) {
            m_settings->setValue(it.key(), *value);
        } else if (const auto *producer = std::get_if<DataProducer>(&it.value())) {
            if (auto bytes = (*producer)())
                m_settings->setValue(it.key(), *bytes);
        } else {
            m_settings->remove(it.key());
        }
    }
    m_pending.clear();
    m_settings->sync();
    ++m_flushCount;
}
