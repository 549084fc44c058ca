#ifndef RS485REPLY_H
#define RS485REPLY_H

// Whether a Modbus RTU reply answers the request in flight. The engine hands
// every reply to the page that owns the operation without looking at it; the
// page uses a reply only when this check passes and treats it as missing
// otherwise.

#include <QByteArray>

enum class Rs485Check {
    Ok,
    TooShort, // not even address, function and CRC
    WrongAddress, // not from the gauge that was asked
    Exception, // function | 0x80: the gauge refused the request
    WrongFunction,
    WrongLength, // 03: not byte count + 5 bytes; 06/16: not an 8-byte echo
    WrongRegister, // 06/16: the echo names another register
    BadCrc
};

// The CRC-16/MODBUS a reply carries in its last two bytes (low byte first)
// and the one computed over the bytes before them.
struct Rs485Crc {
    unsigned short usComputed = 0;
    unsigned short usCarried = 0;
    bool bPresent = false; // the frame is long enough to carry one
    bool Matches() const { return bPresent && usComputed == usCarried; }
};
Rs485Crc Rs485_Reply_Crc(const unsigned char *pFrame, int nCount);

// ucFunc and usComm: the request in flight (message). The address request
// (03 of 0x0100) goes to address 01, every other one to nSlaveAddress.
Rs485Check Check_485_Reply(
    const QByteArray &baFrame, unsigned char ucFunc, unsigned short usComm, int nSlaveAddress);

const char *Rs485_Check_Name(Rs485Check check);

#endif
