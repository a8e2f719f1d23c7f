<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name></name>
    <message id="dashboard.tab.wifiStats">
        <source>WiFi Stats</source>
        <extracomment>The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="dashboard.tab.internetSpeed">
        <source>Internet Speed</source>
        <extracomment>The second tab: the speed test. Keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="dashboard.tab.channelTraffic">
        <source>Channel Traffic</source>
        <extracomment>The third tab: nearby networks per radio channel. Keep it short.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.tab.now">
        <source>Test Now</source>
        <extracomment>Sub-tab that shows the speed test you can run now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.tab.history">
        <source>History</source>
        <extracomment>Sub-tab that lists earlier speed-test results.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.title">
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.subtitle">
        <source>Manage location access and monitoring behavior.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.networkNameAccess">
        <source>Network Name Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.pollingInterval">
        <source>Polling Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.pollingIntervalHelp">
        <source>Choose how often Pelorin refreshes Wi-Fi stats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.speedTestServer">
        <source>Speed Test Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.refresh">
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.refreshing">
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.nearestServer">
        <source>Nearest server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.speedTestServerHelp">
        <source>Default uses M-Lab&apos;s nearest server. Pick a specific server to keep tests pinned to that location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.speedTestData">
        <source>Speed Test Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.clearSpeedTestData">
        <source>Clear Stored Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.speedTestDataCleared">
        <source>Deletes saved speed test history, the last result, and the selected server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.speedTestServer.refreshFailed">
        <source>Couldn&apos;t refresh speed test servers: %@</source>
        <extracomment>The placeholder is the error message of the failed refresh. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="common.poweredBy">
        <source>powered by</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="location.requestAccess">
        <source>Request Location Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="location.revokeAccess">
        <source>Revoque Location Access</source>
        <extracomment>Button that opens the desktop&apos;s privacy settings to take location access back (&quot;revoke&quot;; the English spelling is the product&apos;s own).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="location.checkAccess">
        <source>Check Location Access</source>
        <extracomment>Button shown when the location permission is in an unknown state.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="permission.enabled">
        <source>Location access is enabled. The app can show SSID and related Wi-Fi metadata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="permission.notDetermined">
        <source>Grant location access if you want the app to show the current Wi-Fi network name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="permission.denied">
        <source>Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop&apos;s settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="permission.unknown">
        <source>Authorization state is unknown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="footer.allowLocation">
        <source>Allow Location for SSID Names</source>
        <extracomment>Footer button that asks for location access so the network name (SSID) can be shown.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.title">
        <source>Internet Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedMetric.download">
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedMetric.upload">
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.history.network">
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.history.server">
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.history.server.tooltip">
        <source>Test server: %@</source>
        <extracomment>The placeholder is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.empty.title">
        <source>No Speed Tests Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.empty.message">
        <source>Run a test to start collecting history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.failed.subtitle">
        <source>The speed test could not be completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.button.run">
        <source>Run Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.button.runAgain">
        <source>Run Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.button.testing">
        <source>Testing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.phase.locating">
        <source>Finding server</source>
        <extracomment>Short title of the speed test&apos;s first step.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.phase.download">
        <source>Download test</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.phase.upload">
        <source>Upload test</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.progress.locating">
        <source>Choosing the nearest M-Lab server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.progress.download.selected">
        <source>Downloading from the selected M-Lab server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.progress.upload.selected">
        <source>Uploading to the selected M-Lab server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.progress.download.server">
        <source>Downloading from %@.</source>
        <extracomment>The placeholder is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.progress.upload.server">
        <source>Uploading to %@.</source>
        <extracomment>The placeholder is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %@ • %@</source>
        <extracomment>First placeholder: the server&apos;s name; second: the operator, e.g. &quot;Measurement Lab&quot;. Placeholders in this order: %@ a text, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.subtitle.completed">
        <source>Last run %@ using %@.</source>
        <extracomment>First placeholder: a time of day (e.g. 15:41); second: the server&apos;s name. Placeholders in this order: %@ a text, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.footnote">
        <source>Runs on demand using %@. Measurements may be published by M-Lab.</source>
        <extracomment>The placeholder is a server&apos;s name, or the text of speedTest.server.nearestMLab. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.server.nearestMLab">
        <source>the nearest M-Lab server</source>
        <extracomment>Fills the placeholder of speedTest.footnote: &quot;Runs on demand using the nearest M-Lab server.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.provider">
        <source>Measurement Lab</source>
        <extracomment>A proper name: usually left as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.server.notFound">
        <source>M-Lab could not find a nearby test server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.upload.failed">
        <source>Upload test failed before completion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.download.stopped">
        <source>The M-Lab server stopped sending data during the download test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.upload.stopped">
        <source>The M-Lab server stopped receiving data during the upload test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.timeout">
        <source>The M-Lab speed test timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.response.failed">
        <source>Speed test failed to receive a response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.downloadURL.invalid">
        <source>M-Lab server returned an invalid download URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.uploadURL.invalid">
        <source>M-Lab server returned an invalid upload URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.httpError">
        <source>M-Lab server returned an error (HTTP %d).</source>
        <extracomment>The placeholder is an HTTP status code, e.g. 503. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.title">
        <source>Channel Traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.description">
        <source>Nearby Wi-Fi network density by channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.recommendedChannels">
        <source>Recommended Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.currentChannel">
        <source>Current Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.noRecommendation">
        <source>No recommendation available</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.recommendation.separator">
        <source> or </source>
        <extracomment>Joins two channel numbers: &quot;36 or 149&quot;. Keep the spaces on both sides.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.profileScope">
        <source>Saved recommendations are scoped to this network profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.footnote">
        <source>Bars are relative to the busiest detected channel in this scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.lastScan">
        <source>Last scan %@</source>
        <extracomment>The placeholder is a time of day, e.g. 15:41. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.empty.band">
        <source>No nearby %@ networks detected.</source>
        <extracomment>The placeholder is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.notConnected.band">
        <source>Not connected to %@</source>
        <extracomment>The placeholder is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.rate.title">
        <source>Rate</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.rate.definition">
        <source>Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.snr.title">
        <source>SNR</source>
        <extracomment>Abbreviation of signal-to-noise ratio, title of a small tile.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.snr.definition">
        <source>SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.signal.title">
        <source>Signal</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.signal.definition">
        <source>Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.noise.title">
        <source>Noise</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.noise.definition">
        <source>Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.latency.title">
        <source>Latency</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.latency.definition">
        <source>Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.quality.title">
        <source>Quality</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.quality.definition">
        <source>Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="metric.noise.estimated">
        <source>est.</source>
        <extracomment>Short mark beside a noise value that the adapter did not measure but Pelorin estimated (&quot;estimated&quot;).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="hero.band">
        <source>Band</source>
        <extracomment>Caption above the Wi-Fi band (e.g. 5 GHz) in the panel&apos;s header.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="hero.protocol">
        <source>Protocol</source>
        <extracomment>Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel&apos;s header.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="hero.channel">
        <source>Channel</source>
        <extracomment>Caption above the channel number in the panel&apos;s header.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.title">
        <source>IP Addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.local">
        <source>Local</source>
        <extracomment>The computer&apos;s own address in the local network.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.external">
        <source>External</source>
        <extracomment>The address the internet sees.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.fetching">
        <source>Fetching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.copy">
        <source>Copy</source>
        <extracomment>Button that copies an address; replaced by ipAddresses.copied for a moment after a click.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="ipAddresses.copied">
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.back">
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="footer.updatedAt">
        <source>Updated %@</source>
        <extracomment>The placeholder is a time of day, e.g. 15:41. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="accessibility.monitoringPaused">
        <source>Monitoring paused</source>
        <extracomment>Read by screen readers and shown as the tray icon&apos;s tooltip while monitoring is paused.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="tray.open">
        <source>Open Pelorin</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="accessibility.copyLocalAddress">
        <source>Copy local address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="accessibility.copyExternalAddress">
        <source>Copy external address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="accessibility.labelledValue">
        <source>%@: %@</source>
        <extracomment>Read by screen readers. First placeholder: what is measured (&quot;Rate&quot;); second: the value with its unit (&quot;866 Mbps&quot;). Placeholders in this order: %@ a text, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.interface">
        <source>Wi-Fi</source>
        <extracomment>Generic name of the Wi-Fi link when the network&apos;s name is hidden.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.band.24">
        <source>2.4 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.band.5">
        <source>5 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.band.6">
        <source>6 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.band.generic">
        <source>Wi-Fi</source>
        <extracomment>Band label when the band is not known; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.band.unknown">
        <source>--</source>
        <extracomment>Shown where a value is missing; usually left as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.notConnected">
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.noActiveLink">
        <source>No active Wi-Fi link</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.turnedOff">
        <source>Wi-Fi is turned off</source>
        <extracomment>No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.turnedOff.short">
        <source>Wi-Fi is turned off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.enableForStats">
        <source>Enable Wi-Fi to see live stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.noAdapter">
        <source>No Wi-Fi adapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.noAdapter.description">
        <source>This computer has no Wi-Fi adapter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.adapterNotFound">
        <source>Wi-Fi adapter %@ not found</source>
        <extracomment>The placeholder is the adapter&apos;s name, e.g. wlan1. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.adapterNotFound.description">
        <source>Pelorin is set to watch %@, but this computer has no Wi-Fi adapter of that name.</source>
        <extracomment>The placeholder is the adapter&apos;s name, e.g. wlan1. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.connected">
        <source>Wi-Fi connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.scan.failed">
        <source>Unable to scan nearby Wi-Fi networks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.six">
        <source>Wi-Fi 6</source>
        <extracomment>Marketing name of the Wi-Fi standard 802.11ax; usually left as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.seven">
        <source>Wi-Fi 7</source>
        <extracomment>Marketing name of the Wi-Fi standard 802.11be; usually left as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="wifi.channel">
        <source>Ch %d</source>
        <extracomment>Short form of &quot;channel&quot; before a channel number, e.g. &quot;Ch 36&quot;. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.excellent">
        <source>Excellent</source>
        <extracomment>One word for a link in excellent state.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.good">
        <source>Healthy</source>
        <extracomment>One word for a link in good state.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.fair">
        <source>Watch it</source>
        <extracomment>One or two words for a link that is usable but drifting.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.poor">
        <source>Unstable</source>
        <extracomment>One word for a link in poor state.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.offline">
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.excellent.fallback">
        <source>Strong signal and clean airspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.excellent.latency">
        <source>Fast link, %@ ms to %@</source>
        <extracomment>First placeholder: the router&apos;s latency in whole milliseconds; second: the router&apos;s address. Placeholders in this order: %@ a text, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.good.format">
        <source>Stable link with %d dB SNR</source>
        <extracomment>The placeholder is the signal-to-noise ratio in dB, e.g. 32. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.fair.format">
        <source>Usable, but signal is drifting at %d dBm</source>
        <extracomment>The placeholder is the signal strength in dBm, e.g. -72. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="status.poor.description">
        <source>Weak signal or heavy interference</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="unit.mbps">
        <source>%@ Mbps</source>
        <extracomment>The placeholder is a number already written for the language, e.g. &quot;94.3&quot; or &quot;94,3&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="unit.ms">
        <source>%d ms</source>
        <extracomment>The placeholder is a whole number of milliseconds. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="unit.seconds">
        <source>%@s</source>
        <extracomment>The placeholder is a number already written for the language, e.g. &quot;2.5&quot; or &quot;2,5&quot;. No space in English: &quot;2.5s&quot;. Placeholders in this order: %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="unit.db">
        <source>%d dB</source>
        <extracomment>The placeholder is a whole number of decibels. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="unit.dbm">
        <source>%d dBm</source>
        <extracomment>The placeholder is a whole number of decibel-milliwatts, usually negative. Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.decoding.corrupted">
        <source>The server list could not be read because it is not in the expected format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="speedTest.decoding.missingValue">
        <source>The server list could not be read because a required value is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="accessibility.pelorinLogo">
        <source>Pelorin</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.startAtLogin">
        <source>Start at Login</source>
        <extracomment>Caption of the switch that starts Pelorin when the user logs in.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="settings.startAtLoginHelp">
        <source>Opens Pelorin in the tray when you log in to this desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.scan">
        <source>Scan for nearby networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.scanning">
        <source>Scanning for nearby networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.chart">
        <source>Networks per channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.bar.empty">
        <source>Channel %d: no networks</source>
        <extracomment>Placeholders in this order: %d a whole number. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.bar.one">
        <source>Channel %d: 1 network, signal %@</source>
        <extracomment>Placeholders in this order: %d a whole number, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message id="channelTraffic.bar.many">
        <source>Channel %d: %d networks, strongest %@, average %@</source>
        <extracomment>Placeholders in this order: %d a whole number, %d a whole number, %@ a text, %@ a text. Keep each one, in the same order.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
