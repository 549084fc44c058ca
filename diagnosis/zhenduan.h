#ifndef ZHENDUAN_H
#define ZHENDUAN_H

#include "pagebase.h"

#include <QByteArray>
#include <QString>

class zhenduan : public PageBase {
    Q_OBJECT
public:
    explicit zhenduan(QWidget *parent = nullptr);

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    void Deliver_485_Reply(const QByteArray &baFrame) override;

    void Parse_Read_Reply(QByteArray baFrame);
    void Parse_485_Reply(QByteArray baFrame);

signals:
    void Get_Value_Signal(unsigned short usComm, unsigned short usLen, unsigned char *pData = nullptr,
        unsigned short usDataLen = 0);
    void Operation_Done_Signal(int nType);
};

#endif
