#pragma once

// The test container's form file: JSON holding each control's programmatic
// identifier, name, place and size in twips and its property bag, and the
// form's ambient properties:
//   {"format": "zunel-form", "version": 1,
//    "ambient": {"font": {...}, "backColor": -2147483643},
//    "controls": [{"progId": "KMTextBox.KMText", "name": "KMText1",
//                  "left": 120, "top": 120, "width": 2160, "height": 360,
//                  "properties": [[key, value], ...]}]}

#include "OleColor.h"
#include "PropertyBag.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace TestContainer {

struct FormControlEntry
{
    QString progId;
    QString name;
    QRect twips;
    ControlKit::PropertyBag properties;
};

struct FormFileContent
{
    QFont ambientFont;
    ControlKit::OleColor ambientBackColor = ControlKit::kSystemWindowBackground;
    QList<FormControlEntry> controls;
};

namespace FormFile {

// What a form may hold. A file over these is refused as a whole, before its
// controls are built: a hostile or broken file must not take the memory or
// the time of the container.
constexpr qint64 kMaxFileBytes = 50 * 1024 * 1024;
// Every text in a control (name, property values, font families); picture
// data is bounded by the file size alone.
constexpr qsizetype kMaxTextLength = 1'000'000;
constexpr qsizetype kMaxControls = 10'000;
// Positions lie within ±kMaxTwips and sizes within 0..kMaxTwips (about 17
// metres), so that sums of them and their pixels stay far inside int.
constexpr int kMaxTwips = 1'000'000;

// Control names are case-insensitive, as in the forms they stand for: two
// names are the same when their keys are.
QString nameKey(const QString &name);

bool save(const QString &path, const FormFileContent &content, QString *error);
// Nothing, with *error naming the file and what is wrong in it (not a
// regular file, over a limit, not JSON and where, another format, a missing,
// mistyped or out-of-range field of the n-th control, a duplicate control
// name), when the file cannot be read as a form.
std::optional<FormFileContent> load(const QString &path, QString *error);
// The same for a form file's contents; *error then does not name a file.
std::optional<FormFileContent> parse(const QByteArray &json, QString *error);

} // namespace FormFile

} // namespace TestContainer
