#include "com.h"
#include "portlist.h"

#include <QSerialPortInfo>
#include <QtTest>

class tst_PortList : public QObject
{
    Q_OBJECT

private slots:
    void systemPortsThenExtraPaths();
    void selectors();
};

void tst_PortList::systemPortsThenExtraPaths()
{
    qputenv("EXTRA_SERIAL_PORTS", "/dev/pts/91::/tmp/ttyV0");
    const QList<SerialPortEntry> ports = serialPortList();
    const int system = QSerialPortInfo::availablePorts().size();
    QCOMPARE(ports.size(), system + 2);
    for (int i = 1; i < system; ++i)
        QVERIFY(ports.at(i - 1).name < ports.at(i).name);
    QCOMPARE(ports.at(system).name, QString("/dev/pts/91"));
    QCOMPARE(ports.at(system + 1).location, QString("/tmp/ttyV0"));
    QCOMPARE(serialPortCount(), system + 2);
    qunsetenv("EXTRA_SERIAL_PORTS");
    QCOMPARE(serialPortCount(), system);
}

void tst_PortList::selectors()
{
    qputenv("EXTRA_SERIAL_PORTS", "/dev/pts/92");
    const int last = serialPortCount() - 1;
    com *c = com::Get_Instance();
    QCOMPARE(c->Port_Name_At(last, "value"), QString("/dev/pts/92"));
    QCOMPARE(c->Port_Name_At(last, "key"), QString("/dev/pts/92"));
    QCOMPARE(c->Port_Name_At(last, "Value"), QString());
    QCOMPARE(c->Port_Name_At(last + 1, "value"), QString("nokey"));
    QCOMPARE(c->Port_Name_At(-1, "value"), QString("nokey"));
    qunsetenv("EXTRA_SERIAL_PORTS");
}

QTEST_GUILESS_MAIN(tst_PortList)
#include "tst_portlist.moc"
