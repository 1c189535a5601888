#include "DataKindRules.h"

#include "DataKind.h"
#include "FormattedText.h"
#include "KeyCodes.h"
#include "KeyRules.h"
#include "modConvert.h"

namespace ZunelCore {

namespace {

constexpr quint8 kMaxCurrencyDecimals = 4;

} // namespace

void DataKindRules::filter(qint16 &keyAscii, const QString &text) const
{
    filter(keyAscii, text, TypingPoint{text.size(), 0, {}});
}

void DataKindRules::filter(qint16 &keyAscii, const QString &text, const TypingPoint &at) const
{
    if (!KeyRules::fIsAllowedCharForDataType(m_edition, m_kind, keyAscii, text)) {
        keyAscii = 0;
        return;
    }
    if (!DataKind::hasDecimals(m_kind) || keyAscii < '0' || keyAscii > '9')
        return;
    const qsizetype position = qBound<qsizetype>(0, at.position, text.size());
    const qsizetype rest = qBound<qsizetype>(0, position + at.replaced, text.size());
    // A text this short cannot hold too many digits: most keys count nothing.
    if (position + at.typedBefore.size() + 1 + (text.size() - rest) <= ZunelCore::modConvert::kMaxExactDigits)
        return;
    const QChar digit(keyAscii);
    const qsizetype digits = ZunelCore::modConvert::fSignificantDigits(
        {QStringView(text).first(position), at.typedBefore, QStringView(&digit, 1),
         QStringView(text).sliced(rest)});
    if (digits > ZunelCore::modConvert::kMaxExactDigits)
        keyAscii = 0;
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
