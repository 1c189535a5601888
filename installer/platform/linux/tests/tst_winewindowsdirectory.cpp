/*
 * Checks what the Wine version of GetWindowsDirectoryA writes and returns, and what it reports
 * when the prefix has no C: drive. The first pair of functions feeds buffers and sizes and
 * compares both the return value and the bytes left in the buffer. The last test makes the same
 * failing call twice, catching standard error through a temporary file and debug output through
 * QTest.
 */
#include "TestPrefix.h"
#include "WineWindowsDirectory.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

using Installer::WineWindowsDirectory;

namespace {

// What `call` writes on standard error.
QByteArray standardErrorOf(const std::function<void()> &call)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "(cannot capture standard error)";
    // Text already buffered must go out before the switch, or it would land in the capture.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    call();
    // Pushes buffered output into the file while descriptor 2 still points there; after the
    // restore it would reach the terminal instead.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset with the capture, so reading must go back
    // to the start.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

class tst_WineWindowsDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writesTheDirectoryAtTheStart_data();
    void writesTheDirectoryAtTheStart();
    void writesNothingWithoutAPrefix_data();
    void writesNothingWithoutAPrefix();
};

void tst_WineWindowsDirectory::initTestCase()
{
    // Runs before the first test function, so debug output is on when the tests without a prefix
    // wait for their message.
    QLoggingCategory::setFilterRules(QStringLiteral("zunel.installer.debug=true"));
}

void tst_WineWindowsDirectory::writesTheDirectoryAtTheStart_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<uint>("size");
    QTest::addColumn<uint>("length");
    QTest::addColumn<QByteArray>("written");

    // Ten characters and the NUL make 11 bytes; the explicit length keeps that NUL in the array.
    const QByteArray directory("C:\\windows\0", 11);
    const QByteArray spaces = QByteArray(255, ' ') + '\0';
    // The 256-byte buffer keeps its length: 11 bytes are replaced and 244 spaces and the final NUL
    // stay. The result, 10, leaves out the NUL.
    QTest::newRow("255 spaces and a NUL")
        << spaces << 255u << 10u << directory + QByteArray(244, ' ') + '\0';
    QTest::newRow("just room for it and its NUL") << QByteArray(11, ' ') << 11u << 10u << directory;
    // Too small: the size it needs, NUL included, and the buffer untouched.
    QTest::newRow("one byte short") << QByteArray(10, ' ') << 10u << 11u << QByteArray(10, ' ');
    QTest::newRow("no room") << QByteArray() << 0u << 11u << QByteArray();
    // The stated 255 would suffice, but the array holds 4 bytes, so its real length must limit the
    // write too.
    QTest::newRow("size beyond the buffer")
        << QByteArray(4, ' ') << 255u << 11u << QByteArray(4, ' ');
}

void tst_WineWindowsDirectory::writesTheDirectoryAtTheStart()
{
    QFETCH(QByteArray, buffer);
    QFETCH(uint, size);
    QFETCH(uint, length);
    QFETCH(QByteArray, written);

    TestPrefix prefix;
    WineWindowsDirectory windowsDirectory(prefix.prefix());

    QCOMPARE(windowsDirectory.GetWindowsDirectoryA(buffer, size), length);
    QCOMPARE(buffer, written);
}

void tst_WineWindowsDirectory::writesNothingWithoutAPrefix_data()
{
    QTest::addColumn<bool>("prefixFolder");

    QTest::newRow("no prefix folder") << false;
    QTest::newRow("prefix folder without C:") << true;
}

void tst_WineWindowsDirectory::writesNothingWithoutAPrefix()
{
    QFETCH(bool, prefixFolder);

    TestPrefix prefix;
    prefix.unlink(u'c');
    const QString root = prefixFolder ? prefix.root() : prefix.path(QStringLiteral("sin-wine"));
    WineWindowsDirectory windowsDirectory{
        Installer::WinePrefix(root, [] { return QList<Installer::WinePrefix::Volume>(); })};
    const QByteArray spaces = QByteArray(255, ' ') + '\0';
    QByteArray buffer = spaces;

    // The path is escaped because a temporary folder's name may hold characters that mean
    // something in a pattern.
    const QRegularExpression logged(QRegularExpression::escape(root) + QStringLiteral(".*c:"));
    QTest::ignoreMessage(QtDebugMsg, logged);
    // Starts at 1 so that the 0 checked below must come from the call.
    quint32 length = 1;
    const QByteArray said =
        standardErrorOf([&] { length = windowsDirectory.GetWindowsDirectoryA(buffer, 255); });

    QCOMPARE(length, 0u);
    QCOMPARE(buffer, spaces);
    QVERIFY2(said.startsWith(QCoreApplication::applicationName().toLocal8Bit() + ": "),
             said.constData());
    QVERIFY2(said.contains(root.toLocal8Bit()), said.constData());

    // Every drive listing asks again; the terminal hears the reason once.
    QTest::ignoreMessage(QtDebugMsg, logged);
    // An expected message is used up by one match, hence the second ignoreMessage: the log repeats
    // the reason while standard error stays empty.
    const QByteArray saidAgain =
        standardErrorOf([&] { length = windowsDirectory.GetWindowsDirectoryA(buffer, 255); });
    QCOMPARE(length, 0u);
    QCOMPARE(saidAgain, QByteArray());
}

// Creates a QCoreApplication, which gives applicationName() the program name expected at the start
// of the terminal message.
QTEST_GUILESS_MAIN(tst_WineWindowsDirectory)
#include "tst_winewindowsdirectory.moc"
