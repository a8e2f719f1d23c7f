// SPDX-License-Identifier: MIT
#include "settings_preferences_store.h"

#include "monitor_log.h"
#include "settings_file.h"

#include <QSettings>

// Keeps preferences in memory in three layers and saves them as a whole file. A setter queues its
// write by key in m_pending, and flush() moves the queue to m_unsaved, where it stays until save()
// succeeds. Readers stack the layers in the same order: the file's values, then m_unsaved, then
// m_pending, with resolve() turning each waiting write into a value. save() reads the file again
// under the lock before it applies m_unsaved, so updates land on what is there at that moment.
SettingsPreferencesStore::SettingsPreferencesStore(std::unique_ptr<QSettings> settings,
                                                   std::chrono::milliseconds flushDelay)
    : m_settings(std::move(settings))
{
    removeAbandonedScratchFiles(m_settings->fileName());
    // The result can be ignored: a file that cannot be read leaves the identity empty, so the next
    // read or save tries again.
    refreshFileValues();
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(flushDelay);
    connect(&m_flushTimer, &QTimer::timeout, this, &SettingsPreferencesStore::flush);
}

SettingsPreferencesStore::~SettingsPreferencesStore()
{
    // The timer dies with the object, so writes still waiting for it have to be saved here.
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

// `current` is the value from the layer below, and nothing means the key is absent. Producers and
// updates run each time this is called, so a waiting one may run at several reads before it is
// saved.
std::optional<QVariant> SettingsPreferencesStore::resolve(const Pending &pending, const std::optional<QVariant> &current)
{
    if (const auto *value = std::get_if<QVariant>(&pending))
        return *value;
    if (const auto *producer = std::get_if<DataProducer>(&pending)) {
        // A value that could not be produced keeps the previous one.
        if (auto bytes = (*producer)())
            return QVariant(*bytes);
        return current;
    }
    if (const auto *update = std::get_if<Update>(&pending))
        return (*update)(current);
    // Only Removed is left here, and it leaves the key without a value.
    return std::nullopt;
}

// Nothing is computed until the result is called. With setData("a") waiting, an update that
// appends "b" gives "ab" whatever the file holds; after a waiting removal the update gets nothing.
SettingsPreferencesStore::Update SettingsPreferencesStore::compose(Pending previous, Update next)
{
    return [previous = std::move(previous), next = std::move(next)](const std::optional<QVariant> &current) {
        return next(resolve(previous, current));
    };
}

// Uses m_fileValues as it stands, so a caller that needs the file's latest state calls
// refreshFileValues() first, as currentValue() does.
std::optional<QVariant> SettingsPreferencesStore::savedValue(const QString &key) const
{
    std::optional<QVariant> stored;
    if (const auto value = m_fileValues.constFind(key); value != m_fileValues.constEnd())
        stored = *value;
    if (const auto unsaved = m_unsaved.constFind(key); unsaved != m_unsaved.constEnd())
        return resolve(*unsaved, stored);
    return stored;
}

std::optional<QVariant> SettingsPreferencesStore::currentValue(const QString &key) const
{
    // Another program may have saved since; a file that cannot be read now keeps what was read before.
    refreshFileValues();
    const std::optional<QVariant> saved = savedValue(key);
    if (const auto pending = m_pending.constFind(key); pending != m_pending.constEnd())
        return resolve(*pending, saved);
    return saved;
}

std::optional<QByteArray> SettingsPreferencesStore::data(const QString &key) const
{
    const auto value = currentValue(key);
    // The type has to match: text under the key reads as absent here and is not converted to
    // bytes.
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
    // Text "12.5" gives 12.5 and "abc" gives 0, while a missing key has already returned nothing.
    return isNumber ? number : 0.0;
}

namespace {

/** True when the file's `stored` value is `written` already: numbers come back from the file as text. */
bool holdsAlready(const std::optional<QVariant> &stored, const QVariant &written)
{
    if (!stored)
        return false;
    // Bytes are compared as bytes, since different invalid UTF-8 could look the same once
    // converted to text.
    if (written.typeId() == QMetaType::QByteArray || stored->typeId() == QMetaType::QByteArray)
        return stored->typeId() == written.typeId() && stored->toByteArray() == written.toByteArray();
    return *stored == written || stored->toString() == written.toString();
}

} // namespace

void SettingsPreferencesStore::setPending(const QString &key, Pending value)
{
    // A write can be skipped only when none waits for the key; otherwise it has to replace the
    // waiting one or build on it. Producers and updates are queued without this comparison, as
    // their result is not known yet.
    if (!m_pending.contains(key) && !m_unsaved.contains(key)) {
        // A value read and written back unchanged (as loading does) must not replace, at the next
        // save, what another program saved under the key meanwhile: it is not written at all.
        const auto *written = std::get_if<QVariant>(&value);
        if (written && holdsAlready(currentValue(key), *written))
            return;
        if (std::holds_alternative<Removed>(value) && !currentValue(key))
            return;
    }
    // An update needs the result of the write before it, so the two become one entry. Any other
    // write replaces the waiting entry outright.
    if (auto *update = std::get_if<Update>(&value); update && m_pending.contains(key))
        value = compose(m_pending.take(key), std::move(*update));
    m_pending.insert(key, std::move(value));
    // A running timer is left alone, so steady writing cannot keep pushing the save back: the
    // delay counts from the first write that waits.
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

void SettingsPreferencesStore::updateData(const QString &key, DataUpdate update)
{
    // The update sees a value that is not bytes as absent. When it returns nothing, the original
    // value stays, whatever its type, so an update cannot remove a key.
    setPending(key, Update([update = std::move(update)](const std::optional<QVariant> &current) {
        std::optional<QByteArray> stored;
        if (current && current->typeId() == QMetaType::QByteArray)
            stored = current->toByteArray();
        if (auto bytes = update(stored))
            return std::optional(QVariant(*bytes));
        return current;
    }));
}

void SettingsPreferencesStore::flush()
{
    m_flushTimer.stop();
    // Writes left from a failed save are reason enough to go on, even when nothing new was queued.
    if (m_pending.isEmpty() && m_unsaved.isEmpty())
        return;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        // The producer's bytes are fixed here, so a retry saves the same bytes without calling it
        // again.
        if (const auto *producer = std::get_if<DataProducer>(&it.value())) {
            // Nothing produced keeps the previous value.
            if (auto bytes = (*producer)())
                m_unsaved.insert(it.key(), QVariant(*bytes));
        } else if (auto *update = std::get_if<Update>(&it.value()); update && m_unsaved.contains(it.key())) {
            // An update waits for the file together with the writes of the key that failed before it.
            m_unsaved.insert(it.key(), compose(m_unsaved.take(it.key()), std::move(*update)));
        } else {
            // A value or removal replaces a failed write of the key; an update with no such write
            // waits for the file's value.
            m_unsaved.insert(it.key(), std::move(it.value()));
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
    // The retry uses the ordinary flush delay, and writes queued meanwhile join it.
    m_flushTimer.start();
}

bool SettingsPreferencesStore::save(QString &failure)
{
    const QString path = fileName();
    // Read, change and replace as one step among all the programs that write the file.
    SettingsFileLock lock(path);
    if (!lock.lock(saveLockTimeout, failure))
        return false;
    // Has to come after the lock, or another program could save between the read and the
    // replacement. Going on with old values after a failed read could drop that program's keys.
    if (!refreshFileValues()) {
        failure = QStringLiteral("the file could not be read");
        return false;
    }
    // What the file holds now (another program may have changed other keys), with our writes on top.
    QHash<QString, QVariant> values = m_fileValues;
    for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it) {
        const auto stored = values.constFind(it.key());
        // Resolved against the value just read, not the one seen when the write was made; no
        // result removes the key.
        if (auto value = resolve(it.value(), stored != values.constEnd() ? std::optional(*stored) : std::nullopt))
            values.insert(it.key(), *value);
        else
            values.remove(it.key());
    }

    if (!replaceSettingsFile(path, m_settings->format(), values, failure))
        return false;
    m_fileValues = std::move(values);
    // Taken under the lock, before another store can replace the file, so the next refresh
    // recognises our own save and skips reading it.
    m_fileIdentity = settingsFileIdentity(path);
    return true;
}

bool SettingsPreferencesStore::refreshFileValues() const
{
    const QByteArray identity = settingsFileIdentity(fileName());
    // An empty identity stands for no file read yet, so it never counts as a match.
    if (!m_fileIdentity.isEmpty() && identity == m_fileIdentity)
        return true;
    auto contents = readSettingsFile(fileName(), m_settings->format());
    if (!contents)
        return false;
    m_fileValues = std::move(contents->values);
    // The identity comes with the values, not from the check above, because the file may have been
    // replaced between the two.
    m_fileIdentity = std::move(contents->identity);
    return true;
}
