<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ShapeItemWidget</name>
    <message>
        <source>图元名称</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>图元类型</source>
        <translation>Element type</translation>
    </message>
</context>
<context>
    <name>CMessageBox</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CInputDialog</name>
    <message>
        <source>输入框</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>请输入</source>
        <translation>Please enter</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CFileDialog</name>
    <message>
        <source>文件管理系统</source>
        <translation>File manager</translation>
    </message>
    <message>
        <source>存储设备</source>
        <translation>Storage devices</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CTipMessageBox</name>
    <message>
        <source>提示内容</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>CTitleBarDialog</name>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>正在下载中</source>
        <translation>Downloading</translation>
    </message>
</context>
<context>
    <name>ImportTipsDialog</name>
    <message>
        <source>导入图纸的尺寸过大，超出了画布区域，是否缩放？</source>
        <translation>The imported drawing is larger than the canvas. Scale it?</translation>
    </message>
    <message>
        <source>是，缩小至适应画布尺寸</source>
        <translation>Yes, shrink it to fit the canvas</translation>
    </message>
    <message>
        <source>否，按原尺寸展示</source>
        <translation>No, keep its own size</translation>
    </message>
    <message>
        <source>记住我的选择，不再提示</source>
        <translation>Remember my choice and do not ask again</translation>
    </message>
</context>
</TS>
