#ifndef PAGEBASE_H
#define PAGEBASE_H

// What every page of the main window shares: the signals by which it asks the
// main window to talk to the gauge, the functions the main window calls, and
// the way a page walks its requests.
//
// A page never touches the serial port. It names itself as the owner of the
// replies (nRecvPage), emits one request, and the main window sends it and
// waits inside the emit; the reply reaches the page's handler during that wait
// and the handler emits the next request. A whole chain therefore runs nested
// inside its first emit, and when an emit returns, lastSendOutcome tells how
// that very request ended. After every request the page checks that its
// operation either went on or ended; an operation that is still open then has
// stalled (no reply, a reply that failed its check, a reply no step could use)
// and is ended here with "Communication error", so nothing stays locked.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QComboBox;
class modbus;
class QLineEdit;

class PageBase : public QWidget {
    Q_OBJECT
public:
    // nPageCode: the page's operation owner code (0 jiben ... 6 Houtai).
    PageBase(int nPageCode, QWidget *parent);
    // A page that does not talk to the gauge on its own.
    explicit PageBase(QWidget *parent = nullptr);

    virtual void Set_Enabled(bool bOn) = 0;
    virtual void Start_Read() = 0;
    virtual void Read_Parameters() = 0;
    virtual void Save_Parameters() { }

    int Page_Code() const { return m_nPageCode; }

signals:
    void Read_Data_Signal(QString str);
    void Write_Data_Signal(QString str);
    void Read_Save_Temp_Signal(int flag);
    void Com_Write_Signal();

protected:
    // Where pages depart from the model page (jiben). Set in the constructor.
    struct PagePolicy {
        // The RS-485 read closes the busy bracket once its first request has
        // returned (jiben, Xinxi); false: Operation_Done_Slot closes it (fuwu, Houtai).
        bool bCloseAfterFirst485 = true;
        // A HART reply that no step accepts makes the page send its last request
        // again, at most kMaxMismatchResends times per step; false: the reply is
        // ignored (Houtai), so that request ends unanswered.
        bool bResendOnMismatch = true;
        // A reply for a register outside the RS-485 chain is ignored (jiben,
        // Houtai), so that request ends unanswered; true: it ends the read as if
        // the chain were done (Xinxi, fuwu).
        bool bUnknownRegisterEndsRead = false;
        // Operation_Done_Slot fills the widgets and then closes the bracket
        // (jiben); false: it closes the bracket first (Xinxi, fuwu).
        bool bFillBeforeClose = true;
    };

    struct RegisterRead {
        unsigned short usComm;
        unsigned short usLen;
    };

    // What a page made of the data for the register in flight.
    enum class RegisterStore {
        Stored, // taken: the chain goes on
        Unusable, // the reply lacks bytes the value needs: as if it never came
        Unknown // not a register of this chain
    };

    enum class ReplyKind {
        Refused, // off the RS-485 road, or it failed its check: as if it never came
        WriteAck, // the gauge acknowledged the write in flight
        ReadData // data for the register in flight (message.usComm)
    };

    static constexpr int kMaxMismatchResends = 3;
    static constexpr int kSaveQueueSize = 32;
    static constexpr int kRecvBufSize = 100;
    static constexpr unsigned short kAddressRegister = 0x0100;
    static constexpr unsigned short kUnitRegister = 0x000C;

    static bool Is_485_Road();
    // The Modbus frame builder of the link (pModbus), or one of our own before
    // the link has made it: the builders keep no state.
    static modbus &Builder();

    // --- the operation and its busy bracket ---------------------------------
    void Open_Bracket(); // Read_Save_Temp_Signal(1)
    void Close_Bracket(); // Read_Save_Temp_Signal(0), when it is open
    bool Bracket_Open() const { return m_bBracketOpen; }
    bool Operation_Open() const;
    // The read operation: bracket, owner code, the first request of the chain.
    void Run_Read_Operation();
    // Ends the operation after a request that got no usable answer.
    void Fail_Operation();
    // The end of an RS-485 chain (Operation_Done_Slot): Show_Record and the
    // closing of the bracket in the order of the policy, then the owner code 8.
    void Finish_Operation();
    // Fills the widgets from the page's RS-485 record.
    virtual void Show_Record() { }
    // Called by Fail_Operation before the bracket closes (write-queue pages put
    // back what the gauge did not acknowledge).
    virtual void Operation_Failed() { }

    // --- HART ------------------------------------------------------------------
    // Emits one read and checks how it ended.
    void Send_Hart_Read(const QString &strCommand);
    // Whether the reply now in cmdInfo.lstCommand answers step m_nReadStep;
    // lstReadValue is cleared when step 0 is accepted. A reply that no step
    // accepts is answered here (resend, or the end of the operation).
    bool Accept_Hart_Reply();
    // After the page stored the value of the accepted step: sends the next
    // command and returns false, or returns true after the last step.
    bool Advance_Hart_Chain();
    // After a HART write's emit: false when the write was given up; the save has
    // then been ended with "Communication error".
    // bOwned: whether the operation was the page's (nRecvPage) before the emit.
    bool Hart_Write_Done(bool bOwned);
    bool Send_Hart_Write(const QString &strRequest);
    // "请先读取一次！" unless the last read filled every entry of the chain.
    bool Hart_Read_Complete();

    // --- RS-485 ----------------------------------------------------------------
    // Builds the read of usLen registers from usComm (0x0100: the address
    // request) and sends it.
    void Send_485_Read(unsigned short usComm, unsigned short usLen);
    // Sends the frame a builder has just put into ucSendBuf and nSendLen.
    void Send_485_Frame();
    // Checks the reply and copies it into ucRecvBuf.
    ReplyKind Take_485_Reply(const QByteArray &baFrame);
    const unsigned char *Reply_Data() const { return ucRecvBuf + 3; }
    int Reply_Data_Count() const { return m_nReplyDataCount; }
    // The two registers every chain begins with (address, unit); Unknown for
    // any other register.
    RegisterStore Store_Link_Register();
    // Goes on after a read reply: the next register of m_lst485Chain, the end of
    // the chain after the last one, or the policy's answer to an unknown register.
    void Continue_485_Chain(RegisterStore store);
    // The page's own Get_Value_Signal and Operation_Done_Signal (pages with an
    // RS-485 road emit them here).
    virtual void Request_Register(unsigned short, unsigned short) { }
    virtual void Chain_Done(int) { }

    // --- the RS-485 write queue --------------------------------------------------
    void Clear_Save_Queue();
    void Queue_Save(unsigned char ucId);
    bool Save_Queue_Done() const { return ucSaveNum >= ucSaveCnt; }
    // The id to write next; moves the queue on and clears ucRecvBuf.
    unsigned char Take_Save_Id();
    unsigned char Acknowledged_Save_Id() const;

    // --- validation and messages -------------------------------------------------
    // QMessageBox::warning titled "设置失败" / "Setup failed", the text chosen by nLanguage.
    void Show_Setup_Failed(const QString &strChinese, const QString &strEnglish);
    static QString Limit_Text(const QString &strText, double dLimit);
    // Every non-empty field must hold a number; otherwise the save is refused
    // with "输入的数值无效！" before anything is sent.
    bool Fields_Are_Numbers(
        std::initializer_list<QLineEdit *> lstFloats, std::initializer_list<QLineEdit *> lstInts);
    // Selects nIndex, or no item when the combo has none at nIndex.
    static void Select_Index(QComboBox *pCombo, int nIndex);
    // The tag as the page shows it: szSensorTag (RS-485) or strSensorTag (HART).
    static QString Sensor_Tag_Text();

    PagePolicy m_policy;
    QStringList m_lstHartChain;
    QList<RegisterRead> m_lst485Chain;

    int m_nReadStep = 0;
    QStringList lstReadValue;
    unsigned char ucRecvBuf[kRecvBufSize] = {};
    unsigned char ucSaveArr[kSaveQueueSize] = {};
    unsigned char ucSaveCnt = 0;
    unsigned char ucSaveNum = 0;

private:
    void After_Request(bool bOwned);

    int m_nPageCode;
    bool m_bBracketOpen = false;
    int m_nMismatchResends = 0;
    int m_nReplyDataCount = 0;
};

#endif
