<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DocViewDock</name>
    <message>
        <source>Remove intersections</source>
        <translation>去除交叉</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>自动连接</translation>
    </message>
    <message>
        <source>Please input space</source>
        <translation>请输入间距</translation>
    </message>
    <message>
        <source>Front Page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>You can only open a maximum of %1 documents</source>
        <translation>最多只能打开 %1 个文档</translation>
    </message>
    <message>
        <source>Document does not exist</source>
        <translation>文档不存在</translation>
    </message>
    <message>
        <source>File has changed, would you like to save file</source>
        <translation>文件已修改，是否保存文件</translation>
    </message>
</context>
</TS>
