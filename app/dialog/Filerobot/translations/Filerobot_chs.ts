<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Filerobot</name>
    <message>
        <source>Flip X</source>
        <translation>水平翻转</translation>
    </message>
    <message>
        <source>Flip Y</source>
        <translation>垂直翻转</translation>
    </message>
    <message>
        <source>Un-Flip X</source>
        <translation>取消水平翻转</translation>
    </message>
    <message>
        <source>Un-Flip Y</source>
        <translation>取消垂直翻转</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>png (*.png);;Image Files (*.png *.jpg *.bmp)</source>
        <translation>png (*.png);;图片文件 (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>画笔</translation>
    </message>
</context>
</TS>
