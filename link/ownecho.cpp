#include "ownecho.h"

bool Answer_Is_Copy(const QByteArray &baSent)
{
    return baSent.size() > 1
        && (static_cast<unsigned char>(baSent.at(1)) == 0x05
            || static_cast<unsigned char>(baSent.at(1)) == 0x06);
}

bool Cut_Own_Echo(QByteArray &baReceived, const QByteArray &baSent, bool bLineEchoes)
{
    if (baSent.isEmpty() || !baReceived.startsWith(baSent))
        return false;
    if (Answer_Is_Copy(baSent) && !bLineEchoes)
        return false;
    baReceived.remove(0, baSent.size());
    return true;
}
