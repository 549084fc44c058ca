#include "pagebase.h"

PageBase::PageBase(QWidget *parent)
    : QWidget(parent)
{
}
