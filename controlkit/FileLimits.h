#pragma once

// What form files and property-bag files share to keep a hostile or broken
// file from taking a host's memory or time: the file is read only when it is
// a regular file within FormFile::kMaxFileBytes, and no text may be longer
// than FormFile::kMaxTextLength. They also share how a file is written:
// whole, or not at all. Problems are Spanish texts without the file's name,
// which the caller adds.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace ControlKit::FileLimits {

// The contents of the file at `path`; nothing, with *problem set, when it is
// not a regular file, is too large or cannot be read. `kind` names what such
// a file holds, as in "un formulario".
std::optional<QByteArray> read(const QString &path, const QString &kind, QString *problem);

// Replaces the file at `path` with `contents` in one step, once every byte
// is on the disk; false, with *problem set and the old file (or none) left
// as it was, when any write fails (a full disk, a short write) or the file
// cannot be created or replaced.
bool write(const QString &path, const QByteArray &contents, QString *problem);

// Length of the longest text in `json`, keys included and picture data left out.
qsizetype longestText(const QJsonValue &json);

// "tiene un texto de <length> caracteres (se admiten hasta ...)".
QString tooLong(qsizetype length);

// What is wrong with the texts of a property bag's [key, value] pairs, naming
// the property; empty when nothing is.
QString overlongProperty(const QJsonValue &properties);

} // namespace ControlKit::FileLimits
