#ifndef ZHENDUAN_H
#define ZHENDUAN_H

// The diagnosis page (operation owner code 1): the live distances, the
// measurement reliability and the sensor status, and the echo, filter,
// false-echo and material history curves drawn in its plot. It opens the
// false-echo dialog and writes what the dialog asks for.
//
// Unlike the table pages it takes the whole received HART frame, since a
// curve packet's bytes are counted from the frame, and it reads its curves in
// packets on both roads. The busy bracket, the owner code, the sends and how
// they ended, the reply check and the failure path are PageBase's.
// zhenduan.cpp holds the form and the writes, zhenduan_hart.cpp and
// zhenduan_485.cpp the two reads, echoframes.h the bytes and echoplot.h the
// drawing.

#include "echoplot.h"
#include "falseset.h"
#include "pagebase.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class QCustomPlot;
class QTimer;
class xujiashezhi;
struct HartRawReply;

namespace Ui {
class zhenduan;
}

class zhenduan : public PageBase {
    Q_OBJECT
public:
    explicit zhenduan(QWidget *parent = nullptr);
    ~zhenduan() override;

    void Set_Enabled(bool on) override;
    void Start_Read() override;
    void Read_Parameters() override;
    // The page writes nothing through the Save button.
    void Save_Parameters() override { }
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    void Deliver_485_Reply(const QByteArray &baFrame) override;

    void Parse_Read_Reply(QByteArray baFrame);
    void Parse_485_Reply(QByteArray baFrame);
    void Show_Values();
    void Draw_Curves();

    QCustomPlot *Wave_Plot() const { return m_pWavePlot; }

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen, unsigned char *pData = nullptr,
        unsigned short usDataLen = 0);
    void Operation_Done_Signal(int nType);

private slots:
    void Send_Handle_Timer();
    void on_EchoZoom_stateChanged(int arg1);
    void on_FilterZoom_stateChanged(int arg1);
    void on_FalseEchoZoom_stateChanged(int arg1);
    void on_HistoricalZoom_stateChanged(int arg1);
    void on_BTN_FalseEcho_Settings_clicked();
    void FalseEcho_Settings_Slot(QString str);
    void FalseEcho_Settings_485_Slot(
        FalseSet type, float fStartDis, int nStartAmp, float fEndDis, int nEndAmp);
    void Get_Value_Slot(
        unsigned short usComm, unsigned short usLen, unsigned char *pData, unsigned short usDataLen);
    void Operation_Done_Slot(int nType);

private:
    void Request_Register(unsigned short usComm, unsigned short usLen) override;
    void Chain_Done(int nType) override;
    void Operation_Failed() override;

    // Both roads.
    void Curve_Box_Changed();
    void Begin_Read();
    void Take_Curve_Selection();
    void Reset_Transfer();
    void Show_Status(int nIndex);
    void Show_Plot();
    // A curve's bytes: 0 echo, 1 filter, 2 false echo, 3 history.
    unsigned char *Wave(int nCurve);

    // HART (zhenduan_hart.cpp).
    void Store_Hart_Value(const unsigned char *pData);
    void Store_Hart_Packet(const HartRawReply &reply);
    void Wait_Gate();
    // The curve after the one of step nAfter (0: the first of the read), by
    // the boxes; 0 when none follows.
    int Next_Hart_Curve(int nAfter) const;
    void Request_Hart_Curve(int nStep);
    void End_Hart_Read_Without_Curves();

    // RS-485 (zhenduan_485.cpp).
    RegisterStore Store_485_Value(const unsigned char *pData, int nCount);
    // Data byte 0 of a curve packet; -1 when the packet carries none.
    int Packet_Number() const;
    void Store_485_Packet(unsigned short usRegister, int nLength);
    void Store_485_History(int nLength);
    // The next chosen curve after this one, or the end of the read (with the
    // drawing when bDrawAtEnd).
    void Next_485_Curve_After(unsigned short usPacketRegister, bool bDrawAtEnd);
    void Packet_Index_Error(unsigned short usCountRegister, const char *pLogText);
    void Curve_Read_Failed();
    void Curve_Points_Out_Of_Range();
    void End_485_Read();

    Ui::zhenduan *ui;
    QCustomPlot *m_pWavePlot = nullptr;
    QPointer<xujiashezhi> m_pFalseEchoDlg;
    int m_nRecvIndex = 0;
    int m_nPackNum = 0;
    int m_nStep = 0;
    float fAvrDisValue = 0;
    float fRealDisValue = 0;
    qint32 nTstReliable_dB = 0;
    int nSensorStatus = 0;
    double dxAxis_Range = 0;
    int nCurve_Point_Num = 0;
    int nHistory_Curve_Point_Num = 0;
    unsigned char ucFalseEchoBlock[17] = {};
    unsigned char ucEchoWave[kWaveBytes] = {};
    unsigned char ucFilterWave[kWaveBytes] = {};
    unsigned char ucFalseEchoWave[kWaveBytes] = {};
    unsigned char ucHistoryWave[kWaveBytes] = {};
    // Replies are kept in PageBase's ucRecvBuf, whole curve packets included.
    static_assert(kWaveBytes <= kLongestReply);
    float fRange485 = 0;
    int nCurveType = 0;
    bool bEchoCurve = true;
    bool bFilterCurve = false;
    bool bFalseEchoCurve = false;
    int m_nWaveIndex = 0;
    QTimer *m_pSendTimer = nullptr;
    bool bTimeOut = false;
    int nRetryTimes = 0;
    qint32 m_nQVK6045_UsePoint = 0;
    float fAvrDis485 = 0;
    float fRealDis485 = 0;
    qint32 nReliable485 = 0;
    int nSensorStatus485 = 0;
    float fStartDis = 0;
    qint32 nStartAmp = 0;
    float fEndDis = 0;
    qint32 nEndAmp = 0;
    unsigned char ucQVK6045_CurWavePackNum = 0;
    unsigned char ucQVK6045_HisWavePackNum = 0;
    unsigned char ucQVK6045_TotalWavePackNum = 0;

    // RS-485: which values came whole with their register's last reply. One
    // whose bytes did not all arrive is unknown: its label stays empty, no
    // arrow marks it, and the false-echo dialog does not offer it; without the
    // range no distance curve is drawn.
    bool m_bRange485Known = false;
    bool m_bRealDis485Known = false;
    bool m_bAvrDis485Known = false;
    bool m_bReliable485Known = false;
    bool m_bSensorStatus485Known = false;
    int m_nFalseEcho485Known = 0; // of fStartDis, nStartAmp, fEndDis, nEndAmp in this order

    // Bytes the last history transfer stored: the drawing shows no more.
    int m_nHistoryBytes = 0;
    // RS-485: the echo, filter and false-echo curves this read brought whole.
    // A checked curve the gauge had no data for is left out of the drawing.
    bool m_bCurveReceived[3] = {};
    // The false-echo write over RS-485 is in flight / the gauge acknowledged it.
    bool m_bFalseEchoWriting = false;
    bool m_bFalseEchoAcked = false;
};

#endif
