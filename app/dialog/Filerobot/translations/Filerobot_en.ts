<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Filerobot</name>
    <message>
        <source>图片编辑</source>
        <translation>Picture editing</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>按住擦除图片中需要删除的区域</source>
        <translation>Press and hold to erase the area needing deleted in the image</translation>
    </message>
    <message>
        <source>快速选择图片中相似颜色的区域</source>
        <translation>Quickly select areas of similar colors in an image</translation>
    </message>
    <message>
        <source>魔术棒</source>
        <translation>Magic wand</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Cropping</translation>
    </message>
    <message>
        <source>过滤器</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>自由比例</source>
        <translation>Free proportion</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>色差</source>
        <translation>Chromatic aberration</translation>
    </message>
    <message>
        <source>容差</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>png (*.png);;Image Files (*.png *.jpg *.bmp)</source>
        <translation>png (*.png);;Image files (*.png *.jpg *.bmp)</translation>
    </message>
</context>
<context>
    <name>FiltersTool</name>
    <message>
        <source>原图</source>
        <translation>Original image</translation>
    </message>
    <message>
        <source>灰度图</source>
        <translation>Greyscale</translation>
    </message>
    <message>
        <source>素描1</source>
        <translation>Sketch 1</translation>
    </message>
    <message>
        <source>素描2</source>
        <translation>Sketch 2</translation>
    </message>
    <message>
        <source>漫画</source>
        <translation>Comics</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>雕刻</source>
        <translation>Engraving</translation>
    </message>
    <message>
        <source>浮雕</source>
        <translation>Relief</translation>
    </message>
</context>
</TS>
