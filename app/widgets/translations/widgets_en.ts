<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ShapeItemWidget</name>
    <message>
        <source>图元名称</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>图元类型</source>
        <translation>Element type</translation>
    </message>
</context>
</TS>
