#include "xujiashezhi.h"
#include "ui_xujiashezhi.h"

#include "fieldcheck.h"
#include "linkstate.h"
#include "showmessage.h"
#include "valuecodec.h"

#include <QIcon>
#include <QPointer>
#include <QtEndian>

#include <climits>
#include <cstring>

namespace {

constexpr int kHartMaxAmplitude = 255; // travels as one byte

float Block_Float(const unsigned char *pBytes)
{
    const quint32 uBits = qFromLittleEndian<quint32>(pBytes);
    float f = 0;
    std::memcpy(&f, &uBits, sizeof f);
    return f;
}

int Block_Int(const unsigned char *pBytes) { return qFromLittleEndian<qint32>(pBytes); }

bool Distance_Valid(const QString &strText, float &fValue) { return Non_Negative_Decimal(strText, fValue); }

bool Amplitude_Valid(const QString &strText, int &nValue)
{
    return Whole_Number_In(strText, 0, comInfo.nProtocol == 1 ? INT_MAX : kHartMaxAmplitude, nValue);
}

// A checked distance; a typed "-0" is zero, without the sign bit.
float Distance_Value(const QString &strText) { return strText.toFloat() + 0.0f; }

QString Distance_Data(const QString &strText)
{
    return Hart_Float_Data(Distance_Value(strText) == 0 ? QStringLiteral("0") : strText);
}

QString Amplitude_Data(const QString &strText) { return Hart_Int_From_Byte_Data(strText.toInt(nullptr, 10)); }

} // namespace

xujiashezhi::xujiashezhi(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::xujiashezhi)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("KVR-120"));
    setWindowIcon(QIcon(QStringLiteral(":/Image/app.ico")));
    ui->End_Amplitude->hide();
    ui->Start_Dist->hide();
    ui->Start_Amplitude->hide();
    ui->End_Amplitude_Value->hide();
    ui->Start_Dist_Value->hide();
    ui->Start_Amplitude_Value->hide();
    ui->End_Dist_3->hide();
    ui->End_Dist_4->hide();
    ui->End_Dist_5->hide();
    ui->End_Dist_2->show();
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
}

xujiashezhi::~xujiashezhi() { delete ui; }

void xujiashezhi::Set_FalseEcho_485(
    float fStart, int nStartAmplitude, float fEnd, int nEndAmplitude, int nKnown)
{
    fStartDis = fStart;
    nStartAmp = nStartAmplitude;
    fEndDis = fEnd;
    nEndAmp = nEndAmplitude;
    nValuesKnown = nKnown;
}

void xujiashezhi::Set_FalseEcho_Block(const unsigned char *pBlock)
{
    // Byte 0 is the operation the gauge last carried out; the dialog starts afresh.
    fStartDis = Block_Float(pBlock + 1);
    nStartAmp = Block_Int(pBlock + 5);
    fEndDis = Block_Float(pBlock + 9);
    nEndAmp = Block_Int(pBlock + 13);
    nValuesKnown = 4;
}

void xujiashezhi::Set_Enabled(bool bOn)
{
    ui->End_Amplitude_Value->setEnabled(bOn);
    ui->End_Dist_Value->setEnabled(bOn);
    ui->Start_Amplitude_Value->setEnabled(bOn);
    ui->Start_Dist_Value->setEnabled(bOn);
    ui->BTN_Cancel->setEnabled(bOn);
    ui->BTN_OK->setEnabled(bOn);
    ui->FalseEcho_Settings->setEnabled(bOn);
}

void xujiashezhi::Set_Write_Outcome(bool bAcknowledged) { bWriteAcknowledged = bAcknowledged; }

void xujiashezhi::on_FalseEcho_Settings_currentIndexChanged(int index)
{
    ui->Start_Dist_Value->clear();
    ui->Start_Amplitude_Value->clear();
    ui->End_Dist_Value->clear();
    ui->End_Amplitude_Value->clear();

    const bool bEndDistance = index != FalseSet_Delete;
    const bool bAll = index == FalseSet_Edit;
    ui->End_Dist->setVisible(bEndDistance);
    ui->End_Dist_Value->setVisible(bEndDistance);
    ui->End_Dist_2->setVisible(bEndDistance);
    for (QWidget *pWidget : { static_cast<QWidget *>(ui->End_Amplitude),
             static_cast<QWidget *>(ui->Start_Dist), static_cast<QWidget *>(ui->Start_Amplitude),
             static_cast<QWidget *>(ui->End_Amplitude_Value), static_cast<QWidget *>(ui->Start_Dist_Value),
             static_cast<QWidget *>(ui->Start_Amplitude_Value), static_cast<QWidget *>(ui->End_Dist_3),
             static_cast<QWidget *>(ui->End_Dist_4), static_cast<QWidget *>(ui->End_Dist_5) })
        pWidget->setVisible(bAll);

    if (bAll) {
        // A value the gauge did not send is left for the user to enter.
        const auto known = [this](int nValue, const QString &strText) {
            return nValue < nValuesKnown ? strText : QString();
        };
        ui->Start_Dist_Value->setText(known(0, QString::number(fStartDis, 'f', 3)));
        ui->Start_Amplitude_Value->setText(known(1, QString::number(nStartAmp, 'f', 0)));
        ui->End_Dist_Value->setText(known(2, QString::number(fEndDis, 'f', 3)));
        ui->End_Amplitude_Value->setText(known(3, QString::number(nEndAmp, 'f', 0)));
    }
}

QList<QLineEdit *> xujiashezhi::Shown_Fields() const
{
    switch (ui->FalseEcho_Settings->currentIndex()) {
    case FalseSet_New:
    case FalseSet_Update:
        return { ui->End_Dist_Value };
    case FalseSet_Edit:
        return { ui->End_Dist_Value, ui->End_Amplitude_Value, ui->Start_Dist_Value,
            ui->Start_Amplitude_Value };
    default:
        return {};
    }
}

bool xujiashezhi::Fields_Valid()
{
    const QList<QLineEdit *> lstFields = Shown_Fields();
    for (QLineEdit *pField : lstFields) {
        if (pField->text().isEmpty()) {
            Show_Message(QObject::tr("数据不能为空！"));
            return false;
        }
    }
    for (QLineEdit *pField : lstFields) {
        float fValue = 0;
        int nValue = 0;
        const bool bDistance = pField == ui->End_Dist_Value || pField == ui->Start_Dist_Value;
        if (bDistance ? Distance_Valid(pField->text(), fValue) : Amplitude_Valid(pField->text(), nValue))
            continue;
        Warn_Invalid_Number(this);
        return false;
    }
    return true;
}

QString xujiashezhi::Hart_Command() const
{
    QString strCommand = QStringLiteral("3A A0 ") + Hart_Byte_Data(ui->FalseEcho_Settings->currentIndex());
    switch (ui->FalseEcho_Settings->currentIndex()) {
    case FalseSet_New:
    case FalseSet_Update:
        strCommand += Distance_Data(ui->End_Dist_Value->text());
        break;
    case FalseSet_Edit:
        strCommand += Distance_Data(ui->Start_Dist_Value->text())
            + Amplitude_Data(ui->Start_Amplitude_Value->text()) + Distance_Data(ui->End_Dist_Value->text())
            + Amplitude_Data(ui->End_Amplitude_Value->text());
        break;
    default:
        break;
    }
    return strCommand.toUpper();
}

void xujiashezhi::Emit_485()
{
    eFalseSet = static_cast<FalseSet>(ui->FalseEcho_Settings->currentIndex());
    if (eFalseSet == FalseSet_New || eFalseSet == FalseSet_Update || eFalseSet == FalseSet_Edit)
        fEndDis = Distance_Value(ui->End_Dist_Value->text());
    if (eFalseSet == FalseSet_Edit) {
        fStartDis = Distance_Value(ui->Start_Dist_Value->text());
        nStartAmp = ui->Start_Amplitude_Value->text().toInt(nullptr, 10);
        nEndAmp = ui->End_Amplitude_Value->text().toInt(nullptr, 10);
    }
    emit FalseEcho_Settings_485_Sign(eFalseSet, fStartDis, nStartAmp, fEndDis, nEndAmp);
}

void xujiashezhi::on_BTN_OK_clicked()
{
    // A press that waits for the poll leaves the dialog up: it must take no
    // second press, nor an edit, before this one has run.
    Set_Enabled(false);
    Run_Press_When_Idle(m_runner, this, &xujiashezhi::Hand_Over);
}

void xujiashezhi::Hand_Over()
{
    Set_Enabled(false);
    if (!Fields_Valid()) {
        Set_Enabled(true);
        return;
    }

    hide();
    bWriteAcknowledged = false;
    QPointer<xujiashezhi> pAlive(this);
    if (comInfo.nProtocol == 1)
        Emit_485();
    else
        emit FalseEcho_Settings_Sign(Hart_Command());
    if (!pAlive)
        return;
    if (bWriteAcknowledged)
        Show_Message(QObject::tr("修改成功！"));
    if (!pAlive)
        return;
    Set_Enabled(true);
    close();
}

void xujiashezhi::on_BTN_Cancel_clicked() { close(); }
