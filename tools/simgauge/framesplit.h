#pragma once

// Outcome of looking at the front of the receive buffer: the bytes there are
// not complete yet, form one request of `length` bytes, or are `length` bytes
// of garbage to drop before looking again.
struct FrameSplit {
    enum Status { NeedMore, Complete, Garbage };
    Status status = NeedMore;
    int length = 0;
};
