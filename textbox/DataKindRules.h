#pragma once

// The rules of one typed text box's data kind, as one value: which typed
// codes the field takes, what a paste inserts, and the formatted text the
// field shows once left. Like QValidator it knows nothing of the widget: the
// control asks it with the text it holds and applies the answer.

#include "Edition.h"

#include <QString>

namespace TypedText {

/// The data kind's rules of a field: its edition, its kind and its decimal places.
class DataKindRules
{
public:
    /// The rules of `kind` (a stored kind outside the edition's range included) in `edition`,
    /// formatting numbers with `decimalPlaces`.
    constexpr DataKindRules(Edition edition, qint32 kind, quint8 decimalPlaces)
        : m_edition(edition), m_kind(kind), m_decimalPlaces(decimalPlaces)
    {}

    /// Filters a code typed into a field holding `text`: a refused code becomes 0, an accepted
    /// point or comma of a decimal kind may become the regional decimal separator.
    void filter(qint16 &keyAscii, const QString &text) const;

    /// What a paste of `text` inserts: a date field takes a pasted date only, other kinds take
    /// the text as it is.
    QString filterPaste(const QString &text) const;

    /// The formatted text of `text`, which the field shows once the focus leaves it.
    QString fixup(const QString &text) const;

    /// The text a field holding `text` takes at once when its formatted text is read: 0 for a
    /// blank number and the first edition's date display; otherwise `text` itself.
    QString textOnRead(const QString &text) const;

    /// The decimal places the kind allows of `wanted`: none for a kind without decimals, at
    /// most four for currency.
    quint8 allowedDecimalPlaces(quint8 wanted) const;

private:
    Edition m_edition;
    qint32 m_kind;
    quint8 m_decimalPlaces;
};

} // namespace TypedText
