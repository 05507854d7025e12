<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HttpRequest</name>
    <message>
        <source>Update Available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>A new update is available. Do you want to update?</source>
        <translation>有新的更新可用，是否更新？</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>FpgaFlash</name>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Opening file, please wait for a minute</source>
        <translation>正在打开文件，请稍候</translation>
    </message>
</context>
<context>
    <name>HomePageWidget</name>
    <message>
        <source>Recent Files</source>
        <translation>最近文件</translation>
    </message>
    <message>
        <source>front page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the file %1?</source>
        <translation>删除文件 %1？</translation>
    </message>
</context>
<context>
    <name>AiDialog</name>
    <message>
        <source>AI Painting</source>
        <translation>AI 绘画</translation>
    </message>
</context>
<context>
    <name>OnlineGalleryPageDialog</name>
    <message>
        <source>Online Gallery</source>
        <translation>在线图库</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Allow %1 to open all %2 links?</source>
        <translation>允许 %1 打开所有 %2 链接吗？</translation>
    </message>
    <message>
        <source>Permission Request</source>
        <translation>权限请求</translation>
    </message>
    <message>
        <source>Identify to %1 with the certificate "%2"?</source>
        <translation>是否使用证书“%2”向 %1 表明身份？</translation>
    </message>
    <message>
        <source>Client Certificate</source>
        <translation>客户端证书</translation>
    </message>
    <message>
        <source>Certificate Error</source>
        <translation>证书错误</translation>
    </message>
</context>
<context>
    <name>WebView</name>
    <message>
        <source>Render process normal exit</source>
        <translation>渲染进程正常退出</translation>
    </message>
    <message>
        <source>Render process abnormal exit</source>
        <translation>渲染进程异常退出</translation>
    </message>
    <message>
        <source>Render process crashed</source>
        <translation>渲染进程崩溃</translation>
    </message>
    <message>
        <source>Render process killed</source>
        <translation>渲染进程被终止</translation>
    </message>
    <message>
        <source>Render process exited with code: %1
Do you want to reload the page ?</source>
        <translation>渲染进程已退出，代码：%1
是否重新加载页面？</translation>
    </message>
</context>
<context>
    <name>WebTabWidget</name>
    <message>
        <source>New &amp;Tab</source>
        <translation>新建标签页(&amp;T)</translation>
    </message>
    <message>
        <source>Clone Tab</source>
        <translation>复制标签页</translation>
    </message>
    <message>
        <source>&amp;Close Tab</source>
        <translation>关闭标签页(&amp;C)</translation>
    </message>
    <message>
        <source>Close &amp;Other Tabs</source>
        <translation>关闭其他标签页(&amp;O)</translation>
    </message>
    <message>
        <source>Reload Tab</source>
        <translation>重新加载标签页</translation>
    </message>
    <message>
        <source>Reload All Tabs</source>
        <translation>重新加载所有标签页</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(无标题)</translation>
    </message>
</context>
<context>
    <name>BrowserWindow</name>
    <message>
        <source>Qt Simple Browser</source>
        <translation>简易浏览器</translation>
    </message>
    <message>
        <source>Qt Simple Browser (Incognito)</source>
        <translation>简易浏览器（无痕）</translation>
    </message>
    <message>
        <source>Confirm close</source>
        <translation>确认关闭</translation>
    </message>
    <message>
        <source>Are you sure you want to close the window ?
There are %1 tabs open.</source>
        <translation>确定要关闭窗口吗？
当前打开了 %1 个标签页。</translation>
    </message>
</context>
<context>
    <name>EmbeddedWebPage</name>
    <message>
        <source>The online service is not configured.</source>
        <translation>在线服务尚未配置。</translation>
    </message>
</context>
</TS>
