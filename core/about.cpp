#include "about.h"
#include "ui_about.h"

#include "linkstate.h"

about::about(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::about)
{
    ui->setupUi(this);
    ui->label_4->hide();
    ui->label_4_Value->hide();
    ui->Address->hide();
    ui->Address_Value->hide();
    setWindowTitle(comInfo.nLanguage != 0 ? QObject::tr("关于KVR-120") : QObject::tr("About KVR-120"));
    setFixedSize(450, 350);
}

about::~about() { delete ui; }
