#ifndef PAGEBASE_H
#define PAGEBASE_H

// What every page of the main window shares.
//
// HOW A PAGE IS DECLARED
//
// A page is its form, a table of fields (pagefield.h) and the few rules its
// gauge commands make special. From the table PageBase derives both read
// chains, the decoding and showing of the values, what is known, the change
// test, the HART writes, the RS-485 write queue with its acknowledgements and
// the rollback of what the gauge did not take. The basic settings page (owner
// code 0) is declared like this (abridged from jiben.cpp):
//
//   jiben::jiben(QWidget *parent)
//       : PageBase(0, parent), ui(new Ui::jiben)       // 0: its owner code
//   {
//       ui->setupUi(this);
//       ... validators ...
//       Set_Fields({
//           PageField("Min_Dist_Value")                // the widget's object name
//               .Hart("11 01 ", HartValue::Float)      // read, then written, in table order
//               .Read485(1, 0x0007, 2, RegValue::Length)       // 1st after address and unit
//               .Write485(0, 2, 0x0002, RegWrite::Multiple16)  // 1st in the queue, id 2
//               .Check(Upper_Limit(rangeLimit, strLowZh, strLowEn, true)),  // checked even unchanged
//           PageField("Damping_Value")
//               .Hart("09 00 ", HartValue::Unsigned)
//               .Read485(6, 0x0024, 1, RegValue::U16)
//               .Write485(4, 6, 0x0020, RegWrite::Multiple16)
//               .Check(Integer_Range(0, 600, strDampingZh, strDampingEn)),
//           PageField("Sensor_Tag_Value")
//               .SensorTag()                           // strSensorTag / szSensorTag follow it
//               .Hart("11 00 ", HartValue::Text).HartBytes(15)
//               .Read485(3, 0x002A, 6, RegValue::Text).RegBytes(15)
//               .Write485(5, 11, 0x0013, RegWrite::Multiple16, 8),   // 8 registers, zero-padded
//           PageField()                                // a block: nine combos, one byte each
//               .Block(kOptionCombos, { Codes_From_One(), {}, {}, {}, {}, {}, {}, {}, {} })
//               .Hart("30 A0 ", HartValue::Block)
//               .Read485(4, 0x0056, 1, RegValue::Block).RegBytes(9)
//               .Write485(7, 14, 0x0024, RegWrite::Multiple16, 5),
//           PageField("Echo_ALG_Value")                // a combo: its index is its code...
//               .Hart("31 A0 ", HartValue::Code)
//               .Read485(8, 0x0057, 1, RegValue::U8).MaxCode(9)
//               .Codes485(kEcho485Codes)               // ...except where the page says
//               .Write485(6, 13, 0x0021, RegWrite::Single06),
//       });
//       Read_Other_Register(5, 0x0069, 1);             // no field: Store_Other_Register
//       connect(this, &jiben::Get_Value_Signal, this, &jiben::Get_Value_Slot);
//       connect(this, &jiben::Set_Value_Signal, this, &jiben::Set_Value_Slot);
//       connect(this, &jiben::Operation_Done_Signal, this, &jiben::Operation_Done_Slot);
//   }
//
// with Codes_From_One() (pagefield.h: code 1 is the first item) and the
// members the rest of the program calls by name kept as one-line forwarders:
//
//   void jiben::Parse_Read_Reply(QString strPayload) { Hart_Table_Reply(strPayload); }
//   void jiben::Parse_485_Reply(QByteArray baFrame) { Rs485_Table_Reply(baFrame); }
//   void jiben::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }
//   void jiben::Set_Value_Slot() { Write_Next_Queued(); }
//   void jiben::Operation_Done_Slot(int) { Table_Operation_Done(); }
//   void jiben::Request_Register(unsigned short c, unsigned short n) { emit Get_Value_Signal(c, n); }
//   void jiben::Next_Save() { emit Set_Value_Signal(); }
//   void jiben::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }
//
// What a row can say (pagefield.h): HartValue Float (a set sign bit reads 0),
// SignedFloat and Magnitude (Decimals), Unsigned, Code, CodeAsInt, Text
// (HartBytes), Date, Block, Raw; HartSaveOrder; RegValue Float, Length (unit
// and rounding, or Unrounded), U16, U8, I8, I32, Text, Date and Block
// (RegBytes); Shown485; RegWrite Single06 or Multiple16, LeastSignificantFirst;
// MaxCode; CodeMap per road; checks Upper_Limit (or _Only), Integer_Range,
// Float_Range, Text_Length; the debug lines ReadLabel and SaveLabel. A HART
// reply shorter than its row's value fits no step.
// A row without a widget is read and kept but never shown (a reserved text).
//
// Rows are in HART order: the read chain is the rows with a HART command, and
// a save writes them in the same order. Read485 and Write485 give each row its
// place in the RS-485 read chain (after the address and unit registers that
// every chain starts with) and in the write queue. Only what the table cannot
// say is written by hand.
//
// Shared rules the table gets for free:
// - A HART reply shorter than its row's value (a float of fewer than four
//   bytes, an empty code) fits no step: it is asked for again, as a reply for
//   another command is.
// - A field is written only when its text differs from the text it was shown
//   with; an empty field is unchanged; a combo only when its index differs
//   from the one shown (a block when any of its combos does). A save first
//   refuses a changed field that is no number ("输入的数值无效！"), then a
//   changed block with a byte neither received nor chosen (Show_Block_Not_Whole),
//   then, on RS-485, checks each row's range in queue order, and only then
//   takes the new values into the record.
// - A value never received is shown empty (a combo without item) and never
//   written as zero. Bytes of a block the gauge did not send stay unknown.
// - Every end of an operation the engine decides (give-up, gauge lost) and
//   every request left without a usable answer runs the failure path: queued
//   values not acknowledged go back to what the gauge last reported, the
//   saving ends, the bracket closes; "Communication error" is shown once.
//
// Hooks, for what a page's gauge makes special (all optional):
// - Check_Save(): checks across fields before anything opens (jiben's order
//   of low adjustment, high adjustment and range).
// - Store_Other_Register(): a chain register no field holds (jiben's 0x0069).
// - Hart_Entry_Read(): a HART step's entry as it is read (fuwu keeps its Raw
//   password record in strHartPassword).
// - Other_Save_Acknowledged(): the gauge took a queued write no field holds
//   (fuwu's password block, which its Set_Value_Slot builds by hand).
// - Request_Register(), Next_Save(), Chain_Done(): emit the page's own
//   Get_Value_Signal, Set_Value_Signal, Operation_Done_Signal (above).
// - Show_Record(), Operation_Failed(): override and call the base for a
//   record kept beside the table.
// - Show_Hart_Values(): how the HART read's entries are shown, for pages
//   whose values are no editable fields (FQC's labels).
// - Take_Hart_Reply(): a reply expected outside the read chain (fangzhen's
//   simulation start), with the chain's bounded resend.
// - The policy (m_policy) for the pages that depart from jiben's order of
//   closing the bracket, resending or ending a read, or have no RS-485 road.
// - Set_Enabled, Start_Read, Read_Parameters and Save_Parameters are virtual:
//   the defaults work the table; override what the page does otherwise.
// - Build_Save_Frame(): the frame of a queued write id, for writes the table
//   cannot say (Houtai's blocks of several values, each in its byte order).
// - Deliver_Hart_Reply and Deliver_485_Reply hand a reply to the table; pages
//   that take the whole received frame (zhenduan, Houtai) override them, and
//   Rs485_Replies() says whether RS-485 replies reach the page at all.
// The names the pages' design fixes stay as one-line forwarders on the page
// (Parse_Read_Reply -> Hart_Table_Reply, Parse_485_Reply -> Rs485_Table_Reply,
// Value_To_Hex_Request -> Write_Hart_Float, ...).
//
// In the main window a page is one line: Register_Page(new Xinxi(ui->Page_Show)).
// Its owner code (constructor) indexes the registry; navigation, enabling,
// Read, Save and the dispatch of replies reach it through PageBase.
//
// Tests reach a page either alone, with tests/support/pagelink.h answering its
// requests from the simulated gauge's parameter store at once, or in the
// connected window (tests/support: ConnectedWindow) through
// ZhujiemianTester::pageOf<Xinxi>(window).
//
// HOW A PAGE TALKS TO THE GAUGE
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
//
// The main window's Read, Save and page buttons wait for its 10-second probe
// and poll, and for the operation of any press before them, to end before the
// page sends anything; a button of the page's own (or of a dialog it opened)
// that talks to the gauge does the same by handing its work to Run_When_Idle
// (a dialog through the runner of Idle_Runner).

#include "idlerunner.h"
#include "pagefield.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QDate;
class QDateEdit;
class modbus;
class QLineEdit;

class PageBase : public QWidget {
    Q_OBJECT
public:
    // nPageCode: the page's operation owner code (0 jiben ... 6 Houtai, 7 FQC).
    // nRecvBufSize: how much of a reply the page keeps in ucRecvBuf, at most
    // kLongestReply.
    PageBase(int nPageCode, QWidget *parent, int nRecvBufSize = kRecvBufSize);

    virtual void Set_Enabled(bool bOn);
    virtual void Start_Read();
    virtual void Read_Parameters();
    virtual void Save_Parameters();

    // The receive handler hands over a reply while this page owns the
    // operation: the HART payload text and the whole receive buffer, or the
    // RS-485 frame.
    virtual void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived);
    virtual void Deliver_485_Reply(const QByteArray &baFrame);
    // What the receive handler does with RS-485 replies while this page owns
    // the operation.
    enum class Rs485Replies { Parsed, Dropped, DecodedAsIdle };
    virtual Rs485Replies Rs485_Replies() const { return Rs485Replies::Parsed; }

    int Page_Code() const { return m_nPageCode; }

signals:
    void Read_Data_Signal(QString str);
    void Write_Data_Signal(QString str);
    void Read_Save_Temp_Signal(int flag);
    void Com_Write_Signal();
    // An operation the page starts by itself (not through the main window's
    // buttons): the main window runs it once its probe and poll, and the
    // operations of earlier presses, are done.
    void Run_When_Idle_Signal(std::function<void()> action);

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
        // The page has no RS-485 road: its read runs the HART chain whatever
        // the device type (fangzhen, FQC).
        bool bHartOnly = false;
    };

    struct RegisterRead {
        unsigned short usComm;
        unsigned short usLen;
    };

    // What a page made of the data for the register in flight. A reply that
    // passed its check is the answer however few data bytes it carries: what
    // arrived is taken, and a value whose bytes did not all arrive is unknown.
    enum class RegisterStore {
        Stored, // taken: the chain goes on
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
    // The diagnosis page keeps whole curve packets.
    static constexpr int kLongestReply = 2000;
    static constexpr unsigned short kAddressRegister = 0x0100;
    static constexpr unsigned short kUnitRegister = 0x000C;

    static bool Is_485_Road();
    // A press of one of the page's own buttons that talks to the gauge: run
    // once the main window's probe and poll and the operations of earlier
    // presses are done (at once while the line is idle). Nothing runs for a
    // page that is gone by then.
    void Run_When_Idle(std::function<void()> action);
    // The same for the presses of a dialog the page opened (Set_Idle_Runner).
    IdleRunner Idle_Runner();
    // The Modbus frame builder of the link (pModbus), or one of our own before
    // the link has made it: the builders keep no state.
    static modbus &Builder();

    // --- the table --------------------------------------------------------------
    // Call after setupUi: finds the widgets, builds both read chains, leaves
    // every combo without an item until a read shows one.
    void Set_Fields(const QList<PageField> &lstFields);
    // A register of the RS-485 chain that no field holds; its reply goes to
    // Store_Other_Register. nOrder as in PageField::Read485.
    void Read_Other_Register(int nOrder, unsigned short usRegister, unsigned short usCount);
    virtual RegisterStore Store_Other_Register(unsigned short, const unsigned char *, int)
    {
        return RegisterStore::Unknown;
    }
    // The page's checks across fields before a save opens its operation.
    virtual bool Check_Save() { return true; }
    // A HART read step's entry, just appended to lstReadValue (a Raw row's
    // payload the page keeps elsewhere too).
    virtual void Hart_Entry_Read(const PageField &, const QString &) { }
    // The gauge acknowledged a queued write that no field of the table holds.
    virtual void Other_Save_Acknowledged(unsigned char) { }

    // The HART read chain (Parse_Read_Reply) and the RS-485 replies
    // (Parse_485_Reply) of a table page.
    void Hart_Table_Reply(const QString &strPayload);
    void Rs485_Table_Reply(const QByteArray &baFrame);
    // Set_Value_Slot: the next queued write, or the end of the queue.
    void Write_Next_Queued();
    // Operation_Done_Slot: shows the record and ends the operation.
    void Table_Operation_Done();
    // One float field written over HART (Value_To_Hex_Request).
    void Write_Hart_Float(const QString &strCommand, const QString &strValue);
    // A field's number as a save takes it: the text, or when it is empty the
    // value last read (HART entry or RS-485 record); NaN for an RS-485 value
    // that is not known, so that no comparison holds with it.
    float Value_For_Save(const char *pWidget) const;
    // Empties the table's line edits.
    void Clear_Fields();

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
    // Fills the widgets from the page's RS-485 record (default: the table's).
    virtual void Show_Record();
    // Fills the widgets from lstReadValue after the last step of the HART
    // chain (default: the table's).
    virtual void Show_Hart_Values();
    // Called whenever an operation ends without its last answer (write-queue
    // pages put back what the gauge did not acknowledge; default: the table's).
    virtual void Operation_Failed();

    // --- HART ------------------------------------------------------------------
    // Emits one read and checks how it ended.
    void Send_Hart_Read(const QString &strCommand);
    // Whether the reply now in cmdInfo.lstCommand answers step m_nReadStep;
    // lstReadValue is cleared when step 0 is accepted. A reply that no step
    // accepts is answered here (resend, or the end of the operation), as is
    // one whose payload does not fit its step (bPayloadFits false).
    bool Accept_Hart_Reply(bool bPayloadFits = true);
    // A reply that answers the step's command but cannot serve it (too short
    // for its value) is answered like one for another command: the bounded
    // resend of the last request, then the end of the operation.
    void Reply_Fits_No_Step();
    // The same for a reply the page expects outside its read chain (strCommand
    // "05 00 "), with the same bounded resend.
    bool Take_Hart_Reply(const QString &strCommand, bool bPayloadFits);
    // After the page stored the value of the accepted step: sends the next
    // command and returns false, or returns true after the last step.
    bool Advance_Hart_Chain();
    // For pages that match replies to their steps themselves (zhenduan): a
    // reply was taken, so the count of resends starts over (a reply that fits
    // no step goes to Reply_Fits_No_Step).
    void Hart_Reply_Fitted() { m_nMismatchResends = 0; }
    // After a HART write's emit: false when the write was given up; the save has
    // then been ended with "Communication error".
    // bOwned: whether the operation was the page's (nRecvPage) before the emit.
    bool Hart_Write_Done(bool bOwned);
    bool Send_Hart_Write(const QString &strRequest);
    // A read whose reply the page leaves to the main window (the owner code is
    // not the page's): false when it went unanswered, the operation then ended
    // with "Communication error".
    bool Send_Hart_Read_Unowned(const QString &strCommand);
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
    // any other register. Without its byte the link keeps what it knew.
    RegisterStore Store_Link_Register();
    // Goes on after a read reply: the debug line of what was stored, then the
    // next register of m_lst485Chain, the end of the chain after the last one,
    // or the policy's answer to an unknown register.
    void Continue_485_Chain(RegisterStore store);
    // The debug lines of the address and unit registers every chain begins
    // with: the label and the value taken (none unless a page names them).
    void Label_Link_Registers(const char *pAddress, const char *pUnit);
    // The page's own Get_Value_Signal, Set_Value_Signal and
    // Operation_Done_Signal (pages with an RS-485 road emit them here).
    virtual void Request_Register(unsigned short, unsigned short) { }
    virtual void Next_Save() { }
    virtual void Chain_Done(int) { }

    // --- the RS-485 write queue --------------------------------------------------
    void Clear_Save_Queue();
    void Queue_Save(unsigned char ucId);
    bool Save_Queue_Done() const { return ucSaveNum >= ucSaveCnt; }
    // The id to write next; moves the queue on and clears ucRecvBuf.
    unsigned char Take_Save_Id();
    unsigned char Acknowledged_Save_Id() const;
    // Puts the write frame of the id into ucSendBuf and nSendLen (default: the
    // table's row); pages whose writes the table cannot say build it here.
    virtual void Build_Save_Frame(unsigned char ucId);

    // --- validation and messages -------------------------------------------------
    // QMessageBox::warning titled "设置失败" / "Setup failed", the text chosen by nLanguage.
    void Show_Setup_Failed(const QString &strChinese, const QString &strEnglish);
    // The refusal of a save with a changed value whose block the gauge did
    // not send whole: its missing bytes would have to be invented, so nothing
    // of the page is written and the fields keep what the user entered.
    void Show_Block_Not_Whole();
    static QString Limit_Text(const QString &strText, double dLimit);
    // Every number field of the table the user changed must hold a number;
    // otherwise the save is refused with "输入的数值无效！" before anything is sent.
    bool Fields_Are_Numbers();
    // Selects nIndex, or no item when the combo has none at nIndex.
    static void Select_Index(QComboBox *pCombo, int nIndex);
    // The tag as the page shows it: szSensorTag (RS-485) or strSensorTag (HART).
    static QString Sensor_Tag_Text();

    PagePolicy m_policy;
    QStringList m_lstHartChain;
    QList<RegisterRead> m_lst485Chain;

    int m_nReadStep = 0;
    QStringList lstReadValue;
    // The page's copy of the last reply: its first m_nRecvBufSize bytes.
    unsigned char ucRecvBuf[kLongestReply] = {};
    unsigned char ucSaveArr[kSaveQueueSize] = {};
    unsigned char ucSaveCnt = 0;
    unsigned char ucSaveNum = 0;

private:
    // What the page holds of one field's value on the RS-485 road.
    struct FieldRecord {
        double dValue = 0; // numbers and codes
        QByteArray baBytes; // texts and blocks
        int nKnown = 0; // numbers and texts: 1 when known; blocks: bytes known
    };

    // One field of the table at run time.
    struct FieldState {
        QLineEdit *pEdit = nullptr;
        QComboBox *pCombo = nullptr;
        QDateEdit *pDate = nullptr;
        QList<QComboBox *> lstBlock;
        int nHartEntry = -1; // its entry in lstReadValue
        // What the field was shown with, for the change test.
        QString strShown;
        QList<int> lstShownIndexes; // the combo's, or each combo's of a block
        FieldRecord record;
        FieldRecord beforeSave; // what the gauge holds while a queue runs
        QString strQueued; // the text (or indexes) a queued write takes to the gauge
        QList<int> lstQueuedIndexes;
    };

    // A number field takes a float, an integer, or is a text.
    enum class NumberKind { Float, Integer, None };

    void After_Request(bool bOwned);
    void Engine_Ended_Operation();
    // The debug line of the register just stored (PageField::ReadLabel).
    void Log_Stored_Register() const;
    // The debug line of a number as a save parses it (PageField::SaveLabel).
    void Log_Save_Value(const PageField &field, const FieldState &state) const;

    QList<QComboBox *> Combos_Of(const FieldState &state) const;
    QList<int> Current_Indexes(const FieldState &state) const;
    NumberKind Number_Kind(const PageField &field) const;
    int Field_Index(const char *pWidget) const;
    int Field_Of_Save_Id(unsigned char ucId) const;
    void Remember_Shown(FieldState &state);
    // The codes of a block the last read received, from the front: the
    // record's known bytes (RS-485) or the codes of its HART entry.
    static QList<int> Record_Codes(const FieldState &state);
    QList<int> Hart_Entry_Codes(const FieldState &state) const;
    // The codes of a block's combos; a combo without item keeps the code the
    // last read received on the road in use. False when a byte is known neither way.
    bool Block_Codes(const PageField &field, const FieldState &state, QByteArray &baCodes) const;
    // False, after the box of Show_Block_Not_Whole, when a block the save
    // would write changed but cannot be written whole.
    bool Changed_Blocks_Whole();
    void Show_Block(const PageField &field, const FieldState &state, const QList<int> &lstCodes);
    // Shows the date when it is one the field can show; otherwise the field keeps its date.
    static void Show_Date(QDateEdit *pDate, const QDate &date);
    void Build_485_Chain();
    bool Changed(const FieldState &state) const;

    QString Hart_Entry(const PageField &field, const QString &strPayload) const;
    void Save_Hart();
    QString Hart_Write_Request(const PageField &field, const FieldState &state) const;

    RegisterStore Store_Register();
    RegisterStore Store_Field(const PageField &field, FieldState &state);
    void Save_485();
    bool Check_Range(const PageField &field, const FieldState &state, bool bChanged);
    void Take_Into_Record(const PageField &field, FieldState &state);
    void Save_Acknowledged(unsigned char ucId);
    void Mirror_Sensor_Tag(const PageField &field, const FieldState &state);

    int m_nPageCode;
    int m_nRecvBufSize;
    bool m_bBracketOpen = false;
    int m_nMismatchResends = 0;
    int m_nReplyDataCount = 0;
    bool m_bSaving = false;

    QList<PageField> m_lstFields;
    QList<FieldState> m_lstStates;
    struct OtherRead {
        int nOrder;
        RegisterRead read;
    };
    QList<OtherRead> m_lstOtherReads;
    QByteArray m_baTagBeforeSave; // szSensorTag while a queue runs
    QString m_strAddressLabel;
    QString m_strUnitLabel;
};

#endif
