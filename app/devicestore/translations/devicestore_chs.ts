<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DeviceStatus</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>The controller parameters were changed on this computer while no controller was connected.
Write them to the controller now? (No: use the parameters stored in the controller)</source>
        <translation>未连接控制卡时在本机修改了控制卡参数。
现在写入控制卡吗？（否：使用控制卡中保存的参数）</translation>
    </message>
</context>
<context>
    <name>FindDevice</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Connect to %1?</source>
        <translation>连接 %1？</translation>
    </message>
</context>
<context>
    <name>DevItemWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>USB card %1</source>
        <translation>USB 控制卡 %1</translation>
    </message>
    <message>
        <source>bound to %1</source>
        <translation>已绑定到 %1</translation>
    </message>
    <message>
        <source>not bound</source>
        <translation>未绑定</translation>
    </message>
    <message>
        <source>Network card %1  (%2, %3)</source>
        <translation>网络控制卡 %1（%2，%3）</translation>
    </message>
</context>
</TS>
