#ifndef CONFIG_H
#define CONFIG_H

// "config.txt": three lines of decimal integers (language, device type, port
// index) left by the previous run.

#include <QString>
#include <QtGlobal>

// The file is three short lines of one number each: no more than this many
// bytes of it are read, and a line that does not end within them is not read.
constexpr qint64 kMaxConfigBytes = 256;

// Reads the file into nCfgLanguage, nCfgProtocol, nCfgPort and nCfgLoaded.
// Anything but a regular file counts as missing.
void Read_Config_File(const QString &strPath = QStringLiteral("config.txt"));

// Registers a font file with the application and returns its family (cached by path).
QString Load_Font_Family(QString strPath);

#endif
