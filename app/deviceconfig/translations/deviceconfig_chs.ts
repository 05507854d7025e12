<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ConfigOther</name>
    <message>
        <source>Start marking delay</source>
        <translation>开始标刻延时</translation>
    </message>
    <message>
        <source>End marking delay</source>
        <translation>结束标刻延时</translation>
    </message>
    <message>
        <source>Total processing time</source>
        <translation>总加工时间</translation>
    </message>
    <message>
        <source>Total number of parts</source>
        <translation>总加工零件数</translation>
    </message>
    <message>
        <source>Maximum speed limit of galvanometer</source>
        <translation>振镜最大速度限制</translation>
    </message>
    <message>
        <source>Minimum speed limit of galvanometer</source>
        <translation>振镜最小速度限制</translation>
    </message>
    <message>
        <source>Processing is prohibited after the specified number of processing</source>
        <translation>达到指定加工数量后禁止加工</translation>
    </message>
    <message>
        <source>Automatically protect files when power is off</source>
        <translation>断电自动保护文件</translation>
    </message>
    <message>
        <source>Highly displayed</source>
        <translation>高亮显示</translation>
    </message>
    <message>
        <source>Platform address</source>
        <translation>平台地址</translation>
    </message>
</context>
<context>
    <name>ConfigRedLight</name>
    <message>
        <source>Red light style</source>
        <translation>红光样式</translation>
    </message>
    <message>
        <source>Red light speed</source>
        <translation>红光速度</translation>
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
        <source>Size ratio X</source>
        <translation>尺寸比例X</translation>
    </message>
    <message>
        <source>Size ratio Y</source>
        <translation>尺寸比例Y</translation>
    </message>
    <message>
        <source>Built-in red light mode</source>
        <translation>内置红光模式</translation>
    </message>
    <message>
        <source>Red light preview</source>
        <translation>红光预览</translation>
    </message>
    <message>
        <source>Graphic bounding rectangle box</source>
        <translation>图形外框</translation>
    </message>
    <message>
        <source>Graphic contour line</source>
        <translation>图形轮廓线</translation>
    </message>
</context>
<context>
    <name>ConfigPort</name>
    <message>
        <source>Buzzer output port</source>
        <translation>蜂鸣器输出端口</translation>
    </message>
    <message>
        <source>Delay time</source>
        <translation>延时时间</translation>
    </message>
    <message>
        <source>Enable marking pause mode</source>
        <translation>启用标刻暂停模式</translation>
    </message>
    <message>
        <source>Filter time</source>
        <translation>滤波时间</translation>
    </message>
    <message>
        <source>Flame sensor and tilt port</source>
        <translation>火焰传感器及倾斜端口</translation>
    </message>
    <message>
        <source>Focus control port</source>
        <translation>对焦控制端口</translation>
    </message>
    <message>
        <source>Focus failure input port</source>
        <translation>对焦失败输入端口</translation>
    </message>
    <message>
        <source>Hardware trigger</source>
        <translation>硬件触发</translation>
    </message>
    <message>
        <source>Ignore input signal</source>
        <translation>忽略输入信号</translation>
    </message>
    <message>
        <source>Input Port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Laser alarm detection</source>
        <translation>激光器报警检测</translation>
    </message>
    <message>
        <source>Laser alarm output port</source>
        <translation>激光器报警输出端口</translation>
    </message>
    <message>
        <source>Laser power output port</source>
        <translation>激光器电源输出端口</translation>
    </message>
    <message>
        <source>Laser ready port</source>
        <translation>激光器就绪端口</translation>
    </message>
    <message>
        <source>Laser status port setting</source>
        <translation>激光器状态端口设置</translation>
    </message>
    <message>
        <source>Light source control output port</source>
        <translation>光源控制输出端口</translation>
    </message>
    <message>
        <source>Marking end output port</source>
        <translation>标刻结束输出端口</translation>
    </message>
    <message>
        <source>Marking output port</source>
        <translation>标刻输出端口</translation>
    </message>
    <message>
        <source>Output Port</source>
        <translation>输出端口</translation>
    </message>
    <message>
        <source>Prompt message when stopping processing</source>
        <translation>停止加工时的提示信息</translation>
    </message>
    <message>
        <source>Pulse Width</source>
        <translation>脉冲宽度</translation>
    </message>
    <message>
        <source>Red light indicates port</source>
        <translation>红光指示端口</translation>
    </message>
    <message>
        <source>Safety door input port</source>
        <translation>安全门输入端口</translation>
    </message>
    <message>
        <source>Single key operation of red light and marking</source>
        <translation>单键操作红光与标刻</translation>
    </message>
    <message>
        <source>Start marking input port</source>
        <translation>开始标刻输入端口</translation>
    </message>
    <message>
        <source>Start signal pulse mode</source>
        <translation>开始信号脉冲模式</translation>
    </message>
    <message>
        <source>Stop processing input port</source>
        <translation>停止加工输入端口</translation>
    </message>
    <message>
        <source>Conflicting with stop marking input port</source>
        <translation>与停止标刻输入端口冲突</translation>
    </message>
</context>
</TS>
