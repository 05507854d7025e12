<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>DocViewDock</name>
    <message>
        <source>Front Page</source>
        <translation>Front page</translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>File save</translation>
    </message>
    <message>
        <source>You can only open a maximum of %1 documents</source>
        <translation>You can only open a maximum of %1 documents</translation>
    </message>
    <message>
        <source>Document does not exist</source>
        <translation>Document does not exist</translation>
    </message>
    <message>
        <source>File has changed, would you like to save file</source>
        <translation>File has changed, would you like to save file</translation>
    </message>
</context>
</TS>
