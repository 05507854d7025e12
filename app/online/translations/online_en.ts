<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>HttpRequest</name>
    <message>
        <source>不支持的协议。例如，试图使用不受支持的协议进行通信。</source>
        <translation>Unsupported protocol. For example, an attempt was made to communicate using an unsupported protocol.</translation>
    </message>
    <message>
        <source>URL 格式错误。指定的 URL 格式不正确。</source>
        <translation>Incorrect URL format. The specified URL is not in the correct format.</translation>
    </message>
    <message>
        <source>无法解析主机名。无法解析指定的主机名。</source>
        <translation>Unable to resolve host name. Unable to resolve the specified host name.</translation>
    </message>
    <message>
        <source>写入错误。写入本地文件时发生错误。</source>
        <translation>Write error. An error occurred while writing to the local file.</translation>
    </message>
    <message>
        <source>操作超时。操作在指定的时间内未能完成。</source>
        <translation>The operation timed out. The operation failed to complete within the specified time.</translation>
    </message>
    <message>
        <source>SSL 连接错误。在 SSL 连接过程中发生错误。</source>
        <translation>SSL connection error. An error occurred during the SSL connection process.</translation>
    </message>
    <message>
        <source>SSL 证书问题。SSL 证书验证失败或有问题。</source>
        <translation>SSL certificate problem. The SSL certificate verification failed or there is a problem.</translation>
    </message>
    <message>
        <source>登录被拒绝。登录服务器时被拒绝，可能是因为错误的用户名或密码。</source>
        <translation>Login denied. Your login to the server was denied, probably because of an incorrect username or password.</translation>
    </message>
    <message>
        <source>远程文件未找到。指定的远程文件不存在。</source>
        <translation>Remote file not found. The specified remote file does not exist.</translation>
    </message>
    <message>
        <source>发生错误</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>A new update is available. Do you want to update?</source>
        <translation>A new update is available. Do you want to update?</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Download completed</translation>
    </message>
</context>
<context>
    <name>FpgaFlash</name>
    <message>
        <source>不支持的协议。例如，试图使用不受支持的协议进行通信。</source>
        <translation>Unsupported protocol. For example, an attempt was made to communicate using an unsupported protocol.</translation>
    </message>
    <message>
        <source>URL 格式错误。指定的 URL 格式不正确。</source>
        <translation>Incorrect URL format. The specified URL is not in the correct format.</translation>
    </message>
    <message>
        <source>无法解析主机名。无法解析指定的主机名。</source>
        <translation>Unable to resolve host name. Unable to resolve the specified host name.</translation>
    </message>
    <message>
        <source>写入错误。写入本地文件时发生错误。</source>
        <translation>Write Error. An error occurred while writing to the local file.</translation>
    </message>
    <message>
        <source>操作超时。操作在指定的时间内未能完成。</source>
        <translation>The operation timed out. The operation failed to complete within the specified time.</translation>
    </message>
    <message>
        <source>SSL 连接错误。在 SSL 连接过程中发生错误。</source>
        <translation>SSL connection error. An error occurred during the SSL connection process.</translation>
    </message>
    <message>
        <source>SSL 证书问题。SSL 证书验证失败或有问题。</source>
        <translation>SSL certificate problem. The SSL certificate verification failed or there is a problem.</translation>
    </message>
    <message>
        <source>登录被拒绝。登录服务器时被拒绝，可能是因为错误的用户名或密码。</source>
        <translation>Login denied. Your login to the server was denied, probably because of an incorrect username or password.</translation>
    </message>
    <message>
        <source>远程文件未找到。指定的远程文件不存在。</source>
        <translation>Remote File Not Found. The specified remote file does not exist.</translation>
    </message>
    <message>
        <source>发生错误</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Download completed</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate</name>
    <message>
        <source>不支持的协议。例如，试图使用不受支持的协议进行通信。</source>
        <translation>Unsupported protocol. For example, an attempt was made to communicate using an unsupported protocol.</translation>
    </message>
    <message>
        <source>URL 格式错误。指定的 URL 格式不正确。</source>
        <translation>Incorrect URL format. The specified URL is not in the correct format.</translation>
    </message>
    <message>
        <source>无法解析主机名。无法解析指定的主机名。</source>
        <translation>Unable to resolve host name. Unable to resolve the specified host name.</translation>
    </message>
    <message>
        <source>写入错误。写入本地文件时发生错误。</source>
        <translation>Write Error. An error occurred while writing to the local file.</translation>
    </message>
    <message>
        <source>操作超时。操作在指定的时间内未能完成。</source>
        <translation>The operation timed out. The operation failed to complete within the specified time.</translation>
    </message>
    <message>
        <source>SSL 连接错误。在 SSL 连接过程中发生错误。</source>
        <translation>SSL connection error. An error occurred during the SSL connection process.</translation>
    </message>
    <message>
        <source>SSL 证书问题。SSL 证书验证失败或有问题。</source>
        <translation>SSL certificate problem. The SSL certificate verification failed or there is a problem.</translation>
    </message>
    <message>
        <source>登录被拒绝。登录服务器时被拒绝，可能是因为错误的用户名或密码。</source>
        <translation>Login denied. Your login to the server was denied, probably because of an incorrect username or password.</translation>
    </message>
    <message>
        <source>远程文件未找到。指定的远程文件不存在。</source>
        <translation>Remote File Not Found. The specified remote file does not exist.</translation>
    </message>
    <message>
        <source>发生错误</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Download completed</translation>
    </message>
</context>
<context>
    <name>HomePageWidget</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>  点击创建新文件</source>
        <translation>  Click create new file</translation>
    </message>
    <message>
        <source>最近的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>页</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>LoginPageDialog</name>
    <message>
        <source>个人中心</source>
        <translation>Personal Center</translation>
    </message>
</context>
</TS>
