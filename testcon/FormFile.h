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

bool save(const QString &path, const FormFileContent &content, QString *error);
// Nothing, with *error naming the file and what is wrong in it (not JSON
// and where, another format, a missing or mistyped field of the n-th
// control, a duplicate control name), when the file cannot be read as a form.
std::optional<FormFileContent> load(const QString &path, QString *error);

} // namespace FormFile

} // namespace TestContainer
