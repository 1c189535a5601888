/*
 * Checks when and how a browser made by DesktopWebBrowserFactory hands an address to the desktop.
 * The tests register a recording object as Qt's URL handler for three schemes, drive the browser
 * through Navigate2 and setVisible, and compare the recorded URLs with what they expect. The
 * record is shared by the tests, so it is emptied before each one. The failure test uses a scheme
 * without a handler and expects an exception instead of a recorded URL.
 */
#include "DesktopWebBrowserFactory.h"
#include "PlatformError.h"
#include "TestPrefix.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using Installer::DesktopWebBrowserFactory;
using Installer::PlatformError;
using Installer::WebBrowser;

// Stands in for the desktop's browser: no real one ever starts.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    // Qt finds this slot by the name given to setUrlHandler, so the name and the single QUrl
    // parameter must stay as they are.
    void open(const QUrl &url) { urls.append(url); }
};

class tst_DesktopWebBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void opensTheAddressWhenShown_data();
    void opensTheAddressWhenShown();
    void followsNavigationOnceShown();
    void failsWhenTheDesktopCannotOpen();

private:
    OpenedUrls m_opened;
};

void tst_DesktopWebBrowser::initTestCase()
{
    // "file" is needed as well as the web schemes, because pages on a drive are expected as local
    // file URLs.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_opened, "open");
}

void tst_DesktopWebBrowser::cleanupTestCase()
{
    // The handlers point at a member of this object, so they are removed before it is destroyed.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void tst_DesktopWebBrowser::init()
{
    m_opened.urls.clear();
}

void tst_DesktopWebBrowser::opensTheAddressWhenShown_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");

    QTest::newRow("web address") << "https://www.zunel.es/soporte/?v=2"
                                 << "https://www.zunel.es/soporte/?v=2";
    QTest::newRow("host without a scheme") << "www.zunel.es"
                                           << "http://www.zunel.es";
    // The file is made in lower case and D: is linked to "disc", so the expected URL needs the
    // names as they are on disk.
    QTest::newRow("page on the disc, in another case") << "D:\\WEB\\Index.HTM"
                                                       << "disc/web/index.htm";
    QTest::newRow("page in a folder with spaces")
        << "C:\\Archivos de programa\\Zunel\\ayuda.htm"
        << "prefix/drive_c/Archivos de programa/Zunel/ayuda.htm";
}

void tst_DesktopWebBrowser::opensTheAddressWhenShown()
{
    QFETCH(QString, address);
    QFETCH(QString, url);

    TestPrefix prefix;
    prefix.makeFile(QStringLiteral("disc/web/index.htm"));
    prefix.makeFile(QStringLiteral("prefix/drive_c/Archivos de programa/Zunel/ayuda.htm"));
    prefix.link(u'd', QStringLiteral("disc"));
    // A colon marks a complete URL. Other values are paths below the test folder, whose place is
    // known only at run time.
    const QUrl expected = url.contains(u':') ? QUrl(url) : QUrl::fromLocalFile(prefix.path(url));
    DesktopWebBrowserFactory browsers(prefix.prefix());

    const std::unique_ptr<WebBrowser> browser = browsers.create();
    browser->setLeft(120);
    browser->setTop(80);
    browser->Navigate2(address);
    // Navigating while hidden must open nothing yet.
    QVERIFY(m_opened.urls.isEmpty());
    browser->setVisible(true);

    QCOMPARE(m_opened.urls, QList<QUrl>{expected});
}

void tst_DesktopWebBrowser::followsNavigationOnceShown()
{
    TestPrefix prefix;
    const std::unique_ptr<WebBrowser> browser = DesktopWebBrowserFactory(prefix.prefix()).create();
    browser->Navigate2(QStringLiteral("https://www.zunel.es/"));
    browser->setVisible(true);
    // Showing it again must not reopen the page: two URLs are expected, not three.
    browser->setVisible(true);
    browser->Navigate2(QStringLiteral("https://www.zunel.es/oru"));

    const QList<QUrl> expected{QUrl(QStringLiteral("https://www.zunel.es/")),
                               QUrl(QStringLiteral("https://www.zunel.es/oru"))};
    QCOMPARE(m_opened.urls, expected);
}

void tst_DesktopWebBrowser::failsWhenTheDesktopCannotOpen()
{
    // Only the offscreen platform is sure to have nothing that opens it.
    if (QGuiApplication::platformName() != u"offscreen")
        QSKIP("needs QT_QPA_PLATFORM=offscreen");
    TestPrefix prefix;
    const std::unique_ptr<WebBrowser> browser = DesktopWebBrowserFactory(prefix.prefix()).create();
    browser->Navigate2(QStringLiteral("zunel-sin-programa:oru"));

    // The test also fails if this warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("openUrl")));
    QVERIFY_THROWS_EXCEPTION(PlatformError, browser->setVisible(true));
}

QTEST_MAIN(tst_DesktopWebBrowser)
#include "tst_desktopwebbrowser.moc"
