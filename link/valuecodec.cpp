#include "valuecodec.h"

#include "hexconv.h"
#include "linkstate.h"

#include <cmath>
#include <cstring>
#include <type_traits>

QString Hart_Float_Text(const QString &strPayload)
{
    return QString::number(Hex_To_Float(Reverse_Hex_Bytes(strPayload)), 'f', 3);
}

float Hart_Signed_Float(const QString &strPayload, int nPos)
{
    return Float_From_Bits(Reverse_Hex_Bytes(strPayload.mid(nPos, 8)).toUInt(nullptr, 16));
}

namespace {

quint32 hartBits(const QString &strPayload)
{
    return Reverse_Hex_Bytes(strPayload.left(8)).toUInt(nullptr, 16);
}

constexpr quint32 kSignBit = 0x80000000u;

} // namespace

QString Hart_Magnitude_Text(const QString &strPayload, int nDecimals)
{
    return QString::number(Float_From_Bits(hartBits(strPayload) & ~kSignBit), 'f', nDecimals);
}

QString Hart_Signed_Float_Text(const QString &strPayload, int nDecimals)
{
    const QString strMagnitude = Hart_Magnitude_Text(strPayload, nDecimals);
    const bool bNegative = (hartBits(strPayload) & kSignBit) != 0;
    // "-0.000" would tell the user of a sign the value does not have.
    if (!bNegative || strMagnitude == QString::number(0.0, 'f', nDecimals))
        return strMagnitude;
    return QLatin1Char('-') + strMagnitude;
}

QString Hart_Unsigned_Text(const QString &strPayload)
{
    return QString::number(Reverse_Hex_Bytes(strPayload).toInt(nullptr, 16), 10);
}

int Hart_Code(const QString &strHex)
{
    if (strHex.length() < 2)
        return -1;
    bool ok = false;
    const int nCode = strHex.left(2).toInt(&ok, 16);
    return ok ? nCode : -1;
}

int Hart_Code_At(const QString &strPayload, int nIndex) { return Hart_Code(strPayload.mid(2 * nIndex, 2)); }

QString Hart_Text(const QString &strPayload)
{
    QString strText;
    if (strPayload.length() < 3)
        return strText;
    for (int i = 0; i + 2 < strPayload.length(); i += 2) {
        const QString strPair = strPayload.mid(i, 2);
        if (strPair == QLatin1String("00"))
            break;
        strText += QChar::fromLatin1(static_cast<char>(strPair.toInt(nullptr, 16)));
    }
    return strText;
}

QString Hart_Tag_Text(const QString &strPayload)
{
    constexpr int kMaxTag = 14;
    QString strTag;
    for (int i = 0; i + 1 < strPayload.length() && strTag.length() < kMaxTag; i += 2) {
        const int nByte = strPayload.mid(i, 2).toInt(nullptr, 16);
        if (nByte == 0)
            break;
        strTag += QChar::fromLatin1(static_cast<char>(nByte));
    }
    return strTag;
}

int Hart_Integer(const QString &strHex, int nBytes, bool bSigned)
{
    if (nBytes < 1 || nBytes > 2 || strHex.length() < 2 * nBytes)
        return 0;
    const int nValue = Reverse_Hex_Bytes(strHex.left(2 * nBytes)).toInt(nullptr, 16);
    const int nBits = 8 * nBytes;
    if (bSigned && nValue >= (1 << (nBits - 1)))
        return nValue - (1 << nBits);
    return nValue;
}

QString Hart_Float_Data(const QString &strValue)
{
    return Add_Hex_Spaces(Hart_Float_Payload(strValue.toFloat()));
}

QString Hart_Float_Payload(float fValue)
{
    // The four bytes of the float, whatever its value: a sign bit or a small
    // exponent must not shorten or lengthen the data.
    quint32 uBits = 0;
    std::memcpy(&uBits, &fValue, sizeof uBits);
    return Reverse_Hex_Bytes(QStringLiteral("%1").arg(uBits, 8, 16, QLatin1Char('0')));
}

QString Hart_U16_Data(unsigned short usValue)
{
    const QString strHex = Reverse_Hex_Bytes(QStringLiteral("%1").arg(usValue, 4, 16, QLatin1Char('0')));
    return strHex.left(2) + QLatin1Char(' ') + strHex.mid(2) + QLatin1Char(' ');
}

QString Hart_Byte_Data(int nValue)
{
    return QStringLiteral("%1 ").arg(nValue & 0xff, 2, 16, QLatin1Char('0'));
}

QString Hart_Int_From_Byte_Data(int nValue) { return Hart_Byte_Data(nValue) + QStringLiteral("00 00 00 "); }

QString Hart_Text_Data(const QString &strText, int nBytes)
{
    QString strData;
    const QByteArray baText = strText.toLatin1();
    for (const char c : baText)
        strData += QStringLiteral("%1 ").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    for (int i = baText.size(); i < nBytes; ++i)
        strData += QStringLiteral("00 ");
    return strData;
}

QString Hart_Block_Data(const QByteArray &baBytes) { return Add_Hex_Spaces(Hart_Block_Payload(baBytes)); }

QString Hart_Block_Payload(const QByteArray &baBytes)
{
    QString strHex;
    for (const char c : baBytes)
        strHex += QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    return strHex;
}

float Be_Float(const unsigned char *pData) { return Float_From_Bits(Be_U32(pData)); }

float Le_Float(const unsigned char *pData) { return Float_From_Bits(Le_U32(pData)); }

unsigned short Be_U16(const unsigned char *pData)
{
    return static_cast<unsigned short>(pData[0] * 256 + pData[1]);
}

unsigned int Be_U32(const unsigned char *pData)
{
    return (static_cast<unsigned int>(pData[0]) << 24) | (static_cast<unsigned int>(pData[1]) << 16)
        | (static_cast<unsigned int>(pData[2]) << 8) | static_cast<unsigned int>(pData[3]);
}

unsigned int Le_U32(const unsigned char *pData)
{
    return (static_cast<unsigned int>(pData[3]) << 24) | (static_cast<unsigned int>(pData[2]) << 16)
        | (static_cast<unsigned int>(pData[1]) << 8) | static_cast<unsigned int>(pData[0]);
}

LengthUnit Rs485_Length_Unit() { return nUnit == 1 ? LengthUnit::Metres : LengthUnit::Feet; }

LengthUnit Hart_Length_Unit() { return nHartUnit == 1 ? LengthUnit::Feet : LengthUnit::Metres; }

double Unit_Factor(LengthUnit unit) { return unit == LengthUnit::Feet ? 0.3048 : 1.0; }

QString Unit_Name(LengthUnit unit)
{
    return unit == LengthUnit::Feet ? QStringLiteral("ft") : QStringLiteral("m");
}

double Metres_To_Shown(double dMetres, LengthUnit unit) { return dMetres / Unit_Factor(unit); }

double Length_Unit_Factor() { return Unit_Factor(Rs485_Length_Unit()); }

float Length_From_Gauge(float fMetres)
{
    return static_cast<float>(Rounding(fMetres / Length_Unit_Factor(), -3));
}

float Length_To_Gauge(float fShown)
{
    return static_cast<float>(Rounding(fShown * Length_Unit_Factor(), -4));
}

namespace {

// An empty field leaves its value alone; anything that does not read whole as
// a finite number is refused.
template <typename Number, typename Parse>
FieldNumber fieldNumber(const QString &strText, Number &value, Parse parse)
{
    if (strText.trimmed().isEmpty())
        return FieldNumber::Empty;
    bool ok = false;
    const Number n = parse(strText, &ok);
    if (!ok)
        return FieldNumber::Invalid;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(n))
            return FieldNumber::Invalid;
    }
    value = n;
    return FieldNumber::Valid;
}

} // namespace

FieldNumber Field_Float(const QString &strText, float &fValue)
{
    return fieldNumber(strText, fValue, [](const QString &s, bool *ok) { return s.toFloat(ok); });
}

FieldNumber Field_Int(const QString &strText, int &nValue)
{
    return fieldNumber(strText, nValue, [](const QString &s, bool *ok) { return s.toInt(ok, 10); });
}

FieldNumber Field_Double(const QString &strText, double &dValue)
{
    return fieldNumber(strText, dValue, [](const QString &s, bool *ok) { return s.toDouble(ok); });
}

QString Latin1_Until_Zero(const unsigned char *pBytes, int nSize)
{
    int n = 0;
    while (n < nSize && pBytes[n] != 0)
        ++n;
    return QString::fromLatin1(reinterpret_cast<const char *>(pBytes), n);
}
