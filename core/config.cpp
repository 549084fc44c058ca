#include "config.h"

#include "linkstate.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QTextStream>

void Read_Config_File(const QString &strPath)
{
    nCfgLanguage = 0;
    nCfgProtocol = 0;
    nCfgPort = 0;
    nCfgLoaded = 0;
    // Only a regular file: opening a FIFO nobody writes would block the start-up,
    // and a device such as /dev/zero never ends.
    QFile file(strPath);
    if (!QFileInfo(strPath).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "配置文件不存在";
        return;
    }
    // A file that the bound would cut (or that has grown past it since its size
    // was taken) is not read at all: a line cut or left out would be read as a
    // zero, a choice nobody made.
    const bool bFits = file.size() <= kMaxConfigBytes;
    const QByteArray baContent = bFits ? file.read(kMaxConfigBytes) : QByteArray();
    if (!bFits || !file.atEnd()) {
        qDebug() << "配置文件不存在";
        return;
    }
    QTextStream stream(baContent);
    int nLine = 0;
    while (!stream.atEnd()) {
        const int nValue = stream.readLine().toInt(nullptr, 10);
        switch (nLine++) {
        case 0:
            nCfgLanguage = nValue;
            break;
        case 1:
            nCfgProtocol = nValue;
            break;
        case 2:
            nCfgPort = nValue;
            break;
        default:
            break;
        }
    }
    nCfgLoaded = 1;
}

QString Load_Font_Family(QString strPath)
{
    static QHash<QString, QString> cache;
    const auto it = cache.constFind(strPath);
    if (it != cache.constEnd())
        return it.value();

    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Open font file error";
        return QString();
    }
    const int nId = QFontDatabase::addApplicationFontFromData(file.readAll());
    const QStringList families = QFontDatabase::applicationFontFamilies(nId);
    QString strFamily;
    if (!families.isEmpty())
        strFamily = families.first();
    if (!strFamily.isEmpty())
        cache.insert(strPath, strFamily);
    return strFamily;
}
