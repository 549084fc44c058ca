#include "linkstate.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

// The serial number's bar code as it appears in the main window, read back by
// a Code 39 decoder that nobody here wrote (zbar's zbarimg).
class tst_BarcodeScan : public QObject {
    Q_OBJECT

private slots:
    void scannable_data();
    void scannable();
};

void tst_BarcodeScan::scannable_data()
{
    QTest::addColumn<QString>("serial");
    QTest::newRow("1 character") << QStringLiteral("7");
    QTest::newRow("8 characters") << QStringLiteral("KV123456");
    QTest::newRow("9 characters") << QStringLiteral("KV1234567");
    QTest::newRow("13 characters") << QStringLiteral("KV12345678-AB");
}

void tst_BarcodeScan::scannable()
{
    QFETCH(QString, serial);
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        QFAIL("zbarimg is missing: run tools/install-deps.sh");

    resetLinkState();
    zhujiemian w;
    const QByteArray bytes = serial.toLatin1();
    std::memset(ZhujiemianTester::deviceCode(w), 0, 13);
    std::memcpy(ZhujiemianTester::deviceCode(w), bytes.constData(), size_t(bytes.size()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.png"));
    QVERIFY(w.grab().save(path));
    QCOMPARE(ZhujiemianTester::ui(w)->Series_Num->text(), serial);

    QProcess scan;
    scan.start(zbarimg,
        { QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
            QStringLiteral("-Scode39.enable"), path });
    QVERIFY(scan.waitForFinished(20000));
    QCOMPARE(QString::fromLatin1(scan.readAllStandardOutput()).trimmed(), serial);
}

QTEST_MAIN(tst_BarcodeScan)
#include "tst_barcodescan.moc"
