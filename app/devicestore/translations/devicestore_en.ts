<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DeviceStatus</name>
    <message>
        <source>未链接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>设备已连接</source>
        <translation>Device is Linked</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connecting devices</translation>
    </message>
    <message>
        <source>断开设备</source>
        <translation>Disconnect device</translation>
    </message>
</context>
<context>
    <name>FindDevice</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
</TS>
