#include "fangzhen.h"

// Not built yet: the page exists with its interface and does nothing.

fangzhen::fangzhen(QWidget *parent)
    : PageBase(2, parent)
{
    resize(521, 511);
}

void fangzhen::Set_Enabled(bool) { }
void fangzhen::Start_Read() { }
void fangzhen::Read_Parameters() { }
void fangzhen::Save_Parameters() { }
void fangzhen::Parse_Read_Reply(QString) { }
void fangzhen::Deliver_Hart_Reply(const QString &strPayload, const QByteArray &)
{
    Parse_Read_Reply(strPayload);
}
