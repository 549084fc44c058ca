#include "mima.h"
#include "ui_mima.h"

#include "hexconv.h"
#include "linkstate.h"
#include "showmessage.h"

#include <QPointer>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

constexpr int kPasswordLength = 6;

bool Is_485_Road() { return comInfo.nProtocol == 1; }

// Each character as two lower-case hex digits; the validator keeps the entry
// to printable ASCII, so every code has exactly two.
QString Character_Codes(const QString &strEntry)
{
    QString strHex;
    for (const QChar c : strEntry)
        strHex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return strHex;
}

} // namespace

mima::mima(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::mima)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("KVR-120"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui->Password_Value->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), this));
}

mima::~mima() { delete ui; }

void mima::Store_Password_Record(const QString &strRecord)
{
    QByteArray baRecord;
    Hex_Text_To_Bytes(strRecord, baRecord);
    if (baRecord.size() != 1 + kPasswordLength)
        return;
    strHartPassword = QString::fromLatin1(baRecord.toHex());
    nPasswordSwitch = baRecord.at(0) != 0 ? 1 : 0;
    std::copy(baRecord.cbegin() + 1, baRecord.cend(), ucPassword);
}

void mima::on_BTN_OK_clicked() { Run_Press_When_Idle(m_runner, this, &mima::Set_Password); }

void mima::Set_Password()
{
    Set_Enabled(false);
    const QString strEntry = ui->Password_Value->text();
    const QString strRefusal = Refusal(strEntry);
    if (!strRefusal.isEmpty())
        Show_Message(strRefusal);
    else if (!Send_Record(strEntry))
        return; // deleted while the page wrote
    Set_Enabled(true);
}

void mima::on_BTN_Cancel_clicked() { close(); }

void mima::Set_Enabled(bool bOn)
{
    ui->BTN_Cancel->setEnabled(bOn);
    ui->BTN_OK->setEnabled(bOn);
    ui->Password_Switch->setEnabled(bOn);
    ui->Password_Value->setEnabled(bOn);
}

QString mima::Refusal(const QString &strEntry) const
{
    if (!Is_485_Road() && strHartPassword.isEmpty())
        return QObject::tr("请先读取一次！");
    if (strEntry.length() != kPasswordLength)
        return QObject::tr("请输入6位数密码！");
    // Only the characters count: the same password with another switch is refused too.
    const bool bSame = Is_485_Road()
        ? strEntry.toLatin1() == QByteArray(reinterpret_cast<const char *>(ucPassword), kPasswordLength)
        : Character_Codes(strEntry).compare(strHartPassword.mid(2, 2 * kPasswordLength), Qt::CaseInsensitive)
            == 0;
    if (bSame)
        return QObject::tr("密码错误！");
    return QString();
}

bool mima::Send_Record(const QString &strEntry)
{
    const QString strRecord = Add_Hex_Spaces(
        QStringLiteral("%1").arg(ui->Password_Switch->currentIndex(), 2, 16, QLatin1Char('0'))
        + Character_Codes(strEntry));
    m_bWritten = false;
    // Out of the way while the page waits for the gauge.
    hide();
    QPointer<mima> self(this);
    emit Password_Switch_Sign(strRecord);
    if (!self)
        return false;
    if (!m_bWritten) {
        show();
        return true;
    }
    if (!Is_485_Road())
        Show_Message(QObject::tr("设置成功！重启设备生效！"));
    ui->Password_Value->clear();
    close();
    return true;
}
