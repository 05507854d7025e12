<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MarkMgrDlgYvo</name>
    <message>
        <source>标刻状态</source>
        <translation>Marking status</translation>
    </message>
    <message>
        <source>自动红光</source>
        <translation>Automatic red light</translation>
    </message>
    <message>
        <source>连续加工</source>
        <translation>Continuous processing</translation>
    </message>
    <message>
        <source>选择加工</source>
        <translation>Select processing</translation>
    </message>
    <message>
        <source>红光轮廓</source>
        <translation>Red light outline</translation>
    </message>
    <message>
        <source>蓝光源</source>
        <translation>Blue light source</translation>
    </message>
    <message>
        <source>红光源</source>
        <translation>Red light source</translation>
    </message>
    <message>
        <source>预览(F1)</source>
        <translation>Preview (F1)</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Please Add At Least One Element</source>
        <translation>Please add at least one element</translation>
    </message>
    <message>
        <source>The Graphic Element Exceeds The Marking Range, Please Check</source>
        <translation>The graphic element exceeds the marking range, please check</translation>
    </message>
    <message>
        <source>对焦失败，请手动对焦</source>
        <translation>Focus failed, please focus manually</translation>
    </message>
    <message>
        <source>已经对焦成功</source>
        <translation>Focus has been successful</translation>
    </message>
    <message>
        <source>检测到高温或者设备倾斜</source>
        <translation>High temperature or device tilt detected</translation>
    </message>
    <message>
        <source>请按下滑台复位键等待复位完成后,点击确定进行标刻</source>
        <translation>Please press the slide reset button and wait for the reset to complete before clicking OK to mark</translation>
    </message>
    <message>
        <source>请先点击[标刻]</source>
        <translation>Please click [Mark] first</translation>
    </message>
</context>
<context>
    <name>MarkStatusDlg</name>
    <message>
        <source>加工窗口</source>
        <translation>Processing window</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>In Focus Indication...</source>
        <translation>In focus indication...</translation>
    </message>
    <message>
        <source>请按下开关执行打标</source>
        <translation>Please press the switch to start marking</translation>
    </message>
    <message>
        <source>Stop mark error:</source>
        <translation>Stop mark error:</translation>
    </message>
</context>
</TS>
