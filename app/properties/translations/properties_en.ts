<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AxisWidget</name>
    <message>
        <source>扩展轴1</source>
        <translation>Extension axis 1</translation>
    </message>
    <message>
        <source>扩展轴配置</source>
        <translation>Extended axis configuration</translation>
    </message>
    <message>
        <source>相对位置</source>
        <translation>Relative position</translation>
    </message>
    <message>
        <source>是否回零</source>
        <translation>Whether back to zero</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>CircleWidget</name>
    <message>
        <source>开始角度(°)</source>
        <translation>Start angle (°)</translation>
    </message>
    <message>
        <source>扫描角度(°)</source>
        <translation>Scan angle (°)</translation>
    </message>
    <message>
        <source>顺时针</source>
        <translation>Clockwise</translation>
    </message>
</context>
<context>
    <name>DelayWidget</name>
    <message>
        <source>等待时间</source>
        <translation>Waiting time</translation>
    </message>
</context>
<context>
    <name>HelixWidget</name>
    <message>
        <source>螺旋线参数</source>
        <translation>Helix parameters</translation>
    </message>
    <message>
        <source>螺距</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>等距</source>
        <translation>Isometric</translation>
    </message>
    <message>
        <source>增大</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>减小</source>
        <translation>Reduce</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>内到外</source>
        <translation>Inside to outside</translation>
    </message>
    <message>
        <source>外到内</source>
        <translation>Outside to Inside</translation>
    </message>
    <message>
        <source>最小半径系数</source>
        <translation>Minimum radius coefficient</translation>
    </message>
    <message>
        <source>最小螺距系数</source>
        <translation>Minimum pitch coefficient</translation>
    </message>
    <message>
        <source>最大螺距系数</source>
        <translation>Maximum pitch coefficient</translation>
    </message>
    <message>
        <source>螺距变化系数</source>
        <translation>Pitch variation coefficient</translation>
    </message>
    <message>
        <source>外边界环数</source>
        <translation>Number of outer boundary rings</translation>
    </message>
    <message>
        <source>内边界环数</source>
        <translation>Inner boundary ring number</translation>
    </message>
</context>
<context>
    <name>ImageWidget</name>
    <message>
        <source>文件</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual Mode</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>精度</source>
        <translation>Accuracy</translation>
    </message>
    <message>
        <source>图片处理</source>
        <translation>Image processing</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Threshold value</translation>
    </message>
    <message>
        <source>块大小</source>
        <translation>Block size</translation>
    </message>
    <message>
        <source>C值</source>
        <translation>C Value</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Picture editing</translation>
    </message>
    <message>
        <source>标刻参数</source>
        <translation>Marking parameters</translation>
    </message>
    <message>
        <source>双向扫描</source>
        <translation>Bidirectional scanning</translation>
    </message>
    <message>
        <source>打点时间(us)</source>
        <translation>Dotting time (us)</translation>
    </message>
    <message>
        <source>点功率映射</source>
        <translation>Point Power Mapping</translation>
    </message>
    <message>
        <source>Original picture</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>Low Accuracy</source>
        <translation>Low accuracy</translation>
    </message>
    <message>
        <source>Medium Accuracy</source>
        <translation>Medium accuracy</translation>
    </message>
    <message>
        <source>High Accuracy</source>
        <translation>High accuracy</translation>
    </message>
</context>
<context>
    <name>InputWidget</name>
    <message>
        <source>I/O控制条件</source>
        <translation>I/O Control conditions</translation>
    </message>
    <message>
        <source>使能</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>消息提示</source>
        <translation>Notification</translation>
    </message>
</context>
<context>
    <name>ObjPropertyWidget</name>
    <message>
        <source>图形属性</source>
        <translation>Graphics properties</translation>
    </message>
    <message>
        <source>阵列</source>
        <translation>Array</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>BarCode</source>
        <translation>BarCode</translation>
    </message>
    <message>
        <source>QrCode</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Graphic</source>
        <translation>Graphic</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribute</translation>
    </message>
</context>
<context>
    <name>OutputWidget</name>
    <message>
        <source>I/O输出条件</source>
        <translation>I/O Output conditions</translation>
    </message>
    <message>
        <source>变化沿</source>
        <translation>Change along</translation>
    </message>
    <message>
        <source>脉冲/电平</source>
        <translation>Pulse/Level</translation>
    </message>
</context>
<context>
    <name>PolygonWidget</name>
    <message>
        <source>边数</source>
        <translation>Number of edges</translation>
    </message>
    <message>
        <source>圆角半径(mm)</source>
        <translation>Corner radius (mm)</translation>
    </message>
</context>
<context>
    <name>PowerMapDialog</name>
    <message>
        <source>点功率映射</source>
        <translation>Point Power Mapping</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>功率</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Minimum value</source>
        <translation>Minimum value</translation>
    </message>
    <message>
        <source>Maximum value</source>
        <translation>Maximum value</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Open File</source>
        <translation>Open file</translation>
    </message>
</context>
<context>
    <name>RectWidget</name>
    <message>
        <source>圆角程度</source>
        <translation>Degree of corner rounding</translation>
    </message>
    <message>
        <source>一致性</source>
        <translation>Uniformity</translation>
    </message>
    <message>
        <source>顺时针</source>
        <translation>Clockwise</translation>
    </message>
</context>
</TS>
