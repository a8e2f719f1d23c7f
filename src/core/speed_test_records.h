// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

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
    Q_PROPERTY(QVariant networkName READ networkNameValue)

public:
    QDateTime testedAt;
    double downloadMbps = 0;
    double uploadMbps = 0;
    QString serverName;
    QString providerName;
    /** The network the test ran on. */
    std::optional<QString> networkName;

    [[nodiscard]] QVariant networkNameValue() const;

    friend bool operator==(const SpeedTestSnapshot &, const SpeedTestSnapshot &) = default;
};

/** Where a running test is and what it has measured so far. */
struct SpeedTestProgress
{
    Q_GADGET
    Q_PROPERTY(QString phase READ phaseName)
    Q_PROPERTY(QVariant downloadMbps READ downloadMbpsValue)
    Q_PROPERTY(QVariant uploadMbps READ uploadMbpsValue)
    Q_PROPERTY(QVariant serverName READ serverNameValue)

public:
    enum class Phase { Locating, Download, Upload };

    Phase phase = Phase::Locating;
    std::optional<double> downloadMbps;
    std::optional<double> uploadMbps;
    std::optional<QString> serverName;

    /** "locating", "download" or "upload". */
    [[nodiscard]] QString phaseName() const;
    [[nodiscard]] QVariant downloadMbpsValue() const;
    [[nodiscard]] QVariant uploadMbpsValue() const;
    [[nodiscard]] QVariant serverNameValue() const;

    friend bool operator==(const SpeedTestProgress &, const SpeedTestProgress &) = default;
};

[[nodiscard]] std::optional<SpeedTestProgress::Phase> speedTestPhaseFromRawValue(QStringView text);
[[nodiscard]] inline size_t qHash(SpeedTestProgress::Phase phase, size_t seed = 0) noexcept
{
    return ::qHash(int(phase), seed);
}

/** Exactly one of: running with progress, completed with a result, failed with a message, idle. */
class SpeedTestStatus
{
    Q_GADGET
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(SpeedTestProgress progress READ progressValue)
    Q_PROPERTY(SpeedTestSnapshot snapshot READ snapshotValue)
    Q_PROPERTY(QString message READ messageValue)

public:
    enum class Kind { Running, Completed, Failed, Idle };

    SpeedTestStatus() = default;
    [[nodiscard]] static SpeedTestStatus running(const SpeedTestProgress &progress);
    [[nodiscard]] static SpeedTestStatus completed(const SpeedTestSnapshot &snapshot);
    [[nodiscard]] static SpeedTestStatus failed(const QString &message);
    [[nodiscard]] static SpeedTestStatus idle() { return {}; }

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool isRunning() const { return kind() == Kind::Running; }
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
