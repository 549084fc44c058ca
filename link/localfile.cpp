#include "localfile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

bool Open_Regular_File_For_Writing(QFile &file, QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    // Opened first and looked at after, so that nothing can take the name in
    // between: an ordinary open of a FIFO would wait for a reader, this one
    // fails at once (or, with a reader there, opens what is then refused).
    int nFlags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (mode & QIODevice::Append)
        nFlags |= O_APPEND;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), nFlags, 0666);
    if (fd < 0)
        return false;
    // O_NONBLOCK changes nothing for a regular file. Qt truncates only what it
    // opens by name.
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || ((mode & QIODevice::Truncate) && ::ftruncate(fd, 0) != 0)
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    const QFileInfo info(file.fileName());
    return (!info.exists() || info.isFile()) && file.open(mode);
#endif
}
