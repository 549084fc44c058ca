#ifndef PAGEFIELD_H
#define PAGEFIELD_H

// One row of a page's field table: a widget and how its value travels on
// each road. See pagebase.h for how a page declares its table.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A HART reply's payload as the field's value, and the data of its write.
enum class HartValue {
    None, // not on the HART road
    Float, // 4 bytes little-endian; a set sign bit reads as 0; written as a float, request upper-cased
    SignedFloat, // 4 bytes little-endian, sign kept (Decimals); written as a float
    Magnitude, // 4 bytes little-endian, a set sign bit dropped (Decimals); written as a float
    Unsigned, // little-endian unsigned integer; written as 2 bytes, lower-case digits
    Code, // the first byte (a combo's code); written as one byte
    CodeAsInt, // the first byte; written as that byte and "00 00 00 "
    Text, // text up to its 00 byte, the payload's last byte dropped; written as HartBytes bytes, upper-cased
    Date, // text "yyyy-MM-dd" shown in a date field
    Block, // one code per byte for the row's combos; the payload kept raw; written as the block
    Raw // the payload text as it came (HartBytes: the bytes it must hold); never written
};

// An RS-485 reply's data as the field's value (big-endian unless said).
enum class RegValue {
    None, // not on the RS-485 road
    Float,
    Length, // a float in metres, shown in nUnit's unit to three decimals, written in metres to four
    U16,
    U8,
    I8, // one byte, signed
    I32, // four bytes, signed
    Text, // RegBytes bytes, Latin-1 up to the first zero; known once its end came
    Date, // a Text holding the date as "%4d-%d-%d" (Text_Register_Date), shown in a date field
    Block // RegBytes bytes, one code per byte for the row's combos; each byte known once received
};

// How a field is written over RS-485: function 06 (one register, the value as
// an unsigned short) or 16 (with the builder that fits the value).
enum class RegWrite { None, Single06, Multiple16 };

// A combo's codes: what the gauge calls the item at each index. The index is
// the code unless a page says otherwise.
struct CodeMap {
    std::function<int(int)> toIndex; // a code the gauge sent; -1: no item
    std::function<int(int)> toCode; // the index the user chose
    int Index(int nCode) const { return toIndex ? toIndex(nCode) : nCode; }
    int Code(int nIndex) const { return toCode ? toCode(nIndex) : nIndex; }
};

// Code 1 is the first item, code 2 the second, and so on; a code without an
// item leaves the combo without one.
inline CodeMap Codes_From_One()
{
    return { [](int nCode) { return nCode < 1 ? -1 : nCode - 1; }, [](int nIndex) { return nIndex + 1; } };
}

// A range a save checks before it writes anything. Texts hold "%1" for the
// upper limit, or "%1~%2" for both limits as integers.
struct RangeCheck {
    enum Kind { None, Upper, Integer, Length, Float };
    Kind eKind = None;
    std::function<double()> maximum; // Upper: above it by half a unit of the third decimal is refused
    bool bBelowZeroRefused = true; // Upper
    int nMinimum = 0; // Integer
    int nMaximum = 0; // Integer; Length: the most characters
    double dMinimum = 0; // Float: both limits compared in single precision, shown in 'g' format
    double dMaximum = 0;
    bool bEvenUnchanged = false; // checked whenever the field holds a value, changed or not
    QString strChinese;
    QString strEnglish;
};

struct PageField {
    explicit PageField(const char *pWidget = nullptr)
        : strWidget(QString::fromLatin1(pWidget))
    {
    }

    // --- HART: the read chain and the writes, in table order ---
    PageField &Hart(const char *pCommand, HartValue eValue, bool bWritten = true)
    {
        strHartCommand = QString::fromLatin1(pCommand);
        eHart = eValue;
        bHartWritten = bWritten;
        return *this;
    }
    PageField &HartBytes(int nBytes) // a Text's write length; the bytes a Raw reply must hold
    {
        nHartBytes = nBytes;
        return *this;
    }
    // Place among the HART writes when a save writes in another order than the read.
    PageField &HartSaveOrder(int nOrder)
    {
        nHartSaveOrder = nOrder;
        return *this;
    }

    // --- RS-485: place in the read chain (after address and unit), register and count ---
    PageField &Read485(int nOrder, unsigned short usRegister, unsigned short usCount, RegValue eValue)
    {
        nReadOrder = nOrder;
        usReadRegister = usRegister;
        usReadCount = usCount;
        eReg = eValue;
        return *this;
    }
    PageField &RegBytes(int nBytes) // a Text's or Block's bytes taken from the reply
    {
        nRegBytes = nBytes;
        return *this;
    }
    // Codes above this leave the record as it was.
    PageField &MaxCode(int nCode)
    {
        nMaxCode = nCode;
        return *this;
    }
    // Place in the write queue, its id, register and function. nRegisters: the
    // registers a 16 write spans (texts and blocks, padded with zeros).
    PageField &Write485(int nOrder, unsigned char ucId, unsigned short usRegister, RegWrite eWrite,
        unsigned short usRegisters = 0)
    {
        nSaveOrder = nOrder;
        ucSaveId = ucId;
        usWriteRegister = usRegister;
        eRegWrite = eWrite;
        usWriteRegisters = usRegisters;
        return *this;
    }
    // A Length kept as the unit divides it and written as the unit multiplies
    // it, without rounding either way.
    PageField &Unrounded()
    {
        bRoundLength = false;
        return *this;
    }
    // The value's bytes least significant first (16 writes of floats and integers).
    PageField &LeastSignificantFirst()
    {
        bLsbFirst = true;
        return *this;
    }

    // --- showing ---
    PageField &Decimals(int n)
    {
        nDecimals = n;
        return *this;
    }
    // How the RS-485 road shows a float, when not as Decimals: QString::number's format and precision.
    PageField &Shown485(char cFormat, int nPrecision)
    {
        cFormat485 = cFormat;
        nPrecision485 = nPrecision;
        return *this;
    }
    PageField &Codes(CodeMap map) // both roads
    {
        hartCodes = map;
        rs485Codes = std::move(map);
        return *this;
    }
    PageField &Codes485(CodeMap map)
    {
        rs485Codes = std::move(map);
        return *this;
    }
    // A block: its combos in byte order, each with its codes.
    PageField &Block(const QStringList &lstWidgets, const QList<CodeMap> &lstMaps)
    {
        lstBlockWidgets = lstWidgets;
        lstBlockCodes = lstMaps;
        return *this;
    }
    // The sensor tag: strSensorTag follows the HART road, szSensorTag holds it on RS-485.
    PageField &SensorTag()
    {
        bSensorTag = true;
        return *this;
    }

    PageField &Check(RangeCheck range)
    {
        check = std::move(range);
        return *this;
    }

    // --- debug lines ---
    // Of its RS-485 read: the label, then a number's value or the bytes a date came in.
    PageField &ReadLabel(const char *pLabel)
    {
        strReadLabel = QString::fromUtf8(pLabel);
        return *this;
    }
    // Of an RS-485 save: the label and the number it parses from the field.
    PageField &SaveLabel(const char *pLabel)
    {
        strSaveLabel = QString::fromUtf8(pLabel);
        return *this;
    }

    // Whether a save on the HART road or on RS-485 writes this field.
    bool SavedOnHart() const { return !strHartCommand.isEmpty() && bHartWritten; }
    bool SavedOn485() const { return nSaveOrder >= 0 && eRegWrite != RegWrite::None; }

    QString strWidget;

    QString strHartCommand;
    HartValue eHart = HartValue::None;
    bool bHartWritten = false;
    int nHartBytes = 0;
    int nHartSaveOrder = -1;

    int nReadOrder = -1;
    unsigned short usReadRegister = 0;
    unsigned short usReadCount = 0;
    RegValue eReg = RegValue::None;
    int nRegBytes = 0;
    int nMaxCode = -1;

    int nSaveOrder = -1;
    unsigned char ucSaveId = 0;
    unsigned short usWriteRegister = 0;
    RegWrite eRegWrite = RegWrite::None;
    unsigned short usWriteRegisters = 0;
    bool bLsbFirst = false;
    bool bRoundLength = true;

    int nDecimals = 3;
    char cFormat485 = 0;
    int nPrecision485 = 0;
    CodeMap hartCodes;
    CodeMap rs485Codes;
    QStringList lstBlockWidgets;
    QList<CodeMap> lstBlockCodes;
    bool bSensorTag = false;
    RangeCheck check;
    QString strReadLabel;
    QString strSaveLabel;
};

// Range checks by kind.
inline RangeCheck Upper_Limit(std::function<double()> maximum, const QString &strChinese,
    const QString &strEnglish, bool bEvenUnchanged)
{
    RangeCheck range;
    range.eKind = RangeCheck::Upper;
    range.maximum = std::move(maximum);
    range.strChinese = strChinese;
    range.strEnglish = strEnglish;
    range.bEvenUnchanged = bEvenUnchanged;
    return range;
}

// Only the upper limit: a value below zero passes too.
inline RangeCheck Upper_Limit_Only(std::function<double()> maximum, const QString &strChinese,
    const QString &strEnglish, bool bEvenUnchanged)
{
    RangeCheck range = Upper_Limit(std::move(maximum), strChinese, strEnglish, bEvenUnchanged);
    range.bBelowZeroRefused = false;
    return range;
}

// A float between two limits, checked whenever the field holds a value.
inline RangeCheck Float_Range(
    double dMinimum, double dMaximum, const QString &strChinese, const QString &strEnglish)
{
    RangeCheck range;
    range.eKind = RangeCheck::Float;
    range.dMinimum = dMinimum;
    range.dMaximum = dMaximum;
    range.strChinese = strChinese;
    range.strEnglish = strEnglish;
    range.bEvenUnchanged = true;
    return range;
}

inline RangeCheck Integer_Range(
    int nMinimum, int nMaximum, const QString &strChinese, const QString &strEnglish)
{
    RangeCheck range;
    range.eKind = RangeCheck::Integer;
    range.nMinimum = nMinimum;
    range.nMaximum = nMaximum;
    range.strChinese = strChinese;
    range.strEnglish = strEnglish;
    range.bEvenUnchanged = true;
    return range;
}

inline RangeCheck Text_Length(int nMaximum, const QString &strChinese, const QString &strEnglish)
{
    RangeCheck range;
    range.eKind = RangeCheck::Length;
    range.nMaximum = nMaximum;
    range.strChinese = strChinese;
    range.strEnglish = strEnglish;
    range.bEvenUnchanged = true;
    return range;
}

#endif
