<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Zelk_ToolbarParts</name>
    <message>
        <source>分享到社区</source>
        <translation>Share to the community</translation>
    </message>
    <message>
        <source>Sovra Projects</source>
        <translation>Sovra Projects</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>公告</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>商城</source>
        <translation>Mall</translation>
    </message>
</context>
</TS>
