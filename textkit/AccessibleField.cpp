/*
 * Builds the words a screen reader speaks for a field: name() takes the first source that has
 * text, with msgName as the last resort, and description() joins the parts that apply, giving an
 * empty string when none does.
 */
#include "AccessibleField_p.h"

#include <QStringList>

namespace TextKit::AccessibleField {

QString requiredText()
{
    return QStringLiteral("obligatorio");
}

QString notAcceptableText()
{
    return QStringLiteral("entrada no válida");
}

QString withoutMnemonic(const QString &labelText)
{
    QString spoken;
    spoken.reserve(labelText.size());
    // A&&B& gives A&B: the second mark of a pair is kept, and a lone one at the end is dropped.
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        // A mark stands before the character it underlines; "&&" shows one "&".
        if (labelText.at(i) == u'&' && ++i == labelText.size())
            break;
        spoken += labelText.at(i);
    }
    return spoken;
}

QString name(const QString &ownName, const QString &buddyLabelText, const QString &msgName)
{
    if (!ownName.isEmpty())
        return ownName;
    const QString label = withoutMnemonic(buddyLabelText).trimmed();
    return label.isEmpty() ? msgName : label;
}

QString description(const QString &ownDescription, bool required, bool acceptable)
{
    QStringList parts;
    if (!ownDescription.isEmpty())
        parts.append(ownDescription);
    if (required)
        parts.append(requiredText());
    if (!acceptable)
        parts.append(notAcceptableText());
    return parts.join(QStringLiteral(", "));
}

} // namespace TextKit::AccessibleField
