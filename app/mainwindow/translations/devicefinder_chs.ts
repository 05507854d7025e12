<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>SingleDeviceFinderManage</name>
    <message>
        <source>Devices detected, initializing... </source>
        <translation>检测到设备，正在初始化...</translation>
    </message>
</context>
</TS>
