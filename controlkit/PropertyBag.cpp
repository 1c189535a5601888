/*
 * Keeps a control's properties as an ordered list of pairs, reads them back by type and moves them
 * through JSON files. Lookups go through find(), a linear scan without regard to case, and the
 * whole-number, colour and Boolean readers pass what they find to wholeNumber(), which converts
 * and checks its range. A reader that fails returns its default and leaves the error in
 * m_readError, so a caller reads a group of properties and then calls takeReadError() once. Saving
 * turns each value into JSON through valueToJson(); loading checks format and limits first, then
 * rebuilds the pairs through valueFromJson().
 */
#include "PropertyBag.h"

#include "ControlError.h"
#include "FileLimits.h"
#include "FormFile.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <limits>

namespace ControlKit {

namespace {

const QString kFontKey = QStringLiteral("font");
const QString kPictureKey = QStringLiteral("picture");
const QString kFormat = QStringLiteral("zunel-property-bag");

bool isPicture(const QVariant &value)
{
    return value.typeId() == QMetaType::QPixmap || value.typeId() == QMetaType::QImage;
}

// Pictures are compared and encoded as QImage, because QPixmap has no equality operator and its
// pixels are reached through an image. The value must satisfy isPicture(); another kind would give
// a null image.
QImage pictureImage(const QVariant &value)
{
    return value.typeId() == QMetaType::QPixmap ? value.value<QPixmap>().toImage()
                                                : value.value<QImage>();
}

// An invalid value and a null picture both count as no value, so writing a null QPixmap over an
// invalid default stores nothing.
bool isNone(const QVariant &value)
{
    return !value.isValid() || (isPicture(value) && pictureImage(value).isNull());
}

// Decides whether write() drops a value as the default and whether two bags are equal. The none
// test must come first, so that a null picture matches an invalid value before the type tests tell
// them apart.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (isNone(a) || isNone(b))
        return isNone(a) && isNone(b);
    // A QPixmap and a QImage with the same pixels are equal here, although their variant types
    // differ.
    if (isPicture(a) || isPicture(b))
        return isPicture(a) && isPicture(b) && pictureImage(a) == pictureImage(b);
    // Both types must match before the fonts are compared: value<QFont>() on another kind still
    // yields some font, which might happen to equal the other one.
    if (a.typeId() == QMetaType::QFont || b.typeId() == QMetaType::QFont)
        return a.typeId() == b.typeId() && a.value<QFont>() == b.value<QFont>();
    // QVariant compares numbers by value across numeric types, so an int 5 that was written equals
    // the 64-bit 5 that JSON gives back.
    return a == b;
}

// The size is kept as a fraction of points, so 8.25 survives a round trip, and the weight as
// QFont's own number, where 400 is normal.
QJsonObject fontToJson(const QFont &font)
{
    return {{QStringLiteral("family"), font.family()},
            {QStringLiteral("pointSize"), font.pointSizeF()},
            {QStringLiteral("weight"), int(font.weight())},
            {QStringLiteral("italic"), font.italic()},
            {QStringLiteral("underline"), font.underline()},
            {QStringLiteral("strikeOut"), font.strikeOut()}};
}

std::optional<QFont> fontFromJson(const QJsonObject &json)
{
    const QJsonValue family = json.value(QStringLiteral("family"));
    // A missing or non-numeric size reads as -1, which the range test below refuses along with
    // zero, since setPointSizeF() needs a size above 0.
    const double pointSize = json.value(QStringLiteral("pointSize")).toDouble(-1);
    if (!family.isString() || !(pointSize > 0 && pointSize < 1000))
        return std::nullopt;
    QFont font(family.toString());
    font.setPointSizeF(pointSize);
    // An odd weight is corrected instead of refusing the font: a missing one becomes 400, 0
    // becomes 1 and 1500 becomes 1000, which keeps it in the range QFont accepts.
    font.setWeight(QFont::Weight(qBound(1, json.value(QStringLiteral("weight")).toInt(400), 1000)));
    font.setItalic(json.value(QStringLiteral("italic")).toBool());
    font.setUnderline(json.value(QStringLiteral("underline")).toBool());
    font.setStrikeOut(json.value(QStringLiteral("strikeOut")).toBool());
    return font;
}

// Fonts and pictures are wrapped in an object with one telling key, by which valueFromJson()
// recognises them again.
QJsonValue valueToJson(const QVariant &value)
{
    if (value.typeId() == QMetaType::QFont)
        return QJsonObject{{kFontKey, fontToJson(value.value<QFont>())}};
    if (isPicture(value)) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A null picture saves no bytes, so its text is empty, and pictureFromJson() turns an
        // empty text back into a null picture.
        pictureImage(value).save(&buffer, "PNG");
        return QJsonObject{{kPictureKey, QString::fromLatin1(png.toBase64())}};
    }
    return QJsonValue::fromVariant(value);
}

// Nothing when the text is not base64 of an image Qt decodes within its
// allocation limit; an empty text is no picture.
std::optional<QPixmap> pictureFromJson(const QJsonValue &json)
{
    if (!json.isString())
        return std::nullopt;
    const QString text = json.toString();
    if (text.isEmpty())
        return QPixmap();
    // Strict decoding refuses the whole text at the first stray character, where the default would
    // skip it. Characters outside Latin-1 become question marks, which are not base64 either.
    const QByteArray::FromBase64Result data =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QImage image;
    // The decoding result must be tested before it is dereferenced, so the order of these two
    // conditions matters.
    if (!data || !image.loadFromData(*data, "PNG"))
        return std::nullopt;
    return QPixmap::fromImage(image);
}

QVariant valueFromJson(const QJsonValue &json)
{
    if (json.isObject()) {
        const QJsonObject object = json.toObject();
        // A font that fontFromJson() refuses, such as one without a size, falls through and stays
        // a plain map, for which readFont() records a type mismatch.
        if (object.contains(kFontKey))
            if (const auto font = fontFromJson(object.value(kFontKey).toObject()))
                return *font;
        if (object.contains(kPictureKey))
            if (const auto picture = pictureFromJson(object.value(kPictureKey)))
                return *picture;
    }
    // Anything else stays as it is, typed readers judge it; so a picture that
    // does not decode reads as a type mismatch and is written back unchanged.
    return json.toVariant();
}

// A stored value as a whole number within [low, high], VB style: numbers and
// numeric texts convert, halves round to even.
std::optional<qint64> wholeNumber(const QVariant &value, const QString &name, qint64 low,
                                  qint64 high, ZunelCore::ControlError &failure)
{
    // The value passes three stages: conversion to a double by its type, rounding, then the range
    // test. Each failure sets `failure` and returns nothing; on success `failure` is left
    // untouched.
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True counts as -1, as in VB, so readInt32() of a stored true gives -1.
        number = value.toBool() ? -1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble();
        break;
    case QMetaType::QString: {
        bool ok = false;
        // The text is read with a decimal point whatever the locale: " 12.5 " converts and rounds
        // to 12, while "12,5" and an empty text are type mismatches.
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok) {
            failure = ZunelCore::ControlError(ZunelCore::ControlError::TypeMismatch, name);
            return std::nullopt;
        }
        break;
    }
    default: {
        failure = ZunelCore::ControlError(ZunelCore::ControlError::TypeMismatch, name);
        return std::nullopt;
    }
    }
    // The texts "nan" and "inf" do parse as doubles. NaN would pass both comparisons below, since
    // each is false for it, and then reach the integer cast.
    if (!std::isfinite(number)) {
        failure = ZunelCore::ControlError(ZunelCore::ControlError::Overflow, name);
        return std::nullopt;
    }
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range
    // test, so for a byte 255.4 is accepted as 255 and 255.5 overflows as 256.
    const double rounded = std::nearbyint(number);
    if (rounded < double(low) || rounded > double(high)) {
        failure = ZunelCore::ControlError(ZunelCore::ControlError::Overflow, name);
        return std::nullopt;
    }
    return qint64(rounded);
}

} // namespace

// The pointer leads into m_values and holds only until the list next changes. Keys are unique
// without regard to case, so the first match is the only one.
const QVariant *PropertyBag::find(const QString &name) const
{
    for (const auto &[key, value] : m_values) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

// Returns the value as stored, with no type check, and so records no failure.
QVariant PropertyBag::read(const QString &name, const QVariant &defaultValue) const
{
    const QVariant *stored = find(name);
    return stored ? *stored : defaultValue;
}

void PropertyBag::write(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // The old entry goes first and the new one is appended, so a rewritten key moves to the end
    // and takes the new spelling: after A, B, writing A gives B, A. operator== sees that order.
    m_values.removeIf(
        [&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (!sameValue(value, defaultValue))
        m_values.append({name, value});
}

void PropertyBag::fail(ZunelCore::ControlError::Number number, const QString &name) const
{
    // Later failures are dropped until takeReadError() clears the first. The field is mutable
    // because the readers that record into it are const.
    if (m_readError.isNull())
        m_readError = ZunelCore::ControlError(number, name);
}

ZunelCore::ControlError PropertyBag::takeReadError() const
{
    return std::exchange(m_readError, ZunelCore::ControlError());
}

// Joins wholeNumber() to the error record: on failure it notes the error under `name` and returns
// nothing, and the caller's value_or() supplies the default.
std::optional<qint64> PropertyBag::number(const QVariant &stored, const QString &name, qint64 low,
                                          qint64 high) const
{
    ZunelCore::ControlError failure;
    const std::optional<qint64> number = wholeNumber(stored, name, low, high, failure);
    if (!number)
        fail(failure.number(), name);
    return number;
}

qint32 PropertyBag::readInt32(const QString &name, qint32 defaultValue) const
{
    const QVariant *stored = find(name);
    // The narrowing cast loses nothing, because number() has already held the result to the target
    // type's range; the 16-bit and byte readers rely on the same rule.
    return stored ? qint32(number(*stored, name, std::numeric_limits<qint32>::min(),
                                  std::numeric_limits<qint32>::max())
                               .value_or(defaultValue))
                  : defaultValue;
}

qint16 PropertyBag::readInt16(const QString &name, qint16 defaultValue) const
{
    const QVariant *stored = find(name);
    return stored ? qint16(number(*stored, name, -32768, 32767).value_or(defaultValue))
                  : defaultValue;
}

quint8 PropertyBag::readByte(const QString &name, quint8 defaultValue) const
{
    const QVariant *stored = find(name);
    return stored ? quint8(number(*stored, name, 0, 255).value_or(defaultValue)) : defaultValue;
}

bool PropertyBag::readBool(const QString &name, bool defaultValue) const
{
    const QVariant *stored = find(name);
    if (!stored)
        return defaultValue;
    // The words are tried before the numeric path, which would refuse them as texts that are not
    // numbers. Other texts go on, so "1" reads as true.
    if (stored->typeId() == QMetaType::QString) {
        const QString text = stored->toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    // Nonzero means true after rounding, so 0.4 reads as false and -1 as true. The default travels
    // as 1 or 0 to survive the comparison, and a number beyond 32 bits records an overflow.
    return number(*stored, name, std::numeric_limits<qint32>::min(),
                  std::numeric_limits<qint32>::max())
               .value_or(defaultValue ? 1 : 0) != 0;
}

QString PropertyBag::readString(const QString &name, const QString &defaultValue) const
{
    const QVariant *stored = find(name);
    if (!stored)
        return defaultValue;
    switch (stored->typeId()) {
    case QMetaType::QString:
        return stored->toString();
    // Numbers and Booleans become their text, so a JSON 5 reads as "5" and true as "true".
    // LongLong and Double are here because JSON numbers load as those types.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return stored->toString();
    default:
        fail(ZunelCore::ControlError::TypeMismatch, name);
        return defaultValue;
    }
}

// The accepted range runs from the lowest signed to the highest unsigned 32-bit number, so
// &H80000005 may be stored as -2147483643 or as 2147483653.
OleColor PropertyBag::readColor(const QString &name, OleColor defaultValue) const
{
    const QVariant *stored = find(name);
    if (!stored)
        return defaultValue;
    // Accept the unsigned form too, as other containers may write it.
    return OleColor(number(*stored, name, std::numeric_limits<qint32>::min(),
                           std::numeric_limits<quint32>::max())
                        .value_or(qint64(defaultValue)));
}

void PropertyBag::writeColor(const QString &name, OleColor value, OleColor defaultValue)
{
    write(name, qint32(value), qint32(defaultValue));
}

QFont PropertyBag::readFont(const QString &name, const QFont &defaultValue) const
{
    const QVariant *stored = find(name);
    if (!stored)
        return defaultValue;
    // The exact type is required, since value<QFont>() would hand back some font for another kind
    // and hide the mismatch.
    if (stored->typeId() != QMetaType::QFont) {
        fail(ZunelCore::ControlError::TypeMismatch, name);
        return defaultValue;
    }
    return stored->value<QFont>();
}

QPixmap PropertyBag::readPicture(const QString &name) const
{
    const QVariant *stored = find(name);
    // A stored invalid value means no picture, just like a missing key, and is not recorded as a
    // failure.
    if (!stored || !stored->isValid())
        return {};
    if (!isPicture(*stored)) {
        fail(ZunelCore::ControlError::TypeMismatch, name);
        return {};
    }
    return stored->typeId() == QMetaType::QPixmap ? stored->value<QPixmap>()
                                                  : QPixmap::fromImage(stored->value<QImage>());
}

QStringList PropertyBag::keys() const
{
    QStringList names;
    for (const auto &entry : m_values)
        names.append(entry.first);
    return names;
}

// A key stored with an invalid value still counts, since find() returns a pointer to it.
bool PropertyBag::contains(const QString &name) const
{
    return find(name) != nullptr;
}

QJsonArray PropertyBag::toJson() const
{
    // Pairs in an array keep the order of writing, which a QJsonObject would lose by sorting its
    // keys.
    QJsonArray pairs;
    for (const auto &[key, value] : m_values)
        pairs.append(QJsonArray{key, valueToJson(value)});
    return pairs;
}

// Accepts the whole list or nothing: the first bad pair or repeated key ends the load. `error`
// must point to a string, as it is written without a test.
std::optional<PropertyBag> PropertyBag::fromJson(const QJsonValue &json, QString *error)
{
    if (!json.isArray()) {
        *error = QStringLiteral("las propiedades no son una lista de pares [clave, valor]");
        return std::nullopt;
    }
    PropertyBag bag;
    const QJsonArray pairs = json.toArray();
    // A repeated key must be refused, because find() would reach only its first entry. Folded keys
    // in a set make "Font" and "font" collide without scanning the list for each pair.
    QSet<QString> seen; // keys compare without case
    seen.reserve(pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // An element that is not an array converts to an empty one, so the size test refuses it
        // too.
        const QJsonArray pair = pairs.at(i).toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || pair.at(0).toString().isEmpty()) {
            *error = QStringLiteral("la propiedad %1 no es un par [clave, valor]").arg(i + 1);
            return std::nullopt;
        }
        const QString key = pair.at(0).toString();
        const QString folded = key.toCaseFolded();
        if (seen.contains(folded)) {
            *error = QStringLiteral("la clave \"%1\" aparece dos veces").arg(key);
            return std::nullopt;
        }
        seen.insert(folded);
        // Appends directly instead of calling write(), as no defaults are known here; each value
        // is kept, in file order.
        bag.m_values.append({key, valueFromJson(pair.at(1))});
    }
    return bag;
}

bool PropertyBag::saveToFile(const QString &path, QString *error) const
{
    const QJsonArray properties = toJson();
    const QJsonObject document{{QStringLiteral("format"), kFormat},
                               {QStringLiteral("properties"), properties}};
    // This local `fail` hides the member of the same name: it fills *error and does not touch
    // m_readError.
    const auto fail = [&](const QString &problem) {
        *error = QStringLiteral("%1: no se pudo guardar el archivo de propiedades: %2")
                     .arg(path, problem);
        return false;
    };
    const QByteArray json = QJsonDocument(document).toJson();
    // A bag loadFromFile() would refuse is not written.
    QString overLimit = FileLimits::overlongProperty(properties);
    // The size is that of the final indented text, exactly the bytes to be written. When both
    // limits are exceeded, this message replaces the one about the long property.
    if (json.size() > FormFile::kMaxFileBytes) {
        overLimit = QStringLiteral("ocuparía %1 bytes; un archivo de propiedades puede ocupar "
                                   "hasta %2 bytes (50 MB)")
                        .arg(json.size())
                        .arg(FormFile::kMaxFileBytes);
    }
    // Refusing before FileLimits::write() is called is what leaves an existing file untouched.
    if (!overLimit.isEmpty())
        return fail(QStringLiteral("no se podría volver a abrir, porque %1; el archivo no se ha "
                                   "modificado")
                        .arg(overLimit));
    if (QString problem; !FileLimits::write(path, json, &problem))
        return fail(problem);
    return true;
}

std::optional<PropertyBag> PropertyBag::loadFromFile(const QString &path, QString *error)
{
    const auto fail = [&](const QString &problem) {
        *error = QStringLiteral("%1: %2").arg(path, problem);
        return std::nullopt;
    };
    QString problem;
    const std::optional<QByteArray> contents =
        FileLimits::read(path, QStringLiteral("un archivo de propiedades"), &problem);
    if (!contents)
        return fail(problem);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*contents, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return fail(QStringLiteral("JSON no válido en la posición %1: %2")
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    }
    // A document whose top level is not an object gives an empty object here, so it fails the
    // format test.
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != kFormat) {
        return fail(QStringLiteral("no es un archivo de propiedades (falta \"format\": \"%1\")")
                        .arg(kFormat));
    }
    const QJsonValue properties = object.value(QStringLiteral("properties"));
    // Lengths are checked before fromJson() runs, so an overlong text is refused before any
    // picture is decoded.
    if (const QString overlong = FileLimits::overlongProperty(properties); !overlong.isEmpty())
        return fail(overlong);
    QString bagError;
    std::optional<PropertyBag> bag = fromJson(properties, &bagError);
    if (!bag)
        return fail(bagError);
    return bag;
}

// Keys are compared with case here, unlike in find(), so bags holding "Font" and "font" differ. A
// pending read error plays no part.
bool operator==(const PropertyBag &a, const PropertyBag &b)
{
    if (a.m_values.size() != b.m_values.size())
        return false;
    for (qsizetype i = 0; i < a.m_values.size(); ++i) {
        if (a.m_values[i].first != b.m_values[i].first ||
            !sameValue(a.m_values[i].second, b.m_values[i].second))
            return false;
    }
    return true;
}

} // namespace ControlKit
