<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ConfigOther</name>
    <message>
        <source>Start marking delay</source>
        <translation>开始标刻延时</translation>
    </message>
    <message>
        <source>End marking delay</source>
        <translation>结束标刻延时</translation>
    </message>
    <message>
        <source>Total processing time</source>
        <translation>总加工时间</translation>
    </message>
    <message>
        <source>Total number of parts</source>
        <translation>总加工零件数</translation>
    </message>
    <message>
        <source>Maximum speed limit of galvanometer</source>
        <translation>振镜最大速度限制</translation>
    </message>
    <message>
        <source>Minimum speed limit of galvanometer</source>
        <translation>振镜最小速度限制</translation>
    </message>
    <message>
        <source>Processing is prohibited after the specified number of processing</source>
        <translation>达到指定加工数量后禁止加工</translation>
    </message>
    <message>
        <source>Automatically protect files when power is off</source>
        <translation>断电自动保护文件</translation>
    </message>
    <message>
        <source>Highly displayed</source>
        <translation>高亮显示</translation>
    </message>
    <message>
        <source>Platform address</source>
        <translation>平台地址</translation>
    </message>
</context>
<context>
    <name>ConfigRedLight</name>
    <message>
        <source>Red light style</source>
        <translation>红光样式</translation>
    </message>
    <message>
        <source>Red light speed</source>
        <translation>红光速度</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>偏移X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>偏移Y</translation>
    </message>
    <message>
        <source>Size ratio X</source>
        <translation>尺寸比例X</translation>
    </message>
    <message>
        <source>Size ratio Y</source>
        <translation>尺寸比例Y</translation>
    </message>
    <message>
        <source>Built-in red light mode</source>
        <translation>内置红光模式</translation>
    </message>
    <message>
        <source>Red light preview</source>
        <translation>红光预览</translation>
    </message>
    <message>
        <source>Graphic bounding rectangle box</source>
        <translation>图形外框</translation>
    </message>
    <message>
        <source>Graphic contour line</source>
        <translation>图形轮廓线</translation>
    </message>
</context>
</TS>
