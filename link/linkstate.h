#ifndef LINKSTATE_H
#define LINKSTATE_H

// The program-wide state of the one serial link: the connection chosen in the
// wizard, the HART exchange in progress, the page that owns the current
// operation, what was learned about the gauge and the Modbus request in flight.
// Everything here is touched from the GUI thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>

class modbus;

struct ComInfo {
    QString strPortName;
    int nLanguage = 0;
    int nProtocol = 0;
    QString strLongAddr;
};

struct CmdInfo {
    QStringList lstCommand;
    QStringList lstReadCommand;
    QString strLastCommand;
    QByteArray baRecvBuf;
};

struct RequestInfo {
    unsigned char ucFunc = 0;
    unsigned short usComm = 0;
};

extern ComInfo comInfo;
extern CmdInfo cmdInfo;

extern int nRecvPage;

extern int nConnected;
extern int nConnectTimes;
extern int nResendTimes;
extern int nLongWait;

extern int nSlaveAddr;
extern int nUnit;
extern int nHartUnit;
extern QString strSensorTag;
extern unsigned char szSensorTag[16];

extern RequestInfo request;
extern RequestInfo message;
extern QByteArray baSendFrame;
extern int nRecvLen;
extern int nSendLen;
extern unsigned char ucSendBuf[200];
extern int nFrameLen;
extern modbus *pModbus;

extern int nCfgLanguage;
extern int nCfgProtocol;
extern int nCfgPort;
extern int nCfgLoaded;

extern QString strHartPassword;
extern unsigned char ucPassword[6];
extern int nPasswordSwitch;

extern QString strStatisticalTime;
extern QString strRangeOfError;
extern QString strMultipleOfError;

extern unsigned char ucLanguage;

// How the last request sent by the engine ended. The engine stores it just
// before the send returns, so the code that emitted a request reads the outcome
// of its own request right after the emit, however deeply chains nest.
enum class SendOutcome {
    None,          // nothing sent yet, or an empty frame refused
    Replied,       // HART: a reply was accepted; RS-485: a reply arrived
    Acknowledged,  // HART: the write was acknowledged
    GivenUp,       // HART: time-outs used up; either road: the gauge counts as lost
    NoReply        // RS-485: nothing arrived in the fixed wait
};
extern SendOutcome lastSendOutcome;

// Puts every value above back to its initial value (tests run many cases in one process).
void resetLinkState();

#endif
