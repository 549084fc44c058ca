#ifndef INTRODUCTION_H
#define INTRODUCTION_H

// The page the main window shows before any other page was chosen: a picture
// of a short introduction to the gauge.

#include <QWidget>

class QLabel;

class introduction : public QWidget
{
    Q_OBJECT
public:
    explicit introduction(QWidget *parent = nullptr);
    ~introduction() override;

private:
    QLabel *label = nullptr;
};

#endif
