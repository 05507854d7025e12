<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DeviceSettings</name>
    <message>
        <source>设备信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation>Basic information</translation>
    </message>
    <message>
        <source>配件</source>
        <translation>Accessories</translation>
    </message>
    <message>
        <source>显示设置</source>
        <translation>Show settings</translation>
    </message>
    <message>
        <source>板卡ID</source>
        <translation>card ID</translation>
    </message>
    <message>
        <source>激光类型</source>
        <translation>Laser type</translation>
    </message>
    <message>
        <source>当前固件版本</source>
        <translation>Current firmware version</translation>
    </message>
    <message>
        <source>当前软件版本</source>
        <translation>Current software version</translation>
    </message>
    <message>
        <source>最新软件版本</source>
        <translation>Latest software version</translation>
    </message>
    <message>
        <source>免责声明</source>
        <translation>Disclaimer</translation>
    </message>
    <message>
        <source>UI主题</source>
        <translation>UI theme</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>显示字体</source>
        <translation>Show font</translation>
    </message>
    <message>
        <source>显示字号:</source>
        <translation>Show font size:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>极小</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Big</translation>
    </message>
    <message>
        <source>极大</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>小车扩幅</source>
        <translation>Car expansion</translation>
    </message>
    <message>
        <source>滚轴</source>
        <translation>Roller</translation>
    </message>
    <message>
        <source>夹爪</source>
        <translation>Jaws</translation>
    </message>
    <message>
        <source>安全门</source>
        <translation>Safety door</translation>
    </message>
    <message>
        <source>Z轴</source>
        <translation>Z axis</translation>
    </message>
</context>
</TS>
