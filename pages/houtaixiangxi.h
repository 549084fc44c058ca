#ifndef HOUTAIXIANGXI_H
#define HOUTAIXIANGXI_H

// The error-counter window: eleven self-test and restart counters of the gauge,
// one row each. It is handed the gauge's 44-byte counter block and talks to
// nobody itself.

#include <QList>
#include <QWidget>

class QLabel;

namespace Ui {
class houtaixiangxi;
}

class houtaixiangxi : public QWidget {
    Q_OBJECT
public:
    explicit houtaixiangxi(QWidget *parent = nullptr);
    ~houtaixiangxi() override;

    // Shows the eleven signed 32-bit counters of the block, least significant
    // byte first. A block shorter than 44 bytes is refused and the rows keep
    // what they showed.
    bool Show_Error_Times(const QByteArray &baBlock);

private:
    Ui::houtaixiangxi *ui;
    QList<QLabel *> m_lstValueLabels; // in counter order
};

#endif
