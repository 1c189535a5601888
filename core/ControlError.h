#pragma once

// The standard error a control reports to its host: a number the host can
// test, and a description it can show. A plain value: controls never throw
// it; a refusing member returns false (or a default value) and keeps it as
// the control's lastError().

#include "zunelcore_export.h"

#include <QMetaType>
#include <QString>

namespace ControlKit {

/// A refusal a control reports: its number, the member and a Spanish description; null when none.
class ZUNELCORE_EXPORT ControlError
{
public:
    /// The numbers a control reports.
    enum Number : int
    {
        None = 0,
        Overflow = 6,
        TypeMismatch = 13,
        InvalidPropertyValue = 380,
        CannotSetAtRunTime = 382,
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

} // namespace ControlKit

Q_DECLARE_METATYPE(ControlKit::ControlError)
