<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ConfigOther</name>
    <message>
        <source>Start marking delay</source>
        <translation>开始标刻延时</translation>
    </message>
    <message>
        <source>End marking delay</source>
        <translation>结束标刻延时</translation>
    </message>
    <message>
        <source>Total processing time</source>
        <translation>总加工时间</translation>
    </message>
    <message>
        <source>Total number of parts</source>
        <translation>总加工零件数</translation>
    </message>
    <message>
        <source>Maximum speed limit of galvanometer</source>
        <translation>振镜最大速度限制</translation>
    </message>
    <message>
        <source>Minimum speed limit of galvanometer</source>
        <translation>振镜最小速度限制</translation>
    </message>
    <message>
        <source>Processing is prohibited after the specified number of processing</source>
        <translation>达到指定加工数量后禁止加工</translation>
    </message>
    <message>
        <source>Automatically protect files when power is off</source>
        <translation>断电自动保护文件</translation>
    </message>
    <message>
        <source>Highly displayed</source>
        <translation>高亮显示</translation>
    </message>
    <message>
        <source>Platform address</source>
        <translation>平台地址</translation>
    </message>
</context>
<context>
    <name>ConfigRedLight</name>
    <message>
        <source>Red light style</source>
        <translation>红光样式</translation>
    </message>
    <message>
        <source>Red light speed</source>
        <translation>红光速度</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>偏移X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>偏移Y</translation>
    </message>
    <message>
        <source>Size ratio X</source>
        <translation>尺寸比例X</translation>
    </message>
    <message>
        <source>Size ratio Y</source>
        <translation>尺寸比例Y</translation>
    </message>
    <message>
        <source>Built-in red light mode</source>
        <translation>内置红光模式</translation>
    </message>
    <message>
        <source>Red light preview</source>
        <translation>红光预览</translation>
    </message>
    <message>
        <source>Graphic bounding rectangle box</source>
        <translation>图形外框</translation>
    </message>
    <message>
        <source>Graphic contour line</source>
        <translation>图形轮廓线</translation>
    </message>
</context>
<context>
    <name>ConfigPort</name>
    <message>
        <source>Buzzer output port</source>
        <translation>蜂鸣器输出端口</translation>
    </message>
    <message>
        <source>Delay time</source>
        <translation>延时时间</translation>
    </message>
    <message>
        <source>Enable marking pause mode</source>
        <translation>启用标刻暂停模式</translation>
    </message>
    <message>
        <source>Filter time</source>
        <translation>滤波时间</translation>
    </message>
    <message>
        <source>Flame sensor and tilt port</source>
        <translation>火焰传感器及倾斜端口</translation>
    </message>
    <message>
        <source>Focus control port</source>
        <translation>对焦控制端口</translation>
    </message>
    <message>
        <source>Focus failure input port</source>
        <translation>对焦失败输入端口</translation>
    </message>
    <message>
        <source>Hardware trigger</source>
        <translation>硬件触发</translation>
    </message>
    <message>
        <source>Ignore input signal</source>
        <translation>忽略输入信号</translation>
    </message>
    <message>
        <source>Input Port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Laser alarm detection</source>
        <translation>激光器报警检测</translation>
    </message>
    <message>
        <source>Laser alarm output port</source>
        <translation>激光器报警输出端口</translation>
    </message>
    <message>
        <source>Laser power output port</source>
        <translation>激光器电源输出端口</translation>
    </message>
    <message>
        <source>Laser ready port</source>
        <translation>激光器就绪端口</translation>
    </message>
    <message>
        <source>Laser status port setting</source>
        <translation>激光器状态端口设置</translation>
    </message>
    <message>
        <source>Light source control output port</source>
        <translation>光源控制输出端口</translation>
    </message>
    <message>
        <source>Marking end output port</source>
        <translation>标刻结束输出端口</translation>
    </message>
    <message>
        <source>Marking output port</source>
        <translation>标刻输出端口</translation>
    </message>
    <message>
        <source>Output Port</source>
        <translation>输出端口</translation>
    </message>
    <message>
        <source>Prompt message when stopping processing</source>
        <translation>停止加工时的提示信息</translation>
    </message>
    <message>
        <source>Pulse Width</source>
        <translation>脉冲宽度</translation>
    </message>
    <message>
        <source>Red light indicates port</source>
        <translation>红光指示端口</translation>
    </message>
    <message>
        <source>Safety door input port</source>
        <translation>安全门输入端口</translation>
    </message>
    <message>
        <source>Single key operation of red light and marking</source>
        <translation>单键操作红光与标刻</translation>
    </message>
    <message>
        <source>Start marking input port</source>
        <translation>开始标刻输入端口</translation>
    </message>
    <message>
        <source>Start signal pulse mode</source>
        <translation>开始信号脉冲模式</translation>
    </message>
    <message>
        <source>Stop processing input port</source>
        <translation>停止加工输入端口</translation>
    </message>
    <message>
        <source>Conflicting with stop marking input port</source>
        <translation>与停止标刻输入端口冲突</translation>
    </message>
</context>
<context>
    <name>ConfigField</name>
    <message>
        <source>Area size</source>
        <translation>区域尺寸</translation>
    </message>
    <message>
        <source>Calculate recommended values</source>
        <translation>计算推荐值</translation>
    </message>
    <message>
        <source>Destination after processing</source>
        <translation>加工后位置</translation>
    </message>
    <message>
        <source>Galvanometer area</source>
        <translation>振镜区域</translation>
    </message>
    <message>
        <source>Galvanometer center</source>
        <translation>振镜中心</translation>
    </message>
    <message>
        <source>Light-off distance</source>
        <translation>关光距离</translation>
    </message>
    <message>
        <source>Lower left corner of object</source>
        <translation>对象左下角</translation>
    </message>
    <message>
        <source>Lower right corner of object</source>
        <translation>对象右下角</translation>
    </message>
    <message>
        <source>Manual Correction</source>
        <translation>手动校正</translation>
    </message>
    <message>
        <source>Maximum line length</source>
        <translation>最大线段长度</translation>
    </message>
    <message>
        <source>Nine-point calibration</source>
        <translation>九点校正</translation>
    </message>
    <message>
        <source>No movement</source>
        <translation>不移动</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>偏移X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>偏移Y</translation>
    </message>
    <message>
        <source>Proportion</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Rotation angle</source>
        <translation>旋转角度</translation>
    </message>
    <message>
        <source>Specify location</source>
        <translation>指定位置</translation>
    </message>
    <message>
        <source>Upper left corner of object</source>
        <translation>对象左上角</translation>
    </message>
    <message>
        <source>Upper right corner of object</source>
        <translation>对象右上角</translation>
    </message>
    <message>
        <source>Using Correction Files</source>
        <translation>使用校正文件</translation>
    </message>
    <message>
        <source>X Reverse</source>
        <translation>X反向</translation>
    </message>
    <message>
        <source>XY Swap</source>
        <translation>XY互换</translation>
    </message>
    <message>
        <source>Y Reverse</source>
        <translation>Y反向</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Correction file does not exist!</source>
        <translation>校正文件不存在！</translation>
    </message>
    <message>
        <source>Please select the file to open</source>
        <translation>请选择要打开的文件</translation>
    </message>
    <message>
        <source>The stored field size %1 mm lies outside this range; confirming stores %2 mm.</source>
        <translation>保存的区域尺寸 %1 mm 超出此范围；确认后保存为 %2 mm。</translation>
    </message>
</context>
<context>
    <name>CalSpectDlg</name>
    <message>
        <source>Calculate the ratio</source>
        <translation>计算比例</translation>
    </message>
    <message>
        <source>Target marking size</source>
        <translation>目标标刻尺寸</translation>
    </message>
    <message>
        <source>Actual marking size</source>
        <translation>实际标刻尺寸</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ConfigLaserControl</name>
    <message>
        <source>Analog output</source>
        <translation>模拟输出</translation>
    </message>
    <message>
        <source>Current mapping</source>
        <translation>电流映射</translation>
    </message>
    <message>
        <source>Do not detect laser feedback signal</source>
        <translation>不检测激光器反馈信号</translation>
    </message>
    <message>
        <source>Enable CO2 first pulse suppression</source>
        <translation>启用CO2首脉冲抑制</translation>
    </message>
    <message>
        <source>Enable current output</source>
        <translation>启用电流输出</translation>
    </message>
    <message>
        <source>Enable power analog output</source>
        <translation>启用功率模拟输出</translation>
    </message>
    <message>
        <source>Enable preionization</source>
        <translation>启用预电离</translation>
    </message>
    <message>
        <source>Enable pulse width setting</source>
        <translation>启用脉宽设置</translation>
    </message>
    <message>
        <source>Enable violet first pulse suppression</source>
        <translation>启用紫光首脉冲抑制</translation>
    </message>
    <message>
        <source>First pulse suppression power increment</source>
        <translation>首脉冲抑制功率增量</translation>
    </message>
    <message>
        <source>First pulse suppression starting power</source>
        <translation>首脉冲抑制起始功率</translation>
    </message>
    <message>
        <source>Laser type</source>
        <translation>激光器类型</translation>
    </message>
    <message>
        <source>Light leakage processing</source>
        <translation>漏光处理</translation>
    </message>
    <message>
        <source>Maximum PWM signal</source>
        <translation>最大PWM信号</translation>
    </message>
    <message>
        <source>Minimum PWM signal</source>
        <translation>最小PWM信号</translation>
    </message>
    <message>
        <source>Open MO delay</source>
        <translation>开MO延时</translation>
    </message>
    <message>
        <source>Open MO lead time</source>
        <translation>开MO提前时间</translation>
    </message>
    <message>
        <source>Power Mapping</source>
        <translation>功率映射</translation>
    </message>
    <message>
        <source>Pulse frequency</source>
        <translation>脉冲频率</translation>
    </message>
    <message>
        <source>Pulse width</source>
        <translation>脉冲宽度</translation>
    </message>
    <message>
        <source>Pulse width inversion</source>
        <translation>脉宽反向</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>Test laser</source>
        <translation>测试激光器</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>When the first pulse suppression ends, the Q switch is turned on</source>
        <translation>首脉冲抑制结束时打开Q开关</translation>
    </message>
</context>
<context>
    <name>CurrentMapDlg</name>
    <message>
        <source>Current mapping</source>
        <translation>电流映射</translation>
    </message>
    <message>
        <source>Current (A)</source>
        <translation>电流(A)</translation>
    </message>
    <message>
        <source>Actual ratio (%)</source>
        <translation>实际比例(%)</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MapTableDialog</name>
    <message>
        <source>Mapping table data error</source>
        <translation>映射表数据错误</translation>
    </message>
</context>
<context>
    <name>ConfigParamDlg</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Marking parameter configuration</source>
        <translation>标刻参数配置</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>激光</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Indicator light</source>
        <translation>指示光</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Blue light source</source>
        <translation>蓝光光源</translation>
    </message>
    <message>
        <source>Red light source</source>
        <translation>红光光源</translation>
    </message>
    <message>
        <source>Config Param</source>
        <translation>参数配置</translation>
    </message>
</context>
<context>
    <name>ConfigFieldDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Red light source</source>
        <translation>红光光源</translation>
    </message>
    <message>
        <source>Blue light source</source>
        <translation>蓝光光源</translation>
    </message>
</context>
<context>
    <name>ConfigLaserControlDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Laser</source>
        <translation>激光</translation>
    </message>
    <message>
        <source>Red light source</source>
        <translation>红光光源</translation>
    </message>
    <message>
        <source>Blue light source</source>
        <translation>蓝光光源</translation>
    </message>
</context>
<context>
    <name>ConfigPortDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
</context>
<context>
    <name>ConfigRedLightDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Indicator light</source>
        <translation>指示光</translation>
    </message>
</context>
<context>
    <name>ConfigOtherDialog</name>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>FitCorrection</name>
    <message>
        <source>Nine-point calibration</source>
        <translation>九点校正</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Area size</source>
        <translation>区域尺寸</translation>
    </message>
    <message>
        <source>Verification area</source>
        <translation>检定区域</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>XY Swap</source>
        <translation>XY互换</translation>
    </message>
    <message>
        <source>X Reverse</source>
        <translation>X反向</translation>
    </message>
    <message>
        <source>Y Reverse</source>
        <translation>Y反向</translation>
    </message>
    <message>
        <source>Marking 9-point rectangle</source>
        <translation>标刻9点矩形</translation>
    </message>
    <message>
        <source>Marking the largest graphic</source>
        <translation>标刻最大图形</translation>
    </message>
    <message>
        <source>Importing measurements</source>
        <translation>导入测量值</translation>
    </message>
    <message>
        <source>Stop marking</source>
        <translation>停止标刻</translation>
    </message>
    <message>
        <source>Multi-point calibration</source>
        <translation>多点校正</translation>
    </message>
    <message>
        <source>Calibration points</source>
        <translation>校正点数</translation>
    </message>
    <message>
        <source>Marking size</source>
        <translation>标记尺寸</translation>
    </message>
    <message>
        <source>Marking calibration points</source>
        <translation>标刻校正点</translation>
    </message>
    <message>
        <source>Marking verification graphics</source>
        <translation>标刻验证图形</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>X set value</source>
        <translation>X设定值</translation>
    </message>
    <message>
        <source>Y set value</source>
        <translation>Y设定值</translation>
    </message>
    <message>
        <source>X real value</source>
        <translation>X实际值</translation>
    </message>
    <message>
        <source>Y real value</source>
        <translation>Y实际值</translation>
    </message>
    <message>
        <source>The appraisal area value is out of range,please enter a value between 20 and </source>
        <translation>检定区域值超出范围，请输入20到以下值之间的数值：</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The Data Is Invalid, Please Check And Correct!</source>
        <translation>数据无效，请检查并修正！</translation>
    </message>
    <message>
        <source>Modifying the 9 point data will cause all original data to become invalid. Continue?</source>
        <translation>修改九点数据将使原有全部数据失效，是否继续？</translation>
    </message>
    <message>
        <source>Failed to save calibration file</source>
        <translation>保存校正文件失败</translation>
    </message>
    <message>
        <source>Reset Will Clear The Original Calibration Data. Are You Sure?</source>
        <translation>重置将清除原有校正数据，确定吗？</translation>
    </message>
    <message>
        <source>Start calibration from 3x3 and clear all existing calibration</source>
        <translation>从3x3开始校正并清除现有全部校正数据</translation>
    </message>
    <message>
        <source>Please perform a nine point correction first</source>
        <translation>请先进行九点校正</translation>
    </message>
    <message>
        <source>Stop mark error:</source>
        <translation>停止标刻错误：</translation>
    </message>
    <message>
        <source>Incorrect number of file lines</source>
        <translation>文件行数不正确</translation>
    </message>
    <message>
        <source>Incorrect number of file columns</source>
        <translation>文件列数不正确</translation>
    </message>
    <message>
        <source>Import Succeeded</source>
        <translation>导入成功</translation>
    </message>
</context>
<context>
    <name>RecommdanDlg</name>
    <message>
        <source>Recommended value settings</source>
        <translation>推荐值设置</translation>
    </message>
    <message>
        <source>Theoretical value</source>
        <translation>理论值</translation>
    </message>
    <message>
        <source>Measured value</source>
        <translation>实测值</translation>
    </message>
    <message>
        <source>Proportion</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Generate recommended value</source>
        <translation>产生推荐值</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Failed to find recommended values, please check!</source>
        <translation>推荐值求取失败，请检查！</translation>
    </message>
    <message>
        <source>The recommended value parameter is out of range, please check!</source>
        <translation>推荐值参数超出范围，请检查！</translation>
    </message>
</context>
<context>
    <name>LaserTestDlg</name>
    <message>
        <source>Test laser</source>
        <translation>测试激光器</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>功率</translation>
    </message>
    <message>
        <source>Pulse Width</source>
        <translation>脉冲宽度</translation>
    </message>
    <message>
        <source>Laser start time</source>
        <translation>激光开启时间</translation>
    </message>
    <message>
        <source>Turn on the laser</source>
        <translation>开激光</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FreqAnalogMapDlg</name>
    <message>
        <source>Frequency ratio table</source>
        <translation>频率比例表</translation>
    </message>
    <message>
        <source>Frequency (KHz)</source>
        <translation>频率(KHz)</translation>
    </message>
    <message>
        <source>Actual ratio (%)</source>
        <translation>实际比例(%)</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
