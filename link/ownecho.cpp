#include "ownecho.h"

bool Answer_Is_Copy(const QByteArray &baSent)
{
    return baSent.size() > 1
        && (static_cast<unsigned char>(baSent.at(1)) == 0x05
            || static_cast<unsigned char>(baSent.at(1)) == 0x06);
}

bool Cut_Own_Echo(QByteArray &baReceived, const QByteArray &baSent, bool bLineEchoes)
{
    if (baSent.isEmpty() || (Answer_Is_Copy(baSent) && !bLineEchoes))
        return false;
    // The gauge answers only once the whole request is on the line, so
    // nothing of its answer comes before the echo: what does is noise, such as
    // a byte the adapter makes as it turns the line round.
    const qsizetype nAt = baReceived.indexOf(baSent);
    if (nAt < 0)
        return false;
    baReceived.remove(0, nAt + baSent.size());
    return true;
}
