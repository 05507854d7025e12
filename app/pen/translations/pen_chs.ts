<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CPenMgrDock</name>
    <message>
        <source>PenId</source>
        <translation>笔号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>MCount</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>功率</translation>
    </message>
    <message>
        <source>Apply To Select Object</source>
        <translation>应用到选中对象</translation>
    </message>
    <message>
        <source>Set As Default Pen</source>
        <translation>设为默认笔号</translation>
    </message>
    <message>
        <source>Are you sure to apply the current pen number parameter as the default pen number parameter?</source>
        <translation>确定将当前笔号参数设为默认笔号参数吗？</translation>
    </message>
    </context>
<context>
    <name>PenParamLibrary</name>
    <message>
        <source>The Parameter Name Already Exists! Do You Cover The Old Parameters?</source>
        <translation>参数名称已存在！是否覆盖原有参数？</translation>
    </message>
    <message>
        <source>Please Select A Parameter First</source>
        <translation>请先选择一个参数</translation>
    </message>
    <message>
        <source>Cannot Delete Default Configs, Please Re-Select</source>
        <translation>不能删除默认参数，请重新选择</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Json Files (*.json)</source>
        <translation>Json文件 (*.json)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
</TS>
