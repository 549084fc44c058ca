#ifndef BYTEORDER_H
#define BYTEORDER_H

// Byte-order helpers for Modbus payloads (big-endian on the wire; the host is
// little-endian).

void U32_To_Bytes_BE(unsigned int uValue, unsigned char *pOut);
void Float_To_Bytes_BE(float fValue, unsigned char *pOut);
void U16_To_Bytes_BE(unsigned short usValue, unsigned char *pOut);
void Double_To_Bytes_BE(double dValue, unsigned char *pOut);
void U16_To_Bytes(unsigned short usValue, unsigned char *pOut);
void U32_To_Bytes(unsigned int uValue, unsigned char *pOut);
void Float_To_Bytes(float fValue, unsigned char *pOut);
void Double_To_Bytes(double dValue, unsigned char *pOut);

unsigned short Host_U16(unsigned short usValue);
unsigned int Host_U32(unsigned int uValue);
float Host_Float(float fValue);
double Host_Double(double dValue);

unsigned short Swap_U16(unsigned short usValue);
unsigned int Swap_U32(unsigned int uValue);
float Swap_Float(unsigned int uRaw);
double Swap_Double(unsigned int uHigh, unsigned int uLow);

class ByteOrder
{
public:
    ByteOrder();
    ~ByteOrder();
    int Get_Flag() const;
    int Is_True() const;
    int Is_True_2() const;
    int Is_False() const;

private:
    int m_nFlag;
};

#endif
