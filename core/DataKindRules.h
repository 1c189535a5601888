#pragma once

// The rules of one typed text box's data kind, as one value: which typed
// codes the field takes, what a paste inserts, and the formatted text the
// field shows once left. Like QValidator it knows nothing of the widget: the
// control asks it with the text it holds and applies the answer.

#include "Edition.h"
#include "zunelcore_export.h"

#include <QString>

namespace ZunelCore {

/// The data kind's rules of a field: its edition, its kind and its decimal places.
class ZUNELCORE_EXPORT DataKindRules
{
public:
    /// The rules of `kind` (a stored kind outside the edition's range included) in `edition`,
    /// formatting numbers with `decimalPlaces`.
    constexpr DataKindRules(Edition edition, qint32 kind, quint8 decimalPlaces)
        : m_edition(edition), m_kind(kind), m_decimalPlaces(decimalPlaces)
    {}

    /// Where a typed code goes in the text a field holds.
    struct TypingPoint
    {
        qsizetype position = 0;  ///< The caret, or the start of the selection.
        qsizetype replaced = 0;  ///< The selected characters the code replaces.
        QStringView typedBefore; ///< What the same key or commit typed before the code.
        /// The number display the field wrote, while the user edits it key by key (see
        /// modConvert::fEditedGroupedNumberText); empty for a text written whole.
        QStringView grouped;
    };

    /// Filters a code typed at the end of a field holding `text`: a refused code becomes 0, an
    /// accepted point or comma of a decimal kind may become the regional decimal separator.
    void filter(qint16 &keyAscii, const QString &text) const;
    /// Filters a code typed at `at` into a field holding `text`. Besides the kind's key rule,
    /// an amount takes no digit beyond the significant digits a double holds exactly, and a
    /// whole number of 16 or 32 bits no digit or minus that leaves it outside its width.
    void filter(qint16 &keyAscii, const QString &text, const TypingPoint &at) const;

    /// True when where a code goes in a text of `length` characters, the code included, may
    /// decide whether the field takes it: a shorter text holds no more digits than the kind
    /// holds, wherever the code goes.
    bool typingPointMatters(qsizetype length) const;

    /// What a paste of `text` inserts: never a control character; a date field takes a
    /// pasted date only, other kinds take the rest of the text as it is.
    QString filterPaste(const QString &text) const;

    /// The formatted text of `text`, which the field shows once the focus leaves it.
    QString fixup(const QString &text) const;

    /// True when the formatted text of `text` is a number display the field wrote itself,
    /// which the user may then edit digit by digit: not a text kept as it stands.
    bool formatsAsNumber(const QString &text) const;

    /// The text a field holding `text` takes at once when its formatted text is read: 0 for a
    /// number field that names no number (blank, a lone separator or minus) and the first
    /// edition's date display; otherwise `text` itself.
    QString textOnRead(const QString &text) const;

    /// The decimal places the kind allows of `wanted`: none for a kind without decimals, at
    /// most four for currency.
    quint8 allowedDecimalPlaces(quint8 wanted) const;

private:
    Edition m_edition;
    qint32 m_kind;
    quint8 m_decimalPlaces;
};

} // namespace ZunelCore
