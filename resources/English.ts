<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>6045</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>串口已经被占用！  </source>
        <translation>Serial port failed!The serial port may have been occupied!</translation>
    </message>
    <message>
        <source>打开Log文件失败！</source>
        <translation>Failed to open Log file!</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>确认退出程序</source>
        <translation>Do you want to quit the program?</translation>
    </message>
    <message>
        <source>打开配置文件失败！</source>
        <translation>Failed to open Config file</translation>
    </message>
</context>
<context>
    <name>about</name>
    <message>
        <source>Form</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>电话：</source>
        <translation>Tel</translation>
    </message>
    <message>
        <source>120GHZ FMCW 雷达操作软件</source>
        <translation>120GHZ FMCW Radar Operational SoftWare</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Address</translation>
    </message>
</context>
<context>
    <name>introduction</name>
    <message>
        <source>Form</source>
        <translation>6045</translation>
    </message>
</context>
<context>
    <name>loading</name>
    <message>
        <source>Form</source>
        <translation>6045</translation>
    </message>
</context>
<context>
    <name>zhujiemian</name>
    <message>
        <source>Form</source>
        <translation>6045</translation>
    </message>
    <message>
        <source>后台</source>
        <translation>BAD</translation>
    </message>
    <message>
        <source>保
存</source>
        <translation>S
A
V
E</translation>
    </message>
    <message>
        <source>读
取</source>
        <translation>R
E
A
 D</translation>
    </message>
    <message>
        <source>当前输出</source>
        <translation>CURRENT OUTPUT</translation>
    </message>
    <message>
        <source>料高百分比</source>
        <translation>LEVEL PERCENT</translation>
    </message>
    <message>
        <source>当前空高</source>
        <translation>CURRENT SPACE</translation>
    </message>
    <message>
        <source>当前料高</source>
        <translation>CURRENT LEVEL</translation>
    </message>
    <message>
        <source>主板温度</source>
        <translation>BRD</translation>
    </message>
    <message>
        <source>探头温度</source>
        <translation>PBE</translation>
    </message>
</context>
</TS>
