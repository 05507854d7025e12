<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CustomValueDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>VariantDateWidget</name>
    <message>
        <source>Date type</source>
        <translation>日期类型</translation>
    </message>
    <message>
        <source>Use leading zeros</source>
        <translation>使用前导零</translation>
    </message>
    <message>
        <source>Date offset</source>
        <translation>日期偏移</translation>
    </message>
    <message>
        <source>Year offset</source>
        <translation>年偏移</translation>
    </message>
    <message>
        <source>Month offset</source>
        <translation>月偏移</translation>
    </message>
    <message>
        <source>Day offset</source>
        <translation>日偏移</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>星期</translation>
    </message>
    <message>
        <source>Day of year</source>
        <translation>年中日</translation>
    </message>
    <message>
        <source>Week of year</source>
        <translation>年中周</translation>
    </message>
    <message>
        <source>Month %1 = </source>
        <translation>%1月 = </translation>
    </message>
    <message>
        <source>Day %1 = </source>
        <translation>%1日 = </translation>
    </message>
    <message>
        <source>Day %1 = </source>
        <comment>weekday</comment>
        <translation>星期%1 = </translation>
    </message>
    <message>
        <source>Week %1 = </source>
        <translation>第%1周 = </translation>
    </message>
    <message>
        <source>Field modification</source>
        <translation>字段修改</translation>
    </message>
</context>
<context>
    <name>VariantFileWidget</name>
    <message>
        <source>File path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>Line Number</source>
        <translation>行号</translation>
    </message>
    <message>
        <source>Field number</source>
        <translation>字段号</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>增量</translation>
    </message>
    <message>
        <source>Number of markings per line</source>
        <translation>每行打标次数</translation>
    </message>
    <message>
        <source>Number of engravings</source>
        <translation>已打标次数</translation>
    </message>
    <message>
        <source>Cyclic Reading</source>
        <translation>循环读取</translation>
    </message>
    <message>
        <source>Read the entire file each time</source>
        <translation>每次读取整个文件</translation>
    </message>
</context>
<context>
    <name>VariantFixWidget</name>
    <message>
        <source>Text type</source>
        <translation>文本类型</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation>换行</translation>
    </message>
</context>
<context>
    <name>VariantKeyboardWidget</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Fixed number of characters</source>
        <translation>固定字符数</translation>
    </message>
    <message>
        <source>Number of characters</source>
        <translation>字符数</translation>
    </message>
    <message>
        <source>Limit the minimum input value</source>
        <translation>限制最小输入值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Limit the maximum input value</source>
        <translation>限制最大输入值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Please input string</source>
        <translation>请输入字符串</translation>
    </message>
</context>
<context>
    <name>VariantNetworkWidget</name>
    <message>
        <source>Note: This machine is used as a client</source>
        <translation>注意：本机作为客户端</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>服务器IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Timeout (ms)</source>
        <translation>超时(毫秒)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>Maintaining a connection when enabling a data source</source>
        <translation>启用数据源时保持连接</translation>
    </message>
</context>
<context>
    <name>VariantSerialNumberWidget</name>
    <message>
        <source>Start number</source>
        <translation>起始序号</translation>
    </message>
    <message>
        <source>Current serial number</source>
        <translation>当前序号</translation>
    </message>
    <message>
        <source>Final serial number</source>
        <translation>结束序号</translation>
    </message>
    <message>
        <source>Sequence number increment</source>
        <translation>序号增量</translation>
    </message>
    <message>
        <source>Cycle marking</source>
        <translation>循环打标</translation>
    </message>
    <message>
        <source>Number of markings per</source>
        <translation>每个序号打标次数</translation>
    </message>
    <message>
        <source>Current marking number</source>
        <translation>当前打标次数</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>进制</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Filter the following serial numbers</source>
        <translation>过滤以下序号</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Hourly reset</source>
        <translation>每小时复位</translation>
    </message>
    <message>
        <source>Leading zeros</source>
        <translation>前导零</translation>
    </message>
    <message>
        <source>Sequence number digits</source>
        <translation>序号位数</translation>
    </message>
    <message>
        <source>8-base</source>
        <translation>8进制</translation>
    </message>
    <message>
        <source>10-base</source>
        <translation>10进制</translation>
    </message>
    <message>
        <source>16-base-small</source>
        <translation>16进制小写</translation>
    </message>
    <message>
        <source>16-base-big</source>
        <translation>16进制大写</translation>
    </message>
    <message>
        <source>64-base</source>
        <translation>64进制</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>VariantSerialPortWidget</name>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>Timeout (ms)</source>
        <translation>超时(毫秒)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>指令</translation>
    </message>
    <message>
        <source>Parity none</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Parity odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <source>Parity even</source>
        <translation>偶校验</translation>
    </message>
</context>
<context>
    <name>VariantTimeWidget</name>
    <message>
        <source>Time type</source>
        <translation>时间类型</translation>
    </message>
    <message>
        <source>Hours - 24</source>
        <translation>小时-24</translation>
    </message>
    <message>
        <source>Hours - 12</source>
        <translation>小时-12</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>时段</translation>
    </message>
    <message>
        <source>Use leading zeros</source>
        <translation>使用前导零</translation>
    </message>
    <message>
        <source>Field modification</source>
        <translation>字段修改</translation>
    </message>
</context>
<context>
    <name>VariantWidget</name>
    <message>
        <source>Text content</source>
        <translation>文本内容</translation>
    </message>
    <message>
        <source>(There is text that the font does not support)</source>
        <translation>（存在字体不支持的文字）</translation>
    </message>
    <message>
        <source>Enable variable text</source>
        <translation>启用可变文本</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>增加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Revise</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>换行</translation>
    </message>
</context>
<context>
    <name>VarintSettingDialog</name>
    <message>
        <source>Variable elements</source>
        <translation>可变元素</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TextWidget</name>
    <message>
        <source>Font type</source>
        <translation>字体类型</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>字体选择</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Text direction</source>
        <translation>文字方向</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Down---&gt;Up</source>
        <translation>下---&gt;上</translation>
    </message>
    <message>
        <source>Right---&gt;Left</source>
        <translation>右---&gt;左</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>字间距</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>更多设置</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Lower left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Lower right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Point mode</source>
        <translation>点模式</translation>
    </message>
</context>
<context>
    <name>BarWidget</name>
    <message>
        <source>Barcode type</source>
        <translation>条码类型</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Display text</source>
        <translation>显示文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>笔号</translation>
    </message>
    <message>
        <source>Font size (PT)</source>
        <translation>字号(PT)</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>更多设置</translation>
    </message>
</context>
<context>
    <name>QrCodeWidget</name>
    <message>
        <source>QR code type</source>
        <translation>二维码类型</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Display text</source>
        <translation>显示文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>笔号</translation>
    </message>
    <message>
        <source>Font size (PT)</source>
        <translation>字号(PT)</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>更多设置</translation>
    </message>
</context>
<context>
    <name>BarPropertyDialog</name>
    <message>
        <source>Barcode attributes</source>
        <translation>条码属性</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>上边距</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>下边距</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>左边距</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>右边距</translation>
    </message>
    <message>
        <source>Module width</source>
        <translation>模块宽度</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Check bit</source>
        <translation>校验位</translation>
    </message>
    <message>
        <source>Plain code attributes</source>
        <translation>明码属性</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>字体选择</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>笔号</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>字间距</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X偏移</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y偏移</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Custom text</source>
        <translation>自定义文本</translation>
    </message>
    <message>
        <source>#Character ?delete %check /newline</source>
        <translation>#字符 ?删除 %校验 /换行</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OutputFileDialog</name>
    <message>
        <source>Output text</source>
        <translation>输出文本</translation>
    </message>
    <message>
        <source>Output enable</source>
        <translation>输出使能</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Output text to the specified file during processing</source>
        <translation>加工时输出文本到指定文件</translation>
    </message>
    <message>
        <source>Output time to the specified file during processing</source>
        <translation>加工时输出时间到指定文件</translation>
    </message>
    <message>
        <source>Check if the text is marked</source>
        <translation>检查文本是否已标刻</translation>
    </message>
    <message>
        <source>Overwrite every time</source>
        <translation>每次覆盖</translation>
    </message>
    <message>
        <source>Clear file contents regularly</source>
        <translation>定时清除文件内容</translation>
    </message>
    <message>
        <source>Clear time</source>
        <translation>清除时间</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QrCodePropertyDialog</name>
    <message>
        <source>QR code attributes</source>
        <translation>二维码属性</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Error correction level</source>
        <translation>纠错等级</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>掩码</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Proportion</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>White space points</source>
        <translation>空白点数</translation>
    </message>
    <message>
        <source>X-point multiples</source>
        <translation>X点倍数</translation>
    </message>
    <message>
        <source>Y point multiple</source>
        <translation>Y点倍数</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>GS1 Enabled</source>
        <translation>启用GS1</translation>
    </message>
    <message>
        <source>Whether to use GS separator</source>
        <translation>是否使用GS分隔符</translation>
    </message>
    <message>
        <source>Using brackets</source>
        <translation>使用括号</translation>
    </message>
    <message>
        <source>Module fixing direction</source>
        <translation>模块固定方向</translation>
    </message>
    <message>
        <source>Is the path arcuate?</source>
        <translation>路径是否为弧形</translation>
    </message>
    <message>
        <source>Plain code attributes</source>
        <translation>明码属性</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>字体选择</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>笔号</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>字间距</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X偏移</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y偏移</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Custom text</source>
        <translation>自定义文本</translation>
    </message>
    <message>
        <source>#Character ?delete %check /newline</source>
        <translation>#字符 ?删除 %校验 /换行</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TextPropertyDialog</name>
    <message>
        <source>Text properties</source>
        <translation>文本属性</translation>
    </message>
    <message>
        <source>Style settings</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>From left to right</source>
        <translation>从左到右</translation>
    </message>
    <message>
        <source>From top to bottom</source>
        <translation>从上到下</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Glyph</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Lattice</source>
        <translation>点阵</translation>
    </message>
    <message>
        <source>Arc Text</source>
        <translation>弧形文本</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>偏移X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>偏移Y</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Starting angle</source>
        <translation>起始角度</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>顺时针</translation>
    </message>
    <message>
        <source>Text inside the arc</source>
        <translation>文字在弧内</translation>
    </message>
    <message>
        <source>Fixed angle range</source>
        <translation>固定角度范围</translation>
    </message>
    <message>
        <source>Angle range</source>
        <translation>角度范围</translation>
    </message>
    <message>
        <source>character</source>
        <translation>字符</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>间距</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>边距</translation>
    </message>
    <message>
        <source>Center distance</source>
        <translation>中心距</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>字间距</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>行间距</translation>
    </message>
    <message>
        <source>Word width factor</source>
        <translation>字宽系数</translation>
    </message>
    <message>
        <source>Monospaced text</source>
        <translation>等宽字符</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定尺寸</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TextSetDialog</name>
    <message>
        <source>Modify text</source>
        <translation>修改文本</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TextStyleWidget</name>
    <message>
        <source>Text properties</source>
        <translation>文本属性</translation>
    </message>
    <message>
        <source>Style settings</source>
        <translation>样式设置</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>From left to right</source>
        <translation>从左到右</translation>
    </message>
    <message>
        <source>From top to bottom</source>
        <translation>从上到下</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Glyph</source>
        <translation>字形</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Lattice</source>
        <translation>点阵</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>更多设置</translation>
    </message>
</context>
<context>
    <name>Translate</name>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>圆点</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圆形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Arcuate</source>
        <translation>弧形</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
</context>
</TS>
