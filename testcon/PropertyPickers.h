#pragma once

// The pickers the property grid opens for values that are not typed in
// place: a colour (the system colours, then any colour), a font and a
// picture. Each asks the user and returns the choice; the grid writes it.
// Menus and dialogs run an event loop, so a caller must check that what it
// holds is still there when a picker returns.

#include "OleColor.h"

#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QVariant>

#include <optional>

class QPalette;
class QWidget;

namespace TestContainer::PropertyPickers {

// A small square of the colour, as the grid shows beside a colour value.
QIcon swatch(const QColor &color);

// The chosen OLE colour (a system colour or an RGB one); nothing when the
// user closed the menu or the dialog.
std::optional<ControlKit::OleColor> pickColor(QWidget *parent, const QPoint &where,
                                              ControlKit::OleColor current,
                                              const QPalette &palette);

std::optional<QFont> pickFont(QWidget *parent, const QFont &current);

// The text the grid sets for the choice: the "no picture" text or the path
// of an image file.
std::optional<QString> pickPicture(QWidget *parent, const QPoint &where);

} // namespace TestContainer::PropertyPickers
