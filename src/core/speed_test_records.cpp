// SPDX-License-Identifier: MIT
#include "speed_test_records.h"

#include "enum_labels.h"
#include "json_support.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Holds the state of a speed test as one variant value and converts finished results to and from
// JSON. The factories running(), completed() and failed() fill the variant, kind() derives the
// state from its index, and the accessors return either a pointer into it or a copy with a
// default. Single results and histories share toJson() for writing and speedTestSnapshotFromJson()
// for reading, so both keep the same shape.
constexpr EnumLabel<SpeedTestProgress::Phase> phaseNames[] = {
    {SpeedTestProgress::Phase::Locating, u"locating"},
    {SpeedTestProgress::Phase::Download, u"download"},
    {SpeedTestProgress::Phase::Upload, u"upload"},
};

constexpr EnumLabel<SpeedTestStatus::Kind> kindNames[] = {
    {SpeedTestStatus::Kind::Running, u"running"},
    {SpeedTestStatus::Kind::Completed, u"completed"},
    {SpeedTestStatus::Kind::Failed, u"failed"},
    {SpeedTestStatus::Kind::Idle, u"idle"},
};

} // namespace

QString SpeedTestProgress::phaseName() const
{
    return labelIn(phaseNames, phase, u"upload");
}

std::optional<SpeedTestProgress::Phase> speedTestPhaseFromLabel(QStringView text)
{
    return valueOfLabel(phaseNames, text);
}

SpeedTestStatus SpeedTestStatus::running(const SpeedTestProgress &progress)
{
    SpeedTestStatus status;
    status.m_value = progress;
    return status;
}

SpeedTestStatus SpeedTestStatus::completed(const SpeedTestSnapshot &snapshot)
{
    SpeedTestStatus status;
    status.m_value = snapshot;
    return status;
}

SpeedTestStatus SpeedTestStatus::failed(const QString &message)
{
    SpeedTestStatus status;
    status.m_value = Failure{message};
    return status;
}

SpeedTestStatus::Kind SpeedTestStatus::kind() const
{
    // These numbers are positions in the variant, so its alternatives must stay in this order:
    // progress, snapshot, failure. Reordering them would change the reported kind without a
    // compile error.
    switch (m_value.index()) {
    case 1:
        return Kind::Running;
    case 2:
        return Kind::Completed;
    case 3:
        return Kind::Failed;
    // Any other index counts as idle, including that of a variant left without a value by an
    // exception.
    default:
        return Kind::Idle;
    }
}

// Null unless a test is running. The pointer leads into this status, so it must not outlive it or
// be used after another status is assigned to it.
const SpeedTestProgress *SpeedTestStatus::progress() const
{
    return std::get_if<SpeedTestProgress>(&m_value);
}

const SpeedTestSnapshot *SpeedTestStatus::snapshot() const
{
    return std::get_if<SpeedTestSnapshot>(&m_value);
}

const QString *SpeedTestStatus::failureMessage() const
{
    const auto *failure = std::get_if<Failure>(&m_value);
    return failure ? &failure->message : nullptr;
}

QString SpeedTestStatus::kindName() const
{
    return labelIn(kindNames, kind(), u"idle");
}

// Returns a copy, with a default one when no test is running; kind() tells the two apart.
SpeedTestProgress SpeedTestStatus::progressValue() const
{
    const auto *value = progress();
    return value ? *value : SpeedTestProgress{};
}

SpeedTestSnapshot SpeedTestStatus::snapshotValue() const
{
    const auto *value = snapshot();
    return value ? *value : SpeedTestSnapshot{};
}

// Empty both when nothing failed and when a failure has an empty message, so ask kind() whether
// the test failed.
QString SpeedTestStatus::messageValue() const
{
    const auto *value = failureMessage();
    return value ? *value : QString();
}

QJsonObject toJson(const SpeedTestSnapshot &snapshot)
{
    QJsonObject object{
        {"testedAt"_L1, Json::date(snapshot.testedAt)},
        {"downloadMbps"_L1, snapshot.downloadMbps},
        {"uploadMbps"_L1, snapshot.uploadMbps},
        {"serverName"_L1, snapshot.serverName},
        {"providerName"_L1, snapshot.providerName},
    };
    // An unknown network leaves the member out instead of writing null, and the reader takes it as
    // optional.
    if (snapshot.networkName)
        object.insert("networkName"_L1, *snapshot.networkName);
    return object;
}

std::optional<SpeedTestSnapshot> speedTestSnapshotFromJson(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    SpeedTestSnapshot snapshot{
        .testedAt = reader.requiredDate("testedAt"_L1),
        .downloadMbps = reader.requiredNumber("downloadMbps"_L1),
        .uploadMbps = reader.requiredNumber("uploadMbps"_L1),
        .serverName = reader.requiredString("serverName"_L1),
        .providerName = reader.requiredString("providerName"_L1),
        .networkName = reader.optionalString("networkName"_L1),
    };
    // Checked once after all the members are read, so a partly filled snapshot is not returned.
    if (!reader.ok())
        return std::nullopt;
    return snapshot;
}

std::optional<QByteArray> encodeSpeedTestSnapshot(const SpeedTestSnapshot &snapshot)
{
    return Json::encode(toJson(snapshot));
}

std::optional<SpeedTestSnapshot> decodeSpeedTestSnapshot(const QByteArray &bytes)
{
    return speedTestSnapshotFromJson(Json::parse(bytes));
}

std::optional<QByteArray> encodeSpeedTestHistory(const QList<SpeedTestSnapshot> &history)
{
    QJsonArray array;
    for (const SpeedTestSnapshot &snapshot : history)
        array.append(toJson(snapshot));
    return Json::encode(array);
}

std::optional<QList<SpeedTestSnapshot>> decodeSpeedTestHistory(const QByteArray &bytes)
{
    const QJsonValue value = Json::parse(bytes);
    // Nothing means the bytes hold no history, while an empty array is a valid history without
    // tests.
    if (!value.isArray())
        return std::nullopt;
    QList<SpeedTestSnapshot> history;
    for (const QJsonValue &element : value.toArray()) {
        auto snapshot = speedTestSnapshotFromJson(element);
        // One unreadable entry rejects the whole list: if the third of ten fails, the caller gets
        // nothing, not the other nine.
        if (!snapshot)
            return std::nullopt;
        history.append(std::move(*snapshot));
    }
    return history;
}
