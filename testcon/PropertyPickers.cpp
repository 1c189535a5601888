/*
 * Lets the user choose a colour, a font or a picture through menus and standard dialogs. The
 * pickers change nothing themselves: they return the choice, or nullopt when the user cancels, and
 * the caller applies it. Each blocks in its own event loop until the user is done, so a caller
 * must check that its objects still exist afterwards.
 */
#include "PropertyPickers.h"

#include "ValueText.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

using ControlKit::OleColor;

namespace TestContainer::PropertyPickers {

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect() with a one pixel pen paints one pixel beyond the rectangle's size, so 16 by 12 is
    // reduced to 15 by 11 to keep the right and bottom edges inside.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

std::optional<OleColor> pickColor(QWidget *parent, const QPoint &where, OleColor current,
                                  const QPalette &palette)
{
    QMenu menu(parent);
    for (quint32 i = 0; i < ControlKit::kSystemColorCount; ++i) {
        // A system colour is the flag with its index in the low bits; the action carries this
        // number, so the choice stays a system colour instead of a fixed RGB value.
        const OleColor system = ControlKit::kSystemColorFlag | i;
        QAction *action = menu.addAction(ControlKit::systemColorName(system));
        if (const auto shown = ControlKit::toQColor(system, palette))
            action->setIcon(swatch(*shown));
        action->setData(QVariant::fromValue(system));
        action->setCheckable(true);
        action->setChecked(system == current);
    }
    menu.addSeparator();
    QAction *other = menu.addAction(QStringLiteral("Otro color…"));
    QAction *chosen = menu.exec(where);
    if (!chosen)
        return std::nullopt;
    if (chosen != other)
        return chosen->data().value<OleColor>();
    // A current colour that cannot be resolved starts the dialog at white.
    const QColor initial = ControlKit::toQColor(current, palette).value_or(QColor(Qt::white));
    const QColor color = QColorDialog::getColor(initial, parent, QStringLiteral("Color"));
    if (!color.isValid())
        return std::nullopt;
    return ControlKit::fromQColor(color);
}

std::optional<QFont> pickFont(QWidget *parent, const QFont &current)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, current, parent, QStringLiteral("Fuente"));
    if (!accepted)
        return std::nullopt;
    return font;
}

std::optional<QString> pickPicture(QWidget *parent, const QPoint &where)
{
    QMenu menu(parent);
    QAction *none = menu.addAction(ValueText::noPictureText());
    QAction *load = menu.addAction(QStringLiteral("Cargar imagen…"));
    QAction *chosen = menu.exec(where);
    if (chosen == none)
        return ValueText::noPictureText();
    // Closing the menu gives a null action, which also ends here.
    if (chosen != load)
        return std::nullopt;
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString filter =
        QStringLiteral("Imágenes (%1);;Todos los archivos (*)").arg(patterns.join(u' '));
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Cargar imagen"), QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace TestContainer::PropertyPickers
