<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ConfigPort</name>
    <message>
        <source>空闲状态下，短按：触发红光预览
红光预览状态下，短按：停止预览
空闲状态下，长按3s：开始标刻
标刻状态下，短按：暂停标刻
暂停状态下，短按：继续标刻
</source>
        <translation>When idle, a short press starts the red light preview
During the red light preview, a short press stops it
When idle, a 3 s press starts marking
While marking, a short press pauses
When paused, a short press continues
</translation>
    </message>
</context>
<context>
    <name>PowerMapDlg</name>
    <message>
        <source>功率映射</source>
        <translation>Power mapping</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>实际比例(%)</source>
        <translation>Actual ratio (%)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
