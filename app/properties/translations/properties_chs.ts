<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>FillWidget</name>
    <message>
        <source>Circular</source>
        <translation>回形</translation>
    </message>
    <message>
        <source>Dual-line</source>
        <translation>双向线</translation>
    </message>
    <message>
        <source>Single-line</source>
        <translation>单向线</translation>
    </message>
    <message>
        <source>Round-line</source>
        <translation>弓形线</translation>
    </message>
    <message>
        <source>Round-break</source>
        <translation>弓形断线</translation>
    </message>
</context>
<context>
    <name>OutlineDialog</name>
    <message>
        <source>Outer Contour Spacing</source>
        <translation>外轮廓间距</translation>
    </message>
    <message>
        <source>Inner Contour Spacing</source>
        <translation>内轮廓间距</translation>
    </message>
</context>
</TS>
