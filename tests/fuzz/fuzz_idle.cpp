// The header's decoding of polled replies: on the RS-485 road a value reaches
// the header only from a reply that passed its check; on the HART road any
// payload of any length is decoded without harm. On both, a distance or
// probe temperature whose bytes the reply did not carry is shown empty, never
// as the last reading.

#include "fuzzsupport.h"
#include "linkstate.h"
#include "rs485reply.h"
#include "ui_zhujiemian.h"
#include "zhujiemian.h"
#include "zhujiemiantester.h"

#include <QApplication>
#include <QLabel>

namespace {

zhujiemian *window()
{
    static int argc = 1;
    static char name[] = "fuzz_idle";
    static char *argv[] = { name, nullptr };
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app);
    static zhujiemian *w = new zhujiemian;
    return w;
}

QStringList headerTexts(zhujiemian &w)
{
    QStringList texts;
    for (const QLabel *label : w.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zhujiemian &w = *window();
    FuzzInput in(data, size);
    const quint8 mode = in.byte();
    if (mode & 1) {
        static const char *commands[][2] = { { "4a", "a0" }, { "90", "09" }, { "11", "01" }, { "13", "01" },
            { "13", "09" }, { "20", "00" }, { "05", "00" }, { "11", "00" }, { "51", "00" } };
        const auto &command = commands[(mode >> 1) % 9];
        cmdInfo.lstCommand = QStringList { QString::fromLatin1(command[0]), QString::fromLatin1(command[1]) };
        nHartUnit = (mode >> 5) & 1;
        const QByteArray payload = in.rest();
        ZhujiemianTester::decodeIdleHart(w, QString::fromLatin1(payload.toHex()));
        const QString name = QString::fromLatin1(command[0]) + QString::fromLatin1(command[1]);
        if (name == QLatin1String("9009") && payload.size() < 4)
            FUZZ_ASSERT(ZhujiemianTester::ui(w)->Space_Level_Value->text().isEmpty());
        if (name == QLatin1String("4aa0") && payload.size() < 8)
            FUZZ_ASSERT(ZhujiemianTester::ui(w)->Probe_Temp_Value->text().isEmpty());
        return 0;
    }

    static const quint16 registers[] = { 0x000C, 0x0001, 0x0007, 0x0008, 0x002A, 0x0026, 0x006D, 0x0100 };
    request.ucFunc = 0x03;
    request.usComm = registers[(mode >> 1) % 8];
    nSlaveAddr = 5;
    nUnit = 1 + ((mode >> 4) & 1);
    const QByteArray frame = in.rest();
    const QStringList before = headerTexts(w);
    const int slaveBefore = nSlaveAddr;
    ZhujiemianTester::decodeIdle485(w, frame);
    if (Check_485_Reply(frame, request.ucFunc, request.usComm, slaveBefore) != Rs485Check::Ok) {
        FUZZ_ASSERT(headerTexts(w) == before);
        FUZZ_ASSERT(nSlaveAddr == slaveBefore);
        return 0;
    }
    const int nData = int(frame.size()) - 5;
    if (request.usComm == 0x0001 && nData < 2)
        FUZZ_ASSERT(ZhujiemianTester::ui(w)->Space_Level_Value->text().isEmpty());
    if (request.usComm == 0x006D && nData < 8)
        FUZZ_ASSERT(ZhujiemianTester::ui(w)->Probe_Temp_Value->text().isEmpty());
    return 0;
}
