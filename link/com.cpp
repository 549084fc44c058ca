#include "com.h"

#include "linkstate.h"
#include "log.h"
#include "portlist.h"

const QString strFrameTail = QStringLiteral("04 CF 5F FF ");
const QString strProbeFrame = QStringLiteral("FF FF FF FF FF 02 80 00 00 82 ");
const QString strProbeFrameTail = QStringLiteral("FF FF FF FF FF 02 80 00 00 82 04 CF 5F FF ");

com *pCom = nullptr;

namespace {

// The byte count of a command-128 frame is one byte and holds the inner command
// plus eight bytes of inner header.
constexpr int kMaxInnerBytes = 255 - 8;

} // namespace

QString Inner_Sum_Check(QString strFrame)
{
    int nSum = 0;
    for (int p = 42; p < strFrame.length(); p += 3)
        nSum += strFrame.mid(p, 2).toInt(nullptr, 16);
    // The gauge checks the low byte of the sum, also for sums of 0x1000 and more.
    return QStringLiteral("%1 ").arg(nSum & 0xff, 2, 16, QLatin1Char('0')).toUpper();
}

QString Hart_Xor_Check(QString strFrame)
{
    int nXor = 0;
    for (int p = 15; p < strFrame.length(); p += 3)
        nXor ^= strFrame.mid(p, 2).toInt(nullptr, 16);
    return QStringLiteral("%1 ").arg(nXor, 2, 16, QLatin1Char('0')).toUpper();
}

com *com::Get_Instance()
{
    if (!pCom)
        pCom = new com;
    return pCom;
}

void com::Release_Instance()
{
    delete pCom;
    pCom = nullptr;
}

QString com::Build_Frame(const QString &strInner, bool bWrite, bool bTail)
{
    const int nInnerBytes = strInner.length() / 3;
    if (nInnerBytes > kMaxInnerBytes)
        return QString();

    const QString strCount = QStringLiteral("%1").arg(nInnerBytes + 8, 2, 16, QLatin1Char('0')).toUpper();
    QString strFrame = QStringLiteral("FF FF FF FF FF A2 ");
    const QString &strAddr = comInfo.strLongAddr;
    for (int i = 0; i < strAddr.length(); i += 2)
        strFrame += strAddr.mid(i, 2) + QLatin1Char(' ');
    strFrame += QStringLiteral("00 80 ") + strCount + QLatin1Char(' ');
    strFrame += bWrite ? QStringLiteral("FE 53 ") : QStringLiteral("FE 47 ");
    strFrame += strCount + QStringLiteral(" 00 00 ");
    strFrame += Inner_Sum_Check(strFrame) + QStringLiteral("00 ");
    strFrame += strInner;
    strFrame += Inner_Sum_Check(strFrame);
    strFrame += Hart_Xor_Check(strFrame);
    if (bTail)
        strFrame += strFrameTail;

    Log::Get_Instance()->Write_Log(strFrame);
    return strFrame;
}

QString com::Build_Hart_Read_Frame(QString strInner) { return Build_Frame(strInner, false, true); }
QString com::Build_Hart_Write_Frame(QString strInner) { return Build_Frame(strInner, true, true); }
QString com::Build_Hart_Std_Read_Frame(QString strInner) { return Build_Frame(strInner, false, false); }
QString com::Build_Hart_Std_Write_Frame(QString strInner) { return Build_Frame(strInner, true, false); }

QString com::Port_Name_At(int nIndex, QString strWhich)
{
    const QList<SerialPortEntry> ports = serialPortList();
    if (nIndex < 0 || nIndex >= ports.size())
        return QStringLiteral("nokey");
    if (strWhich == QLatin1String("key"))
        return ports.at(nIndex).location;
    if (strWhich == QLatin1String("value"))
        return ports.at(nIndex).name;
    return QString();
}
