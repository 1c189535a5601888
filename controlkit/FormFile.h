#pragma once

// Part of libcontrolkit (namespace ControlKit).

// A form of controls as a JSON file: each control's programmatic identifier,
// name, place and size in twips and its property bag, and the form's ambient
// properties:
//   {"format": "zunel-form", "version": 1,
//    "ambient": {"font": {...}, "backColor": -2147483643},
//    "controls": [{"progId": "KMTextBox.KMText", "name": "KMText1",
//                  "left": 120, "top": 120, "width": 2160, "height": 360,
//                  "properties": [[key, value], ...]}]}

#include "controlkit_export.h"
#include "OleColor.h"
#include "PropertyBag.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace ControlKit {

/// One control of a form file.
struct FormControlEntry
{
    QString progId;         ///< The programmatic identifier it is created by.
    QString name;           ///< Its name on the form, unique without regard to case.
    QRect twips;            ///< Its place and size in twips.
    PropertyBag properties; ///< What its writeProperties wrote.
};

/// A form of controls, to and from JSON, with limits that keep a hostile or
/// broken file from taking a host's memory or time. Errors are Spanish
/// texts naming the file, the control (by number) and the field.
class CONTROLKIT_EXPORT FormFile
{
public:
    /// The largest form file, in bytes.
    static constexpr qint64 kMaxFileBytes = 50 * 1024 * 1024;
    /// The longest text in a control (name, property values, font families);
    /// picture data is bounded by the file size alone.
    static constexpr qsizetype kMaxTextLength = 1'000'000;
    /// The most controls in a form.
    static constexpr qsizetype kMaxControls = 10'000;
    /// Positions lie within ±kMaxTwips and sizes within 0..kMaxTwips (about 17
    /// metres), so that sums of them and their pixels stay far inside int.
    static constexpr int kMaxTwips = 1'000'000;

    /// The key under which two control names are the same: names are
    /// case-insensitive, as in the forms they stand for.
    static QString nameKey(const QString &name);

    /// The form as the JSON text of a form file.
    QByteArray toJson() const;
    /// Writes the form file at `path` in one step, once every byte is on the
    /// disk; false, with *error naming the file and the problem in Spanish
    /// and the old file left as it was, when a write fails (a full disk) or
    /// when load() would refuse the form (over a limit).
    bool save(const QString &path, QString *error) const;
    /// Reads the form file at `path`; nothing, with *error naming the file
    /// and what is wrong in it (not a regular file, over a limit, not JSON
    /// and where, another format, a missing, mistyped or out-of-range field
    /// of the n-th control, a duplicate control name).
    static std::optional<FormFile> load(const QString &path, QString *error);
    /// The same for a form file's contents; *error then does not name a file.
    static std::optional<FormFile> parse(const QByteArray &json, QString *error);

    QFont ambientFont;                                   ///< The form's ambient font.
    OleColor ambientBackColor = kSystemWindowBackground; ///< Its ambient background.
    QList<FormControlEntry> controls;                    ///< Its controls, in tab order.
};

} // namespace ControlKit
