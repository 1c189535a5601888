/*
 * Bounds what a file can cost its reader: read() limits the bytes taken from disk, and
 * longestText() measures the strings in the parsed JSON. overlongProperty() applies that measure
 * to each pair of a property bag and words the problem through tooLong(). The functions keep no
 * state and hand problems back as text.
 */
#include "FileLimits.h"

#include "FormFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace ControlKit::FileLimits {

std::optional<QByteArray> read(const QString &path, const QString &kind, QString *problem)
{
    // `problem` is written without a check, so the caller must pass a valid pointer.
    const auto fail = [&](const QString &what) {
        *problem = what;
        return std::nullopt;
    };
    // A FIFO or a device would block the window or never end.
    const QFileInfo info(path);
    // A path that does not exist gets past this test, and open() then supplies the system's
    // reason.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("no es un archivo normal"));
    const auto tooBig = [&](qint64 size) {
        return fail(QStringLiteral("ocupa %1 bytes o más; %2 puede ocupar hasta %3 bytes (50 MB)")
                        .arg(size)
                        .arg(kind)
                        .arg(FormFile::kMaxFileBytes));
    };
    // This refuses a large file before anything is read.
    if (info.size() > FormFile::kMaxFileBytes)
        return tooBig(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no se puede leer: %1").arg(file.errorString()));
    // The file may have grown since it was looked at.
    QByteArray contents = file.read(FormFile::kMaxFileBytes + 1);
    // The read asks for one byte more than the limit: a file exactly at the limit passes, and one
    // over it is noticed without reading the rest. The size reported is then a lower bound.
    if (contents.size() > FormFile::kMaxFileBytes)
        return tooBig(contents.size());
    // A failed read can still return some bytes, so the error state is checked before they are
    // accepted.
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("no se puede leer: %1").arg(file.errorString()));
    return contents;
}

// Recurses through arrays and objects. Lengths are in UTF-16 units, and numbers, booleans and null
// count as 0: {"a": ["hola", 7]} gives 4.
qsizetype longestText(const QJsonValue &json)
{
    qsizetype longest = 0;
    if (json.isString()) {
        longest = json.toString().size();
    } else if (json.isArray()) {
        for (const QJsonValue &item : json.toArray())
            longest = std::max(longest, longestText(item));
    } else if (json.isObject()) {
        const QJsonObject object = json.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The key itself is measured even for "picture"; only its value is skipped, at
            // whatever depth it occurs.
            longest = std::max(longest, it.key().size());
            if (it.key() != QLatin1StringView("picture"))
                longest = std::max(longest, longestText(it.value()));
        }
    }
    return longest;
}

QString tooLong(qsizetype length)
{
    return QStringLiteral("tiene un texto de %1 caracteres (se admiten hasta %2)")
        .arg(length)
        .arg(FormFile::kMaxTextLength);
}

QString overlongProperty(const QJsonValue &properties)
{
    // A value that is not an array becomes an empty one and reports nothing here; readControl()
    // leaves the shape to PropertyBag::fromJson().
    const QJsonArray pairs = properties.toArray();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const qsizetype length = longestText(pairs.at(i));
        if (length <= FormFile::kMaxTextLength)
            continue;
        // An entry that is not an array has no first element, which yields an empty key. Then, or
        // when the key is over 100 characters, the message gives the position counted from 1, so
        // the overlong text is not repeated in it.
        const QString key = pairs.at(i).toArray().at(0).toString();
        const QString which = !key.isEmpty() && key.size() <= 100
                                  ? QStringLiteral("\"%1\"").arg(key)
                                  : QString::number(i + 1);
        return QStringLiteral("la propiedad %1 %2").arg(which, tooLong(length));
    }
    return {};
}

} // namespace ControlKit::FileLimits
