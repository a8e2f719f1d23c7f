<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="dashboard.tab.wifiStats">
        <source>WiFi Stats</source>
        <extracomment>The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.</extracomment>
        <translation>WLAN-Werte</translation>
    </message>
    <message id="dashboard.tab.internetSpeed">
        <source>Internet Speed</source>
        <extracomment>The second tab: the speed test. Keep it short.</extracomment>
        <translation>Internet-Tempo</translation>
    </message>
    <message id="dashboard.tab.channelTraffic">
        <source>Channel Traffic</source>
        <extracomment>The third tab: nearby networks per radio channel. Keep it short.</extracomment>
        <translation>Kanalbelegung</translation>
    </message>
    <message id="speedTest.tab.now">
        <source>Test Now</source>
        <extracomment>Sub-tab that shows the speed test you can run now.</extracomment>
        <translation>Jetzt testen</translation>
    </message>
    <message id="speedTest.tab.history">
        <source>History</source>
        <extracomment>Sub-tab that lists earlier speed-test results.</extracomment>
        <translation>Verlauf</translation>
    </message>
    <message id="settings.title">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="settings.subtitle">
        <source>Manage location access and monitoring behavior.</source>
        <translation>Standortzugriff und Überwachung verwalten.</translation>
    </message>
    <message id="settings.networkNameAccess">
        <source>Network Name Access</source>
        <extracomment>Title of the settings card about the location permission that network names need.</extracomment>
        <translation>Zugriff auf Netzwerknamen</translation>
    </message>
    <message id="settings.pollingInterval">
        <source>Polling Interval</source>
        <translation>Abfrageintervall</translation>
    </message>
    <message id="settings.pollingIntervalHelp">
        <source>Choose how often Pelorin refreshes Wi-Fi stats.</source>
        <translation>Legen Sie fest, wie oft Pelorin die WLAN-Werte aktualisiert.</translation>
    </message>
    <message id="settings.speedTestServer">
        <source>Speed Test Server</source>
        <translation>Speedtest-Server</translation>
    </message>
    <message id="settings.refresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="settings.refreshing">
        <source>Refreshing...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message id="settings.nearestServer">
        <source>Nearest server</source>
        <translation>Nächstgelegener Server</translation>
    </message>
    <message id="settings.speedTestServerHelp">
        <source>Default uses M-Lab&apos;s nearest server. Pick a specific server to keep tests pinned to that location.</source>
        <translation>Standardmäßig wird der nächstgelegene Server von M-Lab verwendet. Wählen Sie einen bestimmten Server, damit die Tests immer an diesem Standort laufen.</translation>
    </message>
    <message id="settings.speedTestData">
        <source>Speed Test Data</source>
        <translation>Speedtest-Daten</translation>
    </message>
    <message id="settings.clearSpeedTestData">
        <source>Clear Stored Data</source>
        <translation>Gespeicherte Daten löschen</translation>
    </message>
    <message id="settings.speedTestDataCleared">
        <source>Deletes saved speed test history, the last result, the selected server, and the link history.</source>
        <translation>Löscht den gespeicherten Speedtest-Verlauf, das letzte Ergebnis, den gewählten Server und den Verbindungsverlauf.</translation>
    </message>
    <message id="settings.speedTestServer.refreshFailed">
        <source>Couldn&apos;t refresh speed test servers: %1</source>
        <extracomment>%1 is the error message of the failed refresh.</extracomment>
        <translation>Die Speedtest-Server konnten nicht aktualisiert werden: %1</translation>
    </message>
    <message id="common.poweredBy">
        <source>powered by</source>
        <extracomment>Shown before the Pelorin wordmark at the foot of the settings screen: &quot;powered by [Pelorin]&quot;.</extracomment>
        <translation>bereitgestellt von</translation>
    </message>
    <message id="location.requestAccess">
        <source>Request Location Access</source>
        <translation>Standortzugriff anfordern</translation>
    </message>
    <message id="location.revokeAccess">
        <source>Revoque Location Access</source>
        <extracomment>Button that opens the desktop&apos;s privacy settings to take location access back (&quot;revoke&quot;; the English spelling is the product&apos;s own).</extracomment>
        <translation>Standortzugriff entziehen</translation>
    </message>
    <message id="location.checkAccess">
        <source>Check Location Access</source>
        <extracomment>Button shown when the location permission is in an unknown state.</extracomment>
        <translation>Standortzugriff prüfen</translation>
    </message>
    <message id="permission.enabled">
        <source>Location access is enabled. The app can show SSID and related Wi-Fi metadata.</source>
        <translation>Der Standortzugriff ist erlaubt. Die App kann die SSID und zugehörige WLAN-Daten anzeigen.</translation>
    </message>
    <message id="permission.notDetermined">
        <source>Grant location access if you want the app to show the current Wi-Fi network name.</source>
        <translation>Erlauben Sie den Standortzugriff, wenn die App den Namen des aktuellen WLANs anzeigen soll.</translation>
    </message>
    <message id="permission.denied">
        <source>Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop&apos;s settings.</source>
        <translation>Der Standortzugriff ist verweigert. Dieser Rechner verbirgt SSID und BSSID, bis der Zugriff in den Einstellungen der Arbeitsumgebung erlaubt wird.</translation>
    </message>
    <message id="permission.unknown">
        <source>Authorization state is unknown.</source>
        <translation>Der Berechtigungsstatus ist unbekannt.</translation>
    </message>
    <message id="footer.allowLocation">
        <source>Allow Location for SSID Names</source>
        <extracomment>Footer button that asks for location access so the network name (SSID) can be shown.</extracomment>
        <translation>Standort für WLAN-Namen erlauben</translation>
    </message>
    <message id="speedTest.title">
        <source>Internet Speed</source>
        <translation>Internetgeschwindigkeit</translation>
    </message>
    <message id="speedMetric.download">
        <source>Download</source>
        <extracomment>Title of the speed test&apos;s download tile, beside a symbol; one short word.</extracomment>
        <translation>Download</translation>
    </message>
    <message id="speedMetric.upload">
        <source>Upload</source>
        <extracomment>Title of the speed test&apos;s upload tile, beside a symbol; one short word.</extracomment>
        <translation>Upload</translation>
    </message>
    <message id="speedTest.history.network">
        <source>Network</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Netzwerk</translation>
    </message>
    <message id="speedTest.history.server">
        <source>Server</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Server</translation>
    </message>
    <message id="speedTest.history.server.tooltip">
        <source>Test server: %1</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Testserver: %1</translation>
    </message>
    <message id="speedTest.empty.title">
        <source>No Speed Tests Yet</source>
        <translation>Noch keine Speedtests</translation>
    </message>
    <message id="speedTest.empty.message">
        <source>Run a test to start collecting history.</source>
        <translation>Starten Sie einen Test, um einen Verlauf anzulegen.</translation>
    </message>
    <message id="speedTest.failed.subtitle">
        <source>The speed test could not be completed.</source>
        <translation>Der Speedtest konnte nicht abgeschlossen werden.</translation>
    </message>
    <message id="speedTest.button.run">
        <source>Run Test</source>
        <translation>Test starten</translation>
    </message>
    <message id="speedTest.button.runAgain">
        <source>Run Again</source>
        <extracomment>The speed test&apos;s button once a test has finished.</extracomment>
        <translation>Erneut testen</translation>
    </message>
    <message id="speedTest.button.testing">
        <source>Testing...</source>
        <translation>Wird getestet...</translation>
    </message>
    <message id="speedTest.phase.locating">
        <source>Finding server</source>
        <extracomment>Short title of the speed test&apos;s first step.</extracomment>
        <translation>Server wird gesucht</translation>
    </message>
    <message id="speedTest.phase.download">
        <source>Download test</source>
        <translation>Download-Test</translation>
    </message>
    <message id="speedTest.phase.upload">
        <source>Upload test</source>
        <translation>Upload-Test</translation>
    </message>
    <message id="speedTest.progress.locating">
        <source>Choosing the nearest M-Lab server.</source>
        <translation>Der nächstgelegene M-Lab-Server wird ausgewählt.</translation>
    </message>
    <message id="speedTest.progress.download.selected">
        <source>Downloading from the selected M-Lab server.</source>
        <translation>Download vom gewählten M-Lab-Server.</translation>
    </message>
    <message id="speedTest.progress.upload.selected">
        <source>Uploading to the selected M-Lab server.</source>
        <translation>Upload zum gewählten M-Lab-Server.</translation>
    </message>
    <message id="speedTest.progress.download.server">
        <source>Downloading from %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Download von %1.</translation>
    </message>
    <message id="speedTest.progress.upload.server">
        <source>Uploading to %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Upload zu %1.</translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %1 • %2</source>
        <extracomment>%1 is the server&apos;s name; %2 is the operator, e.g. &quot;Measurement Lab&quot;.</extracomment>
        <translation>Server: %1 • %2</translation>
    </message>
    <message id="speedTest.subtitle.completed">
        <source>Last run %1 using %2.</source>
        <extracomment>%1 is a time of day (e.g. 15:41); %2 is the server&apos;s name.</extracomment>
        <translation>Zuletzt um %1 mit %2 getestet.</translation>
    </message>
    <message id="speedTest.footnote">
        <source>Runs on demand using %1. Measurements may be published by M-Lab.</source>
        <extracomment>%1 is a server&apos;s name, or the text of speedTest.server.nearestMLab.</extracomment>
        <translation>Läuft bei Bedarf über %1. M-Lab kann die Messungen veröffentlichen.</translation>
    </message>
    <message id="speedTest.server.nearestMLab">
        <source>the nearest M-Lab server</source>
        <extracomment>Fills %1 of speedTest.footnote: &quot;Runs on demand using the nearest M-Lab server.&quot;</extracomment>
        <translation>den nächstgelegenen M-Lab-Server</translation>
    </message>
    <message id="speedTest.provider">
        <source>Measurement Lab</source>
        <extracomment>A proper name: usually left as it is.</extracomment>
        <translation>Measurement Lab</translation>
    </message>
    <message id="speedTest.server.notFound">
        <source>M-Lab could not find a nearby test server.</source>
        <translation>M-Lab hat keinen Testserver in der Nähe gefunden.</translation>
    </message>
    <message id="speedTest.upload.failed">
        <source>Upload test failed before completion.</source>
        <translation>Der Upload-Test wurde vor dem Ende abgebrochen.</translation>
    </message>
    <message id="speedTest.download.stopped">
        <source>The M-Lab server stopped sending data during the download test.</source>
        <translation>Der M-Lab-Server hat während des Download-Tests aufgehört, Daten zu senden.</translation>
    </message>
    <message id="speedTest.upload.stopped">
        <source>The M-Lab server stopped receiving data during the upload test.</source>
        <translation>Der M-Lab-Server hat während des Upload-Tests aufgehört, Daten anzunehmen.</translation>
    </message>
    <message id="speedTest.timeout">
        <source>The M-Lab speed test timed out.</source>
        <translation>Zeitüberschreitung beim M-Lab-Speedtest.</translation>
    </message>
    <message id="speedTest.response.failed">
        <source>Speed test failed to receive a response.</source>
        <translation>Der Speedtest hat keine Antwort erhalten.</translation>
    </message>
    <message id="speedTest.downloadURL.invalid">
        <source>M-Lab server returned an invalid download URL.</source>
        <translation>Der M-Lab-Server hat eine ungültige Download-Adresse geliefert.</translation>
    </message>
    <message id="speedTest.uploadURL.invalid">
        <source>M-Lab server returned an invalid upload URL.</source>
        <translation>Der M-Lab-Server hat eine ungültige Upload-Adresse geliefert.</translation>
    </message>
    <message id="speedTest.httpError">
        <source>M-Lab server returned an error (HTTP %1).</source>
        <extracomment>%1 is an HTTP status code, e.g. 503.</extracomment>
        <translation>Der M-Lab-Server hat einen Fehler gemeldet (HTTP %1).</translation>
    </message>
    <message id="channelTraffic.title">
        <source>Channel Traffic</source>
        <translation>Kanalbelegung</translation>
    </message>
    <message id="channelTraffic.description">
        <source>Nearby Wi-Fi network density by channel.</source>
        <translation>Dichte der WLANs in der Nähe, nach Kanal.</translation>
    </message>
    <message id="channelTraffic.recommendedChannels">
        <source>Recommended Channels</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Empfohlene Kanäle</translation>
    </message>
    <message id="channelTraffic.currentChannel">
        <source>Current Channel</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Aktueller Kanal</translation>
    </message>
    <message id="channelTraffic.noRecommendation">
        <source>No recommendation available</source>
        <extracomment>Value of the Recommended Channels card, half the panel wide; may take two lines.</extracomment>
        <translation>Keine Empfehlung verfügbar</translation>
    </message>
    <message id="channelTraffic.recommendation.separator">
        <source> or </source>
        <extracomment>Joins two channel numbers: &quot;36 or 149&quot;. Keep the spaces on both sides.</extracomment>
        <translation> oder </translation>
    </message>
    <message id="channelTraffic.profileScope">
        <source>Saved recommendations are scoped to this network profile.</source>
        <translation>Gespeicherte Empfehlungen gelten nur für dieses Netzwerkprofil.</translation>
    </message>
    <message id="channelTraffic.footnote">
        <source>Bars are relative to the busiest detected channel in this scan.</source>
        <translation>Die Balken beziehen sich auf den am stärksten belegten Kanal dieses Scans.</translation>
    </message>
    <message id="channelTraffic.lastScan">
        <source>Last scan %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Letzter Scan um %1</translation>
    </message>
    <message id="channelTraffic.empty.band">
        <source>No nearby %1 networks detected.</source>
        <extracomment>%1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>Keine %1-Netzwerke in der Nähe gefunden.</translation>
    </message>
    <message id="channelTraffic.notConnected.band">
        <source>Not connected to %1</source>
        <extracomment>Value of the Current Channel card, half the panel wide, when this computer is not on the band shown; may take two lines. %1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>Nicht mit %1 verbunden</translation>
    </message>
    <message id="metric.rate.title">
        <source>Rate</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Datenrate</translation>
    </message>
    <message id="metric.rate.definition">
        <source>Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.</source>
        <translation>Die Datenrate ist die ausgehandelte Verbindungsgeschwindigkeit zwischen diesem Rechner und dem WLAN-Zugangspunkt. Höhere Werte bedeuten, dass die Funkverbindung unter den aktuellen Bedingungen mehr Daten übertragen kann.</translation>
    </message>
    <message id="metric.snr.title">
        <source>SNR</source>
        <extracomment>Abbreviation of signal-to-noise ratio, title of a small tile.</extracomment>
        <translation>SNR</translation>
    </message>
    <message id="metric.snr.definition">
        <source>SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.</source>
        <translation>SNR, der Signal-Rausch-Abstand, gibt an, wie viel stärker das WLAN-Signal als das Hintergrundrauschen ist. Ein höherer SNR bedeutet meist eine sauberere und zuverlässigere Verbindung.</translation>
    </message>
    <message id="metric.signal.title">
        <source>Signal</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Signal</translation>
    </message>
    <message id="metric.signal.definition">
        <source>Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.</source>
        <translation>Signal ist die empfangene WLAN-Stärke in dBm. Werte näher an null sind stärker, -50 dBm ist also stärker als -80 dBm.</translation>
    </message>
    <message id="metric.noise.title">
        <source>Noise</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Rauschen</translation>
    </message>
    <message id="metric.noise.definition">
        <source>Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.</source>
        <translation>Rauschen ist die Funkstörung im Hintergrund, gemessen in dBm. Negativere Werte sind besser, denn sie zeigen eine ruhigere Funkumgebung an.</translation>
    </message>
    <message id="metric.latency.title">
        <source>Latency</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Latenz</translation>
    </message>
    <message id="metric.latency.definition">
        <source>Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.</source>
        <translation>Latenz ist die Umlaufzeit bis zu Ihrem Router. Eine geringere Latenz bedeutet, dass Ihr lokales Netzwerk schneller antwortet und sich meist flüssiger anfühlt.</translation>
    </message>
    <message id="metric.quality.title">
        <source>Quality</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Qualität</translation>
    </message>
    <message id="metric.quality.definition">
        <source>Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.</source>
        <translation>Qualität ist eine Gesamtbewertung der WLAN-Verbindung aus Signalstärke, Signal-Rausch-Abstand und Datenrate. Höhere Prozentwerte zeigen eine stärkere und stabilere Funkverbindung an.</translation>
    </message>
    <message id="metric.noise.estimated">
        <source>est.</source>
        <extracomment>Short mark beside a noise value that the adapter did not measure but Pelorin estimated (&quot;estimated&quot;).</extracomment>
        <translation>ca.</translation>
    </message>
    <message id="hero.band">
        <source>Band</source>
        <extracomment>Caption above the Wi-Fi band (e.g. 5 GHz) in the panel&apos;s header.</extracomment>
        <translation>Band</translation>
    </message>
    <message id="hero.protocol">
        <source>Protocol</source>
        <extracomment>Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel&apos;s header.</extracomment>
        <translation>Protokoll</translation>
    </message>
    <message id="hero.channel">
        <source>Channel</source>
        <extracomment>Caption above the channel number in the panel&apos;s header.</extracomment>
        <translation>Kanal</translation>
    </message>
    <message id="ipAddresses.title">
        <source>IP Addresses</source>
        <translation>IP-Adressen</translation>
    </message>
    <message id="ipAddresses.local">
        <source>Local</source>
        <extracomment>The computer&apos;s own address in the local network.</extracomment>
        <translation>Lokal</translation>
    </message>
    <message id="ipAddresses.external">
        <source>External</source>
        <extracomment>The address the internet sees.</extracomment>
        <translation>Extern</translation>
    </message>
    <message id="ipAddresses.fetching">
        <source>Fetching...</source>
        <translation>Wird abgerufen...</translation>
    </message>
    <message id="ipAddresses.copy">
        <source>Copy</source>
        <extracomment>Button that copies an address; replaced by ipAddresses.copied for a moment after a click.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message id="ipAddresses.copied">
        <source>Copied</source>
        <extracomment>Replaces ipAddresses.copy on the button for a moment after a click; about as short.</extracomment>
        <translation>Kopiert</translation>
    </message>
    <message id="settings.back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="footer.updatedAt">
        <source>Updated %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Aktualisiert um %1</translation>
    </message>
    <message id="accessibility.monitoringPaused">
        <source>Monitoring paused</source>
        <extracomment>Read by screen readers and shown as the tray icon&apos;s tooltip while monitoring is paused.</extracomment>
        <translation>Überwachung pausiert</translation>
    </message>
    <message id="tray.open">
        <source>Open Pelorin</source>
        <translation>Pelorin öffnen</translation>
    </message>
    <message id="accessibility.copyLocalAddress">
        <source>Copy local address</source>
        <translation>Lokale Adresse kopieren</translation>
    </message>
    <message id="accessibility.copyExternalAddress">
        <source>Copy external address</source>
        <translation>Externe Adresse kopieren</translation>
    </message>
    <message id="accessibility.labelledValue">
        <source>%1: %2</source>
        <extracomment>Read by screen readers. %1 is what is measured (&quot;Rate&quot;); %2 is the value with its unit (&quot;866 Mbps&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message id="wifi.interface">
        <source>Wi-Fi</source>
        <extracomment>Generic name of the Wi-Fi link when the network&apos;s name is hidden.</extracomment>
        <translation>WLAN</translation>
    </message>
    <message id="wifi.band.24">
        <source>2.4 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation>2.4 GHz</translation>
    </message>
    <message id="wifi.band.5">
        <source>5 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation>5 GHz</translation>
    </message>
    <message id="wifi.band.6">
        <source>6 GHz</source>
        <extracomment>A band label; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation>6 GHz</translation>
    </message>
    <message id="wifi.band.generic">
        <source>Wi-Fi</source>
        <extracomment>Band label when the band is not known; the panel shows band labels as they stand, so keep it unchanged.</extracomment>
        <translation>Wi-Fi</translation>
    </message>
    <message id="wifi.band.unknown">
        <source>--</source>
        <extracomment>Shown where a value is missing; usually left as it is.</extracomment>
        <translation>--</translation>
    </message>
    <message id="wifi.notConnected">
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <extracomment>Shown in place of a value that cannot be read, e.g. a network name in the History table.</extracomment>
        <translation>Nicht verfügbar</translation>
    </message>
    <message id="wifi.noActiveLink">
        <source>No active Wi-Fi link</source>
        <translation>Keine aktive WLAN-Verbindung</translation>
    </message>
    <message id="wifi.turnedOff">
        <source>Wi-Fi is turned off</source>
        <extracomment>No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.</extracomment>
        <translation>WLAN ist ausgeschaltet</translation>
    </message>
    <message id="wifi.turnedOff.short">
        <source>Wi-Fi is turned off.</source>
        <translation>WLAN ist ausgeschaltet.</translation>
    </message>
    <message id="wifi.enableForStats">
        <source>Enable Wi-Fi to see live stats</source>
        <translation>WLAN einschalten, um Live-Werte zu sehen</translation>
    </message>
    <message id="wifi.noAdapter">
        <source>No Wi-Fi adapter</source>
        <translation>Kein WLAN-Adapter</translation>
    </message>
    <message id="wifi.noAdapter.description">
        <source>This computer has no Wi-Fi adapter.</source>
        <translation>Dieser Rechner hat keinen WLAN-Adapter.</translation>
    </message>
    <message id="wifi.adapterNotFound">
        <source>Wi-Fi adapter %1 not found</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>WLAN-Adapter %1 nicht gefunden</translation>
    </message>
    <message id="wifi.adapterNotFound.description">
        <source>Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name.</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>Pelorin soll %1 beobachten, aber dieser Rechner hat keinen WLAN-Adapter mit diesem Namen.</translation>
    </message>
    <message id="wifi.connected">
        <source>Wi-Fi connected</source>
        <translation>WLAN verbunden</translation>
    </message>
    <message id="wifi.scan.failed">
        <source>Unable to scan nearby Wi-Fi networks.</source>
        <translation>WLANs in der Nähe konnten nicht gesucht werden.</translation>
    </message>
    <message id="wifi.six">
        <source>Wi-Fi 6</source>
        <extracomment>Marketing name of the Wi-Fi standard 802.11ax; usually left as it is.</extracomment>
        <translation>Wi-Fi 6</translation>
    </message>
    <message id="wifi.seven">
        <source>Wi-Fi 7</source>
        <extracomment>Marketing name of the Wi-Fi standard 802.11be; usually left as it is.</extracomment>
        <translation>Wi-Fi 7</translation>
    </message>
    <message id="wifi.channel">
        <source>Ch %1</source>
        <extracomment>Short form of &quot;channel&quot; before a channel number, e.g. &quot;Ch 36&quot;.</extracomment>
        <translation>Kanal %1</translation>
    </message>
    <message id="status.excellent">
        <source>Excellent</source>
        <extracomment>One word for a link in excellent state.</extracomment>
        <translation>Sehr gut</translation>
    </message>
    <message id="status.good">
        <source>Healthy</source>
        <extracomment>One word for a link in good state.</extracomment>
        <translation>Gut</translation>
    </message>
    <message id="status.fair">
        <source>Watch it</source>
        <extracomment>One or two words for a link that is usable but drifting.</extracomment>
        <translation>Schwankend</translation>
    </message>
    <message id="status.poor">
        <source>Unstable</source>
        <extracomment>One word for a link in poor state.</extracomment>
        <translation>Instabil</translation>
    </message>
    <message id="status.offline">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="status.excellent.fallback">
        <source>Strong signal and clean airspace</source>
        <extracomment>Line under the status word of an excellent link when no latency is known.</extracomment>
        <translation>Starkes Signal und freie Funkkanäle</translation>
    </message>
    <message id="status.excellent.latency">
        <source>Fast link, %1 ms to %2</source>
        <extracomment>%1 is the router&apos;s latency in whole milliseconds; %2 is the router&apos;s address.</extracomment>
        <translation>Schnelle Verbindung, %1 ms bis %2</translation>
    </message>
    <message id="status.good.format">
        <source>Stable link with %1 dB SNR</source>
        <extracomment>%1 is the signal-to-noise ratio in dB, e.g. 32.</extracomment>
        <translation>Stabile Verbindung mit %1 dB SNR</translation>
    </message>
    <message id="status.fair.format">
        <source>Usable, but signal is drifting at %1 dBm</source>
        <extracomment>%1 is the signal strength in dBm, e.g. -72.</extracomment>
        <translation>Nutzbar, aber das Signal schwankt bei %1 dBm</translation>
    </message>
    <message id="status.poor.description">
        <source>Weak signal or heavy interference</source>
        <translation>Schwaches Signal oder starke Störungen</translation>
    </message>
    <message id="unit.mbps">
        <source>%1 Mbps</source>
        <extracomment>%1 is a number already written for the language, e.g. &quot;94.3&quot; or &quot;94,3&quot;.</extracomment>
        <translation>%1 Mbps</translation>
    </message>
    <message id="unit.ms">
        <source>%1 ms</source>
        <extracomment>%1 is a whole number of milliseconds.</extracomment>
        <translation>%1 ms</translation>
    </message>
    <message id="unit.seconds">
        <source>%1s</source>
        <extracomment>%1 is a number already written for the language, e.g. &quot;2.5&quot; or &quot;2,5&quot;. No space in English: &quot;2.5s&quot;.</extracomment>
        <translation>%1s</translation>
    </message>
    <message id="unit.db">
        <source>%1 dB</source>
        <extracomment>%1 is a whole number of decibels.</extracomment>
        <translation>%1 dB</translation>
    </message>
    <message id="unit.dbm">
        <source>%1 dBm</source>
        <extracomment>%1 is a whole number of decibel-milliwatts, usually negative.</extracomment>
        <translation>%1 dBm</translation>
    </message>
    <message id="speedTest.decoding.corrupted">
        <source>The server list could not be read because it is not in the expected format.</source>
        <translation>Die Serverliste konnte nicht gelesen werden, weil sie nicht das erwartete Format hat.</translation>
    </message>
    <message id="speedTest.decoding.missingValue">
        <source>The server list could not be read because a required value is missing.</source>
        <translation>Die Serverliste konnte nicht gelesen werden, weil ein benötigter Wert fehlt.</translation>
    </message>
    <message id="settings.startAtLogin">
        <source>Start at Login</source>
        <extracomment>Caption of the switch that starts Pelorin when the user logs in.</extracomment>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message id="settings.startAtLoginHelp">
        <source>Opens Pelorin in the tray when you log in to this desktop.</source>
        <translation>Öffnet Pelorin im Infobereich, wenn Sie sich an dieser Arbeitsumgebung anmelden.</translation>
    </message>
    <message id="accessibility.pelorinLogo">
        <source>Pelorin</source>
        <translation>Pelorin</translation>
    </message>
    <message id="channelTraffic.scan">
        <source>Scan for nearby networks</source>
        <translation>Nach Netzwerken in der Nähe suchen</translation>
    </message>
    <message id="channelTraffic.scanning">
        <source>Scanning for nearby networks</source>
        <translation>Suche nach Netzwerken in der Nähe</translation>
    </message>
    <message id="channelTraffic.chart">
        <source>Networks per channel</source>
        <translation>Netzwerke pro Kanal</translation>
    </message>
    <message id="channelTraffic.bar.empty">
        <source>Channel %1: no networks</source>
        <extracomment>%1 is the channel number; the bar has no networks.</extracomment>
        <translation>Kanal %1: keine Netzwerke</translation>
    </message>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <extracomment>What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g. &quot;-48 dBm&quot;; %3 the average signal. The English for one network says &quot;signal %2&quot; and leaves out %3, then the same value; a form that also serves other counts (21, say) needs %3.</extracomment>
        <translation>
            <numerusform>Kanal %1: %n Netzwerk, Signal %2</numerusform>
            <numerusform>Kanal %1: %n Netzwerke, stärkstes %2, Durchschnitt %3</numerusform>
        </translation>
    </message>
    <message id="history.title">
        <source>%1 History</source>
        <extracomment>%1 is a metric&apos;s title (&quot;Signal&quot;): the chart&apos;s name and the button that opens it.</extracomment>
        <translation>Verlauf: %1</translation>
    </message>
    <message id="history.range.day">
        <source>24 Hours</source>
        <translation>24 Stunden</translation>
    </message>
    <message id="history.range.week">
        <source>7 Days</source>
        <translation>7 Tage</translation>
    </message>
    <message id="history.summary">
        <source>Last %1: from %2 to %3. Worst hour: %4, %5 on average.</source>
        <extracomment>What the chart says to a screen reader. %1 the span (&quot;24 Hours&quot;), %2 and %3 the lowest and highest value with their units, %4 the start of the worst hour (a day and time), %5 that hour&apos;s mean with its unit.</extracomment>
        <translation>Letzte %1: von %2 bis %3. Schlechteste Stunde: %4, im Mittel %5.</translation>
    </message>
    <message id="history.empty">
        <source>Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs.</source>
        <extracomment>Shown in place of the chart when no minute of the span is stored. %1 the span (&quot;7 Days&quot;).</extracomment>
        <translation>Letzte %1: noch nichts aufgezeichnet. Pelorin hält die Verbindung Minute für Minute fest, solange es läuft.</translation>
    </message>
</context>
</TS>
