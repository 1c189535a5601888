/*
 * Writes booleans as Spanish words and reads them back, also taking the English words and whole
 * numbers.
 */
#include "BooleanText.h"

namespace TestContainer {

QString trueText()
{
    return QStringLiteral("Verdadero");
}

QString falseText()
{
    return QStringLiteral("Falso");
}

QString booleanText(bool value)
{
    return value ? trueText() : falseText();
}

// Ignores case and outer spaces: " TRUE " gives true, "-1" true and "0" false. Empty text, "1.5"
// or a number beyond 64 bits gives nullopt.
std::optional<bool> booleanFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &word : {trueText(), QStringLiteral("True")}) {
        if (trimmed.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString &word : {falseText(), QStringLiteral("False")}) {
        if (trimmed.compare(word, Qt::CaseInsensitive) == 0)
            return false;
    }
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

} // namespace TestContainer
