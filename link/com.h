#ifndef COM_H
#define COM_H

// Wraps a HART inner command ("11 01 ") into the maker's command-128 frame, as
// hex text in request form, and names the serial ports for the wizard.

#include <QObject>
#include <QString>

extern const QString strFrameTail;
extern const QString strProbeFrame;
extern const QString strProbeFrameTail;

QString Inner_Sum_Check(QString strFrame);
QString Hart_Xor_Check(QString strFrame);

class com : public QObject
{
public:
    static com *Get_Instance();
    static void Release_Instance();

    QString Build_Hart_Read_Frame(QString strInner);
    QString Build_Hart_Write_Frame(QString strInner);
    QString Build_Hart_Std_Read_Frame(QString strInner);
    QString Build_Hart_Std_Write_Frame(QString strInner);

    // "value": the port's name at that index ("nokey" past the end),
    // "key": its device path, anything else: an empty text.
    QString Port_Name_At(int nIndex, QString strWhich);

private:
    com() = default;
    QString Build_Frame(const QString &strInner, bool bWrite, bool bTail);
};

extern com *pCom;

#endif
