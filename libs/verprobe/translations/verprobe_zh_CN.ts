<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>UpdateCheckApp</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to execute the program: %1!</source>
        <translation>执行程序失败: %1!</translation>
    </message>
    <message>
        <source>Failed to restart application &apos;%1&apos;!</source>
        <translation>启动程序失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Insecure address refused: %1</source>
        <translation>拒绝不安全的地址: %1</translation>
    </message>
</context>
<context>
    <name>UpdateProgressDlg</name>
    <message>
        <source>Update Progress</source>
        <translation>更新进度</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>下载中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Update package downloaded. Installer need to exit the program to continue the update process!</source>
        <translation>更新包已下载，需要退出当前程序来继续更新操作!</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>好，继续</translation>
    </message>
    <message>
        <source>The update was completed successfully. Installer need to restart the application!</source>
        <translation>更新结束，需要重启应用程序才能完成更新!</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>The update was completed successfully!</source>
        <translation>更新成功!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>UpdateProgressThread</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to delete file &apos;%1&apos;, please manually delete it and try again!<byte value="xd"/>
Error: %2</source>
        <translation>删除文件失败 &apos;%1&apos;, 请手动删除后重试!<byte value="xd"/>
错误: %2</translation>
    </message>
    <message>
        <source>The downloaded file &apos;%1&apos; does not match its checksum!</source>
        <translation>下载的文件 &apos;%1&apos; 与校验值不符!</translation>
    </message>
    <message>
        <source>Failed to create temporary directory &apos;%1&apos;!</source>
        <translation>创建临时目录失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>下载完成!</translation>
    </message>
    <message>
        <source>Prepare update...</source>
        <translation>准备更新中...</translation>
    </message>
    <message>
        <source>Failed to delete file &apos;%1&apos;!</source>
        <translation>删除文件失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Downloading install file...</source>
        <translation>正在下载安装文件...</translation>
    </message>
    <message>
        <source>Failed to download install file!<byte value="xd"/>
%1</source>
        <translation>下载安装文件失败!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Update completed!</source>
        <translation>更新完成!</translation>
    </message>
    <message>
        <source>Failed to clean up directory &apos;%1&apos;, please manually clean up and try again!</source>
        <translation>清除目录失败 &apos;%1&apos;, 请手动清除后重试!</translation>
    </message>
    <message>
        <source>Failed to clean up directory &apos;%1&apos;!</source>
        <translation>清除目录失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Downloading update file...</source>
        <translation>正在下载更新文件...</translation>
    </message>
    <message>
        <source>Failed to download update patch file!<byte value="xd"/>
%1</source>
        <translation>下载更新包失败!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Unzipping update files...</source>
        <translation>正在解压文件...</translation>
    </message>
    <message>
        <source>Unzip update file failed!</source>
        <translation>解压文件失败!</translation>
    </message>
    <message>
        <source>Duplicate update file...</source>
        <translation>复制更新文件中...</translation>
    </message>
    <message>
        <source>Failed to install update file!</source>
        <translation>安装更新文件失败!</translation>
    </message>
    <message>
        <source>Remove outdated file...</source>
        <translation>删除过时文件中...</translation>
    </message>
    <message>
        <source>Failed to delete directory &apos;%1&apos;, please manually delete it and try again!</source>
        <translation>删除目录失败 &apos;%1&apos;, 请手动删除后重试!</translation>
    </message>
    <message>
        <source>Failed to delete directory &apos;%1&apos;!</source>
        <translation>删除目录失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Update configure file...</source>
        <translation>更新配置中...</translation>
    </message>
    <message>
        <source>Invalid file name in update package: &apos;%1&apos;!</source>
        <translation>更新包中的文件名无效 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Failed to create directory &apos;%1&apos;!</source>
        <translation>创建目录失败 &apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Failed to create file &apos;%1&apos;!<byte value="xd"/>
Error: %2</source>
        <translation>创建文件失败 &apos;%1&apos;!<byte value="xd"/>
错误: %2</translation>
    </message>
    <message>
        <source>Error occurred while updating package decompressing!</source>
        <translation>解压缩文件过程中发生未知错误!</translation>
    </message>
    <message>
        <source>Failed to remove file readonly attribute<byte value="xd"/>
&apos;%1&apos;!</source>
        <translation>移除文件只读属性失败<byte value="xd"/>
&apos;%1&apos;!</translation>
    </message>
    <message>
        <source>Failed to duplicate file &apos;%1&apos; to &apos;%2&apos;!<byte value="xd"/>
%3</source>
        <translation>复制文件失败 &apos;%1&apos; 到 &apos;%2&apos;!<byte value="xd"/>
%3</translation>
    </message>
</context>
<context>
    <name>UpdatePromptDlg</name>
    <message>
        <source>Update Prompt</source>
        <translation>更新提示</translation>
    </message>
    <message>
        <source>Check for update...</source>
        <translation>正在检查更新...</translation>
    </message>
    <message>
        <source>Available updated versions:</source>
        <translation>可用的更新版本:</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>更新日志:</translation>
    </message>
    <message>
        <source>Download And Install...</source>
        <translation>下载安装...</translation>
    </message>
    <message>
        <source>Dont automatic check for updated patch packs</source>
        <translation>不再自动检查版本更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Failed to read version information from server!<byte value="xd"/>
%1</source>
        <translation>读取版本信息失败!<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The program is already the latest version!<byte value="xd"/>
Version: %1</source>
        <translation>程序已经是最新版本!<byte value="xd"/>
版本号: %1</translation>
    </message>
    <message>
        <source>The update program has found the following available versions. Please select a version you want to install and click the &apos;Download and Install...&apos; button.</source>
        <translation>发现以下可用的更新版本，请选择一个版本，然后点击“下载安装...”按钮，以更新程序到选中版本.</translation>
    </message>
    <message>
        <source>The latest version:</source>
        <translation>最新版本:</translation>
    </message>
</context>
</TS>
