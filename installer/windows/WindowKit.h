#pragma once

// Small helpers the launcher's windows share: geometry given in twips
// (converted here, once), fonts by name and size, and label texts whose
// line breaks are carriage returns.

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace Installer::WindowKit {

void setGeometryInTwips(QWidget &widget, const QRect &twips);
void setFixedSizeInTwips(QWidget &widget, const QSize &twips);
void applyFont(QWidget &widget, const QString &family, double pointSize, bool bold = false,
               bool underline = false);
void setTextColor(QWidget &widget, const QColor &color);
// Shows a text whose line breaks are CR (13) characters on a label.
void setLabelText(QLabel &label, const QString &text);
// A label's text as the logic wrote it, CR line breaks included.
QString labelText(const QLabel &label);
void centreOnScreen(QWidget &window);
// The thin fixed border of a window the window manager does not frame.
void paintDialogBorder(QWidget &window);

} // namespace Installer::WindowKit
