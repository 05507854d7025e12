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
<context>
    <name>Zelk_ToolbarParts</name>
    <message>
        <source>分享到社区</source>
        <translation>Share to the community</translation>
    </message>
    <message>
        <source>Sovra Projects</source>
        <translation>Sovra Projects</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>公告</source>
        <translation>Announcement</translation>
    </message>
    <message>
        <source>商城</source>
        <translation>Mall</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel select</source>
        <translation>Cancel select</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Picture Editing</source>
        <translation>Picture editing</translation>
    </message>
    <message>
        <source>Convert To Vectorgraph</source>
        <translation>Convert to vectorgraph</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Move top</source>
        <translation>Move top</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Move bottom</source>
        <translation>Move bottom</translation>
    </message>
    <message>
        <source>Return To Center Point</source>
        <translation>Return to center point</translation>
    </message>
    <message>
        <source>Snap grid</source>
        <translation>Snap grid</translation>
    </message>
    <message>
        <source>Paster</source>
        <translation>Paster</translation>
    </message>
    <message>
        <source>LeftTop</source>
        <translation>Left top</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>RightTop</source>
        <translation>Right top</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>RightBottom</source>
        <translation>Right bottom</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>LeftBottom</source>
        <translation>Left bottom</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
</context>
<context>
    <name>DocScene</name>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>This operation will take a long time to complete. Do you want to continue?</source>
        <translation>This operation will take a long time to complete. Do you want to continue?</translation>
    </message>
</context>
</TS>
