#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the fuzz targets share: an assertion that stays on in every build,
// an independent CRC to check the program's against, and cutting the input
// into the pieces a serial line would deliver.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#define FUZZ_ASSERT(condition)                                                                               \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

// Bit by bit, as the Modbus protocol describes it: no table shared with the program.
inline quint16 referenceCrc16(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The frame with its CRC appended, low byte first.
inline QByteArray withReferenceCrc(QByteArray frame)
{
    const quint16 crc = referenceCrc16(frame);
    frame += char(crc & 0xFF);
    frame += char(crc >> 8);
    return frame;
}

inline bool hasGoodCrc(const QByteArray &frame)
{
    const int n = int(frame.size());
    if (n < 3)
        return false;
    return referenceCrc16(frame.left(n - 2))
        == quint16(quint8(frame.at(n - 2)) | (quint8(frame.at(n - 1)) << 8));
}

// Reads the input front to back; past its end every read gives 0.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    quint8 byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    QByteArray rest() const
    {
        return m_pos < m_size
            ? QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos))
            : QByteArray();
    }

    // The rest of the input in one to three pieces, as bursts separated by silence.
    QList<QByteArray> pieces()
    {
        const quint8 count = byte();
        const quint8 cut1 = byte();
        const quint8 cut2 = byte();
        return split(rest(), count, cut1, cut2);
    }

    // Bytes made from the input in one to three pieces, the cuts taken from the input.
    QList<QByteArray> pieces(const QByteArray &all)
    {
        const quint8 count = byte();
        const quint8 cut1 = byte();
        const quint8 cut2 = byte();
        return split(all, count, cut1, cut2);
    }

private:
    static QList<QByteArray> split(const QByteArray &all, quint8 count, quint8 cut1, quint8 cut2)
    {
        const int n = int(all.size());
        if (count % 3 == 0)
            return { all };
        int a = cut1 % (n + 1);
        if (count % 3 == 1)
            return { all.left(a), all.mid(a) };
        int b = cut2 % (n + 1);
        if (a > b)
            std::swap(a, b);
        return { all.left(a), all.mid(a, b - a), all.mid(b) };
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

#endif
