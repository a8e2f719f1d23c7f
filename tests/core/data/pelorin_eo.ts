<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name>pelorin</name>
    <message>
        <source>wifi.unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>wifi.channel</source>
        <translation>Canal %d</translation>
    </message>
    <message>
        <source>unit.dbm</source>
        <translation>%s %d %@ dBm %n%%</translation>
    </message>
    <message>
        <source>footer.quit</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
