<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MaterialDlg</name>
    <message>
        <source> 素材 </source>
        <translation>Material</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add to</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>PdfDlg</name>
    <message>
        <source>页总数: 0</source>
        <translation>Total pages: 0</translation>
    </message>
    <message>
        <source>页总数: %1</source>
        <translation>Total pages: %1</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add to</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Select files to add to the material library</source>
        <translation>Select files to add to the material library</translation>
    </message>
    <message>
        <source>Specify the storage directory for the material library</source>
        <translation>Specify the storage directory for the material library</translation>
    </message>
</context>
</TS>
