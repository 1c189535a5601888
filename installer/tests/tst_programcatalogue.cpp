// The catalogue by its rules and lookups: the table is data, so rather than a
// second copy of it, a few rows pin what a user reads, and the rest is held
// to the rules every row follows (pages, folders, download keys, pauses).

#include "ProgramCatalogue.h"

#include <QSet>
#include <QTest>

using namespace Installer;
using namespace Installer::ProgramCatalogue;

namespace {

// Reads up to the terminating zero, since no length is passed, and copies the characters, so the
// returned string doesn't depend on the table's memory.
QString text(const char16_t *value)
{
    return QString::fromUtf16(value);
}

} // namespace

// QtTest runs the private slots in declared order. Where a slot has a twin ending in _data, the
// twin runs first and the slot is then called once per row, so the two names must stay in step.
class tst_ProgramCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksUpAProgramOfEachShape_data();
    void looksUpAProgramOfEachShape();
    void everyLookupReadsTheRowOfItsKey();
    void pagesHoldTheirProgramsInTurn();
    void everyRowFollowsTheRulesOfItsPage();
    void keysAndDownloadKeysAreUnique();
    void familiesShareAParentFolder_data();
    void familiesShareAParentFolder();
    void unknownKeysGiveTheDefaults_data();
    void unknownKeysGiveTheDefaults();
    void pagesAndAddressesUseTheDownloadHost();
};

void tst_ProgramCatalogue::looksUpAProgramOfEachShape_data()
{
    // The values streamed into each row below must follow this column order and these exact types,
    // and QFETCH must repeat both name and type. That is why the waits are written 2.0f: a plain
    // 2.0 is a double and wouldn't fit a float column.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("folderOnD");
    QTest::addColumn<QString>("downloadKey");
    QTest::addColumn<float>("wait");
    QTest::addColumn<bool>("utility");

    // QtTest decodes narrow strings streamed into a QString column as UTF-8, so this source must
    // stay saved in that encoding for the accented names to match.
    QTest::newRow("DOS, accent in the name but not in the folder")
        << "CXE"
        << "Cierre por Estación"
        << "D:\\Programas\\Cierre por Estacion"
        << "AC_CXE" << 2.0f << false;
    QTest::newRow("DOS, name other than the key") << "LEXQUIN"
                                                  << "Quintaria (DOS)"
                                                  << "D:\\Programas\\Quintaria\\Lexquin"
                                                  << "AC_LEXQUIN" << 2.0f << false;
    QTest::newRow("DOS, name other than the caption") << "TLE"
                                                      << "RTVU Clientes Públicos"
                                                      << "D:\\Programas\\TLE Clientes Publicos"
                                                      << "AC_TLE" << 2.0f << false;
    QTest::newRow("Windows") << "WinOru"
                             << "ORU Zunel (Windows)"
                             << "D:\\Programas\\Oru\\WinOru"
                             << "ac_oru_windows" << 5.0f << false;
    QTest::newRow("Windows, one folder deep") << "PDC"
                                              << "Planilla Digital de Cuotas (Windows)"
                                              << "D:\\Programas\\Pdc"
                                              << "ac_pdc_windows" << 5.0f << false;
    // An empty expected folder also matches a null QString, because Qt's comparison treats the two
    // as equal.
    QTest::newRow("utility") << "abToolMHT"
                             << "Multiherramienta"
                             << ""
                             << "MultiHerramienta.zip" << 2.0f << true;
    // The download key is held already percent-encoded, so the lookup must hand back %20 and not a
    // space.
    QTest::newRow("utility, space in its file") << "abToolMsdeSup"
                                                << "Supervisor de MSDE"
                                                << ""
                                                << "Supervisar%20MSDE.zip" << 2.0f << true;
}

void tst_ProgramCatalogue::looksUpAProgramOfEachShape()
{
    QFETCH(QString, key);
    QFETCH(QString, displayName);
    QFETCH(QString, folderOnD);
    QFETCH(QString, downloadKey);
    QFETCH(float, wait);
    QFETCH(bool, utility);

    QCOMPARE(fNombreDelPrograma(key), displayName);
    QCOMPARE(fCarpetaEnElCD(QStringLiteral("D:"), key), folderOnD);
    QCOMPARE(fClaveDeDescarga(key), downloadKey);
    QCOMPARE(fSegundosDeEspera(key), wait);
    QCOMPARE(fEsUnUtilitario(key), utility);
}

void tst_ProgramCatalogue::everyLookupReadsTheRowOfItsKey()
{
    for (const CatalogueEntry &entry : entries()) {
        const QString key = text(entry.key);
        // Compares addresses, not contents: find() must point into the same storage that entries()
        // exposes. If two rows shared a key, this would fail for at least one of them.
        QCOMPARE(find(key), &entry);
        QCOMPARE(fNombreDelPrograma(key), text(entry.displayName));
        const QString folder = text(entry.cdFolder);
        // A drive other than the D: of the sample rows shows that the prefix comes from the
        // argument. A row without a folder must give an empty string, not a bare "E:".
        QCOMPARE(fCarpetaEnElCD(QStringLiteral("E:"), key),
                 folder.isEmpty() ? QString() : QStringLiteral("E:") + folder);
        QCOMPARE(fClaveDeDescarga(key), text(entry.downloadKey));
    }
}

// The side bar shows the pages' programs in the table's order: the seven of
// DOS, the six of Windows, the three utilities.
void tst_ProgramCatalogue::pagesHoldTheirProgramsInTurn()
{
    // Comparing the whole sequence checks counts, order and grouping at once. A new program needs
    // its page's count raised here, as well as the total of 16 further down and, if it has a
    // folder, the 13 distinct folders.
    QList<CataloguePage> pages;
    for (const CatalogueEntry &entry : entries())
        pages << entry.page;
    QList<CataloguePage> expected;
    expected << QList<CataloguePage>(7, CataloguePage::Dos)
             << QList<CataloguePage>(6, CataloguePage::Windows)
             << QList<CataloguePage>(3, CataloguePage::Utilitarios);
    QCOMPARE(pages, expected);
}

void tst_ProgramCatalogue::everyRowFollowsTheRulesOfItsPage()
{
    for (const CatalogueEntry &entry : entries()) {
        const QString key = text(entry.key);
        const QString folder = text(entry.cdFolder);
        const QString downloadKey = text(entry.downloadKey);
        QVERIFY2(!text(entry.displayName).isEmpty() && !text(entry.caption).isEmpty(),
                 qPrintable(key));
        switch (entry.page) {
        case CataloguePage::Dos:
            // Case-sensitive, with the key used as it stands: CXE must give AC_CXE.
            QCOMPARE(downloadKey, QStringLiteral("AC_") + key);
            QCOMPARE(fSegundosDeEspera(key), 2.0f);
            break;
        case CataloguePage::Windows:
            // Unlike the DOS rule, this fixes only the shape of the name, as the middle part
            // needn't equal the key: WinOru goes with ac_oru_windows.
            QVERIFY2(downloadKey.startsWith(u"ac_") && downloadKey.endsWith(u"_windows") &&
                         downloadKey == downloadKey.toLower(),
                     qPrintable(downloadKey));
            QCOMPARE(fSegundosDeEspera(key), 5.0f);
            break;
        case CataloguePage::Utilitarios:
            // The key goes into the address unchanged, so a space must already be written as %20.
            QVERIFY2(downloadKey.endsWith(u".zip") && !downloadKey.contains(u' '),
                     qPrintable(downloadKey));
            QCOMPARE(folder, QString());
            break;
        case CataloguePage::Default:
            QFAIL(qPrintable(key + QStringLiteral(" stands on the Default page, which has no tools")));
        }
        QCOMPARE(fEsUnUtilitario(key), entry.page == CataloguePage::Utilitarios);
        if (entry.page != CataloguePage::Utilitarios) {
            // "\Programas\" is 11 characters long, so a size above 11 demands a folder name after
            // it. The leading backslash lets a drive such as "D:" be put straight in front.
            QVERIFY2(folder.startsWith(u"\\Programas\\") && folder.size() > 11 &&
                         !folder.endsWith(u'\\'),
                     qPrintable(folder));
        }
    }
}

void tst_ProgramCatalogue::keysAndDownloadKeysAreUnique()
{
    QSet<QString> keys;
    QSet<QString> downloadKeys;
    // Utilities are left out because their folders are all empty and would collapse into a single
    // set element. The other 7 + 6 rows must give 13 different folders.
    QSet<QString> folders;
    for (const CatalogueEntry &entry : entries()) {
        keys << text(entry.key);
        downloadKeys << text(entry.downloadKey);
        if (entry.page != CataloguePage::Utilitarios)
            folders << text(entry.cdFolder);
    }
    // A set drops repeats, so any duplicate leaves it smaller than the table. The cast is there
    // because QCOMPARE wants both sides to have the same type.
    QCOMPARE(keys.size(), qsizetype(entries().size()));
    QCOMPARE(downloadKeys.size(), qsizetype(entries().size()));
    QCOMPARE(folders.size(), qsizetype(13));
}

void tst_ProgramCatalogue::familiesShareAParentFolder_data()
{
    QTest::addColumn<QString>("dos");
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("parent");
    // The closing backslash makes the prefix match a whole folder name: "D:\Programas\Oru\"
    // wouldn't accept a sibling that merely begins with Oru.
    QTest::newRow("ORU") << "ORU"
                         << "WinOru"
                         << "D:\\Programas\\Oru\\";
    QTest::newRow("Lúcora") << "LUCORA"
                            << "LUCW"
                            << "D:\\Programas\\Lucora\\";
    QTest::newRow("Quintaria") << "LEXQUIN"
                               << "WinQuin"
                               << "D:\\Programas\\Quintaria\\";
}

void tst_ProgramCatalogue::familiesShareAParentFolder()
{
    QFETCH(QString, dos);
    QFETCH(QString, windows);
    QFETCH(QString, parent);
    QVERIFY(fCarpetaEnElCD(QStringLiteral("D:"), dos).startsWith(parent));
    QVERIFY(fCarpetaEnElCD(QStringLiteral("D:"), windows).startsWith(parent));
    // Dereferencing find() relies on the two checks above. An unknown key gives an empty folder,
    // which can't start with the parent, and a failed QVERIFY leaves the function before reaching
    // this line.
    QVERIFY(find(dos)->page == CataloguePage::Dos);
    QVERIFY(find(windows)->page == CataloguePage::Windows);
}

void tst_ProgramCatalogue::unknownKeysGiveTheDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown") << "XYZ";
    // Differs from the real key WinOru only in case, which pins the lookup as case-sensitive.
    QTest::newRow("other letter case") << "winoru";
    QTest::newRow("empty") << "";
}

void tst_ProgramCatalogue::unknownKeysGiveTheDefaults()
{
    QFETCH(QString, key);
    QCOMPARE(find(key), nullptr);
    QCOMPARE(fNombreDelPrograma(key), QString());
    QCOMPARE(fCarpetaEnElCD(QStringLiteral("D:"), key), QString());
    // The fallback equals the DOS wait, so a result of 2 seconds doesn't prove that the key
    // exists.
    QCOMPARE(fSegundosDeEspera(key), 2.0f);
    QCOMPARE(fEsUnUtilitario(key), false);
    // No address at all is expected, rather than one ending in an empty "file=".
    QCOMPARE(fDireccionDeDescarga(key), QString());
}

void tst_ProgramCatalogue::pagesAndAddressesUseTheDownloadHost()
{
    // The macro must expand to a string literal for QStringLiteral to accept it. Expected texts
    // are built from it, so changing the host needs no edit here.
    const QString host = QStringLiteral(ZUNEL_DOWNLOAD_HOST);
    QCOMPARE(downloadHost(), host);
    QCOMPARE(pageCaption(CataloguePage::Utilitarios),
             QStringLiteral("Utilitarios (") + host + u')');
    QCOMPARE(pageCaption(CataloguePage::Dos), QStringLiteral("Programas en ambiente DOS"));
    QCOMPARE(pageCaption(CataloguePage::Windows), QStringLiteral("Programas para Windows"));
    QCOMPARE(pageCaption(CataloguePage::Default), QStringLiteral("Default"));
    // The %20 must come through once-encoded, not as %2520. Joining with + also avoids
    // QString::arg(), which would take %20 in a pattern for a place marker.
    QCOMPARE(fDireccionDeDescarga(QStringLiteral("abToolMsdeSup")),
             QStringLiteral("http://") + host +
                 QStringLiteral("/download.jsp?file=Supervisar%20MSDE.zip"));
    QCOMPARE(fDireccionDeDescarga(QStringLiteral("WinOru")),
             QStringLiteral("http://") + host +
                 QStringLiteral("/download.jsp?file=ac_oru_windows"));
    // The sum of the pages, 7 + 6 + 3. It also keeps the loop below from passing on an empty
    // table.
    QCOMPARE(entries().size(), std::size_t(16));
    for (const CatalogueEntry &entry : entries()) {
        QCOMPARE(fDireccionDeDescarga(text(entry.key)), QStringLiteral("http://") + host +
                                                            QStringLiteral("/download.jsp?file=") +
                                                            text(entry.downloadKey));
    }
}

// Runs the tests without creating an application object, so nothing here may depend on an event
// loop. The moc include that follows is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(tst_ProgramCatalogue)
#include "tst_programcatalogue.moc"
