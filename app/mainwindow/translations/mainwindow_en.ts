<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>LoginDialog</name>
    <message>
        <source>用户登录</source>
        <translation>User login</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>注销</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>文件</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>绘制</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Revise</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>运动轴</source>
        <translation>Axis of motion</translation>
    </message>
    <message>
        <source>高级激光应用</source>
        <translation>Advanced laser applications</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>振镜校正</source>
        <translation>Galvanometer correction</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>材质参数设置</source>
        <translation>Material parameter settings</translation>
    </message>
    <message>
        <source>检测到高温或者设备倾斜</source>
        <translation>High temperature or device tilt detected</translation>
    </message>
    <message>
        <source>系统显示设置发生改变,请重新启动软件</source>
        <translation>The system display settings have changed, please restart the software</translation>
    </message>
    <message>
        <source>确定要退出吗</source>
        <translation>Are you sure you want to quit</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Ask</translation>
    </message>
</context>
</TS>
