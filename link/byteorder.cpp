#include "byteorder.h"

#include <cstring>

namespace {

template <typename T>
void bigEndian(T value, unsigned char *pOut)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned i = 0; i < sizeof(T); ++i)
        pOut[i] = bytes[sizeof(T) - 1 - i];
}

} // namespace

void U32_To_Bytes_BE(unsigned int uValue, unsigned char *pOut) { bigEndian(uValue, pOut); }
void Float_To_Bytes_BE(float fValue, unsigned char *pOut) { bigEndian(fValue, pOut); }
void U16_To_Bytes_BE(unsigned short usValue, unsigned char *pOut) { bigEndian(usValue, pOut); }
void Double_To_Bytes_BE(double dValue, unsigned char *pOut) { bigEndian(dValue, pOut); }

void U16_To_Bytes(unsigned short usValue, unsigned char *pOut) { std::memcpy(pOut, &usValue, sizeof usValue); }
void U32_To_Bytes(unsigned int uValue, unsigned char *pOut) { std::memcpy(pOut, &uValue, sizeof uValue); }
void Float_To_Bytes(float fValue, unsigned char *pOut) { std::memcpy(pOut, &fValue, sizeof fValue); }
void Double_To_Bytes(double dValue, unsigned char *pOut) { std::memcpy(pOut, &dValue, sizeof dValue); }

unsigned short Host_U16(unsigned short usValue) { return usValue; }
unsigned int Host_U32(unsigned int uValue) { return uValue; }
float Host_Float(float fValue) { return fValue; }
double Host_Double(double dValue) { return dValue; }

unsigned short Swap_U16(unsigned short usValue)
{
    return static_cast<unsigned short>((usValue >> 8) | (usValue << 8));
}

unsigned int Swap_U32(unsigned int uValue)
{
    return (uValue >> 24) | ((uValue >> 8) & 0xff00u) | ((uValue << 8) & 0xff0000u) | (uValue << 24);
}

float Swap_Float(unsigned int uRaw)
{
    const unsigned int bits = Swap_U32(uRaw);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double Swap_Double(unsigned int uHigh, unsigned int uLow)
{
    unsigned char bytes[8];
    std::memcpy(bytes, &uHigh, 4);
    std::memcpy(bytes + 4, &uLow, 4);
    unsigned char reversed[8];
    for (int i = 0; i < 8; ++i)
        reversed[i] = bytes[7 - i];
    double d;
    std::memcpy(&d, reversed, sizeof d);
    return d;
}

ByteOrder::ByteOrder()
    : m_nFlag(1)
{
}

ByteOrder::~ByteOrder() { }

int ByteOrder::Get_Flag() const { return m_nFlag; }
int ByteOrder::Is_True() const { return 1; }
int ByteOrder::Is_True_2() const { return 1; }
int ByteOrder::Is_False() const { return 0; }
