<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>SingleDeviceFinderManage</name>
    <message>
        <source>Devices detected, initializing... </source>
        <translation>Devices detected, initializing...</translation>
    </message>
</context>
</TS>
