#include "responder.h"

#include "modbusframe.h"
#include "pagefamilies.h"

namespace {

constexpr quint8 probeAddress = 0x01;
constexpr quint16 addressRegister = 0x0100;

bool isAddressRegisterRead(const GaugeRequest &request)
{
    return request.kind == GaugeRequest::ModbusRead && request.registerAddress == addressRegister
        && request.count == 1;
}

} // namespace

namespace Responder {

QByteArray hartReply(const GaugeRequest &request, const HartIdentity &identity, ParameterStore &store,
    const QString &commandOverride, bool wrongPacketNumber, bool refused)
{
    const QString replyCommand = commandOverride.isEmpty() ? request.command : commandOverride;
    switch (request.kind) {
    case GaugeRequest::HartProbe:
        return HartFrame::buildProbeReply(identity, request.address);
    case GaugeRequest::HartRead:
        return HartFrame::buildLongReply(identity.longAddress(), 'G', HartFrame::commandBytes(replyCommand),
            refused ? QByteArray()
                    : PageFamilies::hartRead(store, request.command, request.data, wrongPacketNumber));
    case GaugeRequest::HartWrite:
        if (!refused)
            PageFamilies::hartWrite(store, request.command, request.data);
        return HartFrame::buildLongReply(
            identity.longAddress(), 'S', HartFrame::commandBytes(replyCommand), QByteArray());
    default:
        return QByteArray();
    }
}

bool modbusAddressedTo(const GaugeRequest &request, quint8 slaveAddress)
{
    if (!request.isValid() || request.isHart())
        return false;
    return request.address == slaveAddress
        || (request.address == probeAddress && isAddressRegisterRead(request));
}

QByteArray modbusReply(const GaugeRequest &request, ParameterStore &store, quint8 slaveAddress, bool textbook,
    int exceptionCode, bool wrongPacketNumber)
{
    if (exceptionCode >= 0)
        return ModbusFrame::buildException(request.address, request.function, quint8(exceptionCode));

    if (request.kind == GaugeRequest::ModbusRead) {
        // The address register answers with one data byte in both modes: the
        // program takes a byte count of 1 as the sign of the probe reply.
        if (isAddressRegisterRead(request))
            return ModbusFrame::buildReadReply(request.address, QByteArray(1, char(slaveAddress)));
        QByteArray data;
        const bool known = PageFamilies::modbusRead(store, request.registerAddress, &data, wrongPacketNumber);
        if (textbook || !known) {
            const int size = 2 * request.count;
            data = ParameterStore::padded(data, size);
        }
        return ModbusFrame::buildReadReply(request.address, data);
    }

    PageFamilies::modbusWrite(store, request.function, request.registerAddress, request.data);
    return ModbusFrame::buildWriteEcho(request);
}

} // namespace Responder
