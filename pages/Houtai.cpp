#include "Houtai.h"

// Not built yet: the page exists with its interface and does nothing.

Houtai::Houtai(QWidget *parent)
    : PageBase(6, parent)
{
    resize(521, 511);
}

void Houtai::Set_Enabled(bool) { }
void Houtai::Start_Read() { }
void Houtai::Read_Parameters() { }
void Houtai::Save_Parameters() { }
void Houtai::Parse_Read_Reply(QByteArray) { }
void Houtai::Parse_485_Reply(QByteArray) { }
void Houtai::Deliver_Hart_Reply(const QString &, const QByteArray &baReceived)
{
    Parse_Read_Reply(baReceived);
}
void Houtai::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }
