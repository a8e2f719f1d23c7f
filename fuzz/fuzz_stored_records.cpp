// SPDX-License-Identifier: MIT
// The six stored preferences as a new run reads them. The first byte picks the
// key, the rest is its value. What the records under the four data keys decode
// to must save again and read back the same; and the monitor must load any
// value, stay within its rules and save what it loaded.
#include "fuzz_support.h"
#include "network_profile.h"
#include "preferences_store.h"
#include "speed_test_records.h"
#include "wifi_monitor.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

constexpr std::array keys = {
    PreferenceKey::networkProfiles,  PreferenceKey::lastSpeedTest,   PreferenceKey::speedTestHistory,
    PreferenceKey::cachedSpeedTestServers, PreferenceKey::pollingInterval, PreferenceKey::preferredSpeedTestServerMachine,
};

/** What decodes, encodes; and what it encodes to decodes to the same value. */
template<typename Value, typename Encode, typename Decode>
void expectRoundTrip(const std::optional<Value> &decoded, Encode encode, Decode decode)
{
    if (!decoded)
        return;
    const std::optional<QByteArray> bytes = encode(*decoded);
    FUZZ_EXPECT(bytes);
    FUZZ_EXPECT(decode(*bytes) == decoded);
}

void checkRecords(std::size_t keyIndex, const QByteArray &value)
{
    switch (keyIndex) {
    case 0:
        expectRoundTrip(decodeNetworkProfiles(value), encodeNetworkProfiles, decodeNetworkProfiles);
        break;
    case 1:
        expectRoundTrip(decodeSpeedTestSnapshot(value), encodeSpeedTestSnapshot, decodeSpeedTestSnapshot);
        break;
    case 2:
        expectRoundTrip(decodeSpeedTestHistory(value), encodeSpeedTestHistory, decodeSpeedTestHistory);
        break;
    case 3:
        expectRoundTrip(decodeCachedMLabServers(value), encodeMLabServers, decodeCachedMLabServers);
        break;
    default:
        break;
    }
}

void checkMonitorLoad(std::size_t keyIndex, const QByteArray &value)
{
    const QString key = QString::fromLatin1(keys[keyIndex]);
    auto store = std::make_shared<InMemoryPreferencesStore>();
    // Data keys hold bytes; the settings file gives numbers and texts back as text.
    if (keyIndex < 4)
        store->setValue(key, QByteArray(value.constData(), value.size()));
    else
        store->setValue(key, QString::fromUtf8(value));

    WiFiMonitor monitor({.preferencesStore = store, .autoStart = false});
    const auto &options = WiFiMonitor::pollingIntervalOptions;
    FUZZ_EXPECT(std::find(options.begin(), options.end(), monitor.pollingInterval()) != options.end());
    FUZZ_EXPECT(monitor.speedTestHistory().size() <= speedTestHistoryLength);

    // The profiles it loaded are what it saves.
    monitor.saveNetworkProfiles();
    if (!monitor.networkProfiles().isEmpty()) {
        const auto saved = store->data(QString::fromLatin1(PreferenceKey::networkProfiles));
        FUZZ_EXPECT(saved && decodeNetworkProfiles(*saved) == monitor.networkProfiles());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t keyIndex = data[0] % keys.size();
    const QByteArray value = Fuzz::bytes(data + 1, size - 1);
    checkRecords(keyIndex, value);
    checkMonitorLoad(keyIndex, value);
    return 0;
}
