// The diagnosis page alone, its requests answered at once from the simulated
// gauge's store (PageLink): the check boxes, both reads with their curves and
// the graphs they draw, the packet checks, and the false-echo writes.

#include "echocurves.h"
#include "echoframes.h"
#include "linkstate.h"
#include "modbusframe.h"
#include "pagelink.h"
#include "testsupport.h"
#include "xujiashezhi.h"
#include "zhenduan.h"
#include "zhenduanchecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <qcustomplot.h>

#include <chrono>

namespace {

const QStringList kBoxes { "EchoZoom", "FilterZoom", "FalseEchoZoom", "HistoricalZoom" };

QCheckBox *box(zhenduan &page, int i) { return page.findChild<QCheckBox *>(kBoxes[i]); }

// The boxes named by letters: E echo, F filter, X false echo, H history.
void check(zhenduan &page, const QString &letters)
{
    for (int i = 0; i < 4; ++i)
        box(page, i)->setChecked(letters.contains(QStringLiteral("EFXH")[i]));
}

// "1101": which of the four boxes are enabled.
QString enabledBoxes(zhenduan &page)
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s += box(page, i)->isEnabled() ? '1' : '0';
    return s;
}

QStringList valueRequests()
{
    return { "R 3A A0 03", "R 32 A0", "R 49 A0", "R 06 00", "R 50 A0", "R 51 A0", "R 4B A0" };
}

QStringList packets(const char *command, int first, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("R %1 %2").arg(command).arg(first + i, 2, 10, QLatin1Char('0'));
    return list;
}

QStringList hartSent(const PageLink &link)
{
    QStringList list;
    for (const QString &s : link.hartRequests())
        list << s.trimmed();
    return list;
}

QStringList modbusSent(const PageLink &link)
{
    QList<GaugeRequest> requests;
    for (const QString &frame : link.modbusFrames())
        requests << ModbusFrame::decodeRequest(QByteArray::fromHex(frame.toLatin1()));
    return requestsWithData(requests);
}

QStringList rs485ValueRequests()
{
    return { "03 0100 1", "03 000c 1", "03 0004 2", "03 0060 2", "03 006e 2", "03 0058 2", "03 006c 1",
        "03 0069 2" };
}

QStringList rs485Packets(const char *reg, int firstCount, int laterCount)
{
    QStringList list { QStringLiteral("03 %1 %2").arg(reg).arg(firstCount) };
    for (int i = 1; i < 5; ++i)
        list << QStringLiteral("03 %1 %2").arg(reg).arg(laterCount);
    return list;
}

// A reply with data byte 0 (the packet number) changed, its CRC made anew.
QByteArray renumbered(const QByteArray &reply, int number)
{
    QByteArray body = reply.left(reply.size() - 2);
    body[3] = char(number);
    return withCrc(body);
}

QStringList logLines()
{
    QFile file("log.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_Zhenduan : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetLinkState();
        QFile::remove("log.txt");
    }

    void interlock_data();
    void interlock();
    void setEnabled_data();
    void setEnabled();
    void hartRead_data();
    void hartRead();
    void hartRepliesThatFitNoStep_data();
    void hartRepliesThatFitNoStep();
    void hartGateLastsASecond();
    void hartFrames_data();
    void hartFrames();
    void statusCodes_data();
    void statusCodes();
    void rs485Read_data();
    void rs485Read();
    void rs485PointCount_data();
    void rs485PointCount();
    void rs485CurveWithoutData_data();
    void rs485CurveWithoutData();
    void rs485History_data();
    void rs485History();
    void rs485MissingReply();
    void rs485ValuesThatDidNotArrive_data();
    void rs485ValuesThatDidNotArrive();
    void rs485PacketNumbers_data();
    void rs485PacketNumbers();
    void falseEchoWrites_data();
    void falseEchoWrites();
    void falseEchoPayload_data();
    void falseEchoPayload();
};

void tst_Zhenduan::interlock_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("nothing checked") << QStringList() << "1111";
    QTest::newRow("echo locks the history") << QStringList { "E" } << "1110";
    QTest::newRow("false echo locks the history") << QStringList { "X" } << "1110";
    QTest::newRow("last curve box unchecked frees it") << QStringList { "E", "F", "E", "F" } << "1111";
    QTest::newRow("one curve box left keeps it locked") << QStringList { "E", "F", "E" } << "1110";
    QTest::newRow("history locks the three") << QStringList { "H" } << "0001";
    QTest::newRow("history unchecked frees them") << QStringList { "H", "H" } << "1111";
}

void tst_Zhenduan::interlock()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, enabled);
    zhenduan page;
    for (const QString &c : clicks)
        box(page, QStringLiteral("EFXH").indexOf(c))->click();
    QCOMPARE(enabledBoxes(page), enabled);
}

void tst_Zhenduan::setEnabled_data()
{
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("busy, none checked: history stays free") << "" << false << "0001";
    QTest::newRow("busy, history checked") << "H" << false << "0000";
    QTest::newRow("idle, history checked") << "H" << true << "0001";
    QTest::newRow("idle, echo checked") << "E" << true << "1110";
}

void tst_Zhenduan::setEnabled()
{
    QFETCH(QString, checked);
    QFETCH(bool, on);
    QFETCH(QString, enabled);
    zhenduan page;
    check(page, checked);
    page.Set_Enabled(on);
    QCOMPARE(enabledBoxes(page), enabled);
    QCOMPARE(page.findChild<QPushButton *>("BTN_FalseEcho_Settings")->isEnabled(), on);
}

void tst_Zhenduan::hartRead_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<bool>("opening"); // Start_Read, else Read_Parameters with these boxes
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("curveRequests");

    QTest::newRow("opening the page: echo and filter")
        << 0 << false << true << "H" << packets("4C A0", 1, 5) + packets("4D A0", 1, 5);
    QTest::newRow("echo and false echo, HART_STD in feet")
        << 2 << true << false << "EX" << packets("4C A0", 1, 5) + packets("3B A0", 1, 5);
    QTest::newRow("all three") << 0 << false << false << "EFX"
                               << packets("4C A0", 1, 5) + packets("4D A0", 1, 5) + packets("3B A0", 1, 5);
    QTest::newRow("history alone") << 0 << false << false << "H" << packets("52 A0", 0, 8);
    QTest::newRow("no curve") << 0 << false << false << "" << QStringList();
}

void tst_Zhenduan::hartRead()
{
    QFETCH(int, protocol);
    QFETCH(bool, feet);
    QFETCH(bool, opening);
    QFETCH(QString, boxes);
    QFETCH(QStringList, curveRequests);

    comInfo.nProtocol = protocol;
    nHartUnit = feet ? 1 : 0;
    zhenduan page;
    PageLink link(&page);
    link.rawHartFrames = true;
    const EchoCurves &curves = link.store.curves();
    check(page, boxes);
    if (opening)
        page.Start_Read();
    else
        page.Read_Parameters();

    QCOMPARE(hartSent(link), valueRequests() + curveRequests);
    if (opening) // the history box was checked before: now locked by the echo box
        QCOMPARE(enabledBoxes(page), QStringLiteral("1110"));
    QCOMPARE(link.brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);
    // The distances as the gauge gives them, whatever the unit.
    QCOMPARE(valueLabels(&page), QStringList({ "4.012", "4.000", "28", "OK" }));

    QCustomPlot *plot = page.Wave_Plot();
    if (curveRequests.isEmpty()) {
        QVERIFY(!plot);
        return;
    }
    QVERIFY(plot && plot->isVisibleTo(&page));
    const double range = feet ? 30.0 / 0.3048 : 30.0;
    const QString checked = opening ? "EF" : boxes;
    if (checked == "H") {
        const QByteArray history = curves.curve(EchoCurves::History);
        QCOMPARE(plot->xAxis->label(), QStringLiteral("T(h)"));
        QCOMPARE(curveMismatch(plot, 3, history, history.size(), 0.05), QString());
        QCOMPARE(plot->itemCount(), 0);
        return;
    }
    QCOMPARE(plot->xAxis->label(), feet ? QStringLiteral("d(ft)") : QStringLiteral("d(m)"));
    QCOMPARE(plot->xAxis->range().upper, range);
    QCOMPARE(plot->yAxis->range().upper, 250.0);
    const EchoCurves::Curve kinds[] = { EchoCurves::Echo, EchoCurves::Filter, EchoCurves::FalseEcho };
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = curves.curve(kinds[i]);
        const bool drawn = checked.contains(QStringLiteral("EFX")[i]);
        QCOMPARE(curveMismatch(plot, i, bytes, drawn ? bytes.size() : 0, range / bytes.size()), QString());
    }
    QCOMPARE(graphPoints(plot, 3), 0);
    QCOMPARE(plot->itemCount(), 2);
}

void tst_Zhenduan::hartRepliesThatFitNoStep_data()
{
    QTest::addColumn<int>("wrongCommands");
    QTest::addColumn<int>("giveUpAt");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("three other commands: asked again, then read") << 3 << -1 << 7 + 3 + 10 << "" << true;
    QTest::newRow("a fourth one ends the read") << 4 << -1 << 4 << "Communication error" << false;
    QTest::newRow("the engine gives up in a transfer") << 0 << 9 << 10 << "" << false;
}

void tst_Zhenduan::hartRepliesThatFitNoStep()
{
    QFETCH(int, wrongCommands);
    QFETCH(int, giveUpAt);
    QFETCH(int, sent);
    QFETCH(QString, notice);
    QFETCH(bool, drawn);

    zhenduan page;
    PageLink link(&page);
    link.rawHartFrames = true;
    link.wrongCommands = wrongCommands;
    link.giveUpHartReadAt = giveUpAt;
    ModalBoxCloser closer;
    page.Start_Read();
    QTRY_COMPARE_WITH_TIMEOUT(closer.text(), notice, 500);
    QCOMPARE(link.hartRequests().size(), sent);
    if (wrongCommands > 0)
        QCOMPARE(hartSent(link).mid(0, 2), QStringList({ "R 3A A0 03", "R 3A A0 03" }));
    QCOMPARE(link.brackets.last(), 0);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(nLongWait, 0);
    QCOMPARE(page.Wave_Plot() != nullptr, drawn);
}

void tst_Zhenduan::hartGateLastsASecond()
{
    // A coarse timer moves a one-second time-out to the nearest half second of
    // the monotonic clock, up to 50 ms early: the gate starts 100 ms past one.
    const auto phaseMs = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 500;
    };
    zhenduan page;
    QElapsedTimer gate;
    qint64 gateMs = -1;
    // Connected before the link, so it runs before each request is answered.
    connect(&page, &PageBase::Read_Data_Signal, &page, [&](const QString &inner) {
        if (inner.startsWith("4B A0")) {
            while (phaseMs() < 100 || phaseMs() >= 110) { }
            gate.start();
        } else if (inner.startsWith("4C A0 01")) {
            gateMs = gate.elapsed();
        }
    });
    PageLink link(&page);
    link.rawHartFrames = true;
    check(page, "E");
    page.Read_Parameters();
    QVERIFY2(gateMs >= 1000, qPrintable(QString::number(gateMs)));
    QVERIFY2(gateMs < 1250, qPrintable(QString::number(gateMs)));
}

void tst_Zhenduan::hartFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("trailer");
    QTest::addColumn<int>("preambles");
    QTest::addColumn<int>("dataCount");
    QTest::addColumn<int>("curveCount");

    // A frame of 5 preambles whose byte count says 220: 235 bytes, then the trailer.
    QByteArray frame = QByteArray(5, '\xff') + QByteArray(230, '\0');
    frame[5 + 8] = char(220);
    QTest::newRow("QVK_HART, 240 bytes") << frame + QByteArray(5, '\x04') << true << 5 << 208 << 202;
    QByteArray std = QByteArray(5, '\xff') + QByteArray(235, '\0');
    std[5 + 8] = char(225);
    QTest::newRow("HART_STD, 240 bytes") << std << false << 5 << 213 << 207;
    QTest::newRow("noise after the frame is not curve")
        << frame + QByteArray(5, '\x04') + QByteArray(40, '\x55') << true << 5 << 208 << 202;
    QTest::newRow("a frame cut short ends at the bytes received") << frame.left(100) << true << 5 << 73 << 62;
    QByteArray many = QByteArray(25, '\xff') + QByteArray(40, '\0');
    QTest::newRow("25 preambles count as 20") << many << false << 20 << 0 << 0;
    QTest::newRow("nothing") << QByteArray() << true << 0 << 0 << 0;
}

void tst_Zhenduan::hartFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, trailer);
    QFETCH(int, preambles);
    QFETCH(int, dataCount);
    QFETCH(int, curveCount);
    const HartRawReply reply
        = Hart_Raw_Reply(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), trailer);
    QCOMPARE(reply.nPreambles, preambles);
    QCOMPARE(reply.nDataStart, preambles + 20);
    QCOMPARE(reply.nDataCount, dataCount);
    QCOMPARE(reply.nCurveStart, preambles + 21);
    QCOMPARE(reply.nCurveCount, curveCount);
}

void tst_Zhenduan::statusCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("00") << 0x00 << "OK";
    QTest::newRow("0B") << 0x0B << "E11";
    QTest::newRow("0F") << 0x0F << "E15";
    QTest::newRow("12") << 0x12 << "E18";
    QTest::newRow("05 leaves the label") << 0x05 << "";
    QTest::newRow("13 leaves the label") << 0x13 << "";
}

void tst_Zhenduan::statusCodes()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(Sensor_Status_Text(Sensor_Status_Index(quint8(status))), text);
}

void tst_Zhenduan::rs485Read_data()
{
    QTest::addColumn<bool>("opening");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("echoCurve"); // the gauge has an echo curve
    QTest::addColumn<QStringList>("curveRequests");
    QTest::addColumn<QString>("drawn"); // graphs with data, by letter; "-": no drawing

    const QStringList echo = QStringList { "03 0075 1", "03 0071 1" } + rs485Packets("006f", 2, 1);
    QTest::newRow("opening the page: echo and filter")
        << true << "" << 1 << true << echo + QStringList { "03 0072 2" } + rs485Packets("0070", 2, 1) << "EF";
    QTest::newRow("false echo alone, in feet")
        << false << "X" << 2 << true << QStringList { "03 0073 1" } + rs485Packets("0061", 2, 2) << "X";
    QTest::newRow("echo and false echo")
        << false << "EX" << 1 << true << echo + QStringList { "03 0073 2" } + rs485Packets("0061", 2, 2)
        << "EX";
    QTest::newRow("no echo curve: the read ends undrawn")
        << false << "EF" << 1 << false
        << QStringList { "03 0075 1", "03 0071 1", "03 006f 2", "03 0072 2" } + rs485Packets("0070", 2, 1)
        << "EF";
    QTest::newRow("no box: the echo curve again, drawn without graphs")
        << false << "" << 1 << true << echo << "";
}

void tst_Zhenduan::rs485Read()
{
    QFETCH(bool, opening);
    QFETCH(QString, boxes);
    QFETCH(int, unit);
    QFETCH(bool, echoCurve);
    QFETCH(QStringList, curveRequests);
    QFETCH(QString, drawn);

    comInfo.nProtocol = 1;
    zhenduan page;
    PageLink link(&page);
    link.store.setModbusReadBlock(0x000C, ParameterStore::byteRegister(quint8(unit)));
    if (!echoCurve)
        link.store.curves().setCurve(EchoCurves::Echo, QByteArray());
    const EchoCurves curves = link.store.curves();
    check(page, boxes);
    if (opening)
        page.Start_Read();
    else
        page.Read_Parameters();

    QCOMPARE(modbusSent(link), rs485ValueRequests() + curveRequests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(link.brackets.last(), 0);
    const float factor = unit == 1 ? 1.0f : 0.3048f;
    QCOMPARE(valueLabels(&page),
        QStringList({ QString::number(4.021f / factor, 'f', 3), QString::number(4.0f / factor, 'f', 3), "31",
            "OK" }));

    QCustomPlot *plot = page.Wave_Plot();
    if (!echoCurve) {
        // The filter curve came, but a curve that reported no data ends the read.
        QVERIFY(!plot);
        return;
    }
    QVERIFY(plot && plot->isVisibleTo(&page));
    const double range = 30.0f / factor;
    QCOMPARE(plot->xAxis->range().upper, range);
    QCOMPARE(plot->xAxis->label(), unit == 1 ? QStringLiteral("d(m)") : QStringLiteral("d(ft)"));
    const EchoCurves::Curve kinds[] = { EchoCurves::Echo, EchoCurves::Filter, EchoCurves::FalseEcho };
    // Without register 0x0075 (the false echo alone) the point count is the
    // device type's 1024 less 3; the points beyond the curve are zero.
    const int points = drawn == "X" ? 1021 : 1000;
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = curves.curve(kinds[i]).leftJustified(points, '\0');
        const bool shown = drawn.contains(QStringLiteral("EFX")[i]);
        QCOMPARE(curveMismatch(plot, i, bytes, shown ? points : 0, range / points), QString());
    }
    // The value axis follows the first curve drawn, the false echo with room above.
    const QByteArray first = curves.curve(drawn.startsWith('X') ? EchoCurves::FalseEcho
            : drawn.startsWith('F')                             ? EchoCurves::Filter
                                                                : EchoCurves::Echo);
    const int peak = quint8(
        *std::max_element(first.begin(), first.end(), [](char a, char b) { return quint8(a) < quint8(b); }));
    if (!drawn.isEmpty())
        QCOMPARE(plot->yAxis->range().upper, double(drawn.startsWith('X') ? peak + 20 : peak));
    QCOMPARE(plot->itemCount(), 2);
}

void tst_Zhenduan::rs485PointCount_data()
{
    QTest::addColumn<int>("registerValue"); // register 0x0075
    QTest::addColumn<int>("drawn"); // points of the echo graph; -1: no drawing
    QTest::newRow("803 gives 800") << 803 << 800;
    QTest::newRow("above 2000 drawn as 853") << 2503 << 853;
    QTest::newRow("3 gives none: not drawn") << 3 << -1;
    QTest::newRow("below 3 counts as none") << 1 << -1;
    QTest::newRow("above 65535: the read ends quietly") << 70000 << -1;
}

void tst_Zhenduan::rs485PointCount()
{
    QFETCH(int, registerValue);
    QFETCH(int, drawn);
    comInfo.nProtocol = 1;
    zhenduan page;
    PageLink link(&page);
    ModalBoxCloser closer;
    check(page, "E");
    link.tamper = [&](const QByteArray &reply) {
        if (message.usComm != 0x0075)
            return reply;
        return withCrc(reply.left(3) + ParameterStore::int32BigEndian(registerValue));
    };
    page.Read_Parameters();
    QCOMPARE(graphPoints(page.Wave_Plot(), 0), drawn);
    QCOMPARE(closer.seen(), 0);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(link.brackets.last(), 0);
    // Labels are written at the normal end only.
    QCOMPARE(valueLabels(&page).first(), registerValue > 0xFFFF ? QString() : QStringLiteral("4.021"));
}

void tst_Zhenduan::rs485CurveWithoutData_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("empty"); // the curve the gauge has no data for
    QTest::addColumn<int>("drawn"); // the one graph with points
    QTest::newRow("no echo: the filter alone, on its own axis") << "EF" << int(EchoCurves::Echo) << 1;
    QTest::newRow("no echo: the false echo alone") << "EX" << int(EchoCurves::Echo) << 2;
    QTest::newRow("no filter: the false echo alone") << "FX" << int(EchoCurves::Filter) << 2;
}

void tst_Zhenduan::rs485CurveWithoutData()
{
    QFETCH(QString, boxes);
    QFETCH(int, empty);
    QFETCH(int, drawn);

    comInfo.nProtocol = 1;
    zhenduan page;
    PageLink link(&page);
    link.store.curves().setCurve(EchoCurves::Curve(empty), QByteArray());
    // The gauge still counts the points of the curves it has.
    link.tamper = [&](const QByteArray &reply) {
        if (message.usComm != 0x0075)
            return reply;
        return withCrc(reply.left(3) + ParameterStore::int32BigEndian(1003));
    };
    const EchoCurves curves = link.store.curves();
    check(page, boxes);
    page.Read_Parameters();

    QCustomPlot *plot = page.Wave_Plot();
    QVERIFY(plot);
    const QByteArray bytes = curves.curve(EchoCurves::Curve(drawn));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(curveMismatch(plot, i, bytes, i == drawn ? 1000 : 0, 30.0 / 1000), QString());
    const int peak = quint8(
        *std::max_element(bytes.begin(), bytes.end(), [](char a, char b) { return quint8(a) < quint8(b); }));
    QCOMPARE(plot->yAxis->range().upper, double(drawn == 2 ? peak + 20 : peak));
}

void tst_Zhenduan::rs485History_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<double>("valueTop");
    QTest::newRow("150 in one packet") << 150 << 150 << 255.0;
    QTest::newRow("200 in one packet") << 200 << 200 << 255.0;
    QTest::newRow("230: only the 200 received are drawn") << 230 << 200 << 255.0;
    QTest::newRow("all below 100") << 120 << 120 << 100.0;
}

void tst_Zhenduan::rs485History()
{
    QFETCH(int, points);
    QFETCH(int, drawn);
    QFETCH(double, valueTop);

    // The history box shows when the page was made on the HART road.
    zhenduan page;
    comInfo.nProtocol = 1;
    PageLink link(&page);
    QByteArray history(points, '\0');
    for (int i = 0; i < points; ++i)
        history[i] = char(valueTop > 100 ? 40 + i % 120 : 20 + i % 70);
    link.store.curves().setCurve(EchoCurves::History, history);
    check(page, "H");
    page.Read_Parameters();

    QCOMPARE(modbusSent(link), rs485ValueRequests() + QStringList({ "03 007b 1", "03 007c 2" }));
    QCustomPlot *plot = page.Wave_Plot();
    QVERIFY(plot);
    QCOMPARE(curveMismatch(plot, 3, history, drawn, 0.05), QString());
    QCOMPARE(plot->yAxis->range().upper, valueTop);
    QCOMPARE(plot->itemCount(), 0);
}

void tst_Zhenduan::rs485MissingReply()
{
    comInfo.nProtocol = 1;
    zhenduan page;
    PageLink link(&page);
    link.quietModbusAt = 11; // the second echo packet
    ModalBoxCloser closer;
    page.Start_Read();
    QTRY_COMPARE_WITH_TIMEOUT(closer.text(), QStringLiteral("Communication error"), 500);
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(link.modbusFrames().size(), 12);
    QCOMPARE(link.brackets, QList<int>({ 1, 0 }));
    QCOMPARE(nRecvPage, 8);
    QVERIFY(!page.Wave_Plot());
}

void tst_Zhenduan::rs485ValuesThatDidNotArrive_data()
{
    QTest::addColumn<int>("reg"); // the first reply for it carries only `data`
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("requests"); // all of the read
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("points"); // of the echo and the filter graph
    QTest::addColumn<int>("arrows");
    QTest::addColumn<QStringList>("offered"); // the false-echo edit: start, amplitude, end, amplitude

    const QStringList labels { "4.021", "4.000", "31", "OK" };
    const QStringList offered { "0.600", "45", "3.200", "18" };
    QTest::newRow("0x0060 with 8 of 16 bytes: the start is known")
        << 0x0060 << ParameterStore::floatBigEndian(0.6f) + ParameterStore::int32BigEndian(45) << 21 << labels
        << 1000 << 2 << QStringList { "0.600", "45", "", "" };
    QTest::newRow("0x006E with 4 of 8 bytes: no effective distance")
        << 0x006E << ParameterStore::floatBigEndian(4.021f) << 21 << QStringList { "4.021", "", "31", "OK" }
        << 1000 << 1 << offered;
    QTest::newRow("0x006E without data: no distance")
        << 0x006E << QByteArray() << 21 << QStringList { "", "", "31", "OK" } << 1000 << 0 << offered;
    QTest::newRow("0x0058 with 2 of 4 bytes")
        << 0x0058 << QByteArray(2, '\0') << 21 << QStringList { "4.021", "4.000", "", "OK" } << 1000 << 2
        << offered;
    QTest::newRow("0x006C without data: no status")
        << 0x006C << QByteArray() << 21 << QStringList { "4.021", "4.000", "31", "" } << 1000 << 2 << offered;
    QTest::newRow("0x0075 with 2 of 4 bytes: the device type's 1024 points less 3")
        << 0x0075 << QByteArray(2, '\0') << 21 << labels << 1021 << 2 << offered;
    QTest::newRow("an echo packet without its number: the curve starts over")
        << 0x006F << QByteArray() << 23 << labels << 1000 << 2 << offered;
}

void tst_Zhenduan::rs485ValuesThatDidNotArrive()
{
    QFETCH(int, reg);
    QFETCH(QByteArray, data);
    QFETCH(int, requests);
    QFETCH(QStringList, labels);
    QFETCH(int, points);
    QFETCH(int, arrows);
    QFETCH(QStringList, offered);

    comInfo.nProtocol = 1;
    zhenduan page;
    PageLink link(&page);
    link.shortenModbusReplies(reg, data, 1);
    ModalBoxCloser closer;
    page.Start_Read();

    // The read goes on to its end and draws.
    QCOMPARE(closer.seen(), 0);
    QCOMPARE(modbusSent(link).size(), requests);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(link.brackets.last(), 0);
    QCOMPARE(valueLabels(&page), labels);
    QCustomPlot *plot = page.Wave_Plot();
    QCOMPARE(graphPoints(plot, 0), points);
    QCOMPARE(graphPoints(plot, 1), points);
    QCOMPARE(plot->itemCount(), arrows);

    // What did not arrive is left for the user to enter, never written back.
    QPointer<xujiashezhi> dialog = openFalseEchoDialog(&page);
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>("FalseEcho_Settings")->setCurrentIndex(3);
    QStringList shown;
    for (const char *name :
        { "Start_Dist_Value", "Start_Amplitude_Value", "End_Dist_Value", "End_Amplitude_Value" })
        shown << dialog->findChild<QLineEdit *>(name)->text();
    QCOMPARE(shown, offered);
    dialog->close();
}

void tst_Zhenduan::rs485PacketNumbers_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("misnumbered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("three: the curve starts over each time") << 0 << 3 << ""
                                                            << "";
    QTest::newRow("four: the read fails, English")
        << 0 << 4 << "Communication error"
        << "The receiving curve data is abnormal. Please try again!";
    QTest::newRow("four: the read fails, Chinese") << 1 << 4 << "通讯出错"
                                                   << "接收曲线数据异常,请重试!";
}

void tst_Zhenduan::rs485PacketNumbers()
{
    QFETCH(int, language);
    QFETCH(int, misnumbered);
    QFETCH(QString, title);
    QFETCH(QString, text);

    comInfo.nProtocol = 1;
    comInfo.nLanguage = language;
    zhenduan page;
    PageLink link(&page);
    // Every third echo packet carries the number after it, as often as asked.
    int echoPackets = 0;
    int left = misnumbered;
    link.tamper = [&](const QByteArray &reply) {
        if (message.usComm != 0x006F || ++echoPackets % 3 != 0 || left == 0)
            return reply;
        --left;
        return renumbered(reply, quint8(reply.at(3)) + 1);
    };
    ModalBoxCloser closer;
    check(page, "E");
    page.Read_Parameters();
    QTRY_COMPARE_WITH_TIMEOUT(closer.title(), title, 500);
    QCOMPARE(closer.text(), text);
    QCOMPARE(closer.seen(), title.isEmpty() ? 0 : 1);

    QStringList expected = rs485ValueRequests() + QStringList { "03 0075 1" };
    const QStringList restart = QStringList { "03 0071 1", "03 006f 2", "03 006f 1", "03 006f 1" };
    for (int i = 0; i < misnumbered; ++i)
        expected += restart;
    if (misnumbered < 4)
        expected += QStringList { "03 0071 1" } + rs485Packets("006f", 2, 1);
    QCOMPARE(modbusSent(link), expected);
    QCOMPARE(logLines().filter("回波数据索引异常，从新发送请求").size(), 3);
    QCOMPARE(nRecvPage, 8);
    QCOMPARE(link.brackets.last(), 0);
    QCOMPARE(page.Wave_Plot() != nullptr, misnumbered < 4);
}

void tst_Zhenduan::falseEchoWrites_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("fields"); // end distance, end amplitude, start distance, start amplitude
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("sent"); // HART request, or the Modbus frame without its CRC
    QTest::addColumn<QString>("notice");

    QTest::newRow("HART delete") << 0 << 1 << 2 << QStringList() << true << "W 3A A0 02 "
                                 << "修改成功！";
    QTest::newRow("HART edit") << 0 << 1 << 3 << QStringList { "5", "8", "1.5", "30" } << true
                               << "W 3A A0 03 00 00 C0 3F 1E 00 00 00 00 00 A0 40 08 00 00 00 "
                               << "修改成功！";
    QTest::newRow("HART, given up") << 0 << 1 << 0 << QStringList { "5" } << false
                                    << "W 3A A0 00 00 00 A0 40 "
                                    << "Communication error";
    QTest::newRow("RS-485 create, metres")
        << 1 << 1 << 0 << QStringList { "5.0" } << true
        << "05 10 00 30 00 09 12 00 40 a0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "修改成功！";
    QTest::newRow("RS-485 update to four decimals")
        << 1 << 1 << 1 << QStringList { "1.23456" } << true
        << "05 10 00 30 00 09 12 01 3f 9e 07 5f 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "修改成功！";
    QTest::newRow("RS-485 delete")
        << 1 << 1 << 2 << QStringList() << true
        << "05 10 00 30 00 09 12 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "修改成功！";
    QTest::newRow("RS-485 edit")
        << 1 << 1 << 3 << QStringList { "5", "8", "1.5", "30" } << true
        << "05 10 00 30 00 09 12 03 3f c0 00 00 00 00 00 1e 40 a0 00 00 00 00 00 08 00"
        << "修改成功！";
    QTest::newRow("RS-485 create, feet go as metres")
        << 1 << 2 << 0 << QStringList { "10" } << true
        << "05 10 00 30 00 09 12 00 40 43 12 6f 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "修改成功！";
    QTest::newRow("RS-485, no reply")
        << 1 << 1 << 2 << QStringList() << false
        << "05 10 00 30 00 09 12 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "Communication error";
}

void tst_Zhenduan::falseEchoWrites()
{
    QFETCH(int, protocol);
    QFETCH(int, unit);
    QFETCH(int, operation);
    QFETCH(QStringList, fields);
    QFETCH(bool, answered);
    QFETCH(QString, sent);
    QFETCH(QString, notice);

    comInfo.nProtocol = protocol;
    nUnit = unit;
    nSlaveAddr = 5;
    zhenduan page;
    PageLink link(&page);
    link.giveUpWrites = !answered;
    link.quietModbusAt = answered ? -1 : 0;
    QPointer<xujiashezhi> dialog = openFalseEchoDialog(&page);
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>("FalseEcho_Settings")->setCurrentIndex(operation);
    const char *names[]
        = { "End_Dist_Value", "End_Amplitude_Value", "Start_Dist_Value", "Start_Amplitude_Value" };
    for (int i = 0; i < fields.size(); ++i)
        dialog->findChild<QLineEdit *>(names[i])->setText(fields[i]);
    {
        ModalBoxCloser closer;
        QTest::mouseClick(dialog->findChild<QPushButton *>("BTN_OK"), Qt::LeftButton);
        QCOMPARE(closer.text(), notice);
        QCOMPARE(closer.seen(), 1);
    }
    if (protocol == 1) {
        QCOMPARE(link.modbusFrames().size(), 1);
        QCOMPARE(link.modbusFrames().first(), spacedWithCrc(QByteArray::fromHex(sent.toLatin1())));
    } else {
        QCOMPARE(link.hartRequests(), QStringList { sent });
    }
    QCOMPARE(link.brackets.first(), 1);
    QCOMPARE(link.brackets.last(), 0);
    QCOMPARE(nRecvPage, 8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void tst_Zhenduan::falseEchoPayload_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("outside 0 to 3: all zero") << 7 << QByteArray(18, '\0');
    QTest::newRow("edit with a negative amplitude")
        << 3 << QByteArray::fromHex("033fc00000ffffffff40a0000000000008") + QByteArray(1, '\0');
}

void tst_Zhenduan::falseEchoPayload()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, payload);
    QCOMPARE(FalseEcho_Payload(static_cast<FalseSet>(operation), 1.5f, -1, 5.0f, 8).toHex(), payload.toHex());
}

QTEST_MAIN(tst_Zhenduan)
#include "tst_zhenduan.moc"
