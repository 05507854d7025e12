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
</TS>
