<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="dashboard.tab.wifiStats">
        <source>WiFi Stats</source>
        <extracomment>The first tab of the panel: live readings of the Wi-Fi link. Keep it short, the three tabs share 440 points.</extracomment>
        <translation>Wi-Fi 状态</translation>
    </message>
    <message id="dashboard.tab.internetSpeed">
        <source>Internet Speed</source>
        <extracomment>The second tab: the speed test. Keep it short.</extracomment>
        <translation>网速</translation>
    </message>
    <message id="dashboard.tab.channelTraffic">
        <source>Channel Traffic</source>
        <extracomment>The third tab: nearby networks per radio channel. Keep it short.</extracomment>
        <translation>信道占用</translation>
    </message>
    <message id="speedTest.tab.now">
        <source>Test Now</source>
        <extracomment>Sub-tab that shows the speed test you can run now.</extracomment>
        <translation>立即测速</translation>
    </message>
    <message id="speedTest.tab.history">
        <source>History</source>
        <extracomment>Sub-tab that lists earlier speed-test results.</extracomment>
        <translation>历史记录</translation>
    </message>
    <message id="settings.title">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="settings.subtitle">
        <source>Manage location access and monitoring behavior.</source>
        <translation>管理位置访问权限和监测方式。</translation>
    </message>
    <message id="settings.networkNameAccess">
        <source>Network Name Access</source>
        <extracomment>Title of the settings card about the location permission that network names need.</extracomment>
        <translation>网络名称访问</translation>
    </message>
    <message id="settings.pollingInterval">
        <source>Polling Interval</source>
        <translation>刷新间隔</translation>
    </message>
    <message id="settings.pollingIntervalHelp">
        <source>Choose how often Pelorin refreshes Wi-Fi stats.</source>
        <translation>选择 Pelorin 刷新 Wi-Fi 数据的频率。</translation>
    </message>
    <message id="settings.speedTestServer">
        <source>Speed Test Server</source>
        <translation>测速服务器</translation>
    </message>
    <message id="settings.refresh">
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message id="settings.refreshing">
        <source>Refreshing...</source>
        <translation>正在刷新…</translation>
    </message>
    <message id="settings.nearestServer">
        <source>Nearest server</source>
        <translation>最近的服务器</translation>
    </message>
    <message id="settings.speedTestServerHelp">
        <source>Default uses M-Lab&apos;s nearest server. Pick a specific server to keep tests pinned to that location.</source>
        <translation>默认使用 M-Lab 最近的服务器。选择一个特定服务器，可让测速固定在该地点进行。</translation>
    </message>
    <message id="settings.speedTestData">
        <source>Speed Test Data</source>
        <translation>测速数据</translation>
    </message>
    <message id="settings.clearSpeedTestData">
        <source>Clear Stored Data</source>
        <translation>清除已存数据</translation>
    </message>
    <message id="settings.speedTestDataCleared">
        <source>Deletes saved speed test history, the last result, the selected server, and the link history.</source>
        <translation>删除已保存的测速历史、最近一次结果、所选服务器和连接历史。</translation>
    </message>
    <message id="settings.speedTestServer.refreshFailed">
        <source>Couldn&apos;t refresh speed test servers: %1</source>
        <extracomment>%1 is the error message of the failed refresh.</extracomment>
        <translation>无法刷新测速服务器：%1</translation>
    </message>
    <message id="common.poweredBy">
        <source>powered by</source>
        <extracomment>Shown before the Pelorin wordmark at the foot of the settings screen: &quot;powered by [Pelorin]&quot;.</extracomment>
        <translation>技术支持</translation>
    </message>
    <message id="location.requestAccess">
        <source>Request Location Access</source>
        <translation>请求位置访问权限</translation>
    </message>
    <message id="location.revokeAccess">
        <source>Revoque Location Access</source>
        <extracomment>Button that opens the desktop&apos;s privacy settings to take location access back (&quot;revoke&quot;; the English spelling is the product&apos;s own).</extracomment>
        <translation>撤销位置访问权限</translation>
    </message>
    <message id="location.checkAccess">
        <source>Check Location Access</source>
        <extracomment>Button shown when the location permission is in an unknown state.</extracomment>
        <translation>检查位置访问权限</translation>
    </message>
    <message id="permission.enabled">
        <source>Location access is enabled. The app can show SSID and related Wi-Fi metadata.</source>
        <translation>已允许位置访问。应用可以显示 SSID 及相关 Wi-Fi 信息。</translation>
    </message>
    <message id="permission.notDetermined">
        <source>Grant location access if you want the app to show the current Wi-Fi network name.</source>
        <translation>如需应用显示当前 Wi-Fi 网络名称，请允许位置访问。</translation>
    </message>
    <message id="permission.denied">
        <source>Location access is denied. This computer will hide the SSID and BSSID until access is granted in the desktop&apos;s settings.</source>
        <translation>位置访问已被拒绝。在桌面设置中授予权限之前，这台电脑会隐藏 SSID 和 BSSID。</translation>
    </message>
    <message id="permission.unknown">
        <source>Authorization state is unknown.</source>
        <translation>授权状态未知。</translation>
    </message>
    <message id="footer.allowLocation">
        <source>Allow Location for SSID Names</source>
        <extracomment>Footer button that asks for location access so the network name (SSID) can be shown.</extracomment>
        <translation>允许位置访问以显示 SSID</translation>
    </message>
    <message id="speedTest.title">
        <source>Internet Speed</source>
        <translation>网速</translation>
    </message>
    <message id="speedMetric.download">
        <source>Download</source>
        <extracomment>Title of the speed test&apos;s download tile, beside a symbol; one short word.</extracomment>
        <translation>下载</translation>
    </message>
    <message id="speedMetric.upload">
        <source>Upload</source>
        <extracomment>Title of the speed test&apos;s upload tile, beside a symbol; one short word.</extracomment>
        <translation>上传</translation>
    </message>
    <message id="speedTest.history.network">
        <source>Network</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>网络</translation>
    </message>
    <message id="speedTest.history.server">
        <source>Server</source>
        <extracomment>Column header of the History table, shown in capitals over a narrow column.</extracomment>
        <translation>服务器</translation>
    </message>
    <message id="speedTest.history.server.tooltip">
        <source>Test server: %1</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>测速服务器：%1</translation>
    </message>
    <message id="speedTest.empty.title">
        <source>No Speed Tests Yet</source>
        <translation>尚无测速记录</translation>
    </message>
    <message id="speedTest.empty.message">
        <source>Run a test to start collecting history.</source>
        <translation>运行一次测速即可开始记录历史。</translation>
    </message>
    <message id="speedTest.failed.subtitle">
        <source>The speed test could not be completed.</source>
        <translation>测速未能完成。</translation>
    </message>
    <message id="speedTest.button.run">
        <source>Run Test</source>
        <translation>开始测速</translation>
    </message>
    <message id="speedTest.button.runAgain">
        <source>Run Again</source>
        <extracomment>The speed test&apos;s button once a test has finished.</extracomment>
        <translation>再测一次</translation>
    </message>
    <message id="speedTest.button.testing">
        <source>Testing...</source>
        <translation>正在测速…</translation>
    </message>
    <message id="speedTest.phase.locating">
        <source>Finding server</source>
        <extracomment>Short title of the speed test&apos;s first step.</extracomment>
        <translation>正在查找服务器</translation>
    </message>
    <message id="speedTest.phase.download">
        <source>Download test</source>
        <translation>下载测试</translation>
    </message>
    <message id="speedTest.phase.upload">
        <source>Upload test</source>
        <translation>上传测试</translation>
    </message>
    <message id="speedTest.progress.locating">
        <source>Choosing the nearest M-Lab server.</source>
        <translation>正在选择最近的 M-Lab 服务器。</translation>
    </message>
    <message id="speedTest.progress.download.selected">
        <source>Downloading from the selected M-Lab server.</source>
        <translation>正在从所选 M-Lab 服务器下载。</translation>
    </message>
    <message id="speedTest.progress.upload.selected">
        <source>Uploading to the selected M-Lab server.</source>
        <translation>正在向所选 M-Lab 服务器上传。</translation>
    </message>
    <message id="speedTest.progress.download.server">
        <source>Downloading from %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>正在从 %1 下载。</translation>
    </message>
    <message id="speedTest.progress.upload.server">
        <source>Uploading to %1.</source>
        <extracomment>%1 is the test server&apos;s name, e.g. &quot;Frankfurt, DE&quot;.</extracomment>
        <translation>正在向 %1 上传。</translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %1 • %2</source>
        <extracomment>%1 is the server&apos;s name; %2 is the operator, e.g. &quot;Measurement Lab&quot;.</extracomment>
        <translation>服务器：%1 • %2</translation>
    </message>
    <message id="speedTest.subtitle.completed">
        <source>Last run %1 using %2.</source>
        <extracomment>%1 is a time of day (e.g. 15:41); %2 is the server&apos;s name.</extracomment>
        <translation>上次于 %1 使用 %2 测速。</translation>
    </message>
    <message id="speedTest.footnote">
        <source>Runs on demand using %1. Measurements may be published by M-Lab.</source>
        <extracomment>%1 is a server&apos;s name, or the text of speedTest.server.nearestMLab.</extracomment>
        <translation>按需使用 %1 测速。M-Lab 可能会公开测量结果。</translation>
    </message>
    <message id="speedTest.server.nearestMLab">
        <source>the nearest M-Lab server</source>
        <extracomment>Fills %1 of speedTest.footnote: &quot;Runs on demand using the nearest M-Lab server.&quot;</extracomment>
        <translation>最近的 M-Lab 服务器</translation>
    </message>
    <message id="speedTest.provider">
        <source>Measurement Lab</source>
        <extracomment>A proper name: usually left as it is.</extracomment>
        <translation>Measurement Lab</translation>
    </message>
    <message id="speedTest.server.notFound">
        <source>M-Lab could not find a nearby test server.</source>
        <translation>M-Lab 未找到附近的测速服务器。</translation>
    </message>
    <message id="speedTest.upload.failed">
        <source>Upload test failed before completion.</source>
        <translation>上传测试在完成前失败。</translation>
    </message>
    <message id="speedTest.download.stopped">
        <source>The M-Lab server stopped sending data during the download test.</source>
        <translation>下载测试期间，M-Lab 服务器停止发送数据。</translation>
    </message>
    <message id="speedTest.upload.stopped">
        <source>The M-Lab server stopped receiving data during the upload test.</source>
        <translation>上传测试期间，M-Lab 服务器停止接收数据。</translation>
    </message>
    <message id="speedTest.timeout">
        <source>The M-Lab speed test timed out.</source>
        <translation>M-Lab 测速超时。</translation>
    </message>
    <message id="speedTest.response.failed">
        <source>Speed test failed to receive a response.</source>
        <translation>测速未收到响应。</translation>
    </message>
    <message id="speedTest.downloadURL.invalid">
        <source>M-Lab server returned an invalid download URL.</source>
        <translation>M-Lab 服务器返回了无效的下载地址。</translation>
    </message>
    <message id="speedTest.uploadURL.invalid">
        <source>M-Lab server returned an invalid upload URL.</source>
        <translation>M-Lab 服务器返回了无效的上传地址。</translation>
    </message>
    <message id="speedTest.httpError">
        <source>M-Lab server returned an error (HTTP %1).</source>
        <extracomment>%1 is an HTTP status code, e.g. 503.</extracomment>
        <translation>M-Lab 服务器返回错误（HTTP %1）。</translation>
    </message>
    <message id="channelTraffic.title">
        <source>Channel Traffic</source>
        <translation>信道占用</translation>
    </message>
    <message id="channelTraffic.description">
        <source>Nearby Wi-Fi network density by channel.</source>
        <translation>附近 Wi-Fi 网络在各信道上的密度。</translation>
    </message>
    <message id="channelTraffic.recommendedChannels">
        <source>Recommended Channels</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>推荐信道</translation>
    </message>
    <message id="channelTraffic.currentChannel">
        <source>Current Channel</source>
        <extracomment>Title of a small card that takes half the panel&apos;s width.</extracomment>
        <translation>当前信道</translation>
    </message>
    <message id="channelTraffic.noRecommendation">
        <source>No recommendation available</source>
        <extracomment>Value of the Recommended Channels card, half the panel wide; may take two lines.</extracomment>
        <translation>暂无推荐</translation>
    </message>
    <message id="channelTraffic.recommendation.separator">
        <source> or </source>
        <extracomment>Joins two channel numbers: &quot;36 or 149&quot;. Keep the spaces on both sides.</extracomment>
        <translation> 或 </translation>
    </message>
    <message id="channelTraffic.profileScope">
        <source>Saved recommendations are scoped to this network profile.</source>
        <translation>保存的推荐仅适用于此网络配置。</translation>
    </message>
    <message id="channelTraffic.footnote">
        <source>Bars are relative to the busiest detected channel in this scan.</source>
        <translation>柱高以本次扫描中最繁忙的信道为基准。</translation>
    </message>
    <message id="channelTraffic.lastScan">
        <source>Last scan %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>上次扫描 %1</translation>
    </message>
    <message id="channelTraffic.empty.band">
        <source>No nearby %1 networks detected.</source>
        <extracomment>%1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>附近未检测到 %1 网络。</translation>
    </message>
    <message id="channelTraffic.notConnected.band">
        <source>Not connected to %1</source>
        <extracomment>Value of the Current Channel card, half the panel wide, when this computer is not on the band shown; may take two lines. %1 is a band: &quot;2.4 GHz&quot;, &quot;5 GHz&quot; or &quot;6 GHz&quot;.</extracomment>
        <translation>未连接到 %1</translation>
    </message>
    <message id="metric.rate.title">
        <source>Rate</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>速率</translation>
    </message>
    <message id="metric.rate.definition">
        <source>Link rate is the negotiated connection speed between this computer and the Wi-Fi access point. Higher values mean the radio link can carry more data under current conditions.</source>
        <translation>链路速率是这台电脑与 Wi-Fi 接入点协商出的连接速度。数值越高，表示在当前条件下无线链路能传输的数据越多。</translation>
    </message>
    <message id="metric.snr.title">
        <source>SNR</source>
        <extracomment>Abbreviation of signal-to-noise ratio, title of a small tile.</extracomment>
        <translation>信噪比</translation>
    </message>
    <message id="metric.snr.definition">
        <source>SNR, or signal-to-noise ratio, measures how much stronger the Wi-Fi signal is than the background noise. Higher SNR usually means a cleaner and more reliable connection.</source>
        <translation>信噪比（SNR）衡量 Wi-Fi 信号比背景噪声强多少。信噪比越高，连接通常越干净、越可靠。</translation>
    </message>
    <message id="metric.signal.title">
        <source>Signal</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>信号</translation>
    </message>
    <message id="metric.signal.definition">
        <source>Signal is the received Wi-Fi strength in dBm. Values closer to zero are stronger, so -50 dBm is stronger than -80 dBm.</source>
        <translation>信号是接收到的 Wi-Fi 强度，单位为 dBm。越接近零越强，因此 -50&#xa0;dBm 比 -80&#xa0;dBm 强。</translation>
    </message>
    <message id="metric.noise.title">
        <source>Noise</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>噪声</translation>
    </message>
    <message id="metric.noise.definition">
        <source>Noise is the background radio interference measured in dBm. More negative values are better because they indicate a quieter wireless environment.</source>
        <translation>噪声是背景无线电干扰，单位为 dBm。数值越低（越负）越好，表示无线环境越安静。</translation>
    </message>
    <message id="metric.latency.title">
        <source>Latency</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>延迟</translation>
    </message>
    <message id="metric.latency.definition">
        <source>Latency is the round-trip time to your router. Lower latency means your local network is responding faster and generally feels more responsive.</source>
        <translation>延迟是到路由器的往返时间。延迟越低，本地网络响应越快，使用起来通常也越流畅。</translation>
    </message>
    <message id="metric.quality.title">
        <source>Quality</source>
        <extracomment>Title of a small tile; keep it to one short word.</extracomment>
        <translation>质量</translation>
    </message>
    <message id="metric.quality.definition">
        <source>Quality is a composite Wi-Fi health score derived from signal strength, signal-to-noise ratio, and link rate. Higher percentages indicate a stronger and more stable wireless link.</source>
        <translation>质量是根据信号强度、信噪比和链路速率得出的 Wi-Fi 综合健康评分。百分比越高，无线链路越强、越稳定。</translation>
    </message>
    <message id="metric.noise.estimated">
        <source>est.</source>
        <extracomment>Short mark beside a noise value that the adapter did not measure but Pelorin estimated (&quot;estimated&quot;).</extracomment>
        <translation>估算</translation>
    </message>
    <message id="hero.band">
        <source>Band</source>
        <extracomment>Caption above the Wi-Fi band (e.g. 5 GHz) in the panel&apos;s header.</extracomment>
        <translation>频段</translation>
    </message>
    <message id="hero.protocol">
        <source>Protocol</source>
        <extracomment>Caption above the Wi-Fi standard (e.g. Wi-Fi 6) in the panel&apos;s header.</extracomment>
        <translation>协议</translation>
    </message>
    <message id="hero.channel">
        <source>Channel</source>
        <extracomment>Caption above the channel number in the panel&apos;s header.</extracomment>
        <translation>信道</translation>
    </message>
    <message id="ipAddresses.title">
        <source>IP Addresses</source>
        <translation>IP 地址</translation>
    </message>
    <message id="ipAddresses.local">
        <source>Local</source>
        <extracomment>The computer&apos;s own address in the local network.</extracomment>
        <translation>本地</translation>
    </message>
    <message id="ipAddresses.external">
        <source>External</source>
        <extracomment>The address the internet sees.</extracomment>
        <translation>外网</translation>
    </message>
    <message id="ipAddresses.fetching">
        <source>Fetching...</source>
        <translation>正在获取…</translation>
    </message>
    <message id="ipAddresses.copy">
        <source>Copy</source>
        <extracomment>Button that copies an address; replaced by ipAddresses.copied for a moment after a click.</extracomment>
        <translation>复制</translation>
    </message>
    <message id="ipAddresses.copied">
        <source>Copied</source>
        <extracomment>Replaces ipAddresses.copy on the button for a moment after a click; about as short.</extracomment>
        <translation>已复制</translation>
    </message>
    <message id="settings.back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message id="footer.updatedAt">
        <source>Updated %1</source>
        <extracomment>%1 is a time of day, e.g. 15:41.</extracomment>
        <translation>更新于 %1</translation>
    </message>
    <message id="accessibility.monitoringPaused">
        <source>Monitoring paused</source>
        <extracomment>Read by screen readers and shown as the tray icon&apos;s tooltip while monitoring is paused.</extracomment>
        <translation>监测已暂停</translation>
    </message>
    <message id="tray.open">
        <source>Open Pelorin</source>
        <translation>打开 Pelorin</translation>
    </message>
    <message id="accessibility.copyLocalAddress">
        <source>Copy local address</source>
        <translation>复制本地地址</translation>
    </message>
    <message id="accessibility.copyExternalAddress">
        <source>Copy external address</source>
        <translation>复制外网地址</translation>
    </message>
    <message id="accessibility.labelledValue">
        <source>%1: %2</source>
        <extracomment>Read by screen readers. %1 is what is measured (&quot;Rate&quot;); %2 is the value with its unit (&quot;866 Mbps&quot;).</extracomment>
        <translation>%1：%2</translation>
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
        <translation>未连接</translation>
    </message>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <extracomment>Shown in place of a value that cannot be read, e.g. a network name in the History table.</extracomment>
        <translation>不可用</translation>
    </message>
    <message id="wifi.noActiveLink">
        <source>No active Wi-Fi link</source>
        <translation>没有活动的 Wi-Fi 连接</translation>
    </message>
    <message id="wifi.turnedOff">
        <source>Wi-Fi is turned off</source>
        <extracomment>No full stop: a heading. wifi.turnedOff.short is the same sentence with a full stop.</extracomment>
        <translation>Wi-Fi 已关闭</translation>
    </message>
    <message id="wifi.turnedOff.short">
        <source>Wi-Fi is turned off.</source>
        <translation>Wi-Fi 已关闭。</translation>
    </message>
    <message id="wifi.enableForStats">
        <source>Enable Wi-Fi to see live stats</source>
        <translation>打开 Wi-Fi 以查看实时数据</translation>
    </message>
    <message id="wifi.noAdapter">
        <source>No Wi-Fi adapter</source>
        <translation>没有 Wi-Fi 网卡</translation>
    </message>
    <message id="wifi.noAdapter.description">
        <source>This computer has no Wi-Fi adapter.</source>
        <translation>这台电脑没有 Wi-Fi 网卡。</translation>
    </message>
    <message id="wifi.adapterNotFound">
        <source>Wi-Fi adapter %1 not found</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>未找到 Wi-Fi 网卡 %1</translation>
    </message>
    <message id="wifi.adapterNotFound.description">
        <source>Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name.</source>
        <extracomment>%1 is the adapter&apos;s name, e.g. wlan1.</extracomment>
        <translation>Pelorin 被设置为监测 %1，但这台电脑没有该名称的 Wi-Fi 网卡。</translation>
    </message>
    <message id="wifi.connected">
        <source>Wi-Fi connected</source>
        <translation>Wi-Fi 已连接</translation>
    </message>
    <message id="wifi.scan.failed">
        <source>Unable to scan nearby Wi-Fi networks.</source>
        <translation>无法扫描附近的 Wi-Fi 网络。</translation>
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
        <translation>信道 %1</translation>
    </message>
    <message id="status.excellent">
        <source>Excellent</source>
        <extracomment>One word for a link in excellent state.</extracomment>
        <translation>极佳</translation>
    </message>
    <message id="status.good">
        <source>Healthy</source>
        <extracomment>One word for a link in good state.</extracomment>
        <translation>良好</translation>
    </message>
    <message id="status.fair">
        <source>Watch it</source>
        <extracomment>One or two words for a link that is usable but drifting.</extracomment>
        <translation>需留意</translation>
    </message>
    <message id="status.poor">
        <source>Unstable</source>
        <extracomment>One word for a link in poor state.</extracomment>
        <translation>不稳定</translation>
    </message>
    <message id="status.offline">
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message id="status.excellent.fallback">
        <source>Strong signal and clean airspace</source>
        <extracomment>Line under the status word of an excellent link when no latency is known.</extracomment>
        <translation>信号强，频谱干净</translation>
    </message>
    <message id="status.excellent.latency">
        <source>Fast link, %1 ms to %2</source>
        <extracomment>%1 is the router&apos;s latency in whole milliseconds; %2 is the router&apos;s address.</extracomment>
        <translation>链路快速，到 %2 仅 %1&#xa0;ms</translation>
    </message>
    <message id="status.good.format">
        <source>Stable link with %1 dB SNR</source>
        <extracomment>%1 is the signal-to-noise ratio in dB, e.g. 32.</extracomment>
        <translation>链路稳定，信噪比 %1&#xa0;dB</translation>
    </message>
    <message id="status.fair.format">
        <source>Usable, but signal is drifting at %1 dBm</source>
        <extracomment>%1 is the signal strength in dBm, e.g. -72.</extracomment>
        <translation>可用，但信号在 %1&#xa0;dBm 附近波动</translation>
    </message>
    <message id="status.poor.description">
        <source>Weak signal or heavy interference</source>
        <translation>信号弱或干扰严重</translation>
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
        <translation>%1&#xa0;秒</translation>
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
        <translation>无法读取服务器列表：格式不符合预期。</translation>
    </message>
    <message id="speedTest.decoding.missingValue">
        <source>The server list could not be read because a required value is missing.</source>
        <translation>无法读取服务器列表：缺少必需的值。</translation>
    </message>
    <message id="accessibility.pelorinLogo">
        <source>Pelorin</source>
        <translation>Pelorin</translation>
    </message>
    <message id="settings.startAtLogin">
        <source>Start at Login</source>
        <extracomment>Caption of the switch that starts Pelorin when the user logs in.</extracomment>
        <translation>登录时启动</translation>
    </message>
    <message id="settings.startAtLoginHelp">
        <source>Opens Pelorin in the tray when you log in to this desktop.</source>
        <translation>登录此桌面时在系统托盘中打开 Pelorin。</translation>
    </message>
    <message id="channelTraffic.scan">
        <source>Scan for nearby networks</source>
        <translation>扫描附近网络</translation>
    </message>
    <message id="channelTraffic.scanning">
        <source>Scanning for nearby networks</source>
        <translation>正在扫描附近网络</translation>
    </message>
    <message id="channelTraffic.chart">
        <source>Networks per channel</source>
        <translation>各信道网络数</translation>
    </message>
    <message id="channelTraffic.bar.empty">
        <source>Channel %1: no networks</source>
        <extracomment>%1 is the channel number; the bar has no networks.</extracomment>
        <translation>信道 %1：没有网络</translation>
    </message>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <extracomment>What a bar of the chart tells a screen reader. %1 is the channel number; %n the number of networks, 1 or more (none is channelTraffic.bar.empty); %2 the strongest signal, e.g. &quot;-48 dBm&quot;; %3 the average signal. The English for one network says &quot;signal %2&quot; and leaves out %3, then the same value; a form that also serves other counts (21, say) needs %3.</extracomment>
        <translation>
            <numerusform>信道 %1：%n 个网络，最强 %2，平均 %3</numerusform>
        </translation>
    </message>
    <message id="history.title">
        <source>%1 History</source>
        <extracomment>%1 is a metric&apos;s title (&quot;Signal&quot;): the chart&apos;s name and the button that opens it.</extracomment>
        <translation>%1历史</translation>
    </message>
    <message id="history.range.day">
        <source>24 Hours</source>
        <translation>24 小时</translation>
    </message>
    <message id="history.range.week">
        <source>7 Days</source>
        <translation>7 天</translation>
    </message>
    <message id="history.summary">
        <source>Last %1: from %2 to %3. Worst hour: %4, %5 on average.</source>
        <extracomment>What the chart says to a screen reader. %1 the span (&quot;24 Hours&quot;), %2 and %3 the lowest and highest value with their units, %4 the start of the worst hour (a day and time), %5 that hour&apos;s mean with its unit.</extracomment>
        <translation>最近 %1：%2 至 %3。最差时段：%4，平均 %5。</translation>
    </message>
    <message id="history.empty">
        <source>Last %1: nothing recorded yet. Pelorin keeps the link minute by minute while it runs.</source>
        <extracomment>Shown in place of the chart when no minute of the span is stored. %1 the span (&quot;7 Days&quot;).</extracomment>
        <translation>最近 %1：尚无记录。Pelorin 运行时会逐分钟记录连接状况。</translation>
    </message>
</context>
</TS>
