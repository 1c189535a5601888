#pragma once

// Part of libZunelCore (namespace ZunelCore).

// The standard error a control reports to its host: a number the host can
// test, and a description it can show. A plain value: controls never throw
// it; a refusing member returns false (or a default value) and keeps it as
// the control's lastError().

#include "zunelcore_export.h"

#include <QMetaType>
#include <QString>

namespace ZunelCore {

/// A refusal a control reports: its number, the member and a Spanish description; null when none.
class ZUNELCORE_EXPORT ControlError
{
public:
    /// The numbers a control reports.
    enum Number : int
    {
        /// Nothing was refused.
        None = 0,
        /// "Desbordamiento": a number too large for the property's type.
        Overflow = 6,
        /// "No coinciden los tipos": a value of the wrong kind, or a picture that does not decode.
        TypeMismatch = 13,
        /// "El valor de la propiedad no es válido": outside the property's allowed values.
        InvalidPropertyValue = 380,
        /// A design-time-only property set at run time.
        CannotSetAtRunTime = 382,
        /// A design-time-only property read at run time.
        CannotReadAtRunTime = 393,
    };

    /// A null error: nothing was refused.
    ControlError() = default;
    /// An error `number` about `member`, the property or key that failed.
    ControlError(Number number, const QString &member);

    /// The error number; None for a null error.
    Number number() const { return m_number; }
    /// The property or key that failed.
    QString member() const { return m_member; }
    /// The standard text of the number, followed by the member in parentheses.
    QString description() const;
    /// True when nothing was refused.
    bool isNull() const { return m_number == None; }
    /// True when something was refused.
    explicit operator bool() const { return !isNull(); }

    /// The standard Spanish text of `number`.
    static QString standardText(Number number);

    /// Same number and member.
    friend bool operator==(const ControlError &, const ControlError &) = default;

private:
    Number m_number = None;
    QString m_member;
};

} // namespace ZunelCore

Q_DECLARE_METATYPE(ZunelCore::ControlError)
