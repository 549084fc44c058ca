// The calibration table's CSV file: what the export writes, what the import
// accepts, and each refusal.

#include "calibrationcsv.h"

#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<CalibrationRow>;

class tst_CalibrationCsv : public QObject {
    Q_OBJECT

private slots:
    void exportText_data();
    void exportText();
    void import_data();
    void import();
    void roundTripThroughFiles();
    void filesThatCannotBeOpened();
};

void tst_CalibrationCsv::exportText_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QByteArray>("text");

    const QByteArray header = "\xe9\x9b\xb7\xe8\xbe\xbe\xe6\xb5\x8b\xe9\x87\x8f\xe5\x80\xbc,"
                              "\xe6\xbf\x80\xe5\x85\x89\xe6\xb5\x8b\xe9\x87\x8f\xe5\x80\xbc,\n";
    QTest::newRow("no rows: the header only") << Rows() << header;
    QTest::newRow("two rows") << Rows { { "1.5", "1.52" }, { "3.2", "3.25" } }
                              << header + "1.5,1.52,\n3.2,3.25,\n";
    QTest::newRow("six significant digits") << Rows { { "12.34567", "2.500" }, { "0.0001", "0.00001" },
        { "123456789", "-4.75" } } << header + "12.3457,2.5,\n0.0001,1e-05,\n1.23457e+08,-4.75,\n";
    QTest::newRow("empty and non-numeric cells as 0")
        << Rows { { "", "abc" }, { "1,5", " 2 " } } << header + "0,0,\n0,2,\n";
}

void tst_CalibrationCsv::exportText()
{
    QFETCH(Rows, rows);
    QFETCH(QByteArray, text);
    QCOMPARE(Calibration_Csv_Text(rows), text);
}

void tst_CalibrationCsv::import_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Rows>("rows");

    const QByteArray header = "雷达测量值,激光测量值,\n";
    const auto accepted = static_cast<int>(CsvRefusal::None);
    const auto count = static_cast<int>(CsvRefusal::PointCountDiffers);
    const auto bad = static_cast<int>(CsvRefusal::BadLine);

    QTest::newRow("two rows") << header + "1.5,1.52,\n3.2,3.25,\n"
                              << 2 << accepted << Rows { { "1.5", "1.52" }, { "3.2", "3.25" } };
    QTest::newRow("texts kept as written, CRLF, no final line end")
        << QByteArray("x\r\n1.23456789,2,\r\n 3e0,4.000") << 2 << accepted
        << Rows { { "1.23456789", "2" }, { " 3e0", "4.000" } };
    QTest::newRow("fields after the second are ignored") << header + "1,2,junk,more\n"
                                                         << 1 << accepted << Rows { { "1", "2" } };
    QTest::newRow("negative values are numbers") << header + "-1.5,2,\n"
                                                 << 1 << accepted << Rows { { "-1.5", "2" } };
    QTest::newRow("empty file, no points") << QByteArray() << 0 << accepted << Rows();
    QTest::newRow("header only, no points") << header << 0 << accepted << Rows();

    QTest::newRow("3 lines for 5 points") << header + "1,1,\n2,2,\n3,3,\n" << 5 << count << Rows();
    QTest::newRow("data in the first line is dropped") << QByteArray("1,1,\n2,2,\n") << 2 << count << Rows();
    QTest::newRow("more than 30 points")
        << header + QByteArray("1,1,\n").repeated(31) << 31 << count << Rows();

    QTest::newRow("laser value 0") << header + "1.5,0,\n" << 1 << bad << Rows();
    QTest::newRow("radar value 0") << header + "0.0,1.5,\n" << 1 << bad << Rows();
    QTest::newRow("one field only") << header + "1.5;1.52\n" << 1 << bad << Rows();
    QTest::newRow("blank line among the data") << header + "1,1,\n\n2,2,\n" << 3 << bad << Rows();
    QTest::newRow("blank CRLF line") << header + "1,1,\r\n\r\n" << 2 << bad << Rows();
    QTest::newRow("not a number") << header + "1,abc,\n" << 1 << bad << Rows();
    QTest::newRow("decimal comma") << header + "1,\"1,5\",\n" << 1 << bad << Rows();
    QTest::newRow("infinity") << header + "inf,1,\n" << 1 << bad << Rows();
    QTest::newRow("nan") << header + "1,nan,\n" << 1 << bad << Rows();
    QTest::newRow("too large for a float") << header + "1e39,1,\n" << 1 << bad << Rows();
    QTest::newRow("bad line after good ones") << header + "1,1,\n2,2,\n3,,\n" << 3 << bad << Rows();
}

void tst_CalibrationCsv::import()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pointCount);
    QFETCH(int, refusal);
    QFETCH(Rows, rows);

    const CsvImport result = Parse_Calibration_Csv(text, pointCount);
    QCOMPARE(Csv_Refusal_Name(result.refusal), Csv_Refusal_Name(static_cast<CsvRefusal>(refusal)));
    QCOMPARE(result.rows, rows);
}

void tst_CalibrationCsv::roundTripThroughFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath("table.csv");
    const Rows table { { "2.500", "2.51" }, { "10", "9.99999" }, { "0.000123456789", "1e3" } };

    QCOMPARE(Export_Calibration_Csv(strPath, table), CsvRefusal::None);
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray baWritten = file.readAll();
    QVERIFY(!baWritten.startsWith("\xef\xbb\xbf"));
    QVERIFY(!baWritten.contains('\r'));

    const CsvImport result = Import_Calibration_Csv(strPath, table.size());
    QCOMPARE(result.refusal, CsvRefusal::None);
    const Rows expected { { "2.5", "2.51" }, { "10", "9.99999" }, { "0.000123457", "1000" } };
    QCOMPARE(result.rows, expected);

    // Exporting what was imported writes the same file again.
    QCOMPARE(Export_Calibration_Csv(strPath, result.rows), CsvRefusal::None);
    QCOMPARE(Import_Calibration_Csv(strPath, table.size()).rows, expected);
}

void tst_CalibrationCsv::filesThatCannotBeOpened()
{
    QTemporaryDir dir;
    QCOMPARE(Export_Calibration_Csv(dir.path(), Rows { { "1", "1" } }), CsvRefusal::CannotOpen);
    const CsvImport result = Import_Calibration_Csv(dir.filePath("missing.csv"), 0);
    QCOMPARE(result.refusal, CsvRefusal::CannotOpen);
    QVERIFY(result.rows.isEmpty());
    QCOMPARE(Csv_Refusal_Message(CsvRefusal::CannotOpen), QString("打开标定文件失败!"));
    QVERIFY(Csv_Refusal_Message(CsvRefusal::None).isEmpty());
}

QTEST_MAIN(tst_CalibrationCsv)
#include "tst_calibrationcsv.moc"
