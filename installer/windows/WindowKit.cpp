/*
 * Applies sizes, fonts, colours and texts to widgets on behalf of the launcher's windows. Nothing
 * is kept between calls: each helper works on the widget it is given, and the two label functions
 * convert line breaks in opposite directions.
 */
#include "WindowKit.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace Installer::WindowKit {

using ControlKit::Twips::toPixels;

void setGeometryInTwips(QWidget &widget, const QRect &twips)
{
    widget.setGeometry(toPixels(twips.x()), toPixels(twips.y()), toPixels(twips.width()),
                       toPixels(twips.height()));
}

void setFixedSizeInTwips(QWidget &widget, const QSize &twips)
{
    widget.setFixedSize(ControlKit::Twips::toPixels(twips));
}

void applyFont(QWidget &widget, const QString &family, double pointSize, bool bold, bool underline)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    widget.setFont(font);
}

void setTextColor(QWidget &widget, const QColor &color)
{
    QPalette palette = widget.palette();
    // Both roles are set because labels paint with WindowText and buttons with ButtonText.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

void setLabelText(QLabel &label, const QString &text)
{
    QString shown = text;
    shown.replace(u'\r', u'\n');
    label.setText(shown);
    // The accessible name runs on one line: simplified() turns each run of breaks and spaces into
    // a single space.
    label.setAccessibleName(shown.simplified());
}

QString labelText(const QLabel &label)
{
    QString text = label.text();
    text.replace(u'\n', u'\r');
    return text;
}

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    // The available area leaves out task bars and panels, so the window is centred in what
    // remains.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void paintDialogBorder(QWidget &window)
{
    QPainter painter(&window);
    painter.setPen(window.palette().color(QPalette::Dark));
    painter.drawRect(window.rect().adjusted(0, 0, -1, -1));
}

} // namespace Installer::WindowKit
