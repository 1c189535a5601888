#pragma once

// The launcher's side bar: pages of tools, each tool named by its catalogue
// key and showing its caption (with its mnemonic); the Windows page's tools
// show an icon of their own too. It reports the clicked tool's name.

#include <QWidget>

class QToolBox;
class QToolButton;

namespace Installer {

class SideBar : public QWidget
{
    Q_OBJECT

public:
    explicit SideBar(QWidget *parent = nullptr);

    QToolButton *tool(const QString &name) const;
    QStringList pageCaptions() const;
    // The page captions as the tabs paint them, cut short where too wide.
    QStringList shownPageCaptions() const;
    QStringList toolNames(const QString &pageCaption) const;
    QToolBox *pages() const;

Q_SIGNALS:
    void toolClicked(const QString &name);

private:
    QToolBox *m_pages = nullptr;
};

} // namespace Installer
