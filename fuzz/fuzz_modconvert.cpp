// libFuzzer target over the text routines and the pattern formatter of
// modConvert. Byte 0 picks the regional settings and the decimals, the next
// eight bytes are a double for the formatter, the rest is UTF-8 text.

#include "modConvert.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace ZunelCore::modConvert;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("es_ES")),
        QLocale(QStringLiteral("fr_FR")), QLocale(QStringLiteral("de_CH"))};
    if (size < 1)
        return 0;
    QLocale::setDefault(locales[data[0] % 4]);
    const quint8 decimals = quint8(data[0] >> 2);

    double number = 0;
    if (size >= 9)
        std::memcpy(&number, data + 1, sizeof number);
    const std::size_t textStart = size >= 9 ? 9 : 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + textStart),
                                           qsizetype(size - textStart));

    const double asDouble = fTextAsDouble(text);
    check(std::isfinite(asDouble));
    if (!fTextIsNumeric(text))
        check(asDouble == 0 && fValueAsDouble(text) == 0 && fTextAsLong(text) == 0);
    fTextAsInteger(text);
    fValueLength(text);
    check(fTextAsMonth(text) >= 1 && fTextAsMonth(text) <= 12);
    const int year = fTextAsYear(text, qint16(decimals)).toInt();
    check(year >= 1900 && year <= 2079);
    fSplitText(text, text.left(2));
    fRepeatChar(text, decimals);

    const QString formatted = fFormatNumber(number, fDecimalNumberFormat(decimals));
    check(formatted.isEmpty() == !std::isfinite(number));
    if (!formatted.isEmpty())
        check(fTextIsNumeric(formatted));
    fFormatNumber(number, text);
    return 0;
}
