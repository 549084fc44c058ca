#include "rs485reply.h"

#include "modbus.h"

namespace {

constexpr unsigned short kAddressRegister = 0x0100;

unsigned char byteAt(const QByteArray &baFrame, int i) { return static_cast<unsigned char>(baFrame.at(i)); }

} // namespace

Rs485Crc Rs485_Reply_Crc(const unsigned char *pFrame, int nCount)
{
    Rs485Crc crc;
    if (nCount < 3)
        return crc;
    crc.bPresent = true;
    crc.usComputed = Crc16_Modbus(pFrame, nCount - 2);
    crc.usCarried = static_cast<unsigned short>(pFrame[nCount - 2] + 256 * pFrame[nCount - 1]);
    return crc;
}

Rs485Check Check_485_Reply(
    const QByteArray &baFrame, unsigned char ucFunc, unsigned short usComm, int nSlaveAddress)
{
    const int n = baFrame.size();
    if (n < 5)
        return Rs485Check::TooShort;

    const bool bAddressRequest = ucFunc == 0x03 && usComm == kAddressRegister;
    const unsigned char ucAddress = bAddressRequest ? 0x01 : static_cast<unsigned char>(nSlaveAddress & 0xff);
    if (byteAt(baFrame, 0) != ucAddress)
        return Rs485Check::WrongAddress;

    const unsigned char ucReplyFunc = byteAt(baFrame, 1);
    if (ucReplyFunc == (ucFunc | 0x80))
        return Rs485Check::Exception;
    if (ucReplyFunc != ucFunc)
        return Rs485Check::WrongFunction;

    if (ucFunc == 0x03) {
        if (n != byteAt(baFrame, 2) + 5)
            return Rs485Check::WrongLength;
    } else {
        if (n != 8)
            return Rs485Check::WrongLength;
        if (byteAt(baFrame, 2) * 256 + byteAt(baFrame, 3) != usComm)
            return Rs485Check::WrongRegister;
    }

    if (!Rs485_Reply_Crc(reinterpret_cast<const unsigned char *>(baFrame.constData()), n).Matches())
        return Rs485Check::BadCrc;
    return Rs485Check::Ok;
}

const char *Rs485_Check_Name(Rs485Check check)
{
    switch (check) {
    case Rs485Check::Ok:
        return "ok";
    case Rs485Check::TooShort:
        return "too short";
    case Rs485Check::WrongAddress:
        return "wrong address";
    case Rs485Check::Exception:
        return "exception";
    case Rs485Check::WrongFunction:
        return "wrong function";
    case Rs485Check::WrongLength:
        return "wrong length";
    case Rs485Check::WrongRegister:
        return "wrong register";
    case Rs485Check::BadCrc:
        return "bad CRC";
    }
    return "";
}
