#include "fuwu.h"

// Not built yet: the page exists with its interface and does nothing.

fuwu::fuwu(QWidget *parent)
    : PageBase(3, parent)
{
    resize(521, 511);
}

void fuwu::Set_Enabled(bool) { }
void fuwu::Start_Read() { }
void fuwu::Read_Parameters() { }
void fuwu::Save_Parameters() { }
void fuwu::Parse_Read_Reply(QString) { }
void fuwu::Parse_485_Reply(QByteArray) { }
void fuwu::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) { Parse_Read_Reply(strPayload); }
void fuwu::Deliver_485_Reply(const QByteArray &baFrame) { Parse_485_Reply(baFrame); }
