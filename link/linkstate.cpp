#include "linkstate.h"

#include "modbus.h"

#include <cstring>

ComInfo comInfo;
CmdInfo cmdInfo;

int nRecvPage = 8;

int nConnected = 0;
int nConnectTimes = 0;
int nResendTimes = 0;
int nLongWait = 0;

int nSlaveAddr = 0;
int nUnit = 0;
int nHartUnit = 0;
QString strSensorTag;
unsigned char szSensorTag[16] = {};

RequestInfo request;
RequestInfo message;
QByteArray baSendFrame;
int nRecvLen = 0;
int nSendLen = 0;
unsigned char ucSendBuf[200] = {};
int nFrameLen = 0;
modbus *pModbus = nullptr;

int nCfgLanguage = 0;
int nCfgProtocol = 0;
int nCfgPort = 0;
int nCfgLoaded = 0;

QString strHartPassword;
unsigned char ucPassword[6] = {};
int nPasswordSwitch = 0;

QString strStatisticalTime;
QString strRangeOfError;
QString strMultipleOfError;

unsigned char ucLanguage = 0;

SendOutcome lastSendOutcome = SendOutcome::None;

void resetLinkState()
{
    comInfo = ComInfo();
    cmdInfo = CmdInfo();
    nRecvPage = 8;
    nConnected = 0;
    nConnectTimes = 0;
    nResendTimes = 0;
    nLongWait = 0;
    nSlaveAddr = 0;
    nUnit = 0;
    nHartUnit = 0;
    strSensorTag.clear();
    std::memset(szSensorTag, 0, sizeof szSensorTag);
    request = RequestInfo();
    message = RequestInfo();
    baSendFrame.clear();
    nRecvLen = 0;
    nSendLen = 0;
    std::memset(ucSendBuf, 0, sizeof ucSendBuf);
    nFrameLen = 0;
    delete pModbus;
    pModbus = nullptr;
    nCfgLanguage = 0;
    nCfgProtocol = 0;
    nCfgPort = 0;
    nCfgLoaded = 0;
    strHartPassword.clear();
    std::memset(ucPassword, 0, sizeof ucPassword);
    nPasswordSwitch = 0;
    strStatisticalTime.clear();
    strRangeOfError.clear();
    strMultipleOfError.clear();
    ucLanguage = 0;
    lastSendOutcome = SendOutcome::None;
}
