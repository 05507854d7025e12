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
<context>
    <name>ImageWidget</name>
    <message>
        <source>Original picture</source>
        <translation>原图</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Low Accuracy</source>
        <translation>低精度</translation>
    </message>
    <message>
        <source>Medium Accuracy</source>
        <translation>中精度</translation>
    </message>
    <message>
        <source>High Accuracy</source>
        <translation>高精度</translation>
    </message>
</context>
<context>
    <name>ObjPropertyWidget</name>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>条码</translation>
    </message>
    <message>
        <source>QrCode</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Graphic</source>
        <translation>图形</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>属性</translation>
    </message>
</context>
<context>
    <name>PowerMapDialog</name>
    <message>
        <source>Gray</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>功率</translation>
    </message>
    <message>
        <source>Minimum value</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum value</source>
        <translation>最大值</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>VectorWidget</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
</TS>
