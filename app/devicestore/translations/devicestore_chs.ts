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
<context>
    <name>Translate</name>
    <message>
        <source>Mark</source>
        <translation>打标</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Shape Move Up</source>
        <translation>图形上移</translation>
    </message>
    <message>
        <source>Shape Move dwon</source>
        <translation>图形下移</translation>
    </message>
    <message>
        <source>Shape Move left</source>
        <translation>图形左移</translation>
    </message>
    <message>
        <source>Shape Move right</source>
        <translation>图形右移</translation>
    </message>
    <message>
        <source>Shape Move Up coarsely</source>
        <translation>图形快速上移</translation>
    </message>
    <message>
        <source>Shape Move dwon coarsely</source>
        <translation>图形快速下移</translation>
    </message>
    <message>
        <source>Shape Move left coarsely</source>
        <translation>图形快速左移</translation>
    </message>
    <message>
        <source>Shape Move right coarsely</source>
        <translation>图形快速右移</translation>
    </message>
    <message>
        <source>Shape Move to center</source>
        <translation>图形移到中心</translation>
    </message>
    <message>
        <source>Shape zoom in</source>
        <translation>图形放大</translation>
    </message>
    <message>
        <source>Shape zoom out</source>
        <translation>图形缩小</translation>
    </message>
</context>
<context>
    <name>GeneralSettingWidget</name>
    <message>
        <source>Create default file</source>
        <translation>创建默认文件</translation>
    </message>
    <message>
        <source>Open the previous files</source>
        <translation>打开上次的文件</translation>
    </message>
</context>
<context>
    <name>EditSettingWidget</name>
    <message>
        <source>Ultra low</source>
        <translation>极低</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Ultra high</source>
        <translation>极高</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Antialiasing</source>
        <translation>抗锯齿</translation>
    </message>
</context>
<context>
    <name>ShortkeySettingWidget</name>
    <message>
        <source>Function</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>Short key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Edit-disabled</source>
        <translation>编辑时禁用</translation>
    </message>
    <message>
        <source>Sure to reset shork key?</source>
        <translation>确定要恢复默认快捷键吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>←</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>→</translation>
    </message>
</context>
<context>
    <name>ShortKeyPropertyDialog</name>
    <message>
        <source>Short key conflict with:</source>
        <translation>快捷键冲突：</translation>
    </message>
</context>
<context>
    <name>UserSettingWidget</name>
    <message>
        <source>User Name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>User Permission</source>
        <translation>用户权限</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>User Remove</source>
        <translation>删除用户</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>Please input new password</source>
        <translation>请输入新密码</translation>
    </message>
    <message>
        <source>Please input the new password again</source>
        <translation>请再次输入新密码</translation>
    </message>
    <message>
        <source>Please input original password</source>
        <translation>请输入原密码</translation>
    </message>
    <message>
        <source>The two passwords differ</source>
        <translation>两次输入的密码不一致</translation>
    </message>
    <message>
        <source>User already exists</source>
        <translation>用户已存在</translation>
    </message>
    <message>
        <source>Password error</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>The logged-in user cannot be removed</source>
        <translation>不能删除当前登录的用户</translation>
    </message>
    <message>
        <source>At least one user must keep the right to manage users</source>
        <translation>至少要有一个用户保留用户管理权限</translation>
    </message>
    <message>
        <source>You cannot take away your own right to manage users</source>
        <translation>不能取消自己的用户管理权限</translation>
    </message>
    <message>
        <source>Sure to delete this user?</source>
        <translation>确定要删除该用户吗？</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Shortcut key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
</context>
<context>
    <name>DisclaimerDialog</name>
    <message>
        <source>Disclaimer</source>
        <translation>免责声明</translation>
    </message>
    <message>
        <source>Please read and agree to our disclaimer first</source>
        <translation>请先阅读并同意免责声明</translation>
    </message>
    <message>
        <source>Did not pass</source>
        <translation>未通过</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>The application directory cannot have spaces</source>
        <translation>应用程序目录不能包含空格</translation>
    </message>
    <message>
        <source>The upgrade package does not match its checksum file (.sha256) and is not installed</source>
        <translation>升级包与其校验文件（.sha256）不符，未安装</translation>
    </message>
    <message>
        <source>Upgrade successful, please power off and restart</source>
        <translation>升级成功，请断电重启</translation>
    </message>
</context>
</TS>
