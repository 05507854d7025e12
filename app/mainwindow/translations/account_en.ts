<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AccountDisplay</name>
    <message>
        <source>未登陆</source>
        <translation>Not logged in</translation>
    </message>
</context>
</TS>
