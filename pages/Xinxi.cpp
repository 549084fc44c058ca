#include "Xinxi.h"

// Not built yet: the page exists with its interface and does nothing.

Xinxi::Xinxi(QWidget *parent)
    : PageBase(parent)
{
    resize(521, 511);
}

void Xinxi::Set_Enabled(bool) { }
void Xinxi::Start_Read() { }
void Xinxi::Read_Parameters() { }
void Xinxi::Save_Parameters() { }
void Xinxi::Parse_Read_Reply(QString) { }
void Xinxi::Parse_485_Reply(QByteArray) { }
