#pragma once

// The standard error a control raises to its host: a number the host can
// test, and a description it can show.

#include <QString>

#include <exception>

namespace ControlKit {

class ControlError : public std::exception
{
public:
    enum Number : int
    {
        Overflow = 6,
        TypeMismatch = 13,
        InvalidPropertyValue = 380,
        CannotSetAtRunTime = 382,
        CannotReadAtRunTime = 393,
    };

    // `member` names the property or key that failed, for the description.
    ControlError(Number number, const QString &member);

    Number number() const { return m_number; }
    QString member() const { return m_member; }
    // The standard text of the number, followed by the member in parentheses.
    QString description() const;
    const char *what() const noexcept override { return m_what.constData(); }

    static QString standardText(Number number);

private:
    Number m_number;
    QString m_member;
    QByteArray m_what;
};

} // namespace ControlKit
