<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>TopEditTool</name>
    <message>
        <source>Center Selection</source>
        <translation>所选对象居中</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组合</translation>
    </message>
    <message>
        <source>UnGroup</source>
        <translation>取消组合</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>波兰语</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>矩形阵列</translation>
    </message>
    <message>
        <source>Circular</source>
        <translation>圆形阵列</translation>
    </message>
    <message>
        <source>Inner Contour</source>
        <translation>内轮廓</translation>
    </message>
    <message>
        <source>Outer Contour</source>
        <translation>外轮廓</translation>
    </message>
</context>
</TS>
