#ifndef RS485FIND_H
#define RS485FIND_H

// Finds, in the bytes received so far, the gauge's answer to the Modbus RTU
// request in flight. Noise in front of it (an adapter's byte at the bus turn),
// a late answer to an earlier request and anything that fails the checks are
// passed over; what could still grow into the answer is kept for the next burst.
//
// A candidate is a frame that starts with the address asked and the function
// asked, is as long as its shape says (03: byte count + 5; 05, 06 and 16: 8;
// an exception, function | 0x80: 5), echoes the register asked (05, 06, 16),
// carries one data byte when it answers the address request, and ends in a good
// CRC; it passes Check_485_Reply. A reply to 03 names no register, so a late
// answer to another read can pass all of this. The gauge answers in the order
// it was asked, so of several candidates the last one in the buffer is the
// answer and those in front of it are late.
//
// The engine searches at each end of silence (400 ms without a byte) while
// the request waits, and once more when its wait is over. A lone byte equal
// to the address asked behind the last candidate is what an adapter leaves on
// the line as the bus turns round: at an end of silence it is noise, and the
// last candidate is the answer at once. The address with the function asked
// behind the last candidate is another matter: a gauge leaves no silence
// inside a frame, but an adapter can hold back the rest of one, and then that
// is this request's own answer on its way, the candidate in front of it a
// late answer to an earlier read. So is a possible beginning in front of the
// last candidate: its frame would be long enough to hold the candidate, which
// would then be bytes of its data. Taking the candidate would hand the page
// the wrong bytes, so either keeps the search waiting for the rest of its
// frame while the request still waits. Once the wait is over a beginning in
// front of the candidate is noise, and the candidate is the answer; an answer
// begun behind it that never came whole leaves the request without one, as a
// late answer is no answer to it. With no candidate at all, every possible
// beginning is kept for the next burst. An answer that has begun (the address
// with the function asked or its exception) is waited for past the request's
// fixed wait, to a bound, so that its rest can still come.

#include <QByteArray>

// The request in flight, as far as its answer shows it.
struct Rs485Asked {
    bool bValid = false; // a request this search knows the answer's shape of
    unsigned char ucAddress = 0;
    unsigned char ucFunc = 0;
    unsigned short usComm = 0;
};

// From the frame as it was written.
Rs485Asked Rs485_Asked_By(const QByteArray &baRequest);

// The connection probe: register 0x0100 read from address 01.
Rs485Asked Rs485_Address_Probe();

enum class Rs485Verdict {
    Reply,
    Exception, // the gauge refused the request
    Waiting // nothing in the buffer answers (yet)
};

struct Rs485Found {
    Rs485Verdict verdict = Rs485Verdict::Waiting;
    int nStart = 0; // Reply, Exception: the answer is nLength bytes from here
    int nLength = 0;
    int nKeepFrom = 0; // Waiting: the bytes before this can be dropped
    bool bAnswerBegun = false; // Waiting: a frame of the shape asked has begun, not whole yet
};

enum class Rs485Search {
    WhileWaiting, // at each end of silence during the request's wait
    WaitOver // the request's wait has ended: nothing more belongs to it
};

Rs485Found Find_485_Reply(
    const QByteArray &baReceived, const Rs485Asked &asked, Rs485Search search = Rs485Search::WhileWaiting);

#endif
