#include "modbuslink.h"

#include "parameterstore.h"

#include <algorithm>

namespace {

QByteArray reversedGroups(const QByteArray &bytes, int groupSize)
{
    QByteArray result = bytes;
    for (int from = 0; from + groupSize <= result.size(); from += groupSize)
        std::reverse(result.begin() + from, result.begin() + from + groupSize);
    return result;
}

} // namespace

QByteArray ModbusLink::readBack(const QByteArray &written) const
{
    switch (conversion) {
    case Copy:
        break;
    case LowByteFirst:
        return ParameterStore::byteRegister(written.isEmpty() ? 0 : quint8(written.back()));
    case ReverseFours:
        return reversedGroups(written, 4);
    case ReverseWhole:
        return reversedGroups(written, int(written.size()));
    }
    return written;
}
