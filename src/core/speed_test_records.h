// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

/** One completed speed test, as shown and stored. */
struct SpeedTestSnapshot
{
    Q_GADGET
    Q_PROPERTY(QDateTime testedAt MEMBER testedAt)
    Q_PROPERTY(double downloadMbps MEMBER downloadMbps)
    Q_PROPERTY(double uploadMbps MEMBER uploadMbps)
    Q_PROPERTY(QString serverName MEMBER serverName)
    Q_PROPERTY(QString providerName MEMBER providerName)
    Q_PROPERTY(QString networkName READ networkNameText)
    Q_PROPERTY(bool hasNetworkName READ hasNetworkName)

public:
    QDateTime testedAt;
    double downloadMbps = 0;
    double uploadMbps = 0;
    QString serverName;
    QString providerName;
    /** The network the test ran on. */
    std::optional<QString> networkName;

    // For the views: the optional as a text and whether there is one.
    [[nodiscard]] QString networkNameText() const { return networkName.value_or(QString()); }
    [[nodiscard]] bool hasNetworkName() const { return networkName.has_value(); }

    friend bool operator==(const SpeedTestSnapshot &, const SpeedTestSnapshot &) = default;
};

/** Where a running test is and what it has measured so far. */
struct SpeedTestProgress
{
    Q_GADGET
    /** A Phase, by its number (see WiFiSnapshot::bandNumber). */
    Q_PROPERTY(int phase READ phaseNumber)
    Q_PROPERTY(double downloadMbps READ downloadMbpsOrZero)
    Q_PROPERTY(bool hasDownloadMbps READ hasDownloadMbps)
    Q_PROPERTY(double uploadMbps READ uploadMbpsOrZero)
    Q_PROPERTY(bool hasUploadMbps READ hasUploadMbps)
    Q_PROPERTY(QString serverName READ serverNameText)
    Q_PROPERTY(bool hasServerName READ hasServerName)

public:
    enum class Phase { Locating, Download, Upload };
    Q_ENUM(Phase)

    Phase phase = Phase::Locating;
    std::optional<double> downloadMbps;
    std::optional<double> uploadMbps;
    std::optional<QString> serverName;

    /** "locating", "download" or "upload". */
    [[nodiscard]] QString phaseName() const;
    [[nodiscard]] int phaseNumber() const { return int(phase); }
    // For the views: each optional as a value and whether there is one.
    [[nodiscard]] double downloadMbpsOrZero() const { return downloadMbps.value_or(0); }
    [[nodiscard]] bool hasDownloadMbps() const { return downloadMbps.has_value(); }
    [[nodiscard]] double uploadMbpsOrZero() const { return uploadMbps.value_or(0); }
    [[nodiscard]] bool hasUploadMbps() const { return uploadMbps.has_value(); }
    [[nodiscard]] QString serverNameText() const { return serverName.value_or(QString()); }
    [[nodiscard]] bool hasServerName() const { return serverName.has_value(); }

    friend bool operator==(const SpeedTestProgress &, const SpeedTestProgress &) = default;
};

[[nodiscard]] std::optional<SpeedTestProgress::Phase> speedTestPhaseFromLabel(QStringView text);
[[nodiscard]] inline size_t qHash(SpeedTestProgress::Phase phase, size_t seed = 0) noexcept
{
    return ::qHash(int(phase), seed);
}

/** Exactly one of: running with progress, completed with a result, failed with a message, idle. */
class SpeedTestStatus
{
    Q_GADGET
    /** A Kind, by its number (see WiFiSnapshot::bandNumber). */
    Q_PROPERTY(int kind READ kindNumber)
    Q_PROPERTY(bool isRunning READ isRunning)
    Q_PROPERTY(SpeedTestProgress progress READ progressValue)
    Q_PROPERTY(SpeedTestSnapshot snapshot READ snapshotValue)
    Q_PROPERTY(QString message READ messageValue)

public:
    enum class Kind { Running, Completed, Failed, Idle };
    Q_ENUM(Kind)

    SpeedTestStatus() = default;
    [[nodiscard]] static SpeedTestStatus running(const SpeedTestProgress &progress);
    [[nodiscard]] static SpeedTestStatus completed(const SpeedTestSnapshot &snapshot);
    [[nodiscard]] static SpeedTestStatus failed(const QString &message);
    [[nodiscard]] static SpeedTestStatus idle() { return {}; }

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool isRunning() const { return kind() == Kind::Running; }
    [[nodiscard]] int kindNumber() const { return int(kind()); }
    /** The payload of that case, or null for another case. */
    [[nodiscard]] const SpeedTestProgress *progress() const;
    [[nodiscard]] const SpeedTestSnapshot *snapshot() const;
    [[nodiscard]] const QString *failureMessage() const;

    /** "running", "completed", "failed" or "idle". */
    [[nodiscard]] QString kindName() const;
    [[nodiscard]] SpeedTestProgress progressValue() const;
    [[nodiscard]] SpeedTestSnapshot snapshotValue() const;
    [[nodiscard]] QString messageValue() const;

    friend bool operator==(const SpeedTestStatus &, const SpeedTestStatus &) = default;

private:
    struct Failure
    {
        QString message;
        friend bool operator==(const Failure &, const Failure &) = default;
    };
    std::variant<std::monostate, SpeedTestProgress, SpeedTestSnapshot, Failure> m_value;
};

/** A failure of the speed test or of Locate; its message is what the user sees. */
struct SpeedTestError
{
    QString message;
};

/** Told of every step of a running test. */
using SpeedTestProgressHandler = std::function<void(const SpeedTestProgress &)>;

/** The servers of one Locate answer, nearest first, or why there are none. */
using LocateResult = std::variant<QList<MLabServer>, SpeedTestError>;

/** Completed tests kept in the history, oldest first. */
inline constexpr qsizetype speedTestHistoryLength = 10;

[[nodiscard]] QJsonObject toJson(const SpeedTestSnapshot &snapshot);
[[nodiscard]] std::optional<SpeedTestSnapshot> speedTestSnapshotFromJson(const QJsonValue &value);

[[nodiscard]] std::optional<QByteArray> encodeSpeedTestSnapshot(const SpeedTestSnapshot &snapshot);
[[nodiscard]] std::optional<SpeedTestSnapshot> decodeSpeedTestSnapshot(const QByteArray &bytes);
[[nodiscard]] std::optional<QByteArray> encodeSpeedTestHistory(const QList<SpeedTestSnapshot> &history);
[[nodiscard]] std::optional<QList<SpeedTestSnapshot>> decodeSpeedTestHistory(const QByteArray &bytes);

Q_DECLARE_METATYPE(SpeedTestSnapshot)
Q_DECLARE_METATYPE(SpeedTestProgress)
Q_DECLARE_METATYPE(SpeedTestStatus)
