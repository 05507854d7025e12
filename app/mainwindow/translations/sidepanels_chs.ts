<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>MaterialDlg</name>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>PdfDlg</name>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Select files to add to the material library</source>
        <translation>选择要添加到素材库的文件</translation>
    </message>
    <message>
        <source>Specify the storage directory for the material library</source>
        <translation>指定素材库的存储目录</translation>
    </message>
</context>
</TS>
