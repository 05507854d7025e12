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
<context>
    <name>CMultiFileMarkDlg</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标刻</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>File is not exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>These documents cannot be opened and are left out of the plan:</source>
        <translation>以下文档无法打开，未加入方案：</translation>
    </message>
    <message>
        <source>Save Scheme</source>
        <translation>保存方案</translation>
    </message>
    <message>
        <source>The plan has been modified, is it saved?</source>
        <translation>方案已修改，是否保存？</translation>
    </message>
    <message>
        <source>Document already exists</source>
        <translation>文档已存在</translation>
    </message>
    <message>
        <source>Open Plan</source>
        <translation>打开方案</translation>
    </message>
    <message>
        <source>Plan already exists</source>
        <translation>方案已打开</translation>
    </message>
    <message>
        <source>Plan does not exist</source>
        <translation>方案不存在</translation>
    </message>
    <message>
        <source>Cannot save empty data</source>
        <translation>不能保存空数据</translation>
    </message>
    <message>
        <source>The mask must be the same</source>
        <translation>掩码必须相同</translation>
    </message>
    <message>
        <source>Please select a file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>Please select a item</source>
        <translation>请选择一项</translation>
    </message>
    <message>
        <source>Data is Null</source>
        <translation>数据为空</translation>
    </message>
    <message>
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Conflict with stop marking input port</source>
        <translation>与停止标刻输入端口冲突</translation>
    </message>
    <message>
        <source>Port conflict!</source>
        <translation>端口冲突！</translation>
    </message>
    <message>
        <source>The Plan Has Been Modified, Is It Saved?</source>
        <translation>方案已修改，是否保存？</translation>
    </message>
</context>
<context>
    <name>MultiFileMarkItemDlg</name>
    <message>
        <source>Please select a file</source>
        <translation>请选择文件</translation>
    </message>
    <message>
        <source>Please select IO port and trigger level</source>
        <translation>请选择IO端口和触发电平</translation>
    </message>
</context>
</TS>
