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
        <source>写入Log文件失败！</source>
        <translation>Failed to write Log file!</translation>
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
    <name>QObject</name>
    <message>
        <source>当前低位调整值大于量程值或者高位调整值大于低位调整值</source>
        <translation>The current Min Dist Value is greater than the Range Value or the Max Dist Value is greater than the Min Dist Value</translation>
    </message>
    <message>
        <source>请先读取一次！</source>
        <translation>Please read it first!</translation>
    </message>
    <message>
        <source>请输入有效的电流值！</source>
        <translation>Please enter a valid current value!</translation>
    </message>
    <message>
        <source>图片保存失败！</source>
        <translation>Failed to save the picture!</translation>
    </message>
    <message>
        <source>恢复成功！</source>
        <translation>Recovery Successfully!</translation>
    </message>
    <message>
        <source>复位成功！</source>
        <translation>Resetting Successfully!</translation>
    </message>
    <message>
        <source>请输入6位数密码！</source>
        <translation>Please input 6 digit password!</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>Password error!</translation>
    </message>
    <message>
        <source>设置成功！重启设备生效！</source>
        <translation>Successful! Restart device effective!</translation>
    </message>
    <message>
        <source>开始仿真</source>
        <translation>Start sim.</translation>
    </message>
    <message>
        <source>停止仿真</source>
        <translation>Stop sim.</translation>
    </message>
    <message>
        <source>液体</source>
        <translation>liquid</translation>
    </message>
    <message>
        <source>固体</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>无变化</source>
        <translation>No Change</translation>
    </message>
    <message>
        <source>数据不能为空！</source>
        <translation>Data can not be empty!</translation>
    </message>
    <message>
        <source>修改成功！</source>
        <translation>Successful!</translation>
    </message>
    <message>
        <source>雷达测量值</source>
        <translation>Radar Measurement Value</translation>
    </message>
    <message>
        <source>激光测量值</source>
        <translation>Laser Measurement Vlaue</translation>
    </message>
    <message>
        <source>数据不能为0！</source>
        <translation>The data can not be 0!</translation>
    </message>
    <message>
        <source>请按升序标定！</source>
        <translation>Please mark it in ascending order.</translation>
    </message>
    <message>
        <source>配置成功！</source>
        <translation>Successful!</translation>
    </message>
    <message>
        <source>请先配置参数！</source>
        <translation>Please configure parameters first!</translation>
    </message>
    <message>
        <source>结束标定</source>
        <translation>End calibration</translation>
    </message>
    <message>
        <source>自动标定</source>
        <translation>Automatic calibration</translation>
    </message>
    <message>
        <source>请输入激光测量值</source>
        <translation>Please input laser measurement value</translation>
    </message>
    <message>
        <source>激光测量值:</source>
        <translation>Laser measurement value</translation>
    </message>
    <message>
        <source>标定点数不能超过30！</source>
        <translation>At most 30 calibration points!</translation>
    </message>
    <message>
        <source>打开标定文件失败!</source>
        <translation>Failed to open calibration file!</translation>
    </message>
    <message>
        <source>标定文件中标定点数与界面上点数不相等，请重新设置标定点数!</source>
        <translation>The number of marked points in the calibration file is not equal to the number of points on the interface. Please reset the number of calibration points!</translation>
    </message>
    <message>
        <source>标定导入文件错误，请选择正确的导入文件!</source>
        <translation>Error importing the import file, please select the correct import file!</translation>
    </message>
</context>
<context>
    <name>jiben</name>
    <message>
        <source>低位调整(m)</source>
        <translation>Min. Dist</translation>
    </message>
    <message>
        <source>高位调整(m)</source>
        <translation>Max. Dist</translation>
    </message>
    <message>
        <source>盲区(m)</source>
        <translation>Near Blanking</translation>
    </message>
    <message>
        <source>阻尼时间(s)</source>
        <translation>Damping</translation>
    </message>
    <message>
        <source>量程范围(m)</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>回波选择</source>
        <translation>Echo ALG.</translation>
    </message>
    <message>
        <source>物料性质</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>堆角大</source>
        <translation>Large Angle Repose</translation>
    </message>
    <message>
        <source>粉尘强</source>
        <translation>Powder/Dust</translation>
    </message>
    <message>
        <source>物料变化速度</source>
        <translation>Level Change Rate</translation>
    </message>
    <message>
        <source>表面波动</source>
        <translation>Agitated Surface</translation>
    </message>
    <message>
        <source>DK值小</source>
        <translation>Low DK</translation>
    </message>
    <message>
        <source>泡沫</source>
        <translation>Foaming</translation>
    </message>
    <message>
        <source>大首波</source>
        <translation>First large echo(F)</translation>
    </message>
    <message>
        <source>最高</source>
        <translation>Largest(L)</translation>
    </message>
    <message>
        <source>面积</source>
        <translation>Area(A)</translation>
    </message>
    <message>
        <source>首波</source>
        <translation>(F) above TUT</translation>
    </message>
    <message>
        <source>首波最高</source>
        <translation>Best of (F) and (L)</translation>
    </message>
    <message>
        <source>最后回波</source>
        <translation>(F) and (L) avg.</translation>
    </message>
    <message>
        <source>液体</source>
        <translation>Liquid</translation>
    </message>
    <message>
        <source>固体</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>否</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>是</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>*仅在固体下</source>
        <translation>below is for solids ONLY</translation>
    </message>
    <message>
        <source>*仅在液体下</source>
        <translation>below is for liquids ONLY</translation>
    </message>
    <message>
        <source>传感器标签</source>
        <translation>Model Number</translation>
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
<context>
    <name>Xinxi</name>
    <message>
        <source>传感器型号</source>
        <translation>Sensor Type</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>生产日期</source>
        <translation>MFG Date</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>SW Version</translation>
    </message>
    <message>
        <source>UI版本</source>
        <translation>UI Version</translation>
    </message>
    <message>
        <source>传感器标签</source>
        <translation>Model Number</translation>
    </message>
</context>
<context>
    <name>fuwu</name>
    <message>
        <source>距离偏量(m)</source>
        <translation>Dist. Adjust</translation>
    </message>
    <message>
        <source>可靠性阈值</source>
        <translation>Reliability</translation>
    </message>
    <message>
        <source>填充速度(m/min)</source>
        <translation>Material Increase Rate</translation>
    </message>
    <message>
        <source>滤波曲线抬升(%)</source>
        <translation>Filter Curve Uplift</translation>
    </message>
    <message>
        <source>回波评估阈值</source>
        <translation>Echo Eval. THR.</translation>
    </message>
    <message>
        <source>自动增益</source>
        <translation>Automatic Gain</translation>
    </message>
    <message>
        <source>排空速度(m/min)</source>
        <translation>Material Decrease Rate</translation>
    </message>
    <message>
        <source>回波强度等级(dB)</source>
        <translation>Echo Intensity Level</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>恢复基本设置</source>
        <translation>Reset Basic Settings</translation>
    </message>
    <message>
        <source>密码设置</source>
        <translation>Password Settings</translation>
    </message>
    <message>
        <source>工厂复位</source>
        <translation>Reset FTY. Settings</translation>
    </message>
    <message>
        <source>*继电器设置</source>
        <translation>Relay Set</translation>
    </message>
    <message>
        <source>继电器状态</source>
        <translation>Relay Status</translation>
    </message>
    <message>
        <source>低位闭合阈值</source>
        <translation>Low Percent Thr.</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>高位闭合阈值</source>
        <translation>High Percent Thr.</translation>
    </message>
    <message>
        <source>动作延迟时间(s)</source>
        <translation>Action Delay Time</translation>
    </message>
    <message>
        <source>传感器标签</source>
        <translation>Model Number</translation>
    </message>
</context>
<context>
    <name>mima</name>
    <message>
        <source>密码设置</source>
        <translation>Password Settings</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Please input password</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>Houtai</name>
    <message>
        <source>精度标定</source>
        <translation>Precision Calibration</translation>
    </message>
    <message>
        <source>继电器设置</source>
        <translation>Relay Setting</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>显示增强</source>
        <translation>Show Enhance</translation>
    </message>
    <message>
        <source>锯齿波平滑宽度</source>
        <translation>Smooth Width</translation>
    </message>
    <message>
        <source>填充异常次数</source>
        <translation>Fill Exception Times</translation>
    </message>
    <message>
        <source>排空异常次数</source>
        <translation>Empty Exception Times</translation>
    </message>
    <message>
        <source>平滑次数</source>
        <translation>Smooth Times</translation>
    </message>
    <message>
        <source>窗口跟踪</source>
        <translation>Window Track</translation>
    </message>
    <message>
        <source>窗口宽度</source>
        <translation>Window Width</translation>
    </message>
    <message>
        <source>窗口起点</source>
        <translation>Window Start</translation>
    </message>
    <message>
        <source>跟踪时间</source>
        <translation>Window Time</translation>
    </message>
    <message>
        <source>否</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>是</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>fangzhen</name>
    <message>
        <source>当前电流值</source>
        <translation>The Current Value</translation>
    </message>
    <message>
        <source>仿真输出</source>
        <translation>Current Output</translation>
    </message>
    <message>
        <source>开始仿真</source>
        <translation>Start Simulation</translation>
    </message>
    <message>
        <source>4mA补偿值</source>
        <translation>4mA Compensation value</translation>
    </message>
    <message>
        <source>20mA补偿值</source>
        <translation>20mA Compensation value</translation>
    </message>
    <message>
        <source>电流输出</source>
        <translation>Current Output</translation>
    </message>
    <message>
        <source>无变化</source>
        <translation>No Change</translation>
    </message>
    <message>
        <source>故障模式</source>
        <translation>Failure Mode</translation>
    </message>
    <message>
        <source>传感器标签</source>
        <translation>Model Number</translation>
    </message>
    <message>
        <source>输出模式</source>
        <translation>Output Mode</translation>
    </message>
</context>
<context>
    <name>houtaixiangxi</name>
    <message>
        <source>详细</source>
        <translation>Detailed</translation>
    </message>
</context>
<context>
    <name>FQC</name>
    <message>
        <source>基本设置</source>
        <translation>Basic Settings</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced Setting</translation>
    </message>
    <message>
        <source>服务</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>量程：</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>空高(m)：</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>盲区(m)：</source>
        <translation>Near Blanking</translation>
    </message>
    <message>
        <source>高位调整(m)：</source>
        <translation>Max. Dist</translation>
    </message>
    <message>
        <source>高位调整(%)：</source>
        <translation>Max. Percent</translation>
    </message>
    <message>
        <source>低位调整(m)：</source>
        <translation>Min. Dist</translation>
    </message>
    <message>
        <source>低位调整(%)：</source>
        <translation>Min. Percent</translation>
    </message>
    <message>
        <source>物料性质：</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>阻尼时间(s)：</source>
        <translation>Damping</translation>
    </message>
    <message>
        <source>测量单位：</source>
        <translation>Unit of Meas.</translation>
    </message>
    <message>
        <source>4mA偏量：</source>
        <translation>4mA Offset</translation>
    </message>
    <message>
        <source>20mA偏量：</source>
        <translation>20mA Offset</translation>
    </message>
    <message>
        <source>距离偏量(m)：</source>
        <translation>Dist. Adjust</translation>
    </message>
    <message>
        <source>故障模式：</source>
        <translation>Failure Mode</translation>
    </message>
    <message>
        <source>输出模式：</source>
        <translation>Output Mode</translation>
    </message>
    <message>
        <source>最小电流：</source>
        <translation>Min. Current</translation>
    </message>
    <message>
        <source>传感器标签：</source>
        <translation>Sensor Tag</translation>
    </message>
    <message>
        <source>传感器型号：</source>
        <translation>Sensor Type</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>生产日期：</source>
        <translation>MFG Date</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>SW Version</translation>
    </message>
    <message>
        <source>请输入4(20)mA仿真值</source>
        <translation>Please input 4(20)mA simulation value</translation>
    </message>
    <message>
        <source>保存到图片</source>
        <translation>Save to Image</translation>
    </message>
    <message>
        <source>4mA仿真</source>
        <translation>4mA sim.</translation>
    </message>
    <message>
        <source>20mA仿真</source>
        <translation>20mA sim.</translation>
    </message>
    <message>
        <source>开始仿真</source>
        <translation>Start sim.</translation>
    </message>
    <message>
        <source>4mA仿真值：</source>
        <translation>4mA Simulation Value</translation>
    </message>
    <message>
        <source>20mA仿真值：</source>
        <translation>20mA Simulation Value</translation>
    </message>
    <message>
        <source>保存仿真值</source>
        <translation>Save Simulation Value</translation>
    </message>
    <message>
        <source>停止仿真</source>
        <translation>Stop sim.</translation>
    </message>
</context>
<context>
    <name>zhenduan</name>
    <message>
        <source>回波曲线</source>
        <translation>Echo Graphs</translation>
    </message>
    <message>
        <source>滤波曲线</source>
        <translation>Filter Graphs</translation>
    </message>
    <message>
        <source>虚假回波曲线</source>
        <translation>FalseEcho Graphs</translation>
    </message>
    <message>
        <source>物料历史曲线</source>
        <translation>History Graphs</translation>
    </message>
    <message>
        <source>实时距离</source>
        <translation>Act. Dist.</translation>
    </message>
    <message>
        <source>测量可靠性</source>
        <translation>Meas. Reliability</translation>
    </message>
    <message>
        <source>有效距离</source>
        <translation>Fil. Dist.</translation>
    </message>
    <message>
        <source>传感器状态</source>
        <translation>Sensor Status</translation>
    </message>
    <message>
        <source>虚假回波设置</source>
        <translation>False Echo</translation>
    </message>
</context>
<context>
    <name>xujiashezhi</name>
    <message>
        <source>新建</source>
        <translation>Create New</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>虚假回波设置</source>
        <translation>False Echo</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>终点距离</source>
        <translation>End Dist.</translation>
    </message>
    <message>
        <source>终点幅值</source>
        <translation>End Amplitude</translation>
    </message>
    <message>
        <source>起点距离</source>
        <translation>Start Dist.</translation>
    </message>
    <message>
        <source>起点幅值</source>
        <translation>Start Amplitude</translation>
    </message>
</context>
<context>
    <name>juli</name>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>传感器标签</source>
        <translation>Model Number</translation>
    </message>
    <message>
        <source>标定点数：</source>
        <translation>Calibration points</translation>
    </message>
    <message>
        <source>点数保存</source>
        <translation>Points to save</translation>
    </message>
    <message>
        <source>自动标定</source>
        <translation>Automatic calibrate</translation>
    </message>
</context>
<context>
    <name>peizhi</name>
    <message>
        <source>配置</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>统计时间：</source>
        <translation>Statistical Time</translation>
    </message>
    <message>
        <source>误差距离：</source>
        <translation>Error Distance</translation>
    </message>
    <message>
        <source>允许跳动误差：</source>
        <translation>Allowed move up and down error</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>倍</source>
        <translation>Multiple</translation>
    </message>
</context>
</TS>
