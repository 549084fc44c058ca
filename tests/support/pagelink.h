#ifndef PAGELINK_H
#define PAGELINK_H

// A page alone, without the main window and the serial line: this stand-in
// for the engine answers the page's requests at once from the simulated
// gauge's parameter store, nested inside the emit as the engine does. It
// records what was sent and can play the engine's failures.
//
//   jiben page;
//   PageLink link(&page);
//   comInfo.nProtocol = 1;
//   page.Start_Read();                    // the whole RS-485 chain runs here
//   link.modbusRequests();                // "03 0100", "03 000c", "03 0007", ...
//
// Pages that take the whole received HART frame (zhenduan, Houtai) get the
// gauge's reply frame as the engine hands it over: five preambles and the
// frame; with rawHartFrames also, on "QVK_HART", its trailer.

#include "linkstate.h"
#include "pagebase.h"
#include "testsupport.h"

#include "gaugerequest.h"
#include "hartframe.h"
#include "modbusframe.h"
#include "pagefamilies.h"
#include "parameterstore.h"
#include "responder.h"

#include "hexconv.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

// Answers the page's requests the way the main window does, nested inside the
// emit: HART reads from the store, HART writes into it, Modbus frames through
// the gauge's responder.
class PageLink : public QObject {
    Q_OBJECT
public:
    explicit PageLink(PageBase *page)
        : m_page(page)
    {
        connect(page, &PageBase::Read_Data_Signal, this, &PageLink::readData);
        connect(page, &PageBase::Write_Data_Signal, this, &PageLink::writeData);
        connect(page, &PageBase::Read_Save_Temp_Signal, this, &PageLink::bracket);
        connect(page, &PageBase::Com_Write_Signal, this, &PageLink::comWrite);
        // Nothing polls here: the line is always idle.
        connect(page, &PageBase::Run_When_Idle_Signal, this,
            [](const std::function<void()> &action) { action(); });
    }

    ParameterStore store;
    quint8 slave = 5;
    QByteArray longAddress = QByteArray::fromHex("3EB40A5C93");
    QStringList sent; // "R 11 01 ", "W 11 01 00 00 C8 42 ", "M 05 03 00 07 00 02 .."
    QList<int> brackets; // Read_Save_Temp_Signal flags, and 0 for the engine's give-up
    int wrongCommands = 0;
    int giveUpHartReadAt = -1; // index of the HART read the engine gives up on
    int hartReadCount = 0;
    bool giveUpWrites = false;
    bool textbook = false;
    bool rawHartFrames = false;
    int quietModbusAt = -1; // index of the Modbus request that gets no reply
    bool refuseModbus = false; // the engine counts the gauge as lost: nothing is sent
    int exceptionRegister = -1; // writes to it are answered with exception 02
    std::function<QByteArray(const QByteArray &)> tamper;
    // The HART reply frame as the page gets it, from the request and the gauge's frame.
    std::function<QByteArray(const QString &, const QByteArray &)> hartTamper;
    int modbusCount = 0;
    int engineGiveUps = 0;

    QStringList hartRequests() const { return sent.filter(QRegularExpression("^[RW] ")); }
    QStringList modbusFrames() const
    {
        QStringList frames;
        for (const QString &s : sent)
            if (s.startsWith("M "))
                frames << s.mid(2);
        return frames;
    }
    // "03 0007" for every Modbus request sent.
    QStringList modbusRequests() const
    {
        QStringList list;
        for (const QString &frame : modbusFrames())
            list << requestText(ModbusFrame::decodeRequest(QByteArray::fromHex(frame.toLatin1())));
        return list;
    }
    // The replies to reads of register reg carry only `data`: the first
    // `times` of them, or all with -1.
    void shortenModbusReplies(int reg, const QByteArray &data, int times = -1)
    {
        tamper = [reg, data, times](const QByteArray &reply) mutable -> QByteArray {
            if (message.ucFunc != 0x03 || message.usComm != reg || times == 0)
                return reply;
            --times;
            return withCrc(reply.left(2) + QByteArray(1, char(data.size())) + data);
        };
    }
    // The Modbus reply with index at (counted from now) comes as replacement,
    // or with its CRC broken when replacement is empty; the others pass as they are.
    void tamperModbusReply(int at, const QByteArray &replacement)
    {
        tamper = [at, replacement, replies = 0](const QByteArray &reply) mutable -> QByteArray {
            if (replies++ != at)
                return reply;
            if (!replacement.isEmpty())
                return replacement;
            QByteArray bad = reply;
            bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x40);
            return bad;
        };
    }

public slots:
    void readData(QString inner)
    {
        sent << "R " + inner;
        cmdInfo.strLastCommand = inner;
        if (hartReadCount++ == giveUpHartReadAt) {
            giveUp();
            return;
        }
        QStringList words = inner.toLower().split(' ', Qt::SkipEmptyParts).mid(0, 2);
        if (wrongCommands > 0) {
            --wrongCommands;
            words = QStringList { "5a", "5a" };
        }
        cmdInfo.lstCommand = words;
        QByteArray request;
        Hex_Text_To_Bytes(inner, request);
        const QByteArray value
            = PageFamilies::hartRead(store, HartFrame::commandText(request.left(2)), request.mid(2));
        const QString payload = QString::fromLatin1(value.toHex());
        QByteArray frame
            = HartFrame::buildLongReply(longAddress, 'G', HartFrame::commandBytes(words.join(' ')), value);
        if (rawHartFrames && comInfo.nProtocol == 0)
            frame += HartFrame::replyTrailer();
        if (hartTamper)
            frame = hartTamper(inner, frame);
        if (nRecvPage == m_page->Page_Code())
            m_page->Deliver_Hart_Reply(payload, frame);
        lastSendOutcome = SendOutcome::Replied;
    }

    void writeData(QString inner)
    {
        sent << "W " + inner;
        cmdInfo.lstCommand = inner.split(' ');
        cmdInfo.strLastCommand = inner;
        if (giveUpWrites) {
            giveUp();
            return;
        }
        QByteArray bytes;
        Hex_Text_To_Bytes(inner, bytes);
        PageFamilies::hartWrite(store, HartFrame::commandText(bytes.left(2)), bytes.mid(2));
        lastSendOutcome = SendOutcome::Acknowledged;
    }

    void comWrite()
    {
        if (refuseModbus) {
            giveUp();
            return;
        }
        message = request;
        const QByteArray frame = baSendFrame;
        sent << "M " + QString::fromLatin1(frame.toHex(' '));
        const int index = modbusCount++;
        const GaugeRequest r = ModbusFrame::decodeRequest(frame);
        if (index == quietModbusAt || !Responder::modbusAddressedTo(r, slave)) {
            lastSendOutcome = SendOutcome::NoReply;
            return;
        }
        const int exception = r.function != 3 && r.registerAddress == exceptionRegister ? 2 : -1;
        QByteArray reply = Responder::modbusReply(r, store, slave, textbook, exception);
        if (tamper)
            reply = tamper(reply);
        m_lastModbusReply = reply;
        if (nRecvPage == m_page->Page_Code())
            m_page->Deliver_485_Reply(reply);
        lastSendOutcome = SendOutcome::Replied;
    }

    // The gauge sends its last Modbus reply once more: the engine hands it to
    // the page only while the page owns the operation.
    void repeatModbusReply()
    {
        if (nRecvPage == m_page->Page_Code())
            m_page->Deliver_485_Reply(m_lastModbusReply);
    }

    void bracket(int flag)
    {
        brackets << flag;
        m_page->Set_Enabled(flag == 0);
    }

private:
    // What the engine does when its time-outs are used up.
    void giveUp()
    {
        ++engineGiveUps;
        if (nRecvPage != 8)
            bracket(0);
        nRecvPage = 8;
        lastSendOutcome = SendOutcome::GivenUp;
    }

    PageBase *m_page;
    QByteArray m_lastModbusReply;
};

#endif
