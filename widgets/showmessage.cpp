#include "showmessage.h"

#include "log.h"

#include <QIcon>
#include <QMessageBox>

namespace {

void setUpNotice(QMessageBox &box, const QString &strText)
{
    box.setStyleSheet(QStringLiteral("font:15px;"));
    box.setWindowTitle(QObject::tr("提示"));
    box.setWindowIcon(QIcon(QStringLiteral(":/Image/app.ico")));
    box.setText(strText);
    box.setIcon(QMessageBox::Information);
    box.addButton(QObject::tr("确定"), QMessageBox::ActionRole);
}

} // namespace

void Show_Message(QString strText)
{
    QMessageBox box;
    setUpNotice(box, strText);
    box.exec();
}

void Install_Log_Failure_Notice()
{
    // Shown without a nested event loop: the exchange that tried to log goes on.
    Log::setFailureHandler([](const QString &strText) {
        auto *box = new QMessageBox;
        box->setAttribute(Qt::WA_DeleteOnClose);
        setUpNotice(*box, strText);
        box->open();
    });
}
