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
        <source>Ch %d</source>
        <translation>Canal %d</translation>
    </message>
    <message id="unit.dbm">
        <source>%d dBm</source>
        <translation>%s %d %@ dBm %n%%</translation>
    </message>
    <message id="footer.quit">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
