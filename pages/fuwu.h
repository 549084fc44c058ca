#ifndef FUWU_H
#define FUWU_H

#include "pagebase.h"

#include <QByteArray>
#include <QString>

class fuwu : public PageBase {
    Q_OBJECT
public:
    explicit fuwu(QWidget *parent = nullptr);

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    void Deliver_485_Reply(const QByteArray &baFrame) override;

    void Parse_Read_Reply(QString strPayload);
    void Parse_485_Reply(QByteArray baFrame);

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen);
    void Set_Value_Signal();
    void Operation_Done_Signal(int nType);
};

#endif
