#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The gauge's memory. HART values are keyed by the two inner command bytes
// ("11 01"). The Modbus side has separate read and write maps keyed by
// register, as the gauge has: one number can name different values in them
// (0x0004 reads the range and writes the blind zone). Writes to the linked
// registers change the register that reads the value back.
class ParameterStore {
public:
    ParameterStore();
    void resetDefaults();

    // HART: command text in any spacing and case ("11 01", "11 01 ", "1101").
    // An unknown command has an empty value.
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
    QByteArray modbusWriteBlock(quint16 registerAddress) const;
    void storeModbusWrite(quint16 registerAddress, const QByteArray &data);

    static QByteArray floatLittleEndian(float value);
    static QByteArray floatBigEndian(float value);
    static QByteArray padded(const QByteArray &bytes, int size); // cut or zero-padded to size

private:
    QHash<QByteArray, QByteArray> m_hart;
    QHash<quint16, QByteArray> m_modbusRead;
    QHash<quint16, QByteArray> m_modbusWrite;
};
