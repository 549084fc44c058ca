#include "hexconv.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

bool g_bSleepWithoutWaiting = false;

int digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u > 0x7f)
        return -1;
    return Hex_Digit_Value(static_cast<char>(u));
}

// Qt 4 wrote a negative number in base 16 as the 16 digits of its 64-bit two's
// complement; the gauge-facing code relies on that form.
QString signedToHex(qint64 n)
{
    if (n < 0)
        return QString::number(static_cast<quint64>(n), 16);
    return QString::number(n, 16);
}

} // namespace

void Hex_Text_To_Bytes(const QString &strText, QByteArray &baOut)
{
    baOut.clear();
    const int n = strText.length();
    baOut.reserve(n / 2);
    int i = 0;
    while (i < n) {
        if (strText.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (i == n - 1)
            break;
        const int hi = digitValue(strText.at(i));
        const int lo = digitValue(strText.at(i + 1));
        baOut.append(static_cast<char>((16 * hi + lo) & 0xff));
        i += 2;
    }
}

QString Reverse_Hex_Bytes(QString strHex)
{
    QString strOut;
    for (int i = strHex.length() - 2; i >= 0; i -= 2)
        strOut += strHex.mid(i, 2);
    return strOut;
}

float Float_From_Bits(quint32 uBits)
{
    float f = 0.0f;
    std::memcpy(&f, &uBits, sizeof f);
    return f;
}

float Hex_To_Float(QString strHex)
{
    return Float_From_Bits(static_cast<quint32>(strHex.toInt(nullptr, 16)));
}

double Hex_To_Double(QString strHex)
{
    const qint64 bits = strHex.toLongLong(nullptr, 16);
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

QString Float_To_Hex(QString strDecimal)
{
    const float f = strDecimal.toFloat();
    qint32 bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return signedToHex(bits);
}

QString Int_To_Hex(QString strDecimal) { return signedToHex(strDecimal.toInt(nullptr, 10)); }

QString Double_To_Hex(QString strDecimal)
{
    const double d = strDecimal.toDouble();
    qint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return signedToHex(bits);
}

QString Add_Hex_Spaces(QString strHex)
{
    QString strOut;
    for (int i = 0; i < strHex.length(); i += 2)
        strOut += strHex.mid(i, 2) + QLatin1Char(' ');
    return strOut.toUpper();
}

int Hex_Digit_Value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

double Rounding(double dValue, int nExponent)
{
    qDebug() << "Rounding" << dValue << nExponent;
    if (nExponent > 0)
        return dValue;
    const double p = std::pow(10.0, -nExponent);
    // Halves go away from zero on both sides, and in double so that large values
    // cannot overflow an int on the way.
    const double r = std::trunc(dValue * p + (dValue < 0 ? -0.5 : 0.5)) / p;
    return r == 0.0 ? 0.0 : r;
}

void Sleep_MSec(int nMSec)
{
    if (nMSec <= 0)
        return;
    if (g_bSleepWithoutWaiting) {
        QCoreApplication::processEvents();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The timer only wakes the blocking event processing at the deadline; the
    // loop itself never spins while nothing happens.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(nMSec);
    while (clock.elapsed() < nMSec) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!wake.isActive() && clock.elapsed() < nMSec)
            wake.start(static_cast<int>(nMSec - clock.elapsed()));
    }
}

void setSleepWithoutWaiting(bool skip) { g_bSleepWithoutWaiting = skip; }
