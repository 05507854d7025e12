<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ALLPenPara</name>
    <message>
        <source>材质参数</source>
        <translation>Material parameters</translation>
    </message>
    <message>
        <source>常规参数</source>
        <translation>General parameters</translation>
    </message>
    <message>
        <source>当前笔号</source>
        <translation>Current pen number</translation>
    </message>
    <message>
        <source>笔号名称</source>
        <translation>Pen number name</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>加工数目(件)</source>
        <translation>Processing quantity (pieces)</translation>
    </message>
    <message>
        <source>标刻速度(mm/s)</source>
        <translation>Marking speed (mm/s)</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>电流(A)</source>
        <translation>Current (A)</translation>
    </message>
    <message>
        <source>频率(KHZ)</source>
        <translation>Frequency (KHZ)</translation>
    </message>
    <message>
        <source>MOPA脉宽(ns)</source>
        <translation>MOPA pulse width (ns)</translation>
    </message>
    <message>
        <source>Q脉宽(us)</source>
        <translation>Q pulse width (us)</translation>
    </message>
    <message>
        <source>开光延时(us)</source>
        <translation>Light-on delay (us)</translation>
    </message>
    <message>
        <source>关光延时(us)</source>
        <translation>Light off delay (us)</translation>
    </message>
    <message>
        <source>结束延时(us)</source>
        <translation>End delay (us)</translation>
    </message>
    <message>
        <source>拐角延时(us)</source>
        <translation>Corner delay (us)</translation>
    </message>
    <message>
        <source>高级参数</source>
        <translation>Advanced parameters</translation>
    </message>
    <message>
        <source>跳转速度</source>
        <translation>Jump speed</translation>
    </message>
    <message>
        <source>跳转延时</source>
        <translation>Jump delay</translation>
    </message>
    <message>
        <source>最大跳转延时</source>
        <translation>Maximum jump delay</translation>
    </message>
    <message>
        <source>最大跳转距离</source>
        <translation>Maximum jump distance</translation>
    </message>
    <message>
        <source>矢量打点模式</source>
        <translation>Vector dot pattern</translation>
    </message>
    <message>
        <source>每个点脉冲数</source>
        <translation>Number of pulses per point</translation>
    </message>
    <message>
        <source>抖动</source>
        <translation>Dither</translation>
    </message>
    <message>
        <source>圆直径</source>
        <translation>Circle diameter</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>开光滞后</source>
        <translation>Switching delay</translation>
    </message>
    <message>
        <source>打点时间</source>
        <translation>Dotting time</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>默认值管理</source>
        <translation>Default value management</translation>
    </message>
    <message>
        <source>设为文档默认笔号</source>
        <translation>Set as default document pen number</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CPenMgrDock</name>
    <message>
        <source>材质参数设置</source>
        <translation>Material parameter settings</translation>
    </message>
    <message>
        <source>使用默认参数</source>
        <translation>Using default parameters</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>加工数目</source>
        <translation>Processing quantity</translation>
    </message>
    <message>
        <source>振镜速度(mm/s)</source>
        <translation>Galvanometer speed (mm/s)</translation>
    </message>
    <message>
        <source>轴速度(mm/s)</source>
        <translation>Axis speed (mm/s)</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>电流(A)</source>
        <translation>Current (A)</translation>
    </message>
    <message>
        <source>频率(KHZ)</source>
        <translation>Frequency (KHZ)</translation>
    </message>
    <message>
        <source>脉宽(ns)</source>
        <translation>Pulse width (ns)</translation>
    </message>
    <message>
        <source>Q脉宽(us)</source>
        <translation>Q pulse width (us)</translation>
    </message>
    <message>
        <source>开光延时(us)</source>
        <translation>Light-on delay (us)</translation>
    </message>
    <message>
        <source>关光延时(us)</source>
        <translation>Light off delay (us)</translation>
    </message>
    <message>
        <source>结束延时(us)</source>
        <translation>End delay (us)</translation>
    </message>
    <message>
        <source>拐角延时(us)</source>
        <translation>Corner delay (us)</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>蓝光</source>
        <translation>Blue light</translation>
    </message>
    <message>
        <source>红光</source>
        <translation>Red light</translation>
    </message>
    <message>
        <source>材质名称</source>
        <translation>Material name</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>从参数库选取参数</source>
        <translation>Select parameters from the parameter library</translation>
    </message>
    <message>
        <source>设置为默认参数</source>
        <translation>Set as default parameters</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>导出材质参数成功</source>
        <translation>Export material parameters successfully</translation>
    </message>
    <message>
        <source>导出材质参数失败</source>
        <translation>Failed to export material parameters</translation>
    </message>
    <message>
        <source>导入材质参数失败</source>
        <translation>Failed to import material parameters</translation>
    </message>
    <message>
        <source>导入材质参数成功</source>
        <translation>Importing material parameters successfully</translation>
    </message>
</context>
<context>
    <name>MarkSet</name>
    <message>
        <source>正转</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>标刻设置</source>
        <translation>Marking settings</translation>
    </message>
    <message>
        <source>同步参数库</source>
        <translation>Synchronize parameter library</translation>
    </message>
    <message>
        <source>标刻模式</source>
        <translation>Marking mode</translation>
    </message>
    <message>
        <source>工件直径:</source>
        <translation>Workpiece diameter:</translation>
    </message>
    <message>
        <source>转动</source>
        <translation>turn</translation>
    </message>
    <message>
        <source>手动调整(mm)：</source>
        <translation>Manual adjustment (mm):</translation>
    </message>
    <message>
        <source>材质</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>光源</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>蓝光</source>
        <translation>Blue light</translation>
    </message>
    <message>
        <source>红光</source>
        <translation>Red light</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>高度(mm)</source>
        <translation>Height (mm)</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Adjustment</translation>
    </message>
    <message>
        <source>标刻次数</source>
        <translation>Marking times</translation>
    </message>
    <message>
        <source>功率(%)</source>
        <translation>Power (%)</translation>
    </message>
    <message>
        <source>速度(mm/s)</source>
        <translation>Speed(mm/s)</translation>
    </message>
    <message>
        <source>打点时间</source>
        <translation>Dotting time</translation>
    </message>
    <message>
        <source>扩幅标刻</source>
        <translation>Expanded engraving</translation>
    </message>
    <message>
        <source>滚轴标刻</source>
        <translation>Roller engraving</translation>
    </message>
    <message>
        <source>夹爪标刻</source>
        <translation>Claw engraving</translation>
    </message>
    <message>
        <source>浮雕模式</source>
        <translation>Relief mode</translation>
    </message>
    <message>
        <source>平面标刻</source>
        <translation>Flat engraving</translation>
    </message>
</context>
<context>
    <name>ModifyPenName</name>
    <message>
        <source>材质名称</source>
        <translation>Material name</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>PenParamLibrary</name>
    <message>
        <source>笔号参数库</source>
        <translation>Pen number parameter library</translation>
    </message>
    <message>
        <source>参数库</source>
        <translation>Parameter library</translation>
    </message>
    <message>
        <source>当前参数另存为</source>
        <translation>Save current parameters as</translation>
    </message>
    <message>
        <source>删除被选中参数</source>
        <translation>Delete the selected parameter</translation>
    </message>
    <message>
        <source>参数设为默认值</source>
        <translation>Parameters set to default values</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    </context>
</TS>
