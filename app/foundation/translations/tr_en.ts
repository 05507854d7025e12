<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Translate</name>
    <message>
        <source>与其他输入信号冲突</source>
        <translation>Conflict with other input signals</translation>
    </message>
</context>
</TS>
