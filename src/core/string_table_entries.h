// SPDX-License-Identifier: MIT
// Every user-visible text of Pelorin. Each entry names its identifier in the code, its key
// (the message id translations are filed under) and its English text, which shows wherever
// no translation has the key:
//   PELORIN_TEXT    shown as it stands; looked up once, then cached
//   PELORIN_FORMAT  with placeholders %1 to %9, filled from the caller's arguments at each use
//   PELORIN_PLURAL  a count's text: %n is the count, %1 to %9 as above; the English one form
//                   (for 1) and other form (any other count)
// A translation may put the placeholders in any order and leave one out; %% is a percent sign.
//
// lupdate reads this file as it stands (cmake --build build --target update_translations):
// the //% line above an entry is its English source for translators, repeating the English
// text (the other form of a plural), and //: lines are notes shown beside it. The compiler
// cannot see comments and lupdate cannot see macro arguments, hence the English twice;
// tst_translation_files fails when the two differ.
//
// No include guard: this file is expanded once per use of the three macros.

// Dashboard tabs and speed-test sub-tabs
//: The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.
//% "WiFi Stats"
PELORIN_TEXT(dashboardTabWifiStats, QT_TRID_NOOP("dashboard.tab.wifiStats"), "WiFi Stats")
//: The second tab: the speed test. Keep it short.
//% "Internet Speed"
PELORIN_TEXT(dashboardTabInternetSpeed, QT_TRID_NOOP("dashboard.tab.internetSpeed"), "Internet Speed")
//: The third tab: nearby networks per radio channel. Keep it short.
//% "Channel Traffic"
PELORIN_TEXT(dashboardTabChannelTraffic, QT_TRID_NOOP("dashboard.tab.channelTraffic"), "Channel Traffic")
//: Sub-tab that shows the speed test you can run now.
//% "Test Now"
PELORIN_TEXT(speedTestTabNow, QT_TRID_NOOP("speedTest.tab.now"), "Test Now")
//: Sub-tab that lists earlier speed-test results.
//% "History"
PELORIN_TEXT(speedTestTabHistory, QT_TRID_NOOP("speedTest.tab.history"), "History")

// Settings screen
//% "Settings"
PELORIN_TEXT(settingsTitle, QT_TRID_NOOP("settings.title"), "Settings")
//% "Manage location access and monitoring behavior."
PELORIN_TEXT(settingsSubtitle, QT_TRID_NOOP("settings.subtitle"), "Manage location access and monitoring behavior.")
//: Title of the settings card about the location permission that network names need.
//% "Network Name Access"
PELORIN_TEXT(settingsNetworkNameAccess, QT_TRID_NOOP("settings.networkNameAccess"), "Network Name Access")
//% "Polling Interval"
PELORIN_TEXT(settingsPollingInterval, QT_TRID_NOOP("settings.pollingInterval"), "Polling Interval")
//% "Choose how often Pelorin refreshes Wi-Fi stats."
PELORIN_TEXT(settingsPollingIntervalHelp, QT_TRID_NOOP("settings.pollingIntervalHelp"), "Choose how often Pelorin refreshes Wi-Fi stats.")
//% "Speed Test Server"
PELORIN_TEXT(settingsSpeedTestServer, QT_TRID_NOOP("settings.speedTestServer"), "Speed Test Server")
//% "Refresh"
PELORIN_TEXT(settingsRefresh, QT_TRID_NOOP("settings.refresh"), "Refresh")
//% "Refreshing..."
PELORIN_TEXT(settingsRefreshing, QT_TRID_NOOP("settings.refreshing"), "Refreshing...")
//% "Nearest server"
PELORIN_TEXT(settingsNearestServer, QT_TRID_NOOP("settings.nearestServer"), "Nearest server")
//% "Default uses M-Lab's nearest server. Pick a specific server to keep tests pinned to that location."
PELORIN_TEXT(settingsSpeedTestServerHelp, QT_TRID_NOOP("settings.speedTestServerHelp"), "Default uses M-Lab's nearest server. Pick a specific server to keep tests pinned to that location.")
//% "Speed Test Data"
PELORIN_TEXT(settingsSpeedTestData, QT_TRID_NOOP("settings.speedTestData"), "Speed Test Data")
//% "Clear Stored Data"
PELORIN_TEXT(settingsClearSpeedTestData, QT_TRID_NOOP("settings.clearSpeedTestData"), "Clear Stored Data")
//% "Deletes saved speed test history, the last result, the selected server, and the link history."
PELORIN_TEXT(settingsSpeedTestDataCleared, QT_TRID_NOOP("settings.speedTestDataCleared"), "Deletes saved speed test history, the last result, the selected server, and the link history.")
//: %1 is the error message of the failed refresh.
//% "Couldn't refresh speed test servers: %1"
PELORIN_FORMAT(settingsSpeedTestServerRefreshFailed, QT_TRID_NOOP("settings.speedTestServer.refreshFailed"), "Couldn't refresh speed test servers: %1")
//: Shown before the Pelorin wordmark at the foot of the settings screen: "powered by [Pelorin]".
//% "powered by"
PELORIN_TEXT(commonPoweredBy, QT_TRID_NOOP("common.poweredBy"), "powered by")

// Location access
//% "Request Location Access"
PELORIN_TEXT(locationRequestAccess, QT_TRID_NOOP("location.requestAccess"), "Request Location Access")
//: Button that opens the desktop's privacy settings to take location access back ("revoke"; the English spelling is the product's own).
//% "Revoque Location Access"
PELORIN_TEXT(locationRevokeAccess, QT_TRID_NOOP("location.revokeAccess"), "Revoque Location Access")
//: Button shown when the location permission is in an unknown state.
//% "Check Location Access"
PELORIN_TEXT(locationCheckAccess, QT_TRID_NOOP("location.checkAccess"), "Check Location Access")
//% "Location access is enabled. The app can show SSID and related Wi-Fi metadata."
PELORIN_TEXT(permissionEnabled, QT_TRID_NOOP("permission.enabled"), "Location access is enabled. The app can show SSID and related Wi-Fi metadata.")
//% "Grant location access if you want the app to show the current Wi-Fi network name."
PELORIN_TEXT(permissionNotDetermined, QT_TRID_NOOP("permission.notDetermined"), "Grant location access if you want the app to show the current Wi-Fi network name.")
//% "Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop's settings."
PELORIN_TEXT(permissionDenied, QT_TRID_NOOP("permission.denied"), "Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop's settings.")
//% "Authorization state is unknown."
PELORIN_TEXT(permissionUnknown, QT_TRID_NOOP("permission.unknown"), "Authorization state is unknown.")
//: Footer button that asks for location access so the network name (SSID) can be shown.
//% "Allow Location for SSID Names"
PELORIN_TEXT(footerAllowLocation, QT_TRID_NOOP("footer.allowLocation"), "Allow Location for SSID Names")

// Speed test
//% "Internet Speed"
PELORIN_TEXT(speedTestTitle, QT_TRID_NOOP("speedTest.title"), "Internet Speed")
//: Title of the speed test's download tile, beside a symbol; one short word.
//% "Download"
PELORIN_TEXT(speedMetricDownload, QT_TRID_NOOP("speedMetric.download"), "Download")
//: Title of the speed test's upload tile, beside a symbol; one short word.
//% "Upload"
PELORIN_TEXT(speedMetricUpload, QT_TRID_NOOP("speedMetric.upload"), "Upload")
//: Column header of the History table, shown in capitals over a narrow column.
//% "Network"
PELORIN_TEXT(speedTestHistoryNetwork, QT_TRID_NOOP("speedTest.history.network"), "Network")
//: Column header of the History table, shown in capitals over a narrow column.
//% "Server"
PELORIN_TEXT(speedTestHistoryServer, QT_TRID_NOOP("speedTest.history.server"), "Server")
//: %1 is the test server's name, e.g. "Frankfurt, DE".
//% "Test server: %1"
PELORIN_FORMAT(speedTestHistoryServerTooltip, QT_TRID_NOOP("speedTest.history.server.tooltip"), "Test server: %1")
//% "No Speed Tests Yet"
PELORIN_TEXT(speedTestEmptyTitle, QT_TRID_NOOP("speedTest.empty.title"), "No Speed Tests Yet")
//% "Run a test to start collecting history."
PELORIN_TEXT(speedTestEmptyMessage, QT_TRID_NOOP("speedTest.empty.message"), "Run a test to start collecting history.")
//% "The speed test could not be completed."
PELORIN_TEXT(speedTestFailedSubtitle, QT_TRID_NOOP("speedTest.failed.subtitle"), "The speed test could not be completed.")
//% "Run Test"
PELORIN_TEXT(speedTestButtonRun, QT_TRID_NOOP("speedTest.button.run"), "Run Test")
//: The speed test's button once a test has finished.
//% "Run Again"
PELORIN_TEXT(speedTestButtonRunAgain, QT_TRID_NOOP("speedTest.button.runAgain"), "Run Again")
//% "Testing..."
PELORIN_TEXT(speedTestButtonTesting, QT_TRID_NOOP("speedTest.button.testing"), "Testing...")
//: Short title of the speed test's first step.
//% "Finding server"
PELORIN_TEXT(speedTestPhaseLocating, QT_TRID_NOOP("speedTest.phase.locating"), "Finding server")
//% "Download test"
PELORIN_TEXT(speedTestPhaseDownload, QT_TRID_NOOP("speedTest.phase.download"), "Download test")
//% "Upload test"
PELORIN_TEXT(speedTestPhaseUpload, QT_TRID_NOOP("speedTest.phase.upload"), "Upload test")
//% "Choosing the nearest M-Lab server."
PELORIN_TEXT(speedTestProgressLocating, QT_TRID_NOOP("speedTest.progress.locating"), "Choosing the nearest M-Lab server.")
//% "Downloading from the selected M-Lab server."
PELORIN_TEXT(speedTestProgressDownloadSelected, QT_TRID_NOOP("speedTest.progress.download.selected"), "Downloading from the selected M-Lab server.")
//% "Uploading to the selected M-Lab server."
PELORIN_TEXT(speedTestProgressUploadSelected, QT_TRID_NOOP("speedTest.progress.upload.selected"), "Uploading to the selected M-Lab server.")
//: %1 is the test server's name, e.g. "Frankfurt, DE".
//% "Downloading from %1."
PELORIN_FORMAT(speedTestProgressDownloadServer, QT_TRID_NOOP("speedTest.progress.download.server"), "Downloading from %1.")
//: %1 is the test server's name, e.g. "Frankfurt, DE".
//% "Uploading to %1."
PELORIN_FORMAT(speedTestProgressUploadServer, QT_TRID_NOOP("speedTest.progress.upload.server"), "Uploading to %1.")
//: %1 is the server's name; %2 is the operator, e.g. "Measurement Lab".
//% "Server: %1 \u2022 %2"
PELORIN_FORMAT(speedTestServerSummary, QT_TRID_NOOP("speedTest.serverSummary"), "Server: %1 \u2022 %2")
//: %1 is a time of day (e.g. 15:41); %2 is the server's name.
//% "Last run %1 using %2."
PELORIN_FORMAT(speedTestSubtitleCompleted, QT_TRID_NOOP("speedTest.subtitle.completed"), "Last run %1 using %2.")
//: %1 is a server's name, or the text of speedTest.server.nearestMLab.
//% "Runs on demand using %1. Measurements may be published by M-Lab."
PELORIN_FORMAT(speedTestFootnote, QT_TRID_NOOP("speedTest.footnote"), "Runs on demand using %1. Measurements may be published by M-Lab.")
//: Fills %1 of speedTest.footnote: "Runs on demand using the nearest M-Lab server."
//% "the nearest M-Lab server"
PELORIN_TEXT(speedTestServerNearestMLab, QT_TRID_NOOP("speedTest.server.nearestMLab"), "the nearest M-Lab server")
//: A proper name: usually left as it is.
//% "Measurement Lab"
PELORIN_TEXT(speedTestProvider, QT_TRID_NOOP("speedTest.provider"), "Measurement Lab")
//% "M-Lab could not find a nearby test server."
PELORIN_TEXT(speedTestServerNotFound, QT_TRID_NOOP("speedTest.server.notFound"), "M-Lab could not find a nearby test server.")
//% "Upload test failed before completion."
PELORIN_TEXT(speedTestUploadFailed, QT_TRID_NOOP("speedTest.upload.failed"), "Upload test failed before completion.")
//% "The M-Lab server stopped sending data during the download test."
PELORIN_TEXT(speedTestDownloadStopped, QT_TRID_NOOP("speedTest.download.stopped"), "The M-Lab server stopped sending data during the download test.")
//% "The M-Lab server stopped receiving data during the upload test."
PELORIN_TEXT(speedTestUploadStopped, QT_TRID_NOOP("speedTest.upload.stopped"), "The M-Lab server stopped receiving data during the upload test.")
//% "The M-Lab speed test timed out."
PELORIN_TEXT(speedTestTimeout, QT_TRID_NOOP("speedTest.timeout"), "The M-Lab speed test timed out.")
//% "Speed test failed to receive a response."
PELORIN_TEXT(speedTestResponseFailed, QT_TRID_NOOP("speedTest.response.failed"), "Speed test failed to receive a response.")
//% "M-Lab server returned an invalid download URL."
PELORIN_TEXT(speedTestDownloadURLInvalid, QT_TRID_NOOP("speedTest.downloadURL.invalid"), "M-Lab server returned an invalid download URL.")
//% "M-Lab server returned an invalid upload URL."
PELORIN_TEXT(speedTestUploadURLInvalid, QT_TRID_NOOP("speedTest.uploadURL.invalid"), "M-Lab server returned an invalid upload URL.")
//: %1 is an HTTP status code, e.g. 503.
//% "M-Lab server returned an error (HTTP %1)."
PELORIN_FORMAT(speedTestHttpError, QT_TRID_NOOP("speedTest.httpError"), "M-Lab server returned an error (HTTP %1).")

// Channel traffic
//% "Channel Traffic"
PELORIN_TEXT(channelTrafficTitle, QT_TRID_NOOP("channelTraffic.title"), "Channel Traffic")
//% "Nearby Wi-Fi network density by channel."
PELORIN_TEXT(channelTrafficDescription, QT_TRID_NOOP("channelTraffic.description"), "Nearby Wi-Fi network density by channel.")
//: Title of a small card that takes half the panel's width.
//% "Recommended Channels"
PELORIN_TEXT(channelTrafficRecommendedChannels, QT_TRID_NOOP("channelTraffic.recommendedChannels"), "Recommended Channels")
//: Title of a small card that takes half the panel's width.
//% "Current Channel"
PELORIN_TEXT(channelTrafficCurrentChannel, QT_TRID_NOOP("channelTraffic.currentChannel"), "Current Channel")
//: Value of the Recommended Channels card, half the panel wide; may take two lines.
//% "No recommendation available"
PELORIN_TEXT(channelTrafficNoRecommendation, QT_TRID_NOOP("channelTraffic.noRecommendation"), "No recommendation available")
//: Joins two channel numbers: "36 or 149". Keep the spaces on both sides.
//% " or "
PELORIN_TEXT(channelTrafficRecommendationSeparator, QT_TRID_NOOP("channelTraffic.recommendation.separator"), " or ")
//% "Saved recommendations are scoped to this network profile."
PELORIN_TEXT(channelTrafficProfileScope, QT_TRID_NOOP("channelTraffic.profileScope"), "Saved recommendations are scoped to this network profile.")
//% "Bars are relative to the busiest detected channel in this scan."
PELORIN_TEXT(channelTrafficFootnote, QT_TRID_NOOP("channelTraffic.footnote"), "Bars are relative to the busiest detected channel in this scan.")
//: %1 is a time of day, e.g. 15:41.
//% "Last scan %1"
PELORIN_FORMAT(channelTrafficLastScan, QT_TRID_NOOP("channelTraffic.lastScan"), "Last scan %1")
//: %1 is a band: "2.4 GHz", "5 GHz" or "6 GHz".
//% "No nearby %1 networks detected."
PELORIN_FORMAT(channelTrafficEmptyBand, QT_TRID_NOOP("channelTraffic.empty.band"), "No nearby %1 networks detected.")
//: Value of the Current Channel card, half the panel wide, when this computer is not on the band shown;
//: may take two lines. %1 is a band: "2.4 GHz", "5 GHz" or "6 GHz".
//% "Not connected to %1"
PELORIN_FORMAT(channelTrafficNotConnectedBand, QT_TRID_NOOP("channelTraffic.notConnected.band"), "Not connected to %1")

// Metrics: titles and definitions
//: Title of a small tile; keep it to one short word.
//% "Rate"
PELORIN_TEXT(metricRateTitle, QT_TRID_NOOP("metric.rate.title"), "Rate")
//% "Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions."
PELORIN_TEXT(metricRateDefinition, QT_TRID_NOOP("metric.rate.definition"), "Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.")
//: Abbreviation of signal-to-noise ratio, title of a small tile.
//% "SNR"
PELORIN_TEXT(metricSnrTitle, QT_TRID_NOOP("metric.snr.title"), "SNR")
//% "SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection."
PELORIN_TEXT(metricSnrDefinition, QT_TRID_NOOP("metric.snr.definition"), "SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.")
//: Title of a small tile; keep it to one short word.
//% "Signal"
PELORIN_TEXT(metricSignalTitle, QT_TRID_NOOP("metric.signal.title"), "Signal")
//% "Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm."
PELORIN_TEXT(metricSignalDefinition, QT_TRID_NOOP("metric.signal.definition"), "Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.")
//: Title of a small tile; keep it to one short word.
//% "Noise"
PELORIN_TEXT(metricNoiseTitle, QT_TRID_NOOP("metric.noise.title"), "Noise")
//% "Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment."
PELORIN_TEXT(metricNoiseDefinition, QT_TRID_NOOP("metric.noise.definition"), "Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.")
//: Title of a small tile; keep it to one short word.
//% "Latency"
PELORIN_TEXT(metricLatencyTitle, QT_TRID_NOOP("metric.latency.title"), "Latency")
//% "Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive."
PELORIN_TEXT(metricLatencyDefinition, QT_TRID_NOOP("metric.latency.definition"), "Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.")
//: Title of a small tile; keep it to one short word.
//% "Quality"
PELORIN_TEXT(metricQualityTitle, QT_TRID_NOOP("metric.quality.title"), "Quality")
//% "Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link."
PELORIN_TEXT(metricQualityDefinition, QT_TRID_NOOP("metric.quality.definition"), "Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.")
//: Short mark beside a noise value that the adapter did not measure but Pelorin estimated ("estimated").
//% "est."
PELORIN_TEXT(metricNoiseEstimated, QT_TRID_NOOP("metric.noise.estimated"), "est.")

// Header, IP addresses and footer
//: Caption above the Wi-Fi band (e.g. 5 GHz) in the panel's header.
//% "Band"
PELORIN_TEXT(heroBand, QT_TRID_NOOP("hero.band"), "Band")
//: Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel's header.
//% "Protocol"
PELORIN_TEXT(heroProtocol, QT_TRID_NOOP("hero.protocol"), "Protocol")
//: Caption above the channel number in the panel's header.
//% "Channel"
PELORIN_TEXT(heroChannel, QT_TRID_NOOP("hero.channel"), "Channel")
//% "IP Addresses"
PELORIN_TEXT(ipAddressesTitle, QT_TRID_NOOP("ipAddresses.title"), "IP Addresses")
//: The computer's own address in the local network.
//% "Local"
PELORIN_TEXT(ipAddressesLocal, QT_TRID_NOOP("ipAddresses.local"), "Local")
//: The address the internet sees.
//% "External"
PELORIN_TEXT(ipAddressesExternal, QT_TRID_NOOP("ipAddresses.external"), "External")
//% "Fetching..."
PELORIN_TEXT(ipAddressesFetching, QT_TRID_NOOP("ipAddresses.fetching"), "Fetching...")
//: Button that copies an address; replaced by ipAddresses.copied for a moment after a click.
//% "Copy"
PELORIN_TEXT(ipAddressesCopy, QT_TRID_NOOP("ipAddresses.copy"), "Copy")
//: Replaces ipAddresses.copy on the button for a moment after a click; about as short.
//% "Copied"
PELORIN_TEXT(ipAddressesCopied, QT_TRID_NOOP("ipAddresses.copied"), "Copied")
//% "Back"
PELORIN_TEXT(settingsBack, QT_TRID_NOOP("settings.back"), "Back")
//% "Settings"
PELORIN_TEXT(footerSettings, QT_TRID_NOOP("footer.settings"), "Settings")
//% "Quit"
PELORIN_TEXT(footerQuit, QT_TRID_NOOP("footer.quit"), "Quit")
//: %1 is a time of day, e.g. 15:41.
//% "Updated %1"
PELORIN_FORMAT(footerUpdatedAt, QT_TRID_NOOP("footer.updatedAt"), "Updated %1")
//: Read by screen readers and shown as the tray icon's tooltip while monitoring is paused.
//% "Monitoring paused"
PELORIN_TEXT(accessibilityMonitoringPaused, QT_TRID_NOOP("accessibility.monitoringPaused"), "Monitoring paused")

// Tray menu and screen readers (our own entries)
//% "Open Pelorin"
PELORIN_TEXT(trayOpen, QT_TRID_NOOP("tray.open"), "Open Pelorin")
//% "Copy local address"
PELORIN_TEXT(accessibilityCopyLocalAddress, QT_TRID_NOOP("accessibility.copyLocalAddress"), "Copy local address")
//% "Copy external address"
PELORIN_TEXT(accessibilityCopyExternalAddress, QT_TRID_NOOP("accessibility.copyExternalAddress"), "Copy external address")
// A value read out with what it measures: "Rate: 866 Mbps".
//: Read by screen readers. %1 is what is measured ("Rate"); %2 is the value with its unit ("866 Mbps").
//% "%1: %2"
PELORIN_FORMAT(accessibilityLabelledValue, QT_TRID_NOOP("accessibility.labelledValue"), "%1: %2")

// Wi-Fi state, bands and PHY
//: Generic name of the Wi-Fi link when the network's name is hidden.
//% "Wi-Fi"
PELORIN_TEXT(wifiInterface, QT_TRID_NOOP("wifi.interface"), "Wi-Fi")
//: A band label; the panel shows band labels as they stand, so keep it unchanged.
//% "2.4 GHz"
PELORIN_TEXT(wifiBand24, QT_TRID_NOOP("wifi.band.24"), "2.4 GHz")
//: A band label; the panel shows band labels as they stand, so keep it unchanged.
//% "5 GHz"
PELORIN_TEXT(wifiBand5, QT_TRID_NOOP("wifi.band.5"), "5 GHz")
//: A band label; the panel shows band labels as they stand, so keep it unchanged.
//% "6 GHz"
PELORIN_TEXT(wifiBand6, QT_TRID_NOOP("wifi.band.6"), "6 GHz")
//: Band label when the band is not known; the panel shows band labels as they stand, so keep it unchanged.
//% "Wi-Fi"
PELORIN_TEXT(wifiBandGeneric, QT_TRID_NOOP("wifi.band.generic"), "Wi-Fi")
//: Shown where a value is missing; usually left as it is.
//% "--"
PELORIN_TEXT(wifiBandUnknown, QT_TRID_NOOP("wifi.band.unknown"), "--")
//% "Not connected"
PELORIN_TEXT(wifiNotConnected, QT_TRID_NOOP("wifi.notConnected"), "Not connected")
//: Shown in place of a value that cannot be read, e.g. a network name in the History table.
//% "Unavailable"
PELORIN_TEXT(wifiUnavailable, QT_TRID_NOOP("wifi.unavailable"), "Unavailable")
//% "No active Wi-Fi link"
PELORIN_TEXT(wifiNoActiveLink, QT_TRID_NOOP("wifi.noActiveLink"), "No active Wi-Fi link")
//: No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.
//% "Wi-Fi is turned off"
PELORIN_TEXT(wifiTurnedOff, QT_TRID_NOOP("wifi.turnedOff"), "Wi-Fi is turned off")
//% "Wi-Fi is turned off."
PELORIN_TEXT(wifiTurnedOffShort, QT_TRID_NOOP("wifi.turnedOff.short"), "Wi-Fi is turned off.")
//% "Enable Wi-Fi to see live stats"
PELORIN_TEXT(wifiEnableForStats, QT_TRID_NOOP("wifi.enableForStats"), "Enable Wi-Fi to see live stats")
//% "No Wi-Fi adapter"
PELORIN_TEXT(wifiNoAdapter, QT_TRID_NOOP("wifi.noAdapter"), "No Wi-Fi adapter")
//% "This computer has no Wi-Fi adapter."
PELORIN_TEXT(wifiNoAdapterDescription, QT_TRID_NOOP("wifi.noAdapter.description"), "This computer has no Wi-Fi adapter.")
//: %1 is the adapter's name, e.g. wlan1.
//% "Wi-Fi adapter %1 not found"
PELORIN_FORMAT(wifiAdapterNotFound, QT_TRID_NOOP("wifi.adapterNotFound"), "Wi-Fi adapter %1 not found")
//: %1 is the adapter's name, e.g. wlan1.
//% "Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name."
PELORIN_FORMAT(wifiAdapterNotFoundDescription, QT_TRID_NOOP("wifi.adapterNotFound.description"), "Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name.")
//% "Wi-Fi connected"
PELORIN_TEXT(wifiConnected, QT_TRID_NOOP("wifi.connected"), "Wi-Fi connected")
//% "Unable to scan nearby Wi-Fi networks."
PELORIN_TEXT(wifiScanFailed, QT_TRID_NOOP("wifi.scan.failed"), "Unable to scan nearby Wi-Fi networks.")
//: Marketing name of the Wi-Fi standard 802.11ax; usually left as it is.
//% "Wi-Fi 6"
PELORIN_TEXT(wifiSix, QT_TRID_NOOP("wifi.six"), "Wi-Fi 6")
//: Marketing name of the Wi-Fi standard 802.11be; usually left as it is.
//% "Wi-Fi 7"
PELORIN_TEXT(wifiSeven, QT_TRID_NOOP("wifi.seven"), "Wi-Fi 7")
//: Short form of "channel" before a channel number, e.g. "Ch 36".
//% "Ch %1"
PELORIN_FORMAT(wifiChannel, QT_TRID_NOOP("wifi.channel"), "Ch %1")

// Connection status
//: One word for a link in excellent state.
//% "Excellent"
PELORIN_TEXT(statusExcellent, QT_TRID_NOOP("status.excellent"), "Excellent")
//: One word for a link in good state.
//% "Healthy"
PELORIN_TEXT(statusGood, QT_TRID_NOOP("status.good"), "Healthy")
//: One or two words for a link that is usable but drifting.
//% "Watch it"
PELORIN_TEXT(statusFair, QT_TRID_NOOP("status.fair"), "Watch it")
//: One word for a link in poor state.
//% "Unstable"
PELORIN_TEXT(statusPoor, QT_TRID_NOOP("status.poor"), "Unstable")
//% "Offline"
PELORIN_TEXT(statusOffline, QT_TRID_NOOP("status.offline"), "Offline")
//: Line under the status word of an excellent link when no latency is known.
//% "Strong signal and clean airspace"
PELORIN_TEXT(statusExcellentFallback, QT_TRID_NOOP("status.excellent.fallback"), "Strong signal and clean airspace")
// Cached like a plain text; the caller fills it with the latency and router.
//: %1 is the router's latency in whole milliseconds; %2 is the router's address.
//% "Fast link, %1 ms to %2"
PELORIN_TEXT(statusExcellentLatency, QT_TRID_NOOP("status.excellent.latency"), "Fast link, %1 ms to %2")
//: %1 is the signal-to-noise ratio in dB, e.g. 32.
//% "Stable link with %1 dB SNR"
PELORIN_FORMAT(statusGoodFormat, QT_TRID_NOOP("status.good.format"), "Stable link with %1 dB SNR")
//: %1 is the signal strength in dBm, e.g. -72.
//% "Usable, but signal is drifting at %1 dBm"
PELORIN_FORMAT(statusFairFormat, QT_TRID_NOOP("status.fair.format"), "Usable, but signal is drifting at %1 dBm")
//% "Weak signal or heavy interference"
PELORIN_TEXT(statusPoorDescription, QT_TRID_NOOP("status.poor.description"), "Weak signal or heavy interference")

// Units
//: %1 is a number already written for the language, e.g. "94.3" or "94,3".
//% "%1 Mbps"
PELORIN_FORMAT(unitMbps, QT_TRID_NOOP("unit.mbps"), "%1 Mbps")
//: %1 is a whole number of milliseconds.
//% "%1 ms"
PELORIN_FORMAT(unitMs, QT_TRID_NOOP("unit.ms"), "%1 ms")
//: %1 is a number already written for the language, e.g. "2.5" or "2,5". No space in English: "2.5s".
//% "%1s"
PELORIN_FORMAT(unitSeconds, QT_TRID_NOOP("unit.seconds"), "%1s")
//: %1 is a whole number of decibels.
//% "%1 dB"
PELORIN_FORMAT(unitDb, QT_TRID_NOOP("unit.db"), "%1 dB")
//: %1 is a whole number of decibel-milliwatts, usually negative.
//% "%1 dBm"
PELORIN_FORMAT(unitDbm, QT_TRID_NOOP("unit.dbm"), "%1 dBm")

// Reading server lists (our wording for the reader's own failures)
//% "The server list could not be read because it is not in the expected format."
PELORIN_TEXT(speedTestDecodingCorrupted, QT_TRID_NOOP("speedTest.decoding.corrupted"), "The server list could not be read because it is not in the expected format.")
//% "The server list could not be read because a required value is missing."
PELORIN_TEXT(speedTestDecodingMissingValue, QT_TRID_NOOP("speedTest.decoding.missingValue"), "The server list could not be read because a required value is missing.")

// Settings screen (ours): the footer logo's name for screen readers
//% "Pelorin"
PELORIN_TEXT(accessibilityPelorinLogo, QT_TRID_NOOP("accessibility.pelorinLogo"), "Pelorin")

// Start at login (our own entries: the settings card after the four)
//: Caption of the switch that starts Pelorin when the user logs in.
//% "Start at Login"
PELORIN_TEXT(settingsStartAtLogin, QT_TRID_NOOP("settings.startAtLogin"), "Start at Login")
//% "Opens Pelorin in the tray when you log in to this desktop."
PELORIN_TEXT(settingsStartAtLoginHelp, QT_TRID_NOOP("settings.startAtLoginHelp"), "Opens Pelorin in the tray when you log in to this desktop.")

// Channel Traffic tab: the scan button and what a bar tells (our own entries)
//% "Scan for nearby networks"
PELORIN_TEXT(channelTrafficScan, QT_TRID_NOOP("channelTraffic.scan"), "Scan for nearby networks")
//% "Scanning for nearby networks"
PELORIN_TEXT(channelTrafficScanning, QT_TRID_NOOP("channelTraffic.scanning"), "Scanning for nearby networks")
//% "Networks per channel"
PELORIN_TEXT(channelTrafficChart, QT_TRID_NOOP("channelTraffic.chart"), "Networks per channel")
//: %1 is the channel number; the bar has no networks.
//% "Channel %1: no networks"
PELORIN_FORMAT(channelTrafficBarEmpty, QT_TRID_NOOP("channelTraffic.bar.empty"), "Channel %1: no networks")
//: What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of
//: networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g.
//: "-48 dBm"; %3 the average signal. The English for one network says "signal %2" and leaves
//: out %3, then the same value; a form that also serves other counts (21, say) needs %3.
//% "Channel %1: %n networks, strongest %2, average %3"
PELORIN_PLURAL(channelTrafficBarNetworks, QT_TRID_N_NOOP("channelTraffic.bar.networks"),
               "Channel %1: %n network, signal %2", "Channel %1: %n networks, strongest %2, average %3")

// Link history: a metric tile's chart over 24 hours or 7 days (our own entries)
//: %1 is a metric's title ("Signal"): the chart's name and the button that opens it.
//% "%1 History"
PELORIN_FORMAT(historyTitle, QT_TRID_NOOP("history.title"), "%1 History")
//% "24 Hours"
PELORIN_TEXT(historyRangeDay, QT_TRID_NOOP("history.range.day"), "24 Hours")
//% "7 Days"
PELORIN_TEXT(historyRangeWeek, QT_TRID_NOOP("history.range.week"), "7 Days")
//: What the chart says to a screen reader. %1 the span ("24 Hours"), %2 and %3 the lowest and highest
//: value with their units, %4 the start of the worst hour (a day and time), %5 that hour's mean with its unit.
//% "Last %1: from %2 to %3. Worst hour: %4, %5 on average."
PELORIN_FORMAT(historySummary, QT_TRID_NOOP("history.summary"), "Last %1: from %2 to %3. Worst hour: %4, %5 on average.")
//: Shown in place of the chart when no minute of the span is stored. %1 the span ("7 Days").
//% "Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs."
PELORIN_FORMAT(historyEmpty, QT_TRID_NOOP("history.empty"), "Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs.")
