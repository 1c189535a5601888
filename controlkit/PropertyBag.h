#pragma once

// Part of libcontrolkit (namespace ControlKit).

// The property bag a container hands a control to save and restore its
// design-time properties. Keys keep the order in which they were written. A
// value equal to its default is not stored; reading a missing key gives the
// default. A typed reader that meets a value of another kind (13, type
// mismatch) or a number out of the type's range (6, overflow) gives the
// default and keeps the first such failure for takeReadError().
//
// The same bag reads from and writes to JSON: an array of [key, value] pairs,
// where a font is {"font": {...}} and a picture {"picture": "<base64 PNG>"}.
// A picture that does not decode (bad base64 or PNG, or over Qt's image
// allocation limit) is kept as written: readPicture raises 13 for it, and
// the bag writes it back unchanged.

#include "ControlError.h"
#include "controlkit_export.h"
#include "OleColor.h"

#include <QFont>
#include <QJsonArray>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace ControlKit {

/// A control's saved properties: ordered key and value pairs, keys without
/// regard to case, to and from JSON.
class CONTROLKIT_EXPORT PropertyBag
{
public:
    /// The stored value of `name`, or `defaultValue` when it is not stored.
    QVariant read(const QString &name, const QVariant &defaultValue) const;
    /// Stores `value` under `name`, replacing the key in any case, or removes
    /// the key when `value` is the default.
    void write(const QString &name, const QVariant &value, const QVariant &defaultValue);

    /// A 32-bit integer; the default, recording ControlError 13 or 6 (takeReadError) for another
    /// kind or out of range.
    qint32 readInt32(const QString &name, qint32 defaultValue) const;
    /// A 16-bit integer; the default, recording ControlError 13 or 6 (takeReadError) for another
    /// kind or out of range.
    qint16 readInt16(const QString &name, qint16 defaultValue) const;
    /// A byte (0 to 255); the default, recording ControlError 13 or 6 (takeReadError) for another
    /// kind or out of range.
    quint8 readByte(const QString &name, quint8 defaultValue) const;
    /// A Boolean; the default, recording ControlError 13 (takeReadError) for another kind.
    bool readBool(const QString &name, bool defaultValue) const;
    /// A text; the default, recording ControlError 13 (takeReadError) for another kind.
    QString readString(const QString &name, const QString &defaultValue) const;
    /// A colour, stored as a signed 32-bit integer (&H80000005 as -2147483643); the default,
    /// recording ControlError 13 or 6 (takeReadError) for another kind or out of range.
    OleColor readColor(const QString &name, OleColor defaultValue) const;
    /// Stores a colour as a signed 32-bit integer, unless it is the default.
    void writeColor(const QString &name, OleColor value, OleColor defaultValue);
    /// A font; the default, recording ControlError 13 (takeReadError) for another kind.
    QFont readFont(const QString &name, const QFont &defaultValue) const;
    /// A picture (null when not stored); null, recording ControlError 13 (takeReadError), when it
    /// does not decode.
    QPixmap readPicture(const QString &name) const;

    /// The stored keys, in the order they were written.
    QStringList keys() const;
    /// Whether `name` is stored.
    bool contains(const QString &name) const;
    /// Whether nothing is stored.
    bool isEmpty() const { return m_values.isEmpty(); }

    /// The bag as a JSON array of [key, value] pairs.
    QJsonArray toJson() const;
    /// The bag of a JSON array; nothing, with *error set, when it is not a bag.
    static std::optional<PropertyBag> fromJson(const QJsonValue &json, QString *error);

    /// Writes a file of its own: {"format": "zunel-property-bag", "properties": [...]},
    /// whole or not at all. False, with *error naming the file and the problem in
    /// Spanish and the old file left as it was, when a write fails or when
    /// loadFromFile would refuse the file.
    bool saveToFile(const QString &path, QString *error) const;
    /// Reads a file written by saveToFile; nothing, with *error naming the file and the
    /// problem, on failure. The limits of form files apply: FormFile::kMaxFileBytes per
    /// file and FormFile::kMaxTextLength per text, and only a regular file is read.
    static std::optional<PropertyBag> loadFromFile(const QString &path, QString *error);

    /// The first failure of a typed reader since the last call, then forgets it; null when none.
    ZunelCore::ControlError takeReadError() const;

    /// Same keys in the same order with equal values.
    friend CONTROLKIT_EXPORT bool operator==(const PropertyBag &, const PropertyBag &);

private:
    const QVariant *find(const QString &name) const;
    void fail(ZunelCore::ControlError::Number number, const QString &name) const;
    std::optional<qint64> number(const QVariant &stored, const QString &name, qint64 low,
                                 qint64 high) const;

    QList<std::pair<QString, QVariant>> m_values;
    mutable ZunelCore::ControlError m_readError;
};

} // namespace ControlKit
