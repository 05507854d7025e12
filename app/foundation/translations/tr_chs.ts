<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Translate</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Operation succeeded</source>
        <translation>操作成功</translation>
    </message>
    <message>
        <source>Operation failed</source>
        <translation>操作失败</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Processing is suspended, Do you want to continue processing?</source>
        <translation>加工已暂停，是否继续加工？</translation>
    </message>
    <message>
        <source>The vector image file is larger than 30M and does not support import</source>
        <translation>矢量图文件大于30M，不支持导入</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>正向</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反向</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Not Logged In</source>
        <translation>未登录</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Invalid status</source>
        <translation>无效状态</translation>
    </message>
    <message>
        <source>Ready status</source>
        <translation>就绪状态</translation>
    </message>
    <message>
        <source>Prepare to exit</source>
        <translation>准备退出</translation>
    </message>
    <message>
        <source>Prepare for marking</source>
        <translation>准备打标</translation>
    </message>
    <message>
        <source>Waiting for marking</source>
        <translation>等待打标</translation>
    </message>
    <message>
        <source>Marking pause status</source>
        <translation>打标暂停状态</translation>
    </message>
    <message>
        <source>Marking in progress...</source>
        <translation>正在打标...</translation>
    </message>
    <message>
        <source>preview in progress...</source>
        <translation>正在预览...</translation>
    </message>
    <message>
        <source>Conflicting with door input port</source>
        <translation>与安全门输入口冲突</translation>
    </message>
    <message>
        <source>Conflict with marking pause input port</source>
        <translation>与暂停打标输入口冲突</translation>
    </message>
    <message>
        <source>Conflict with laser ready input port</source>
        <translation>与激光器就绪输入口冲突</translation>
    </message>
    <message>
        <source>Conflict with red light input port</source>
        <translation>与红光输入口冲突</translation>
    </message>
    <message>
        <source>Conflict with start marking input port</source>
        <translation>与开始打标输入口冲突</translation>
    </message>
    <message>
        <source>Conflict with stop marking output port</source>
        <translation>与停止打标输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with laser ready output port</source>
        <translation>与激光器就绪输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with laser power output port</source>
        <translation>与激光器电源输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with red light output port</source>
        <translation>与红光输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with marking output port</source>
        <translation>与打标输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with marking end output port</source>
        <translation>与打标结束输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with laser alarm output port</source>
        <translation>与激光器报警输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with laser source output port</source>
        <translation>与激光源输出口冲突</translation>
    </message>
    <message>
        <source>Conflict with focus output port</source>
        <translation>与对焦输出口冲突</translation>
    </message>
    <message>
        <source>Operation failed, please contact the supplier</source>
        <translation>操作失败，请联系供应商</translation>
    </message>
    <message>
        <source>User cancel</source>
        <translation>用户取消</translation>
    </message>
    <message>
        <source>Operation timeout</source>
        <translation>操作超时</translation>
    </message>
    <message>
        <source>Illegal content length</source>
        <translation>内容长度非法</translation>
    </message>
    <message>
        <source>Illegal parameter</source>
        <translation>参数非法</translation>
    </message>
    <message>
        <source>Content not supported</source>
        <translation>内容不支持</translation>
    </message>
    <message>
        <source>Illegal checksum</source>
        <translation>校验和非法</translation>
    </message>
    <message>
        <source>Illegal version</source>
        <translation>版本非法</translation>
    </message>
    <message>
        <source>Illegal service</source>
        <translation>服务非法</translation>
    </message>
    <message>
        <source>Illegal shape</source>
        <translation>图形非法</translation>
    </message>
    <message>
        <source>Illegal path</source>
        <translation>路径非法</translation>
    </message>
    <message>
        <source>Illegal shape type</source>
        <translation>图形类型非法</translation>
    </message>
    <message>
        <source>Illegal plugin</source>
        <translation>插件非法</translation>
    </message>
    <message>
        <source>Out of range</source>
        <translation>超出范围</translation>
    </message>
    <message>
        <source>Memory not enough</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Insufficient cache size passed in</source>
        <translation>传入的缓存大小不足</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>写入错误</translation>
    </message>
    <message>
        <source>Read error</source>
        <translation>读取错误</translation>
    </message>
    <message>
        <source>UUID already exists</source>
        <translation>UUID已存在</translation>
    </message>
    <message>
        <source>UUID not exists</source>
        <translation>UUID不存在</translation>
    </message>
    <message>
        <source>Device busy or resource occupied</source>
        <translation>设备忙或资源被占用</translation>
    </message>
    <message>
        <source>Insufficient permissions</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>Not initialized</source>
        <translation>未初始化</translation>
    </message>
    <message>
        <source>Not started</source>
        <translation>未启动</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Not founded</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Not opened</source>
        <translation>未打开</translation>
    </message>
    <message>
        <source>Not loaded</source>
        <translation>未加载</translation>
    </message>
    <message>
        <source>Not enabled</source>
        <translation>未启用</translation>
    </message>
    <message>
        <source>Not subscribed</source>
        <translation>未订阅</translation>
    </message>
    <message>
        <source>Aready opened</source>
        <translation>已打开</translation>
    </message>
    <message>
        <source>Aready exist</source>
        <translation>已存在</translation>
    </message>
    <message>
        <source>Aready registered</source>
        <translation>已注册</translation>
    </message>
    <message>
        <source>Aready subscribed</source>
        <translation>已订阅</translation>
    </message>
    <message>
        <source>Aready at head</source>
        <translation>已在开头</translation>
    </message>
    <message>
        <source>Aready at tail</source>
        <translation>已在末尾</translation>
    </message>
    <message>
        <source>Aready loaded</source>
        <translation>已加载</translation>
    </message>
    <message>
        <source>Aready enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Too less items</source>
        <translation>项目太少</translation>
    </message>
    <message>
        <source>Too much items</source>
        <translation>项目太多</translation>
    </message>
    <message>
        <source>Mismatch items</source>
        <translation>项目不匹配</translation>
    </message>
    <message>
        <source>Mode mismatch</source>
        <translation>模式不匹配</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>类型不匹配</translation>
    </message>
    <message>
        <source>Access failed</source>
        <translation>访问失败</translation>
    </message>
    <message>
        <source>Parser failed</source>
        <translation>解析失败</translation>
    </message>
    <message>
        <source>Generate failed</source>
        <translation>生成失败</translation>
    </message>
    <message>
        <source>Callback not set</source>
        <translation>未设置回调</translation>
    </message>
    <message>
        <source>Reach eof</source>
        <translation>已到结尾</translation>
    </message>
    <message>
        <source>Retry later</source>
        <translation>请稍后重试</translation>
    </message>
    <message>
        <source>Invalid board</source>
        <translation>无效板卡</translation>
    </message>
    <message>
        <source>Invalid controller</source>
        <translation>无效控制器</translation>
    </message>
    <message>
        <source>Invalid executor</source>
        <translation>无效执行器</translation>
    </message>
    <message>
        <source>Executor failed</source>
        <translation>执行器失败</translation>
    </message>
    <message>
        <source>Executor not supported</source>
        <translation>执行器不支持</translation>
    </message>
    <message>
        <source>No valid shape</source>
        <translation>没有有效图形</translation>
    </message>
    <message>
        <source>Mark cancelled by user</source>
        <translation>用户取消打标</translation>
    </message>
    <message>
        <source>Can not mark again during the marking process</source>
        <translation>打标过程中不能再次打标</translation>
    </message>
    <message>
        <source>Marking not started</source>
        <translation>打标未开始</translation>
    </message>
    <message>
        <source>Repeat mark</source>
        <translation>重复打标</translation>
    </message>
    <message>
        <source>Invalid datamarker</source>
        <translation>无效数据打标器</translation>
    </message>
    <message>
        <source>No special information</source>
        <translation>没有特定信息</translation>
    </message>
    <message>
        <source>Marker parameter mismatch</source>
        <translation>打标器参数不匹配</translation>
    </message>
    <message>
        <source>Device state abnormal</source>
        <translation>设备状态异常</translation>
    </message>
    <message>
        <source>Abnormal laser status</source>
        <translation>激光器状态异常</translation>
    </message>
    <message>
        <source>Waiting for data</source>
        <translation>等待数据</translation>
    </message>
    <message>
        <source>All data has been marked</source>
        <translation>所有数据已打标</translation>
    </message>
    <message>
        <source>Marking data is empty, unable to continue mark</source>
        <translation>打标数据为空，无法继续打标</translation>
    </message>
    <message>
        <source>Failed to fetch data</source>
        <translation>获取数据失败</translation>
    </message>
    <message>
        <source>Invalid pen id of data</source>
        <translation>数据的笔号无效</translation>
    </message>
    <message>
        <source>Mismatch data</source>
        <translation>数据不匹配</translation>
    </message>
    <message>
        <source>Unknow data</source>
        <translation>未知数据</translation>
    </message>
    <message>
        <source>Waiting for signal</source>
        <translation>等待信号</translation>
    </message>
    <message>
        <source>File is not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>File is aready exist</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>Prohibit to remove default parameter</source>
        <translation>禁止删除默认参数</translation>
    </message>
    <message>
        <source>Device not found</source>
        <translation>未找到设备</translation>
    </message>
    <message>
        <source>Device is invalid</source>
        <translation>设备无效</translation>
    </message>
    <message>
        <source>Device id is mismatched</source>
        <translation>设备ID不匹配</translation>
    </message>
    <message>
        <source>Device not associated with data</source>
        <translation>设备未关联数据</translation>
    </message>
    <message>
        <source>Update FPGA failed</source>
        <translation>更新FPGA失败</translation>
    </message>
    <message>
        <source>Can not mark without document</source>
        <translation>没有文档，无法打标</translation>
    </message>
    <message>
        <source>Can not mark without any shape</source>
        <translation>没有图形，无法打标</translation>
    </message>
    <message>
        <source>Marking is unsupported in the original image preview mode</source>
        <translation>原图预览模式下不支持打标</translation>
    </message>
    <message>
        <source>The safety door is opened</source>
        <translation>安全门已打开</translation>
    </message>
    <message>
        <source>Stop marking signal triggered</source>
        <translation>停止打标信号已触发</translation>
    </message>
    <message>
        <source>Pause marking signal triggered</source>
        <translation>暂停打标信号已触发</translation>
    </message>
    <message>
        <source>Laser alarm signal triggered</source>
        <translation>激光器报警信号已触发</translation>
    </message>
    <message>
        <source>Eco-Friendly Paper</source>
        <translation>环保纸</translation>
    </message>
    <message>
        <source>Fur</source>
        <translation>皮草</translation>
    </message>
    <message>
        <source>Bamboo</source>
        <translation>竹质</translation>
    </message>
    <message>
        <source>Wooden</source>
        <translation>木质</translation>
    </message>
    <message>
        <source>Cork</source>
        <translation>软木</translation>
    </message>
    <message>
        <source>Plastic</source>
        <translation>塑料</translation>
    </message>
    <message>
        <source>Cloth</source>
        <translation>布料</translation>
    </message>
    <message>
        <source>Opaque Acrylic</source>
        <translation>不透明亚克力</translation>
    </message>
    <message>
        <source>Photosensitive Seal</source>
        <translation>光敏印章</translation>
    </message>
    <message>
        <source>Peel</source>
        <translation>果皮</translation>
    </message>
    <message>
        <source>Coke Can</source>
        <translation>可乐罐</translation>
    </message>
    <message>
        <source>Stone</source>
        <translation>石头</translation>
    </message>
    <message>
        <source>Oxidized Metal</source>
        <translation>氧化金属</translation>
    </message>
    <message>
        <source>Pottery</source>
        <translation>陶制品</translation>
    </message>
    <message>
        <source>Paint Coating</source>
        <translation>漆涂层</translation>
    </message>
    <message>
        <source>Stainless Steel</source>
        <translation>不锈钢</translation>
    </message>
</context>
<context>
    <name>MesObject</name>
    <message>
        <source>Keyboard input</source>
        <translation>键盘输入</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel select</source>
        <translation>取消选择</translation>
    </message>
    <message>
        <source>Invert Selection</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Picture Editing</source>
        <translation>图片编辑</translation>
    </message>
    <message>
        <source>Convert To Vectorgraph</source>
        <translation>转为矢量图</translation>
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
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move top</source>
        <translation>置顶</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Move bottom</source>
        <translation>置底</translation>
    </message>
    <message>
        <source>Return To Center Point</source>
        <translation>回到中心点</translation>
    </message>
    <message>
        <source>Snap grid</source>
        <translation>吸附网格</translation>
    </message>
    <message>
        <source>Paster</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>LeftTop</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>RightTop</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>RightBottom</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>LeftBottom</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>The length of the input character must be equal to</source>
        <translation>输入字符的长度必须等于</translation>
    </message>
    <message>
        <source>The input character must be an integer</source>
        <translation>输入字符必须为整数</translation>
    </message>
    <message>
        <source>Integer must be greater than or equal to</source>
        <translation>整数必须大于或等于</translation>
    </message>
    <message>
        <source>Integer must be less than or equal to</source>
        <translation>整数必须小于或等于</translation>
    </message>
</context>
<context>
    <name>DocScene</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>This operation will take a long time to complete. Do you want to continue?</source>
        <translation>该操作需要较长时间才能完成，是否继续？</translation>
    </message>
</context>
<context>
    <name>Translate</name>
    <message>
        <source>Fixed Text</source>
        <translation>固定文本</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
</TS>
