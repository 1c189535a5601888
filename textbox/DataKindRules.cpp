#include "DataKindRules.h"

#include "DataKind.h"
#include "FormattedText.h"
#include "KeyRules.h"

namespace TypedText {

namespace {

constexpr quint8 kMaxCurrencyDecimals = 4;

} // namespace

void DataKindRules::filter(qint16 &keyAscii, const QString &text) const
{
    if (!KeyRules::fIsAllowedCharForDataType(m_edition, m_kind, keyAscii, text))
        keyAscii = 0;
}

QString DataKindRules::filterPaste(const QString &text) const
{
    return m_kind == DataKind::Date ? KeyRules::pastedDateText(m_edition, text) : text;
}

QString DataKindRules::fixup(const QString &text) const
{
    return FormattedText::forKind(m_edition, m_kind, m_decimalPlaces, text);
}

QString DataKindRules::textOnRead(const QString &text) const
{
    // What the user sees matches what reading gave: a blank number shows 0
    // and the first edition empties a text that is no date, visibly.
    if (m_kind == DataKind::Date)
        return m_edition == Edition::First ? fixup(text) : text;
    if (FormattedText::isNumberKind(m_kind) && FormattedText::isBlank(text))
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

} // namespace TypedText
