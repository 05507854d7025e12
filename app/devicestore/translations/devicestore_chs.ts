<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DeviceStatus</name>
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
        <source>Connect to %1?</source>
        <translation>连接 %1？</translation>
    </message>
</context>
<context>
    <name>DevItemWidget</name>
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
    <message>
        <source>Virtual card</source>
        <translation>虚拟控制卡</translation>
    </message>
    <message>
        <source>Virtual card: runs jobs without a controller</source>
        <translation>虚拟控制卡：无需控制器即可运行任务</translation>
    </message>
</context>
<context>
    <name>IOStateDlg</name>
    <message>
        <source>IO Status bar</source>
        <translation>IO状态栏</translation>
    </message>
    <message>
        <source>Device list</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>Current device</source>
        <translation>当前设备</translation>
    </message>
    <message>
        <source>Laser status port</source>
        <translation>激光器状态端口</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>输出端口</translation>
    </message>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Dev ID</source>
        <translation>设备ID</translation>
    </message>
    <message>
        <source>Dev Ver</source>
        <translation>设备版本</translation>
    </message>
    <message>
        <source>Board Type</source>
        <translation>板卡类型</translation>
    </message>
</context>
<context>
    <name>FcousStatusDlg</name>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Focusing</source>
        <translation>正在对焦中</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Focus is complete and you can start marking</source>
        <translation>对焦完成，可以开始标刻</translation>
    </message>
    <message>
        <source>Focus failed, please focus manually</source>
        <translation>对焦失败，请手动对焦</translation>
    </message>
</context>
<context>
    <name>AxisStateWidget</name>
    <message>
        <source>Left limit</source>
        <translation>左限位</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>零点</translation>
    </message>
    <message>
        <source>Zero</source>
        <comment>indicator</comment>
        <translation>零</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right limit</source>
        <translation>右限位</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
</context>
</TS>
