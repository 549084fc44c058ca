#include "peizhi.h"
#include "ui_peizhi.h"

#include "calibrationsettings.h"
#include "fieldcheck.h"
#include "linkstate.h"

peizhi::peizhi(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::peizhi)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Show_Settings();
}

peizhi::~peizhi() { delete ui; }

void peizhi::Show_Settings()
{
    ui->Statistical_time_Value->setText(strStatisticalTime);
    ui->Range_of_Error_Value->setText(strRangeOfError);
    ui->Multiple_of_Error_Value->setText(strMultipleOfError);
}

void peizhi::on_BTN_Cancel_clicked()
{
    Show_Settings();
    close();
}

void peizhi::on_BTN_OK_clicked()
{
    const QString strTime = ui->Statistical_time_Value->text();
    const QString strError = ui->Range_of_Error_Value->text();
    const QString strMultiple = ui->Multiple_of_Error_Value->text();
    if (!Statistical_Time_Valid(strTime) || !Range_Of_Error_Valid(strError)
        || !Multiple_Of_Error_Valid(strMultiple)) {
        Warn_Invalid_Number(this);
        return;
    }
    strStatisticalTime = strTime;
    strRangeOfError = strError;
    strMultipleOfError = strMultiple;
    emit Show_Message_Signal(QObject::tr("配置成功！"));
    close();
}
