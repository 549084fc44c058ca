#pragma once

#include "gaugecalibration.h"
#include "echocurves.h"
#include "modbuslink.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The gauge's memory. HART values are keyed by the inner command bytes ("11 01");
// a read whose request carries a selector may have a value of its own under the
// command and selector ("3A A0 03"), which writes to the command leave alone.
// The Modbus side has separate read and write maps, as the gauge has: one number
// can name different values in them (0x0004 reads the range and writes the blind
// zone), and the write map is keyed by function and register, because one
// register written with 06 and with 16 names two values (0x0025: the guide
// setting and the filling speed). Writes to the linked registers change the
// register that reads the value back. The curves and the calibration table live
// beside the maps. What each page finds here by default is listed in pagefamilies.h.
class ParameterStore {
public:
    ParameterStore();
    void resetDefaults();

    // HART: command text in any spacing and case ("11 01", "11 01 ", "1101").
    // A lookup takes the value under the longest stored start of the bytes
    // given, at least the two command bytes; an unknown command has an empty value.
    QByteArray hartValue(const QString &command) const;
    void setHartValue(const QString &command, const QByteArray &value);
    float hartFloat(const QString &command) const; // little-endian
    void setHartFloat(const QString &command, float value);

    // Modbus read map.
    bool hasModbusReadBlock(quint16 registerAddress) const;
    QByteArray modbusReadBlock(quint16 registerAddress) const;
    void setModbusReadBlock(quint16 registerAddress, const QByteArray &data);
    void setModbusReadFloat(quint16 registerAddress, float value); // big-endian

    // Modbus write map; storeModbusWrite also updates the linked read register.
    QByteArray modbusWriteBlock(quint8 function, quint16 registerAddress) const;
    QByteArray modbusWriteBlock(quint16 registerAddress) const; // the last write, whichever function
    void storeModbusWrite(quint8 function, quint16 registerAddress, const QByteArray &data);
    void addModbusLinks(const QList<ModbusLink> &links);

    EchoCurves &curves();
    const EchoCurves &curves() const;
    GaugeCalibration &calibration();
    const GaugeCalibration &calibration() const;

    static QByteArray floatLittleEndian(float value);
    static QByteArray floatBigEndian(float value);
    static QByteArray int32LittleEndian(qint32 value);
    static QByteArray int32BigEndian(qint32 value);
    static QByteArray byteRegister(quint8 value); // the value, then a pad byte: read from its first byte
    static float floatFromLittleEndian(const QByteArray &bytes); // 0 when fewer than four bytes
    static QByteArray padded(const QByteArray &bytes, int size); // cut or zero-padded to size

private:
    QHash<QByteArray, QByteArray> m_hart;
    QHash<quint16, QByteArray> m_modbusRead;
    QHash<quint32, QByteArray> m_modbusWrite; // function << 16 | register; function 0: any
    QList<ModbusLink> m_links;
    EchoCurves m_curves;
    GaugeCalibration m_calibration;
};
