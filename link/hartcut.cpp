#include "hartcut.h"

#include "hartreplydata.h"

namespace {

constexpr unsigned char kShortDelimiter = 0x06;
constexpr unsigned char kWriteOperation = 'S';
// Offsets from the delimiter.
constexpr int kOperationAt = 12;
constexpr int kCommandAt = 18;
// The probe's answer: manufacturer id and device type, then the device id.
constexpr int kMakerAndTypeAt = 7;
constexpr int kDeviceIdAt = 15;
constexpr int kProbeReplyBytes = 19;

QString hexOf(const QByteArray &ba) { return QString::fromLatin1(ba.toHex()); }

} // namespace

HartCut Cut_Hart_Reply(const QByteArray &baReceived, const HartFound &found)
{
    HartCut cut;
    if (found.nStart < 0 || found.nDelimiter < found.nStart || found.nEnd > baReceived.size())
        return cut;
    const QByteArray baFrame = baReceived.mid(found.nStart, found.nEnd - found.nStart);
    const int d = found.nDelimiter - found.nStart;
    if (d >= baFrame.size())
        return cut;

    if (static_cast<unsigned char>(baFrame.at(d)) == kShortDelimiter) {
        cut.bShortFrame = true;
        if (baFrame.size() >= d + kProbeReplyBytes)
            cut.strLongAddr
                = (hexOf(baFrame.mid(d + kMakerAndTypeAt, 2)) + hexOf(baFrame.mid(d + kDeviceIdAt, 3)))
                      .toUpper();
        return cut;
    }
    if (d + kOperationAt < baFrame.size() && baFrame.at(d + kOperationAt) == char(kWriteOperation)) {
        cut.bWriteAcknowledged = true;
        return cut;
    }
    if (d + kCommandAt + 1 < baFrame.size())
        cut.lstCommand = QStringList { hexOf(baFrame.mid(d + kCommandAt, 1)),
            hexOf(baFrame.mid(d + kCommandAt + 1, 1)) };
    const HartReplyData data = Hart_Reply_Data(baFrame);
    if (data.bFound)
        cut.strPayload = hexOf(baFrame.mid(data.nStart, data.nCount));
    return cut;
}
