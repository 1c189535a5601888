#pragma once

// Booleans as the container shows and reads them: "Verdadero" and "Falso";
// reading also takes True/False and numbers (0 is false).

#include <QString>

#include <optional>

namespace TestContainer {

QString trueText();
QString falseText();
QString booleanText(bool value);
std::optional<bool> booleanFromText(const QString &text);

} // namespace TestContainer
