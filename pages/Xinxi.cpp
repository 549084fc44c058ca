#include "Xinxi.h"

// Not built yet: the page exists with its interface and does nothing.

Xinxi::Xinxi(QWidget *parent)
    : PageBase(4, parent)
{
    resize(521, 511);
}

void Xinxi::Set_Enabled(bool) { }
void Xinxi::Start_Read() { }
void Xinxi::Read_Parameters() { }
void Xinxi::Save_Parameters() { }
void Xinxi::Parse_Read_Reply(QString) { }
void Xinxi::Parse_485_Reply(QByteArray) { }
void Xinxi::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &)
{
    Parse_Read_Reply(strPayload);
}
void Xinxi::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }
