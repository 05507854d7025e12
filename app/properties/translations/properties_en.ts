<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AnchorDialog</name>
    <message>
        <source>选择位置坐标基准</source>
        <translation>Selecting a location coordinate base</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ArrayCircularDialog</name>
    <message>
        <source>圆形阵列</source>
        <translation>Circular array</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>顺时针</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>逆时针</source>
        <translation>Counterclockwise</translation>
    </message>
    <message>
        <source>阵列数目</source>
        <translation>Number of arrays</translation>
    </message>
    <message>
        <source>圆形半径</source>
        <translation>Circle radius</translation>
    </message>
    <message>
        <source>开始角度</source>
        <translation>Start Angle</translation>
    </message>
    <message>
        <source>角度间距</source>
        <translation>Angular spacing</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ArrayDialog</name>
    <message>
        <source>阵列</source>
        <translation>Array</translation>
    </message>
    <message>
        <source>内部矩阵</source>
        <translation>Internal matrix</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>轨迹</source>
        <translation>Trajectory</translation>
    </message>
    <message>
        <source>横向数目</source>
        <translation>Horizontal number</translation>
    </message>
    <message>
        <source>纵向数目</source>
        <translation>Vertical number</translation>
    </message>
    <message>
        <source>横向距离</source>
        <translation>Horizontal distance</translation>
    </message>
    <message>
        <source>纵向距离</source>
        <translation>Longitudinal distance</translation>
    </message>
    <message>
        <source>间距模式</source>
        <translation>Spacing mode</translation>
    </message>
    <message>
        <source>按中心点距离偏移</source>
        <translation>Offset by center distance</translation>
    </message>
    <message>
        <source>按间隔距离偏移</source>
        <translation>Offset by interval distance</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>阵列数目</source>
        <translation>Number of arrays</translation>
    </message>
    <message>
        <source>圆形半径</source>
        <translation>Circle radius</translation>
    </message>
    <message>
        <source>开始角度(°)</source>
        <translation>Start Angle (°)</translation>
    </message>
    <message>
        <source>角度间距(°)</source>
        <translation>Angular spacing (°)</translation>
    </message>
    <message>
        <source>禁止修改序列号内容</source>
        <translation>Modification of serial number content is prohibited</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ArrayRectangleDialog</name>
    <message>
        <source>矩形阵列</source>
        <translation>Rectangular array</translation>
    </message>
    <message>
        <source>横向数目</source>
        <translation>Horizontal number</translation>
    </message>
    <message>
        <source>纵向数目</source>
        <translation>Vertical number</translation>
    </message>
    <message>
        <source>横向距离</source>
        <translation>Horizontal distance</translation>
    </message>
    <message>
        <source>纵向距离</source>
        <translation>Longitudinal distance</translation>
    </message>
    <message>
        <source>间距模式</source>
        <translation>Spacing mode</translation>
    </message>
    <message>
        <source>按中心点距离偏移</source>
        <translation>Offset by center distance</translation>
    </message>
    <message>
        <source>按间隔距离偏移</source>
        <translation>Offset by interval distance</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ConvertDotlineDialog</name>
    <message>
        <source>转为虚线</source>
        <translation>Convert to dotted line</translation>
    </message>
    <message>
        <source>线长</source>
        <translation>Line length</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FillDialog</name>
    <message>
        <source>填充</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>使能轮廓</source>
        <translation>Enable contour</translation>
    </message>
    <message>
        <source>轮廓优先</source>
        <translation>Contour priority</translation>
    </message>
    <message>
        <source>保留对象独立</source>
        <translation>Keep objects independent</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FillWidget</name>
    <message>
        <source>使能</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>对象整体计算</source>
        <translation>Calculation of the whole object</translation>
    </message>
    <message>
        <source>交叉填充</source>
        <translation>Cross fill</translation>
    </message>
    <message>
        <source>绕边走一次</source>
        <translation>Frame preview</translation>
    </message>
    <message>
        <source>平均填充线</source>
        <translation>Average fill line</translation>
    </message>
    <message>
        <source>笔号</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>线间距</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>开始偏移</source>
        <translation>Start offset</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>边界环数</source>
        <translation>Boundary ring number</translation>
    </message>
    <message>
        <source>边距</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>结束偏移</source>
        <translation>End offset</translation>
    </message>
    <message>
        <source>直线缩进</source>
        <translation>Linear indent</translation>
    </message>
    <message>
        <source>环间距</source>
        <translation>Ring spacing</translation>
    </message>
    <message>
        <source>自动旋转填充角度</source>
        <translation>Automatically rotate fill angle</translation>
    </message>
</context>
<context>
    <name>MatrixDialog</name>
    <message>
        <source>变换</source>
        <translation>Transform</translation>
    </message>
    <message>
        <source>应用复制</source>
        <translation>Application Copy</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>MatrixLean</name>
    <message>
        <source>倾斜</source>
        <translation>Tilt</translation>
    </message>
</context>
<context>
    <name>MatrixMirror</name>
    <message>
        <source>比例</source>
        <translation>Proportion</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
</context>
<context>
    <name>MatrixMove</name>
    <message>
        <source>位置</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>相对移动</source>
        <translation>Relative movement</translation>
    </message>
</context>
<context>
    <name>MatrixRotate</name>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>中心</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>相对中心</source>
        <translation>Relative center</translation>
    </message>
</context>
<context>
    <name>MatrixSize</name>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>ObjectSetting</name>
    <message>
        <source>&lt;b&gt;加工类型&lt;/b&gt;</source>
        <translation>&lt;b&gt;Processing Type&lt;/b&gt;</translation>
    </message>
    <message>
        <source>线条标刻</source>
        <translation>Line marking</translation>
    </message>
    <message>
        <source>填充标刻</source>
        <translation>Fill marking</translation>
    </message>
    <message>
        <source>材质工艺</source>
        <translation>Material technology</translation>
    </message>
    <message>
        <source>激光光源</source>
        <translation>Laser light source</translation>
    </message>
    <message>
        <source>红光</source>
        <translation>Red light</translation>
    </message>
    <message>
        <source>蓝光</source>
        <translation>Blue light</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>速度(mm/s)</source>
        <translation>Speed (mm/s)</translation>
    </message>
    <message>
        <source>加工次数</source>
        <translation>Processing times</translation>
    </message>
    <message>
        <source>雕刻密度</source>
        <translation>Engraving density</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scan mode</translation>
    </message>
    <message>
        <source>双向扫描</source>
        <translation>Bidirectional scanning</translation>
    </message>
    <message>
        <source>单向扫描</source>
        <translation>Unidirectional scanning</translation>
    </message>
</context>
<context>
    <name>OutlineDialog</name>
    <message>
        <source>偏移距离(mm)</source>
        <translation>Offset distance (mm)</translation>
    </message>
    <message>
        <source>保留位图内部轮廓</source>
        <translation>Preserve bitmap interior outlines</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PenSelectDialog</name>
    <message>
        <source>按笔号选择对象</source>
        <translation>Select objects by pen number</translation>
    </message>
    <message>
        <source>笔号</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextModifyDialog</name>
    <message>
        <source>文本修改</source>
        <translation>Text modification</translation>
    </message>
    <message>
        <source>原文本</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>变化后的文本</source>
        <translation>The changed text</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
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
    <name>PolylineWidget</name>
    <message>
        <source>闭合</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>出光</source>
        <translation>Emit light</translation>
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
<context>
    <name>ProcessingType</name>
    <message>
        <source>加工类型</source>
        <translation>Processing Type</translation>
    </message>
    <message>
        <source>线条标刻</source>
        <translation>Line marking</translation>
    </message>
    <message>
        <source>填充标刻</source>
        <translation>Fill marking</translation>
    </message>
    <message>
        <source>材质工艺</source>
        <translation>Material technology</translation>
    </message>
    <message>
        <source>激光光源</source>
        <translation>Laser light source</translation>
    </message>
    <message>
        <source>蓝光</source>
        <translation>Blue light</translation>
    </message>
    <message>
        <source>红光</source>
        <translation>Red light</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>功率范围(%)</source>
        <translation>Power range (%)</translation>
    </message>
    <message>
        <source>速度(mm/s)</source>
        <translation>Speed (mm/s)</translation>
    </message>
    <message>
        <source>加工次数</source>
        <translation>Processing times</translation>
    </message>
    <message>
        <source>打点时间(us)</source>
        <translation>Dotting time (us)</translation>
    </message>
    <message>
        <source>雕刻密度</source>
        <translation>Engraving density</translation>
    </message>
    <message>
        <source>图像模式</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>网点</source>
        <translation>Lattice point</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scan mode</translation>
    </message>
    <message>
        <source>双向扫描</source>
        <translation>Bidirectional scanning</translation>
    </message>
    <message>
        <source>单向扫描</source>
        <translation>Unidirectional scanning</translation>
    </message>
</context>
<context>
    <name>VectorWidget</name>
    <message>
        <source>自动拟合线段</source>
        <translation>Automatically fit line segments</translation>
    </message>
    <message>
        <source>动态输入矢量图</source>
        <translation>Dynamic input vector diagram</translation>
    </message>
    <message>
        <source>保持原图比例</source>
        <translation>Keep the original image ratio</translation>
    </message>
    <message>
        <source>固定X方向尺寸</source>
        <translation>Fixed X-direction size</translation>
    </message>
    <message>
        <source>固定Y方向尺寸</source>
        <translation>Fixed Y-direction size</translation>
    </message>
    <message>
        <source>固定位置</source>
        <translation>Fixed position</translation>
    </message>
    <message>
        <source>输入中点位置</source>
        <translation>Enter the midpoint position</translation>
    </message>
</context>
</TS>
