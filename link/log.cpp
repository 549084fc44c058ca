#include "log.h"

#include "localfile.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace {

Log::FailureHandler &failureHandler()
{
    static Log::FailureHandler handler;
    return handler;
}

bool g_bFailureReported = false;

// Once per run, whichever failure comes first: a log that cannot be opened or
// written stays so for every record after it.
void reportFailure(const QString &strText)
{
    if (g_bFailureReported)
        return;
    g_bFailureReported = true;
    if (failureHandler())
        failureHandler()(strText);
}

} // namespace

Log::Log(QObject *parent, QString strFileName)
    : QObject(parent)
    , m_strFileName(strFileName)
    , m_dtCreated(QDateTime::currentDateTime())
{
}

Log *Log::Get_Instance()
{
    static Log instance(nullptr, QStringLiteral("log.txt"));
    return &instance;
}

void Log::Write_Log(QString strMessage)
{
    qDebug().noquote() << strMessage;
    Append_To_File(strMessage);
}

void Log::Append_To_File(QString strMessage)
{
    // Not a FIFO, which would hold the exchange until a reader came, nor a device.
    QFile file(m_strFileName);
    if (!Open_Regular_File_For_Writing(file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "Log文件不存在";
        reportFailure(QObject::tr("打开Log文件失败！"));
        return;
    }
    QTextStream stream(&file);
    // The time goes in first, so "%1" inside a message is never replaced.
    stream << QStringLiteral("[%1] %2\n")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss zzz")),
                       strMessage);
    stream << "\r\n";
    stream.flush();
    // The file buffers what the stream hands it: a full disk shows only when
    // the bytes reach the system.
    if (stream.status() != QTextStream::Ok || !file.flush()) {
        qDebug() << "Log文件写入失败";
        reportFailure(QObject::tr("写入Log文件失败！"));
    }
}

void Log::setFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void Log::resetFailureNotice()
{
    g_bFailureReported = false;
}
