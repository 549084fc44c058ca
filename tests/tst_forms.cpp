// The parameter page forms as a user sees them: every caption, button and
// combo item is English under the English translation, and every text fits
// its widget in both languages.

#include "ui_FQC.h"
#include "ui_Houtai.h"
#include "ui_Xinxi.h"
#include "ui_fangzhen.h"
#include "ui_fuwu.h"
#include "ui_houtaixiangxi.h"
#include "ui_mima.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

template <typename Form> struct Built : QWidget {
    Built() { ui.setupUi(this); }
    Form ui;
};

const QMap<QString, std::function<QWidget *()>> kForms {
    { "Xinxi", [] { return new Built<Ui::Xinxi>; } },
    { "fuwu", [] { return new Built<Ui::fuwu>; } },
    { "mima", [] { return new Built<Ui::mima>; } },
    { "Houtai", [] { return new Built<Ui::Houtai>; } },
    { "fangzhen", [] { return new Built<Ui::fangzhen>; } },
    { "FQC", [] { return new Built<Ui::FQC>; } },
    { "houtaixiangxi", [] { return new Built<Ui::houtaixiangxi>; } },
};

bool hasChinese(const QString &strText)
{
    for (const QChar c : strText)
        if ((c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    return false;
}

struct Shown {
    QString strWhere;
    QString strText;
    int nRoom; // pixels available to the text
    int nNeeded;
};

// Every text a user reads on the form, with the room its widget gives it.
QList<Shown> shownTexts(QWidget *pForm)
{
    QList<Shown> lstShown;
    const auto widgets = pForm->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QFontMetrics metrics = w->fontMetrics();
        auto add = [&](const QString &strText, int nRoom) {
            if (!strText.isEmpty())
                lstShown << Shown { w->objectName(), strText, nRoom, metrics.horizontalAdvance(strText) };
        };
        if (auto *label = qobject_cast<QLabel *>(w))
            add(label->text(), label->contentsRect().width());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text(), button->width() - 8);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(group->title(), group->width());
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i), combo->width() - 26); // arrow and padding
    }
    return lstShown;
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT

private slots:
    void textsInBothLanguages_data();
    void textsInBothLanguages();
};

void TestForms::textsInBothLanguages_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("english");
    for (auto it = kForms.cbegin(); it != kForms.cend(); ++it) {
        QTest::newRow(qPrintable(it.key() + ", Chinese")) << it.key() << false;
        QTest::newRow(qPrintable(it.key() + ", English")) << it.key() << true;
    }
}

void TestForms::textsInBothLanguages()
{
    QFETCH(QString, form);
    QFETCH(bool, english);

    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/English.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    std::unique_ptr<QWidget> pForm(kForms.value(form)());
    pForm->show();
    const QList<Shown> lstShown = shownTexts(pForm.get());
    QVERIFY(!lstShown.isEmpty());
    for (const Shown &shown : lstShown) {
        const QString strWhat = shown.strWhere + ": " + shown.strText;
        if (english)
            QVERIFY2(!hasChinese(shown.strText), qPrintable("untranslated " + strWhat));
        QVERIFY2(shown.nNeeded <= shown.nRoom,
            qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                           .arg(strWhat)
                           .arg(shown.nNeeded)
                           .arg(shown.nRoom)));
    }
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
