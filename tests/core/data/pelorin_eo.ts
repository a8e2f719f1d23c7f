<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name></name>
    <message id="wifi.unavailable">
        <source>Unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message id="wifi.channel">
        <source>Ch %1</source>
        <translation>Canal %1</translation>
    </message>
    <message id="unit.dbm">
        <source>%1 dBm</source>
        <translation>%s %1 %2 %9 dBm %n%%</translation>
    </message>
    <message id="speedTest.serverSummary">
        <source>Server: %1 • %2</source>
        <translation>%2 • servilo %1</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="footer.settings">
        <source>Settings</source>
        <translation type="unfinished">Agordoj</translation>
    </message>
    <message id="channelTraffic.bar.networks" numerus="yes">
        <source>Channel %1: %n networks, strongest %2, average %3</source>
        <translation>
            <numerusform>%n reto sur kanalo %1 (%2)</numerusform>
            <numerusform>%n retoj sur kanalo %1 (%3 averaĝe, %2 plej forta)</numerusform>
        </translation>
    </message>
</context>
</TS>
