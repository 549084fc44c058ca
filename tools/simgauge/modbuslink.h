#pragma once

#include <QByteArray>

// One write of the gauge's Modbus write map and the read register that gives
// the written value back. The gauge does not always read a value back in the
// form it was written; the conversion says how the read block is made.
struct ModbusLink {
    enum Conversion {
        Copy, // the written bytes as they are
        LowByteFirst, // a written word or int32 read as one byte, then a pad byte
        ReverseFours, // values written least significant byte first, read big-endian
        ReverseWhole, // a double written least significant byte first, read big-endian
    };

    quint8 function;
    quint16 writeRegister;
    quint16 readRegister;
    Conversion conversion;

    QByteArray readBack(const QByteArray &written) const;
};
