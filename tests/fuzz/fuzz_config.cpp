// The configuration file as the previous run (or anyone) left it.

#include "config.h"
#include "fuzzsupport.h"
#include "linkstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the system offers it: a file per run is the slow part.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/fuzz_config-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/fuzz_config-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("config.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    nCfgLoaded = 0;
    Read_Config_File(path);
    FUZZ_ASSERT(nCfgLoaded == 1);
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype firstEnd = all.indexOf('\n');
    // Only lines that end within the bytes read count.
    const bool bFirstLineRead
        = size <= size_t(kMaxConfigBytes) || (firstEnd >= 0 && firstEnd < kMaxConfigBytes);
    if (!bFirstLineRead && !all.contains('\r')) {
        FUZZ_ASSERT(nCfgLanguage == 0 && nCfgProtocol == 0 && nCfgPort == 0);
        return 0;
    }
    const QList<QByteArray> lines = all.split('\n');
    // A first line that is not a number leaves the language at 0.
    bool ok = false;
    const int first = lines.value(0).trimmed().toInt(&ok, 10);
    if (bFirstLineRead && !lines.value(0).contains('\r') && ok)
        FUZZ_ASSERT(nCfgLanguage == first);
    return 0;
}
