<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DeviceSettings</name>
    <message>
        <source>You need to restart the program for modifications.</source>
        <translation>修改后需要重启软件才能生效。</translation>
    </message>
    <message>
        <source>Currently the latest version</source>
        <translation>当前已是最新版本</translation>
    </message>
    <message>
        <source>Software updates</source>
        <translation>软件更新</translation>
    </message>
</context>
</TS>
