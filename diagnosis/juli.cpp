#include "juli.h"

// Not built yet: the page exists with its interface and does nothing.

juli::juli(QWidget *parent)
    : PageBase(5, parent)
{
    resize(521, 511);
}

void juli::Set_Enabled(bool) { }
void juli::Start_Read() { }
void juli::Read_Parameters() { }
void juli::Save_Parameters() { }
void juli::Parse_Read_Reply(QString) { }
void juli::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &) { Parse_Read_Reply(strPayload); }
