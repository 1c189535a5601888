/*
 * Converts property values to the text a user reads and edits, and typed text back to a value of
 * the property's type. kindOf() sorts a type into a Kind, and fromText() and textOf() switch on
 * that Kind to reach a helper for each sort of value. A conversion yields a Converted holding
 * either a value with error 0 or an empty value with an error number, so refusals are returned and
 * not thrown. Enumerations are read and written as raw integers of their own size, with
 * enumeratorOf() supplying the member names. The functions keep no state between calls beyond
 * compiled patterns.
 */
#include "ValueText.h"

#include "BooleanText.h"

#include "ControlError.h"
#include "OleColor.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QMetaObject>
#include <QPixmap>
#include <QRegularExpression>

#include <cfloat>
#include <limits>

using ZunelCore::ControlError;
using ControlKit::OleColor;

namespace TestContainer::ValueText {

namespace {

// Errors of the picture loader, which no control reports.
constexpr int kFileNotFound = 53;
constexpr int kInvalidPicture = 481;

// Error 0 marks success, so callers test the number and not the value, which may be a null
// picture.
Converted success(QVariant value)
{
    return {std::move(value), 0, {}};
}

// The third field stays empty here; pictureFromText() fills it with the path for its own errors.
Converted failure(int error)
{
    return {QVariant(), error, {}};
}

bool isUnsigned(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    // Whether plain char is signed depends on the platform, so the compiler's own answer is used.
    case QMetaType::Char:
        return !std::numeric_limits<char>::is_signed;
    default:
        return false;
    }
}

// Expects trimmed text. Takes ASCII digits with an optional sign, so "1.5", "1e3" and an empty
// string fail. Once this has passed, a failed number conversion means out of range, which lets
// callers tell Overflow from TypeMismatch.
bool isWholeNumber(const QString &trimmed)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    return digits.match(trimmed).hasMatch();
}

// Parses at 64 bits, checks the range of the target's size, then narrows. Without the check a
// number too large for the type would reach the conversion instead of being refused as an
// overflow.
Converted integerFromText(const QString &text, QMetaType type)
{
    const QString trimmed = text.trimmed();
    if (!isWholeNumber(trimmed))
        return failure(ControlError::TypeMismatch);
    const qint64 bits = qint64(type.sizeOf()) * 8;
    bool ok = false;
    QVariant value;
    if (isUnsigned(type)) {
        // toULongLong() refuses a negative number, so "-1" for an unsigned property is an
        // Overflow.
        const qulonglong number = trimmed.toULongLong(&ok);
        // One byte gives (1 << 8) - 1 = 255, so "300" overflows. At 64 bits the shift would be
        // undefined, hence the separate case.
        const quint64 maximum =
            bits >= 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
        if (!ok || number > maximum)
            return failure(ControlError::Overflow);
        value = QVariant(number);
    } else {
        const qlonglong number = trimmed.toLongLong(&ok);
        // Two bytes give (1 << 15) - 1 = 32767, and -maximum - 1 = -32768 is the lowest value
        // allowed.
        const qint64 maximum =
            bits >= 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (bits - 1)) - 1;
        if (!ok || number > maximum || number < -maximum - 1)
            return failure(ControlError::Overflow);
        value = QVariant(number);
    }
    // The variant holds a 64-bit number until here; the caller is to get the property's own type.
    if (!value.convert(type))
        return failure(ControlError::TypeMismatch);
    return success(value);
}

// Tries the user's locale first and the C locale second. With German settings "1,5" is read by the
// first; "1.500" is also read by the first, as 1500, because the dot groups digits there.
Converted realFromText(const QString &text, QMetaType type)
{
    bool ok = false;
    double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return failure(ControlError::TypeMismatch);
    // Checked while the number is still a double, since narrowing it to float would lose the value
    // that was typed.
    if (type.id() == QMetaType::Float && qAbs(number) > double(FLT_MAX))
        return failure(ControlError::Overflow);
    QVariant value(number);
    value.convert(type);
    return success(value);
}

// By member name (flags as "a|b"), or by number: an unnamed number goes to
// the setter, which decides.
Converted enumerationFromText(const QString &text, QMetaType type, const QMetaEnum &enumerator)
{
    const QString trimmed = text.trimmed();
    // The whole text is compared with each member name, ignoring case. A member's value fits the
    // storage of its own enumeration, so the optional holds a value and is dereferenced directly.
    for (int i = 0; enumerator.isValid() && i < enumerator.keyCount(); ++i) {
        if (trimmed.compare(QLatin1StringView(enumerator.key(i)), Qt::CaseInsensitive) == 0)
            return success(*enumerationVariant(type, enumerator.value(i)));
    }
    // Combinations such as "a|b" are left to keysToValue(), which, unlike the loop above, needs
    // the names in their exact case.
    if (enumerator.isValid() && enumerator.isFlag()) {
        bool ok = false;
        const int flags = enumerator.keysToValue(trimmed.toLatin1().constData(), &ok);
        if (ok)
            return success(*enumerationVariant(type, flags));
    }
    if (!isWholeNumber(trimmed))
        return failure(ControlError::TypeMismatch);
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    // The range is that of the enumeration's storage, not of its members: with one byte, 7 passes
    // even if no member has it, and 300 is an Overflow.
    const auto value = ok ? enumerationVariant(type, number) : std::nullopt;
    if (!value)
        return failure(ControlError::Overflow);
    return success(*value);
}

// &H80000005&, &HFF (the closing & optional), #RRGGBB, a decimal number (a
// negative one as the signed 32-bit form) or a system colour's name; the
// shown text converts back too.
Converted colorFromText(const QString &text)
{
    QString trimmed = text.trimmed();
    // Cuts off the name that oleColorText() adds, so "&H80000005& (name)" is read as
    // "&H80000005&".
    const qsizetype suffix = trimmed.indexOf(QStringLiteral(" ("));
    if (suffix > 0 && trimmed.endsWith(u')'))
        trimmed.truncate(suffix);

    bool ok = false;
    // Colours run from 0 to 0xFFFFFFFF, so -1 can stand for "no name matched" in the last branch.
    qint64 number = -1;
    if (trimmed.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        QString hex = trimmed.mid(2);
        if (hex.endsWith(u'&'))
            hex.chop(1);
        // toULongLong() with base 16 would also take a sign or a "0x" prefix; the pattern lets
        // bare hex digits through and nothing else.
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
        if (!hexDigits.match(hex).hasMatch())
            return failure(ControlError::TypeMismatch);
        const qulonglong value = hex.toULongLong(&ok, 16);
        if (!ok || value > 0xFFFFFFFFu)
            return failure(ControlError::Overflow);
        number = qint64(value);
    } else if (trimmed.startsWith(u'#')) {
        const QColor color = QColor::fromString(trimmed);
        if (!color.isValid())
            return failure(ControlError::TypeMismatch);
        number = ControlKit::fromQColor(color);
    } else if (const qlonglong value = trimmed.toLongLong(&ok); ok) {
        // Accepts the signed and the unsigned reading of 32 bits. -2147483643 becomes 2147483653,
        // which is 0x80000005, the same colour as that number typed without a sign.
        if (value < std::numeric_limits<qint32>::min() || value > 0xFFFFFFFFll)
            return failure(ControlError::Overflow);
        number = value < 0 ? qint64(quint32(qint32(value))) : value;
    } else {
        // System colours are numbered from 0 with kSystemColorFlag set, so every name can be tried
        // by counting up.
        for (quint32 index = 0; index < ControlKit::kSystemColorCount; ++index) {
            const OleColor system = ControlKit::kSystemColorFlag | index;
            if (trimmed.compare(ControlKit::systemColorName(system), Qt::CaseInsensitive) == 0)
                number = system;
        }
        if (number < 0)
            return failure(ControlError::TypeMismatch);
    }
    return success(QVariant::fromValue(quint32(number)));
}

// The shown form "Family, 10 pt negrita cursiva" over the current font, or
// Qt's own QFont::toString() form.
Converted fontFromText(const QString &text, const QFont &current)
{
    // "Arial, 10 pt negrita" gives the family "Arial", the size 10 and the style words " negrita".
    static const QRegularExpression shown(
        QStringLiteral("^(.+),\\s*([0-9]+(?:[.,][0-9]+)?)\\s*pt((?:\\s+\\S+)*)\\s*$"));
    const QRegularExpressionMatch match = shown.match(text.trimmed());
    if (match.hasMatch()) {
        bool ok = false;
        QString size = match.captured(2);
        size.replace(u',', u'.');
        const double points = size.toDouble(&ok);
        // A size of 0 has the right form but is no usable size, so it is refused as an invalid
        // value and not as a type mismatch.
        if (!ok || points <= 0)
            return failure(ControlError::InvalidPropertyValue);
        // Starting from the current font keeps the attributes the text cannot express.
        QFont font = current;
        font.setFamily(match.captured(1).trimmed());
        font.setPointSizeF(points);
        const QStringList styles = match.captured(3).split(u' ', Qt::SkipEmptyParts);
        // A style that is not named is switched off: "Arial, 10 pt" over a bold font makes it
        // regular. Words not listed here are ignored.
        font.setBold(styles.contains(QStringLiteral("negrita"), Qt::CaseInsensitive));
        font.setItalic(styles.contains(QStringLiteral("cursiva"), Qt::CaseInsensitive));
        font.setUnderline(styles.contains(QStringLiteral("subrayada"), Qt::CaseInsensitive));
        font.setStrikeOut(styles.contains(QStringLiteral("tachada"), Qt::CaseInsensitive));
        return success(QVariant::fromValue(font));
    }
    QFont font;
    // fromString() takes a lone word as a family name, so the comma is required to keep arbitrary
    // text from becoming a font.
    if (!text.contains(u',') || !font.fromString(text.trimmed()))
        return failure(ControlError::TypeMismatch);
    return success(QVariant::fromValue(font));
}

// A file name, or "(Ninguna)" or nothing for no picture.
Converted pictureFromText(const QString &text, QMetaType type)
{
    const QString path = text.trimmed();
    // A null picture of the property's own type, which is also the value for "no picture".
    QVariant value(type);
    if (path.isEmpty() || path == noPictureText())
        return success(value);
    // Tested apart from loading, so that a missing file and a file that is no readable picture
    // give different errors. Both carry the path.
    if (!QFileInfo(path).isFile())
        return {QVariant(), kFileNotFound, path};
    const QImage image(path);
    if (image.isNull())
        return {QVariant(), kInvalidPicture, path};
    if (type.id() == QMetaType::QImage)
        value = QVariant::fromValue(image);
    else
        value = QVariant::fromValue(QPixmap::fromImage(image));
    return success(value);
}

// Raw access by size: an enumeration's QVariant need not convert to int.
qint64 enumerationValue(const QVariant &value)
{
    const void *data = value.constData();
    // Signedness decides how a small value widens: the byte 0xFF is 255 in an unsigned enumeration
    // and -1 in a signed one.
    const bool isUnsignedEnumeration = value.metaType().flags() & QMetaType::IsUnsignedEnumeration;
    switch (value.metaType().sizeOf()) {
    case 1:
        return isUnsignedEnumeration ? qint64(*static_cast<const quint8 *>(data))
                                     : qint64(*static_cast<const qint8 *>(data));
    case 2:
        return isUnsignedEnumeration ? qint64(*static_cast<const quint16 *>(data))
                                     : qint64(*static_cast<const qint16 *>(data));
    case 4:
        return isUnsignedEnumeration ? qint64(*static_cast<const quint32 *>(data))
                                     : qint64(*static_cast<const qint32 *>(data));
    default:
        return *static_cast<const qint64 *>(data);
    }
}

QString fontText(const QFont &font)
{
    QString text = font.family() + QStringLiteral(", ");
    // A font sized in pixels has a point size of -1, so its pixel size is shown instead.
    if (font.pointSizeF() > 0)
        text += QLocale().toString(font.pointSizeF(), 'f', QLocale::FloatingPointShortest) +
                QStringLiteral(" pt");
    else
        text += QString::number(font.pixelSize()) + QStringLiteral(" px");
    if (font.bold())
        text += QStringLiteral(" negrita");
    if (font.italic())
        text += QStringLiteral(" cursiva");
    if (font.underline())
        text += QStringLiteral(" subrayada");
    if (font.strikeOut())
        text += QStringLiteral(" tachada");
    return text;
}

QString oleColorText(OleColor color)
{
    // Padded to eight digits, so 255 reads "&H000000FF&".
    const QString hex = QStringLiteral("&H%1&").arg(color, 8, 16, QChar(u'0')).toUpper();
    const QString name = ControlKit::systemColorName(color);
    return name.isEmpty() ? hex : hex + QStringLiteral(" (") + name + u')';
}

} // namespace

// Enumerations are recognised by flag before the switch, because their type ids are assigned at
// run time and cannot be case labels.
Kind kindOf(QMetaType type, QLatin1StringView name)
{
    if (type.flags() & QMetaType::IsEnumeration)
        return Kind::Enumeration;
    switch (type.id()) {
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::UInt:
        // OLE colours are the controls' only unsigned 32-bit values, but the
        // name keeps a future counter from showing as a colour.
        return name.endsWith(QLatin1StringView("Color")) ? Kind::Color : Kind::Integer;
    case QMetaType::QFont:
        return Kind::Font;
    case QMetaType::QPixmap:
    case QMetaType::QImage:
        return Kind::Picture;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Real;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

// enumerator is used for enumerations only and currentFont for fonts only; for other kinds their
// content does not matter.
Converted fromText(const QString &text, QMetaType type, Kind kind, const QMetaEnum &enumerator,
                   const QFont &currentFont)
{
    switch (kind) {
    case Kind::Enumeration:
        return enumerationFromText(text, type, enumerator);
    case Kind::Boolean:
        if (const auto value = booleanFromText(text))
            return success(QVariant(*value));
        return failure(ControlError::TypeMismatch);
    case Kind::Color:
        return colorFromText(text);
    case Kind::Font:
        return fontFromText(text, currentFont);
    case Kind::Picture:
        return pictureFromText(text, type);
    case Kind::Integer:
        return integerFromText(text, type);
    case Kind::Real:
        return realFromText(text, type);
    case Kind::Text:
        // Text is taken exactly as typed, including spaces at its ends, which the other helpers
        // trim.
        return success(QVariant(text));
    case Kind::Other:
        break;
    }
    // Types without a helper depend on whether QVariant can convert a string to them.
    QVariant value(text);
    if (!value.convert(type))
        return failure(ControlError::TypeMismatch);
    return success(value);
}

QString textOf(const QVariant &value, Kind kind, const QMetaEnum &enumerator)
{
    switch (kind) {
    case Kind::Enumeration: {
        // A value without a member name is shown as a number, which enumerationFromText() reads
        // back. Flags with no bit set show "0" when no member stands for zero.
        const qint64 number = enumerationValue(value);
        const QByteArray key = !enumerator.isValid() ? QByteArray()
                               : enumerator.isFlag() ? enumerator.valueToKeys(int(number))
                                                     : QByteArray(enumerator.valueToKey(int(number)));
        return key.isEmpty() ? QString::number(number) : QString::fromLatin1(key);
    }
    case Kind::Boolean:
        return booleanText(value.toBool());
    case Kind::Color:
        return oleColorText(value.value<quint32>());
    case Kind::Font:
        return fontText(value.value<QFont>());
    case Kind::Picture: {
        // The value holds pixels and no file name, so its dimensions are shown, such as "(Imagen
        // 32 × 16)".
        const QSize size = value.metaType().id() == QMetaType::QImage
                               ? value.value<QImage>().size()
                               : value.value<QPixmap>().size();
        return size.isEmpty() ? noPictureText()
                              : QStringLiteral("(Imagen %1 × %2)").arg(size.width()).arg(size.height());
    }
    case Kind::Integer:
        // Read as signed, a 64-bit value above the signed maximum would not show as the number it
        // is.
        return isUnsigned(value.metaType()) ? QString::number(value.toULongLong())
                                            : QString::number(value.toLongLong());
    case Kind::Real:
        // Written in the user's locale, the one realFromText() tries first, with the fewest digits
        // that still give the same double.
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Kind::Text:
        return value.toString();
    case Kind::Other:
        break;
    }
    const QString text = value.toString();
    // An empty result is ambiguous: a type that converts to text is shown as empty, one that does
    // not by its type name in parentheses.
    if (!text.isEmpty() || value.canConvert<QString>())
        return text;
    return QStringLiteral("(%1)").arg(QString::fromLatin1(value.metaType().name()));
}

// Returns an invalid QMetaEnum when the type has no meta-object or the name is not found there;
// users of the result test isValid().
QMetaEnum enumeratorOf(QMetaType type)
{
    const QMetaObject *scope = type.metaObject();
    if (!scope)
        return {};
    QByteArray name = type.name();
    // "Outer::Style" becomes "Style", the form indexOfEnumerator() looks up. Without a colon
    // lastIndexOf() gives -1, and mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(':') + 1);
    return scope->enumerator(scope->indexOfEnumerator(name.constData()));
}

// Builds a variant of the enumeration type itself by writing the integer into its storage; nullopt
// when the number does not fit.
std::optional<QVariant> enumerationVariant(QMetaType type, qint64 number)
{
    QVariant value(type);
    void *data = value.data();
    switch (type.sizeOf()) {
    case 1:
        // The range joins the signed and the unsigned one, -128 to 255. 200 is stored as the byte
        // 0xC8, which enumerationValue() reads back as 200 for an unsigned enumeration.
        if (number < std::numeric_limits<qint8>::min() ||
            number > std::numeric_limits<quint8>::max())
            return std::nullopt;
        *static_cast<qint8 *>(data) = qint8(number);
        break;
    case 2:
        if (number < std::numeric_limits<qint16>::min() ||
            number > std::numeric_limits<quint16>::max())
            return std::nullopt;
        *static_cast<qint16 *>(data) = qint16(number);
        break;
    case 4:
        if (number < std::numeric_limits<qint32>::min() ||
            number > std::numeric_limits<quint32>::max())
            return std::nullopt;
        *static_cast<qint32 *>(data) = qint32(number);
        break;
    default:
        *static_cast<qint64 *>(data) = number;
    }
    return value;
}

// textOf() shows this text and pictureFromText() compares against it, so an unchanged empty
// picture reads back as none.
QString noPictureText()
{
    return QStringLiteral("(Ninguna)");
}

} // namespace TestContainer::ValueText
