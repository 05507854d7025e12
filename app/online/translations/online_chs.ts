<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HttpRequest</name>
    <message>
        <source>Update Available</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>A new update is available. Do you want to update?</source>
        <translation>有新的更新可用，是否更新？</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>FpgaFlash</name>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>Download completed</source>
        <translation>下载完成</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Opening file, please wait for a minute</source>
        <translation>正在打开文件，请稍候</translation>
    </message>
</context>
</TS>
