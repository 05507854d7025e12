<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AxisSettingDialog</name>
    <message>
        <source>Axis</source>
        <translation>Axis</translation>
    </message>
    <message>
        <source>Marking Parameter Settings While Rotating</source>
        <translation>Marking parameter settings while rotating</translation>
    </message>
</context>
<context>
    <name>AxisSettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>旋转轴</source>
        <translation>Rotation axis</translation>
    </message>
    <message>
        <source>使能限位</source>
        <translation>Enable limit</translation>
    </message>
    <message>
        <source>轴ID</source>
        <translation>Axis ID</translation>
    </message>
    <message>
        <source>每转脉冲数</source>
        <translation>Number of pulses per revolution</translation>
    </message>
    <message>
        <source>每转距离</source>
        <translation>Distance per revolution</translation>
    </message>
    <message>
        <source>最小坐标</source>
        <translation>Minimum coordinate</translation>
    </message>
    <message>
        <source>最大坐标</source>
        <translation>Maximum coordinates</translation>
    </message>
    <message>
        <source>电机启动速度</source>
        <translation>Motor starting speed</translation>
    </message>
    <message>
        <source>电机运行速度</source>
        <translation>Motor running speed</translation>
    </message>
    <message>
        <source>电机加速度</source>
        <translation>Motor acceleration</translation>
    </message>
    <message>
        <source>减速比</source>
        <translation>Reduction ratio</translation>
    </message>
    <message>
        <source>间隙补偿</source>
        <translation>Interval compensation</translation>
    </message>
    <message>
        <source>零点使能</source>
        <translation>Zero point enable</translation>
    </message>
    <message>
        <source>电平</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>回零启动速度</source>
        <translation>Back to zero starting speed</translation>
    </message>
    <message>
        <source>回零运行速度</source>
        <translation>Back to zero operating speed</translation>
    </message>
    <message>
        <source>回零加速度</source>
        <translation>Back to zero acceleration</translation>
    </message>
    <message>
        <source>回零超时</source>
        <translation>Back to zero timeout</translation>
    </message>
    <message>
        <source>精确回零</source>
        <translation>Accurate back to zero</translation>
    </message>
    <message>
        <source>回零偏移</source>
        <translation>Back to zero offset</translation>
    </message>
    <message>
        <source>回零反转</source>
        <translation>Back to zero reversal</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>The distance per revolution is 0 or the move is too long: no pulse count for this move.</source>
        <translation>The distance per revolution is 0 or the move is too long: no pulse count for this move.</translation>
    </message>
    <message>
        <source>angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>pulse</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>The test distance is 0: move a distance first, then calibrate.</source>
        <translation>The test distance is 0: move a distance first, then calibrate.</translation>
    </message>
    <message>
        <source>Axis calibration</source>
        <translation>Axis calibration</translation>
    </message>
    <message>
        <source>Please input the actual distance of movement</source>
        <translation>Please input the actual distance of movement</translation>
    </message>
</context>
<context>
    <name>AxisShowWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>小车扩幅</source>
        <translation>Car expansion</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>device_lab</source>
        <translation>Device_lab</translation>
    </message>
    <message>
        <source>滚轴</source>
        <translation>Roller</translation>
    </message>
</context>
<context>
    <name>AxisTabDialog</name>
    <message>
        <source>扩展轴配置</source>
        <translation>Extended axis configuration</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AxisTurnDialog</name>
    <message>
        <source>手动调整</source>
        <translation>Manual adjustment</translation>
    </message>
    <message>
        <source>正在调整中...</source>
        <translation>Adjusting in progress</translation>
    </message>
    <message>
        <source>转动</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>正转</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The workpiece diameter or the pulses per revolution are 0: the axis cannot be turned by a distance.</source>
        <translation>The workpiece diameter or the pulses per revolution are 0: the axis cannot be turned by a distance.</translation>
    </message>
    <message>
        <source>The distance per revolution is 0: the axis cannot be moved by a distance.</source>
        <translation>The distance per revolution is 0: the axis cannot be moved by a distance.</translation>
    </message>
</context>
<context>
    <name>AxisZDialog</name>
    <message>
        <source>Z轴</source>
        <translation>Z axis</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Axis</translation>
    </message>
</context>
<context>
    <name>ClampDialog</name>
    <message>
        <source>夹爪参数设置</source>
        <translation>Chuck parameter settings</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Axis</translation>
    </message>
</context>
<context>
    <name>ClampWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>轴摆放模式</source>
        <translation>Axis placement mode</translation>
    </message>
    <message>
        <source>联合加速度</source>
        <translation>Combined acceleration</translation>
    </message>
    <message>
        <source>滚轴最大速度</source>
        <translation>Maximum roller speed</translation>
    </message>
    <message>
        <source>滚轴加速度</source>
        <translation>Roller acceleration</translation>
    </message>
    <message>
        <source>振镜最大速度</source>
        <translation>Maximum speed of galvanometer</translation>
    </message>
    <message>
        <source>振镜加速度</source>
        <translation>Galvanometer acceleration</translation>
    </message>
    <message>
        <source>消重阈值</source>
        <translation>Deduplication threshold</translation>
    </message>
    <message>
        <source>尖角圆弧阈值</source>
        <translation>Sharp corner arc threshold</translation>
    </message>
    <message>
        <source>速度插补阈值</source>
        <translation>Speed interpolation threshold</translation>
    </message>
    <message>
        <source>使能光功率控制</source>
        <translation>Enable optical power control</translation>
    </message>
    <message>
        <source>标刻完回零点</source>
        <translation>Return to zero point after marking</translation>
    </message>
    <message>
        <source>Swing sideways</source>
        <translation>Swing sideways</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>Swing upright</translation>
    </message>
</context>
<context>
    <name>JMAxisParam</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>逻辑轴:</source>
        <translation>Logical axis:</translation>
    </message>
    <message>
        <source>使能</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Reversal</translation>
    </message>
    <message>
        <source>工件跟随</source>
        <translation>Workpiece following</translation>
    </message>
    <message>
        <source>设备参数</source>
        <translation>Device parameters</translation>
    </message>
    <message>
        <source>最大行程(mm):</source>
        <translation>Maximum stroke (mm):</translation>
    </message>
    <message>
        <source>最大速度(mm/s):</source>
        <translation>Maximum speed (mm/s):</translation>
    </message>
    <message>
        <source>最大加速度(mm/s2):</source>
        <translation>Maximum acceleration (mm/s2):</translation>
    </message>
    <message>
        <source>最大加加速度(mm/s3):</source>
        <translation>Maximum jerk (mm/s3):</translation>
    </message>
    <message>
        <source>启停速度(mm/s):</source>
        <translation>Start and stop speed (mm/s):</translation>
    </message>
    <message>
        <source>运行速度(mm/s):</source>
        <translation>Running speed (mm/s):</translation>
    </message>
    <message>
        <source>运行加速度(mm/s2):</source>
        <translation>Running acceleration (mm/s2):</translation>
    </message>
    <message>
        <source>坐标系校正</source>
        <translation>Coordinate system correction</translation>
    </message>
    <message>
        <source>标刻长(mm):</source>
        <translation>Marking length (mm):</translation>
    </message>
    <message>
        <source>移动长(mm):</source>
        <translation>Moving length (mm):</translation>
    </message>
    <message>
        <source>端点距离(mm):</source>
        <translation>End point distance (mm):</translation>
    </message>
    <message>
        <source>交互运动</source>
        <translation>Interactive Movement</translation>
    </message>
    <message>
        <source>零限位</source>
        <translation>Zero limit</translation>
    </message>
    <message>
        <source>左限位</source>
        <translation>Left limit</translation>
    </message>
    <message>
        <source>右限位</source>
        <translation>Right limit</translation>
    </message>
    <message>
        <source>高电平限位</source>
        <translation>High level limit</translation>
    </message>
    <message>
        <source>移动(mm):</source>
        <translation>Movement (mm):</translation>
    </message>
    <message>
        <source>校正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>脉冲当量(p/mm):</source>
        <translation>Pulse equivalent (p/mm):</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>enable</translation>
    </message>
    <message>
        <source>P(p)</source>
        <translation>P(p)</translation>
    </message>
    <message>
        <source>P+(mm)</source>
        <translation>P+(mm)</translation>
    </message>
</context>
<context>
    <name>JMParamDlg</name>
    <message>
        <source>跟随标刻参数</source>
        <translation>Follow-up marking parameters</translation>
    </message>
    <message>
        <source>联动参数</source>
        <translation>Linkage parameters</translation>
    </message>
    <message>
        <source>标刻方式</source>
        <translation>Marking method</translation>
    </message>
    <message>
        <source>运动步长(mm)</source>
        <translation>Movement step length (mm)</translation>
    </message>
    <message>
        <source>最小降速转向角(°)</source>
        <translation>Minimum deceleration steering angle (°)</translation>
    </message>
    <message>
        <source>运动精度(mm)</source>
        <translation>Movement accuracy(mm)</translation>
    </message>
    <message>
        <source>主运动方向</source>
        <translation>Main motion direction</translation>
    </message>
    <message>
        <source>运动路径</source>
        <translation>Motion Path</translation>
    </message>
    <message>
        <source>拆分条宽(mm)</source>
        <translation>Split strip width (mm)</translation>
    </message>
    <message>
        <source>激光延后(ms)</source>
        <translation>Laser delay (ms)</translation>
    </message>
    <message>
        <source>频率跟随</source>
        <translation>Frequency following</translation>
    </message>
    <message>
        <source>功率跟随</source>
        <translation>Power follow</translation>
    </message>
    <message>
        <source>自动回零</source>
        <translation>Automatic return to zero</translation>
    </message>
    <message>
        <source>设置平台零点</source>
        <translation>Set platform zero point</translation>
    </message>
    <message>
        <source>寻找平台零点</source>
        <translation>Finding platform zero</translation>
    </message>
    <message>
        <source>平台回零</source>
        <translation>Platform return to zero</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>no mark</source>
        <translation>no mark</translation>
    </message>
    <message>
        <source>fixed mark</source>
        <translation>fixed mark</translation>
    </message>
    <message>
        <source>follow mark</source>
        <translation>follow mark</translation>
    </message>
    <message>
        <source>scan mark</source>
        <translation>scan mark</translation>
    </message>
    <message>
        <source>One-way scanning</source>
        <translation>One-way scanning</translation>
    </message>
    <message>
        <source>Bidirectional scanning</source>
        <translation>Bidirectional scanning</translation>
    </message>
</context>
<context>
    <name>RollerDialog</name>
    <message>
        <source>滚轴参数设置</source>
        <translation>Roller parameter settings</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Axis</translation>
    </message>
</context>
<context>
    <name>RollerWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>轴摆放模式</source>
        <translation>Axis placement mode</translation>
    </message>
    <message>
        <source>联合加速度</source>
        <translation>Combined acceleration</translation>
    </message>
    <message>
        <source>滚轴最大速度</source>
        <translation>Maximum roller speed</translation>
    </message>
    <message>
        <source>滚轴加速度</source>
        <translation>Roller acceleration</translation>
    </message>
    <message>
        <source>振镜最大速度</source>
        <translation>Maximum speed of galvanometer</translation>
    </message>
    <message>
        <source>振镜加速度</source>
        <translation>Galvanometer acceleration</translation>
    </message>
    <message>
        <source>消重阈值</source>
        <translation>Deduplication threshold</translation>
    </message>
    <message>
        <source>尖角圆弧阈值</source>
        <translation>Sharp corner arc threshold</translation>
    </message>
    <message>
        <source>速度插补阈值</source>
        <translation>Speed interpolation threshold</translation>
    </message>
    <message>
        <source>使能光功率控制</source>
        <translation>Enable optical power control</translation>
    </message>
    <message>
        <source>标刻完回零点</source>
        <translation>Return to zero point after marking</translation>
    </message>
    <message>
        <source>Swing sideways</source>
        <translation>Swing sideways</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>Swing upright</translation>
    </message>
</context>
<context>
    <name>WhirlHitDialog</name>
    <message>
        <source>小车扩幅参数设置</source>
        <translation>Expansion parameter settings</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Axis</translation>
    </message>
</context>
<context>
    <name>WhirlHitWidget</name>
    <message>
        <source>小车扩幅参数设置</source>
        <translation>Expansion parameter settings</translation>
    </message>
    <message>
        <source>轴ID</source>
        <translation>Axis ID</translation>
    </message>
    <message>
        <source>轴摆放模式</source>
        <translation>Axis placement mode</translation>
    </message>
    <message>
        <source>联合加速度</source>
        <translation>Combined acceleration</translation>
    </message>
    <message>
        <source>每转直径</source>
        <translation>Diameter per revolution</translation>
    </message>
    <message>
        <source>滚轴最大速度</source>
        <translation>Maximum roller speed</translation>
    </message>
    <message>
        <source>滚轴加速度</source>
        <translation>Roller acceleration</translation>
    </message>
    <message>
        <source>振镜最大速度</source>
        <translation>Maximum speed of galvanometer</translation>
    </message>
    <message>
        <source>振镜加速度</source>
        <translation>Galvanometer acceleration</translation>
    </message>
    <message>
        <source>消重阈值</source>
        <translation>Deduplication threshold</translation>
    </message>
    <message>
        <source>扩幅模式宽度系数 </source>
        <translation>Spreading factor</translation>
    </message>
    <message>
        <source>尖角圆弧阈值</source>
        <translation>Sharp corner arc threshold</translation>
    </message>
    <message>
        <source>速度插补阈值</source>
        <translation>Speed interpolation threshold</translation>
    </message>
    <message>
        <source>使能光功率控制</source>
        <translation>Enable optical power control</translation>
    </message>
    <message>
        <source>标刻完回零点</source>
        <translation>Return to zero point after marking</translation>
    </message>
    <message>
        <source>Swing sideways</source>
        <translation>Swing sideways</translation>
    </message>
    <message>
        <source>Swing upright</source>
        <translation>Swing upright</translation>
    </message>
</context>
<context>
    <name>CDlgAxisSplitMark</name>
    <message>
        <source>旋转分割标刻</source>
        <translation>Rotation split marking</translation>
    </message>
    <message>
        <source>加工时间</source>
        <translation>Processing time</translation>
    </message>
    <message>
        <source>已加工数</source>
        <translation>Processed number</translation>
    </message>
    <message>
        <source>加工总数</source>
        <translation>Total number of processing</translation>
    </message>
    <message>
        <source>扩展轴</source>
        <translation>Extension axis</translation>
    </message>
    <message>
        <source>扩展轴方向</source>
        <translation>Extension axis direction</translation>
    </message>
    <message>
        <source>运动步长(mm)</source>
        <translation>Movement step length (mm)</translation>
    </message>
    <message>
        <source>工件直径(mm)</source>
        <translation>Workpiece diameter (mm)</translation>
    </message>
    <message>
        <source>扩展轴校正归零</source>
        <translation>Extension axis calibration zeroing</translation>
    </message>
    <message>
        <source>急停</source>
        <translation>Emergency stop</translation>
    </message>
    <message>
        <source>红光完成回起始点</source>
        <translation>Red light completes back to the starting point</translation>
    </message>
    <message>
        <source>选择加工</source>
        <translation>Select processing</translation>
    </message>
    <message>
        <source>按分割线标刻</source>
        <translation>Mark by dividing line</translation>
    </message>
    <message>
        <source>连续加工</source>
        <translation>Continuous processing</translation>
    </message>
    <message>
        <source>标刻完成回起始点</source>
        <translation>Return to the starting point after marking is completed</translation>
    </message>
    <message>
        <source>输入端口打标</source>
        <translation>Input port marking</translation>
    </message>
    <message>
        <source>分割线预览</source>
        <translation>Dividing line preview</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>标刻状态：</source>
        <translation>Marking status:</translation>
    </message>
    <message>
        <source>运动步长必须大于0，且分割线不能超过%1条</source>
        <translation>The movement step length must be greater than 0 and give at most %1 dividing lines.</translation>
    </message>
</context>
<context>
    <name>RotAngleMarkDlg</name>
    <message>
        <source>旋转角度标刻</source>
        <translation>Rotation angle marking</translation>
    </message>
    <message>
        <source>加工总数</source>
        <translation>Total number of processing</translation>
    </message>
    <message>
        <source>已加工数</source>
        <translation>Processed number</translation>
    </message>
    <message>
        <source>总时间</source>
        <translation>Total time</translation>
    </message>
    <message>
        <source>连续加工</source>
        <translation>Continuous processing</translation>
    </message>
    <message>
        <source>选择加工</source>
        <translation>Select Processing</translation>
    </message>
    <message>
        <source>标刻完成回起始点</source>
        <translation>Return to the starting point after marking is completed</translation>
    </message>
    <message>
        <source>输入端口打标</source>
        <translation>Input port marking</translation>
    </message>
    <message>
        <source>等角标刻</source>
        <translation>Equiangular marking</translation>
    </message>
    <message>
        <source>间隔角度</source>
        <translation>Interval angle</translation>
    </message>
    <message>
        <source>360度标刻</source>
        <translation>360 degree marking</translation>
    </message>
    <message>
        <source>每周次数</source>
        <translation>Weekly frequency</translation>
    </message>
    <message>
        <source>扩展轴</source>
        <translation>Extension axis</translation>
    </message>
    <message>
        <source>扩展轴方向</source>
        <translation>Extension axis direction</translation>
    </message>
    <message>
        <source>扩展轴校正归零</source>
        <translation>Extension axis calibration zeroing</translation>
    </message>
    <message>
        <source>急停</source>
        <translation>Emergency stop</translation>
    </message>
    <message>
        <source>红光(F1)</source>
        <translation>RedLight(F1)</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>标刻(F2)</source>
        <translation>Marking(F2)</translation>
    </message>
    <message>
        <source>标刻状态：</source>
        <translation>Marking status:</translation>
    </message>
</context>
<context>
    <name>RotTextMarkDlg</name>
    <message>
        <source>旋转文本标刻</source>
        <translation>Rotation text marking</translation>
    </message>
    <message>
        <source>标刻完成回起始点</source>
        <translation>Return to the starting point after marking is completed</translation>
    </message>
    <message>
        <source>红光完成回起始点</source>
        <translation>Red light completes back to the starting point</translation>
    </message>
    <message>
        <source>选择加工</source>
        <translation>Select processing</translation>
    </message>
    <message>
        <source>连续加工</source>
        <translation>Continuous processing</translation>
    </message>
    <message>
        <source>输入端口打标</source>
        <translation>Input port marking</translation>
    </message>
    <message>
        <source>扩展轴</source>
        <translation>Extension axis</translation>
    </message>
    <message>
        <source>扩展轴方向</source>
        <translation>Extension axis direction</translation>
    </message>
    <message>
        <source>工件直径(mm)</source>
        <translation>Workpiece diameter (mm)</translation>
    </message>
    <message>
        <source>扩展轴校正归零</source>
        <translation>Extension axis calibration zeroing</translation>
    </message>
    <message>
        <source>急停</source>
        <translation>Emergency stop</translation>
    </message>
    <message>
        <source>标刻状态：</source>
        <translation>Marking status:</translation>
    </message>
    <message>
        <source>红光(F1)</source>
        <translation>RedLight(F1)</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>标刻(F2)</source>
        <translation>Marking(F2)</translation>
    </message>
    <message>
        <source>加工总数</source>
        <translation>Total number of processing</translation>
    </message>
    <message>
        <source>已加工数</source>
        <translation>Processed number</translation>
    </message>
    <message>
        <source>总时间</source>
        <translation>Total time</translation>
    </message>
</context>
</TS>
