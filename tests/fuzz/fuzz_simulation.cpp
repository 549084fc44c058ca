// What the current simulation page and the factory check page make of the
// gauge's bytes and of typed currents: the signed float text, the head of the
// simulate command ("05 00"'s reply), the simulate request built from it, the
// simulated current, and the factory check page's label texts.

#include "FQC.h"
#include "fuzzsupport.h"
#include "hexconv.h"
#include "simulationcurrent.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A request as the frame builder counts it: two digits and a blank per byte.
bool wellFormedRequest(const QString &strRequest)
{
    if (strRequest.length() % 3 != 0)
        return false;
    for (int i = 0; i < strRequest.length(); i += 3) {
        bool ok = false;
        strRequest.mid(i, 2).toInt(&ok, 16);
        if (!ok || strRequest.at(i + 2) != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString payload = QString::fromLatin1(bytes.toHex());

    // The signed text is the magnitude, with a minus only where it shows a value.
    for (int nDecimals : { 0, 3 }) {
        const QString strSigned = Hart_Signed_Float_Text(payload, nDecimals);
        const QString strMagnitude = Hart_Magnitude_Text(payload, nDecimals);
        FUZZ_ASSERT(strSigned == strMagnitude || strSigned == QLatin1Char('-') + strMagnitude);
        FUZZ_ASSERT(!strMagnitude.startsWith(QLatin1Char('-')));
        FUZZ_ASSERT(strSigned != QLatin1Char('-') + QString::number(0.0, 'f', nDecimals));
    }
    if (size >= 4) {
        quint32 uBits = 0;
        std::memcpy(&uBits, data, sizeof uBits); // little-endian host, as the wire
        float f = 0;
        std::memcpy(&f, &uBits, sizeof f);
        if (!std::isnan(f))
            FUZZ_ASSERT(Hart_Float_Payload(f) == payload.left(8));
    }

    // Any reply as the head of the simulate command: only whole bytes pass, and
    // what passes makes a request the frame builder can count.
    const QString strHead = QString::fromLatin1(bytes);
    for (const QString &strCandidate : { payload, strHead }) {
        if (!Simulation_Head_Valid(strCandidate))
            continue;
        FUZZ_ASSERT(!strCandidate.isEmpty() && strCandidate.length() % 2 == 0);
        const QString strRequest = Simulation_Request(strCandidate, QStringLiteral("00 00 A0 41 "));
        FUZZ_ASSERT(wellFormedRequest(strRequest));
        FUZZ_ASSERT(
            strRequest.startsWith(QLatin1String("96 09 ")) && strRequest.endsWith(QLatin1String("41 03 ")));
        FUZZ_ASSERT(strRequest.length() == 3 * (2 + strCandidate.length() / 2 + 5));
    }

    // A typed current that passes is a number the gauge can take.
    float fCurrent = -1;
    if (Simulation_Current_Value(strHead, fCurrent)) {
        FUZZ_ASSERT(std::isfinite(fCurrent) && fCurrent >= 0 && !std::signbit(fCurrent));
        FUZZ_ASSERT(wellFormedRequest(Add_Hex_Spaces(Hart_Float_Payload(fCurrent))));
    }

    // The factory check page's labels: fixed texts where the step has them.
    const int nStep = size > 0 ? static_cast<int>(static_cast<int8_t>(data[0])) : 0;
    const QString strEntry = QString::fromLatin1(bytes.mid(1));
    const std::optional<QString> shown = FQC::Shown_Text(nStep, strEntry);
    if (nStep < 0 || nStep > 20)
        FUZZ_ASSERT(!shown);
    else if (nStep == 17)
        FUZZ_ASSERT(!shown || *shown == QLatin1String("TYPE_50"));
    else
        FUZZ_ASSERT(shown.has_value());
    for (int nCode = -1; nCode < 300; nCode += 37)
        FUZZ_ASSERT(FQC::Shown_Text(13, QString::number(nCode)).has_value());
    return 0;
}
