#ifndef ZHUJIEMIANTESTER_H
#define ZHUJIEMIANTESTER_H

// The main window's insides for tests (the window names this class its friend).
// Widgets of the form: include "ui_zhujiemian.h" in the test source as well, so
// the test's own form code is generated.

#include "zhujiemian.h"

#include "Houtai.h"
#include "Xinxi.h"
#include "about.h"
#include "fangzhen.h"
#include "fuwu.h"
#include "introduction.h"
#include "jiben.h"
#include "juli.h"
#include "loading.h"
#include "pagebase.h"
#include "zhenduan.h"

class ZhujiemianTester {
public:
    static Ui::zhujiemian *ui(zhujiemian &w) { return w.ui; }

    // The registered page of that class, or null.
    template <class Page> static Page *pageOf(zhujiemian &w)
    {
        for (PageBase *pPage : std::as_const(w.m_lstPages))
            if (auto *pFound = qobject_cast<Page *>(pPage))
                return pFound;
        return nullptr;
    }
    static jiben *jibenPage(zhujiemian &w) { return pageOf<jiben>(w); }
    static zhenduan *zhenduanPage(zhujiemian &w) { return pageOf<zhenduan>(w); }
    static fangzhen *fangzhenPage(zhujiemian &w) { return pageOf<fangzhen>(w); }
    static fuwu *fuwuPage(zhujiemian &w) { return pageOf<fuwu>(w); }
    static Xinxi *xinxiPage(zhujiemian &w) { return pageOf<Xinxi>(w); }
    static juli *juliPage(zhujiemian &w) { return pageOf<juli>(w); }
    static Houtai *houtaiPage(zhujiemian &w) { return pageOf<Houtai>(w); }
    static const QList<PageBase *> &pages(zhujiemian &w) { return w.m_lstPages; }
    static void registerPage(zhujiemian &w, PageBase *page) { w.Register_Page(page); }
    // By page number: 0 to 6 the pages, 8 the introduction page, else null.
    static QWidget *page(zhujiemian &w, int nPage)
    {
        if (nPage == 8)
            return w.pIntroduction;
        return w.Page_At(nPage);
    }
    static introduction *introductionPage(zhujiemian &w) { return w.pIntroduction; }
    static about *aboutWindow(zhujiemian &w) { return w.pAbout; }
    static loading *loadingWindow(zhujiemian &w) { return w.pLoading; }

    static int &pageIndex(zhujiemian &w) { return w.nPageIndex; }
    static unsigned char &enabled(zhujiemian &w) { return w.ucEnable; }
    static unsigned char &backstageClicks(zhujiemian &w) { return w.ucBackstageClicks; }

    static QTimer *tempTimer(zhujiemian &w) { return w.Temp_Timer; }
    static QTimer *receiveTimer(zhujiemian &w) { return w.Port_Receive_Data_Timer; }
    static QTimer *autoCalibrationTimer(zhujiemian &w) { return w.Auto_Calibration_Timer; }
    static QTimer *sendTimer(zhujiemian &w) { return w.Send_Timer; }
    static QSerialPort *&serialPort(zhujiemian &w) { return w.pSerialPort; }

    static int &probeMiss(zhujiemian &w) { return w.nProbeMiss; }
    static unsigned char *deviceCode(zhujiemian &w) { return w.ucDeviceCode; }
    static const QString &barcode(zhujiemian &w) { return w.strBarcode; }

    // The link engine: one 10-second tick run by hand, and whether the probe and
    // poll (or the first reads) are still waiting for the gauge.
    static void tick(zhujiemian &w) { w.Temp_Handle_Timer(); }
    static bool polling(zhujiemian &w) { return w.m_bPolling; }
    // A page's press waits for the poll to end, or runs after it.
    static bool pressWaiting(zhujiemian &w)
    {
        return !w.m_lstWaitingActions.isEmpty() || w.m_bRunningWaiting;
    }

    // The decoding of replies no page owns, for the fuzz targets.
    static void decodeIdleHart(zhujiemian &w, const QString &strPayload) { w.Decode_Idle_Hart(strPayload); }
    static void decodeIdle485(zhujiemian &w, const QByteArray &baFrame) { w.Decode_Idle_485(baFrame); }
};

#endif
