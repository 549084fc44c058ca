// Every page's RS-485 read against a gauge that answers a read of N registers
// with exactly 2 x N data bytes (PageLink's textbook replies), next to the
// same read against the gauge's own longer replies: the read runs to its end,
// a value the short replies did not carry whole is shown empty, and every
// other value is shown as before.

#include "Houtai.h"
#include "Xinxi.h"
#include "fuwu.h"
#include "jiben.h"
#include "linkstate.h"
#include "pagelink.h"
#include "testsupport.h"
#include "zhenduan.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QtTest>

#include <memory>

namespace {

PageBase *newPage(const QString &name)
{
    if (name == "jiben")
        return new jiben;
    if (name == "fuwu")
        return new fuwu;
    if (name == "Xinxi")
        return new Xinxi;
    if (name == "Houtai")
        return new Houtai;
    return new zhenduan;
}

// What each value widget shows: a text, a date, or a combo's index ("" for none).
QMap<QString, QString> shownValues(const QWidget *page)
{
    QMap<QString, QString> shown;
    for (const QWidget *w : page->findChildren<QWidget *>(QRegularExpression("_Value$"))) {
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            shown[w->objectName()] = e->text();
        else if (auto *l = qobject_cast<const QLabel *>(w))
            shown[w->objectName()] = l->text();
        else if (auto *d = qobject_cast<const QDateEdit *>(w))
            shown[w->objectName()] = d->date().toString(Qt::ISODate);
        else if (auto *c = qobject_cast<const QComboBox *>(w))
            shown[w->objectName()] = c->currentIndex() < 0 ? QString() : QString::number(c->currentIndex());
    }
    return shown;
}

struct Read {
    QString box;
    int requests = 0;
    QMap<QString, QString> shown;
};

Read readPage(const QString &name, bool textbook)
{
    resetLinkState();
    comInfo.nProtocol = 1;
    std::unique_ptr<PageBase> page(newPage(name));
    PageLink link(page.get());
    link.textbook = textbook;
    Read read;
    read.box = withBox([&] { page->Start_Read(); });
    read.requests = link.modbusFrames().size();
    read.shown = shownValues(page.get());
    if (nRecvPage != 8)
        read.box += " (operation left open)";
    return read;
}

} // namespace

class tst_ExactCounts : public QObject {
    Q_OBJECT

private slots:
    void everyPageReadsAStrictGauge_data();
    void everyPageReadsAStrictGauge();
};

void tst_ExactCounts::everyPageReadsAStrictGauge_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("unknown"); // shown empty against the strict gauge
    QTest::newRow("basic settings: 2 of the 9 option bytes")
        << "jiben"
        << QStringList { "Agitated_Surface_Value", "Foaming_Value", "Large_Angle_Repose_Value",
               "Level_Change_Rate_L_Value", "Low_DK_L_Value", "Low_DK_S_Value", "Powder_Dust_Value" };
    QTest::newRow("service") << "fuwu" << QStringList();
    QTest::newRow("information") << "Xinxi" << QStringList();
    QTest::newRow("backstage") << "Houtai" << QStringList();
    QTest::newRow("diagnosis: 4 of the 8 distance bytes") << "zhenduan" << QStringList { "Fil_Dist_Value" };
}

void tst_ExactCounts::everyPageReadsAStrictGauge()
{
    QFETCH(QString, page);
    QFETCH(QStringList, unknown);
    const Read own = readPage(page, false);
    const Read strict = readPage(page, true);
    QCOMPARE(own.box, QString());
    QCOMPARE(strict.box, QString());
    QCOMPARE(strict.requests, own.requests);

    QStringList emptied;
    for (auto it = own.shown.cbegin(); it != own.shown.cend(); ++it) {
        const QString shown = strict.shown.value(it.key());
        if (shown == it.value())
            continue;
        QVERIFY2(shown.isEmpty(), qPrintable(it.key() + " shows " + shown + " for " + it.value()));
        emptied << it.key();
    }
    QCOMPARE(emptied, unknown);
}

QTEST_MAIN(tst_ExactCounts)
#include "tst_exactcounts.moc"
