<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MarkMgrDlgYvo</name>
    <message>
        <source>标刻状态</source>
        <translation>Marking status</translation>
    </message>
    <message>
        <source>自动红光</source>
        <translation>Automatic red light</translation>
    </message>
    <message>
        <source>连续加工</source>
        <translation>Continuous processing</translation>
    </message>
    <message>
        <source>选择加工</source>
        <translation>Select processing</translation>
    </message>
    <message>
        <source>红光轮廓</source>
        <translation>Red light outline</translation>
    </message>
    <message>
        <source>蓝光源</source>
        <translation>Blue light source</translation>
    </message>
    <message>
        <source>红光源</source>
        <translation>Red light source</translation>
    </message>
    <message>
        <source>预览(F1)</source>
        <translation>Preview (F1)</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>跟随参数</source>
        <translation>Follow-up</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Please Add At Least One Element</source>
        <translation>Please add at least one element</translation>
    </message>
    <message>
        <source>The Graphic Element Exceeds The Marking Range, Please Check</source>
        <translation>The graphic element exceeds the marking range, please check</translation>
    </message>
    <message>
        <source>对焦失败，请手动对焦</source>
        <translation>Focus failed, please focus manually</translation>
    </message>
    <message>
        <source>已经对焦成功</source>
        <translation>Focus has been successful</translation>
    </message>
    <message>
        <source>检测到高温或者设备倾斜</source>
        <translation>High temperature or device tilt detected</translation>
    </message>
    <message>
        <source>请按下滑台复位键等待复位完成后,点击确定进行标刻</source>
        <translation>Please press the slide reset button and wait for the reset to complete before clicking OK to mark</translation>
    </message>
    <message>
        <source>请先点击[标刻]</source>
        <translation>Please click [Mark] first</translation>
    </message>
</context>
<context>
    <name>MarkStatusDlg</name>
    <message>
        <source>加工窗口</source>
        <translation>Processing window</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>In Focus Indication...</source>
        <translation>In focus indication...</translation>
    </message>
    <message>
        <source>请按下开关执行打标</source>
        <translation>Please press the switch to start marking</translation>
    </message>
    <message>
        <source>Stop mark error:</source>
        <translation>Stop mark error:</translation>
    </message>
</context>
<context>
    <name>CMultiFileMarkDlg</name>
    <message>
        <source>多文件标刻</source>
        <translation>Multi-file marking</translation>
    </message>
    <message>
        <source>方案名称</source>
        <translation>Scheme Name</translation>
    </message>
    <message>
        <source>打开方案</source>
        <translation>Open the scheme</translation>
    </message>
    <message>
        <source>新建方案</source>
        <translation>Create a new scheme</translation>
    </message>
    <message>
        <source>保存方案</source>
        <translation>Save the scheme</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>打标次数</source>
        <translation>Marking times</translation>
    </message>
    <message>
        <source>触发条件</source>
        <translation>Triggering conditions</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>增加</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Revise</translation>
    </message>
    <message>
        <source>次数清零</source>
        <translation>Number of times cleared</translation>
    </message>
    <message>
        <source>预览图形</source>
        <translation>Preview graphics</translation>
    </message>
    <message>
        <source>全部显示</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>相同端口</source>
        <translation>Same port</translation>
    </message>
    <message>
        <source>触发第一个</source>
        <translation>Trigger the first</translation>
    </message>
    <message>
        <source>顺序触发</source>
        <translation>Sequential triggering</translation>
    </message>
    <message>
        <source>全部触发</source>
        <translation>All triggers</translation>
    </message>
    <message>
        <source>触发端口</source>
        <translation>Trigger port</translation>
    </message>
    <message>
        <source>标刻</source>
        <translation>Marking</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>File is not exist!</source>
        <translation>File does not exist!</translation>
    </message>
    <message>
        <source>These documents cannot be opened and are left out of the plan:</source>
        <translation>These documents cannot be opened and are left out of the plan:</translation>
    </message>
    <message>
        <source>Save Scheme</source>
        <translation>Save scheme</translation>
    </message>
    <message>
        <source>The plan has been modified, is it saved?</source>
        <translation>The plan has been modified, is it saved?</translation>
    </message>
    <message>
        <source>Document already exists</source>
        <translation>Document already exists</translation>
    </message>
    <message>
        <source>Open Plan</source>
        <translation>Open plan</translation>
    </message>
    <message>
        <source>Plan already exists</source>
        <translation>Plan already exists</translation>
    </message>
    <message>
        <source>Plan does not exist</source>
        <translation>Plan does not exist</translation>
    </message>
    <message>
        <source>Cannot save empty data</source>
        <translation>Cannot save empty data</translation>
    </message>
    <message>
        <source>The mask must be the same</source>
        <translation>The mask must be the same</translation>
    </message>
    <message>
        <source>Please select a file</source>
        <translation>Please select a file</translation>
    </message>
    <message>
        <source>Please select a item</source>
        <translation>Please select an item</translation>
    </message>
    <message>
        <source>Data is Null</source>
        <translation>Data is Null</translation>
    </message>
    <message>
        <source>invalid</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>Conflict with stop marking input port</source>
        <translation>Conflict with stop marking input port</translation>
    </message>
    <message>
        <source>Port conflict!</source>
        <translation>Port conflict!</translation>
    </message>
    <message>
        <source>The Plan Has Been Modified, Is It Saved?</source>
        <translation>The plan has been modified, is it saved?</translation>
    </message>
</context>
<context>
    <name>MultiFileMarkItemDlg</name>
    <message>
        <source>方案配置</source>
        <translation>Solution configuration</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>IO控制条件</source>
        <translation>IO Control conditions</translation>
    </message>
    <message>
        <source>注：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>-表示低电平</source>
        <translation>- indicates low level</translation>
    </message>
    <message>
        <source>-表示高电平</source>
        <translation>- indicates high level</translation>
    </message>
    <message>
        <source>-表示无效</source>
        <translation>- Invalid</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Please select a file</source>
        <translation>Please select a file</translation>
    </message>
    <message>
        <source>Please select IO port and trigger level</source>
        <translation>Please select IO port and trigger level</translation>
    </message>
</context>
</TS>
