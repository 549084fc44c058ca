#ifndef WELCOME_H
#define WELCOME_H

// The splash window: greets the user for three seconds over the start-up
// background, then hands over to the start-up wizard.

#include <QWidget>

class QLabel;
class login;

class welcome : public QWidget {
    Q_OBJECT

public:
    explicit welcome(QWidget *parent = nullptr);
    ~welcome() override;

    // Waits three seconds with the splash live, then shows the wizard and closes.
    void Start_Login();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *PurpleBackground = nullptr;
    QLabel *Content = nullptr;
    login *pLogin = nullptr; // lives as long as the program; not owned by the splash
};

#endif
