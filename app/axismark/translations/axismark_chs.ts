<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AxisSettingDialog</name>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
    <message>
        <source>Marking Parameter Settings While Rotating</source>
        <translation>旋转时标刻参数设置</translation>
    </message>
</context>
<context>
    <name>AxisSettingWidget</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>The distance per revolution is 0 or the move is too long: no pulse count for this move.</source>
        <translation>每转距离为0或移动距离过长：无法计算本次移动的脉冲数。</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>The test distance is 0: move a distance first, then calibrate.</source>
        <translation>测试距离为0：请先移动一段距离，再进行校准。</translation>
    </message>
    <message>
        <source>Axis calibration</source>
        <translation>轴校准</translation>
    </message>
    <message>
        <source>Please input the actual distance of movement</source>
        <translation>请输入实际移动距离</translation>
    </message>
</context>
<context>
    <name>AxisShowWidget</name>
</context>
<context>
    <name>AxisTurnDialog</name>
    <message>
        <source>The workpiece diameter or the pulses per revolution are 0: the axis cannot be turned by a distance.</source>
        <translation>工件直径或每转脉冲数为0：无法按距离转动轴。</translation>
    </message>
    <message>
        <source>The distance per revolution is 0: the axis cannot be moved by a distance.</source>
        <translation>每转距离为0：无法按距离移动轴。</translation>
    </message>
</context>
<context>
    <name>AxisZDialog</name>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
</context>
<context>
    <name>ClampDialog</name>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
</context>
<context>
    <name>ClampWidget</name>
    <message>
        <source>Swing sideways</source>
        <translation>侧摆</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>竖摆</translation>
    </message>
</context>
<context>
    <name>JMAxisParam</name>
    <message>
        <source>NO</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>使能</translation>
    </message>
</context>
<context>
    <name>JMParamDlg</name>
    <message>
        <source>no mark</source>
        <translation>不标刻</translation>
    </message>
    <message>
        <source>fixed mark</source>
        <translation>定点标刻</translation>
    </message>
    <message>
        <source>follow mark</source>
        <translation>跟随标刻</translation>
    </message>
    <message>
        <source>scan mark</source>
        <translation>扫描标刻</translation>
    </message>
    <message>
        <source>One-way scanning</source>
        <translation>单向扫描</translation>
    </message>
    <message>
        <source>Bidirectional scanning</source>
        <translation>双向扫描</translation>
    </message>
</context>
<context>
    <name>RollerDialog</name>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
</context>
<context>
    <name>RollerWidget</name>
    <message>
        <source>Swing sideways</source>
        <translation>侧摆</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>竖摆</translation>
    </message>
</context>
<context>
    <name>WhirlHitDialog</name>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
</context>
<context>
    <name>WhirlHitWidget</name>
    <message>
        <source>Swing sideways</source>
        <translation>侧摆</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>竖摆</translation>
    </message>
</context>
<context>
    <name>RotAngleMarkDlg</name>
    <message>
        <source>The Graphic Element Exceeds The Marking Range, Please Check</source>
        <translation>图元超出标刻范围，请检查</translation>
    </message>
</context>
<context>
    <name>RotaryMarkDialog</name>
    <message>
        <source>Marking(F2)</source>
        <translation>标刻(F2)</translation>
    </message>
    <message>
        <source>RedLight(F1)</source>
        <translation>红光(F1)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
</TS>
