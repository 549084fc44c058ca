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
// the request waits, and once more when its wait is over. A Modbus RTU gauge
// leaves no such silence inside a frame, so at an end of silence bytes behind
// the last candidate that could begin a frame (a stray byte equal to the
// address asked, the head of a frame cut short) will never grow into one: they
// are noise, and the last candidate is the answer at once. A possible
// beginning in front of the last candidate is another matter: its frame would
// be long enough to hold the candidate, which would then be bytes of its data,
// and taking that would hand the page the wrong bytes. It needs the address,
// the function and a count or register that fit, which noise seldom makes, so
// it keeps the search waiting for the rest of its frame while the request
// still waits; once the wait is over it is noise too, and the last candidate
// is the answer. With no candidate at all, every possible beginning is kept
// for the next burst.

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
};

enum class Rs485Search {
    WhileWaiting, // at each end of silence during the request's wait
    WaitOver // the request's wait has ended: nothing more belongs to it
};

Rs485Found Find_485_Reply(
    const QByteArray &baReceived, const Rs485Asked &asked, Rs485Search search = Rs485Search::WhileWaiting);

#endif
