#ifndef LOGIN_H
#define LOGIN_H

// The start-up wizard: language, serial port and device type in three screens,
// then the connection attempt with the main window's engine and either a way
// back to the port screen or an eight-second countdown to the main window.

#include <QWidget>

class QTimer;
class QTranslator;
class com;
class loading;
class zhujiemian;

namespace Ui {
class login;
}

class login : public QWidget {
    Q_OBJECT

public:
    explicit login(QWidget *parent = nullptr);
    ~login() override;

    void Hide_All_Widgets();
    void Apply_Language();
    void Write_Config_File();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_BTN_NextStep_clicked();
    void on_BTN_Reconnect_clicked();
    void on_BTN_PreviousStep_clicked();
    void Timeout();
    void on_BTN_CloseStep_clicked();

private:
    void Show_Step_Screen(int nScreen);
    void Show_Result_Screen(bool bConnected);
    void Connect_Gauge();

    Ui::login *ui;
    com *pCom = nullptr;
    loading *pLoading = nullptr;
    zhujiemian *pMainWindow = nullptr;
    QTranslator *pTranslator = nullptr;
    QTimer *pCountDownTimer = nullptr;
    int nStep = 0;
    int nTickCount = 0;
    bool bClosedByUser = false;

    int nPressX = 0;
    int nPressY = 0;
    int nOffsetX = 0;
    int nOffsetY = 0;
    unsigned char ucDragging = 0;
};

#endif
