// SPDX-License-Identifier: MIT
#include "settings_preferences_store.h"

#include "monitor_log.h"
#include "settings_file.h"

#include <QSettings>

SettingsPreferencesStore::SettingsPreferencesStore(std::unique_ptr<QSettings> settings,
                                                   std::chrono::milliseconds flushDelay)
    : m_settings(std::move(settings))
{
    removeAbandonedScratchFiles(m_settings->fileName());
    refreshFileValues();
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

std::optional<QVariant> SettingsPreferencesStore::savedValue(const QString &key) const
{
    if (const auto unsaved = m_unsaved.constFind(key); unsaved != m_unsaved.constEnd())
        return *unsaved;
    if (const auto stored = m_fileValues.constFind(key); stored != m_fileValues.constEnd())
        return *stored;
    return std::nullopt;
}

std::optional<QVariant> SettingsPreferencesStore::currentValue(const QString &key) const
{
    const auto pending = m_pending.constFind(key);
    if (pending == m_pending.constEnd())
        return savedValue(key);
    if (const auto *value = std::get_if<QVariant>(&*pending))
        return *value;
    if (const auto *producer = std::get_if<DataProducer>(&*pending)) {
        if (auto bytes = (*producer)())
            return QVariant(*bytes);
        // The value could not be produced; the previous one stays.
        return savedValue(key);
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
    if (m_pending.isEmpty() && m_unsaved.isEmpty())
        return;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (const auto *value = std::get_if<QVariant>(&it.value())) {
            m_unsaved.insert(it.key(), *value);
        } else if (const auto *producer = std::get_if<DataProducer>(&it.value())) {
            // Nothing produced keeps the previous value.
            if (auto bytes = (*producer)())
                m_unsaved.insert(it.key(), QVariant(*bytes));
        } else {
            m_unsaved.insert(it.key(), std::nullopt);
        }
    }
    m_pending.clear();

    const bool wasFailing = m_failedSaves > 0;
    QString failure;
    if (save(failure)) {
        m_unsaved.clear();
        m_failedSaves = 0;
        ++m_flushCount;
        if (wasFailing)
            qCInfo(lcMonitor, "Saved the preferences to %s again", qPrintable(fileName()));
        return;
    }
    // Said once, not every 30 seconds while the disk stays full; the writes wait in memory.
    if (!wasFailing) {
        qCWarning(lcMonitor, "Could not save the preferences to %s (%s); they are kept and saved as soon as possible",
                  qPrintable(fileName()), qPrintable(failure));
    }
    ++m_failedSaves;
    m_flushTimer.start();
}

bool SettingsPreferencesStore::save(QString &failure)
{
    const QString path = fileName();
    const QSettings::Format format = m_settings->format();

    // What the file holds now (another program may have changed other keys), with our writes on top.
    refreshFileValues();
    QHash<QString, QVariant> values = m_fileValues;
    for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it) {
        if (it.value())
            values.insert(it.key(), *it.value());
        else
            values.remove(it.key());
    }

    if (!replaceSettingsFile(path, format, values, failure))
        return false;
    m_fileValues = std::move(values);
    m_fileIdentity = settingsFileIdentity(path);
    return true;
}

void SettingsPreferencesStore::refreshFileValues()
{
    const QByteArray identity = settingsFileIdentity(fileName());
    if (!m_fileIdentity.isEmpty() && identity == m_fileIdentity)
        return;
    m_settings->sync();
    m_fileValues.clear();
    for (const QString &key : m_settings->allKeys())
        m_fileValues.insert(key, m_settings->value(key));
    m_fileIdentity = identity;
}
