<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>StatusDock</name>
    <message>
        <source>Device is Linked</source>
        <translation>设备已连接</translation>
    </message>
    <message>
        <source>Device not Linked</source>
        <translation>设备未连接</translation>
    </message>
    <message>
        <source>Devices detected, initializing... </source>
        <translation>检测到设备，正在初始化...</translation>
    </message>
</context>
</TS>
