#ifndef CONFIG_H
#define CONFIG_H

// "config.txt": three lines of decimal integers (language, device type, port
// index) left by the previous run.

#include <QString>
#include <QtGlobal>

// The file is three short lines of one number each, but a hand-edited one may
// carry blanks or leading zeros: far more than any such file, and a file
// longer than this counts as missing rather than being cut.
constexpr qint64 kMaxConfigBytes = 64 * 1024;

// Reads the file into nCfgLanguage, nCfgProtocol, nCfgPort and nCfgLoaded.
// Anything but a regular file, and a file longer than kMaxConfigBytes, counts
// as missing.
void Read_Config_File(const QString &strPath = QStringLiteral("config.txt"));

// Registers a font file with the application and returns its family (cached by path).
QString Load_Font_Family(QString strPath);

#endif
