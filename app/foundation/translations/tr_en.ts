<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Translate</name>
    <message>
        <source>与其他输入信号冲突</source>
        <translation>Conflict with other input signals</translation>
    </message>
</context>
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
<context>
    <name>QObject</name>
    <message>
        <source>LeftTop</source>
        <translation>Left top</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>RightTop</source>
        <translation>Right top</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>RightBottom</source>
        <translation>Right bottom</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>LeftBottom</source>
        <translation>Left bottom</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
</context>
</TS>
