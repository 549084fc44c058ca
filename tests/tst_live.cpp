#include "linkstate.h"
#include "parameterstore.h"
#include "simulatedgauge.h"
#include "testsupport.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QLabel>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

// Finding the gauge and keeping the header values live, on each road, against
// the simulated gauge over a pseudo-terminal. Timing is the program's own.
class tst_Live : public QObject {
    Q_OBJECT

private slots:
    void init();
    void connectReadAndPoll_data();
    void connectReadAndPoll();
    void valuesThatDidNotArriveShowEmpty_data();
    void valuesThatDidNotArriveShowEmpty();
    void onlyTheSixthProbeIsAnswered();
    void threeMissedProbesTurnTheStripRed();
    void quittingReleasesTheLine_data();
    void quittingReleasesTheLine();

private:
    static int protocolIndex(SimulatedGauge::DeviceType type)
    {
        return type == SimulatedGauge::DeviceType::QvkHart ? 0
            : type == SimulatedGauge::DeviceType::Qvk485   ? 1
                                                           : 2;
    }
};

void tst_Live::init() { resetLinkState(); }

void tst_Live::connectReadAndPoll_data()
{
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<bool>("textbook");
    QTest::addColumn<bool>("feet");
    QTest::addColumn<bool>("twentyToFour"); // the output falls as the level rises
    QTest::newRow("QVK_HART") << SimulatedGauge::DeviceType::QvkHart << false << false << false;
    QTest::newRow("QVK_HART in feet") << SimulatedGauge::DeviceType::QvkHart << false << true << false;
    QTest::newRow("QVK_HART 20-4 mA") << SimulatedGauge::DeviceType::QvkHart << false << false << true;
    QTest::newRow("HART_STD paced") << SimulatedGauge::DeviceType::HartStd << false << false << false;
    QTest::newRow("QVK_485") << SimulatedGauge::DeviceType::Qvk485 << false << false << false;
    QTest::newRow("QVK_485 textbook in feet") << SimulatedGauge::DeviceType::Qvk485 << true << true << false;
}

void tst_Live::connectReadAndPoll()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(bool, textbook);
    QFETCH(bool, feet);
    QFETCH(bool, twentyToFour);
    SimulatedGauge gauge(type);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    gauge.setTextbookReplies(textbook);
    gauge.setWirePacing(type == SimulatedGauge::DeviceType::HartStd);
    if (feet) {
        gauge.setHartValue("05 00", QByteArray::fromHex("02"));
        gauge.setModbusReadBlock(0x000C, QByteArray::fromHex("0200"));
    }
    if (twentyToFour)
        gauge.setHartValue("20 00", QByteArray::fromHex("02"));
    comInfo.nProtocol = protocolIndex(type);
    const bool hart = type != SimulatedGauge::DeviceType::Qvk485;

    zhujiemian w;
    w.show();
    w.Open_Serial_Port(gauge.portPath(), SimulatedGauge::deviceTypeName(type));
    QCOMPARE(nConnected, 1);
    QVERIFY(ZhujiemianTester::tempTimer(w)->isActive());
    Ui::zhujiemian *ui = ZhujiemianTester::ui(w);
    if (hart)
        QCOMPARE(comInfo.strLongAddr, QString::fromLatin1(gauge.longAddress().toHex()).toUpper());
    else
        QCOMPARE(nSlaveAddr, int(gauge.slaveAddress()));

    w.Initial_Read();
    // Serial number and sensor tag come only with the first reads.
    if (hart) {
        QCOMPARE(ui->Series_Num->text(), QString("KV1234567"));
        QCOMPARE(strSensorTag, QString("TANK01"));
    } else {
        QCOMPARE(ui->Series_Num->text(), QString("KV7654321"));
        // The six registers of a strict reply hold the whole tag as well.
        QCOMPARE(QString::fromLatin1(reinterpret_cast<const char *>(szSensorTag)), QString("TANK485"));
    }
    QCOMPARE(ui->Board_Temp_Value->text(), textbook ? QString() : QString("35.5"));
    QCOMPARE(ui->Probe_Temp_Value->text(), textbook ? QString() : QString("28.0"));

    // The 10-second poll reads the unit too.
    gauge.clearRequests();
    QSignalSpy polled(&gauge, &SimulatedGauge::requestReceived);
    QTRY_VERIFY_WITH_TIMEOUT(polled.count() >= (hart ? 7 : 6), 16000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZhujiemianTester::polling(w), 8000);

    const QString unit = feet ? "ft" : "m";
    const double scale = feet ? 0.3048 : 1.0;
    QCOMPARE(ui->Space_Level_Unit->text(), unit);
    QCOMPARE(ui->Level_Unit->text(), unit);
    QCOMPARE(ui->Space_Level_Value->text(), QString::number(4.0 / scale, 'f', 3));
    QCOMPARE(ui->Level_Value->text(), QString::number(6.0 / scale, 'f', 3));
    QCOMPARE(ui->Current_Level_Value->isVisible(), hart);
    QCOMPARE(ui->Current_Percent_Value->isVisible(), hart);
    if (hart) {
        QCOMPARE(ui->Current_Percent_Value->text(), QString("66.67"));
        QCOMPARE(ui->Current_Level_Value->text(), twentyToFour ? QString("9.333") : QString("14.667"));
        QCOMPARE(ui->Board_Temp_Value->text(), QString("35.5"));
    }
}

void tst_Live::valuesThatDidNotArriveShowEmpty_data()
{
    using Type = SimulatedGauge::DeviceType;
    QTest::addColumn<SimulatedGauge::DeviceType>("type");
    QTest::addColumn<QString>("value"); // the HART command, or the RS-485 register in hex
    QTest::addColumn<QByteArray>("data"); // all its reply carries from the second poll on
    // Distance, level, board and probe temperature; on HART also the level
    // percent and the current worked out from it.
    QTest::addColumn<QStringList>("shown");
    const QByteArray twoBytes = QByteArray::fromHex("4120");
    QTest::newRow("QVK_485 distance with 1 of 2 bytes")
        << Type::Qvk485 << "0001" << QByteArray::fromHex("0f") << QStringList { "", "", "35.5", "28.0" };
    QTest::newRow("QVK_485 low adjustment with 2 of 4 bytes")
        << Type::Qvk485 << "0007" << twoBytes << QStringList { "4.000", "", "35.5", "28.0" };
    QTest::newRow("QVK_485 temperatures with 4 of 8 bytes")
        << Type::Qvk485 << "006d" << ParameterStore::floatLittleEndian(35.5f)
        << QStringList { "4.000", "6.000", "35.5", "" };
    QTest::newRow("QVK_HART distance with 2 of 4 bytes")
        << Type::QvkHart << "90 09" << twoBytes << QStringList { "", "", "35.5", "28.0", "", "" };
    QTest::newRow("QVK_HART low adjustment with 2 of 4 bytes")
        << Type::QvkHart << "11 01" << twoBytes << QStringList { "4.000", "", "35.5", "28.0", "", "" };
}

void tst_Live::valuesThatDidNotArriveShowEmpty()
{
    QFETCH(SimulatedGauge::DeviceType, type);
    QFETCH(QString, value);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, shown);
    ConnectedWindow connected(type);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    SimulatedGauge &gauge = connected.gauge();
    zhujiemian &w = connected.window();
    ZhujiemianTester::tempTimer(w)->stop(); // the poll is driven by hand below
    const bool hart = type != SimulatedGauge::DeviceType::Qvk485;
    Ui::zhujiemian *ui = ZhujiemianTester::ui(w);
    const auto header = [&] {
        QStringList texts { ui->Space_Level_Value->text(), ui->Level_Value->text(),
            ui->Board_Temp_Value->text(), ui->Probe_Temp_Value->text() };
        if (hart)
            texts << ui->Current_Percent_Value->text() << ui->Current_Level_Value->text();
        return texts;
    };
    w.Initial_Read();
    QStringList whole { "4.000", "6.000", "35.5", "28.0" };
    if (hart)
        whole << "66.67"
              << "14.667";
    QCOMPARE(header(), whole);

    // The next poll's reply is short: what it did not carry is no longer
    // shown, and no level is worked out from the first poll's values.
    if (hart)
        gauge.setHartValue(value, data);
    else
        gauge.setModbusReadBlock(quint16(value.toUInt(nullptr, 16)), data);
    ZhujiemianTester::tick(w);
    QCOMPARE(nConnected, 1);
    QCOMPARE(header(), shown);
}

void tst_Live::onlyTheSixthProbeIsAnswered()
{
    {
        SimulatedGauge gauge(SimulatedGauge::DeviceType::Qvk485);
        gauge.stayQuiet(5);
        comInfo.nProtocol = 1;
        zhujiemian w;
        w.Open_Serial_Port(gauge.portPath(), "QVK_485");
        QCOMPARE(nConnected, 1);
        QCOMPARE(nConnectTimes, 5);
        QCOMPARE(gauge.requests().size(), 6);
        QVERIFY(ZhujiemianTester::tempTimer(w)->isActive());
    }

    // A port where nobody answers gives up after six probes.
    SimulatedGauge silent(SimulatedGauge::DeviceType::QvkHart);
    silent.stayQuiet(-1);
    resetLinkState();
    zhujiemian w2;
    w2.Open_Serial_Port(silent.portPath(), "QVK_HART");
    QCOMPARE(nConnected, 0);
    QCOMPARE(silent.requests().size(), 6);
    QVERIFY(!ZhujiemianTester::tempTimer(w2)->isActive());
}

void tst_Live::threeMissedProbesTurnTheStripRed()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    comInfo.nProtocol = 0;
    zhujiemian w;
    w.Open_Serial_Port(gauge.portPath(), "QVK_HART");
    QCOMPARE(nConnected, 1);
    ZhujiemianTester::tempTimer(w)->stop(); // the ticks are driven one by one below
    const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
    const QImage green = argb(QImage(":/Image/bottom_green.png"));
    const QImage red = argb(QImage(":/Image/bottom-red_.png"));
    const auto strip = [&] { return argb(ZhujiemianTester::ui(w)->Bottom->pixmap().toImage()); };

    gauge.stayQuiet(-1);
    for (int miss = 1; miss <= 3; ++miss) {
        gauge.clearRequests();
        ZhujiemianTester::tick(w);
        QCOMPARE(ZhujiemianTester::probeMiss(w), miss);
        QCOMPARE(strip() == green, miss < 3);
        QCOMPARE(nConnected, miss < 3 ? 1 : 0);
        // While the misses are tolerated the poll still asks (its first request
        // is sent four times and given up); from the third miss on only probes go out.
        QCOMPARE(gauge.requests().size(), miss < 3 ? 5 : 1);
    }
    QVERIFY(strip() == red);

    gauge.clearFaults();
    gauge.clearRequests();
    ZhujiemianTester::tick(w);
    QCOMPARE(nConnected, 1);
    QCOMPARE(ZhujiemianTester::probeMiss(w), 0);
    QVERIFY(strip() == green);
    QCOMPARE(gauge.requests().size(), 7); // the probe and the six polled values
}

void tst_Live::quittingReleasesTheLine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("yes") << "Yes" << true;
    QTest::newRow("no") << "No" << false;
}

void tst_Live::quittingReleasesTheLine()
{
    QFETCH(QString, answer);
    QFETCH(bool, quits);
    // The gauge keeps its side of the line open, as the simulator started by
    // hand does: an exclusive flag left behind outlives the program.
    ConnectedWindow connected(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(connected.connected(), qPrintable(connected.error()));
    const QString port = connected.gauge().portPath();
    zhujiemian &w = connected.window();
    QCOMPARE(exclusiveLine(port), 1);

    // The process ends in the exit call: the line stays as it is then.
    int nExclusiveAtExit = -1;
    bool bExited = false;
    w.setExitFunction([&](int) {
        bExited = true;
        nExclusiveAtExit = exclusiveLine(port);
    });
    ModalBoxCloser closer(answer);
    QTest::mouseClick(ZhujiemianTester::ui(w)->BTN_Close, Qt::LeftButton);
    QCOMPARE(closer.seen(), 1);
    QCOMPARE(bExited, quits);
    if (!quits) {
        QCOMPARE(exclusiveLine(port), 1);
        return;
    }
    QCOMPARE(nExclusiveAtExit, 0);
    QSerialPort next(port);
    QVERIFY2(next.open(QIODevice::ReadWrite), qPrintable(next.errorString()));
}

QTEST_MAIN(tst_Live)
#include "tst_live.moc"
