// The window side of the main window: navigation, Read/Save placement, the
// close question, the hidden backstage entry, dragging, the serial number and
// the small windows it owns.

#include "code39.h"
#include "linkstate.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemiantester.h"

#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

#include <memory>

using T = ZhujiemianTester;

namespace {

// The box the close question opens, as the user saw it.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next modal box: presses the button with that text, or closes the
// box when the text is empty.
class BoxAnswer {
public:
    explicit BoxAnswer(const QString &answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_timer.stop();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            QAbstractButton *pressed = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                seen.buttons << b->text();
                if (b->text() == answer)
                    pressed = b;
            }
            if (answer.isEmpty())
                box->close();
            else if (pressed)
                pressed->click();
            else
                box->close();
        });
        m_timer.start(20);
    }
    SeenBox seen;

private:
    QTimer m_timer;
};

const char *const kNavigation[] = { "BTN_BasicSettings", "BTN_Diagnosis", "BTN_Simulation", "BTN_Service",
    "BTN_Information", "BTN_Calibration" };

QPushButton *button(zhujiemian &w, const char *name)
{
    return w.findChild<QPushButton *>(QLatin1String(name));
}

// A press that goes where a user's would: to the child under the point, from
// which an unaccepted press travels up to the window.
void pressAt(zhujiemian &w, Qt::MouseButton mouseButton, const QPoint &pos)
{
    QWidget *target = w.childAt(pos);
    if (!target)
        target = &w;
    QTest::mousePress(target, mouseButton, {}, target->mapFrom(&w, pos));
}

void releaseAt(zhujiemian &w, Qt::MouseButton mouseButton, const QPoint &pos)
{
    QTest::mouseRelease(&w, mouseButton, {}, pos);
}

} // namespace

class tst_mainwindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheIntroductionPage();
    void formTexts_data();
    void formTexts();
    void navigationShowsThePage_data();
    void navigationShowsThePage();
    void selectionMovesToTheNextButton();
    void rs485HidesHartOnlyPagesAndCurrentRows_data();
    void rs485HidesHartOnlyPagesAndCurrentRows();
    void navigationRefusedWhileAnOperationRuns();
    void closeQuestion_data();
    void closeQuestion();
    void backstageGesture_data();
    void backstageGesture();
    void backstageButtonOpensThePageOnce();
    void dragging_data();
    void dragging();
    void serialNumber_data();
    void serialNumber();
    void aboutWindow_data();
    void aboutWindow();
    void aboutOpensTheSameWindow();
    void waitAnimationAndIntroductionPage();

private:
    std::unique_ptr<zhujiemian> makeWindow(int nProtocol = 0);
    void useEnglish(bool bEnglish);

    QTranslator m_english;
    bool m_bInstalled = false;
    // With no gauge, a page's read ends with "Communication error".
    std::unique_ptr<ModalBoxCloser> m_closer;
};

void tst_mainwindow::init()
{
    resetLinkState();
    useEnglish(false);
    m_closer = std::make_unique<ModalBoxCloser>();
}

void tst_mainwindow::cleanup()
{
    m_closer.reset();
    useEnglish(false);
}

void tst_mainwindow::useEnglish(bool bEnglish)
{
    if (bEnglish && !m_bInstalled) {
        QVERIFY(m_english.load(QStringLiteral(":/English.qm")));
        QCoreApplication::installTranslator(&m_english);
        m_bInstalled = true;
    } else if (!bEnglish && m_bInstalled) {
        QCoreApplication::removeTranslator(&m_english);
        m_bInstalled = false;
    }
}

std::unique_ptr<zhujiemian> tst_mainwindow::makeWindow(int nProtocol)
{
    comInfo.nProtocol = nProtocol;
    auto w = std::make_unique<zhujiemian>();
    // No gauge here: the gauge counts as lost, so a page's request gives up at
    // once instead of waiting for its time-outs.
    T::probeMiss(*w) = 3;
    w->setExitFunction([](int) { QFAIL("the process would have ended"); });
    w->move(100, 50);
    w->show();
    return w;
}

void tst_mainwindow::startsOnTheIntroductionPage()
{
    auto w = makeWindow();
    QCOMPARE(T::pageIndex(*w), 8);
    QVERIFY(T::page(*w, 8)->isVisible());
    for (int i = 0; i <= 6; ++i)
        QVERIFY(!T::page(*w, i)->isVisible());
    Ui::zhujiemian *ui = T::ui(*w);
    QVERIFY(!ui->BTN_Read->isVisible());
    QVERIFY(!ui->BTN_Save->isVisible());
    QVERIFY(!ui->BTN_Backstage->isVisible());
    QVERIFY(!ui->Orra_Mode->isVisible());
    QVERIFY(ui->Current_Level->isVisible());
    for (const char *name : kNavigation) {
        QCOMPARE(button(*w, name)->size(), QSize(327, 60));
        QVERIFY(button(*w, name)->styleSheet().contains(QLatin1String("_0.png")));
    }
    QCOMPARE(w->size(), QSize(952, 652));
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!T::tempTimer(*w)->isActive());
}

void tst_mainwindow::formTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const struct {
        const char *name;
        const char *chinese;
        const char *english;
    } rows[] = {
        { "BTN_Backstage", "后台", "BAD" },
        { "BTN_Save", "保\n存", "S\nA\nV\nE" },
        { "BTN_Read", "读\n取", "R\nE\nA\n D" },
        { "Current_Level", "当前输出", "CURRENT OUTPUT" },
        { "Current_Percent", "料高百分比", "LEVEL PERCENT" },
        { "Space_Level", "当前空高", "CURRENT SPACE" },
        { "Level", "当前料高", "CURRENT LEVEL" },
        { "Board_Temp", "主板温度", "BRD" },
        { "Probe_Temp", "探头温度", "PBE" },
        { "Quorvik", "ORRA", "ORRA" },
        { "Current_Level_Unit", "mA", "mA" },
        { "Board_Temp_Unit", "℃", "℃" },
    };
    for (const auto &row : rows) {
        QTest::addRow("%s zh", row.name) << false << row.name << QString::fromUtf8(row.chinese);
        QTest::addRow("%s en", row.name) << true << row.name << QString::fromUtf8(row.english);
    }
}

void tst_mainwindow::formTexts()
{
    QFETCH(bool, english);
    QFETCH(QString, name);
    QFETCH(QString, text);

    useEnglish(english);
    auto w = makeWindow();
    QObject *widget = w->findChild<QObject *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->property("text").toString(), text);
}

void tst_mainwindow::navigationShowsThePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("selectedStyle");
    QTest::addColumn<bool>("saveShown");
    QTest::addColumn<int>("readY");

    QTest::newRow("basic settings") << "BTN_BasicSettings" << 0 << "border-image: url(:/Image/BaseSet_1.png)"
                                    << true << 230;
    QTest::newRow("diagnosis") << "BTN_Diagnosis" << 1 << "border-image: url(:/Image/diagnosis_1.png)" << true
                               << 230;
    QTest::newRow("simulation") << "BTN_Simulation" << 2 << "border-image: url(:/Image/simulation_1.png)"
                                << true << 230;
    QTest::newRow("service") << "BTN_Service" << 3 << "border-image: url(:/Image/service_1.png)" << true
                             << 230;
    QTest::newRow("information") << "BTN_Information" << 4 << "border-image: url(:/Image/information_1.png)"
                                 << false << 290;
    QTest::newRow("calibration") << "BTN_Calibration" << 5 << "border-image: url(:/Image/calibration_1.png)"
                                 << true << 230;
}

void tst_mainwindow::navigationShowsThePage()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, selectedStyle);
    QFETCH(bool, saveShown);
    QFETCH(int, readY);

    auto w = makeWindow();
    QPushButton *clicked = button(*w, qPrintable(name));
    QTest::mouseClick(clicked, Qt::LeftButton);

    QCOMPARE(T::pageIndex(*w), page);
    for (int i : { 0, 1, 2, 3, 4, 5, 6, 8 })
        QCOMPARE(T::page(*w, i)->isVisible(), i == page);

    Ui::zhujiemian *ui = T::ui(*w);
    QVERIFY(ui->BTN_Read->isVisible());
    QCOMPARE(ui->BTN_Read->geometry(), QRect(892, readY, 35, 104));
    QCOMPARE(ui->BTN_Save->isVisible(), saveShown);
    QCOMPARE(ui->BTN_Save->geometry(), QRect(892, 350, 35, 104));

    QCOMPARE(clicked->size(), QSize(327, 80));
    QCOMPARE(clicked->styleSheet(), selectedStyle);
    // The taller button lies over the top of the next one.
    QCOMPARE(w->childAt(clicked->geometry().bottomLeft() + QPoint(100, -5)), clicked);
    for (const char *other : kNavigation) {
        if (QLatin1String(other) == name)
            continue;
        QCOMPARE(button(*w, other)->size(), QSize(327, 60));
        QVERIFY(button(*w, other)->styleSheet().endsWith(QLatin1String("_0.png); text-align: left;")));
    }
}

void tst_mainwindow::selectionMovesToTheNextButton()
{
    auto w = makeWindow();
    Ui::zhujiemian *ui = T::ui(*w);
    QTest::mouseClick(ui->BTN_Information, Qt::LeftButton);
    QTest::mouseClick(ui->BTN_BasicSettings, Qt::LeftButton);

    QCOMPARE(ui->BTN_Information->size(), QSize(327, 60));
    QCOMPARE(ui->BTN_Information->styleSheet(),
        QStringLiteral("border-image: url(:/Image/information_0.png); text-align: left;"));
    QCOMPARE(ui->BTN_BasicSettings->size(), QSize(327, 80));
    QVERIFY(ui->BTN_Save->isVisible());
    QCOMPARE(ui->BTN_Read->y(), 230);

    // Restoring the window shows the same page with no button selected.
    w->hide();
    w->show();
    QCOMPARE(T::pageIndex(*w), 0);
    QVERIFY(T::page(*w, 0)->isVisible());
    QCOMPARE(ui->BTN_BasicSettings->size(), QSize(327, 60));
}

void tst_mainwindow::rs485HidesHartOnlyPagesAndCurrentRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("simulation") << "BTN_Simulation";
    QTest::newRow("calibration") << "BTN_Calibration";
}

void tst_mainwindow::rs485HidesHartOnlyPagesAndCurrentRows()
{
    QFETCH(QString, name);

    auto w = makeWindow(1);
    Ui::zhujiemian *ui = T::ui(*w);
    for (QWidget *row : { static_cast<QWidget *>(ui->Current_Level),
             static_cast<QWidget *>(ui->Current_Level_Unit), static_cast<QWidget *>(ui->Current_Level_Value),
             static_cast<QWidget *>(ui->Current_Percent), static_cast<QWidget *>(ui->Current_Percent_Unit),
             static_cast<QWidget *>(ui->Current_Percent_Value) })
        QVERIFY2(!row->isVisible(), qPrintable(row->objectName()));
    QVERIFY(ui->Space_Level->isVisible());
    QVERIFY(ui->Probe_Temp_Value->isVisible());

    QTest::mouseClick(ui->BTN_Diagnosis, Qt::LeftButton);
    QTest::mouseClick(button(*w, qPrintable(name)), Qt::LeftButton);
    QCOMPARE(T::pageIndex(*w), 1);
    QVERIFY(T::page(*w, 1)->isVisible());
    QCOMPARE(ui->BTN_Diagnosis->size(), QSize(327, 80));
    QCOMPARE(button(*w, qPrintable(name))->size(), QSize(327, 60));
}

void tst_mainwindow::navigationRefusedWhileAnOperationRuns()
{
    auto w = makeWindow();
    Ui::zhujiemian *ui = T::ui(*w);
    QTest::mouseClick(ui->BTN_Service, Qt::LeftButton);
    QCOMPARE(T::pageIndex(*w), 3);

    w->Set_All_Enabled(false);
    QCOMPARE(T::enabled(*w), 0);
    QVERIFY(!ui->BTN_Read->isEnabled());
    QVERIFY(!ui->BTN_Save->isEnabled());
    QVERIFY(ui->BTN_Diagnosis->isEnabled());
    QTest::mouseClick(ui->BTN_Diagnosis, Qt::LeftButton);
    ui->BTN_Backstage->click();
    QCOMPARE(T::pageIndex(*w), 3);
    QVERIFY(T::page(*w, 3)->isVisible());
    QCOMPARE(ui->BTN_Service->size(), QSize(327, 80));
    QCOMPARE(ui->BTN_Diagnosis->size(), QSize(327, 60));

    w->Set_All_Enabled(true);
    QVERIFY(ui->BTN_Read->isEnabled());
    QTest::mouseClick(ui->BTN_Diagnosis, Qt::LeftButton);
    QCOMPARE(T::pageIndex(*w), 1);
}

void tst_mainwindow::closeQuestion_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("exits");

    const QString en = QStringLiteral("Do you want to quit the program?");
    const QStringList enButtons { QStringLiteral("Yes"), QStringLiteral("No") };
    const QStringList zhButtons { QStringLiteral("是"), QStringLiteral("否") };
    QTest::newRow("en yes") << true << "Yes"
                            << "Quit" << en << enButtons << true;
    QTest::newRow("en no") << true << "No"
                           << "Quit" << en << enButtons << false;
    QTest::newRow("en box closed") << true << ""
                                   << "Quit" << en << enButtons << false;
    QTest::newRow("zh yes") << false << "是"
                            << "退出程序"
                            << "确认退出程序" << zhButtons << true;
    QTest::newRow("zh no") << false << "否"
                           << "退出程序"
                           << "确认退出程序" << zhButtons << false;
}

void tst_mainwindow::closeQuestion()
{
    QFETCH(bool, english);
    QFETCH(QString, answer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(bool, exits);

    m_closer.reset();
    useEnglish(english);
    zhujiemian::Set_Language_Flag(!english);
    auto w = makeWindow();
    int nExitStatus = -1;
    w->setExitFunction([&nExitStatus](int nStatus) { nExitStatus = nStatus; });
    T::tempTimer(*w)->start(10000);

    BoxAnswer box(answer);
    QTest::mouseClick(T::ui(*w)->BTN_Close, Qt::LeftButton);

    QCOMPARE(box.seen.title, title);
    QCOMPARE(box.seen.text, text);
    QCOMPARE(box.seen.icon, QMessageBox::Question);
    QStringList seenButtons = box.seen.buttons;
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
    if (exits) {
        QCOMPARE(nExitStatus, 0);
        QVERIFY(!T::tempTimer(*w)->isActive());
    } else {
        QCOMPARE(nExitStatus, -1);
        QVERIFY(w->isVisible());
        QVERIFY(T::tempTimer(*w)->isActive());
    }
}

void tst_mainwindow::backstageGesture_data()
{
    // R: right click in the middle of the square; a and z: its corners;
    // o and u: right clicks just left of and just above it; L: left click in it.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("shown");

    QTest::newRow("five clicks") << "RRRRR" << false;
    QTest::newRow("sixth press shows") << "RRRRRR" << true;
    QTest::newRow("stays shown") << "RRRRRRRR" << true;
    QTest::newRow("corners count") << "aazzaz" << true;
    QTest::newRow("outside left restarts") << "RRRRRoR" << false;
    QTest::newRow("outside above restarts") << "RRRRRuR" << false;
    QTest::newRow("left click restarts") << "RRRRRLR" << false;
    QTest::newRow("count again after a restart") << "RRRRRLRRRRRR" << true;
    QTest::newRow("other press hides") << "RRRRRRo" << false;
}

void tst_mainwindow::backstageGesture()
{
    QFETCH(QString, clicks);
    QFETCH(bool, shown);

    auto w = makeWindow();
    const QMap<QChar, QPair<Qt::MouseButton, QPoint>> points {
        { QLatin1Char('R'), { Qt::RightButton, QPoint(925, 625) } },
        { QLatin1Char('a'), { Qt::RightButton, QPoint(900, 600) } },
        { QLatin1Char('z'), { Qt::RightButton, QPoint(951, 651) } },
        { QLatin1Char('o'), { Qt::RightButton, QPoint(899, 625) } },
        { QLatin1Char('u'), { Qt::RightButton, QPoint(925, 599) } },
        { QLatin1Char('L'), { Qt::LeftButton, QPoint(925, 625) } },
    };
    // The square lies on the status strip: its labels must let the presses through.
    QVERIFY(qobject_cast<QLabel *>(w->childAt(925, 625)));

    for (const QChar c : clicks) {
        const auto [mouseButton, pos] = points.value(c);
        pressAt(*w, mouseButton, pos);
        releaseAt(*w, mouseButton, pos);
    }
    QCOMPARE(T::ui(*w)->BTN_Backstage->isVisible(), shown);
}

void tst_mainwindow::backstageButtonOpensThePageOnce()
{
    auto w = makeWindow();
    Ui::zhujiemian *ui = T::ui(*w);
    QTest::mouseClick(ui->BTN_Diagnosis, Qt::LeftButton);
    for (int i = 0; i < 6; ++i) {
        pressAt(*w, Qt::RightButton, QPoint(925, 625));
        releaseAt(*w, Qt::RightButton, QPoint(925, 625));
    }
    QVERIFY(ui->BTN_Backstage->isVisible());
    QCOMPARE(w->childAt(ui->BTN_Backstage->geometry().center()), ui->BTN_Backstage);

    QTest::mouseClick(ui->BTN_Backstage, Qt::LeftButton);
    QCOMPARE(T::pageIndex(*w), 6);
    QVERIFY(T::page(*w, 6)->isVisible());
    QVERIFY(!T::page(*w, 1)->isVisible());
    QVERIFY(!ui->BTN_Backstage->isVisible());
    QCOMPARE(T::backstageClicks(*w), 0);
    for (const char *name : kNavigation)
        QCOMPARE(button(*w, name)->size(), QSize(327, 60));
    QVERIFY(ui->BTN_Save->isVisible());

    // One more right press is not enough again.
    pressAt(*w, Qt::RightButton, QPoint(925, 625));
    QVERIFY(!ui->BTN_Backstage->isVisible());
}

void tst_mainwindow::dragging_data()
{
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("moves");

    QTest::newRow("top strip") << int(Qt::LeftButton) << QPoint(400, 40) << true;
    QTest::newRow("lowest row of the strip") << int(Qt::LeftButton) << QPoint(300, 79) << true;
    QTest::newRow("below the strip") << int(Qt::LeftButton) << QPoint(300, 80) << false;
    QTest::newRow("page area") << int(Qt::LeftButton) << QPoint(600, 300) << false;
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(400, 40) << false;
}

void tst_mainwindow::dragging()
{
    QFETCH(int, mouseButton);
    QFETCH(QPoint, press);
    QFETCH(bool, moves);

    auto w = makeWindow();
    const QPoint start = w->pos();
    const auto button = Qt::MouseButton(mouseButton);
    pressAt(*w, button, press);

    const QPoint to = press + QPoint(50, 20);
    QMouseEvent move(
        QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &move);
    releaseAt(*w, button, to);

    QCOMPARE(w->pos(), moves ? start + QPoint(50, 20) : start);
}

void tst_mainwindow::serialNumber_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("none yet") << QByteArray() << QString() << QString();
    QTest::newRow("seven") << QByteArray("ABC-123") << "ABC-123"
                           << "ABC-123";
    QTest::newRow("full field, no terminator") << QByteArray("1234567890ABC") << "1234567890ABC"
                                               << "1234567890ABC";
    QTest::newRow("ends at the first zero") << QByteArray("AB\0CD", 5) << "AB"
                                            << "AB";
    QTest::newRow("lower case shown, not encoded") << QByteArray("ab12") << "ab12"
                                                   << "12";
}

void tst_mainwindow::serialNumber()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, shown);
    QFETCH(QString, encoded);

    auto w = makeWindow();
    std::memcpy(T::deviceCode(*w), field.constData(), std::min<qsizetype>(field.size(), 13));
    const QImage image = w->grab().toImage();

    QCOMPARE(T::ui(*w)->Series_Num->text(), shown);
    QCOMPARE(T::barcode(*w), code39Modules(encoded));
    for (const QRect &bar : code39Bars(code39Modules(encoded))) {
        QCOMPARE(image.pixelColor(bar.topLeft()), QColor(Qt::black));
        QCOMPARE(image.pixelColor(bar.bottomRight()), QColor(Qt::black));
    }
}

void tst_mainwindow::aboutWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("productLine");
    QTest::addColumn<QString>("caption");

    QTest::newRow("english") << 0 << "About KVR-120"
                             << "120GHZ FMCW Radar Operational SoftWare"
                             << "Version";
    QTest::newRow("chinese") << 1 << "关于KVR-120"
                             << "120GHZ FMCW 雷达操作软件"
                             << "版本：";
}

void tst_mainwindow::aboutWindow()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, productLine);
    QFETCH(QString, caption);

    useEnglish(language == 0);
    comInfo.nLanguage = language;
    about window;
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label_6"))->text(), productLine);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label_3"))->text(), caption);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label_5"))->text(), QStringLiteral("1.0.7"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("KVR-120"));
    for (const char *hidden : { "label_4", "label_4_Value", "Address", "Address_Value" })
        QVERIFY(window.findChild<QLabel *>(QLatin1String(hidden))->isHidden());
    QCOMPARE(window.minimumSize(), QSize(450, 350));
    QCOMPARE(window.maximumSize(), QSize(450, 350));
}

void tst_mainwindow::aboutOpensTheSameWindow()
{
    auto w = makeWindow();
    Ui::zhujiemian *ui = T::ui(*w);
    QTest::mouseClick(ui->BTN_Introduction, Qt::LeftButton);
    about *window = T::aboutWindow(*w);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    window->close();
    QTest::mouseClick(ui->BTN_Introduction, Qt::LeftButton);
    QVERIFY(window->isVisible());
    int nAboutWindows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        nAboutWindows += qobject_cast<about *>(top) != nullptr;
    QCOMPARE(nAboutWindows, 1);
    QCOMPARE(T::pageIndex(*w), 8);
}

void tst_mainwindow::waitAnimationAndIntroductionPage()
{
    {
        loading standalone;
        QCOMPARE(int(standalone.windowFlags()), 0x80b);
        QVERIFY(standalone.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(standalone.size(), QSize(72, 72));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(standalone.pos(), QPoint(screen.width() / 2 - 36, screen.height() / 2 - 36));
    }

    // The main window's own: a hidden child whose animation runs only while it is shown.
    auto w = makeWindow();
    loading *wait = T::loadingWindow(*w);
    QCOMPARE(wait->parentWidget(), w.get());
    QVERIFY(!wait->isWindow());
    QVERIFY(!wait->isVisible());
    const QLabel *label = wait->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label && label->movie());
    QVERIFY(label->movie()->isValid());
    QCOMPARE(label->movie()->state(), QMovie::NotRunning);
    w->show();
    wait->show();
    QCOMPARE(label->movie()->state(), QMovie::Running);
    wait->hide();
    QCOMPARE(label->movie()->state(), QMovie::NotRunning);

    const QLabel *picture = T::introductionPage(*w)->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(picture && !picture->pixmap().isNull());
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
