// The calibration table as the page writes it to the gauge and reads it back.

#include "calibrationtable.h"

#include <QtTest>

using Rows = QList<CalibrationRow>;

class tst_CalibrationTable : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void sortAndWrite_data();
    void sortAndWrite();
    void readReply_data();
    void readReply();
    void readReplyComplete_data();
    void readReplyComplete();
};

void tst_CalibrationTable::check_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty table") << Rows() << "None";
    QTest::newRow("two rows") << Rows { { "1.5", "1.52" }, { "3.2", "3.25" } } << "None";
    QTest::newRow("unsorted rows, lasers ascend with the radar")
        << Rows { { "3.2", "3.25" }, { "1.5", "1.52" } } << "None";
    QTest::newRow("equal laser values ascend") << Rows { { "1", "2" }, { "2", "2" } } << "None";
    QTest::newRow("empty cells after a point count save") << Rows { { "", "" } } << "ZeroValue";
    QTest::newRow("laser 0.000") << Rows { { "1.5", "1.52" }, { "3.2", "0.000" } } << "ZeroValue";
    QTest::newRow("negative radar") << Rows { { "-0.25", "1.52" } } << "ZeroValue";
    QTest::newRow("negative laser") << Rows { { "1.5", "-1" } } << "ZeroValue";
    // A cell that is no number reads as 0.
    QTest::newRow("radar not a number") << Rows { { "x", "1.52" } } << "ZeroValue";
    QTest::newRow("unfinished minus") << Rows { { "1.5", "-" } } << "ZeroValue";
    QTest::newRow("a lone point") << Rows { { ".", "1" } } << "ZeroValue";
    QTest::newRow("infinity") << Rows { { "inf", "1" } } << "ZeroValue";
    QTest::newRow("too many rows come before a cell that is no number")
        << Rows(31, { "1", "1" }) + Rows { { "1", "x" } } << "TooManyRows";
    QTest::newRow("laser descends once sorted by radar")
        << Rows { { "1.5", "3.25" }, { "3.2", "1.52" } } << "NotAscending";
    QTest::newRow("laser descends only after the sort")
        << Rows { { "3.2", "1.52" }, { "1.5", "3.25" } } << "NotAscending";
    QTest::newRow("zero comes before the order") << Rows { { "3.2", "1.52" }, { "1.5", "0" } } << "ZeroValue";
    QTest::newRow("30 rows") << Rows(30, { "1", "1" }) << "None";
    QTest::newRow("31 rows") << Rows(31, { "1", "1" }) << "TooManyRows";
}

void tst_CalibrationTable::check()
{
    QFETCH(Rows, rows);
    QFETCH(QString, refusal);
    QCOMPARE(Calibration_Refusal_Name(CalibrationTable(rows).Check()), refusal);
}

void tst_CalibrationTable::sortAndWrite_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<Rows>("sorted");
    QTest::addColumn<QString>("command");

    QTest::newRow("two rows swapped")
        << Rows { { "3.2", "3.25" }, { "1.5", "1.52" } } << 2 << Rows { { "1.5", "1.52" }, { "3.2", "3.25" } }
        << "99 09 00 02 00 00 C0 3F CD CC 4C 40 5C 8F C2 3F 00 00 50 40 ";
    QTest::newRow("equal radar values keep their order, six digits")
        << Rows { { "2.000", "9" }, { "12.34567", "1" }, { "2", "8" }, { "1", "7" } } << 4
        << Rows { { "1", "7" }, { "2", "9" }, { "2", "8" }, { "12.3457", "1" } }
        << "99 09 00 04 00 00 80 3F 00 00 00 40 00 00 00 40 FD 87 45 41 "
           "00 00 E0 40 00 00 10 41 00 00 00 41 00 00 80 3F ";
    QTest::newRow("point count in lower-case digits")
        << Rows { { "1", "1" } } << 10 << Rows { { "1", "1" } } << "99 09 00 0a 00 00 80 3F 00 00 80 3F ";
    QTest::newRow("negative radar value sorts first")
        << Rows { { "0.5", "1" }, { "-0.25", "2" } } << 2 << Rows { { "-0.25", "2" }, { "0.5", "1" } }
        << "99 09 00 02 00 00 80 BE 00 00 00 3F 00 00 00 40 00 00 80 3F ";
    QTest::newRow("no rows") << Rows() << 0 << Rows() << "99 09 00 00 ";
}

void tst_CalibrationTable::sortAndWrite()
{
    QFETCH(Rows, rows);
    QFETCH(int, pointCount);
    QFETCH(Rows, sorted);
    QFETCH(QString, command);

    CalibrationTable table(rows);
    table.Sort_By_Radar();
    QCOMPARE(table.Rows(), sorted);
    QCOMPARE(table.Write_Command(pointCount), command);
}

void tst_CalibrationTable::readReply_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("two rows, radar and laser per row")
        << "0000"
           "0000c03f"
           "5c8fc23f"
           "cdcc4c40"
           "00005040"
        << 2 << Rows { { "1.500", "1.520" }, { "3.200", "3.250" } };
    QTest::newRow("short payload fills 0.000") << "0000"
                                                  "0000c03f"
                                               << 2 << Rows { { "1.500", "0.000" }, { "0.000", "0.000" } };
    QTest::newRow("no points") << "00000000c03f" << 0 << Rows();
    QTest::newRow("no number shows 0.000") << "0000"
                                              "0000c07f"
                                              "000080ff"
                                           << 1 << Rows { { "0.000", "0.000" } };
}

void tst_CalibrationTable::readReply()
{
    QFETCH(QString, payload);
    QFETCH(int, pointCount);
    QFETCH(Rows, rows);
    QCOMPARE(CalibrationTable::From_Read_Reply(payload, pointCount).Rows(), rows);
}

void tst_CalibrationTable::readReplyComplete_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("pointCount");
    QTest::addColumn<bool>("complete");
    const QString twoRows = "0002" + QString(32, '0');
    QTest::newRow("two rows") << twoRows << 2 << true;
    QTest::newRow("one byte short") << twoRows.chopped(2) << 2 << false;
    QTest::newRow("more than asked") << twoRows << 1 << true;
    QTest::newRow("no points, header only") << "0000" << 0 << true;
    QTest::newRow("empty payload, no points") << "" << 0 << false;
}

void tst_CalibrationTable::readReplyComplete()
{
    QFETCH(QString, payload);
    QFETCH(int, pointCount);
    QFETCH(bool, complete);
    QCOMPARE(CalibrationTable::Read_Reply_Complete(payload, pointCount), complete);
}

QTEST_MAIN(tst_CalibrationTable)
#include "tst_calibrationtable.moc"
