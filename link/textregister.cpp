#include "textregister.h"

#include <algorithm>
#include <cstring>

namespace {

// Larger than any day, month or year a QDate takes, and far from overflowing.
constexpr qint64 kBeyondAnyDate = 100000000;

bool isScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One "%d" from nPos (nWidth 0: no limit). False when no digit came; nPos then
// stands where the scan stopped.
bool scanNumber(const QByteArray &baText, int &nPos, int nWidth, int &nValue)
{
    while (nPos < baText.size() && isScanSpace(baText.at(nPos)))
        ++nPos;
    const int nEnd = nWidth > 0 ? std::min<int>(baText.size(), nPos + nWidth) : baText.size();
    bool bNegative = false;
    if (nPos < nEnd && (baText.at(nPos) == '-' || baText.at(nPos) == '+')) {
        bNegative = baText.at(nPos) == '-';
        ++nPos;
    }
    qint64 nNumber = 0;
    int nDigits = 0;
    while (nPos < nEnd && baText.at(nPos) >= '0' && baText.at(nPos) <= '9') {
        nNumber = std::min(nNumber * 10 + (baText.at(nPos) - '0'), kBeyondAnyDate);
        ++nPos;
        ++nDigits;
    }
    if (nDigits == 0)
        return false;
    nValue = static_cast<int>(bNegative ? -nNumber : nNumber);
    return true;
}

bool scanDash(const QByteArray &baText, int &nPos)
{
    if (nPos >= baText.size() || baText.at(nPos) != '-')
        return false;
    ++nPos;
    return true;
}

} // namespace

bool Text_Register_Bytes(const unsigned char *pData, int nCount, int nBytes, QByteArray &baText)
{
    const int nTaken = std::max(0, std::min(nCount, nBytes));
    if (nTaken < nBytes && std::memchr(pData, 0, static_cast<size_t>(nTaken)) == nullptr)
        return false;
    baText = QByteArray(reinterpret_cast<const char *>(pData), nTaken);
    baText.append(QByteArray(nBytes - nTaken, '\0'));
    return true;
}

QDate Text_Register_Date(const QByteArray &baBytes)
{
    const int nZero = baBytes.indexOf('\0');
    const QByteArray baText = nZero < 0 ? baBytes : baBytes.first(nZero);
    int nPos = 0;
    int nYear = 0, nMonth = 0, nDay = 0;
    if (!scanNumber(baText, nPos, 4, nYear) || !scanDash(baText, nPos) || !scanNumber(baText, nPos, 0, nMonth)
        || !scanDash(baText, nPos) || !scanNumber(baText, nPos, 0, nDay))
        return QDate(); // a number not read is 0, and no date has a 0 in it
    return QDate(nYear, nMonth, nDay);
}
