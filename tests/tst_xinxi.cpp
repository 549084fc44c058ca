// The information page against PageLink, a stand-in for the main window that
// answers at once from the simulated gauge's parameter store: its form, both
// read chains, what it shows and how a broken read ends. The end-to-end tests
// over the pseudo-terminal are in tst_xinxi_e2e.

#include "Xinxi.h"
#include "linkstate.h"
#include "pagealone.h"
#include "testsupport.h"
#include "xinxidefaults.h"

#include "parameterstore.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

const QStringList kTextFields
    = { "Sensor_Type_Value", "Serial_Num_Value", "SW_Version_Value", "UI_Version_Value" };

QByteArray frameWithCrc(const char *hex) { return withCrc(QByteArray::fromHex(hex)); }

} // namespace

class tst_Xinxi : public QObject, public PageAlone<Xinxi> {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void englishTexts();
    void calendarLocale_data();
    void calendarLocale();

    void hartReadFillsThePage();
    void hartTexts_data();
    void hartTexts();
    void hartFailures_data();
    void hartFailures();

    void rs485ReadFillsThePage();
    void rs485Texts_data();
    void rs485Texts();
    void rs485Failures_data();
    void rs485Failures();
    void rs485ReplyOutsideTheChain_data();
    void rs485ReplyOutsideTheChain();

    void nothingIsSaved();
    void textToHexRequest_data();
    void textToHexRequest();

private:
    QDateEdit *date() { return m_page->findChild<QDateEdit *>("Production_Date_Value"); }
    QStringList shownTexts() { return xinxiTexts(m_page); }
    // The HART requests sent, as requestText() writes them.
    QStringList hartRequests() const;
    void startRead(int protocol);
};

void tst_Xinxi::init() { openPage(); }

void tst_Xinxi::cleanup() { closePage(); }

QStringList tst_Xinxi::hartRequests() const
{
    QStringList requests;
    for (const QString &request : m_link->hartRequests())
        requests << request.trimmed();
    return requests;
}

void tst_Xinxi::startRead(int protocol)
{
    comInfo.nProtocol = protocol;
    m_page->Start_Read();
}

void tst_Xinxi::form()
{
    QStringList widgets;
    for (QWidget *w : m_page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        widgets << w->objectName();
    QCOMPARE(widgets,
        QStringList({ "Sensor_Type", "Serial_Num", "Production_Date_", "SW_Version", "UI_Version",
            "Sensor_Type_Value", "Serial_Num_Value", "SW_Version_Value", "UI_Version_Value",
            "Production_Date_Value", "SenserTag", "Sensor_Tag_Value" }));
    QCOMPARE(m_page->objectName(), QStringLiteral("Xinxi"));
    QCOMPARE(m_page->size(), QSize(521, 511));
    QCOMPARE(m_page->findChild<QLabel *>("Serial_Num")->text(), QStringLiteral("序列号"));
    QCOMPARE(edit("Sensor_Type_Value")->maxLength(), 10);
    QCOMPARE(edit("Serial_Num_Value")->maxLength(), 10);
    QVERIFY(edit("Sensor_Tag_Value")->isReadOnly());
    QCOMPARE(date()->date(), QDate(2005, 1, 1));
    QCOMPARE(date()->text(), QStringLiteral("2005-01-01"));
    QVERIFY(date()->calendarPopup());

    // Never editable: enabling the pages leaves them as they are.
    m_page->Set_Enabled(true);
    for (const QString &name : kTextFields)
        QVERIFY2(!edit(name)->isEnabled(), qPrintable(name));
    QVERIFY(!date()->isEnabled());
}

void tst_Xinxi::englishTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/English.qm"));
    QCoreApplication::installTranslator(&translator);
    Xinxi page;
    const auto label = [&](const char *name) { return page.findChild<QLabel *>(name)->text(); };
    QCOMPARE(QStringList({ label("Sensor_Type"), label("Serial_Num"), label("Production_Date_"),
                 label("SW_Version"), label("UI_Version"), label("SenserTag") }),
        QStringList({ "Sensor Type", "Serial No.", "MFG Date", "SW Version", "UI Version", "Model Number" }));
    QCoreApplication::removeTranslator(&translator);
}

void tst_Xinxi::calendarLocale_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << 0 << true;
    QTest::newRow("Chinese keeps the default") << 1 << false;
}

void tst_Xinxi::calendarLocale()
{
    QFETCH(int, language);
    QFETCH(bool, english);
    const QLocale before = QLocale();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    comInfo.nLanguage = language;
    Xinxi page;
    const QLocale calendar = page.findChild<QDateEdit *>("Production_Date_Value")->calendarWidget()->locale();
    QLocale::setDefault(before);
    QCOMPARE(calendar.language(), english ? QLocale::English : QLocale::Chinese);
    if (english)
        QCOMPARE(calendar.monthName(3), QStringLiteral("March"));
}

// --- HART -----------------------------------------------------------------------

void tst_Xinxi::hartReadFillsThePage()
{
    strSensorTag = "TANK01";
    startRead(0);
    QCOMPARE(hartRequests(), xinxiHartChain());
    QCOMPARE(shownTexts(), xinxiHartDefaults());
    QCOMPARE(date()->date(), xinxiHartDefaultDate());
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TANK01"));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));

    // The Read button leaves the tag field as it is.
    strSensorTag = "OTHER";
    m_page->Read_Parameters();
    QCOMPARE(hartRequests(), xinxiHartChain() + xinxiHartChain());
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TANK01"));
}

void tst_Xinxi::hartTexts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown"); // a date as yyyy-MM-dd
    QTest::newRow("13-byte serial: 12 characters, shown cut to 10")
        << "51 00" << QByteArray("ABCDEFGHIJKLM") << "Serial_Num_Value"
        << "ABCDEFGHIJ";
    QTest::newRow("13-byte version: 12 characters")
        << "53 00" << QByteArray("ABCDEFGHIJKLM") << "SW_Version_Value"
        << "ABCDEFGHIJKL";
    QTest::newRow("empty payload") << "47 A0" << QByteArray() << "UI_Version_Value"
                                   << "";
    QTest::newRow("date") << "52 00" << QByteArray("2023-07-05\0", 11) << "Production_Date_Value"
                          << "2023-07-05";
    QTest::newRow("date needs two-digit month and day")
        << "52 00" << QByteArray("2023-7-5\0", 9) << "Production_Date_Value"
        << "2005-01-01";
    QTest::newRow("date the field cannot show")
        << "52 00" << QByteArray("1700-01-01\0", 11) << "Production_Date_Value"
        << "2005-01-01";
}

void tst_Xinxi::hartTexts()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, payload);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    m_link->store.setHartValue(command, payload);
    startRead(0);
    QCOMPARE(hartRequests(), xinxiHartChain());
    if (field == "Production_Date_Value")
        QCOMPARE(date()->date().toString("yyyy-MM-dd"), shown);
    else
        QCOMPARE(edit(field)->text(), shown);
}

void tst_Xinxi::hartFailures_data()
{
    QTest::addColumn<int>("wrongCommands");
    QTest::addColumn<int>("giveUpAt");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("box");
    QTest::newRow("four replies for other commands")
        << 4 << -1 << QStringList(4, "R 48 A0") << "提示 | Communication error";
    // The engine says it itself when it gives up.
    QTest::newRow("no reply to the date") << 0 << 2 << xinxiHartChain().mid(0, 3) << "";
}

void tst_Xinxi::hartFailures()
{
    QFETCH(int, wrongCommands);
    QFETCH(int, giveUpAt);
    QFETCH(QStringList, requests);
    QFETCH(QString, box);
    m_link->store.setHartValue("52 00", QByteArray("2022-02-22\0", 11));
    startRead(0);
    m_link->sent.clear();
    m_link->brackets.clear();
    m_link->hartReadCount = 0;
    m_link->store.setHartValue("52 00", QByteArray("2021-01-21\0", 11));
    m_link->wrongCommands = wrongCommands;
    m_link->giveUpHartReadAt = giveUpAt;

    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), box);
    QCOMPARE(hartRequests(), requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(shownTexts(), QStringList(4, QString()));
    QCOMPARE(date()->date(), QDate(2022, 2, 22));

    // The next read starts over and works.
    m_link->giveUpHartReadAt = -1;
    m_link->sent.clear();
    m_page->Read_Parameters();
    QCOMPARE(hartRequests(), xinxiHartChain());
    QCOMPARE(edit("SW_Version_Value")->text(), QStringLiteral("V2.31"));
    QCOMPARE(date()->date(), QDate(2021, 1, 21));
}

// --- RS-485 -------------------------------------------------------------------------

void tst_Xinxi::rs485ReadFillsThePage()
{
    const char tag[] = "TANK485";
    std::memcpy(szSensorTag, tag, sizeof tag);
    startRead(1);
    QCOMPARE(m_link->modbusRequests(), xinxi485Chain());
    const QStringList frames = m_link->modbusFrames();
    QCOMPARE(frames.at(0), QStringLiteral("01 03 01 00 00 01 85 f6"));
    QCOMPARE(frames.at(1), spacedWithCrc(QByteArray::fromHex("0503000c0001")));
    QCOMPARE(frames.at(2), spacedWithCrc(QByteArray::fromHex("050300250007")));
    QCOMPARE(frames.at(7), spacedWithCrc(QByteArray::fromHex("050300280007")));
    QCOMPARE(shownTexts(), xinxi485Defaults());
    QCOMPARE(date()->date(), xinxi485DefaultDate());
    QCOMPARE(edit("Sensor_Tag_Value")->text(), QStringLiteral("TANK485"));
    QCOMPARE(nSlaveAddr, 5);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
}

void tst_Xinxi::rs485Texts_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<QByteArray>("block"); // the data the gauge sends
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown"); // a date as yyyy-MM-dd
    QTest::newRow("13-character serial shown cut to 10")
        << 0x0026 << QByteArray("ABCDEFGHIJKLM\0", 14) << "Serial_Num_Value"
        << "ABCDEFGHIJ";
    QTest::newRow("14 characters: the first 13 are kept")
        << 0x006A << QByteArray("ABCDEFGHIJKLMN") << "UI_Version_Value"
        << "ABCDEFGHIJKLM";
    QTest::newRow("6 bytes without a zero: unknown, shown empty")
        << 0x0028 << QByteArray("V2.28X") << "SW_Version_Value"
        << "";
    QTest::newRow("date with two-digit month and day")
        << 0x0027 << QByteArray("2024-12-31\0\0\0\0", 14) << "Production_Date_Value"
        << "2024-12-31";
    QTest::newRow("date that does not start with a number")
        << 0x0027 << QByteArray("MFG 2024-1-1\0\0", 14) << "Production_Date_Value"
        << "2005-01-01";
    QTest::newRow("date that is none")
        << 0x0027 << QByteArray("2023-2-30\0\0\0\0\0", 14) << "Production_Date_Value"
        << "2005-01-01";
    QTest::newRow("unit without its byte: the read goes on") << 0x000C << QByteArray() << "Serial_Num_Value"
                                                             << "KV7654321";
}

void tst_Xinxi::rs485Texts()
{
    QFETCH(int, reg);
    QFETCH(QByteArray, block);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    m_link->store.setModbusReadBlock(quint16(reg), block);
    QCOMPARE(withBox([&] { startRead(1); }), QString());
    QCOMPARE(m_link->modbusRequests(), xinxi485Chain());
    if (field == "Production_Date_Value")
        QCOMPARE(date()->date().toString("yyyy-MM-dd"), shown);
    else
        QCOMPARE(edit(field)->text(), shown);
}

void tst_Xinxi::rs485Failures_data()
{
    QTest::addColumn<int>("quietAt");
    QTest::addColumn<int>("tamperAt");
    QTest::addColumn<QByteArray>("tampered"); // empty: the CRC flipped
    QTest::addColumn<int>("requests");
    QTest::newRow("reply to the date dropped") << 4 << -1 << QByteArray() << 5;
    QTest::newRow("bad CRC on the address") << -1 << 0 << QByteArray() << 1;
    QTest::newRow("exception to the UI version") << -1 << 5 << frameWithCrc("058302") << 6;
    QTest::newRow("reply from another address") << -1 << 3 << frameWithCrc("0603024142") << 4;
}

void tst_Xinxi::rs485Failures()
{
    QFETCH(int, quietAt);
    QFETCH(int, tamperAt);
    QFETCH(QByteArray, tampered);
    QFETCH(int, requests);
    m_link->store.setModbusReadBlock(0x0027, QByteArray("2022-2-22\0\0\0\0\0", 14));
    startRead(1);
    m_link->store.setModbusReadBlock(0x0027, QByteArray("2021-1-21\0\0\0\0\0", 14));
    m_link->sent.clear();
    m_link->brackets.clear();
    m_link->modbusCount = 0;
    m_link->quietModbusAt = quietAt;
    m_link->tamperModbusReply(tamperAt, tampered);

    QCOMPARE(withBox([&] { m_page->Read_Parameters(); }), QStringLiteral("提示 | Communication error"));
    QCOMPARE(m_link->modbusFrames().size(), requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>({ 1, 0 }));
    QCOMPARE(shownTexts(), QStringList(4, QString()));
    QCOMPARE(date()->date(), QDate(2022, 2, 22));

    // Nothing is left locked: the next read works.
    m_link->quietModbusAt = -1;
    m_link->tamper = nullptr;
    m_page->Read_Parameters();
    QCOMPARE(edit("SW_Version_Value")->text(), QStringLiteral("V2.28"));
    QCOMPARE(date()->date(), QDate(2021, 1, 21));
}

void tst_Xinxi::rs485ReplyOutsideTheChain_data()
{
    QTest::addColumn<int>("function"); // of the request in flight
    QTest::addColumn<int>("reg");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("read of a register the chain never asks") << 0x03 << 0x0030 << frameWithCrc("0503024142");
    QTest::newRow("acknowledgement of a write") << 0x06 << 0x0025 << frameWithCrc("050600250001");
}

void tst_Xinxi::rs485ReplyOutsideTheChain()
{
    QFETCH(int, function);
    QFETCH(int, reg);
    QFETCH(QByteArray, reply);
    startRead(1);
    m_link->brackets.clear();
    for (const QString &name : kTextFields)
        edit(name)->clear();
    date()->setDate(QDate(2005, 1, 1));
    // The page owns the operation and gets a reply for something its chain never asks.
    nRecvPage = 4;
    message.ucFunc = quint8(function);
    message.usComm = quint16(reg);
    QCOMPARE(withBox([&] { m_page->Parse_485_Reply(reply); }), QString());
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(m_link->brackets, QList<int>());
    QCOMPARE(m_link->modbusRequests(), xinxi485Chain()); // nothing more was asked
    // The read ended at once, showing what the page holds from the last one.
    QCOMPARE(shownTexts(), xinxi485Defaults());
    QCOMPARE(date()->date(), xinxi485DefaultDate());
}

void tst_Xinxi::nothingIsSaved()
{
    for (const int protocol : { 0, 1 }) {
        startRead(protocol);
        m_link->sent.clear();
        m_link->brackets.clear();
        QCOMPARE(withBox([&] { m_page->Save_Parameters(); }), QString());
        QVERIFY(m_link->sent.isEmpty());
        QVERIFY(m_link->brackets.isEmpty());
    }
}

void tst_Xinxi::textToHexRequest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("request");
    QTest::newRow("padded to 13 bytes") << "ab-1"
                                        << "W 51 00 61 62 2D 31 00 00 00 00 00 00 00 00 00 ";
    QTest::newRow("a control character keeps two digits")
        << "\t"
        << "W 51 00 09 00 00 00 00 00 00 00 00 00 00 00 00 ";
    QTest::newRow("a longer text is sent whole") << "ABCDEFGHIJKLMN"
                                                 << "W 51 00 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E ";
}

void tst_Xinxi::textToHexRequest()
{
    QFETCH(QString, text);
    QFETCH(QString, request);
    m_page->Text_To_Hex_Request("51 00 ", text);
    QCOMPARE(m_link->hartRequests(), QStringList { request });
}

QTEST_MAIN(tst_Xinxi)
#include "tst_xinxi.moc"
