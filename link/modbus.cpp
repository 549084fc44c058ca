#include "modbus.h"

#include "linkstate.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<unsigned short, 256> makeCrcTable()
{
    std::array<unsigned short, 256> table {};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned short crc = static_cast<unsigned short>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<unsigned short>((crc >> 1) ^ 0xA001) : static_cast<unsigned short>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<unsigned short, 256> kTable = makeCrcTable();

constexpr int kMaxWriteRegisters = 123;

QByteArray header(unsigned char ucAddr, unsigned char ucFunc, unsigned short usComm, unsigned short usWord)
{
    QByteArray ba;
    ba.append(static_cast<char>(ucAddr));
    ba.append(static_cast<char>(ucFunc));
    ba.append(static_cast<char>(usComm >> 8));
    ba.append(static_cast<char>(usComm & 0xff));
    ba.append(static_cast<char>(usWord >> 8));
    ba.append(static_cast<char>(usWord & 0xff));
    return ba;
}

unsigned char slaveAddress()
{
    return static_cast<unsigned char>(nSlaveAddr & 0xff);
}

void appendBigEndian(QByteArray &ba, const unsigned char *pBytes, int n)
{
    for (int i = n - 1; i >= 0; --i)
        ba.append(static_cast<char>(pBytes[i]));
}

} // namespace

const unsigned short usCrc16Table[256] = {
#define ROW(i) kTable[i], kTable[i + 1], kTable[i + 2], kTable[i + 3], kTable[i + 4], kTable[i + 5], kTable[i + 6], kTable[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

unsigned short Crc16_Calc(const unsigned char *pData, int nLength, unsigned short usInit,
                          const unsigned short *pTable)
{
    unsigned short crc = usInit;
    for (int i = 0; i < nLength; ++i)
        crc = static_cast<unsigned short>((crc >> 8) ^ pTable[(crc ^ pData[i]) & 0xff]);
    return crc;
}

unsigned short Crc16_Modbus(const unsigned char *pData, int nLength)
{
    return Crc16_Calc(pData, nLength, 0xFFFF, usCrc16Table);
}

unsigned short Crc16_Modbus_2(const unsigned char *pData, int nLength)
{
    return Crc16_Calc(pData, nLength, 0xFFFF, usCrc16Table);
}

void modbus::Append_Crc(unsigned char *pBuf, unsigned char ucLength)
{
    const unsigned short crc = Crc16_Modbus(pBuf, ucLength);
    pBuf[ucLength] = static_cast<unsigned char>(crc & 0xff);
    pBuf[ucLength + 1] = static_cast<unsigned char>(crc >> 8);
}

QByteArray modbus::Finish(QByteArray baFrame, unsigned char *pBuf, int &nLen, int nExpected)
{
    const unsigned short crc
        = Crc16_Modbus(reinterpret_cast<const unsigned char *>(baFrame.constData()), baFrame.size());
    baFrame.append(static_cast<char>(crc & 0xff));
    baFrame.append(static_cast<char>(crc >> 8));

    nLen = baFrame.size();
    if (pBuf)
        std::memcpy(pBuf, baFrame.constData(), std::min<int>(nLen, kModbusCallerBufferSize));
    if (nExpected >= 0)
        nRecvLen = nExpected;
    request.ucFunc = static_cast<unsigned char>(baFrame.at(1));
    request.usComm = static_cast<unsigned short>((static_cast<unsigned char>(baFrame.at(2)) << 8)
                                                 | static_cast<unsigned char>(baFrame.at(3)));
    baSendFrame = baFrame;
    return baFrame;
}

QByteArray modbus::Get_Address_Frame(unsigned char *pBuf, int &nLen)
{
    return Finish(header(0x01, 0x03, 0x0100, 0x0001), pBuf, nLen, 6);
}

QByteArray modbus::Read_Value_Frame(unsigned char *pBuf, int &nLen, int nSelect)
{
    unsigned short usComm = 0x0300;
    int nExpected = 9;
    switch (nSelect) {
    case 0:
        usComm = 0x0000;
        nExpected = 7;
        break;
    case 1:
        usComm = 0x0001;
        nExpected = 7;
        break;
    case 3:
        usComm = 0x1111;
        nExpected = 7;
        break;
    default:
        break;
    }
    return Finish(header(slaveAddress(), 0x03, usComm, 0x0002), pBuf, nLen, nExpected);
}

QByteArray modbus::Read_Registers_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm,
                                        unsigned short usCount)
{
    int nExpected = -1; // other registers keep the previous expectation
    if (usComm >= 4 && usComm <= 8)
        nExpected = 9;
    else if (usComm == 26 || usComm == 43)
        nExpected = 6;
    else if (usComm == 36)
        nExpected = 7;
    else if (usComm >= 38 && usComm <= 41)
        nExpected = 18;
    else if (usComm == 51)
        nExpected = 10;
    else if (usComm == 63)
        nExpected = 8;
    return Finish(header(slaveAddress(), 0x03, usComm, usCount), pBuf, nLen, nExpected);
}

QByteArray modbus::Write_Register_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm,
                                        unsigned short usValue)
{
    return Finish(header(slaveAddress(), 0x06, usComm, usValue), pBuf, nLen, 8);
}

QByteArray modbus::Write_Coil_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned short usValue)
{
    return Finish(header(slaveAddress(), 0x05, usComm, usValue), pBuf, nLen, 8);
}

QByteArray modbus::Write_U16_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned short usValue)
{
    QByteArray ba = header(slaveAddress(), 0x10, usComm, 1);
    ba.append(static_cast<char>(2));
    ba.append(static_cast<char>(usValue >> 8));
    ba.append(static_cast<char>(usValue & 0xff));
    return Finish(ba, pBuf, nLen, 8);
}

QByteArray modbus::Write_Double_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, double dValue)
{
    QByteArray ba = header(slaveAddress(), 0x10, usComm, 4);
    ba.append(static_cast<char>(8));
    unsigned char bytes[8];
    std::memcpy(bytes, &dValue, sizeof bytes);
    ba.append(reinterpret_cast<const char *>(bytes), 8); // host order, as the gauge expects it
    return Finish(ba, pBuf, nLen, 8);
}

QByteArray modbus::Write_Int_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, int nValue)
{
    QByteArray ba = header(slaveAddress(), 0x10, usComm, 2);
    ba.append(static_cast<char>(4));
    unsigned char bytes[4];
    std::memcpy(bytes, &nValue, sizeof bytes);
    appendBigEndian(ba, bytes, 4);
    return Finish(ba, pBuf, nLen, 8);
}

QByteArray modbus::Write_Float_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, float fValue)
{
    QByteArray ba = header(slaveAddress(), 0x10, usComm, 2);
    ba.append(static_cast<char>(4));
    unsigned char bytes[4];
    std::memcpy(bytes, &fValue, sizeof bytes);
    appendBigEndian(ba, bytes, 4);
    return Finish(ba, pBuf, nLen, 8);
}

QByteArray modbus::Write_Bytes_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned char ucCount,
                                     const unsigned char *pData)
{
    if (ucCount > kMaxWriteRegisters) {
        nLen = 0;
        baSendFrame.clear();
        return QByteArray();
    }
    QByteArray ba = header(slaveAddress(), 0x10, usComm, ucCount);
    ba.append(static_cast<char>(2 * ucCount));
    ba.append(reinterpret_cast<const char *>(pData), 2 * ucCount);
    return Finish(ba, pBuf, nLen, 8);
}
