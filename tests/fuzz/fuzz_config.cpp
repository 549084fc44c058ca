// The configuration file as the previous run (or anyone) left it, as given and
// with its first line padded with blanks up to the bound and one byte past it.

#include "config.h"
#include "fuzzsupport.h"
#include "linkstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Read {
    int nLanguage, nProtocol, nPort, nLoaded;
    bool operator==(const Read &other) const
    {
        return nLanguage == other.nLanguage && nProtocol == other.nProtocol && nPort == other.nPort
            && nLoaded == other.nLoaded;
    }
};

Read readFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(content);
    file.close();
    nCfgLanguage = nCfgProtocol = nCfgPort = nCfgLoaded = 7;
    Read_Config_File(path);
    return { nCfgLanguage, nCfgProtocol, nCfgPort, nCfgLoaded };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // In memory where the system offers it: a file per run is the slow part.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/fuzz_config-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/fuzz_config-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("config.txt"));
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const Read missing { 0, 0, 0, 0 };

    const Read read = readFile(path, all);
    // A file that the bound would cut counts as missing, never as zeros loaded.
    if (all.size() > kMaxConfigBytes) {
        FUZZ_ASSERT(read == missing);
        return 0;
    }
    FUZZ_ASSERT(read.nLoaded == 1);
    const QList<QByteArray> lines = all.split('\n');
    // A first line that is not a number leaves the language at 0.
    bool ok = false;
    const int first = lines.value(0).trimmed().toInt(&ok, 10);
    if (!lines.value(0).contains('\r') && ok)
        FUZZ_ASSERT(read.nLanguage == first);

    // Blanks in front of the first line: one byte past the bound the file is
    // missing, and up to it they change nothing (unless the file begins with a
    // byte-order mark, or a byte that could begin one, which they would hide).
    const QByteArray padding(kMaxConfigBytes - all.size(), ' ');
    FUZZ_ASSERT(readFile(path, padding + ' ' + all) == missing);
    if (all.isEmpty() || (all.at(0) != '\0' && quint8(all.at(0)) < 0x80))
        FUZZ_ASSERT(readFile(path, padding + all) == read);
    return 0;
}
