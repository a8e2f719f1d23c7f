<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="dashboard.tab.wifiStats">
        <source>WiFi Stats</source>
        <extracomment>The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.</extracomment>
        <translation>Stats Wi-Fi</translation>
    </message>
    <message id="dashboard.tab.internetSpeed">
        <source>Internet Speed</source>
        <extracomment>The second tab: the speed test. Keep it short.</extracomment>
        <translation>Débit Internet</translation>
    </message>
    <message id="dashboard.tab.channelTraffic">
        <source>Channel Traffic</source>
        <extracomment>The third tab: nearby networks per radio channel. Keep it short.</extracomment>
        <translation>Canaux</translation>
    </message>
    <message id="speedTest.tab.now">
        <source>Test Now</source>
        <extracomment>Sub-tab that shows the speed test you can run now.</extracomment>
        <translation>Tester</translation>
    </message>
    <message id="speedTest.tab.history">
        <source>History</source>
        <extracomment>Sub-tab that lists earlier speed-test results.</extracomment>
        <translation>Historique</translation>
    </message>
    <message id="settings.title">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="settings.subtitle">
        <source>Manage location access and monitoring behavior.</source>
        <translation>Gérer l&apos;accès à la localisation et la surveillance.</translation>
    </message>
    <message id="settings.networkNameAccess">
        <source>Network Name Access</source>
        <extracomment>Title of the settings card about the location permission that network names need.</extracomment>
        <translation>Accès au nom du réseau</translation>
    </message>
    <message id="settings.pollingInterval">
        <source>Polling Interval</source>
        <translation>Intervalle de mesure</translation>
    </message>
    <message id="settings.pollingIntervalHelp">
        <source>Choose how often Pelorin refreshes Wi-Fi stats.</source>
        <translation>Choisissez la fréquence à laquelle Pelorin actualise les mesures Wi-Fi.</translation>
    </message>
    <message id="settings.speedTestServer">
        <source>Speed Test Server</source>
        <translation>Serveur de test</translation>
    </message>
    <message id="settings.refresh">
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message id="settings.refreshing">
        <source>Refreshing...</source>
        <translation>Actualisation…</translation>
    </message>
    <message id="settings.nearestServer">
        <source>Nearest server</source>
        <translation>Serveur le plus proche</translation>
    </message>
    <message id="settings.speedTestServerHelp">
        <source>Default uses M-Lab&apos;s nearest server. Pick a specific server to keep tests pinned to that location.</source>
        <translation>Par défaut, le serveur M-Lab le plus proche est utilisé. Choisissez un serveur précis pour toujours tester depuis ce lieu.</translation>
    </message>
    <message id="settings.speedTestData">
        <source>Speed Test Data</source>
        <translation>Données des tests</translation>
    </message>
    <message id="settings.clearSpeedTestData">
        <source>Clear Stored Data</source>
        <translation>Effacer les données</translation>
    </message>
    <message id="settings.speedTestDataCleared">
        <source>Deletes saved speed test history, the last result, the selected server, and the link history.</source>
        <translation>Supprime l&apos;historique des tests de débit, le dernier résultat, le serveur choisi et l&apos;historique de la connexion.</translation>
    </message>
    <message id="settings.speedTestServer.refreshFailed">
        <source>Couldn&apos;t refresh speed test servers: %1</source>
        <extracomment>%1 is the error message of the failed refresh.</extracomment>
        <translation>Impossible d&apos;actualiser les serveurs de test&#xa0;: %1</translation>
    </message>
    <message id="common.poweredBy">
        <source>powered by</source>
        <extracomment>Shown before the Pelorin wordmark at the foot of the settings screen: &quot;powered by [Pelorin]&quot;.</extracomment>
        <translation>propulsé par</translation>
    </message>
    <message id="location.requestAccess">
        <source>Request Location Access</source>
        <translation>Autoriser la localisation</translation>
    </message>
    <message id="location.revokeAccess">
        <source>Revoque Location Access</source>
        <extracomment>Button that opens the desktop&apos;s privacy settings to take location access back (&quot;revoke&quot;; the English spelling is the product&apos;s own).</extracomment>
        <translation>Retirer l&apos;accès à la localisation</translation>
    </message>
    <message id="location.checkAccess">
        <source>Check Location Access</source>
        <extracomment>Button shown when the location permission is in an unknown state.</extracomment>
        <translation>Vérifier l&apos;accès à la localisation</translation>
    </message>
    <message id="permission.enabled">
        <source>Location access is enabled. The app can show SSID and related Wi-Fi metadata.</source>
        <translation>L&apos;accès à la localisation est autorisé. L&apos;application peut afficher le SSID et les données Wi-Fi associées.</translation>
    </message>
    <message id="permission.notDetermined">
        <source>Grant location access if you want the app to show the current Wi-Fi network name.</source>
        <translation>Autorisez l&apos;accès à la localisation pour que l&apos;application affiche le nom du réseau Wi-Fi actuel.</translation>
    </message>
    <message id="permission.denied">
        <source>Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop&apos;s settings.</source>
        <translation>L&apos;accès à la localisation est refusé. Cet ordinateur masquera le SSID et le BSSID tant que l&apos;accès n&apos;est pas accordé dans les paramètres du bureau.</translation>
    </message>
    <message id="permission.unknown">
        <source>Authorization state is unknown.</source>
        <translation>L&apos;état de l&apos;autorisation est inconnu.</translation>
    </message>
    <message id="footer.allowLocation">
        <source>Allow Location for SSID Names</source>
        <extracomment>Footer button that asks for location access so the network name (SSID) can be shown.</extracomment>
        <translation>Autoriser la localisation (SSID)</translation>
    </message>
    <message id="speedTest.title">
        <source>Internet Speed</source>
        <translation>Débit Internet</translation>
    </message>
    <message id="speedMetric.download">
        <source>Download</source>
        <extracomment>Title of the speed test&apos;s download tile, beside a symbol; one short word.</extracomment>
        <translation>Réception</translation>
    </message>
    <message id="speedMetric.upload">
        <source>Upload</source>
        <extracomment>Title of the speed test&apos;s upload tile, beside a symbol; one short word.</extracomment>
        <translation>Envoi</translation>
    </message>
    <message id="speedTest.history.network">
        <source>Network</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Réseau</translation>
    </message>
    <message id="speedTest.history.server">
        <source>Server</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Serveur</translation>
    </message>
    <message id="speedTest.history.server.tooltip">
        <source>Test server: %1</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Serveur de test&#xa0;: %1</translation>
    </message>
    <message id="speedTest.empty.title">
        <source>No Speed Tests Yet</source>
        <translation>Aucun test pour l&apos;instant</translation>
    </message>
    <message id="speedTest.empty.message">
        <source>Run a test to start collecting history.</source>
        <translation>Lancez un test pour commencer l&apos;historique.</translation>
    </message>
    <message id="speedTest.failed.subtitle">
        <source>The speed test could not be completed.</source>
        <translation>Le test de débit n&apos;a pas pu aboutir.</translation>
    </message>
    <message id="speedTest.button.run">
        <source>Run Test</source>
        <translation>Lancer le test</translation>
    </message>
    <message id="speedTest.button.runAgain">
        <source>Run Again</source>
        <extracomment>The speed test&apos;s button once a test has finished.</extracomment>
        <translation>Relancer</translation>
    </message>
    <message id="speedTest.button.testing">
        <source>Testing...</source>
        <translation>Test en cours…</translation>
    </message>
    <message id="speedTest.phase.locating">
        <source>Finding server</source>
        <extracomment>Short title of the speed test&apos;s first step.</extracomment>
        <translation>Recherche du serveur</translation>
    </message>
    <message id="speedTest.phase.download">
        <source>Download test</source>
        <translation>Test de réception</translation>
    </message>
    <message id="speedTest.phase.upload">
        <source>Upload test</source>
        <translation>Test d&apos;envoi</translation>
    </message>
    <message id="speedTest.progress.locating">
        <source>Choosing the nearest M-Lab server.</source>
        <translation>Choix du serveur M-Lab le plus proche.</translation>
    </message>
    <message id="speedTest.progress.download.selected">
        <source>Downloading from the selected M-Lab server.</source>
        <translation>Réception depuis le serveur M-Lab choisi.</translation>
    </message>
    <message id="speedTest.progress.upload.selected">
        <source>Uploading to the selected M-Lab server.</source>
        <translation>Envoi vers le serveur M-Lab choisi.</translation>
    </message>
    <message id="speedTest.progress.download.server">
        <source>Downloading from %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Réception depuis %1.</translation>
    </message>
    <message id="speedTest.progress.upload.server">
        <source>Uploading to %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Envoi vers %1.</translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %1 • %2</source>
        <extracomment>%1 is the server&apos;s name; %2 is the operator, e.g. &quot;Measurement Lab&quot;.</extracomment>
        <translation>Serveur&#xa0;: %1 • %2</translation>
    </message>
    <message id="speedTest.subtitle.completed">
        <source>Last run %1 using %2.</source>
        <extracomment>%1 is a time of day (e.g. 15:41); %2 is the server&apos;s name.</extracomment>
        <translation>Dernier test à %1 via %2.</translation>
    </message>
    <message id="speedTest.footnote">
        <source>Runs on demand using %1. Measurements may be published by M-Lab.</source>
        <extracomment>%1 is a server&apos;s name, or the text of speedTest.server.nearestMLab.</extracomment>
        <translation>Lancé à la demande via %1. M-Lab peut publier les mesures.</translation>
    </message>
    <message id="speedTest.server.nearestMLab">
        <source>the nearest M-Lab server</source>
        <extracomment>Fills %1 of speedTest.footnote: &quot;Runs on demand using the nearest M-Lab server.&quot;</extracomment>
        <translation>le serveur M-Lab le plus proche</translation>
    </message>
    <message id="speedTest.provider">
        <source>Measurement Lab</source>
        <extracomment>A proper name: usually left as it is.</extracomment>
        <translation>Measurement Lab</translation>
    </message>
    <message id="speedTest.server.notFound">
        <source>M-Lab could not find a nearby test server.</source>
        <translation>M-Lab n&apos;a trouvé aucun serveur de test à proximité.</translation>
    </message>
    <message id="speedTest.upload.failed">
        <source>Upload test failed before completion.</source>
        <translation>Le test d&apos;envoi s&apos;est interrompu avant la fin.</translation>
    </message>
    <message id="speedTest.download.stopped">
        <source>The M-Lab server stopped sending data during the download test.</source>
        <translation>Le serveur M-Lab a cessé d&apos;envoyer des données pendant le test de réception.</translation>
    </message>
    <message id="speedTest.upload.stopped">
        <source>The M-Lab server stopped receiving data during the upload test.</source>
        <translation>Le serveur M-Lab a cessé de recevoir des données pendant le test d&apos;envoi.</translation>
    </message>
    <message id="speedTest.timeout">
        <source>The M-Lab speed test timed out.</source>
        <translation>Le test de débit M-Lab a expiré.</translation>
    </message>
    <message id="speedTest.response.failed">
        <source>Speed test failed to receive a response.</source>
        <translation>Le test de débit n&apos;a reçu aucune réponse.</translation>
    </message>
    <message id="speedTest.downloadURL.invalid">
        <source>M-Lab server returned an invalid download URL.</source>
        <translation>Le serveur M-Lab a renvoyé une adresse de réception non valide.</translation>
    </message>
    <message id="speedTest.uploadURL.invalid">
        <source>M-Lab server returned an invalid upload URL.</source>
        <translation>Le serveur M-Lab a renvoyé une adresse d&apos;envoi non valide.</translation>
    </message>
    <message id="speedTest.httpError">
        <source>M-Lab server returned an error (HTTP %1).</source>
        <extracomment>%1 is an HTTP status code, e.g. 503.</extracomment>
        <translation>Le serveur M-Lab a renvoyé une erreur (HTTP %1).</translation>
    </message>
    <message id="channelTraffic.title">
        <source>Channel Traffic</source>
        <translation>Occupation des canaux</translation>
    </message>
    <message id="channelTraffic.description">
        <source>Nearby Wi-Fi network density by channel.</source>
        <translation>Densité des réseaux Wi-Fi voisins par canal.</translation>
    </message>
    <message id="channelTraffic.recommendedChannels">
        <source>Recommended Channels</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Canaux conseillés</translation>
    </message>
    <message id="channelTraffic.currentChannel">
        <source>Current Channel</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Canal actuel</translation>
    </message>
    <message id="channelTraffic.noRecommendation">
        <source>No recommendation available</source>
        <extracomment>Value of the Recommended Channels card, half the panel wide; may take two lines.</extracomment>
        <translation>Aucune recommandation</translation>
    </message>
    <message id="channelTraffic.recommendation.separator">
        <source> or </source>
        <extracomment>Joins two channel numbers: &quot;36 or 149&quot;. Keep the spaces on both sides.</extracomment>
        <translation> ou </translation>
    </message>
    <message id="channelTraffic.profileScope">
        <source>Saved recommendations are scoped to this network profile.</source>
        <translation>Les recommandations enregistrées valent pour ce profil de réseau uniquement.</translation>
    </message>
    <message id="channelTraffic.footnote">
        <source>Bars are relative to the busiest detected channel in this scan.</source>
        <translation>Les barres sont relatives au canal le plus chargé de ce balayage.</translation>
    </message>
    <message id="channelTraffic.lastScan">
        <source>Last scan %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Dernier balayage à %1</translation>
    </message>
    <message id="channelTraffic.empty.band">
        <source>No nearby %1 networks detected.</source>
        <extracomment>%1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>Aucun réseau %1 détecté à proximité.</translation>
    </message>
    <message id="channelTraffic.notConnected.band">
        <source>Not connected to %1</source>
        <extracomment>Value of the Current Channel card, half the panel wide, when this computer is not on the band shown; may take two lines. %1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>Non connecté en %1</translation>
    </message>
    <message id="metric.rate.title">
        <source>Rate</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Débit</translation>
    </message>
    <message id="metric.rate.definition">
        <source>Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.</source>
        <translation>Le débit du lien est la vitesse de connexion négociée entre cet ordinateur et le point d&apos;accès Wi-Fi. Plus il est élevé, plus la liaison radio peut transporter de données dans les conditions actuelles.</translation>
    </message>
    <message id="metric.snr.title">
        <source>SNR</source>
        <extracomment>Abbreviation of signal-to-noise ratio, title of a small tile.</extracomment>
        <translation>SNR</translation>
    </message>
    <message id="metric.snr.definition">
        <source>SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.</source>
        <translation>Le SNR, ou rapport signal/bruit, mesure de combien le signal Wi-Fi dépasse le bruit de fond. Un SNR plus élevé signifie en général une connexion plus propre et plus fiable.</translation>
    </message>
    <message id="metric.signal.title">
        <source>Signal</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Signal</translation>
    </message>
    <message id="metric.signal.definition">
        <source>Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.</source>
        <translation>Le signal est la puissance Wi-Fi reçue, en dBm. Plus la valeur est proche de zéro, plus il est fort&#xa0;: -50&#xa0;dBm est plus fort que -80&#xa0;dBm.</translation>
    </message>
    <message id="metric.noise.title">
        <source>Noise</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Bruit</translation>
    </message>
    <message id="metric.noise.definition">
        <source>Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.</source>
        <translation>Le bruit est l&apos;interférence radio de fond, mesurée en dBm. Plus la valeur est négative, mieux c&apos;est{NB}: l&apos;environnement radio est plus calme.</translation>
    </message>
    <message id="metric.latency.title">
        <source>Latency</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Latence</translation>
    </message>
    <message id="metric.latency.definition">
        <source>Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.</source>
        <translation>La latence est le temps d&apos;aller-retour jusqu&apos;à votre routeur. Plus elle est faible, plus votre réseau local répond vite et paraît réactif.</translation>
    </message>
    <message id="metric.quality.title">
        <source>Quality</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Qualité</translation>
    </message>
    <message id="metric.quality.definition">
        <source>Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.</source>
        <translation>La qualité est une note globale de la liaison Wi-Fi, calculée à partir de la puissance du signal, du rapport signal/bruit et du débit du lien. Un pourcentage plus élevé indique une liaison sans fil plus forte et plus stable.</translation>
    </message>
    <message id="metric.noise.estimated">
        <source>est.</source>
        <extracomment>Short mark beside a noise value that the adapter did not measure but Pelorin estimated (&quot;estimated&quot;).</extracomment>
        <translation>estim.</translation>
    </message>
    <message id="hero.band">
        <source>Band</source>
        <extracomment>Caption above the Wi-Fi band (e.g. 5 GHz) in the panel&apos;s header.</extracomment>
        <translation>Bande</translation>
    </message>
    <message id="hero.protocol">
        <source>Protocol</source>
        <extracomment>Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel&apos;s header.</extracomment>
        <translation>Norme</translation>
    </message>
    <message id="hero.channel">
        <source>Channel</source>
        <extracomment>Caption above the channel number in the panel&apos;s header.</extracomment>
        <translation>Canal</translation>
    </message>
    <message id="ipAddresses.title">
        <source>IP Addresses</source>
        <translation>Adresses IP</translation>
    </message>
    <message id="ipAddresses.local">
        <source>Local</source>
        <extracomment>The computer&apos;s own address in the local network.</extracomment>
        <translation>Locale</translation>
    </message>
    <message id="ipAddresses.external">
        <source>External</source>
        <extracomment>The address the internet sees.</extracomment>
        <translation>Publique</translation>
    </message>
    <message id="ipAddresses.fetching">
        <source>Fetching...</source>
        <translation>Récupération…</translation>
    </message>
    <message id="ipAddresses.copy">
        <source>Copy</source>
        <extracomment>Button that copies an address; replaced by ipAddresses.copied for a moment after a click.</extracomment>
        <translation>Copier</translation>
    </message>
    <message id="ipAddresses.copied">
        <source>Copied</source>
        <extracomment>Replaces ipAddresses.copy on the button for a moment after a click; about as short.</extracomment>
        <translation>Copiée</translation>
    </message>
    <message id="settings.back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="footer.updatedAt">
        <source>Updated %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Mis à jour à %1</translation>
    </message>
    <message id="accessibility.monitoringPaused">
        <source>Monitoring paused</source>
        <extracomment>Read by screen readers and shown as the tray icon&apos;s tooltip while monitoring is paused.</extracomment>
        <translation>Surveillance en pause</translation>
    </message>
    <message id="tray.open">
        <source>Open Pelorin</source>
        <translation>Ouvrir Pelorin</translation>
    </message>
    <message id="accessibility.copyLocalAddress">
        <source>Copy local address</source>
        <translation>Copier l&apos;adresse locale</translation>
    </message>
    <message id="accessibility.copyExternalAddress">
        <source>Copy external address</source>
        <translation>Copier l&apos;adresse publique</translation>
    </message>
    <message id="accessibility.labelledValue">
        <source>%1: %2</source>
        <extracomment>Read by screen readers. %1 is what is measured (&quot;Rate&quot;); %2 is the value with its unit (&quot;866 Mbps&quot;).</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message id="wifi.interface">
        <source>Wi-Fi</source>
        <extracomment>Generic name of the Wi-Fi link when the network&apos;s name is hidden.</extracomment>
        <translation>Wi-Fi</translation>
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
        <translation>Non connecté</translation>
    </message>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <extracomment>Shown in place of a value that cannot be read, e.g. a network name in the History table.</extracomment>
        <translation>Indisponible</translation>
    </message>
    <message id="wifi.noActiveLink">
        <source>No active Wi-Fi link</source>
        <translation>Aucune liaison Wi-Fi active</translation>
    </message>
    <message id="wifi.turnedOff">
        <source>Wi-Fi is turned off</source>
        <extracomment>No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.</extracomment>
        <translation>Le Wi-Fi est désactivé</translation>
    </message>
    <message id="wifi.turnedOff.short">
        <source>Wi-Fi is turned off.</source>
        <translation>Le Wi-Fi est désactivé.</translation>
    </message>
    <message id="wifi.enableForStats">
        <source>Enable Wi-Fi to see live stats</source>
        <translation>Activez le Wi-Fi pour voir les mesures en direct</translation>
    </message>
    <message id="wifi.noAdapter">
        <source>No Wi-Fi adapter</source>
        <translation>Aucun adaptateur Wi-Fi</translation>
    </message>
    <message id="wifi.noAdapter.description">
        <source>This computer has no Wi-Fi adapter.</source>
        <translation>Cet ordinateur n&apos;a pas d&apos;adaptateur Wi-Fi.</translation>
    </message>
    <message id="wifi.adapterNotFound">
        <source>Wi-Fi adapter %1 not found</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>Adaptateur Wi-Fi %1 introuvable</translation>
    </message>
    <message id="wifi.adapterNotFound.description">
        <source>Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name.</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>Pelorin doit surveiller %1, mais cet ordinateur n&apos;a aucun adaptateur Wi-Fi de ce nom.</translation>
    </message>
    <message id="wifi.connected">
        <source>Wi-Fi connected</source>
        <translation>Wi-Fi connecté</translation>
    </message>
    <message id="wifi.scan.failed">
        <source>Unable to scan nearby Wi-Fi networks.</source>
        <translation>Impossible de rechercher les réseaux Wi-Fi voisins.</translation>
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
        <translation>Canal %1</translation>
    </message>
    <message id="status.excellent">
        <source>Excellent</source>
        <extracomment>One word for a link in excellent state.</extracomment>
        <translation>Excellente</translation>
    </message>
    <message id="status.good">
        <source>Healthy</source>
        <extracomment>One word for a link in good state.</extracomment>
        <translation>Bonne</translation>
    </message>
    <message id="status.fair">
        <source>Watch it</source>
        <extracomment>One or two words for a link that is usable but drifting.</extracomment>
        <translation>À surveiller</translation>
    </message>
    <message id="status.poor">
        <source>Unstable</source>
        <extracomment>One word for a link in poor state.</extracomment>
        <translation>Instable</translation>
    </message>
    <message id="status.offline">
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message id="status.excellent.fallback">
        <source>Strong signal and clean airspace</source>
        <extracomment>Line under the status word of an excellent link when no latency is known.</extracomment>
        <translation>Signal fort et ondes dégagées</translation>
    </message>
    <message id="status.excellent.latency">
        <source>Fast link, %1 ms to %2</source>
        <extracomment>%1 is the router&apos;s latency in whole milliseconds; %2 is the router&apos;s address.</extracomment>
        <translation>Liaison rapide, %1&#xa0;ms jusqu&apos;à %2</translation>
    </message>
    <message id="status.good.format">
        <source>Stable link with %1 dB SNR</source>
        <extracomment>%1 is the signal-to-noise ratio in dB, e.g. 32.</extracomment>
        <translation>Liaison stable, SNR de %1&#xa0;dB</translation>
    </message>
    <message id="status.fair.format">
        <source>Usable, but signal is drifting at %1 dBm</source>
        <extracomment>%1 is the signal strength in dBm, e.g. -72.</extracomment>
        <translation>Utilisable, mais le signal fluctue à %1&#xa0;dBm</translation>
    </message>
    <message id="status.poor.description">
        <source>Weak signal or heavy interference</source>
        <translation>Signal faible ou fortes interférences</translation>
    </message>
    <message id="unit.mbps">
        <source>%1 Mbps</source>
        <extracomment>%1 is a number already written for the language, e.g. &quot;94.3&quot; or &quot;94,3&quot;.</extracomment>
        <translation>%1&#xa0;Mbit/s</translation>
    </message>
    <message id="unit.ms">
        <source>%1 ms</source>
        <extracomment>%1 is a whole number of milliseconds.</extracomment>
        <translation>%1&#xa0;ms</translation>
    </message>
    <message id="unit.seconds">
        <source>%1s</source>
        <extracomment>%1 is a number already written for the language, e.g. &quot;2.5&quot; or &quot;2,5&quot;. No space in English: &quot;2.5s&quot;.</extracomment>
        <translation>%1&#xa0;s</translation>
    </message>
    <message id="unit.db">
        <source>%1 dB</source>
        <extracomment>%1 is a whole number of decibels.</extracomment>
        <translation>%1&#xa0;dB</translation>
    </message>
    <message id="unit.dbm">
        <source>%1 dBm</source>
        <extracomment>%1 is a whole number of decibel-milliwatts, usually negative.</extracomment>
        <translation>%1&#xa0;dBm</translation>
    </message>
    <message id="speedTest.decoding.corrupted">
        <source>The server list could not be read because it is not in the expected format.</source>
        <translation>Impossible de lire la liste des serveurs&#xa0;: elle n&apos;est pas au format attendu.</translation>
    </message>
    <message id="speedTest.decoding.missingValue">
        <source>The server list could not be read because a required value is missing.</source>
        <translation>Impossible de lire la liste des serveurs&#xa0;: une valeur obligatoire manque.</translation>
    </message>
    <message id="accessibility.pelorinLogo">
        <source>Pelorin</source>
        <translation>Pelorin</translation>
    </message>
    <message id="settings.startAtLogin">
        <source>Start at Login</source>
        <extracomment>Caption of the switch that starts Pelorin when the user logs in.</extracomment>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message id="settings.startAtLoginHelp">
        <source>Opens Pelorin in the tray when you log in to this desktop.</source>
        <translation>Ouvre Pelorin dans la zone de notification quand vous vous connectez à ce bureau.</translation>
    </message>
    <message id="channelTraffic.scan">
        <source>Scan for nearby networks</source>
        <translation>Rechercher les réseaux voisins</translation>
    </message>
    <message id="channelTraffic.scanning">
        <source>Scanning for nearby networks</source>
        <translation>Recherche des réseaux voisins</translation>
    </message>
    <message id="channelTraffic.chart">
        <source>Networks per channel</source>
        <translation>Réseaux par canal</translation>
    </message>
    <message id="channelTraffic.bar.empty">
        <source>Channel %1: no networks</source>
        <extracomment>%1 is the channel number; the bar has no networks.</extracomment>
        <translation>Canal %1&#xa0;: aucun réseau</translation>
    </message>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <extracomment>What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g. &quot;-48 dBm&quot;; %3 the average signal. The English for one network says &quot;signal %2&quot; and leaves out %3, then the same value; a form that also serves other counts (21, say) needs %3.</extracomment>
        <translation>
            <numerusform>Canal %1&#xa0;: %n réseau, signal %2</numerusform>
            <numerusform>Canal %1&#xa0;: %n réseaux, le plus fort %2, moyenne %3</numerusform>
        </translation>
    </message>
    <message id="history.title">
        <source>%1 History</source>
        <extracomment>%1 is a metric&apos;s title (&quot;Signal&quot;): the chart&apos;s name and the button that opens it.</extracomment>
        <translation>Historique&#xa0;: %1</translation>
    </message>
    <message id="history.range.day">
        <source>24 Hours</source>
        <translation>24&#xa0;heures</translation>
    </message>
    <message id="history.range.week">
        <source>7 Days</source>
        <translation>7&#xa0;jours</translation>
    </message>
    <message id="history.summary">
        <source>Last %1: from %2 to %3. Worst hour: %4, %5 on average.</source>
        <extracomment>What the chart says to a screen reader. %1 the span (&quot;24 Hours&quot;), %2 and %3 the lowest and highest value with their units, %4 the start of the worst hour (a day and time), %5 that hour&apos;s mean with its unit.</extracomment>
        <translation>Sur %1&#xa0;: de %2 à %3. Pire heure&#xa0;: %4, %5 en moyenne.</translation>
    </message>
    <message id="history.empty">
        <source>Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs.</source>
        <extracomment>Shown in place of the chart when no minute of the span is stored. %1 the span (&quot;7 Days&quot;).</extracomment>
        <translation>Sur %1&#xa0;: rien d&apos;enregistré pour l&apos;instant. Pelorin note la connexion minute par minute tant qu&apos;il tourne.</translation>
    </message>
</context>
</TS>
