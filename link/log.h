#ifndef LOG_H
#define LOG_H

// Append-only traffic log "log.txt": every HART frame built, every reply examined.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class Log : public QObject
{
public:
    Log(QObject *parent, QString strFileName);

    static Log *Get_Instance();

    void Write_Log(QString strMessage);
    void Append_To_File(QString strMessage);

    // How the user is told that the log cannot be opened or written. The link
    // layer shows no window itself; the windows install a handler that does not
    // block the exchange in progress. The handler is called once per run, for
    // whichever failure comes first.
    using FailureHandler = std::function<void(const QString &strText)>;
    static void setFailureHandler(FailureHandler handler);
    // Lets a test see the notice again after a failure was reported.
    static void resetFailureNotice();

private:
    QString m_strFileName;
    QDateTime m_dtCreated;
};

#endif
