#include "ownecho.h"

bool Cut_Own_Echo(QByteArray &baReceived, const QByteArray &baSent)
{
    if (baSent.isEmpty() || !baReceived.startsWith(baSent))
        return false;
    const bool bAnswerIsCopy = baSent.size() > 1
        && (static_cast<unsigned char>(baSent.at(1)) == 0x05
            || static_cast<unsigned char>(baSent.at(1)) == 0x06);
    if (bAnswerIsCopy && baReceived.size() == baSent.size())
        return false;
    baReceived.remove(0, baSent.size());
    return true;
}
