#pragma once

// Values as the test container writes and reads them, for the property grid
// and the method dialog alike: whole numbers within their type, reals in the
// regional form or the C one, Booleans in Spanish, enumerations by member or
// number, OLE colours, fonts and pictures. No widgets.

#include <QFont>
#include <QMetaEnum>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace TestContainer::ValueText {

/// What a type's values are, for showing them and reading them back.
enum class Kind
{
    Enumeration,
    Boolean,
    Color, ///< an OLE colour: an unsigned 32-bit value whose name ends in "Color"
    Font,
    Picture,
    Integer,
    Real,
    Text,
    Other,
};

/// The kind of the values of `type`, named `name` (a property or parameter).
Kind kindOf(QMetaType type, QLatin1StringView name);

/// A value read from a text, or the runtime's error number for the text:
/// 13 of the wrong kind, 6 out of the type's range, 380 not allowed, 53 no
/// such file, 481 no picture in the file (`file` names it).
struct Converted
{
    QVariant value;
    int error = 0;
    QString file;
};

/// Reads `text` as a value of `type`, of `kind`. An enumeration reads by the
/// member names of `enumerator` too; a font starts from `currentFont`.
Converted fromText(const QString &text, QMetaType type, Kind kind,
                   const QMetaEnum &enumerator = {}, const QFont &currentFont = {});

/// The text of `value`, of `kind`, that fromText reads back; an enumeration
/// by its member name in `enumerator`, or its number.
QString textOf(const QVariant &value, Kind kind, const QMetaEnum &enumerator = {});

/// The enumeration of an enumeration type, invalid for any other.
QMetaEnum enumeratorOf(QMetaType type);
/// `number` as a value of the enumeration `type`; nothing when it does not fit.
std::optional<QVariant> enumerationVariant(QMetaType type, qint64 number);

/// "(Ninguna)": no picture.
QString noPictureText();

} // namespace TestContainer::ValueText
