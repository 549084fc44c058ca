#ifndef HARTREPLY_H
#define HARTREPLY_H

// Finds, in the bytes received so far, the gauge's answer to the HART request
// in flight. Noise before a frame, our own echo, a frame that fails its check,
// and a late answer to an earlier request are passed over, so that the answer
// can still be found behind them in the same buffer.

#include <QByteArray>

enum class HartVerdict {
    Accepted, // the answer, with code 0 or a warning
    Garbled, // the answer says the gauge received our frame garbled: as no reply
    DeviceError, // the answer carries an error code: the operation ends
    Waiting // nothing in the buffer answers (yet)
};

// Why the last frame looked at was passed over.
enum class HartReject {
    None,
    NoFrame, // no preambles and delimiter (noise only)
    Incomplete, // the frame's end has not arrived yet
    BadCheck, // the XOR of the frame is not 0
    MasterFrame, // a request (our own echo), not an acknowledgement
    OtherAddress,
    NotCommand128,
    NotProbeReply, // a short frame while a command-128 request waits, or not command 0
    TooShort, // no room for the inner command bytes
    OtherCommand, // answers another inner command
    OtherOperation // 'S' for a read or 'G' for a write
};

struct HartFound {
    HartVerdict verdict = HartVerdict::Waiting;
    HartReject reject = HartReject::None;
    int nStart = 0; // first preamble of the frame accepted (or of the one judged)
    int nDelimiter = 0;
    int nEnd = 0; // one past the check byte
    int nKeepFrom = 0; // Waiting: the bytes before this can be dropped
    unsigned char ucResponseCode = 0;
};

// baRequest: the frame as it was written (preambles, delimiter, ...; a trailer
// after the check byte is ignored).
HartFound Find_Hart_Reply(const QByteArray &baReceived, const QByteArray &baRequest);

bool Is_Hart_Warning(unsigned char ucResponseCode);

const char *Hart_Reject_Name(HartReject reject);

#endif
