#ifndef LOADING_H
#define LOADING_H

// The wait animation: a small translucent frameless window with a running
// spinner. Its users make it their child and show or close it around a wait.

#include <QWidget>

class QLabel;
class QMovie;

class loading : public QWidget {
    Q_OBJECT
public:
    explicit loading(QWidget *parent = nullptr);
    ~loading() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *label = nullptr;
    QMovie *pMovie = nullptr;
};

#endif
