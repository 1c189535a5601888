/*
 * Fills the list once, at construction, and stores each control's programmatic identifier in its
 * item's user role, from which both activation and currentProgId() read it back.
 */
#include "Toolbox.h"

namespace TestContainer {

Toolbox::Toolbox(const QList<ControlKit::ControlInfo> &controls, QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("cuadroDeHerramientas"));
    setAccessibleName(QStringLiteral("Cuadro de herramientas"));
    setIconSize(QSize(32, 30));
    for (const ControlKit::ControlInfo &info : controls) {
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(info.toolboxPicture())),
                                         info.className, this);
        item->setData(Qt::UserRole, info.progId);
        item->setToolTip(QStringLiteral("%1\nBiblioteca de tipos: %2, versión %3\n%4")
                             .arg(info.progId, info.typeLibrary, info.version, info.helpString));
        item->setData(Qt::AccessibleDescriptionRole, item->toolTip());
    }
    // Starts with the first tool chosen, so currentProgId() is empty at the start only when the
    // list is.
    if (count() > 0)
        setCurrentRow(0);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        Q_EMIT insertRequested(item->data(Qt::UserRole).toString());
    });
}

QString Toolbox::currentProgId() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace TestContainer
