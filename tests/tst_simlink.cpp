#include "com.h"
#include "hexconv.h"
#include "linkstate.h"
#include "portlist.h"
#include "simulatedgauge.h"

#include <QSerialPort>
#include <QtTest>

#include <cstring>

// A serial port opened by name through the port list talks to the simulated
// gauge: the program's own probe and command-128 frames get replies that decode.
class tst_SimLink : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void probeThenRead();

private:
    static QByteArray exchange(QSerialPort &port, const QString &frame);
};

QByteArray tst_SimLink::exchange(QSerialPort &port, const QString &frame)
{
    QByteArray bytes;
    Hex_Text_To_Bytes(frame, bytes);
    port.write(bytes);
    QByteArray reply;
    // The gauge answers from this thread's event loop; the reply is complete
    // once the line stays quiet.
    while (QTest::qWaitFor([&] { return port.bytesAvailable() > 0; }, 300)) {
        QTest::qWait(50);
        reply += port.readAll();
    }
    return reply;
}

void tst_SimLink::probeThenRead()
{
    SimulatedGauge gauge(SimulatedGauge::DeviceType::QvkHart);
    QVERIFY2(gauge.isOpen(), qPrintable(gauge.errorString()));
    qputenv("EXTRA_SERIAL_PORTS", gauge.portPath().toLocal8Bit());
    const int index = serialPortCount() - 1;
    QSerialPort port;
    port.setPortName(com::Get_Instance()->Port_Name_At(index, "value"));
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.setBaudRate(9600);

    const QByteArray probeReply = exchange(port, strProbeFrameTail);
    int d = 0;
    while (d < probeReply.size() && quint8(probeReply.at(d)) == 0xFF)
        ++d;
    QVERIFY(probeReply.size() > d + 18);
    QCOMPARE(quint8(probeReply.at(d)), quint8(0x06));
    QCOMPARE(quint8(probeReply.at(d + 2)), quint8(0x00));
    const int end = d + 5 + quint8(probeReply.at(d + 3));
    quint8 x = 0;
    for (int i = d; i < end; ++i)
        x ^= quint8(probeReply.at(i));
    QCOMPARE(x, quint8(0));
    const QByteArray address = probeReply.mid(d + 7, 2) + probeReply.mid(d + 15, 3);
    QCOMPARE(address, gauge.longAddress());

    comInfo.strLongAddr = QString::fromLatin1(address.toHex()).toUpper();
    const QByteArray reply = exchange(port, com::Get_Instance()->Build_Hart_Read_Frame("90 09 "));
    const QList<GaugeRequest> requests = gauge.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).kind, GaugeRequest::HartRead);
    QCOMPARE(requests.at(1).command, QString("90 09"));

    QCOMPARE(quint8(reply.at(d + 12)), quint8('G'));
    QCOMPARE(reply.mid(d + 18, 2), QByteArray::fromHex("9009"));
    const QString payload = QString::fromLatin1(reply.mid(d + 20, 4).toHex());
    QCOMPARE(Hex_To_Float(Reverse_Hex_Bytes(payload)), 4.0f);
}

QTEST_GUILESS_MAIN(tst_SimLink)
#include "tst_simlink.moc"
