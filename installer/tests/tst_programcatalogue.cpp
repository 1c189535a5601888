/*
 * Checks the table of installable programs: for each key its display name, its folder on the CD,
 * its download key, its waiting time and whether it is a utility. The first test compares all the
 * lookups row by row, the second what they give for a key that is not in the table. The last one
 * checks how page captions and download addresses are put together from the host set at build
 * time. The lookups are plain functions, so the rows do not depend on each other or on their
 * order.
 */
#include "ProgramCatalogue.h"

#include <QTest>

using namespace Installer;
using namespace Installer::ProgramCatalogue;

class tst_ProgramCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksUpEveryProgram_data();
    void looksUpEveryProgram();
    void unknownKeysGiveTheDefaults_data();
    void unknownKeysGiveTheDefaults();
    void pagesAndAddressesUseTheDownloadHost();
};

// The expected values are written out in full, so a change in the catalogue has to be made here as
// well.
void tst_ProgramCatalogue::looksUpEveryProgram_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("folderOnD");
    QTest::addColumn<QString>("downloadKey");
    // A float column takes just float values, hence the f in 2.0f and 5.0f; a plain 2.0 is a
    // double and would not match the column's type.
    QTest::addColumn<float>("wait");
    QTest::addColumn<bool>("utility");

    QTest::newRow("CXE") << "CXE"
                         << "Cierre por Estación"
                         << "D:\\Programas\\Cierre por Estacion"
                         << "AC_CXE" << 2.0f << false;
    QTest::newRow("LEXQUIN") << "LEXQUIN"
                             << "Quintaria (DOS)"
                             << "D:\\Programas\\Quintaria\\Lexquin"
                             << "AC_LEXQUIN" << 2.0f << false;
    QTest::newRow("ORU") << "ORU"
                         << "Orden de Recibos Unificados (DOS)"
                         << "D:\\Programas\\Oru\\Oru_DOS"
                         << "AC_ORU" << 2.0f << false;
    QTest::newRow("LUCORA") << "LUCORA"
                            << "Lúcora"
                            << "D:\\Programas\\Lucora\\LUC_DOS"
                            << "AC_LUCORA" << 2.0f << false;
    QTest::newRow("RXT") << "RXT"
                         << "Registro de Turnos"
                         << "D:\\Programas\\Registro de Turnos"
                         << "AC_RXT" << 2.0f << false;
    QTest::newRow("TLA") << "TLA"
                         << "RTVU Clientes Mayores"
                         << "D:\\Programas\\TLA Clientes Mayores"
                         << "AC_TLA" << 2.0f << false;
    QTest::newRow("TLE") << "TLE"
                         << "RTVU Clientes Públicos"
                         << "D:\\Programas\\TLE Clientes Publicos"
                         << "AC_TLE" << 2.0f << false;
    // From here on the keys belong to the Windows programs. They wait 5 seconds instead of 2, and
    // their download keys are in lower case.
    QTest::newRow("WinOru") << "WinOru"
                            << "ORU Zunel (Windows)"
                            << "D:\\Programas\\Oru\\WinOru"
                            << "ac_oru_windows" << 5.0f << false;
    QTest::newRow("WinMar") << "WinMar"
                            << "Marvales Varias (Windows)"
                            << "D:\\Programas\\Marvales\\WinMar"
                            << "ac_marvales_windows" << 5.0f << false;
    QTest::newRow("WinQuin") << "WinQuin"
                             << "Quintaria (Windows)"
                             << "D:\\Programas\\Quintaria\\Winquin"
                             << "ac_quintaria_windows" << 5.0f << false;
    QTest::newRow("GVW") << "GVW"
                         << "Gestión Vendaria Zunel"
                         << "D:\\Programas\\Vendaria"
                         << "ac_vendaria_windows" << 5.0f << false;
    QTest::newRow("PDC") << "PDC"
                         << "Planilla Digital de Cuotas (Windows)"
                         << "D:\\Programas\\Pdc"
                         << "ac_pdc_windows" << 5.0f << false;
    QTest::newRow("LUCW") << "LUCW"
                          << "Lúcora Zunel"
                          << "D:\\Programas\\Lucora\\LUC_WIN"
                          << "ac_lucora_windows" << 5.0f << false;
    // Utilities have no folder on the CD, so theirs is empty. Their download key is a file name,
    // and they keep the wait of 2 seconds.
    QTest::newRow("abToolMHT") << "abToolMHT"
                               << "Multiherramienta"
                               << ""
                               << "MultiHerramienta.zip" << 2.0f << true;
    QTest::newRow("abToolCompositorDeInformes") << "abToolCompositorDeInformes"
                                                << "Compositor de Informes"
                                                << ""
                                                << "CompositorDeInformes.zip" << 2.0f << true;
    // The space in the file name is already written as %20 in the key.
    QTest::newRow("abToolMsdeSup") << "abToolMsdeSup"
                                   << "Supervisor de MSDE"
                                   << ""
                                   << "Supervisar%20MSDE.zip" << 2.0f << true;
}

void tst_ProgramCatalogue::looksUpEveryProgram()
{
    QFETCH(QString, key);
    QFETCH(QString, displayName);
    QFETCH(QString, folderOnD);
    QFETCH(QString, downloadKey);
    QFETCH(float, wait);
    QFETCH(bool, utility);

    QCOMPARE(fNombreDelPrograma(key), displayName);
    // The drive is passed in and put in front of the folder; for a utility the result is wholly
    // empty and not just D:.
    QCOMPARE(fCarpetaEnElCD(QStringLiteral("D:"), key), folderOnD);
    QCOMPARE(fClaveDeDescarga(key), downloadKey);
    QCOMPARE(fSegundosDeEspera(key), wait);
    QCOMPARE(fEsUnUtilitario(key), utility);
}

// Keys are compared with regard to case, so winoru is as unknown as XYZ.
void tst_ProgramCatalogue::unknownKeysGiveTheDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown") << "XYZ";
    QTest::newRow("other letter case") << "winoru";
    QTest::newRow("empty") << "";
}

// An unknown key is no error: the texts are empty, the wait is the usual 2 seconds and the key
// does not count as a utility.
void tst_ProgramCatalogue::unknownKeysGiveTheDefaults()
{
    QFETCH(QString, key);
    QCOMPARE(fNombreDelPrograma(key), QString());
    QCOMPARE(fCarpetaEnElCD(QStringLiteral("D:"), key), QString());
    QCOMPARE(fSegundosDeEspera(key), 2.0f);
    QCOMPARE(fEsUnUtilitario(key), false);
    // The address is empty too, not a link that lacks its file name.
    QCOMPARE(fDireccionDeDescarga(key), QString());
}

// The host comes from a build definition, so the expected texts are built from the same value and
// hold for any host.
void tst_ProgramCatalogue::pagesAndAddressesUseTheDownloadHost()
{
    const QString host = QStringLiteral(ZUNEL_DOWNLOAD_HOST);
    QCOMPARE(downloadHost(), host);
    QCOMPARE(pageCaption(CataloguePage::Utilitarios),
             QStringLiteral("Utilitarios (") + host + u')');
    QCOMPARE(pageCaption(CataloguePage::Dos), QStringLiteral("Programas en ambiente DOS"));
    QCOMPARE(pageCaption(CataloguePage::Windows), QStringLiteral("Programas para Windows"));
    // The key goes into the address as it is. Encoding it once more would turn %20 into %2520 and
    // name another file.
    QCOMPARE(fDireccionDeDescarga(QStringLiteral("abToolMsdeSup")),
             QStringLiteral("http://") + host +
                 QStringLiteral("/download.jsp?file=Supervisar%20MSDE.zip"));
    QCOMPARE(fDireccionDeDescarga(QStringLiteral("WinOru")),
             QStringLiteral("http://") + host +
                 QStringLiteral("/download.jsp?file=ac_oru_windows"));
    // Seven DOS programs, six Windows programs and three utilities make 16, as many as the rows
    // above. An entry added without a row of its own shows up here.
    QCOMPARE(entries().size(), std::size_t(16));
}

// Needs no application object, as the lookups use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(tst_ProgramCatalogue)
#include "tst_programcatalogue.moc"
