// The debug lines the information and service pages write while they read the
// gauge over RS-485 and while the service page saves: each value the gauge
// reported, and each number the save parsed, under the label the service
// technicians search the debug output for.

#include "Xinxi.h"
#include "fuwu.h"
#include "linkstate.h"
#include "pagelink.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

QStringList captured;

void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        captured << message;
}

} // namespace

class tst_DebugLines : public QObject {
    Q_OBJECT

private slots:
    void init() { resetLinkState(); }
    void lines_data();
    void lines();
};

void tst_DebugLines::lines_data()
{
    // The row's name is what the test does.
    QTest::addColumn<QStringList>("lines"); // the captured lines that begin with one of their labels
    QTest::newRow("information read") << QStringList { "序列号",
        "生产日期 50 48 50 51 45 55 45 53 0 0 0 0 0 0", "UI版本", "传感器型号", "软件版本" };
    QTest::newRow("service read") << QStringList { "获取设备地址命令 5", "获取测量单位 1", "距离偏量 0.25",
        "获取菜单语言 1", "引导设置 1", "密码设置 0", "自动增益 1", "回波强度等级 5", "填充速度 1.5",
        "排空速度 2.25", "滤波曲线抬升 15", "回波评估阈值 -1", "LCD背光设置 3", "可靠性 20", "继电器状态 1",
        "低位闭合阈值 20", "高位闭合阈值 80", "动作延迟时间 10" };
    // A value whose bytes did not arrive was not stored: its label alone.
    QTest::newRow("service read, the threshold's bytes missing") << QStringList { "回波评估阈值" };
    // Parsed as the save reads them, the threshold typed over the gauge's -1.
    QTest::newRow("service save") << QStringList { "EchoStrengthEdit 5", "FillVEdit 7.5", "EmpEdit 2.25",
        "FieldUpEdit 15", "EchoThresholdEdit 30", "ReliableEdit 20", "LowCloseValueLEdit 20",
        "LowCloseValueLEdit 80", "ActionDelayEdit 10" };
}

void tst_DebugLines::lines()
{
    QFETCH(QStringList, lines);
    const QString action = QString::fromLatin1(QTest::currentDataTag());
    comInfo.nProtocol = 1;
    std::unique_ptr<PageBase> page;
    if (action.startsWith("information"))
        page = std::make_unique<Xinxi>();
    else
        page = std::make_unique<fuwu>();
    PageLink link(page.get());
    link.store.setModbusReadBlock(0x005E, QByteArray::fromHex("ffffffff"));
    if (action.endsWith("missing"))
        link.shortenModbusReplies(0x005E, QByteArray());
    if (action == "service save") {
        page->Start_Read();
        page->findChild<QLineEdit *>("Echo_Eval_THR_Value")->setText("30");
        page->findChild<QLineEdit *>("Material_Increase_Rate_Value")->setText("7.5");
    }

    QSet<QString> labels;
    for (const QString &line : std::as_const(lines))
        labels << line.section(' ', 0, 0);
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    QCOMPARE(withBox([&] {
        if (action == "service save")
            page->Save_Parameters();
        else
            page->Start_Read();
    }),
        QString());
    qInstallMessageHandler(previous);

    QStringList labelled;
    for (const QString &line : std::as_const(captured))
        if (labels.contains(line.section(' ', 0, 0)))
            labelled << line;
    QCOMPARE(labelled, lines);
}

QTEST_MAIN(tst_DebugLines)
#include "tst_debuglines.moc"
