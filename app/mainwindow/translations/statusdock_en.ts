<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StatusDock</name>
    <message>
        <source>当前用户：</source>
        <translation>Current user:</translation>
    </message>
    <message>
        <source>零件：</source>
        <translation>Component:</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>总数：</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>耗时：</source>
        <translation>Time consuming:</translation>
    </message>
    <message>
        <source>设备坐标：</source>
        <translation>Device coordinates:</translation>
    </message>
    <message>
        <source>设备状态：</source>
        <translation>Device status:</translation>
    </message>
    <message>
        <source>Devices detected, initializing... </source>
        <translation>Devices detected, initializing...</translation>
    </message>
</context>
</TS>
