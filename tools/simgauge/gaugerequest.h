#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One request as the simulated gauge received it, decoded for the tests.
struct GaugeRequest {
    enum Kind {
        HartProbe,
        HartRead,
        HartWrite,
        HartInvalid,
        ModbusRead,
        ModbusWriteSingle,
        ModbusWriteMultiple,
        ModbusInvalid
    };

    Kind kind = HartInvalid;
    QByteArray raw; // every byte of the request as it arrived, preambles and trailer included
    QString reason; // why an invalid request was refused

    // HART
    QString command; // the two inner command bytes as "11 01"
    QByteArray data; // HART: data bytes after the command; Modbus: the written bytes

    // Modbus
    quint8 address = 0;
    quint8 function = 0;
    quint16 registerAddress = 0;
    quint16 count = 0; // registers read or written (1 for functions 05 and 06)

    bool isHart() const { return kind <= HartInvalid; }
    bool isValid() const { return kind != HartInvalid && kind != ModbusInvalid; }
    static QString kindName(Kind kind);
    QString toString() const; // one line, for the command's output and test messages
};

Q_DECLARE_METATYPE(GaugeRequest)
