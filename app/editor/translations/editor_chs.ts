<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DocView</name>
    <message>
        <source>zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Fit Size</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>Fit Image to Window</source>
        <translation>图像适合窗口大小</translation>
    </message>
    <message>
        <source>Actual Size(100%)</source>
        <translation>实际大小(100%)</translation>
    </message>
    <message>
        <source>Show Image at Actual Size</source>
        <translation>按实际大小显示</translation>
    </message>
    <message>
        <source>Scale Image to 50%</source>
        <translation>缩放到50%</translation>
    </message>
    <message>
        <source>Scale Image to 75%</source>
        <translation>缩放到75%</translation>
    </message>
    <message>
        <source>Scale Image to 125%</source>
        <translation>缩放到125%</translation>
    </message>
    <message>
        <source>Scale Image to 170%</source>
        <translation>缩放到170%</translation>
    </message>
    <message>
        <source>Scale Image to 300%</source>
        <translation>缩放到300%</translation>
    </message>
    <message>
        <source>Scale Image to 500%</source>
        <translation>缩放到500%</translation>
    </message>
    <message>
        <source>Scale Image to 1000%</source>
        <translation>缩放到1000%</translation>
    </message>
    <message>
        <source>width</source>
        <translation>线宽</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DocScene</name>
    <message>
        <source>Unsupported file format</source>
        <translation>不支持的文件格式</translation>
    </message>
</context>
<context>
    <name>FileTool</name>
    <message>
        <source>Opening file, please wait for a minute</source>
        <translation>正在打开文件，请稍候</translation>
    </message>
</context>
<context>
    <name>PictureTool</name>
    <message>
        <source>Converting file, please wait for a minute</source>
        <translation>正在转换文件，请稍候</translation>
    </message>
</context>
<context>
    <name>MaterialTool</name>
    <message>
        <source>Material file does not exist!</source>
        <translation>素材文件不存在！</translation>
    </message>
</context>
<context>
    <name>PdfTool</name>
    <message>
        <source>pdf file does not exist!</source>
        <translation>PDF文件不存在！</translation>
    </message>
</context>
</TS>
