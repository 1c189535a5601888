#pragma once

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

class PropertyBag
{
public:
    QVariant read(const QString &name, const QVariant &defaultValue) const;
    void write(const QString &name, const QVariant &value, const QVariant &defaultValue);

    qint32 readInt32(const QString &name, qint32 defaultValue) const;
    qint16 readInt16(const QString &name, qint16 defaultValue) const;
    quint8 readByte(const QString &name, quint8 defaultValue) const;
    bool readBool(const QString &name, bool defaultValue) const;
    QString readString(const QString &name, const QString &defaultValue) const;
    // Colours are stored as signed 32-bit integers (&H80000005 as -2147483643).
    OleColor readColor(const QString &name, OleColor defaultValue) const;
    void writeColor(const QString &name, OleColor value, OleColor defaultValue);
    QFont readFont(const QString &name, const QFont &defaultValue) const;
    QPixmap readPicture(const QString &name) const;

    QStringList keys() const;
    bool contains(const QString &name) const;
    bool isEmpty() const { return m_values.isEmpty(); }

    QJsonArray toJson() const;
    // Nothing, with *error set, when the JSON is not a bag.
    static std::optional<PropertyBag> fromJson(const QJsonValue &json, QString *error);

    // A file of its own: {"format": "zunel-property-bag", "properties": [...]}.
    bool saveToFile(const QString &path, QString *error) const;
    static std::optional<PropertyBag> loadFromFile(const QString &path, QString *error);

    /// The first failure of a typed reader since the last call, then forgets it; null when none.
    ControlError takeReadError() const;

    friend bool operator==(const PropertyBag &, const PropertyBag &);

private:
    const QVariant *find(const QString &name) const;
    void fail(ControlError::Number number, const QString &name) const;
    std::optional<qint64> number(const QVariant &stored, const QString &name, qint64 low,
                                 qint64 high) const;

    QList<std::pair<QString, QVariant>> m_values;
    mutable ControlError m_readError;
};

} // namespace ControlKit
