<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>TopEditTool</name>
    <message>
        <source>位置(mm)</source>
        <translation>Position (mm)</translation>
    </message>
    <message>
        <source>移动(方向键)，大尺度移动(Shift+方向键)，移到中点(C)</source>
        <translation>Move (arrow keys), large-scale move (Shift + arrow keys), move to the middle point (C)</translation>
    </message>
    <message>
        <source>尺寸(mm)</source>
        <translation>Dimensions (mm)</translation>
    </message>
    <message>
        <source>放大(Shift+PageUp)，缩小(Shift+PageDown)</source>
        <translation>Zoom in (Shift + PageUp), Zoom out (Shift + PageDown)</translation>
    </message>
    <message>
        <source>锁定宽高比</source>
        <translation>Lock aspect ratio</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>重置到零角度</source>
        <translation>Reset to zero angle</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Filling</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>阵列</source>
        <translation>Array</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Scaling</translation>
    </message>
    <message>
        <source>未登陆</source>
        <translation>Not logged in</translation>
    </message>
    <message>
        <source>范围：</source>
        <translation>Scope:</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>轮廓</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>翻转</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>标尺</source>
        <translation>Ruler</translation>
    </message>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>区域</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>激光器</source>
        <translation>Laser</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>指示光</source>
        <translation>Indicator light</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>材质参数</source>
        <translation>Material parameters</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Shortcut key</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Horizontal center</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right align</translation>
    </message>
    <message>
        <source>上对齐</source>
        <translation>Top align</translation>
    </message>
    <message>
        <source>垂直居中</source>
        <translation>Vertical center</translation>
    </message>
    <message>
        <source>下对齐</source>
        <translation>Bottom align</translation>
    </message>
    <message>
        <source>水平翻转</source>
        <translation>Horizontal flip</translation>
    </message>
    <message>
        <source>垂直翻转</source>
        <translation>Vertical flip</translation>
    </message>
    <message>
        <source>合并图形</source>
        <translation>Merge graphics</translation>
    </message>
    <message>
        <source>图形相交</source>
        <translation>Graphic intersection</translation>
    </message>
    <message>
        <source>排除顶层</source>
        <translation>Exclude top layer</translation>
    </message>
    <message>
        <source>材质测试阵列</source>
        <translation>Material test array</translation>
    </message>
    <message>
        <source>Inner Contour</source>
        <translation>Inner contour</translation>
    </message>
    <message>
        <source>Outer Contour</source>
        <translation>Outer contour</translation>
    </message>
</context>
</TS>
