#include "zhenduan.h"

// Not built yet: the page exists with its interface and does nothing.

zhenduan::zhenduan(QWidget *parent)
    : PageBase(1, parent)
{
    resize(521, 511);
}

void zhenduan::Set_Enabled(bool) { }
void zhenduan::Start_Read() { }
void zhenduan::Read_Parameters() { }
void zhenduan::Save_Parameters() { }
void zhenduan::Parse_Read_Reply(QByteArray) { }
void zhenduan::Parse_485_Reply(QByteArray) { }
void zhenduan::Deliver_Hart_Reply(const QString &, const QByteArray &baReceived)
{
    Parse_Read_Reply(baReceived);
}
void zhenduan::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }
