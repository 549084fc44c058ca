#ifndef HARTREPLYDATA_H
#define HARTREPLYDATA_H

// Where the data of a HART reply lie among the bytes received, read the way
// the engine reads them: its count of leading preambles, the frame's own byte
// count, and neither the inner sum nor the check byte. The pages that take the
// whole received frame read their values from here and from nowhere else.

#include <QByteArray>

struct HartReplyData {
    bool bFound = false; // a complete long frame
    int nPreambles = 0; // leading 0xFF bytes; the delimiter follows them
    int nStart = 0; // first data byte: after the two command bytes
    int nCount = 0; // data bytes, all inside the frame
};

HartReplyData Hart_Reply_Data(const QByteArray &baReceived);

#endif
