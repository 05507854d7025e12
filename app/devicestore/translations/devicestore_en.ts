<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DeviceStatus</name>
    <message>
        <source>未链接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>设备已连接</source>
        <translation>Device is Linked</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connecting devices</translation>
    </message>
    <message>
        <source>断开设备</source>
        <translation>Disconnect device</translation>
    </message>
</context>
<context>
    <name>FindDevice</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>GeneralSettingWidget</name>
    <message>
        <source>程序启动时</source>
        <translation>When the program starts</translation>
    </message>
    <message>
        <source>打开文档</source>
        <translation>Open document</translation>
    </message>
    <message>
        <source>工作区域</source>
        <translation>Work area</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>前景色</source>
        <translation>Foreground color</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>固定网格间隔</source>
        <translation>Fixed grid spacing</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>Spacing</translation>
    </message>
</context>
<context>
    <name>EditSettingWidget</name>
    <message>
        <source>水平粘贴偏移</source>
        <translation>Horizontal paste offset</translation>
    </message>
    <message>
        <source>垂直粘贴偏移</source>
        <translation>Vertical paste offset</translation>
    </message>
    <message>
        <source>平滑系数</source>
        <translation>Smoothing coefficient</translation>
    </message>
    <message>
        <source>绘制模式</source>
        <translation>Drawing mode</translation>
    </message>
    <message>
        <source>自动保存</source>
        <translation>Autosave</translation>
    </message>
    <message>
        <source>保存时间间隔</source>
        <translation>Save time interval</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>微调步距</source>
        <translation>Fine tuning step length</translation>
    </message>
    <message>
        <source>粗调步距</source>
        <translation>Coarse tuning step length</translation>
    </message>
    <message>
        <source>旋转角度</source>
        <translation>Rotation angle</translation>
    </message>
    <message>
        <source>缩放比例</source>
        <translation>Scaling</translation>
    </message>
</context>
<context>
    <name>ShortkeySettingWidget</name>
    <message>
        <source>恢复默认设置</source>
        <translation>Restore default settings</translation>
    </message>
</context>
<context>
    <name>ShortcutKeysDialog</name>
    <message>
        <source>快捷键</source>
        <translation>Shortcut key</translation>
    </message>
</context>
<context>
    <name>ShortKeyPropertyDialog</name>
    <message>
        <source>设置快捷键</source>
        <translation>Set shortcut keys</translation>
    </message>
    <message>
        <source>功能</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Shortcut key</translation>
    </message>
    <message>
        <source>焦点在文本框时禁用</source>
        <translation>Disable when focus is on textbox</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>UserSettingWidget</name>
    <message>
        <source>添加用户</source>
        <translation>Add user</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>User Permission</source>
        <translation>User permission</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>User Remove</source>
        <translation>User remove</translation>
    </message>
    <message>
        <source>Please input user name</source>
        <translation>Please enter user name</translation>
    </message>
    <message>
        <source>Please input new password</source>
        <translation>Please enter new password</translation>
    </message>
    <message>
        <source>Please input the new password again</source>
        <translation>Please enter the new password again</translation>
    </message>
    <message>
        <source>Please input original password</source>
        <translation>Please enter original password</translation>
    </message>
</context>
<context>
    <name>UserPermissionSettingDialog</name>
    <message>
        <source>用户权限设置</source>
        <translation>User Permission Settings</translation>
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
    <name>SettingDialog</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>User management</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>System settings</translation>
    </message>
</context>
<context>
    <name>SystemSettingWidget</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>选择语言</source>
        <translation>Choose a language</translation>
    </message>
    <message>
        <source>注：修改后重启软件生效</source>
        <translation>Note: Restart the software after modification to take effect</translation>
    </message>
    <message>
        <source>网络设置</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>Ip地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set up</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>网络设置</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>手动设置</source>
        <translation>Manual setting</translation>
    </message>
    <message>
        <source>ip地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set up</translation>
    </message>
</context>
<context>
    <name>SystemTimeDialog</name>
    <message>
        <source>系统时间</source>
        <translation>System time</translation>
    </message>
    <message>
        <source>当前系统时间</source>
        <translation>Current system time</translation>
    </message>
    <message>
        <source>手动设置系统时间</source>
        <translation>Manually set the system time</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>同步时钟</source>
        <translation>Synchronous clock</translation>
    </message>
</context>
<context>
    <name>Translate</name>
    <message>
        <source>SaveAs file</source>
        <translation>Save as file</translation>
    </message>
    <message>
        <source>Shape Move Up</source>
        <translation>Shape move up</translation>
    </message>
    <message>
        <source>Shape Move dwon</source>
        <translation>Shape move down</translation>
    </message>
    <message>
        <source>Shape Move left</source>
        <translation>Shape move left</translation>
    </message>
    <message>
        <source>Shape Move right</source>
        <translation>Shape move right</translation>
    </message>
    <message>
        <source>Shape Move Up coarsely</source>
        <translation>Shape move up coarsely</translation>
    </message>
    <message>
        <source>Shape Move dwon coarsely</source>
        <translation>Shape move down coarsely</translation>
    </message>
    <message>
        <source>Shape Move left coarsely</source>
        <translation>Shape move left coarsely</translation>
    </message>
    <message>
        <source>Shape Move right coarsely</source>
        <translation>Shape move right coarsely</translation>
    </message>
    <message>
        <source>Shape Move to center</source>
        <translation>Shape move to center</translation>
    </message>
</context>
<context>
    <name>DisclaimerDialog</name>
    <message>
        <source>我知悉上述事项，已阅读并同意《免责声明》</source>
        <translation>I am aware of the above matters, have read and agreed to the Disclaimer</translation>
    </message>
    <message>
        <source>同意</source>
        <translation>Agree</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Reject</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>软件日期：</source>
        <translation>Software date:</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <source>应用升级</source>
        <translation>Application upgrade</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware upgrade</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
