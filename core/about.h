#ifndef ABOUT_H
#define ABOUT_H

// The about window: product name, product line and program version.

#include <QWidget>

namespace Ui {
class about;
}

class about : public QWidget
{
    Q_OBJECT
public:
    explicit about(QWidget *parent = nullptr);
    ~about() override;

private:
    Ui::about *ui;
};

#endif
