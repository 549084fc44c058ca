#include "Houtai.h"
#include "ui_Houtai.h"

#include "hartreplydata.h"
#include "linkstate.h"
#include "modbus.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QComboBox>
#include <QDebug>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPageCode = 6;
constexpr int kMaxCount = 100;
const char *const kPSmoothingWidth = "^([0-4]{1}\\x2E[0-9]{1}|[5]{1}\\x2E[0]{1})$";

} // namespace

Houtai::Houtai(QWidget *parent)
    : PageBase(kPageCode, parent)
    , ui(new Ui::Houtai)
{
    ui->setupUi(this);

    ui->Smoothing_Width_Value->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kPSmoothingWidth)), this));
    for (QLineEdit *pEdit : { ui->Fill_exception_Times_Value, ui->Empty_Exception_Times_Value,
             ui->Smoothing_Times_Value, ui->Tarck_Time_Value })
        pEdit->setValidator(new QIntValidator(0, kMaxCount, this));

    for (const BackstageValue &value : Backstage_Values()) {
        ValueWidget widget;
        widget.pEdit = findChild<QLineEdit *>(QLatin1String(value.pWidget));
        widget.pCombo = findChild<QComboBox *>(QLatin1String(value.pWidget));
        // Nothing read yet: no item, which a save would otherwise take for a choice.
        if (widget.pCombo)
            widget.pCombo->setCurrentIndex(-1);
        m_lstWidgets << widget;
        m_lstKnown485 << false;
    }
    m_lstHartChain = Backstage_Hart_Chain();
    for (int i = 0; i < Backstage_Reads().size(); ++i)
        Read_Other_Register(i, Backstage_Reads().at(i).usRegister, Backstage_Reads().at(i).usCount);

    m_policy.bCloseAfterFirst485 = false;
    m_policy.bResendOnMismatch = false;
    m_policy.bFillBeforeClose = false;

    connect(this, &Houtai::Get_Value_Signal, this, &Houtai::Get_Value_Slot);
    connect(this, &Houtai::Set_Value_Signal, this, &Houtai::Set_Value_Slot);
    connect(this, &Houtai::Operation_Done_Signal, this, &Houtai::Operation_Done_Slot);
}

Houtai::~Houtai() { delete ui; }

void Houtai::Set_Enabled(bool bOn)
{
    for (const ValueWidget &widget : std::as_const(m_lstWidgets)) {
        if (widget.pEdit)
            widget.pEdit->setEnabled(bOn);
        if (widget.pCombo)
            widget.pCombo->setEnabled(bOn);
    }
}

// --- reading ---------------------------------------------------------------------

void Houtai::Start_Read() { Run_Read(); }

void Houtai::Read_Parameters() { Run_Read(); }

void Houtai::Run_Read()
{
    m_nCompleteRoad = -1;
    Run_Read_Operation();
}

void Houtai::Deliver_Hart_Reply(const QString &, const QByteArray &baReceived)
{
    Parse_Read_Reply(baReceived);
}

void Houtai::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }

void Houtai::Parse_Read_Reply(QByteArray baFrame)
{
    std::memset(ucRecvBuf, 0, sizeof ucRecvBuf);
    std::memcpy(ucRecvBuf, baFrame.constData(), std::min<int>(baFrame.size(), kRecvBufSize));

    // A reply for another step is not answered: the request it came for then
    // ends without its answer, and with it the read.
    if (!Accept_Hart_Reply())
        return;
    const HartReplyData data = Hart_Reply_Data(baFrame);
    const auto *pData = data.nCount > 0
        ? reinterpret_cast<const unsigned char *>(baFrame.constData()) + data.nStart
        : nullptr;
    if (!Take_Hart_Step(backstageInfo, m_nReadStep, pData, data.nCount)) {
        qDebug() << "reply for step" << m_nReadStep << "carries" << data.nCount << "data bytes of"
                 << Hart_Step_Bytes(m_nReadStep);
        return;
    }
    if (!Advance_Hart_Chain())
        return;
    Show_Values();
    m_nCompleteRoad = 0;
    nRecvPage = 8;
}

void Houtai::Parse_485_Reply(QByteArray baFrame) { Rs485_Table_Reply(baFrame); }

void Houtai::Get_Value_Slot(unsigned short usComm, unsigned short usLen) { Send_485_Read(usComm, usLen); }

void Houtai::Request_Register(unsigned short usComm, unsigned short usLen)
{
    emit Get_Value_Signal(usComm, usLen);
}

PageBase::RegisterStore Houtai::Store_Other_Register(
    unsigned short usRegister, const unsigned char *pData, int nCount)
{
    if (Register_Bytes(usRegister) == 0)
        return RegisterStore::Unknown;
    const QList<int> lstTaken = Take_Register(backstageInfo, usRegister, pData, nCount);
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (int i = 0; i < lstValues.size(); ++i)
        if (lstValues.at(i).usReadRegister == usRegister)
            m_lstKnown485[i] = lstTaken.contains(i);
    if (nCount < Register_Bytes(usRegister))
        qDebug() << "register" << usRegister << "incomplete:" << nCount << "bytes";
    return RegisterStore::Stored;
}

void Houtai::Chain_Done(int nType) { emit Operation_Done_Signal(nType); }

void Houtai::Operation_Done_Slot(int nType)
{
    const bool bSaved = nType == 1;
    m_bSaving = false;
    if (!bSaved)
        m_nCompleteRoad = 1;
    Finish_Operation();
    if (!bSaved)
        return;
    if (comInfo.nLanguage == 1)
        QMessageBox::information(this, QStringLiteral("操作成功"), QStringLiteral("当前修改参数已保存成功!"));
    else
        QMessageBox::information(this, QStringLiteral("Operation is successful"),
            QStringLiteral("The current modification parameter has been saved successfully!"));
}

// --- showing -------------------------------------------------------------------------

void Houtai::Show_Values() { Show(true); }

void Houtai::Show_Record() { Show(false); }

int Houtai::Switch_Index(int nValue, bool bHart)
{
    if (!bHart)
        return nValue != 0 ? 1 : 0;
    return nValue == 0 || nValue == 1 ? nValue : -1;
}

void Houtai::Show(bool bHart)
{
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (int i = 0; i < lstValues.size(); ++i) {
        const BackstageValue &value = lstValues.at(i);
        ValueWidget &widget = m_lstWidgets[i];
        const double dValue = Backstage_Get(backstageInfo, value);
        if (!bHart && !m_lstKnown485.at(i)) {
            if (widget.pEdit)
                widget.pEdit->clear();
            else
                widget.pCombo->setCurrentIndex(-1);
            widget.strShown.clear();
            widget.nShownIndex = -1;
            continue;
        }
        switch (value.eKind) {
        case BackstageKind::Double:
            widget.pEdit->setText(QString::number(dValue, 'g', 6));
            break;
        case BackstageKind::Float:
            widget.pEdit->setText(bHart ? QString::number(dValue, 'g', 6) : QString::number(dValue, 'f', 3));
            break;
        case BackstageKind::Count:
            widget.pEdit->setText(QString::number(static_cast<int>(dValue)));
            break;
        case BackstageKind::Switch: {
            // Over HART a value that is no item leaves the combo as it was.
            const int nIndex = Switch_Index(static_cast<int>(dValue), bHart);
            if (nIndex >= 0)
                widget.pCombo->setCurrentIndex(nIndex);
            break;
        }
        }
        widget.strShown = widget.pEdit ? widget.pEdit->text() : QString();
        widget.nShownIndex = widget.pCombo ? widget.pCombo->currentIndex() : -1;
    }
}

// --- saving --------------------------------------------------------------------------

FieldNumber Houtai::Field_Value(int nValue, double &dValue) const
{
    const QString strText = m_lstWidgets.at(nValue).pEdit->text();
    float f = 0;
    int n = 0;
    FieldNumber number = FieldNumber::Empty;
    switch (Backstage_Values().at(nValue).eKind) {
    case BackstageKind::Double:
        return Field_Double(strText, dValue);
    case BackstageKind::Float:
        number = Field_Float(strText, f);
        dValue = f;
        return number;
    case BackstageKind::Count:
    case BackstageKind::Switch:
        break;
    }
    number = Field_Int(strText, n);
    dValue = n;
    return number;
}

bool Houtai::Entered(int nValue, double &dEntered) const
{
    const ValueWidget &widget = m_lstWidgets.at(nValue);
    if (widget.pCombo) {
        const int nIndex = widget.pCombo->currentIndex();
        dEntered = nIndex;
        return nIndex >= 0 && nIndex != widget.nShownIndex;
    }
    return widget.pEdit->text() != widget.strShown && Field_Value(nValue, dEntered) == FieldNumber::Valid;
}

bool Houtai::Changed(int nValue, double &dEntered) const
{
    const BackstageValue &value = Backstage_Values().at(nValue);
    if (!Entered(nValue, dEntered))
        return false;
    // Whatever is entered for a value never received is new to the page.
    if (Is_485_Road() && !m_lstKnown485.at(nValue))
        return true;
    if (value.eKind == BackstageKind::Switch)
        return dEntered
            != Switch_Index(static_cast<int>(Backstage_Get(backstageInfo, value)), !Is_485_Road());
    BackstageInfo entered = backstageInfo;
    Backstage_Set(entered, value, dEntered);
    return Backstage_Get(entered, value) != Backstage_Get(backstageInfo, value);
}

bool Houtai::Fields_Hold_Numbers()
{
    // A field left as it was shown is not written, whatever the gauge sent.
    for (int i = 0; i < m_lstWidgets.size(); ++i) {
        const ValueWidget &widget = m_lstWidgets.at(i);
        double d = 0;
        if (widget.pEdit && widget.pEdit->text() != widget.strShown
            && Field_Value(i, d) == FieldNumber::Invalid) {
            Show_Setup_Failed(QStringLiteral("输入的数值无效！"),
                QStringLiteral("The entered value is not a valid number!"));
            return false;
        }
    }
    return true;
}

bool Houtai::Read_Complete()
{
    // Groups are written whole: values never read would go to the gauge as zeros.
    if (m_nCompleteRoad == (Is_485_Road() ? 1 : 0))
        return true;
    Show_Message(QObject::tr("请先读取一次！"));
    return false;
}

void Houtai::Save_Parameters()
{
    if (!Read_Complete() || !Fields_Hold_Numbers())
        return;
    Clear_Save_Queue();
    if (Is_485_Road())
        Save_485();
    else
        Save_Hart();
}

void Houtai::Save_Hart()
{
    // Writes are not replied to the page: the owner code stays idle.
    Open_Bracket();
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (int nStep = 0; nStep < m_lstHartChain.size(); ++nStep) {
        // A group goes whole: what the user left alone goes back as it was read.
        BackstageInfo group = backstageInfo;
        bool bChanged = false;
        for (int i = 0; i < lstValues.size(); ++i) {
            double dEntered = 0;
            if (lstValues.at(i).nHartStep != nStep || !Changed(i, dEntered))
                continue;
            Backstage_Set(group, lstValues.at(i), dEntered);
            bChanged = true;
        }
        if (bChanged && !Send_Hart_Write(m_lstHartChain.at(nStep) + Hart_Group_Data(group, nStep)))
            return;
    }
    Close_Bracket();
}

void Houtai::Save_485()
{
    // Every group first: a refused save leaves the record as the gauge reported it.
    BackstageInfo entered = backstageInfo;
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (const BackstageSave &save : Backstage_Saves()) {
        // A write carries its whole group: a value of it that the gauge never
        // sent and the user did not enter would have to be invented.
        bool bChanged = false;
        bool bWhole = true;
        for (int i = 0; i < lstValues.size(); ++i) {
            if (lstValues.at(i).ucSaveId != save.ucId)
                continue;
            double dEntered = 0;
            if (!Changed(i, dEntered)) {
                bWhole = bWhole && m_lstKnown485.at(i);
                continue;
            }
            if (lstValues.at(i).eKind == BackstageKind::Switch)
                dEntered = dEntered != 0 ? 1 : 0;
            Backstage_Set(entered, lstValues.at(i), dEntered);
            bChanged = true;
        }
        if (!bChanged)
            continue;
        if (!bWhole) {
            qDebug() << "write" << save.ucId << "refused: its group holds a value never received";
            Clear_Save_Queue();
            Show_Block_Not_Whole();
            return;
        }
        Queue_Save(save.ucId);
    }
    if (ucSaveCnt == 0) {
        Show_Setup_Failed(QStringLiteral("没有参数修改"), QStringLiteral("No parameter changes"));
        return;
    }
    m_beforeSave = backstageInfo;
    backstageInfo = entered;
    m_bSaving = true;
    nRecvPage = Page_Code();
    Open_Bracket();
    Next_Save();
}

void Houtai::Next_Save() { emit Set_Value_Signal(); }

void Houtai::Set_Value_Slot() { Write_Next_Queued(); }

void Houtai::Build_Save_Frame(unsigned char ucId)
{
    const BackstageSave *pSave = Backstage_Save(ucId);
    if (!pSave)
        return;
    const QByteArray baData = Save_Data(backstageInfo, ucId);
    const auto *pData = reinterpret_cast<const unsigned char *>(baData.constData());
    if (pSave->bSingle)
        Builder().Write_Register_Frame(ucSendBuf, nSendLen, pSave->usRegister, Be_U16(pData));
    else
        Builder().Write_Bytes_Frame(ucSendBuf, nSendLen, pSave->usRegister, pSave->ucRegisters, pData);
}

void Houtai::Other_Save_Acknowledged(unsigned char ucId)
{
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (int i = 0; i < lstValues.size(); ++i)
        if (lstValues.at(i).ucSaveId == ucId)
            m_lstKnown485[i] = true;
}

void Houtai::Operation_Failed()
{
    if (!m_bSaving)
        return;
    m_bSaving = false;
    // The write in flight and those after it did not reach the gauge: their
    // values go back to what it holds, so that the next save sends them again.
    const QList<BackstageValue> &lstValues = Backstage_Values();
    for (int k = std::max(0, ucSaveNum - 1); k < ucSaveCnt; ++k)
        for (const BackstageValue &value : lstValues)
            if (value.ucSaveId == ucSaveArr[k])
                Backstage_Set(backstageInfo, value, Backstage_Get(m_beforeSave, value));
}
