// The basic settings page against PageLink, a stand-in for the main window that
// answers at once from the simulated gauge's parameter store: the page's
// chains, checks, writes and failure handling without the serial line's timing. The
// end-to-end tests over the pseudo-terminal are in tst_jiben_*_e2e.

#include "jiben.h"
#include "jibendefaults.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"

#include "modbusframe.h"
#include "parameterstore.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

QByteArray frameWithCrc(const char *hex) { return withCrc(QByteArray::fromHex(hex)); }

QString spaced(const QByteArray &frame) { return QString::fromLatin1(frame.toHex(' ')); }

} // namespace

class tst_Jiben : public QObject, public PageAlone<jiben> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formListsAndItems();
    void englishTexts();
    void validators_data();
    void validators();

    void hartReadFillsThePage();
    void hartSave_data();
    void hartSave();
    void hartSaveRefused_data();
    void hartSaveRefused();
    void hartRepliesForOtherCommands_data();
    void hartRepliesForOtherCommands();
    void hartReadGivenUpKeepsAcceptedEntries();
    void hartWriteGivenUp();
    void hartCodesWithoutItem();
    void hartCutTagIsNotWrittenBack();

    void rs485ReadFillsThePage();
    void rs485Feet();
    void rs485SaveSendsEveryChangedField();
    void rs485NothingChanged();
    void rs485RangeWarnings_data();
    void rs485RangeWarnings();
    void rs485RejectedSaveKeepsTheRecord();
    void rs485ShortReplies();
    void rs485ValuesThatDidNotArrive_data();
    void rs485ValuesThatDidNotArrive();
    void rs485Failures_data();
    void rs485Failures();
    void rs485FailedWriteIsSentAgain();
    void rs485ChangeIsTheText_data();
    void rs485ChangeIsTheText();
    void rs485RefusedSaveIsSentAgain();

private:
    void startRead(int protocol);
};

void tst_Jiben::init() { openPage(); }

void tst_Jiben::cleanup() { closePage(); }

void tst_Jiben::startRead(int protocol)
{
    comInfo.nProtocol = protocol;
    m_page->Start_Read();
}

void tst_Jiben::formListsAndItems()
{
    QStringList edits, combos;
    for (QLineEdit *e : m_page->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        edits << e->objectName();
    for (QComboBox *c : m_page->findChildren<QComboBox *>(QString(), Qt::FindDirectChildrenOnly))
        combos << c->objectName();
    QCOMPARE(edits,
        QStringList({ "Min_Dist_Value", "Max_Dist_Value", "Near_Blanking_Value", "Range_Value",
            "Damping_Value", "Sensor_Tag_Value" }));
    QCOMPARE(combos,
        QStringList({ "Echo_ALG_Value", "Medium_Value", "Level_Change_Rate_S_Value",
            "Large_Angle_Repose_Value", "Powder_Dust_Value", "Low_DK_S_Value", "Level_Change_Rate_L_Value",
            "Agitated_Surface_Value", "Foaming_Value", "Low_DK_L_Value" }));
    QCOMPARE(m_page->size(), QSize(521, 511));
    QCOMPARE(combo("Echo_ALG_Value")->itemText(5), QStringLiteral("最后回波"));
    QCOMPARE(combo("Medium_Value")->itemText(1), QStringLiteral("固体"));
    QCOMPARE(combo("Level_Change_Rate_L_Value")->count(), 3);
    QCOMPARE(combo("Low_DK_L_Value")->itemText(1), QStringLiteral("是"));
    QCOMPARE(edit("Sensor_Tag_Value")->maxLength(), 15);
    // Nothing read yet: no combo offers a value a save could take for the user's.
    QCOMPARE(combo("Medium_Value")->currentIndex(), -1);
}

void tst_Jiben::englishTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    jiben page;
    PageLink link(&page);
    const auto label = [&](const char *name) { return page.findChild<QLabel *>(name)->text(); };
    QCOMPARE(label("Min_Dist"), QStringLiteral("Min. Dist"));
    QCOMPARE(label("Level_Change_Rate_L"), QStringLiteral("Level Change Rate"));
    QCOMPARE(label("label_20"), QStringLiteral("below is for liquids ONLY"));
    QCOMPARE(label("SenserTag"), QStringLiteral("Model Number"));
    QCOMPARE(
        page.findChild<QComboBox *>("Echo_ALG_Value")->itemText(4), QStringLiteral("Best of (F) and (L)"));
    QCOMPARE(page.findChild<QComboBox *>("Low_DK_S_Value")->itemText(1), QStringLiteral("YES"));
    // The page's own messages come from the QObject context.
    QCOMPARE(withBox([&] { page.Save_Parameters(); }), QStringLiteral("6045 | Please read it first!"));
    comInfo.nProtocol = 0;
    page.Start_Read();
    page.findChild<QLineEdit *>("Min_Dist_Value")->setText("40");
    QCOMPARE(withBox([&] { page.Save_Parameters(); }),
        QStringLiteral(
            "6045 | The current Min Dist Value is greater than the Range Value or the Max Dist Value "
            "is greater than the Min Dist Value"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Jiben::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partly = QValidator::Intermediate, no = QValidator::Invalid;
    QTest::newRow("10.5") << "Min_Dist_Value"
                          << "10.5" << ok;
    QTest::newRow("150.000") << "Range_Value"
                             << "150.000" << ok;
    QTest::newRow("151") << "Max_Dist_Value"
                         << "151" << no;
    QTest::newRow("150.001") << "Range_Value"
                             << "150.001" << no;
    QTest::newRow("10 stays while typing") << "Min_Dist_Value"
                                           << "10" << partly;
    QTest::newRow("minus") << "Min_Dist_Value"
                           << "-1" << no;
    QTest::newRow("blind 10.000") << "Near_Blanking_Value"
                                  << "10.000" << ok;
    QTest::newRow("blind 10.001") << "Near_Blanking_Value"
                                  << "10.001" << no;
    QTest::newRow("blind 9.5") << "Near_Blanking_Value"
                               << "9.5" << ok;
    QTest::newRow("damping 600") << "Damping_Value"
                                 << "600" << ok;
    QTest::newRow("damping 601 may stay while typing") << "Damping_Value"
                                                       << "601" << partly;
    QTest::newRow("damping 6010") << "Damping_Value"
                                  << "6010" << no;
    QTest::newRow("tag letters and digits") << "Sensor_Tag_Value"
                                            << "Tank01" << ok;
    QTest::newRow("tag with a dash") << "Sensor_Tag_Value"
                                     << "T-1" << no;
}

void tst_Jiben::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    QVERIFY(edit(field)->validator());
    QCOMPARE(validation(field, text), state);
}

// --- HART -----------------------------------------------------------------------

void tst_Jiben::hartReadFillsThePage()
{
    strSensorTag = "OLD";
    startRead(0);
    QCOMPARE(m_link->hartRequests(),
        QStringList({ "R 11 01 ", "R 13 01 ", "R 00 08 ", "R 06 00 ", "R 09 00 ", "R 11 00 ", "R 30 A0 ",
            "R 31 A0 " }));
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("10.000"));
    QCOMPARE(edit("Max_Dist_Value")->text(), QStringLiteral("1.000"));
    QCOMPARE(edit("Near_Blanking_Value")->text(), QStringLiteral("0.300"));
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("5"));
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TANK01"));
    QCOMPARE(strSensorTag, QStringLiteral("TANK01"));
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), 2);
    // 010001000100000000
    QCOMPARE(combo("Medium_Value")->currentText(), QStringLiteral("液体"));
    QCOMPARE(combo("Level_Change_Rate_S_Value")->currentText(), QStringLiteral("慢"));
    QCOMPARE(combo("Large_Angle_Repose_Value")->currentText(), QStringLiteral("是"));
    QCOMPARE(combo("Powder_Dust_Value")->currentText(), QStringLiteral("否"));
    QCOMPARE(combo("Low_DK_S_Value")->currentText(), QStringLiteral("是"));
    QCOMPARE(combo("Low_DK_L_Value")->currentText(), QStringLiteral("否"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QVERIFY(edit("Min_Dist_Value")->isEnabled());
}

void tst_Jiben::hartSave_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("nothing changed") << ""
                                     << "" << QStringList();
    QTest::newRow("low adjustment") << "Min_Dist_Value"
                                    << "10.5" << QStringList { "W 11 01 00 00 28 41 " };
    QTest::newRow("same number, other text") << "Min_Dist_Value"
                                             << "10.0" << QStringList { "W 11 01 00 00 20 41 " };
    QTest::newRow("emptied field is left alone") << "Min_Dist_Value"
                                                 << "" << QStringList();
    QTest::newRow("high adjustment") << "Max_Dist_Value"
                                     << "2" << QStringList { "W 13 01 00 00 00 40 " };
    QTest::newRow("blind zone") << "Near_Blanking_Value"
                                << "0.5" << QStringList { "W 00 08 00 00 00 3F " };
    QTest::newRow("range") << "Range_Value"
                           << "100" << QStringList { "W 06 00 00 00 C8 42 " };
    QTest::newRow("damping 600") << "Damping_Value"
                                 << "600" << QStringList { "W 09 00 58 02 " };
    QTest::newRow("damping 10") << "Damping_Value"
                                << "10" << QStringList { "W 09 00 0a 00 " };
    QTest::newRow("tag") << "Sensor_Tag_Value"
                         << "Ab1" << QStringList { "W 11 00 41 62 31 00 00 00 00 00 00 00 00 00 00 00 00 " };
    QTest::newRow("solid") << "Medium_Value"
                           << "1" << QStringList { "W 30 A0 02 00 01 00 01 00 00 00 00 " };
    QTest::newRow("foaming") << "Foaming_Value"
                             << "1" << QStringList { "W 30 A0 01 00 01 00 01 00 00 01 00 " };
    QTest::newRow("last echo") << "Echo_ALG_Value"
                               << "5" << QStringList { "W 31 A0 05 " };
}

void tst_Jiben::hartSave()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, writes);
    startRead(0);
    if (auto *c = combo(field))
        c->setCurrentIndex(value.toInt());
    else if (auto *e = edit(field))
        e->setText(value);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), writes);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // What was written is what a new read shows.
    if (!writes.isEmpty() && !value.isEmpty()) {
        m_page->Read_Parameters();
        if (auto *c = combo(field))
            QCOMPARE(c->currentIndex(), value.toInt());
        else
            QCOMPARE(edit(field)->text().toFloat(), value.toFloat());
    }
    if (field == "Sensor_Tag_Value")
        QCOMPARE(strSensorTag, value);
}

void tst_Jiben::hartSaveRefused_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::newRow("before a read") << false << ""
                                   << ""
                                   << " | 请先读取一次！";
    QTest::newRow("low above range") << true << "Min_Dist_Value"
                                     << "40"
                                     << " | 当前低位调整值大于量程值或者高位调整值大于低位调整值";
    QTest::newRow("high above low") << true << "Max_Dist_Value"
                                    << "20"
                                    << " | 当前低位调整值大于量程值或者高位调整值大于低位调整值";
    QTest::newRow("unfinished minus") << true << "Range_Value"
                                      << "-"
                                      << "Setup failed | The entered value is not a valid number!";
    QTest::newRow("lone point") << true << "Damping_Value"
                                << "."
                                << "Setup failed | The entered value is not a valid number!";
}

void tst_Jiben::hartSaveRefused()
{
    QFETCH(bool, read);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, box);
    comInfo.nProtocol = 0;
    if (read)
        m_page->Start_Read();
    if (!field.isEmpty())
        edit(field)->setText(value);
    m_link->sent.clear();
    m_link->brackets.clear();

    const QString shown = withBox([&] { m_page->Save_Parameters(); });
    QVERIFY2(shown.endsWith(box), qPrintable(shown));
    QVERIFY(m_link->sent.isEmpty());
    QVERIFY(m_link->brackets.isEmpty()); // no operation was opened
}

void tst_Jiben::hartRepliesForOtherCommands_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("completes");
    QTest::newRow("three: resent three times, then the right one") << 3 << true;
    QTest::newRow("four: the operation ends") << 4 << false;
}

void tst_Jiben::hartRepliesForOtherCommands()
{
    QFETCH(int, wrong);
    QFETCH(bool, completes);
    m_link->wrongCommands = wrong;
    QString shown;
    comInfo.nProtocol = 0;
    shown = withBox([&] { m_page->Start_Read(); });

    const QStringList requests = m_link->hartRequests();
    QCOMPARE(requests.mid(0, 4), QStringList(4, "R 11 01 "));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    if (completes) {
        QCOMPARE(requests.size(), 4 + 7);
        QCOMPARE(shown, QString());
        QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));
    } else {
        QCOMPARE(requests.size(), 4);
        QCOMPARE(shown, QStringLiteral("提示 | Communication error"));
        QCOMPARE(edit("Range_Value")->text(), QString());
        // The next read starts over and works.
        m_link->sent.clear();
        m_page->Read_Parameters();
        QCOMPARE(m_link->hartRequests().size(), 8);
        QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));
    }
}

void tst_Jiben::hartReadGivenUpKeepsAcceptedEntries()
{
    startRead(0);
    // The gauge stops answering at the fourth command: the engine gives up.
    m_link->sent.clear();
    m_link->brackets.clear();
    m_link->hartReadCount = 0;
    m_link->giveUpHartReadAt = 3;
    m_page->Read_Parameters();

    QCOMPARE(m_link->hartRequests(), QStringList({ "R 11 01 ", "R 13 01 ", "R 00 08 ", "R 06 00 " }));
    QCOMPARE(m_link->engineGiveUps, 1);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 })); // closed by the engine, not a second time
    QCOMPARE(edit("Min_Dist_Value")->text(), QString()); // the read cleared the fields
    // Three of eight entries: a save is refused rather than comparing with nothing.
    m_link->sent.clear();
    QVERIFY(withBox([&] { m_page->Save_Parameters(); }).endsWith("请先读取一次！"));
    QVERIFY(m_link->sent.isEmpty());
}

void tst_Jiben::hartWriteGivenUp()
{
    startRead(0);
    edit("Sensor_Tag_Value")->setText("NEW");
    edit("Damping_Value")->setText("7");
    m_link->giveUpWrites = true;
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 09 00 07 00 " })); // the save stopped there
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(strSensorTag, QStringLiteral("TANK01"));
    QCOMPARE(nRecvPage, 8);
}

void tst_Jiben::hartCodesWithoutItem()
{
    m_link->store.setHartValue("31 A0", QByteArray::fromHex("0a"));
    m_link->store.setHartValue("30 A0", QByteArray::fromHex("0a0001"));
    startRead(0);
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), -1); // code 10 has no item
    QCOMPARE(combo("Medium_Value")->currentIndex(), -1);
    QCOMPARE(combo("Large_Angle_Repose_Value")->currentIndex(), 1);
    QCOMPARE(combo("Powder_Dust_Value")->currentIndex(), -1); // not sent
    m_link->sent.clear();
    // Combos without an item are unchanged; the block lacks bytes, so the
    // change cannot be written and the save says so.
    combo("Level_Change_Rate_S_Value")->setCurrentIndex(2);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kBlockNotWholeBox);
    QCOMPARE(m_link->hartRequests(), QStringList());
    QCOMPARE(combo("Level_Change_Rate_S_Value")->currentIndex(), 2);
}

// --- RS-485 -------------------------------------------------------------------------

void tst_Jiben::rs485ReadFillsThePage()
{
    startRead(1);
    QCOMPARE(m_link->modbusRequests(),
        QStringList({ "03 0100", "03 000c", "03 0007", "03 0008", "03 002a", "03 0056", "03 0069", "03 0024",
            "03 0004", "03 0057", "03 0009" }));
    QCOMPARE(m_link->modbusFrames().first(), QStringLiteral("01 03 01 00 00 01 85 f6"));
    QCOMPARE(m_link->modbusFrames().at(1), spaced(frameWithCrc("0503000c0001")));
    QCOMPARE(nSlaveAddr, 5);
    QCOMPARE(nUnit, 1);
    const QString mismatch = jibenDefaultsMismatch(m_page, "TANK485");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
}

void tst_Jiben::rs485Feet()
{
    m_link->store.setModbusReadBlock(0x000C, QByteArray::fromHex("0200"));
    m_link->store.setModbusReadFloat(0x0007, 11.0f);
    startRead(1);
    QCOMPARE(nUnit, 2);
    QCOMPARE(edit("Max_Dist_Value")->text(), QStringLiteral("3.281")); // 1 m
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("36.089"));
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("98.425"));

    edit("Min_Dist_Value")->setText("32.808");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    // 32.808 ft go to the gauge as 9.9999 m; nothing else changed.
    QCOMPARE(m_link->modbusFrames(),
        QStringList({ spaced(ModbusFrame::appendCrc(
            QByteArray::fromHex("05100002000204") + ParameterStore::floatBigEndian(9.9999f))) }));
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("32.808"));
    m_page->Read_Parameters();
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("32.808"));
}

void tst_Jiben::rs485SaveSendsEveryChangedField()
{
    startRead(1);
    edit("Min_Dist_Value")->setText("12.5");
    edit("Max_Dist_Value")->setText("2");
    edit("Near_Blanking_Value")->setText("0.5");
    edit("Range_Value")->setText("40");
    edit("Damping_Value")->setText("10");
    edit("Sensor_Tag_Value")->setText("NEWTAG");
    combo("Echo_ALG_Value")->setCurrentIndex(5);
    combo("Medium_Value")->setCurrentIndex(1);
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(),
        QStringList({
            spaced(frameWithCrc("0510000200020441480000")),
            spaced(frameWithCrc("0510000300020440000000")),
            spaced(frameWithCrc("051000040002043f000000")),
            spaced(frameWithCrc("0510001f00020442200000")),
            spaced(frameWithCrc("05100020000102000a")),
            spaced(frameWithCrc("05100013000810"
                                "4e4557544147"
                                "00000000000000000000")),
            spaced(frameWithCrc("050600210009")),
            spaced(frameWithCrc("0510002400050a"
                                "02000100010000000000")),
        }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(szSensorTag)), QStringLiteral("NEWTAG"));

    // The gauge holds it: a new read shows every value again, "最后回波" included.
    startRead(1);
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("12.500"));
    QCOMPARE(edit("Max_Dist_Value")->text(), QStringLiteral("2.000"));
    QCOMPARE(edit("Near_Blanking_Value")->text(), QStringLiteral("0.500"));
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("40.000"));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("10"));
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("NEWTAG"));
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), 5);
    QCOMPARE(combo("Medium_Value")->currentIndex(), 1);
}

void tst_Jiben::rs485NothingChanged()
{
    startRead(1);
    m_link->sent.clear();
    m_link->brackets.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QVERIFY(m_link->sent.isEmpty());
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
}

void tst_Jiben::rs485RangeWarnings_data()
{
    QTest::addColumn<int>("unit"); // first data byte of 0x000C
    QTest::addColumn<int>("deviceType"); // first data byte of 0x0069: below 3 selects the long range
    QTest::addColumn<QStringList>("gauge"); // read registers set to other lengths, "0007=60"
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("box");
    const QString en = "Setup failed | ";
    const QStringList none;
    const QStringList highGauge { "0007=60", "0008=55", "0004=70" };
    QTest::newRow("range 50.000 passes") << 1 << 5 << none << QStringList { "Range_Value=50.000" } << 0 << "";
    QTest::newRow("range 50.001, limit 50")
        << 1 << 5 << none << QStringList { "Range_Value=50.001" } << 0
        << en + "The current range value exceeds the reasonable range! Reasonable range is 0~50";
    QTest::newRow("feet, limit 164.042")
        << 2 << 5 << none << QStringList { "Range_Value=164.043" } << 0
        << en + "The current range value exceeds the reasonable range! Reasonable range is 0~164.042";
    QTest::newRow("long range, limit 150")
        << 1 << 1 << none << QStringList { "Range_Value=150.001" } << 0
        << en + "The current range value exceeds the reasonable range! Reasonable range is 0~150";
    QTest::newRow("long range in feet") << 2 << 1 << none << QStringList { "Range_Value=492.127" } << 1
                                        << "设置失败 | 当前量程值超过合理范围! 合理范围为0~492.126";
    QTest::newRow("low before range")
        << 1 << 5 << none << QStringList { "Min_Dist_Value=50.001", "Range_Value=60" } << 0
        << en + "The current low adjustment value exceeds the reasonable range! reasonable range is 0~50";
    QTest::newRow("unchanged low is checked too")
        << 1 << 5 << highGauge << QStringList { "Damping_Value=7" } << 0
        << en + "The current low adjustment value exceeds the reasonable range! reasonable range is 0~50";
    QTest::newRow("unchanged high is not checked")
        << 1 << 5 << highGauge << QStringList { "Min_Dist_Value=", "Range_Value=", "Damping_Value=7" } << 0
        << "";
    QTest::newRow("high") << 1 << 5 << highGauge
                          << QStringList { "Min_Dist_Value=", "Range_Value=", "Max_Dist_Value=56" } << 0
                          << en
            + "The current high adjustment value exceeds the reasonable range! Reasonable range is 0~50";
    QTest::newRow("high in Chinese") << 1 << 5 << highGauge
                                     << QStringList { "Min_Dist_Value=", "Range_Value=", "Max_Dist_Value=56" }
                                     << 1 << "设置失败 | 当前高位调整值超过合理范围! 合理范围为0~50";
    QTest::newRow("blind zone") << 1 << 5 << none << QStringList { "Near_Blanking_Value=10.001" } << 0
                                << en
            + "The current near blanking value exceeds the reasonable range! Reasonable range is 0~10";
    QTest::newRow("blind zone in feet") << 2 << 5 << none << QStringList { "Near_Blanking_Value=32.809" } << 1
                                        << "设置失败 | 当前盲区值超过合理范围! 合理范围为0~32.808";
    QTest::newRow("damping") << 1 << 5 << none << QStringList { "Damping_Value=601" } << 0
                             << en
            + "The current damping time value exceeds the reasonable range! Reasonable range is 0~600";
    QTest::newRow("order check first")
        << 1 << 5 << none << QStringList { "Min_Dist_Value=20", "Range_Value=10" } << 0
        << "提示 | 当前低位调整值大于量程值或者高位调整值大于低位调整值";
    QTest::newRow("not a number") << 1 << 5 << none << QStringList { "Range_Value=-" } << 1
                                  << "设置失败 | 输入的数值无效！";
}

void tst_Jiben::rs485RangeWarnings()
{
    QFETCH(int, unit);
    QFETCH(int, deviceType);
    QFETCH(QStringList, gauge);
    QFETCH(QStringList, edits);
    QFETCH(int, language);
    QFETCH(QString, box);
    m_link->store.setModbusReadBlock(0x000C, QByteArray(1, char(unit)) + QByteArray(1, '\0'));
    m_link->store.setModbusReadBlock(0x0069, QByteArray(1, char(deviceType)) + QByteArray(1, '\0'));
    for (const QString &g : gauge)
        m_link->store.setModbusReadFloat(
            quint16(g.section('=', 0, 0).toUInt(nullptr, 16)), g.section('=', 1).toFloat());
    comInfo.nLanguage = language;
    startRead(1);
    for (const QString &e : edits)
        edit(e.section('=', 0, 0))->setText(e.section('=', 1));
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), box);
    QCOMPARE(nRecvPage, 8);
    if (box.isEmpty()) {
        QVERIFY(!m_link->sent.isEmpty());
        return;
    }
    QVERIFY(m_link->sent.isEmpty()); // nothing written
    // The order check and the number check come before the operation, a range warning inside it.
    QCOMPARE(m_link->brackets, box.contains("~") ? QList<int>({ 1, 0 }) : QList<int>());
}

void tst_Jiben::rs485RejectedSaveKeepsTheRecord()
{
    m_link->store.setModbusReadBlock(0x0069, QByteArray::fromHex("0500")); // limit 50 m
    startRead(1);
    edit("Min_Dist_Value")->setText("12");
    edit("Range_Value")->setText("60");
    m_link->sent.clear();
    QVERIFY(withBox([&] { m_page->Save_Parameters(); }).contains("range value"));
    QVERIFY(m_link->sent.isEmpty());
    QCOMPARE(m_link->store.modbusReadBlock(0x0007), ParameterStore::floatBigEndian(10.0f));

    // Corrected: both changes go out, the low adjustment too.
    edit("Range_Value")->setText("40");
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0002", "10 001f" }));
    QCOMPARE(m_link->store.modbusReadBlock(0x0007), ParameterStore::floatBigEndian(12.0f));
    QCOMPARE(m_link->store.modbusReadBlock(0x0004), ParameterStore::floatBigEndian(40.0f));
}

void tst_Jiben::rs485ShortReplies()
{
    // Every read answered with exactly two bytes per register asked: the tag
    // comes with 12 of its 15 bytes, the option block with 2 of its 9.
    m_link->textbook = true;
    m_link->store.setModbusReadBlock(0x002A, ParameterStore::padded("ABCDEFGHIJKLMN", 16));
    startRead(1);
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QString()); // its end never came
    QCOMPARE(combo("Medium_Value")->currentIndex(), 0);
    QCOMPARE(combo("Level_Change_Rate_S_Value")->currentIndex(), 0);
    QCOMPARE(combo("Large_Angle_Repose_Value")->currentIndex(), -1);
    QCOMPARE(combo("Low_DK_L_Value")->currentIndex(), -1);
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));

    // Unknown bytes are never written: not unchanged, not as zeros; the save says so.
    combo("Medium_Value")->setCurrentIndex(1);
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), kBlockNotWholeBox);
    comInfo.nLanguage = 1;
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }),
        QStringLiteral("设置失败 | 设备未返回完整的参数块，未写入任何参数！"));
    comInfo.nLanguage = 0;
    QVERIFY(m_link->sent.isEmpty());

    // Once the user has chosen every option, the block is whole again.
    for (const char *name : { "Large_Angle_Repose_Value", "Powder_Dust_Value", "Low_DK_S_Value",
             "Level_Change_Rate_L_Value", "Agitated_Surface_Value", "Foaming_Value", "Low_DK_L_Value" })
        combo(name)->setCurrentIndex(1);
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusFrames(),
        QStringList({ spaced(frameWithCrc("0510002400050a"
                                          "02000101010101010100")) }));
}

void tst_Jiben::rs485ValuesThatDidNotArrive_data()
{
    QTest::addColumn<int>("reg"); // its reply carries only `data`
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("unknown"); // the field left empty; "": none
    QTest::newRow("range with 2 of its 4 bytes") << 0x0004 << QByteArray::fromHex("4120") << "Range_Value";
    QTest::newRow("damping with 1 of its 2 bytes") << 0x0024 << QByteArray::fromHex("00") << "Damping_Value";
    QTest::newRow("echo algorithm without data") << 0x0057 << QByteArray() << "Echo_ALG_Value";
    QTest::newRow("device type without data") << 0x0069 << QByteArray() << "";
    QTest::newRow("address without data: the gauge's address stays") << 0x0100 << QByteArray() << "";
}

void tst_Jiben::rs485ValuesThatDidNotArrive()
{
    QFETCH(int, reg);
    QFETCH(QByteArray, data);
    QFETCH(QString, unknown);
    nSlaveAddr = 5;
    m_link->shortenModbusReplies(reg, data);
    QCOMPARE(withBox([&] { startRead(1); }), QString());
    QCOMPARE(m_link->modbusFrames().size(), 11);
    QCOMPARE(nRecvPage, 8);
    for (const char *name : { "Min_Dist_Value", "Range_Value", "Damping_Value" })
        QCOMPARE(edit(name)->text().isEmpty(), unknown == name);
    QCOMPARE(combo("Echo_ALG_Value")->currentIndex(), unknown == "Echo_ALG_Value" ? -1 : 2);

    // Another change is saved alone: the unknown value is not written, nor
    // does it take part in the order check.
    m_link->tamper = nullptr;
    edit("Min_Dist_Value")->setText("12");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0002" }));
}

void tst_Jiben::rs485Failures_data()
{
    QTest::addColumn<int>("quietAt");
    QTest::addColumn<int>("tamperAt");
    QTest::addColumn<QByteArray>("tampered");
    QTest::addColumn<int>("requests");
    QTest::newRow("reply dropped in the middle") << 4 << -1 << QByteArray() << 5;
    QTest::newRow("bad CRC") << -1 << 2 << QByteArray() << 3;
    QTest::newRow("reply from another address") << -1 << 3 << frameWithCrc("0603044120000000") << 4;
    QTest::newRow("exception to a read") << -1 << 5 << frameWithCrc("058302") << 6;
    QTest::newRow("byte count without its bytes") << -1 << 2 << frameWithCrc("05030441") << 3;
}

void tst_Jiben::rs485Failures()
{
    QFETCH(int, quietAt);
    QFETCH(int, tamperAt);
    QFETCH(QByteArray, tampered);
    QFETCH(int, requests);
    m_link->quietModbusAt = quietAt;
    m_link->tamperModbusReply(tamperAt, tampered);

    comInfo.nProtocol = 1;
    QCOMPARE(withBox([&] { m_page->Start_Read(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->modbusFrames().size(), requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QVERIFY(edit("Damping_Value")->isEnabled());
    QCOMPARE(edit("Range_Value")->text(), QString());

    // Nothing is left locked: the next read works.
    m_link->quietModbusAt = -1;
    m_link->tamper = nullptr;
    m_page->Read_Parameters();
    QCOMPARE(edit("Range_Value")->text(), QStringLiteral("30.000"));
}

void tst_Jiben::rs485FailedWriteIsSentAgain()
{
    startRead(1);
    edit("Min_Dist_Value")->setText("12");
    edit("Damping_Value")->setText("9");
    edit("Sensor_Tag_Value")->setText("T2");
    m_link->exceptionRegister = 0x0020;
    m_link->sent.clear();
    m_link->brackets.clear();

    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0002", "10 0020" }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("9")); // what the user typed stays
    QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(szSensorTag)), QStringLiteral("TANK485"));

    // The acknowledged low adjustment is not sent again; the rest is.
    m_link->exceptionRegister = -1;
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0020", "10 0013" }));
    QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(szSensorTag)), QStringLiteral("T2"));
}

void tst_Jiben::hartCutTagIsNotWrittenBack()
{
    // Seventeen characters before the 00: the field shows its first fifteen.
    m_link->store.setHartValue("11 00", QByteArray("ABCDEFGHIJKLMNOPQ") + QByteArray(2, '\0'));
    startRead(0);
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
    edit("Damping_Value")->setText("7");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->hartRequests(), QStringList({ "W 09 00 07 00 " }));
}

void tst_Jiben::rs485ChangeIsTheText_data()
{
    QTest::addColumn<float>("gauge"); // the low adjustment the gauge holds, metres
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: left as shown
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("same number, other text: written") << 10.5f << "10.500"
                                                      << "10.5" << QStringList { "10 0002", "10 0020" };
    QTest::newRow("untouched, more decimals at the gauge: not written") << 10.0004f << "10.000"
                                                                        << "" << QStringList { "10 0020" };
}

void tst_Jiben::rs485ChangeIsTheText()
{
    QFETCH(float, gauge);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QStringList, writes);
    m_link->store.setModbusReadFloat(0x0007, gauge);
    startRead(1);
    QCOMPARE(edit("Min_Dist_Value")->text(), shown);
    if (!typed.isEmpty())
        edit("Min_Dist_Value")->setText(typed);
    edit("Damping_Value")->setText("8");
    m_link->sent.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusRequests(), writes);
}

void tst_Jiben::rs485RefusedSaveIsSentAgain()
{
    startRead(1);
    edit("Min_Dist_Value")->setText("12");
    edit("Damping_Value")->setText("9");
    m_link->refuseModbus = true;
    m_link->sent.clear();
    m_link->brackets.clear();

    // The engine refuses the first write and says so itself: the page adds no box.
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QVERIFY(m_link->sent.isEmpty());
    QCOMPARE(m_link->engineGiveUps, 1);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("12"));

    // Once the gauge is back, the same Save sends both values.
    m_link->refuseModbus = false;
    m_link->brackets.clear();
    QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
    QCOMPARE(m_link->modbusRequests(), QStringList({ "10 0002", "10 0020" }));
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    m_page->Read_Parameters();
    QCOMPARE(edit("Min_Dist_Value")->text(), QStringLiteral("12.000"));
    QCOMPARE(edit("Damping_Value")->text(), QStringLiteral("9"));
}

QTEST_MAIN(tst_Jiben)
#include "tst_jiben.moc"
