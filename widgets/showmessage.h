#ifndef SHOWMESSAGE_H
#define SHOWMESSAGE_H

#include <QString>

// The program's notice box: "提示", the program icon and one button; modal.
void Show_Message(QString strText);

// Installs the non-blocking notice for a log file that cannot be written.
void Install_Log_Failure_Notice();

#endif
