#include "modConvert.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace ZunelCore::modConvert {

namespace {

constexpr QChar kBlank = u' ';

struct RegionalSymbols
{
    QString decimal;
    QString group;
};

// Whether `locale` is the system's own: Qt changes its data in place when
// the system settings change, so an equal value may hold other symbols.
bool isSystemLocale(const QLocale &locale)
{
    QLocale system = QLocale::system();
    system.setNumberOptions(locale.numberOptions());
    return locale == system;
}

// The regional decimal separator and grouping symbol. Looking them up costs
// more than reading a short number, so those of the last few default locales
// are kept, each under its QLocale value (QLocale::setDefault gives another
// value). The system locale's are looked up on every call, as they may
// change under the same value.
RegionalSymbols regionalSymbols()
{
    struct Kept
    {
        QLocale locale;
        bool system = false;
        RegionalSymbols symbols;
    };
    thread_local std::array<std::optional<Kept>, 4> kept;
    thread_local std::size_t oldest = 0;
    const QLocale locale;
    const auto lookUp = [&locale] {
        return RegionalSymbols{locale.decimalPoint(), locale.groupSeparator()};
    };
    for (std::optional<Kept> &entry : kept) {
        if (!entry || entry->locale != locale)
            continue;
        if (entry->system)
            entry->symbols = lookUp();
        return entry->symbols;
    }
    kept[oldest] = Kept{locale, isSystemLocale(locale), lookUp()};
    const RegionalSymbols &symbols = kept[oldest]->symbols;
    oldest = (oldest + 1) % kept.size();
    return symbols;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool matchesAt(QStringView text, qsizetype at, QStringView symbol)
{
    return !symbol.isEmpty() && text.mid(at).startsWith(symbol);
}

// A regional symbol that stands between digit runs of a number.
enum class Symbol
{
    Decimal,
    Group
};

// The digits of a number split at its symbols: runs[k] precedes symbols[k],
// and runs has one element more than symbols. Typical numbers fit without a
// heap allocation, which made up much of each call's cost.
struct Runs
{
    QVarLengthArray<QStringView, 8> runs;
    QVarLengthArray<Symbol, 8> symbols;
};

std::optional<Runs> splitAtSymbols(QStringView body, QStringView decimal, QStringView group)
{
    Runs result;
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < body.size()) {
        if (isAsciiDigit(body[i])) {
            ++i;
            continue;
        }
        Symbol symbol;
        qsizetype width = 0;
        if (matchesAt(body, i, decimal)) {
            symbol = Symbol::Decimal;
            width = decimal.size();
        } else if (matchesAt(body, i, group)) {
            symbol = Symbol::Group;
            width = group.size();
        } else {
            return std::nullopt;
        }
        result.runs.append(body.sliced(runStart, i - runStart));
        result.symbols.append(symbol);
        i += width;
        runStart = i;
    }
    result.runs.append(body.sliced(runStart));
    return result;
}

// Where the number's decimal point stands among the symbols (-1 for none),
// or nothing when the symbols do not make a number. A grouping symbol groups
// only between a digit and exactly three digits in the whole part; any other
// one is a point or comma written the other region's way and serves as the
// decimal point when the text holds no regional one.
std::optional<qsizetype> decimalPointOf(const Runs &split, QStringView group)
{
    const qsizetype decimal = split.symbols.indexOf(Symbol::Decimal);
    if (decimal >= 0 && split.symbols.lastIndexOf(Symbol::Decimal) != decimal)
        return std::nullopt;
    qsizetype point = decimal;
    for (qsizetype k = 0; k < split.symbols.size(); ++k) {
        if (split.symbols[k] != Symbol::Group)
            continue;
        const bool groups =
            (point < 0 || k < point) && !split.runs[k].isEmpty() && split.runs[k + 1].size() == 3;
        if (groups)
            continue;
        const bool mayBePoint =
            point < 0 && (group == QLatin1StringView(".") || group == QLatin1StringView(","));
        if (!mayBePoint)
            return std::nullopt;
        point = k;
    }
    return point;
}

// Reads valText under the grammar documented in the header. Returns nothing
// when the text is not a number or does not fit a double.
std::optional<double> readNumber(QStringView text)
{
    const auto [decimal, group] = regionalSymbols();

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == kBlank)
        ++begin;
    while (end > begin && text[end - 1] == kBlank)
        --end;
    if (begin == end)
        return std::nullopt;

    // One sign, before or after the digits ("12-" is -12, as typed in a
    // field whose filter lets a minus in anywhere).
    const auto isSign = [](QChar c) {
        return c == u'-' || c == u'+';
    };
    bool negative = false;
    if (isSign(text[begin])) {
        negative = text[begin] == u'-';
        ++begin;
    } else if (isSign(text[end - 1])) {
        negative = text[end - 1] == u'-';
        --end;
    }
    const std::optional<Runs> split =
        splitAtSymbols(text.sliced(begin, end - begin), decimal, group);
    if (!split)
        return std::nullopt;
    const std::optional<qsizetype> point = decimalPointOf(*split, group);
    if (!point)
        return std::nullopt;

    QVarLengthArray<char, 64> plain; // digits with an optional '.', in the C locale's form
    plain.reserve(end - begin + 2);
    if (negative)
        plain.push_back('-');
    bool seenDigit = false;
    bool nonZeroWhole = false;
    for (qsizetype k = 0; k < split->runs.size(); ++k) {
        if (k > 0 && k - 1 == *point)
            plain.push_back('.');
        for (const QChar c : split->runs[k]) {
            plain.push_back(char(c.unicode()));
            nonZeroWhole = nonZeroWhole || (c != u'0' && (*point < 0 || k <= *point));
        }
        seenDigit = seenDigit || !split->runs[k].isEmpty();
    }
    if (!seenDigit)
        return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range && !nonZeroWhole)
        return negative ? -0.0 : 0.0; // too small for a double
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

bool isArithmetic(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

double valueAsNumber(const QVariant &value)
{
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    double number = 0;
    if (isArithmetic(typeId)) {
        number = value.toDouble();
    } else if (typeId == QMetaType::QString) {
        number = readNumber(*static_cast<const QString *>(value.constData())).value_or(0.0);
    } else if (value.isValid() && value.canConvert<QString>()) {
        number = readNumber(value.toString()).value_or(0.0);
    }
    return std::isfinite(number) ? number : 0.0;
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == kBlank)
        ++begin;
    while (end > begin && text[end - 1] == kBlank)
        --end;
    return text.sliced(begin, end - begin);
}

double textAsNumber(const QString &text)
{
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty())
        return 0;
    const double number = readNumber(trimmed).value_or(0.0);
    return std::isfinite(number) ? number : 0.0;
}

qint16 roundToInteger(double number)
{
    return fFitsInteger(number) ? qint16(std::nearbyint(number)) : qint16(0); // ties to even
}

qint32 roundToLong(double number)
{
    return fFitsLong(number) ? qint32(std::nearbyint(number)) : 0;
}

// One section of a display pattern, e.g. "-#,##0.00".
struct PatternSection
{
    QString prefix; // literal "-" signs before the first placeholder
    QString suffix; // literal "-" signs after it
    int minWholeDigits = 0;
    int decimals = 0;
    bool grouping = false;
    bool hasPlaceholder = false;
};

PatternSection readSection(QStringView section)
{
    PatternSection result;
    bool inFraction = false;
    for (const QChar c : section) {
        if (c == u'#' || c == u'0') {
            result.hasPlaceholder = true;
            if (inFraction)
                ++result.decimals;
            else if (c == u'0')
                ++result.minWholeDigits;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c == u',' && !inFraction) {
            result.grouping = true;
        } else if (c == u'-') {
            (result.hasPlaceholder ? result.suffix : result.prefix).append(c);
        }
    }
    return result;
}

// The digits of |value| rounded half away from zero to `decimals` places,
// whole part first; the decimal point is implied `decimals` digits from the end.
std::string roundedDigits(double magnitude, int decimals)
{
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    std::string mantissa;
    for (const char c : text.substr(0, ePos))
        if (c != '.')
            mantissa.push_back(c);
    int exponent = 0;
    const std::string_view exponentText = text.substr(ePos + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // mantissa[j] is the digit of power 10^(exponent - j).
    const auto digitOfPower = [&](int power) {
        const long j = long(exponent) - power;
        return (j >= 0 && j < long(mantissa.size())) ? mantissa[std::size_t(j)] : '0';
    };
    std::string digits;
    const int highestPower = exponent > 0 ? exponent : 0;
    digits.reserve(std::size_t(highestPower + decimals + 2));
    for (int power = highestPower; power >= -decimals; --power)
        digits.push_back(digitOfPower(power));

    if (digitOfPower(-decimals - 1) >= '5') {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9')
            digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    return digits;
}

} // namespace

bool fTextIsNumeric(QStringView valText)
{
    return readNumber(valText).has_value();
}

qsizetype fSignificantDigits(QStringView valText)
{
    return fSignificantDigits({valText});
}

qsizetype fSignificantDigits(std::initializer_list<QStringView> valTexts)
{
    qsizetype digits = 0;        // from the first non-zero digit on
    qsizetype trailingZeros = 0; // of those, the zeros since the last non-zero one
    for (const QStringView text : valTexts) {
        for (const QChar c : text) {
            if (!isAsciiDigit(c))
                continue;
            if (c != u'0') {
                ++digits;
                trailingZeros = 0;
            } else if (digits > 0) {
                ++digits;
                ++trailingZeros;
            }
        }
    }
    return digits - trailingZeros;
}

bool fTextExceedsDoubleDigits(QStringView valText)
{
    return fSignificantDigits({valText}) > kMaxExactDigits && fTextIsNumeric(valText);
}

bool fFitsInteger(double valNumber)
{
    const double rounded = std::nearbyint(valNumber); // ties to even
    return rounded >= -32768.0 && rounded <= 32767.0;
}

bool fFitsLong(double valNumber)
{
    // The bounds are checked before rounding, so 2147483647.4 does not fit.
    return valNumber >= -2147483648.0 && valNumber <= 2147483647.0;
}

double fValueAsDouble(const QVariant &valValue)
{
    return valueAsNumber(valValue);
}

qint16 fValueAsInteger(const QVariant &valValue)
{
    return roundToInteger(valueAsNumber(valValue));
}

qint32 fValueAsLong(const QVariant &valValue)
{
    return roundToLong(valueAsNumber(valValue));
}

double fTextAsDouble(const QString &valText)
{
    return textAsNumber(valText);
}

qint16 fTextAsInteger(const QString &valText)
{
    return roundToInteger(textAsNumber(valText));
}

qint32 fTextAsLong(const QString &valText)
{
    return roundToLong(textAsNumber(valText));
}

QString fZeros(quint8 valCount)
{
    return fRepeatChar(QStringLiteral("0"), valCount);
}

QString fRepeatChar(const QString &valText, quint8 valCount)
{
    if (valText.isEmpty() || valCount == 0)
        return {};
    const qsizetype width =
        (valText.size() > 1 && valText[0].isHighSurrogate() && valText[1].isLowSurrogate()) ? 2 : 1;
    return valText.first(width).repeated(valCount);
}

QString fDecimalSeparator()
{
    const QString sample = QLocale().toString(3333.33, 'f', 2);
    if (sample.size() < 3)
        return {};
    return sample.right(3).left(1);
}

QString fDecimalNumberFormat(quint8 valDecimals)
{
    const QString tail = valDecimals > 0 ? QStringLiteral(".") + fZeros(valDecimals) : QString();
    return QStringLiteral("#,##0") + tail + QStringLiteral(";-#,##0") + tail;
}

QString fIntegerNumberFormat()
{
    return QStringLiteral("#,##0;-#,##0");
}

QStringList fSplitText(const QString &valText, const QString &valDelimiter)
{
    if (valText.isEmpty())
        return {};
    if (valDelimiter.isEmpty())
        return {valText};
    return valText.split(valDelimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

qint32 fValueLength(const QVariant &valValue)
{
    if (!valValue.isValid() || valValue.isNull() || !valValue.canConvert<QString>())
        return 0;
    const qsizetype length = valValue.toString().size();
    return length <= std::numeric_limits<qint32>::max() ? qint32(length) : 0;
}

qint16 fTextAsMonth(const QString &valText)
{
    const qint16 month = fTextAsInteger(valText);
    return (month <= 0 || month > 12) ? qint16(1) : month;
}

QString fTextAsYear(const QString &valText, qint16 valFirstYearToUseOf1900)
{
    int year = fTextAsInteger(valText);
    if (year < 100)
        year += year < valFirstYearToUseOf1900 ? 2000 : 1900;
    year = qBound(1900, year, 2079);
    return QString::number(year);
}

QString fFormatNumber(double valValue, const QString &valPattern)
{
    if (!std::isfinite(valValue))
        return {};
    const qsizetype split = valPattern.indexOf(u';');
    const PatternSection positive =
        readSection(split < 0 ? QStringView(valPattern) : QStringView(valPattern).first(split));
    if (!positive.hasPlaceholder)
        return {};

    PatternSection section = positive;
    if (std::signbit(valValue)) {
        const PatternSection written =
            split < 0 ? PatternSection{} : readSection(QStringView(valPattern).sliced(split + 1));
        if (written.hasPlaceholder) {
            section = written;
        } else {
            section.prefix.prepend(u'-');
        }
    }
    std::string digits = roundedDigits(std::fabs(valValue), section.decimals);
    if (std::signbit(valValue) && digits.find_first_not_of('0') == std::string::npos) {
        section = positive; // a value that rounds to zero prints without a sign
        digits = roundedDigits(0.0, section.decimals);
    }

    const std::size_t wholeSize = digits.size() - std::size_t(section.decimals);
    std::size_t firstShown = std::min(digits.find_first_not_of('0'), wholeSize);
    std::string whole = digits.substr(firstShown, wholeSize - firstShown);
    if (whole.size() < std::size_t(section.minWholeDigits))
        whole.insert(0, std::size_t(section.minWholeDigits) - whole.size(), '0');

    // Written in place into a text of its final size: appending digit by
    // digit made large values (1e308 has 309 digits) cost tens of microseconds.
    const RegionalSymbols symbols = regionalSymbols();
    const QString group = section.grouping ? symbols.group : QString();
    const QString decimalPoint = section.decimals > 0 ? symbols.decimal : QString();
    const qsizetype groups = whole.empty() ? 0 : qsizetype(whole.size() - 1) / 3;
    QString result(section.prefix.size() + qsizetype(whole.size()) + groups * group.size() +
                       decimalPoint.size() + section.decimals + section.suffix.size(),
                   Qt::Uninitialized);
    QChar *out = result.data();
    const auto put = [&out](QStringView text) {
        out = std::copy(text.begin(), text.end(), out);
    };
    put(section.prefix);
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            put(group);
        *out++ = QLatin1Char(whole[k]);
    }
    put(decimalPoint);
    for (std::size_t k = wholeSize; k < digits.size(); ++k)
        *out++ = QLatin1Char(digits[k]);
    put(section.suffix);
    return result;
}

QString fEditedGroupedNumberText(const QString &grouped, const QString &edited)
{
    const QString group = regionalSymbols().group;
    if (grouped.isEmpty() || group.isEmpty() || !edited.contains(group))
        return edited;
    const auto symbols = [](const QString &text) {
        QString kept = text;
        kept.removeIf([](QChar c) { return isAsciiDigit(c); });
        return kept;
    };
    if (symbols(grouped) != symbols(edited))
        return edited;
    return QString(edited).remove(group);
}

} // namespace ZunelCore::modConvert
