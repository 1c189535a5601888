/*
 * Checks how executableFormat classifies a program from its bytes alone. Each data row pairs an
 * image with the expected format, and the one test reads that image through an in-memory QBuffer.
 * The rows cover intact headers as well as cut, misdirected and missing ones.
 */
#include "ExecutableFormat.h"
#include "ProgramImages.h"

#include <QBuffer>
#include <QTest>

using Installer::ExecutableFormat;

class tst_ExecutableFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsTheKindOfProgram_data();
    void tellsTheKindOfProgram();
};

void tst_ExecutableFormat::tellsTheKindOfProgram_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<ExecutableFormat>("format");

    // The length is given because the signature ends in two NUL bytes, which a plain C string
    // would lose.
    const QByteArray pe("PE\0\0", 4);
    QTest::newRow("32-bit Windows") << programImage(pe + "\x4c\x01") << ExecutableFormat::Windows32;
    QTest::newRow("64-bit Windows") << programImage(pe + "\x64\x86") << ExecutableFormat::Windows64;
    QTest::newRow("ARM64 Windows")
        << programImage(pe + "\x64\xaa") << ExecutableFormat::WindowsOther;
    QTest::newRow("16-bit Windows") << programImage("NE\x05\x0a") << ExecutableFormat::Windows16;
    QTest::newRow("DOS extender (LE)") << programImage("LE\0\0") << ExecutableFormat::Dos;
    QTest::newRow("plain DOS, short") << QByteArray("MZ\x90\0\x03\0", 6) << ExecutableFormat::Dos;
    // The signature and machine bytes are those of the 32-bit row; only the pointer differs, so it
    // alone turns the answer into Dos.
    QTest::newRow("plain DOS, pointer into its header")
        << programImage(pe + "\x4c\x01", 0x20) << ExecutableFormat::Dos;
    QTest::newRow("plain DOS, pointer past the end")
        << programImage(pe + "\x4c\x01", 0x7FFFFFF0) << ExecutableFormat::Dos;
    // Only one of the two machine bytes follows the signature.
    QTest::newRow("PE signature cut short") << programImage(pe + "\x4c") << ExecutableFormat::Dos;
    QTest::newRow("empty") << QByteArray() << ExecutableFormat::NotMz;
    // The literal is split because "E" would otherwise be read as another hex digit of \x7f.
    QTest::newRow("ELF") << QByteArray("\x7f"
                                       "ELF\x02\x01\x01")
                         << ExecutableFormat::NotMz;
    QTest::newRow("text") << QByteArray("Mz lowercase") << ExecutableFormat::NotMz;
}

void tst_ExecutableFormat::tellsTheKindOfProgram()
{
    QFETCH(QByteArray, image);
    QFETCH(ExecutableFormat, format);

    QBuffer file(&image);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(Installer::executableFormat(file), format);
}

QTEST_APPLESS_MAIN(tst_ExecutableFormat)
#include "tst_executableformat.moc"
