#ifndef MODBUS_H
#define MODBUS_H

// Modbus RTU request frames with CRC-16/MODBUS. Every builder also records the
// frame (baSendFrame), its function and register (request) and the reply length
// it expects (nRecvLen), and copies the frame into the caller's buffer.

#include <QByteArray>

// Size of the buffers the pages hand to the builders; nothing is copied beyond it.
constexpr int kModbusCallerBufferSize = 200;

unsigned short Crc16_Modbus(const unsigned char *pData, int nLength);
unsigned short Crc16_Modbus_2(const unsigned char *pData, int nLength);
unsigned short Crc16_Calc(const unsigned char *pData, int nLength, unsigned short usInit,
                          const unsigned short *pTable);
extern const unsigned short usCrc16Table[256];

class modbus
{
public:
    modbus() = default;

    QByteArray Get_Address_Frame(unsigned char *pBuf, int &nLen);
    QByteArray Read_Value_Frame(unsigned char *pBuf, int &nLen, int nSelect);
    QByteArray Read_Registers_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm,
                                    unsigned short usCount);
    QByteArray Write_Register_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm,
                                    unsigned short usValue);
    QByteArray Write_Coil_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned short usValue);
    QByteArray Write_U16_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned short usValue);
    QByteArray Write_Double_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, double dValue);
    QByteArray Write_Int_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, int nValue);
    QByteArray Write_Float_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, float fValue);
    // Refuses more than 123 registers (Modbus' own limit): the frame is then empty.
    QByteArray Write_Bytes_Frame(unsigned char *pBuf, int &nLen, unsigned short usComm, unsigned char ucCount,
                                 const unsigned char *pData);

    static void Append_Crc(unsigned char *pBuf, unsigned char ucLength);

private:
    QByteArray Finish(QByteArray baFrame, unsigned char *pBuf, int &nLen, int nExpected);
};

#endif
