#include "log.h"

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
    QFile file(m_strFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "Log文件不存在";
        if (!g_bFailureReported) {
            g_bFailureReported = true;
            if (failureHandler())
                failureHandler()(QObject::tr("打开Log文件失败！"));
        }
        return;
    }
    QTextStream stream(&file);
    // The time goes in first, so "%1" inside a message is never replaced.
    stream << QStringLiteral("[%1] %2\n")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss zzz")),
                       strMessage);
    stream << "\r\n";
}

void Log::setFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void Log::resetFailureNotice()
{
    g_bFailureReported = false;
}
