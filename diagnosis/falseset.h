#ifndef FALSESET_H
#define FALSESET_H

#include <QMetaType>

// The false-echo operation chosen in the dialog: the index of its combo box,
// the operation byte of the HART command and byte 0 of the RS-485 payload.
enum FalseSet : unsigned char {
    FalseSet_New = 0,
    FalseSet_Update = 1,
    FalseSet_Delete = 2,
    FalseSet_Edit = 3
};
Q_DECLARE_METATYPE(FalseSet)

#endif
