/*
 * Builds the shortcut bar from the program catalogue: one tool box page for each catalogue page
 * and one button for each entry. The catalogue key becomes the button's object name, and it is
 * also what toolClicked carries, so lookups and clicks share one identifier. The query methods
 * read the finished widgets rather than the catalogue.
 */
#include "SideBar.h"

#include "ProgramCatalogue.h"

#include <QPainter>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Installer {

namespace {

// An icon of the program's own: its key's capitals on a coloured tile.
QIcon programIcon(const QString &key, const QColor &colour)
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined contents, so without this fill the corners outside the rounded
    // tile would show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QString initials;
    for (const QChar c : key) {
        if (c.isUpper())
            initials.append(c);
    }
    QFont font = painter.font();
    font.setBold(true);
    // More than two capitals get the smaller font, and at most three are drawn: "WinOru" shows
    // "WO" at 13 pixels, "LUCW" shows "LUC" at 10.
    font.setPixelSize(initials.size() > 2 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, initials.left(3));
    return QIcon(picture);
}

QString withoutMnemonic(QString caption)
{
    // Assistive tools should not read the mnemonic mark, so "O&RU" becomes "ORU".
    return caption.remove(u'&');
}

} // namespace

SideBar::SideBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barShortcuts"));
    setAccessibleName(QStringLiteral("Shortcut bar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QToolBox(this);
    layout->addWidget(m_pages);

    static const QColor kColours[] = {QColor(0, 84, 166),  QColor(0, 128, 96),
                                      QColor(160, 64, 0),  QColor(112, 48, 160),
                                      QColor(0, 120, 160), QColor(176, 32, 64)};
    // Counts across the Windows entries only; the modulo starts the colours again should there be
    // more entries than colours.
    int windowsTools = 0;
    for (const CataloguePage page :
         {CataloguePage::Dos, CataloguePage::Windows, CataloguePage::Utilitarios}) {
        auto *pageWidget = new QWidget(m_pages);
        pageWidget->setObjectName(ProgramCatalogue::pageName(page));
        auto *tools = new QVBoxLayout(pageWidget);
        for (const CatalogueEntry &entry : ProgramCatalogue::entries()) {
            // The whole table is walked once per page, so buttons keep the table's order within
            // their page.
            if (entry.page != page)
                continue;
            const QString key = QString::fromUtf16(entry.key);
            auto *button = new QToolButton(pageWidget);
            button->setObjectName(key);
            button->setText(QString::fromUtf16(entry.caption));
            button->setAccessibleName(withoutMnemonic(button->text()));
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            if (page == CataloguePage::Windows) {
                button->setIcon(programIcon(key, kColours[windowsTools++ % std::size(kColours)]));
                button->setIconSize(QSize(32, 32));
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            }
            // The key is captured by value because the loop variable is gone by the time a click
            // arrives.
            connect(button, &QToolButton::clicked, this, [this, key] { Q_EMIT toolClicked(key); });
            tools->addWidget(button);
        }
        // The stretch takes the spare height, which keeps the buttons together at the top.
        tools->addStretch();
        m_pages->addItem(pageWidget, ProgramCatalogue::pageCaption(page));
    }
    m_pages->setCurrentIndex(1); // the Windows programs, the ones most clicked
}

QToolButton *SideBar::tool(const QString &name) const
{
    // The search goes down through the pages and gives null when no button has that exact name.
    return findChild<QToolButton *>(name);
}

QStringList SideBar::pageCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_pages->count(); ++i)
        captions.append(m_pages->itemText(i));
    return captions;
}

QStringList SideBar::toolNames(const QString &pageCaption) const
{
    QStringList names;
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->itemText(i) != pageCaption)
            continue;
        // Only direct children are taken, which are the buttons created for this page; an unknown
        // caption leaves the list empty.
        for (const QToolButton *button :
             m_pages->widget(i)->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            names.append(button->objectName());
    }
    return names;
}

} // namespace Installer
