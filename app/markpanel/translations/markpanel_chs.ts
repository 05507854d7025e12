<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MarkMgrDlgYvo</name>
    <message>
        <source>Mark</source>
        <translation>标刻</translation>
    </message>
    <message>
        <source>Please Add At Least One Element</source>
        <translation>请至少添加一个图元</translation>
    </message>
    <message>
        <source>The Graphic Element Exceeds The Marking Range, Please Check</source>
        <translation>图元超出标刻范围，请检查</translation>
    </message>
</context>
<context>
    <name>MarkStatusDlg</name>
    <message>
        <source>In Focus Indication...</source>
        <translation>对焦指示中...</translation>
    </message>
    <message>
        <source>Stop mark error:</source>
        <translation>停止标刻错误:</translation>
    </message>
</context>
</TS>
