/*
 * Checks the side bar inside the real main window, built over a fake platform: captions and tools
 * must be shown whole, and a click must report the right tool. A new window is shown before each
 * test and each data row, and the geometry is measured on the widgets once they are laid out.
 */
#include "ControlRegistry.h"
#include "FakePlatform.h"
#include "frmMainInstalador.h"
#include "SideBar.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace Installer;

// Run at 96 dpi and, through QT_FONT_DPI, at 120 and 144.
class tst_SideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyPageCaptionIsWhole();
    void everyToolOfTheOpenPageIsWholeAndUnscrolled_data();
    void everyToolOfTheOpenPageIsWholeAndUnscrolled();
    void reportsTheClickedTool();

private:
    void saveScreenshot(const QString &name);

    // The window is built from the platform and the registry, so it is declared last and destroyed
    // first.
    Fakes::FakePlatform m_fakes;
    Platform m_platform = m_fakes.platform();
    const ControlKit::ControlRegistry m_registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    std::unique_ptr<frmMainInstalador> m_window;
};

void tst_SideBar::init()
{
    m_window = std::make_unique<frmMainInstalador>(m_platform, m_registry);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_SideBar::saveScreenshot(const QString &name)
{
    // The resolution goes into the file name, so runs at different dpi don't overwrite one
    // another's pictures.
    const int dpi = m_window->logicalDpiX();
    QDir().mkpath(QStringLiteral(ZUNEL_SCREENSHOT_DIR));
    m_window->grab().save(
        QStringLiteral(ZUNEL_SCREENSHOT_DIR "/sidebar-%1dpi-%2.png").arg(dpi).arg(name));
}

void tst_SideBar::everyPageCaptionIsWhole()
{
    QCOMPARE(m_window->ab->shownPageCaptions(), m_window->ab->pageCaptions());
    QCOMPARE(m_window->ab->pages()->itemToolTip(3), m_window->ab->pageCaptions().at(3));
}

void tst_SideBar::everyToolOfTheOpenPageIsWholeAndUnscrolled_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Programas en ambiente DOS") << 0;
    QTest::newRow("Programas para Windows") << 1;
    QTest::newRow("Utilitarios") << 3;
}

void tst_SideBar::everyToolOfTheOpenPageIsWholeAndUnscrolled()
{
    QFETCH(int, page);

    QToolBox *pages = m_window->ab->pages();
    pages->setCurrentIndex(page);
    QWidget *content = pages->widget(page);
    // QToolBox puts each page in a scroll area of its own: the page's parent is the viewport, and
    // the viewport's parent is the scroll area.
    auto *scroll = qobject_cast<QScrollArea *>(content->parentWidget()->parentWidget());
    QVERIFY(scroll);
    QTRY_VERIFY(content->isVisible());
    // Lets pending layout work finish, as positions read earlier could be stale.
    QApplication::processEvents();
    saveScreenshot(content->objectName());

    const QWidget *viewport = scroll->viewport();
    const QList<QToolButton *> tools =
        content->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    QVERIFY(!tools.isEmpty());
    for (const QToolButton *tool : tools) {
        // Both rectangles must be in viewport coordinates to be compared.
        const QRect shown(tool->mapTo(viewport, QPoint(0, 0)), tool->size());
        QVERIFY2(viewport->rect().contains(shown),
                 qPrintable(tool->objectName() + QStringLiteral(" lies outside the page")));
        QVERIFY2(tool->width() >= tool->sizeHint().width(),
                 qPrintable(tool->objectName() + QStringLiteral(" is cut short")));
        QCOMPARE(tool->toolTip(), tool->accessibleName());
    }
    // A maximum of 0 means that the page has nothing to scroll.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
}

void tst_SideBar::reportsTheClickedTool()
{
    QSignalSpy clicked(m_window->ab, &SideBar::toolClicked);
    // The tool is on page 3, which must be open for the mouse click to reach it.
    m_window->ab->pages()->setCurrentIndex(3);
    QTest::mouseClick(m_window->ab->tool(QStringLiteral("abToolMsdeSup")), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("abToolMsdeSup"));
}

QTEST_MAIN(tst_SideBar)
#include "tst_sidebar.moc"
