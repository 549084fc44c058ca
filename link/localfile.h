#ifndef LOCALFILE_H
#define LOCALFILE_H

// The files the program keeps in its working directory ("config.txt",
// "log.txt") are written only when they are regular files.

#include <QFile>
#include <QIODevice>

// Opens file (by its name) for writing with mode when the name leads to a
// regular file, through links or not, or to nothing (the file is then made).
// Anything else (a FIFO, a device such as /dev/full, a directory) is not
// opened and false is returned; the open never waits, not even for a FIFO
// that takes the name in the meantime.
bool Open_Regular_File_For_Writing(QFile &file, QIODevice::OpenMode mode);

#endif
