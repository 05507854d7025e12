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
    <name>QObject</name>
    <message>
        <source>Closed</source>
        <translation>闭合</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RecordFileGuard</name>
    <message>
        <source>Record files must be in the records folder:
%1</source>
        <translation>记录文件必须位于记录文件夹中：
%1</translation>
    </message>
    <message>
        <source>A record file cannot be reached through a link:
%1</source>
        <translation>不能通过链接访问记录文件：
%1</translation>
    </message>
    <message>
        <source>Marking this document writes the marked texts to these files, adding to, overwriting or clearing them as its settings say:
%1
Mark and write them?</source>
        <translation>标刻此文档会按其设置将已标刻的文本写入以下文件（追加、覆盖或清除）：
%1
是否标刻并写入？</translation>
    </message>
</context>
</TS>
