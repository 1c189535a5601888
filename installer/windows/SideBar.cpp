/*
 * Builds a tool box of four pages from the program catalogue, with a button for each matching
 * entry, and turns a button's click into toolClicked with the entry's key. The key is also the
 * button's object name, which is how tool() and toolNames() find the buttons again. The tabs get a
 * style of their own, and shownPageCaptions() calls the same function that style paints with, so
 * both cut a caption alike.
 */
#include "SideBar.h"

#include "ProgramCatalogue.h"

#include <QAbstractButton>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Installer {

namespace {

constexpr int kIconSize = 24;

// An icon of the program's own: its key's capitals on a coloured tile.
QIcon programIcon(const QString &key, const QColor &colour)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QString initials;
    // The capitals stand in the key's order: "AbCdEf" gives "ACE". Three or more take the smaller
    // font below, and left(3) drops a fourth.
    for (const QChar c : key) {
        if (c.isUpper())
            initials.append(c);
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(initials.size() > 2 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, initials.left(3));
    return QIcon(picture);
}

constexpr int kCaptionMargin = 4;

// A page tab's caption as it is painted: cut short, with an ellipsis, only
// when it is wider than the tab.
QString shownCaption(const QStyleOptionToolBox &tab)
{
    // Both margins come off first: a tab 100 pixels wide leaves 92 for the text. TextShowMnemonic
    // keeps the mnemonic's ampersand out of the measured width.
    return tab.fontMetrics.elidedText(tab.text, Qt::ElideRight,
                                      tab.rect.width() - 2 * kCaptionMargin, Qt::TextShowMnemonic);
}

// Page tabs drawn plain, their captions given the whole tab: the desktop
// style keeps 42 pixels of the narrow band for a slanted corner and its
// margins, enough to cut the host name off the utilities' caption.
class PlainTabStyle : public QProxyStyle
{
public:
    // Owned by the given object, as QWidget::setStyle does not take ownership of a style.
    explicit PlainTabStyle(QObject *owner) { setParent(owner); }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The base style draws a whole tab as a shape and a label, calling back through the proxy
        // for each, so replacing these two parts is enough.
        if (element == CE_ToolBoxTabShape) {
            const bool selected = option->state.testFlag(State_Selected);
            painter->fillRect(option->rect, option->palette.brush(selected ? QPalette::Midlight
                                                                           : QPalette::Button));
            painter->setPen(option->palette.color(QPalette::Mid));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
            // right and bottom edges are pulled in to stay inside the tab.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        }
        if (const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(option);
            tab && element == CE_ToolBoxTabLabel) {
            const QRect room = option->rect.adjusted(kCaptionMargin, 0, -kCaptionMargin, 0);
            drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         tab->palette, tab->state.testFlag(State_Enabled), shownCaption(*tab),
                         QPalette::ButtonText);
            if (tab->state.testFlag(State_HasFocus)) {
                QStyleOptionFocusRect focus;
                // Takes over the tab's common fields, such as state and palette; the rectangle is
                // then replaced so that the focus frame surrounds the caption's room.
                focus.QStyleOption::operator=(*tab);
                focus.rect = room;
                drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QString withoutMnemonic(QString caption)
{
    // Removes each ampersand, for names read aloud and tips: "&Salir" becomes "Salir".
    return caption.remove(u'&');
}

} // namespace

SideBar::SideBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barShortcuts"));
    setAccessibleName(QStringLiteral("Shortcut bar"));
    // The band is narrow: a narrow face keeps every caption, the host name
    // in the utilities' one included, whole.
    QFont narrow(font());
    narrow.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                        QStringLiteral("DejaVu Sans Condensed")});
    narrow.setPointSizeF(8.25);
    setFont(narrow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QToolBox(this);
    layout->addWidget(m_pages);

    static const QColor kColours[] = {QColor(0, 84, 166),  QColor(0, 128, 96),
                                      QColor(160, 64, 0),  QColor(112, 48, 160),
                                      QColor(0, 120, 160), QColor(176, 32, 64)};
    // Runs on across the loops but counts only the Windows page's tools; the modulo starts the six
    // colours over, so a seventh tool would get the first colour again.
    int windowsTools = 0;
    // This order fixes the page indexes, Dos 0 to Utilitarios 3, and setCurrentIndex(1) at the end
    // relies on it.
    for (const CataloguePage page : {CataloguePage::Dos, CataloguePage::Windows,
                                     CataloguePage::Default, CataloguePage::Utilitarios}) {
        auto *pageWidget = new QWidget(m_pages);
        pageWidget->setObjectName(ProgramCatalogue::pageName(page));
        auto *tools = new QVBoxLayout(pageWidget);
        tools->setContentsMargins(2, 2, 2, 2);
        tools->setSpacing(0);
        for (const CatalogueEntry &entry : ProgramCatalogue::entries()) {
            if (entry.page != page)
                continue;
            const QString key = QString::fromUtf16(entry.key);
            auto *button = new QToolButton(pageWidget);
            button->setObjectName(key);
            button->setText(QString::fromUtf16(entry.caption));
            button->setAccessibleName(withoutMnemonic(button->text()));
            button->setToolTip(button->accessibleName());
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            if (page == CataloguePage::Windows) {
                // Beside the caption, so all six fit the page unscrolled.
                button->setIcon(programIcon(key, kColours[windowsTools++ % std::size(kColours)]));
                button->setIconSize(QSize(kIconSize, kIconSize));
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            }
            // The key is captured by value, as the local one is gone by the time of a click.
            connect(button, &QToolButton::clicked, this, [this, key] { Q_EMIT toolClicked(key); });
            tools->addWidget(button);
        }
        // Takes up the spare height, so the buttons stay together at the top.
        tools->addStretch();
        const int index = m_pages->addItem(pageWidget, ProgramCatalogue::pageCaption(page));
        // A host name longer than the band is cut short; the tip shows it whole.
        m_pages->setItemToolTip(index, ProgramCatalogue::pageCaption(page));
    }
    auto *tabStyle = new PlainTabStyle(this);
    // QToolBox does not expose its tab buttons, so they are found by the object name Qt gives
    // them. addItem creates them, so this has to follow the loop.
    for (QWidget *tab : m_pages->findChildren<QWidget *>(QStringLiteral("qt_toolbox_toolboxbutton"),
                                                         Qt::FindDirectChildrenOnly))
        tab->setStyle(tabStyle);
    m_pages->setCurrentIndex(1); // the Windows programs, the ones most clicked
}

QToolButton *SideBar::tool(const QString &name) const
{
    // Searches at all depths, since the buttons sit inside the pages; null when no tool has that
    // name.
    return findChild<QToolButton *>(name);
}

QStringList SideBar::pageCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_pages->count(); ++i)
        captions.append(m_pages->itemText(i));
    return captions;
}

QStringList SideBar::shownPageCaptions() const
{
    QStringList captions;
    for (const QAbstractButton *tab : m_pages->findChildren<QAbstractButton *>(
             QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly)) {
        // Rebuilds what the style needs to cut the caption: initFrom brings the rectangle and font
        // metrics. The result follows the tab's current width, so it matches the screen only once
        // the bar is laid out.
        QStyleOptionToolBox option;
        option.initFrom(tab);
        option.text = tab->text();
        captions.append(shownCaption(option));
    }
    return captions;
}

QToolBox *SideBar::pages() const
{
    return m_pages;
}

QStringList SideBar::toolNames(const QString &pageCaption) const
{
    QStringList names;
    for (int i = 0; i < m_pages->count(); ++i) {
        // Compares the full caption, mnemonic included, as pageCaptions() returns it; an unknown
        // caption gives an empty list.
        if (m_pages->itemText(i) != pageCaption)
            continue;
        for (const QToolButton *button :
             m_pages->widget(i)->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            names.append(button->objectName());
    }
    return names;
}

} // namespace Installer
