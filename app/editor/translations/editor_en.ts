<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DocTitle</name>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
</context>
<context>
    <name>DocView</name>
    <message>
        <source>zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Fit Size</source>
        <translation>Fit size</translation>
    </message>
    <message>
        <source>Fit Image to Window</source>
        <translation>Fit image to window</translation>
    </message>
    <message>
        <source>Actual Size(100%)</source>
        <translation>Actual size (100%)</translation>
    </message>
    <message>
        <source>Show Image at Actual Size</source>
        <translation>Show image at actual size</translation>
    </message>
    <message>
        <source>Scale Image to 50%</source>
        <translation>Scale image to 50%</translation>
    </message>
    <message>
        <source>Scale Image to 75%</source>
        <translation>Scale image to 75%</translation>
    </message>
    <message>
        <source>Scale Image to 125%</source>
        <translation>Scale image to 125%</translation>
    </message>
    <message>
        <source>Scale Image to 170%</source>
        <translation>Scale image to 170%</translation>
    </message>
    <message>
        <source>Scale Image to 300%</source>
        <translation>Scale image to 300%</translation>
    </message>
    <message>
        <source>Scale Image to 500%</source>
        <translation>Scale image to 500%</translation>
    </message>
    <message>
        <source>Scale Image to 1000%</source>
        <translation>Scale image to 1000%</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RecordFileGuard</name>
    <message>
        <source>Record files must be in the records folder:
%1</source>
        <translation>Record files must be in the records folder:
%1</translation>
    </message>
    <message>
        <source>A record file cannot be reached through a link:
%1</source>
        <translation>A record file cannot be reached through a link:
%1</translation>
    </message>
    <message>
        <source>Marking this document writes the marked texts to these files, adding to, overwriting or clearing them as its settings say:
%1
Mark and write them?</source>
        <translation>Marking this document writes the marked texts to these files, adding to, overwriting or clearing them as its settings say:
%1
Mark and write them?</translation>
    </message>
</context>
</TS>
