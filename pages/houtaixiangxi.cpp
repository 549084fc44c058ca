#include "houtaixiangxi.h"
#include "ui_houtaixiangxi.h"

#include <QtEndian>

namespace {

constexpr int kCounterCount = 11;
constexpr int kCounterBytes = 4;

} // namespace

houtaixiangxi::houtaixiangxi(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::houtaixiangxi)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("QVK-6045-FACTORY"));
    m_lstValueLabels = { ui->label_12, ui->label_13, ui->label_14, ui->label_15, ui->label_16, ui->label_17,
        ui->label_18, ui->label_19, ui->label_20, ui->label_21, ui->label_22 };
}

houtaixiangxi::~houtaixiangxi() { delete ui; }

bool houtaixiangxi::Show_Error_Times(const QByteArray &baBlock)
{
    if (baBlock.size() < kCounterCount * kCounterBytes)
        return false;
    for (int i = 0; i < kCounterCount; ++i) {
        const qint32 nTimes = qFromLittleEndian<qint32>(baBlock.constData() + i * kCounterBytes);
        m_lstValueLabels.at(i)->setText(QString::number(nTimes));
    }
    return true;
}
