#include "DataKindRules.h"

#include "DataKind.h"
#include "FormattedText.h"
#include "KeyCodes.h"
#include "KeyRules.h"
#include "modConvert.h"

#include <limits>

namespace ZunelCore {

namespace {

constexpr quint8 kMaxCurrencyDecimals = 4;

// The digits a number of the kind may have from its first that is not 0 on
// and still be one the kind holds, whatever they are (9999 in 16 bits): for
// an amount those a double holds exactly; more than any text for a kind
// that takes any number of digits.
qsizetype digitsThatAlwaysFit(qint32 kind)
{
    switch (kind) {
    case DataKind::Integer:
    case DataKind::IntegerNoSign:
        return 4;
    case DataKind::Long:
    case DataKind::LongNoSign:
        return 9;
    default:
        return DataKind::hasDecimals(kind) ? modConvert::kMaxExactDigits
                                           : std::numeric_limits<qsizetype>::max();
    }
}

bool isWholeOfAWidth(qint32 kind)
{
    return kind >= DataKind::Integer && kind <= DataKind::LongNoSign;
}

// The digits of the texts, counted as one, from the first that is not 0 on.
qsizetype digitsFromTheFirstNonZero(std::initializer_list<QStringView> texts)
{
    qsizetype digits = 0;
    for (const QStringView text : texts) {
        for (const QChar c : text) {
            if (c >= u'1' && c <= u'9')
                ++digits;
            else if (c == u'0' && digits > 0)
                ++digits;
        }
    }
    return digits;
}

} // namespace

void DataKindRules::filter(qint16 &keyAscii, const QString &text) const
{
    filter(keyAscii, text, TypingPoint{text.size(), 0, {}, {}});
}

void DataKindRules::filter(qint16 &keyAscii, const QString &text, const TypingPoint &at) const
{
    if (!KeyRules::fIsAllowedCharForDataType(m_edition, m_kind, keyAscii, text)) {
        keyAscii = 0;
        return;
    }
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && !(keyAscii == '-' && isWholeOfAWidth(m_kind)))
        return;
    const qsizetype position = qBound<qsizetype>(0, at.position, text.size());
    const qsizetype rest = qBound<qsizetype>(0, position + at.replaced, text.size());
    // A text this short cannot hold too many digits: most keys count nothing.
    if (!typingPointMatters(position + at.typedBefore.size() + 1 + (text.size() - rest)))
        return;
    const QChar typed(keyAscii);
    const std::initializer_list<QStringView> result{QStringView(text).first(position),
                                                    at.typedBefore, QStringView(&typed, 1),
                                                    QStringView(text).sliced(rest)};
    if (DataKind::hasDecimals(m_kind)) {
        if (modConvert::fSignificantDigits(result) > modConvert::kMaxExactDigits)
            keyAscii = 0;
    } else if (digitsFromTheFirstNonZero(result) > digitsThatAlwaysFit(m_kind)) {
        // Read as leaving would read it: an edit of the box's own display by its digits.
        QString whole;
        for (const QStringView piece : result)
            whole += piece;
        whole = modConvert::fEditedGroupedNumberText(at.grouped.toString(), whole);
        if (modConvert::fTextIsNumeric(whole) && FormattedText::exceedsWholeRange(m_kind, whole))
            keyAscii = 0;
    }
}

bool DataKindRules::typingPointMatters(qsizetype length) const
{
    return length > digitsThatAlwaysFit(m_kind);
}

QString DataKindRules::filterPaste(const QString &text) const
{
    const QString insertable = KeyCodes::insertableText(text, false);
    return m_kind == DataKind::Date ? KeyRules::pastedDateText(m_edition, insertable)
                                    : insertable;
}

bool DataKindRules::formatsAsNumber(const QString &text) const
{
    return FormattedText::formatsAsNumber(m_edition, m_kind, text);
}

QString DataKindRules::fixup(const QString &text) const
{
    return FormattedText::forKind(m_edition, m_kind, m_decimalPlaces, text);
}

QString DataKindRules::textOnRead(const QString &text) const
{
    // What the user sees matches what reading gave: a number field that
    // names no number shows 0 and the first edition empties a text that is
    // no date, visibly.
    if (m_kind == DataKind::Date)
        return m_edition == Edition::First ? fixup(text) : text;
    if (FormattedText::isNumberKind(m_kind) && FormattedText::holdsNoNumber(text))
        return QStringLiteral("0");
    return text;
}

quint8 DataKindRules::allowedDecimalPlaces(quint8 wanted) const
{
    if (!DataKind::hasDecimals(m_kind))
        return 0;
    if (m_kind == DataKind::Currency || m_kind == DataKind::CurrencyNoSign)
        return qMin(wanted, kMaxCurrencyDecimals);
    return wanted;
}

} // namespace ZunelCore
