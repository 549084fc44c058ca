#ifndef WIZARDDRIVER_H
#define WIZARDDRIVER_H

// Driving the splash window and the start-up wizard from tests: finding the
// windows, pressing their buttons, naming the screen the wizard shows (by the
// screen table: band, texts and visible controls) and recording the countdown.
// Header-only, so that test executables need nothing more than to include it.

#include "linkstate.h"
#include "loading.h"
#include "login.h"
#include "welcome.h"
#include "zhujiemian.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace wizard {

template <class T> QList<T *> topLevels()
{
    QList<T *> found;
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (auto *t = qobject_cast<T *>(w))
            found.append(t);
    }
    return found;
}

inline login *findWizard()
{
    const auto wizards = topLevels<login>();
    return wizards.isEmpty() ? nullptr : wizards.first();
}

inline zhujiemian *findMainWindow()
{
    const auto windows = topLevels<zhujiemian>();
    return windows.isEmpty() ? nullptr : windows.first();
}

inline QComboBox *combo(QWidget *wizard, const char *name)
{
    return wizard->findChild<QComboBox *>(QString::fromLatin1(name));
}

inline QLabel *label(QWidget *window, const char *name)
{
    return window->findChild<QLabel *>(QString::fromLatin1(name));
}

// Clicks a button of the wizard; false when it is not on the current screen.
inline bool press(QWidget *wizard, const char *name)
{
    auto *button = wizard->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!button || !button->isVisibleTo(wizard))
        return false;
    button->click();
    return true;
}

// Which of the three band pictures the wizard shows: "purple", "red", "green" or "".
inline QString band(QWidget *wizard)
{
    const QPixmap shown = label(wizard, "Welcome")->pixmap();
    if (shown.isNull())
        return QString();
    const QImage image = shown.toImage();
    for (const char *colour : { "purple", "red", "green" }) {
        const QImage candidate(QStringLiteral(":/Image/welcome-%1.png").arg(QLatin1String(colour)));
        if (!candidate.isNull() && candidate.convertToFormat(image.format()) == image)
            return QString::fromLatin1(colour);
    }
    return QStringLiteral("other");
}

// The controls of the screen table that are visible on the wizard, in table order.
inline QStringList visibleControls(QWidget *wizard)
{
    static const char *const names[] = { "StepNum", "StepContent", "Prompt_1", "Prompt_2", "Language",
        "PortName", "Protocol", "CountDown", "BTN_NextStep", "BTN_PreviousStep", "BTN_Reconnect" };
    QStringList visible;
    for (const char *name : names) {
        auto *w = wizard->findChild<QWidget *>(QString::fromLatin1(name));
        if (w && w->isVisibleTo(wizard))
            visible.append(QString::fromLatin1(name));
    }
    const auto animations = wizard->findChildren<loading *>();
    for (loading *l : animations) {
        if (l->isVisibleTo(wizard))
            visible.append(QStringLiteral("loading"));
    }
    return visible;
}

// The screen the wizard shows, by name ("language", "port", "device",
// "connecting", "failure", "success"), or what it shows when no screen matches.
inline QString screen(QWidget *wizard)
{
    struct Screen {
        const char *name;
        const char *band; // nullptr: any
        QStringList visible;
        const char *first;
        const char *second;
    };
    const Screen screens[] = {
        { "language", "purple", { "StepNum", "StepContent", "Language", "BTN_NextStep" }, "STEP 1",
            "Please select your language" },
        { "port", "purple", { "StepNum", "StepContent", "PortName", "BTN_NextStep", "BTN_PreviousStep" },
            "STEP 2", "Please select your COM port" },
        { "device", "purple", { "StepNum", "StepContent", "Protocol", "BTN_NextStep", "BTN_PreviousStep" },
            "STEP 3", "Please select the device type" },
        { "connecting", nullptr, { "loading" }, nullptr, nullptr },
        { "failure", "red", { "Prompt_1", "Prompt_2", "BTN_Reconnect" }, "Radar gauge connection failed !",
            "Please check the com port, cable, device\ntype in sequence. And reconnect." },
        { "success", "green", { "Prompt_1", "Prompt_2", "CountDown" }, "Radar gauge connected ! Welcome !",
            "It will enter in 8 seconds automatically." },
    };
    const QStringList visible = visibleControls(wizard);
    const QString shownBand = band(wizard);
    const bool prompts = visible.contains(QStringLiteral("Prompt_1"));
    const QString first = label(wizard, prompts ? "Prompt_1" : "StepNum")->text();
    const QString second = label(wizard, prompts ? "Prompt_2" : "StepContent")->text();
    for (const Screen &s : screens) {
        if (visible != s.visible)
            continue;
        if (s.band && shownBand != QLatin1String(s.band))
            continue;
        if (s.first && (first != QString::fromUtf8(s.first) || second != QString::fromUtf8(s.second)))
            continue;
        return QString::fromLatin1(s.name);
    }
    return QStringLiteral("no screen: band %1, visible %2, texts \"%3\" / \"%4\"")
        .arg(shownBand, visible.join(QLatin1Char(' ')), first, second);
}

// Every translator the program installed goes, so that each case starts in
// the source language.
inline void removeTranslators()
{
    const auto translators = qApp->findChildren<QTranslator *>();
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The windows of the start-up and the main windows they made.
inline void closeAllWindows()
{
    qDeleteAll(topLevels<welcome>());
    qDeleteAll(topLevels<login>());
    qDeleteAll(topLevels<zhujiemian>());
}

inline QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<none>");
    return QString::fromUtf8(file.readAll());
}

// Watches the wizard every 10 ms from its creation on, through the nested
// waits of the connection step: the countdown texts with their times, the
// screen when the countdown first shows, and the moment the main window
// appears with what "config.txt" and the wizard look like then.
class CountDownRecorder {
public:
    explicit CountDownRecorder(QWidget *wizard)
        : m_wizard(wizard)
        , m_timer(new QTimer)
    {
        m_clock.start();
        m_timer->setInterval(10);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { poll(); });
        m_timer->start();
    }

    QStringList texts; // each new text of CountDown while it is visible
    QList<qint64> times; // ms since the recorder started, one per text
    QString screenAtFirstText; // the wizard's screen when the first text showed
    qint64 mainShownAt = -1; // ms, -1 while the main window is hidden
    QString configWhenShown; // "config.txt" at that moment
    bool wizardVisibleWhenShown = true;

    qint64 now() const { return m_clock.elapsed(); } // on the same clock as times

private:
    void poll()
    {
        if (mainShownAt >= 0)
            return;
        QLabel *countDown = label(m_wizard, "CountDown");
        if (countDown->isVisibleTo(m_wizard) && (texts.isEmpty() || texts.last() != countDown->text())) {
            if (texts.isEmpty())
                screenAtFirstText = screen(m_wizard);
            texts.append(countDown->text());
            times.append(m_clock.elapsed());
        }
        zhujiemian *main = findMainWindow();
        if (main && main->isVisible()) {
            mainShownAt = m_clock.elapsed();
            configWhenShown = fileText(QStringLiteral("config.txt"));
            wizardVisibleWhenShown = m_wizard->isVisible();
        }
    }

    QWidget *m_wizard;
    std::unique_ptr<QTimer> m_timer;
    QElapsedTimer m_clock;
};

} // namespace wizard

#endif
