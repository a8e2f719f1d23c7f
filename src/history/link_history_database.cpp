// SPDX-License-Identifier: MIT
#include "link_history_database.h"

#include "history_log.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return u"pelorin-link-history-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

/** Each step takes the schema from its index to the next version. */
const std::array<QStringList, LinkHistoryDatabase::schemaVersion> migrations = {
    QStringList{
        // Minutes are rows, not keyed by time: a clock set back may give one minute twice.
        uR"(CREATE TABLE link_minutes (
            id INTEGER PRIMARY KEY,
            minute_start INTEGER NOT NULL,
            network_name TEXT,
            sample_count INTEGER NOT NULL,
            signal_min REAL, signal_mean REAL, signal_max REAL,
            noise_min REAL, noise_mean REAL, noise_max REAL,
            snr_min REAL, snr_mean REAL, snr_max REAL,
            link_rate_min REAL, link_rate_mean REAL, link_rate_max REAL,
            ping_min REAL, ping_mean REAL, ping_max REAL,
            quality_mean REAL,
            offline_share REAL NOT NULL,
            radio_off_share REAL NOT NULL,
            band TEXT,
            channel TEXT))"_s,
        u"CREATE INDEX link_minutes_by_start ON link_minutes (minute_start)"_s,
    },
};

constexpr auto columns = "minute_start, network_name, sample_count, "
                         "signal_min, signal_mean, signal_max, noise_min, noise_mean, noise_max, "
                         "snr_min, snr_mean, snr_max, link_rate_min, link_rate_mean, link_rate_max, "
                         "ping_min, ping_mean, ping_max, quality_mean, offline_share, radio_off_share, band, channel";

QVariant nullable(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

QVariant nullable(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

std::optional<double> optionalNumber(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toDouble());
}

std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toString());
}

void bindSpread(QSqlQuery &query, const MetricSpread &spread)
{
    query.addBindValue(nullable(spread.minimum));
    query.addBindValue(nullable(spread.mean));
    query.addBindValue(nullable(spread.maximum));
}

MetricSpread spreadAt(const QSqlQuery &query, int first)
{
    return {optionalNumber(query.value(first)), optionalNumber(query.value(first + 1)),
            optionalNumber(query.value(first + 2))};
}

/** Moves a file that is not a history of ours out of the way, with its WAL files; the new name, or nothing. */
std::optional<QString> setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    const QString asidePath = path + u".unreadable-"_s + stamp;
    if (!QFile::rename(path, asidePath))
        return std::nullopt;
    for (const auto *suffix : {"-wal", "-shm"}) {
        const QString companion = path + QLatin1StringView(suffix);
        if (QFile::exists(companion))
            QFile::rename(companion, asidePath + QLatin1StringView(suffix));
    }
    return asidePath;
}

} // namespace

LinkHistoryDatabase::LinkHistoryDatabase(QString path, QString connectionName)
    : m_path(std::move(path))
    , m_connectionName(std::move(connectionName))
{
}

LinkHistoryDatabase::~LinkHistoryDatabase()
{
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool LinkHistoryDatabase::open(bool isReadOnly)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    database.setDatabaseName(m_path);
    // A reader waits for the writer's short transactions instead of failing at once.
    database.setConnectOptions(isReadOnly ? u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"_s
                                          : u"QSQLITE_BUSY_TIMEOUT=2000"_s);
    if (!database.open()) {
        qCWarning(lcHistory, "Could not open the link history %s: %s", qPrintable(m_path),
                  qPrintable(database.lastError().text()));
        return false;
    }
    return true;
}

bool LinkHistoryDatabase::execute(const QString &statement) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(statement)) {
        qCDebug(lcHistory, "%s failed: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

int LinkHistoryDatabase::userVersion() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        return -1;
    return query.value(0).toInt();
}

qint64 LinkHistoryDatabase::minuteCount() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.exec(u"SELECT count(*) FROM link_minutes"_s) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

bool LinkHistoryDatabase::passesIntegrityCheck() const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    return query.exec(u"PRAGMA integrity_check"_s) && query.next() && query.value(0).toString() == u"ok"_s;
}

std::optional<QString> LinkHistoryDatabase::prepareSchema()
{
    QSqlQuery check(QSqlDatabase::database(m_connectionName, false));
    // A file of another kind fails here ("file is not a database"); a damaged one reports its damage.
    if (!check.exec(u"PRAGMA quick_check"_s) || !check.next())
        return check.lastError().text();
    if (const QString verdict = check.value(0).toString(); verdict != u"ok"_s)
        return verdict;
    check.finish();

    int version = userVersion();
    if (version < 0)
        return u"no schema version"_s;
    if (version > schemaVersion)
        return u"schema version %1 is newer than this build's %2"_s.arg(version).arg(schemaVersion);
    if (version == 0) {
        // Only an empty file is ours at version 0; anything else in it is someone else's.
        QSqlQuery tables(QSqlDatabase::database(m_connectionName, false));
        if (!tables.exec(u"SELECT count(*) FROM sqlite_schema"_s) || !tables.next())
            return tables.lastError().text();
        if (tables.value(0).toInt() != 0)
            return u"tables of another program at schema version 0"_s;
        // Freed pages go back to the file system after pruning; settable only before the first table.
        execute(u"PRAGMA auto_vacuum = INCREMENTAL"_s);
    }
    if (!execute(u"PRAGMA journal_mode = WAL"_s) || !execute(u"PRAGMA synchronous = NORMAL"_s))
        return u"the journal could not be set up"_s;
    // The writer only appends a row a minute: a small page cache keeps the app's memory small.
    execute(u"PRAGMA cache_size = -128"_s);

    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    for (; version < schemaVersion; ++version) {
        if (!database.transaction())
            return database.lastError().text();
        bool isMigrated = true;
        for (const QString &statement : migrations.at(version))
            isMigrated = isMigrated && execute(statement);
        isMigrated = isMigrated && execute(u"PRAGMA user_version = %1"_s.arg(version + 1));
        if (!isMigrated) {
            database.rollback();
            return u"migration to schema version %1 failed"_s.arg(version + 1);
        }
        if (!database.commit())
            return database.lastError().text();
        qCDebug(lcHistory, "Link history %s now at schema version %d", qPrintable(m_path), version + 1);
    }
    return std::nullopt;
}

std::unique_ptr<LinkHistoryDatabase> LinkHistoryDatabase::openForWriting(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<LinkHistoryDatabase> database(new LinkHistoryDatabase(path, nextConnectionName()));
        std::optional<QString> problem;
        if (!database->open(false))
            problem = u"it could not be opened"_s;
        else
            problem = database->prepareSchema();
        if (!problem)
            return database;
        database.reset();
        if (attempt > 0 || !QFile::exists(path))
            break;
        if (const auto asidePath = setAside(path)) {
            qCWarning(lcHistory, "The link history %s could not be used (%s); it was set aside as %s and a "
                                 "fresh one started", qPrintable(path), qPrintable(*problem), qPrintable(*asidePath));
        } else {
            qCWarning(lcHistory, "The link history %s could not be used (%s) nor set aside; no history is kept "
                                 "in this run", qPrintable(path), qPrintable(*problem));
            return nullptr;
        }
    }
    qCWarning(lcHistory, "No link history could be started at %s; no history is kept in this run", qPrintable(path));
    return nullptr;
}

std::unique_ptr<LinkHistoryDatabase> LinkHistoryDatabase::openForReading(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<LinkHistoryDatabase> database(new LinkHistoryDatabase(path, nextConnectionName()));
    if (!database->open(true))
        return nullptr;
    const int version = database->userVersion();
    if (version < 1 || version > schemaVersion) {
        qCWarning(lcHistory, "The link history %s has schema version %d; this build reads version %d",
                  qPrintable(path), version, schemaVersion);
        return nullptr;
    }
    return database;
}

bool LinkHistoryDatabase::append(const QList<LinkMinute> &minutes)
{
    QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
    if (!database.transaction()) {
        qCWarning(lcHistory, "Lost %lld minutes of link history: %s", qlonglong(minutes.size()),
                  qPrintable(database.lastError().text()));
        return false;
    }
    QSqlQuery insert(database);
    insert.prepare(u"INSERT INTO link_minutes (%1) VALUES (%2)"_s.arg(QLatin1StringView(columns),
                                                                      QStringList(23, u"?"_s).join(u", "_s)));
    for (const LinkMinute &minute : minutes) {
        insert.addBindValue(minute.minuteStart.toSecsSinceEpoch());
        insert.addBindValue(nullable(minute.networkName));
        insert.addBindValue(minute.sampleCount);
        for (const MetricSpread *spread : {&minute.signalDBm, &minute.noiseDBm, &minute.snrDB,
                                           &minute.linkRateMbps, &minute.pingMS})
            bindSpread(insert, *spread);
        insert.addBindValue(nullable(minute.meanQualityScore));
        insert.addBindValue(minute.offlineShare);
        insert.addBindValue(minute.radioOffShare);
        insert.addBindValue(nullable(minute.bandLabel));
        insert.addBindValue(nullable(minute.channelLabel));
        if (!insert.exec()) {
            qCWarning(lcHistory, "Lost %lld minutes of link history: %s", qlonglong(minutes.size()),
                      qPrintable(insert.lastError().text()));
            insert.finish();
            database.rollback();
            return false;
        }
    }
    insert.finish();
    if (!database.commit()) {
        qCWarning(lcHistory, "Lost %lld minutes of link history: %s", qlonglong(minutes.size()),
                  qPrintable(database.lastError().text()));
        database.rollback();
        return false;
    }
    return true;
}

std::optional<qint64> LinkHistoryDatabase::deleteBefore(const QDateTime &cutoff)
{
    QSqlQuery remove(QSqlDatabase::database(m_connectionName, false));
    remove.prepare(u"DELETE FROM link_minutes WHERE minute_start < ?"_s);
    remove.addBindValue(cutoff.toSecsSinceEpoch());
    if (!remove.exec()) {
        qCWarning(lcHistory, "Could not prune the link history: %s", qPrintable(remove.lastError().text()));
        return std::nullopt;
    }
    const qint64 removed = remove.numRowsAffected();
    remove.finish();
    execute(u"PRAGMA incremental_vacuum"_s);
    return removed;
}

bool LinkHistoryDatabase::clear()
{
    if (!execute(u"DELETE FROM link_minutes"_s)) {
        qCWarning(lcHistory, "Could not clear the link history %s", qPrintable(m_path));
        return false;
    }
    execute(u"PRAGMA incremental_vacuum"_s);
    // The deleted rows must leave the WAL file too, not only the database.
    execute(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    return true;
}

QList<LinkMinute> LinkHistoryDatabase::minutes(const LinkMinuteQuery &query) const
{
    QSqlQuery select(QSqlDatabase::database(m_connectionName, false));
    select.setForwardOnly(true);
    QString statement = u"SELECT %1 FROM link_minutes WHERE minute_start >= ? AND minute_start < ?"_s
                            .arg(QLatin1StringView(columns));
    if (query.networkName)
        statement += u" AND network_name = ?"_s;
    statement += u" ORDER BY minute_start, id"_s;
    select.prepare(statement);
    select.addBindValue(query.since.isValid() ? query.since.toSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    select.addBindValue(query.until.isValid() ? query.until.toSecsSinceEpoch() : std::numeric_limits<qint64>::max());
    if (query.networkName)
        select.addBindValue(*query.networkName);
    QList<LinkMinute> result;
    if (!select.exec()) {
        qCWarning(lcHistory, "Could not read the link history %s: %s", qPrintable(m_path),
                  qPrintable(select.lastError().text()));
        return result;
    }
    while (select.next()) {
        LinkMinute minute;
        minute.minuteStart = QDateTime::fromSecsSinceEpoch(select.value(0).toLongLong(), Qt::UTC);
        minute.networkName = optionalText(select.value(1));
        minute.sampleCount = select.value(2).toInt();
        minute.signalDBm = spreadAt(select, 3);
        minute.noiseDBm = spreadAt(select, 6);
        minute.snrDB = spreadAt(select, 9);
        minute.linkRateMbps = spreadAt(select, 12);
        minute.pingMS = spreadAt(select, 15);
        minute.meanQualityScore = optionalNumber(select.value(18));
        minute.offlineShare = select.value(19).toDouble();
        minute.radioOffShare = select.value(20).toDouble();
        minute.bandLabel = optionalText(select.value(21));
        minute.channelLabel = optionalText(select.value(22));
        result.append(minute);
    }
    return result;
}
