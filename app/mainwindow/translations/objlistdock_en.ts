<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ObjListDock</name>
    <message>
        <source>圆</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>贝塞尔</source>
        <translation>Bezier</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>多段线</source>
        <translation>Polyline</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>多边形</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>条形码</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>二维码</source>
        <translation>QR Code</translation>
    </message>
    <message>
        <source>双纽线</source>
        <translation>Lemniscate</translation>
    </message>
    <message>
        <source>位图</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>输入端口</source>
        <translation>Input port</translation>
    </message>
    <message>
        <source>输出端口</source>
        <translation>Output port</translation>
    </message>
    <message>
        <source>定时器</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>扩展轴</source>
        <translation>Extension axis</translation>
    </message>
    <message>
        <source>螺旋线</source>
        <translation>Spiral line</translation>
    </message>
    <message>
        <source>正弦线</source>
        <translation>Sine line</translation>
    </message>
    <message>
        <source>基数样条曲线</source>
        <translation>Cardinal spline curve</translation>
    </message>
    <message>
        <source>NURBS曲线</source>
        <translation>NURBS Curve</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Dot</translation>
    </message>
    <message>
        <source>自绘</source>
        <translation>Self-drawing</translation>
    </message>
    <message>
        <source>编组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>曲线</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>对象列表</source>
        <translation>Object list</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>标志</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>blue light</source>
        <translation>Blue light</translation>
    </message>
    <message>
        <source>red light</source>
        <translation>Red light</translation>
    </message>
</context>
</TS>
