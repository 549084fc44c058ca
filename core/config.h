#ifndef CONFIG_H
#define CONFIG_H

// "config.txt": three lines of decimal integers (language, device type, port
// index) left by the previous run.

#include <QString>

// Reads the file into nCfgLanguage, nCfgProtocol, nCfgPort and nCfgLoaded.
void Read_Config_File(const QString &strPath = QStringLiteral("config.txt"));

// Registers a font file with the application and returns its family (cached by path).
QString Load_Font_Family(QString strPath);

#endif
