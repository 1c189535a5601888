/*
 * Moves whole files between disk and memory within the limits FormFile sets, and measures the
 * texts of parsed JSON against them. read() and write() report a failure through their result and
 * put the reason in *problem, so callers must pass a string there. longestText() walks a JSON
 * value to any depth; overlongProperty() applies it to one property pair at a time and words what
 * it finds with tooLong(). Nothing is remembered between calls.
 */
#include "FileLimits.h"

#include "FormFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace ControlKit::FileLimits {

std::optional<QByteArray> read(const QString &path, const QString &kind, QString *problem)
{
    const auto fail = [&](const QString &what) {
        *problem = what;
        return std::nullopt;
    };
    // A FIFO or a device would block the window or never end.
    const QFileInfo info(path);
    // A path where nothing exists passes this test and the size test, as its size is 0; open()
    // then fails and supplies the system's reason.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("no es un archivo normal"));
    const auto tooBig = [&](qint64 size) {
        return fail(QStringLiteral("ocupa %1 bytes o más; %2 puede ocupar hasta %3 bytes (50 MB)")
                        .arg(size)
                        .arg(kind)
                        .arg(FormFile::kMaxFileBytes));
    };
    if (info.size() > FormFile::kMaxFileBytes)
        return tooBig(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no se puede leer: %1").arg(file.errorString()));
    // The file may have grown since it was looked at.
    QByteArray contents = file.read(FormFile::kMaxFileBytes + 1);
    // One byte more than the limit was asked for, so a file of 52428801 bytes or longer shows
    // itself here without being read to its end.
    if (contents.size() > FormFile::kMaxFileBytes)
        return tooBig(contents.size());
    // A read that breaks off hands back the bytes it got, so without this test a cut file would
    // pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("no se puede leer: %1").arg(file.errorString()));
    return contents;
}

namespace {

// Why a write failed, in Spanish, with the system's own words after it.
QString writeProblem(const QFileDevice &file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        reason = QStringLiteral("no queda espacio en el disco");
        break;
    case QFileDevice::OpenError:
        reason = QStringLiteral("no se puede crear el archivo");
        break;
    case QFileDevice::PermissionsError:
        reason = QStringLiteral("no hay permiso para escribir el archivo");
        break;
    case QFileDevice::RenameError:
        reason = QStringLiteral("no se puede reemplazar el archivo anterior");
        break;
    default:
        reason = QStringLiteral("no se puede escribir el archivo entero");
        break;
    }
    // A write that takes no bytes may leave no error set; there are then no system words to add.
    const QString detail = file.error() == QFileDevice::NoError
                               ? QString()
                               : QStringLiteral(" (%1)").arg(file.errorString());
    return QStringLiteral("%1%2; el archivo no se ha modificado").arg(reason, detail);
}

} // namespace

bool write(const QString &path, const QByteArray &contents, QString *problem)
{
    QSaveFile file(path);
    // The reason is worded first, from the error the failed call left. After cancelWriting() the
    // file at the path is not replaced.
    const auto fail = [&] {
        *problem = writeProblem(file);
        file.cancelWriting();
        return false;
    };
    // Unbuffered, so that each write gets the disk's own answer: a buffered
    // one fails only in the flush inside commit(), which then replaces the
    // old file with a cut one all the same. A short write returns fewer
    // bytes without an error; writing the rest makes the disk say why.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    // Of 10 bytes, a first step of 6 leaves 4 to write from offset 6. Empty contents skip the
    // loop, and commit() then puts an empty file in place.
    for (qint64 written = 0; written < contents.size();) {
        const qint64 step = file.write(contents.constData() + written, contents.size() - written);
        // Zero counts as a failure too: a step without progress would repeat forever.
        if (step <= 0)
            return fail();
        written += step;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    // commit() closes the file even when it fails, so there is nothing left for fail() to cancel.
    if (!file.commit()) {
        *problem = writeProblem(file);
        return false;
    }
    return true;
}

// Numbers, booleans and null count as 0. An object {"ab": "xyz", "picture": "..."} gives 7, the
// length of the key "picture", whose value is skipped at every depth.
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

// Stops at the first pair over the limit. A value that is not an array reads as an empty list and
// yields no problem here.
QString overlongProperty(const QJsonValue &properties)
{
    const QJsonArray pairs = properties.toArray();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const qsizetype length = longestText(pairs.at(i));
        if (length <= FormFile::kMaxTextLength)
            continue;
        // A pair that is not an array gives an empty key. The key may itself be the overlong text,
        // so it is quoted only up to 100 characters; otherwise the pair's position, counted from
        // 1, names it.
        const QString key = pairs.at(i).toArray().at(0).toString();
        const QString which = !key.isEmpty() && key.size() <= 100
                                  ? QStringLiteral("\"%1\"").arg(key)
                                  : QString::number(i + 1);
        return QStringLiteral("la propiedad %1 %2").arg(which, tooLong(length));
    }
    return {};
}

} // namespace ControlKit::FileLimits
