#include "introduction.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

introduction::introduction(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("introduction"));
    resize(521, 511);
    setWindowTitle(QCoreApplication::translate("introduction", "Form"));

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(5, 30, 516, 481);
    QFont font = label->font();
    font.setPointSize(10);
    font.setBold(true);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap(QStringLiteral(":/Image/introduction.png")));
}

introduction::~introduction() = default;
