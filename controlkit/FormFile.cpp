/*
 * Turns a form into JSON text and back, refusing input that breaks the format or the limits.
 * parse() is the common gate: load() gets the bytes through FileLimits and hands them to it, and
 * save() runs it on its own output before writing. It checks the outer fields first, then the
 * ambient properties, then the controls in order, and stops at the first problem. The reading
 * helpers return an empty text for success, and each level adds its context to a problem: the
 * control's number, then the path.
 */
#include "FormFile.h"

#include "FileLimits.h"

#include <QFontInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace ControlKit {

namespace {

// toJson() writes this and parse() requires it, so changing it would shut out the forms already
// saved.
const QString kFormat = QStringLiteral("zunel-form");
// parse() accepts this number or no version at all. Raising it without widening that test would
// refuse forms saved as version 1.
constexpr int kVersion = 1;
// Names the ambient field and, inside the bag, both the property and the single key of its value
// object.
const QString kFontKey = QStringLiteral("font");

// Fonts go through a property bag, so a form spells them as bags do.
QJsonValue fontToJson(const QFont &font)
{
    QFont sized = font;
    // A font sized in pixels would be written without a point size the reader accepts.
    if (sized.pointSizeF() <= 0)
        sized.setPointSizeF(QFontInfo(font).pointSizeF());
    ControlKit::PropertyBag bag;
    bag.write(kFontKey, sized, QVariant());
    // The bag's JSON is [["font", {"font": {...}}]]: the steps take the first pair, its second
    // item, then the object under the inner key.
    return bag.toJson().at(0).toArray().at(1).toObject().value(kFontKey);
}

// Wraps the JSON in the same one-property bag that fontToJson() unwraps, leaving the bag to read
// the font. Its error text is dropped because readAmbient() words its own.
std::optional<QFont> fontFromJson(const QJsonValue &json)
{
    QString ignored;
    const std::optional<ControlKit::PropertyBag> bag = ControlKit::PropertyBag::fromJson(
        QJsonArray{QJsonArray{kFontKey, QJsonObject{{kFontKey, json}}}}, &ignored);
    if (!bag)
        return std::nullopt;
    const QVariant font = bag->read(kFontKey, QVariant());
    // value<QFont>() would convert another type or fall back to a default font, so a wrong type
    // has to be caught before it.
    if (font.typeId() != QMetaType::QFont)
        return std::nullopt;
    return font.value<QFont>();
}

// Gives the number only when it is whole and within low to high, both included: 3.0 gives 3, while
// 2.5 and the text "3" give nothing. The bounds are compared as doubles, so they must be exact in
// one, as the limits used here are.
std::optional<qint64> wholeNumber(const QJsonValue &json, qint64 low, qint64 high)
{
    if (!json.isDouble())
        return std::nullopt;
    const double number = json.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || number < double(low) ||
        number > double(high))
        return std::nullopt;
    // Converting a double that does not fit is undefined in C++, so the cast comes after the range
    // test.
    return qint64(number);
}

// Reads the n-th control; an empty text when it is fine, else what is wrong.
QString readControl(const QJsonValue &json, qsizetype n, FormControlEntry *entry)
{
    if (!json.isObject())
        return QStringLiteral("el control %1 no es un objeto").arg(n);
    const QJsonObject object = json.toObject();
    const auto problem = [n](const QString &what) {
        // The detail goes in last because it can quote the file: a "%1" inside it is then left
        // alone.
        return QStringLiteral("en el control %1, %2").arg(n).arg(what);
    };

    for (const QString &key : {QStringLiteral("progId"), QStringLiteral("name")}) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return problem(QStringLiteral("falta \"%1\"").arg(key));
        // Trimming serves only to reject blank texts; the entry keeps the text with its spaces.
        if (!value.isString() || value.toString().trimmed().isEmpty())
            return problem(QStringLiteral("\"%1\" no es un texto no vacío").arg(key));
        if (const qsizetype length = value.toString().size(); length > FormFile::kMaxTextLength)
            return problem(QStringLiteral("\"%1\" %2").arg(key, FileLimits::tooLong(length)));
    }
    entry->progId = object.value(QStringLiteral("progId")).toString();
    entry->name = object.value(QStringLiteral("name")).toString();

    // Checked against the range they are used in before any arithmetic on them.
    struct Field
    {
        QString key;
        int low;
        int value = 0;
    };
    // The order matters: the rectangle below takes these values by position. The lower bound also
    // tells sizes (0) from positions.
    Field fields[] = {{QStringLiteral("left"), -FormFile::kMaxTwips},
                      {QStringLiteral("top"), -FormFile::kMaxTwips},
                      {QStringLiteral("width"), 0},
                      {QStringLiteral("height"), 0}};
    // The tests go from missing to not whole, negative and out of range, so that each mistake gets
    // its own message. A width of -5 is reported as negative, while a left of -5 is fine; a width
    // of 1000001 is reported as outside 0 to 1000000.
    for (Field &field : fields) {
        const QJsonValue value = object.value(field.key);
        if (value.isUndefined())
            return problem(QStringLiteral("falta \"%1\"").arg(field.key));
        const double number = value.toDouble();
        if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number))
            return problem(QStringLiteral("\"%1\" no es un número entero").arg(field.key));
        if (field.low == 0 && number < 0)
            return problem(QStringLiteral("\"%1\" es negativo").arg(field.key));
        // The number stays a double until it is known to be in range, so even 1e300 can be tested
        // and shown in the message.
        const std::optional<qint64> inRange = wholeNumber(value, field.low, FormFile::kMaxTwips);
        if (!inRange) {
            return problem(QStringLiteral("\"%1\" vale %2, fuera del intervalo admitido "
                                          "(de %3 a %4 twips)")
                               .arg(field.key, QString::number(number, 'g', 15))
                               .arg(field.low)
                               .arg(FormFile::kMaxTwips));
        }
        field.value = int(*inRange);
    }
    entry->twips = QRect(fields[0].value, fields[1].value, fields[2].value, fields[3].value);

    const QJsonValue properties = object.value(QStringLiteral("properties"));
    if (properties.isUndefined())
        return problem(QStringLiteral("falta \"properties\""));
    // Text lengths are checked before the bag is built, so an overlong text is refused without
    // being turned into properties.
    if (const QString overlong = FileLimits::overlongProperty(properties); !overlong.isEmpty())
        return problem(overlong);
    QString bagError;
    std::optional<ControlKit::PropertyBag> bag =
        ControlKit::PropertyBag::fromJson(properties, &bagError);
    if (!bag)
        return problem(QStringLiteral("\"properties\" no es válido: %1").arg(bagError));
    entry->properties = std::move(*bag);
    return {};
}

// Reads the ambient properties; an empty text when they are fine.
QString readAmbient(const QJsonValue &json, FormFile *content)
{
    // The ambient object and each of its fields are optional: what is missing leaves the default
    // that the FormFile already holds.
    if (json.isUndefined())
        return {};
    if (!json.isObject())
        return QStringLiteral("\"ambient\" no es un objeto");
    const QJsonObject ambient = json.toObject();
    if (const qsizetype length = FileLimits::longestText(ambient);
        length > FormFile::kMaxTextLength)
        return QStringLiteral("\"ambient\" %1").arg(FileLimits::tooLong(length));
    if (ambient.contains(kFontKey)) {
        const std::optional<QFont> font = fontFromJson(ambient.value(kFontKey));
        if (!font)
            return QStringLiteral("\"ambient\".\"font\" no es una fuente");
        content->ambientFont = *font;
    }
    const QString backColorKey = QStringLiteral("backColor");
    if (ambient.contains(backColorKey)) {
        // The unsigned form of a colour is accepted too, as in property bags.
        const std::optional<qint64> color =
            wholeNumber(ambient.value(backColorKey), std::numeric_limits<qint32>::min(),
                        std::numeric_limits<quint32>::max());
        if (!color)
            return QStringLiteral("\"ambient\".\"backColor\" no es un color");
        // The conversion wraps modulo 2^32, so -2147483643 and 2147483653 both become 0x80000005.
        content->ambientBackColor = ControlKit::OleColor(*color);
    }
    return {};
}

} // namespace

// For comparing only: "KMText1" and "kmtext1" share a key, while the entry keeps the name as it
// was written.
QString FormFile::nameKey(const QString &name)
{
    return name.toCaseFolded();
}

QByteArray FormFile::toJson() const
{
    // This array hides the member of the same name, hence the this-> in the loop. Controls are
    // appended in list order, which parse() keeps.
    QJsonArray controls;
    for (const FormControlEntry &entry : this->controls) {
        controls.append(QJsonObject{{QStringLiteral("progId"), entry.progId},
                                    {QStringLiteral("name"), entry.name},
                                    {QStringLiteral("left"), entry.twips.left()},
                                    {QStringLiteral("top"), entry.twips.top()},
                                    {QStringLiteral("width"), entry.twips.width()},
                                    {QStringLiteral("height"), entry.twips.height()},
                                    {QStringLiteral("properties"), entry.properties.toJson()}});
    }
    // The colour is written signed, so 0x80000005 becomes -2147483643. readAmbient() brings it
    // back to the same bits.
    const QJsonObject ambient{{kFontKey, fontToJson(ambientFont)},
                              {QStringLiteral("backColor"), qint32(ambientBackColor)}};
    const QJsonObject document{{QStringLiteral("format"), kFormat},
                               {QStringLiteral("version"), kVersion},
                               {QStringLiteral("ambient"), ambient},
                               {QStringLiteral("controls"), controls}};
    return QJsonDocument(document).toJson();
}

bool FormFile::save(const QString &path, QString *error) const
{
    const auto fail = [&](const QString &problem) {
        // Both texts go into one arg() call, so a "%2" in the path is not taken for a place to
        // fill. The caller may pass no error string.
        if (error)
            *error = QStringLiteral("%1: no se pudo guardar el formulario: %2").arg(path, problem);
        return false;
    };
    // The bytes that parse() checks are the very ones written, so the check holds for the file on
    // disk.
    const QByteArray json = toJson();
    // A form load() would refuse is not written: its user could not open it again.
    if (QString problem; !parse(json, &problem))
        return fail(QStringLiteral("no se podría volver a abrir, porque %1; el archivo no se ha "
                                   "modificado")
                        .arg(problem));
    if (QString problem; !FileLimits::write(path, json, &problem))
        return fail(problem);
    return true;
}

std::optional<FormFile> FormFile::load(const QString &path, QString *error)
{
    const auto fail = [&](const QString &problem) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, problem);
        return std::nullopt;
    };

    // A local string, because FileLimits::read() writes to it unconditionally on failure while the
    // caller's error may be null.
    QString problem;
    const std::optional<QByteArray> contents =
        FileLimits::read(path, QStringLiteral("un formulario"), &problem);
    if (!contents)
        return fail(problem);
    std::optional<FormFile> content = parse(*contents, &problem);
    if (!content)
        return fail(problem);
    return content;
}

std::optional<FormFile> FormFile::parse(const QByteArray &json, QString *error)
{
    const auto fail = [&](const QString &problem) {
        if (error)
            *error = problem;
        return std::nullopt;
    };

    // load() has already bounded the file, but save() and direct callers arrive here with bytes of
    // any size.
    if (json.size() > kMaxFileBytes) {
        return fail(QStringLiteral("ocupa %1 bytes; un formulario puede ocupar hasta %2 bytes "
                                   "(50 MB)")
                        .arg(json.size())
                        .arg(kMaxFileBytes));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return fail(QStringLiteral("no es JSON válido (posición %1: %2)")
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    }

    const QJsonObject root = document.object();
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!document.isObject() || format.isUndefined())
        return fail(QStringLiteral("no es un formulario (falta \"format\": \"%1\")").arg(kFormat));
    // A format that is not a string reads as an empty text and is refused here too. Its value is
    // quoted only when it is a string of up to 100 characters, to keep the message short.
    if (format.toString() != kFormat) {
        return fail(QStringLiteral("no es un formulario (\"format\" no es \"%1\" sino %2)")
                        .arg(kFormat, format.isString() && format.toString().size() <= 100
                                          ? QLatin1Char('"') + format.toString() + QLatin1Char('"')
                                          : QStringLiteral("otro valor")));
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // With both bounds at 1, wholeNumber() gives 1 or nothing, and nothing compares unequal to 1.
    // So 2, 1.5 and "1" are refused, and a missing version is accepted.
    if (!version.isUndefined() && wholeNumber(version, kVersion, kVersion) != kVersion)
        return fail(
            QStringLiteral("versión de formulario no admitida (se admite la %1)").arg(kVersion));

    FormFile content;
    if (const QString problem = readAmbient(root.value(QStringLiteral("ambient")), &content);
        !problem.isEmpty())
        return fail(problem);

    const QJsonValue controls = root.value(QStringLiteral("controls"));
    // A missing list fails here as well, but an empty one is a valid form without controls.
    if (!controls.isArray())
        return fail(QStringLiteral("\"controls\" no es una lista de controles"));
    const QJsonArray list = controls.toArray();
    if (list.size() > kMaxControls) {
        return fail(QStringLiteral("tiene %1 controles; un formulario puede tener hasta %2")
                        .arg(list.size())
                        .arg(kMaxControls));
    }
    // Maps each name key to the control's number, counted from 1, so that a duplicate is found
    // without searching the earlier controls and the message can name both.
    QHash<QString, qsizetype> numberByName;
    numberByName.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        FormControlEntry entry;
        if (const QString problem = readControl(list.at(i), i + 1, &entry); !problem.isEmpty())
            return fail(problem);
        const QString key = nameKey(entry.name);
        if (const auto seen = numberByName.constFind(key); seen != numberByName.cend()) {
            // With "KMText1" as control 1 and "kmtext1" as control 3, this says that control 3
            // repeats the name of control 1. A single arg() call keeps percent signs in the name
            // as they are.
            return fail(QStringLiteral("el control %1 repite el nombre \"%2\" del control %3")
                            .arg(QString::number(i + 1), entry.name, QString::number(*seen)));
        }
        numberByName.insert(key, i + 1);
        // The entry is moved from here, so its name must be used before this line.
        content.controls.append(std::move(entry));
    }
    return content;
}

} // namespace ControlKit
