#ifndef JULI_H
#define JULI_H

#include "pagebase.h"

#include <QByteArray>
#include <QString>

class juli : public PageBase {
    Q_OBJECT
public:
    explicit juli(QWidget *parent = nullptr);

    void Set_Enabled(bool bOn) override;
    void Start_Read() override;
    void Read_Parameters() override;
    void Save_Parameters() override;
    void Deliver_Hart_Reply(const QString &strPayload, const QByteArray &baReceived) override;
    Rs485Replies Rs485_Replies() const override { return Rs485Replies::DecodedAsIdle; }

    void Parse_Read_Reply(QString strPayload);

signals:
    void Auto_Calibration_Temp_Signal(int flag);
};

#endif
