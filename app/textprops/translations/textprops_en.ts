<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CustomValueDialog</name>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>VariantDateWidget</name>
    <message>
        <source>Date type</source>
        <translation>Date type</translation>
    </message>
    <message>
        <source>Use leading zeros</source>
        <translation>Use leading zeros</translation>
    </message>
    <message>
        <source>Date offset</source>
        <translation>Date offset</translation>
    </message>
    <message>
        <source>Year offset</source>
        <translation>Year offset</translation>
    </message>
    <message>
        <source>Month offset</source>
        <translation>Month offset</translation>
    </message>
    <message>
        <source>Day offset</source>
        <translation>Day offset</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Day of year</source>
        <translation>Day of year</translation>
    </message>
    <message>
        <source>Week of year</source>
        <translation>Week of year</translation>
    </message>
    <message>
        <source>Month %1 = </source>
        <translation>Month %1 = </translation>
    </message>
    <message>
        <source>Day %1 = </source>
        <translation>Day %1 = </translation>
    </message>
    <message>
        <source>Day %1 = </source>
        <comment>weekday</comment>
        <translation>Day %1 = </translation>
    </message>
    <message>
        <source>Week %1 = </source>
        <translation>Week %1 = </translation>
    </message>
    <message>
        <source>Field modification</source>
        <translation>Field modification</translation>
    </message>
</context>
<context>
    <name>VariantFileWidget</name>
    <message>
        <source>File path</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>Line Number</source>
        <translation>Line Number</translation>
    </message>
    <message>
        <source>Field number</source>
        <translation>Field number</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Increment</translation>
    </message>
    <message>
        <source>Number of markings per line</source>
        <translation>Number of markings per line</translation>
    </message>
    <message>
        <source>Number of engravings</source>
        <translation>Number of engravings</translation>
    </message>
    <message>
        <source>Cyclic Reading</source>
        <translation>Cyclic Reading</translation>
    </message>
    <message>
        <source>Read the entire file each time</source>
        <translation>Read the entire file each time</translation>
    </message>
</context>
<context>
    <name>VariantFixWidget</name>
    <message>
        <source>Text type</source>
        <translation>Text type</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation>Line breaks</translation>
    </message>
</context>
<context>
    <name>VariantKeyboardWidget</name>
    <message>
        <source>Hint</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Fixed number of characters</source>
        <translation>Fixed number of characters</translation>
    </message>
    <message>
        <source>Number of characters</source>
        <translation>Number of characters</translation>
    </message>
    <message>
        <source>Limit the minimum input value</source>
        <translation>Limit the minimum input value</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Limit the maximum input value</source>
        <translation>Limit the maximum input value</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Please input string</source>
        <translation>Please input string</translation>
    </message>
</context>
<context>
    <name>VariantNetworkWidget</name>
    <message>
        <source>Note: This machine is used as a client</source>
        <translation>Note: This machine is used as a client</translation>
    </message>
    <message>
        <source>Server IP</source>
        <translation>Server IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Timeout (ms)</source>
        <translation>Timeout (ms)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Maintaining a connection when enabling a data source</source>
        <translation>Maintaining a connection when enabling a data source</translation>
    </message>
</context>
<context>
    <name>VariantSerialNumberWidget</name>
    <message>
        <source>Start number</source>
        <translation>Start number</translation>
    </message>
    <message>
        <source>Current serial number</source>
        <translation>Current serial number</translation>
    </message>
    <message>
        <source>Final serial number</source>
        <translation>Final serial number</translation>
    </message>
    <message>
        <source>Sequence number increment</source>
        <translation>Sequence number increment</translation>
    </message>
    <message>
        <source>Cycle marking</source>
        <translation>Cycle marking</translation>
    </message>
    <message>
        <source>Number of markings per</source>
        <translation>Number of markings per</translation>
    </message>
    <message>
        <source>Current marking number</source>
        <translation>Current marking number</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>Filter the following serial numbers</source>
        <translation>Filter the following serial numbers</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Hourly reset</source>
        <translation>Hourly reset</translation>
    </message>
    <message>
        <source>Leading zeros</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>Sequence number digits</source>
        <translation>Sequence number digits</translation>
    </message>
    <message>
        <source>8-base</source>
        <translation>8-base</translation>
    </message>
    <message>
        <source>10-base</source>
        <translation>10-base</translation>
    </message>
    <message>
        <source>16-base-small</source>
        <translation>16-base-small</translation>
    </message>
    <message>
        <source>16-base-big</source>
        <translation>16-base-big</translation>
    </message>
    <message>
        <source>64-base</source>
        <translation>64-base</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>custom</translation>
    </message>
</context>
<context>
    <name>VariantSerialPortWidget</name>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Timeout (ms)</source>
        <translation>Timeout (ms)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Parity none</source>
        <translation>Parity none</translation>
    </message>
    <message>
        <source>Parity odd</source>
        <translation>Parity odd</translation>
    </message>
    <message>
        <source>Parity even</source>
        <translation>Parity even</translation>
    </message>
</context>
<context>
    <name>VariantTimeWidget</name>
    <message>
        <source>Time type</source>
        <translation>Time type</translation>
    </message>
    <message>
        <source>Hours - 24</source>
        <translation>Hours - 24</translation>
    </message>
    <message>
        <source>Hours - 12</source>
        <translation>Hours - 12</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Use leading zeros</source>
        <translation>Use leading zeros</translation>
    </message>
    <message>
        <source>Field modification</source>
        <translation>Field modification</translation>
    </message>
</context>
<context>
    <name>VariantWidget</name>
    <message>
        <source>Text content</source>
        <translation>Text content</translation>
    </message>
    <message>
        <source>(There is text that the font does not support)</source>
        <translation>(There is text that the font does not support)</translation>
    </message>
    <message>
        <source>Enable variable text</source>
        <translation>Enable variable text</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Revise</source>
        <translation>Revise</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>Line break</translation>
    </message>
</context>
<context>
    <name>VarintSettingDialog</name>
    <message>
        <source>Variable elements</source>
        <translation>Variable elements</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextWidget</name>
    <message>
        <source>Font type</source>
        <translation>Font type</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>Font selection</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Text direction</source>
        <translation>Text direction</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Down---&gt;Up</source>
        <translation>Down---&gt;Up</translation>
    </message>
    <message>
        <source>Right---&gt;Left</source>
        <translation>Right---&gt;Left</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>Word spacing</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>More settings</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>Lower left</source>
        <translation>Lower left</translation>
    </message>
    <message>
        <source>Lower right</source>
        <translation>Lower right</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Point mode</source>
        <translation>Point mode</translation>
    </message>
</context>
<context>
    <name>BarWidget</name>
    <message>
        <source>Barcode type</source>
        <translation>Barcode type</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Display text</source>
        <translation>Display text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>Font size (PT)</source>
        <translation>Font size (PT)</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>More settings</translation>
    </message>
</context>
<context>
    <name>QrCodeWidget</name>
    <message>
        <source>QR code type</source>
        <translation>QR code type</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Display text</source>
        <translation>Display text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>Font size (PT)</source>
        <translation>Font size (PT)</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>More settings</translation>
    </message>
</context>
<context>
    <name>BarPropertyDialog</name>
    <message>
        <source>Barcode attributes</source>
        <translation>Barcode attributes</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Module width</source>
        <translation>Module width</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>Check bit</source>
        <translation>Check bit</translation>
    </message>
    <message>
        <source>Plain code attributes</source>
        <translation>Plain code attributes</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>Font selection</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>Word spacing</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Custom text</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>#Character ?delete %check /newline</source>
        <translation>#Character ?delete %check /newline</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OutputFileDialog</name>
    <message>
        <source>Output text</source>
        <translation>Output text</translation>
    </message>
    <message>
        <source>Output enable</source>
        <translation>Output enable</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Output text to the specified file during processing</source>
        <translation>Output text to the specified file during processing</translation>
    </message>
    <message>
        <source>Output time to the specified file during processing</source>
        <translation>Output time to the specified file during processing</translation>
    </message>
    <message>
        <source>Check if the text is marked</source>
        <translation>Check if the text is marked</translation>
    </message>
    <message>
        <source>Overwrite every time</source>
        <translation>Overwrite every time</translation>
    </message>
    <message>
        <source>Clear file contents regularly</source>
        <translation>Clear file contents regularly</translation>
    </message>
    <message>
        <source>Clear time</source>
        <translation>Clear time</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QrCodePropertyDialog</name>
    <message>
        <source>QR code attributes</source>
        <translation>QR code attributes</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Error correction level</source>
        <translation>Error correction level</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Proportion</source>
        <translation>Proportion</translation>
    </message>
    <message>
        <source>White space points</source>
        <translation>White space points</translation>
    </message>
    <message>
        <source>X-point multiples</source>
        <translation>X-point multiples</translation>
    </message>
    <message>
        <source>Y point multiple</source>
        <translation>Y point multiple</translation>
    </message>
    <message>
        <source>Reversal</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>GS1 Enabled</source>
        <translation>GS1 Enabled</translation>
    </message>
    <message>
        <source>Whether to use GS separator</source>
        <translation>Whether to use GS separator</translation>
    </message>
    <message>
        <source>Using brackets</source>
        <translation>Using brackets</translation>
    </message>
    <message>
        <source>Module fixing direction</source>
        <translation>Module fixing direction</translation>
    </message>
    <message>
        <source>Is the path arcuate?</source>
        <translation>Is the path arcuate?</translation>
    </message>
    <message>
        <source>Plain code attributes</source>
        <translation>Plain code attributes</translation>
    </message>
    <message>
        <source>Font selection</source>
        <translation>Font selection</translation>
    </message>
    <message>
        <source>Pen number</source>
        <translation>Pen number</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>Word spacing</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>Custom text</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>#Character ?delete %check /newline</source>
        <translation>#Character ?delete %check /newline</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextPropertyDialog</name>
    <message>
        <source>Text properties</source>
        <translation>Text properties</translation>
    </message>
    <message>
        <source>Style settings</source>
        <translation>Style settings</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Arrangement</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>From left to right</source>
        <translation>From left to right</translation>
    </message>
    <message>
        <source>From top to bottom</source>
        <translation>From top to bottom</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Glyph</source>
        <translation>Glyph</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Lattice</source>
        <translation>Lattice</translation>
    </message>
    <message>
        <source>Arc Text</source>
        <translation>Arc Text</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Offset X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Offset Y</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Starting angle</source>
        <translation>Starting angle</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>Text inside the arc</source>
        <translation>Text inside the arc</translation>
    </message>
    <message>
        <source>Fixed angle range</source>
        <translation>Fixed angle range</translation>
    </message>
    <message>
        <source>Angle range</source>
        <translation>Angle range</translation>
    </message>
    <message>
        <source>character</source>
        <translation>character</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>Center distance</source>
        <translation>Center distance</translation>
    </message>
    <message>
        <source>Word spacing</source>
        <translation>Word spacing</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>Word width factor</source>
        <translation>Word width factor</translation>
    </message>
    <message>
        <source>Monospaced text</source>
        <translation>Monospaced text</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>Fixed size</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextSetDialog</name>
    <message>
        <source>Modify text</source>
        <translation>Modify text</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TextStyleWidget</name>
    <message>
        <source>Text properties</source>
        <translation>Text properties</translation>
    </message>
    <message>
        <source>Style settings</source>
        <translation>Style settings</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Arrangement</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>From left to right</source>
        <translation>From left to right</translation>
    </message>
    <message>
        <source>From top to bottom</source>
        <translation>From top to bottom</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Glyph</source>
        <translation>Glyph</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Lattice</source>
        <translation>Lattice</translation>
    </message>
    <message>
        <source>More settings</source>
        <translation>More settings</translation>
    </message>
</context>
<context>
    <name>Translate</name>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Dot</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Arcuate</source>
        <translation>Arcuate</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
</context>
</TS>
