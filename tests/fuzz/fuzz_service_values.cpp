// What the service page reads from the gauge: signed and magnitude HART
// floats, and the password record the dialog hands over and the link state
// keeps, on any bytes.

#include "fuzzsupport.h"
#include "linkstate.h"
#include "mima.h"
#include "valuecodec.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int decimals = data[0] % 5;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    const QString payload = QString::fromLatin1(bytes.toHex());

    // The sign stands in front of the magnitude or not at all, and never on a zero.
    const QString magnitude = Hart_Magnitude_Text(payload, decimals);
    const QString signedText = Hart_Signed_Float_Text(payload, decimals);
    FUZZ_ASSERT(!magnitude.startsWith(QLatin1Char('-')));
    FUZZ_ASSERT(signedText == magnitude || signedText == QLatin1Char('-') + magnitude);
    FUZZ_ASSERT(
        !(signedText.startsWith(QLatin1Char('-')) && magnitude.toDouble() == 0 && magnitude != "nan"));
    if (bytes.size() >= 4) {
        const float f = Hart_Signed_Float(payload);
        if (std::isfinite(f))
            FUZZ_ASSERT(magnitude == QString::number(std::fabs(f), 'f', decimals));
    }

    // A record is taken whole (a switch and six bytes) or not at all.
    const QString record = QString::fromLatin1(bytes.toHex(' ')).toUpper() + QLatin1Char(' ');
    strHartPassword = QStringLiteral("unchanged");
    std::memset(ucPassword, 0x55, sizeof ucPassword);
    nPasswordSwitch = 7;
    mima::Store_Password_Record(record);
    if (bytes.size() == 7) {
        FUZZ_ASSERT(strHartPassword == payload);
        FUZZ_ASSERT(std::memcmp(ucPassword, bytes.constData() + 1, 6) == 0);
        FUZZ_ASSERT(nPasswordSwitch == (bytes.at(0) != 0 ? 1 : 0));
    } else {
        FUZZ_ASSERT(strHartPassword == QStringLiteral("unchanged") && nPasswordSwitch == 7);
    }

    // Any text: taken only when it spells seven bytes.
    strHartPassword.clear();
    mima::Store_Password_Record(QString::fromLatin1(bytes));
    FUZZ_ASSERT(strHartPassword.isEmpty() || strHartPassword.length() == 14);
    return 0;
}
