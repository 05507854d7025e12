<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>抓手</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>绘制</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>条码</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>素材库</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>矢量图</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线图库</translation>
    </message>
    <message>
        <source>3DEmboss</source>
        <translation>3D浮雕</translation>
    </message>
    <message>
        <source>pencil</source>
        <translation>铅笔</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>Translate</name>
    <message>
        <source>Circle</source>
        <translation>圆</translation>
    </message>
    <message>
        <source>Bezier</source>
        <translation>贝塞尔曲线</translation>
    </message>
    <message>
        <source>Ellispe</source>
        <translation>椭圆</translation>
    </message>
    <message>
        <source>Polyline</source>
        <translation>折线</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>条形码</translation>
    </message>
    <message>
        <source>QRcode</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>点</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>SaveAs file</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>File manage</source>
        <translation>文件管理</translation>
    </message>
    <message>
        <source>Close file</source>
        <translation>关闭文件</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>数据源</translation>
    </message>
    <message>
        <source>System Reboot</source>
        <translation>系统重启</translation>
    </message>
    <message>
        <source>Power off</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Combine</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>拆分</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>群组</translation>
    </message>
    <message>
        <source>UnGroup</source>
        <translation>取消群组</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Conver to beizer</source>
        <translation>转为贝塞尔曲线</translation>
    </message>
    <message>
        <source>Convert to dotline</source>
        <translation>转为虚线</translation>
    </message>
    <message>
        <source>Split text</source>
        <translation>拆分文本</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Array</source>
        <translation>阵列</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>修剪</translation>
    </message>
    <message>
        <source>Remove intersecitons</source>
        <translation>去除交叉</translation>
    </message>
    <message>
        <source>Auto connect</source>
        <translation>自动连接</translation>
    </message>
    <message>
        <source>Serial number increase</source>
        <translation>序列号递增</translation>
    </message>
    <message>
        <source>Serial number decrease</source>
        <translation>序列号递减</translation>
    </message>
    <message>
        <source>Serial number reset</source>
        <translation>序列号复位</translation>
    </message>
    <message>
        <source>Sql data reset</source>
        <translation>数据库数据复位</translation>
    </message>
    <message>
        <source>Change text</source>
        <translation>修改文本</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Reverse selection</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>Remove selection</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>Select graphic by pen number</source>
        <translation>按笔号选择图形</translation>
    </message>
    <message>
        <source>Lock selection</source>
        <translation>锁定所选</translation>
    </message>
    <message>
        <source>Unlock selection</source>
        <translation>解锁所选</translation>
    </message>
    <message>
        <source>Unlock all</source>
        <translation>全部解锁</translation>
    </message>
    <message>
        <source>Move Shape to Origin</source>
        <translation>图形移至原点</translation>
    </message>
    <message>
        <source>Horizontal mirror</source>
        <translation>水平镜像</translation>
    </message>
    <message>
        <source>Vertical mirror</source>
        <translation>垂直镜像</translation>
    </message>
    <message>
        <source>Show or hide paths</source>
        <translation>显示或隐藏路径</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>View workspace</source>
        <translation>查看工作区</translation>
    </message>
    <message>
        <source>View selected objects in maximum view</source>
        <translation>最大化查看所选对象</translation>
    </message>
    <message>
        <source>View all objects in maximum view</source>
        <translation>最大化查看全部对象</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>顶部对齐</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>底部对齐</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>Vertical distribution</source>
        <translation>垂直分布</translation>
    </message>
    <message>
        <source>Horizontal distribution</source>
        <translation>水平分布</translation>
    </message>
    <message>
        <source>Vertical alignment</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>Horizontal alignment</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>Arrange from the bottom left corner upwards</source>
        <translation>从左下角向上排列</translation>
    </message>
    <message>
        <source>Arrange from the top right corner downwards</source>
        <translation>从右上角向下排列</translation>
    </message>
    <message>
        <source>Arrange from the top right corner to the left</source>
        <translation>从右上角向左排列</translation>
    </message>
    <message>
        <source>Arrange from the bottom left corner to the right</source>
        <translation>从左下角向右排列</translation>
    </message>
    <message>
        <source>Rotation and motion test</source>
        <translation>旋转运动测试</translation>
    </message>
    <message>
        <source>Rotation angle mark</source>
        <translation>旋转角度标刻</translation>
    </message>
    <message>
        <source>Rotation divide mark</source>
        <translation>旋转分割标刻</translation>
    </message>
    <message>
        <source>Rotation text mark</source>
        <translation>旋转文本标刻</translation>
    </message>
    <message>
        <source>ring mark</source>
        <translation>圆环标刻</translation>
    </message>
    <message>
        <source>super ruler mark</source>
        <translation>超长尺标刻</translation>
    </message>
    <message>
        <source>multifile mark</source>
        <translation>多文件标刻</translation>
    </message>
    <message>
        <source>project mark</source>
        <translation>投影标刻</translation>
    </message>
    <message>
        <source>TCP control mark</source>
        <translation>TCP控制标刻</translation>
    </message>
    <message>
        <source>Nine point correction</source>
        <translation>九点校正</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>显示网格</translation>
    </message>
    <message>
        <source>Show scale</source>
        <translation>显示标尺</translation>
    </message>
    <message>
        <source>Grid Snap</source>
        <translation>网格捕捉</translation>
    </message>
    <message>
        <source>IO state</source>
        <translation>IO状态</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Separate</source>
        <translation>分离</translation>
    </message>
    <message>
        <source>Convert to line</source>
        <translation>转为直线</translation>
    </message>
    <message>
        <source>Convert to arc</source>
        <translation>转为圆弧</translation>
    </message>
    <message>
        <source>Convert to bezier</source>
        <translation>转为贝塞尔曲线</translation>
    </message>
    <message>
        <source>Sharp transition</source>
        <translation>尖锐过渡</translation>
    </message>
    <message>
        <source>Smooth transition</source>
        <translation>平滑过渡</translation>
    </message>
    <message>
        <source>Symmetry transition</source>
        <translation>对称过渡</translation>
    </message>
    <message>
        <source>Direction reverse</source>
        <translation>方向反转</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>闭合</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
</context>
</TS>
