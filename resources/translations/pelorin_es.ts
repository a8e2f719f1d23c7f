<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="dashboard.tab.wifiStats">
        <source>WiFi Stats</source>
        <extracomment>The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.</extracomment>
        <translation>Datos Wi-Fi</translation>
    </message>
    <message id="dashboard.tab.internetSpeed">
        <source>Internet Speed</source>
        <extracomment>The second tab: the speed test. Keep it short.</extracomment>
        <translation>Velocidad</translation>
    </message>
    <message id="dashboard.tab.channelTraffic">
        <source>Channel Traffic</source>
        <extracomment>The third tab: nearby networks per radio channel. Keep it short.</extracomment>
        <translation>Canales</translation>
    </message>
    <message id="speedTest.tab.now">
        <source>Test Now</source>
        <extracomment>Sub-tab that shows the speed test you can run now.</extracomment>
        <translation>Probar ahora</translation>
    </message>
    <message id="speedTest.tab.history">
        <source>History</source>
        <extracomment>Sub-tab that lists earlier speed-test results.</extracomment>
        <translation>Historial</translation>
    </message>
    <message id="settings.title">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="settings.subtitle">
        <source>Manage location access and monitoring behavior.</source>
        <translation>Gestiona el acceso a la ubicación y la supervisión.</translation>
    </message>
    <message id="settings.networkNameAccess">
        <source>Network Name Access</source>
        <extracomment>Title of the settings card about the location permission that network names need.</extracomment>
        <translation>Acceso al nombre de la red</translation>
    </message>
    <message id="settings.pollingInterval">
        <source>Polling Interval</source>
        <translation>Intervalo de lectura</translation>
    </message>
    <message id="settings.pollingIntervalHelp">
        <source>Choose how often Pelorin refreshes Wi-Fi stats.</source>
        <translation>Elige cada cuánto actualiza Pelorin los datos Wi-Fi.</translation>
    </message>
    <message id="settings.speedTestServer">
        <source>Speed Test Server</source>
        <translation>Servidor de pruebas</translation>
    </message>
    <message id="settings.refresh">
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message id="settings.refreshing">
        <source>Refreshing...</source>
        <translation>Actualizando…</translation>
    </message>
    <message id="settings.nearestServer">
        <source>Nearest server</source>
        <translation>Servidor más cercano</translation>
    </message>
    <message id="settings.speedTestServerHelp">
        <source>Default uses M-Lab&apos;s nearest server. Pick a specific server to keep tests pinned to that location.</source>
        <translation>De forma predeterminada se usa el servidor de M-Lab más cercano. Elige un servidor concreto para que las pruebas se hagan siempre desde ese lugar.</translation>
    </message>
    <message id="settings.speedTestData">
        <source>Speed Test Data</source>
        <translation>Datos de las pruebas</translation>
    </message>
    <message id="settings.clearSpeedTestData">
        <source>Clear Stored Data</source>
        <translation>Borrar datos guardados</translation>
    </message>
    <message id="settings.speedTestDataCleared">
        <source>Deletes saved speed test history, the last result, the selected server, and the link history.</source>
        <translation>Borra el historial de pruebas de velocidad, el último resultado, el servidor elegido y el historial de la conexión.</translation>
    </message>
    <message id="settings.speedTestServer.refreshFailed">
        <source>Couldn&apos;t refresh speed test servers: %1</source>
        <extracomment>%1 is the error message of the failed refresh.</extracomment>
        <translation>No se pudieron actualizar los servidores de prueba: %1</translation>
    </message>
    <message id="common.poweredBy">
        <source>powered by</source>
        <extracomment>Shown before the Pelorin wordmark at the foot of the settings screen: &quot;powered by [Pelorin]&quot;.</extracomment>
        <translation>con tecnología de</translation>
    </message>
    <message id="location.requestAccess">
        <source>Request Location Access</source>
        <translation>Permitir acceso a la ubicación</translation>
    </message>
    <message id="location.revokeAccess">
        <source>Revoque Location Access</source>
        <extracomment>Button that opens the desktop&apos;s privacy settings to take location access back (&quot;revoke&quot;; the English spelling is the product&apos;s own).</extracomment>
        <translation>Revocar acceso a la ubicación</translation>
    </message>
    <message id="location.checkAccess">
        <source>Check Location Access</source>
        <extracomment>Button shown when the location permission is in an unknown state.</extracomment>
        <translation>Comprobar acceso a la ubicación</translation>
    </message>
    <message id="permission.enabled">
        <source>Location access is enabled. The app can show SSID and related Wi-Fi metadata.</source>
        <translation>El acceso a la ubicación está permitido. La aplicación puede mostrar el SSID y los datos Wi-Fi relacionados.</translation>
    </message>
    <message id="permission.notDetermined">
        <source>Grant location access if you want the app to show the current Wi-Fi network name.</source>
        <translation>Permite el acceso a la ubicación si quieres que la aplicación muestre el nombre de la red Wi-Fi actual.</translation>
    </message>
    <message id="permission.denied">
        <source>Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop&apos;s settings.</source>
        <translation>El acceso a la ubicación está denegado. Este equipo ocultará el SSID y el BSSID hasta que se conceda el acceso en la configuración del escritorio.</translation>
    </message>
    <message id="permission.unknown">
        <source>Authorization state is unknown.</source>
        <translation>Se desconoce el estado de la autorización.</translation>
    </message>
    <message id="footer.allowLocation">
        <source>Allow Location for SSID Names</source>
        <extracomment>Footer button that asks for location access so the network name (SSID) can be shown.</extracomment>
        <translation>Permitir ubicación para ver el SSID</translation>
    </message>
    <message id="speedTest.title">
        <source>Internet Speed</source>
        <translation>Velocidad de Internet</translation>
    </message>
    <message id="speedMetric.download">
        <source>Download</source>
        <extracomment>Title of the speed test&apos;s download tile, beside a symbol; one short word.</extracomment>
        <translation>Descarga</translation>
    </message>
    <message id="speedMetric.upload">
        <source>Upload</source>
        <extracomment>Title of the speed test&apos;s upload tile, beside a symbol; one short word.</extracomment>
        <translation>Subida</translation>
    </message>
    <message id="speedTest.history.network">
        <source>Network</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Red</translation>
    </message>
    <message id="speedTest.history.server">
        <source>Server</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>Servidor</translation>
    </message>
    <message id="speedTest.history.server.tooltip">
        <source>Test server: %1</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Servidor de prueba: %1</translation>
    </message>
    <message id="speedTest.empty.title">
        <source>No Speed Tests Yet</source>
        <translation>Aún no hay pruebas</translation>
    </message>
    <message id="speedTest.empty.message">
        <source>Run a test to start collecting history.</source>
        <translation>Haz una prueba para empezar el historial.</translation>
    </message>
    <message id="speedTest.failed.subtitle">
        <source>The speed test could not be completed.</source>
        <translation>No se pudo completar la prueba de velocidad.</translation>
    </message>
    <message id="speedTest.button.run">
        <source>Run Test</source>
        <translation>Iniciar prueba</translation>
    </message>
    <message id="speedTest.button.runAgain">
        <source>Run Again</source>
        <extracomment>The speed test&apos;s button once a test has finished.</extracomment>
        <translation>Repetir</translation>
    </message>
    <message id="speedTest.button.testing">
        <source>Testing...</source>
        <translation>Probando…</translation>
    </message>
    <message id="speedTest.phase.locating">
        <source>Finding server</source>
        <extracomment>Short title of the speed test&apos;s first step.</extracomment>
        <translation>Buscando servidor</translation>
    </message>
    <message id="speedTest.phase.download">
        <source>Download test</source>
        <translation>Prueba de descarga</translation>
    </message>
    <message id="speedTest.phase.upload">
        <source>Upload test</source>
        <translation>Prueba de subida</translation>
    </message>
    <message id="speedTest.progress.locating">
        <source>Choosing the nearest M-Lab server.</source>
        <translation>Eligiendo el servidor de M-Lab más cercano.</translation>
    </message>
    <message id="speedTest.progress.download.selected">
        <source>Downloading from the selected M-Lab server.</source>
        <translation>Descargando del servidor de M-Lab elegido.</translation>
    </message>
    <message id="speedTest.progress.upload.selected">
        <source>Uploading to the selected M-Lab server.</source>
        <translation>Subiendo al servidor de M-Lab elegido.</translation>
    </message>
    <message id="speedTest.progress.download.server">
        <source>Downloading from %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Descargando de %1.</translation>
    </message>
    <message id="speedTest.progress.upload.server">
        <source>Uploading to %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>Subiendo a %1.</translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %1 • %2</source>
        <extracomment>%1 is the server&apos;s name; %2 is the operator, e.g. &quot;Measurement Lab&quot;.</extracomment>
        <translation>Servidor: %1 • %2</translation>
    </message>
    <message id="speedTest.subtitle.completed">
        <source>Last run %1 using %2.</source>
        <extracomment>%1 is a time of day (e.g. 15:41); %2 is the server&apos;s name.</extracomment>
        <translation>Última prueba a las %1 con %2.</translation>
    </message>
    <message id="speedTest.footnote">
        <source>Runs on demand using %1. Measurements may be published by M-Lab.</source>
        <extracomment>%1 is a server&apos;s name, or the text of speedTest.server.nearestMLab.</extracomment>
        <translation>Se ejecuta cuando lo pides, con %1. M-Lab puede publicar las mediciones.</translation>
    </message>
    <message id="speedTest.server.nearestMLab">
        <source>the nearest M-Lab server</source>
        <extracomment>Fills %1 of speedTest.footnote: &quot;Runs on demand using the nearest M-Lab server.&quot;</extracomment>
        <translation>el servidor de M-Lab más cercano</translation>
    </message>
    <message id="speedTest.provider">
        <source>Measurement Lab</source>
        <extracomment>A proper name: usually left as it is.</extracomment>
        <translation>Measurement Lab</translation>
    </message>
    <message id="speedTest.server.notFound">
        <source>M-Lab could not find a nearby test server.</source>
        <translation>M-Lab no encontró ningún servidor de prueba cercano.</translation>
    </message>
    <message id="speedTest.upload.failed">
        <source>Upload test failed before completion.</source>
        <translation>La prueba de subida se interrumpió antes de terminar.</translation>
    </message>
    <message id="speedTest.download.stopped">
        <source>The M-Lab server stopped sending data during the download test.</source>
        <translation>El servidor de M-Lab dejó de enviar datos durante la prueba de descarga.</translation>
    </message>
    <message id="speedTest.upload.stopped">
        <source>The M-Lab server stopped receiving data during the upload test.</source>
        <translation>El servidor de M-Lab dejó de recibir datos durante la prueba de subida.</translation>
    </message>
    <message id="speedTest.timeout">
        <source>The M-Lab speed test timed out.</source>
        <translation>Se agotó el tiempo de la prueba de velocidad de M-Lab.</translation>
    </message>
    <message id="speedTest.response.failed">
        <source>Speed test failed to receive a response.</source>
        <translation>La prueba de velocidad no recibió respuesta.</translation>
    </message>
    <message id="speedTest.downloadURL.invalid">
        <source>M-Lab server returned an invalid download URL.</source>
        <translation>El servidor de M-Lab devolvió una dirección de descarga no válida.</translation>
    </message>
    <message id="speedTest.uploadURL.invalid">
        <source>M-Lab server returned an invalid upload URL.</source>
        <translation>El servidor de M-Lab devolvió una dirección de subida no válida.</translation>
    </message>
    <message id="speedTest.httpError">
        <source>M-Lab server returned an error (HTTP %1).</source>
        <extracomment>%1 is an HTTP status code, e.g. 503.</extracomment>
        <translation>El servidor de M-Lab devolvió un error (HTTP %1).</translation>
    </message>
    <message id="channelTraffic.title">
        <source>Channel Traffic</source>
        <translation>Ocupación de canales</translation>
    </message>
    <message id="channelTraffic.description">
        <source>Nearby Wi-Fi network density by channel.</source>
        <translation>Densidad de redes Wi-Fi cercanas por canal.</translation>
    </message>
    <message id="channelTraffic.recommendedChannels">
        <source>Recommended Channels</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Canales recomendados</translation>
    </message>
    <message id="channelTraffic.currentChannel">
        <source>Current Channel</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>Canal actual</translation>
    </message>
    <message id="channelTraffic.noRecommendation">
        <source>No recommendation available</source>
        <extracomment>Value of the Recommended Channels card, half the panel wide; may take two lines.</extracomment>
        <translation>Sin recomendación</translation>
    </message>
    <message id="channelTraffic.recommendation.separator">
        <source> or </source>
        <extracomment>Joins two channel numbers: &quot;36 or 149&quot;. Keep the spaces on both sides.</extracomment>
        <translation> o </translation>
    </message>
    <message id="channelTraffic.profileScope">
        <source>Saved recommendations are scoped to this network profile.</source>
        <translation>Las recomendaciones guardadas solo valen para este perfil de red.</translation>
    </message>
    <message id="channelTraffic.footnote">
        <source>Bars are relative to the busiest detected channel in this scan.</source>
        <translation>Las barras son relativas al canal más ocupado de este escaneo.</translation>
    </message>
    <message id="channelTraffic.lastScan">
        <source>Last scan %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Último escaneo a las %1</translation>
    </message>
    <message id="channelTraffic.empty.band">
        <source>No nearby %1 networks detected.</source>
        <extracomment>%1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>No se detectaron redes de %1 cercanas.</translation>
    </message>
    <message id="channelTraffic.notConnected.band">
        <source>Not connected to %1</source>
        <extracomment>Value of the Current Channel card, half the panel wide, when this computer is not on the band shown; may take two lines. %1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>Sin conexión en %1</translation>
    </message>
    <message id="metric.rate.title">
        <source>Rate</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Velocidad</translation>
    </message>
    <message id="metric.rate.definition">
        <source>Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.</source>
        <translation>La velocidad del enlace es la velocidad de conexión negociada entre este equipo y el punto de acceso Wi-Fi. Cuanto más alta, más datos puede transportar el enlace de radio en las condiciones actuales.</translation>
    </message>
    <message id="metric.snr.title">
        <source>SNR</source>
        <extracomment>Abbreviation of signal-to-noise ratio, title of a small tile.</extracomment>
        <translation>SNR</translation>
    </message>
    <message id="metric.snr.definition">
        <source>SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.</source>
        <translation>La SNR, o relación señal/ruido, mide cuánto más fuerte es la señal Wi-Fi que el ruido de fondo. Una SNR más alta suele indicar una conexión más limpia y fiable.</translation>
    </message>
    <message id="metric.signal.title">
        <source>Signal</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Señal</translation>
    </message>
    <message id="metric.signal.definition">
        <source>Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.</source>
        <translation>La señal es la intensidad Wi-Fi recibida, en dBm. Cuanto más cerca de cero, más fuerte: -50&#xa0;dBm es más fuerte que -80&#xa0;dBm.</translation>
    </message>
    <message id="metric.noise.title">
        <source>Noise</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Ruido</translation>
    </message>
    <message id="metric.noise.definition">
        <source>Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.</source>
        <translation>El ruido es la interferencia de radio de fondo, medida en dBm. Cuanto más negativo, mejor: indica un entorno inalámbrico más tranquilo.</translation>
    </message>
    <message id="metric.latency.title">
        <source>Latency</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Latencia</translation>
    </message>
    <message id="metric.latency.definition">
        <source>Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.</source>
        <translation>La latencia es el tiempo de ida y vuelta hasta tu router. Una latencia más baja significa que tu red local responde más rápido y en general se nota más ágil.</translation>
    </message>
    <message id="metric.quality.title">
        <source>Quality</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>Calidad</translation>
    </message>
    <message id="metric.quality.definition">
        <source>Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.</source>
        <translation>La calidad es una puntuación global del estado del Wi-Fi, calculada a partir de la intensidad de la señal, la relación señal/ruido y la velocidad del enlace. Un porcentaje más alto indica un enlace inalámbrico más fuerte y estable.</translation>
    </message>
    <message id="metric.noise.estimated">
        <source>est.</source>
        <extracomment>Short mark beside a noise value that the adapter did not measure but Pelorin estimated (&quot;estimated&quot;).</extracomment>
        <translation>aprox.</translation>
    </message>
    <message id="hero.band">
        <source>Band</source>
        <extracomment>Caption above the Wi-Fi band (e.g. 5 GHz) in the panel&apos;s header.</extracomment>
        <translation>Banda</translation>
    </message>
    <message id="hero.protocol">
        <source>Protocol</source>
        <extracomment>Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel&apos;s header.</extracomment>
        <translation>Estándar</translation>
    </message>
    <message id="hero.channel">
        <source>Channel</source>
        <extracomment>Caption above the channel number in the panel&apos;s header.</extracomment>
        <translation>Canal</translation>
    </message>
    <message id="ipAddresses.title">
        <source>IP Addresses</source>
        <translation>Direcciones IP</translation>
    </message>
    <message id="ipAddresses.local">
        <source>Local</source>
        <extracomment>The computer&apos;s own address in the local network.</extracomment>
        <translation>Local</translation>
    </message>
    <message id="ipAddresses.external">
        <source>External</source>
        <extracomment>The address the internet sees.</extracomment>
        <translation>Pública</translation>
    </message>
    <message id="ipAddresses.fetching">
        <source>Fetching...</source>
        <translation>Obteniendo…</translation>
    </message>
    <message id="ipAddresses.copy">
        <source>Copy</source>
        <extracomment>Button that copies an address; replaced by ipAddresses.copied for a moment after a click.</extracomment>
        <translation>Copiar</translation>
    </message>
    <message id="ipAddresses.copied">
        <source>Copied</source>
        <extracomment>Replaces ipAddresses.copy on the button for a moment after a click; about as short.</extracomment>
        <translation>Copiada</translation>
    </message>
    <message id="settings.back">
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message id="footer.updatedAt">
        <source>Updated %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>Actualizado a las %1</translation>
    </message>
    <message id="accessibility.monitoringPaused">
        <source>Monitoring paused</source>
        <extracomment>Read by screen readers and shown as the tray icon&apos;s tooltip while monitoring is paused.</extracomment>
        <translation>Supervisión en pausa</translation>
    </message>
    <message id="tray.open">
        <source>Open Pelorin</source>
        <translation>Abrir Pelorin</translation>
    </message>
    <message id="accessibility.copyLocalAddress">
        <source>Copy local address</source>
        <translation>Copiar la dirección local</translation>
    </message>
    <message id="accessibility.copyExternalAddress">
        <source>Copy external address</source>
        <translation>Copiar la dirección pública</translation>
    </message>
    <message id="accessibility.labelledValue">
        <source>%1: %2</source>
        <extracomment>Read by screen readers. %1 is what is measured (&quot;Rate&quot;); %2 is the value with its unit (&quot;866 Mbps&quot;).</extracomment>
        <translation>%1: %2</translation>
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
        <translation>Sin conexión</translation>
    </message>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <extracomment>Shown in place of a value that cannot be read, e.g. a network name in the History table.</extracomment>
        <translation>No disponible</translation>
    </message>
    <message id="wifi.noActiveLink">
        <source>No active Wi-Fi link</source>
        <translation>Ningún enlace Wi-Fi activo</translation>
    </message>
    <message id="wifi.turnedOff">
        <source>Wi-Fi is turned off</source>
        <extracomment>No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.</extracomment>
        <translation>El Wi-Fi está desactivado</translation>
    </message>
    <message id="wifi.turnedOff.short">
        <source>Wi-Fi is turned off.</source>
        <translation>El Wi-Fi está desactivado.</translation>
    </message>
    <message id="wifi.enableForStats">
        <source>Enable Wi-Fi to see live stats</source>
        <translation>Activa el Wi-Fi para ver los datos en directo</translation>
    </message>
    <message id="wifi.noAdapter">
        <source>No Wi-Fi adapter</source>
        <translation>Sin adaptador Wi-Fi</translation>
    </message>
    <message id="wifi.noAdapter.description">
        <source>This computer has no Wi-Fi adapter.</source>
        <translation>Este equipo no tiene adaptador Wi-Fi.</translation>
    </message>
    <message id="wifi.adapterNotFound">
        <source>Wi-Fi adapter %1 not found</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>No se encuentra el adaptador Wi-Fi %1</translation>
    </message>
    <message id="wifi.adapterNotFound.description">
        <source>Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name.</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>Pelorin está configurado para vigilar %1, pero este equipo no tiene ningún adaptador Wi-Fi con ese nombre.</translation>
    </message>
    <message id="wifi.connected">
        <source>Wi-Fi connected</source>
        <translation>Wi-Fi conectado</translation>
    </message>
    <message id="wifi.scan.failed">
        <source>Unable to scan nearby Wi-Fi networks.</source>
        <translation>No se pudieron buscar las redes Wi-Fi cercanas.</translation>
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
        <translation>Excelente</translation>
    </message>
    <message id="status.good">
        <source>Healthy</source>
        <extracomment>One word for a link in good state.</extracomment>
        <translation>Buena</translation>
    </message>
    <message id="status.fair">
        <source>Watch it</source>
        <extracomment>One or two words for a link that is usable but drifting.</extracomment>
        <translation>A vigilar</translation>
    </message>
    <message id="status.poor">
        <source>Unstable</source>
        <extracomment>One word for a link in poor state.</extracomment>
        <translation>Inestable</translation>
    </message>
    <message id="status.offline">
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message id="status.excellent.fallback">
        <source>Strong signal and clean airspace</source>
        <extracomment>Line under the status word of an excellent link when no latency is known.</extracomment>
        <translation>Señal fuerte y espectro despejado</translation>
    </message>
    <message id="status.excellent.latency">
        <source>Fast link, %1 ms to %2</source>
        <extracomment>%1 is the router&apos;s latency in whole milliseconds; %2 is the router&apos;s address.</extracomment>
        <translation>Enlace rápido, %1&#xa0;ms hasta %2</translation>
    </message>
    <message id="status.good.format">
        <source>Stable link with %1 dB SNR</source>
        <extracomment>%1 is the signal-to-noise ratio in dB, e.g. 32.</extracomment>
        <translation>Enlace estable con SNR de %1&#xa0;dB</translation>
    </message>
    <message id="status.fair.format">
        <source>Usable, but signal is drifting at %1 dBm</source>
        <extracomment>%1 is the signal strength in dBm, e.g. -72.</extracomment>
        <translation>Se puede usar, pero la señal oscila en %1&#xa0;dBm</translation>
    </message>
    <message id="status.poor.description">
        <source>Weak signal or heavy interference</source>
        <translation>Señal débil o mucha interferencia</translation>
    </message>
    <message id="unit.mbps">
        <source>%1 Mbps</source>
        <extracomment>%1 is a number already written for the language, e.g. &quot;94.3&quot; or &quot;94,3&quot;.</extracomment>
        <translation>%1&#xa0;Mbps</translation>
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
        <translation>No se pudo leer la lista de servidores porque no tiene el formato esperado.</translation>
    </message>
    <message id="speedTest.decoding.missingValue">
        <source>The server list could not be read because a required value is missing.</source>
        <translation>No se pudo leer la lista de servidores porque falta un valor obligatorio.</translation>
    </message>
    <message id="accessibility.pelorinLogo">
        <source>Pelorin</source>
        <translation>Pelorin</translation>
    </message>
    <message id="settings.startAtLogin">
        <source>Start at Login</source>
        <extracomment>Caption of the switch that starts Pelorin when the user logs in.</extracomment>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message id="settings.startAtLoginHelp">
        <source>Opens Pelorin in the tray when you log in to this desktop.</source>
        <translation>Abre Pelorin en la bandeja del sistema al iniciar sesión en este escritorio.</translation>
    </message>
    <message id="channelTraffic.scan">
        <source>Scan for nearby networks</source>
        <translation>Buscar redes cercanas</translation>
    </message>
    <message id="channelTraffic.scanning">
        <source>Scanning for nearby networks</source>
        <translation>Buscando redes cercanas</translation>
    </message>
    <message id="channelTraffic.chart">
        <source>Networks per channel</source>
        <translation>Redes por canal</translation>
    </message>
    <message id="channelTraffic.bar.empty">
        <source>Channel %1: no networks</source>
        <extracomment>%1 is the channel number; the bar has no networks.</extracomment>
        <translation>Canal %1: ninguna red</translation>
    </message>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <extracomment>What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g. &quot;-48 dBm&quot;; %3 the average signal. The English for one network says &quot;signal %2&quot; and leaves out %3, then the same value; a form that also serves other counts (21, say) needs %3.</extracomment>
        <translation>
            <numerusform>Canal %1: %n red, señal %2</numerusform>
            <numerusform>Canal %1: %n redes, la más fuerte %2, media %3</numerusform>
        </translation>
    </message>
    <message id="history.title">
        <source>%1 History</source>
        <extracomment>%1 is a metric&apos;s title (&quot;Signal&quot;): the chart&apos;s name and the button that opens it.</extracomment>
        <translation>Historial: %1</translation>
    </message>
    <message id="history.range.day">
        <source>24 Hours</source>
        <translation>24 horas</translation>
    </message>
    <message id="history.range.week">
        <source>7 Days</source>
        <translation>7 días</translation>
    </message>
    <message id="history.summary">
        <source>Last %1: from %2 to %3. Worst hour: %4, %5 on average.</source>
        <extracomment>What the chart says to a screen reader. %1 the span (&quot;24 Hours&quot;), %2 and %3 the lowest and highest value with their units, %4 the start of the worst hour (a day and time), %5 that hour&apos;s mean with its unit.</extracomment>
        <translation>En %1: de %2 a %3. Peor hora: %4, %5 de media.</translation>
    </message>
    <message id="history.empty">
        <source>Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs.</source>
        <extracomment>Shown in place of the chart when no minute of the span is stored. %1 the span (&quot;7 Days&quot;).</extracomment>
        <translation>En %1: aún no hay nada registrado. Pelorin guarda la conexión minuto a minuto mientras está abierto.</translation>
    </message>
</context>
</TS>
