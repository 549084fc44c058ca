#ifndef ZHUJIEMIAN_H
#define ZHUJIEMIAN_H

// The main window, and with it the link engine: it owns the serial port, sends
// the pages' requests one at a time, collects and checks the replies, hands
// them to the page that owns the operation and keeps the header values live.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtNumeric>

#include <functional>

#include "linkstate.h"

enum class LengthUnit;
enum class Rs485Search;

class QEventLoop;
class QSerialPort;
class QTimer;
class QPushButton;
class com;
class introduction;
class PageBase;
class about;
class loading;

namespace Ui {
class zhujiemian;
}

class zhujiemian : public QWidget {
    Q_OBJECT

public:
    explicit zhujiemian(QWidget *parent = nullptr);
    ~zhujiemian() override;

    void Open_Serial_Port(QString strPortName, QString strProtocol);
    void Initial_Read();
    void Show_Page(int nPage);
    void Set_All_Enabled(bool bOn);
    static void Set_Language_Flag(bool bChinese);

    void Send_Hex_Data(QString strFrame);
    void Send_Frame_Data(
        unsigned char ucFunc, unsigned short usComm, int nExpected, QByteArray baFrame, int nLen);

    void Code39_Encode(QString strText);
    void Draw_Barcode();

    // The close question ends the process; tests put something else in its place.
    void setExitFunction(std::function<void(int)> exitFunction);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_BTN_BasicSettings_clicked();
    void on_BTN_Diagnosis_clicked();
    void on_BTN_Simulation_clicked();
    void on_BTN_Service_clicked();
    void on_BTN_Information_clicked();
    void on_BTN_Calibration_clicked();
    void on_BTN_Backstage_clicked();
    void on_BTN_Save_clicked();
    void on_BTN_Introduction_clicked();
    void on_BTN_Read_clicked();
    void on_BTN_Minimize_clicked();
    void on_BTN_Close_clicked();
    void Temp_Handle_Timer();
    void Port_Receive_Data_Handle_Timer();
    void Auto_Calibration_Handle_Timer();
    void Send_Handle_Timer();
    void Receive_Data();
    void Auto_Calibration_Temp_Slot(int nFlag);
    void Auto_Calibration_Run_Slot(int nFlag);
    void Auto_Calibration_Poll_Slot();
    void Page_Bracket_Slot(int nFlag);
    void Read_Save_Temp_Slot(int nFlag);
    void Read_Data_Slot(QString strInner);
    void Write_Data_Slot(QString strInner);
    void Com_Write_Slot();

private:
    friend class ZhujiemianTester;

    // One record per request waiting in Send_Hex_Data or Send_Frame_Data; the
    // innermost (last) one is the request the next reply or time-out belongs to.
    struct PendingSend {
        SendOutcome outcome = SendOutcome::None;
        bool bWrite = false;
        QEventLoop *pLoop = nullptr; // ends the wait as soon as its condition holds
        bool bAnswerBegun = false; // RS-485: an answer has begun and its rest may still come
    };

    void Navigate(int nPage, QPushButton *pButton, const QString &strSelectedStyle);
    // A page of the registry: connected to the engine, reached by its owner code.
    void Register_Page(PageBase *pPage);
    PageBase *Page_At(int nPage) const;
    void Send_Probe(bool bNewBuilder);
    void Poll_Live_Values();
    bool Page_Request_Refused();
    void Hart_Reply(int nCount);
    // Drops the adapter's echo of the request in flight from the buffer, on
    // either road; the number of bytes left (copied into ucRecvArr).
    int Cut_Echo();
    void Rs485_Reply(int nCount, Rs485Search search);
    void Decode_Idle_Hart(const QString &strPayload);
    void Decode_Idle_485(const QByteArray &baFrame);
    // The level in metres (NaN when unknown: shown empty), in the road's unit.
    void Show_Level(double dLevel, LengthUnit unit);
    void Dispatch_Hart(const QString &strPayload);
    void Dispatch_485(const QByteArray &baFrame);
    void Show_Protocol_Rows();
    void Give_Up();
    void Write_Request(const QByteArray &baBytes);
    // Logs the bytes received so far and searches them for the answer.
    void Examine_Received(Rs485Search search);
    int Copy_Received(); // into ucRecvArr; the number of bytes copied
    void Wake_Waits();
    bool Wait_In(QEventLoop &loop); // false: the loop no longer runs, the wait must end
    void Port_Error(int nError);
    bool Reopen_Port();
    // When the process ends: the window is never destroyed, and a port left
    // open keeps the line exclusive for as long as the gauge's side stays open,
    // so the next start would find it occupied.
    void Release_Port();
    // Before an operation: a closed port opened again, a lost gauge probed once.
    void Find_Lost_Gauge();
    void Show_Link_State(); // the status strip: green while the gauge counts as connected
    void Configure_Port();

    Ui::zhujiemian *ui;
    com *pCom = nullptr;
    QSerialPort *pSerialPort = nullptr;

    // The pages by owner code (0 jiben ... 6 Houtai, 7 the factory check page).
    QList<PageBase *> m_lstPages;
    introduction *pIntroduction = nullptr;
    about *pAbout = nullptr;
    loading *pLoading = nullptr;

    QTimer *Temp_Timer = nullptr;
    QTimer *Port_Receive_Data_Timer = nullptr;
    QTimer *Auto_Calibration_Timer = nullptr;
    QTimer *Send_Timer = nullptr;

    unsigned char ucRecvArr[2000] = {};
    unsigned char ucSendTimeout = 0;
    unsigned char ucRecvFinish = 0;
    // The time-out fell while a reply was coming in: it counts at the reply's
    // end of silence unless the reply answers, or when the line never falls silent.
    bool m_bTimeoutPostponed = false;

    int nPageIndex = 8;
    unsigned char ucEnable = 1;

    int nPressX = 0;
    int nPressY = 0;
    int nGlobalX = 0;
    int nGlobalY = 0;
    unsigned char ucDragging = 0;
    unsigned char ucBackstageClicks = 0;
    unsigned char ucBackstageArmed = 0;

    int nProbeMiss = 0;
    // NaN while unknown: not yet read, or its reply did not carry it whole.
    // The level takes the distance and the low adjustment once: the next
    // level needs both read again.
    float fSpaceLevel = qQNaN();
    float fSpaceLevel485 = qQNaN();
    float fMinDist = qQNaN();
    float fMaxDist = 0;
    float fLevelPercent = qQNaN();
    float fCurrentOut = 0;
    unsigned char ucDeviceCode[13] = {};
    QString strBarcode;

    // Runs a user's page action now, or, while the probe and poll, the first
    // reads or another action are waiting for the gauge, right after them: one
    // request in flight. Actions pressed meanwhile run in the order pressed,
    // none is dropped and none runs inside another.
    void Run_When_Idle(std::function<void()> action);
    void Run_Deferred_Action();
    void Run_Waiting_Actions();
    void Mark_Pending(SendOutcome outcome);

    QList<PendingSend *> m_pendingSends;
    QByteArray m_baSent; // the request in flight as written
    bool m_bEchoCut = false; // the echo of the request in flight is out of the buffer
    // The adapter on the port hands back what we send: a request whose echo
    // cannot be its answer (the probe, a read, a 16 write) came back. Forgotten
    // whenever a port is opened, since another adapter may be behind it; the
    // probe that follows learns it again.
    bool m_bLineEchoes = false;
    bool m_bHartStd = false;
    bool m_bSendingWrite = false;
    bool m_bPolling = false;
    bool m_bInAutoCalibration = false;
    bool m_bAutoCalibrationRun = false; // from the calibration page's start to its stop
    QList<std::function<void()>> m_lstWaitingActions;
    bool m_bRunningWaiting = false;
    bool m_bLockedForWaiting = false; // the pages locked by a press that waits
    std::function<void(int)> m_exitFunction;
};

#endif
