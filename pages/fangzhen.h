#ifndef FANGZHEN_H
#define FANGZHEN_H

#include "pagebase.h"

#include <QByteArray>
#include <QString>

class fangzhen : public PageBase {
    Q_OBJECT
public:
    explicit fangzhen(QWidget *parent = nullptr);

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    Rs485Replies Rs485_Replies() const override { return Rs485Replies::Dropped; }

    void Parse_Read_Reply(QString strPayload);
};

#endif
