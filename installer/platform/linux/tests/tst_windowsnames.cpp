/*
 * Pins down two rules on plain strings: which file names can exist on Windows, and in what order
 * Windows lists them. Nothing here touches a disk or needs an application object. QtTest runs each
 * test slot once for every row that the slot of the same name ending in _data fills in. The
 * sorting rows spell out the whole expected list, so one wrongly ordered pair is enough to fail
 * them.
 */
#include "WindowsNames.h"

#include <QTest>

#include <algorithm>

namespace WindowsNames = Installer::WindowsNames;

class tst_WindowsNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knowsTheNamesWindowsFilesCanHave_data();
    void knowsTheNamesWindowsFilesCanHave();
    void ordersAsACdOrNtfsFolderLists_data();
    void ordersAsACdOrNtfsFolderLists();
};

void tst_WindowsNames::knowsTheNamesWindowsFilesCanHave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("possible");

    QTest::newRow("plain") << "SETUP.EXE" << true;
    // Unusual but legal characters: a check that refuses more than Windows does fails here.
    QTest::newRow("spaces, accents, brackets")
        << QStringLiteral("Instalación [1] (Oru) ñ~#%&'+,;=@.exe") << true;
    QTest::newRow("no extension") << "DATOSEXE" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("backslashes steering elsewhere") << "..\\..\\Lucora\\LUC_WIN\\SETUP.EXE" << false;
    QTest::newRow("slash") << "a/SETUP.EXE" << false;
    QTest::newRow("colon") << "C:SETUP.EXE" << false;
    QTest::newRow("asterisk") << "*.EXE" << false;
    QTest::newRow("question mark") << "SETUP?.EXE" << false;
    QTest::newRow("double quote") << "\"SETUP\".EXE" << false;
    QTest::newRow("less than") << "<SETUP.EXE" << false;
    QTest::newRow("greater than") << "SETUP>.EXE" << false;
    QTest::newRow("bar") << "SETUP|.EXE" << false;
    QTest::newRow("tab") << "SETUP\t.EXE" << false;
    QTest::newRow("line feed") << "SETUP\n.EXE" << false;
}

void tst_WindowsNames::knowsTheNamesWindowsFilesCanHave()
{
    QFETCH(QString, name);
    QFETCH(bool, possible);

    QCOMPARE(WindowsNames::isPossible(name), possible);
}

void tst_WindowsNames::ordersAsACdOrNtfsFolderLists_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("case does not count")
        << QStringList{"zInstal.ExE", "aSetup.eXe", "Minstal.EXE"}
        << QStringList{"aSetup.eXe", "Minstal.EXE", "zInstal.ExE"};
    // Upper-cased, "_" (5F) comes after the letters (41-5A); lower-cased it
    // would come before them.
    QTest::newRow("underscore after the letters")
        << QStringList{"setup_b.exe", "SETUPA.EXE"} << QStringList{"SETUPA.EXE", "setup_b.exe"};
    // The order follows the character codes: "-" is 2D, "." is 2E and the digits start at 30, so
    // after the common SETUP the three names fall into place.
    QTest::newRow("dot before digits, hyphen before dot")
        << QStringList{"SETUP1.EXE", "SETUP.EXE", "SETUP-2.EXE"}
        << QStringList{"SETUP-2.EXE", "SETUP.EXE", "SETUP1.EXE"};
    QTest::newRow("shorter name first") << QStringList{"SETUPEXE.EXE", "SETUP.EXE"}
                                        << QStringList{"SETUP.EXE", "SETUPEXE.EXE"};
    // Upper-cased, the first characters are Z (5A), "~" (7E) and "Í" (CD).
    QTest::newRow("accented letters after every ASCII one")
        << QStringList{QStringLiteral("ínstalar.exe"), "~SETUP.EXE", "zeta.exe"}
        << QStringList{"zeta.exe", "~SETUP.EXE", QStringLiteral("ínstalar.exe")};
    // Capitals are Á (C1), Ñ (D1) and Ó (D3). Compared as written, "Ó" (D3) would wrongly come
    // before "á" (E1).
    QTest::newRow("accented letters by their capital")
        << QStringList{QStringLiteral("ñu.exe"), QStringLiteral("Óleo.exe"), QStringLiteral("ánfora.exe")}
        << QStringList{QStringLiteral("ánfora.exe"), QStringLiteral("ñu.exe"), QStringLiteral("Óleo.exe")};
    // One unit at a time: "ß" has no one-character capital and stays itself
    // (DF), after every ASCII capital.
    QTest::newRow("sharp s is no SS")
        << QStringList{QStringLiteral("maß.exe"), "mat.exe", "mass.exe"}
        << QStringList{"mass.exe", "mat.exe", QStringLiteral("maß.exe")};
    // Upper-cased, the three are equal, so the names as written decide: "E" (45) comes before "e"
    // (65), and "S" (53) before "s" (73).
    QTest::newRow("same name but for case, as only Linux holds")
        << QStringList{"setup.exe", "SETUP.EXE", "Setup.exe"}
        << QStringList{"SETUP.EXE", "Setup.exe", "setup.exe"};
}

void tst_WindowsNames::ordersAsACdOrNtfsFolderLists()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);

    // std::sort does not keep equal elements in their first order, so the tie between names that
    // differ in case must be settled by listsBefore itself.
    std::sort(names.begin(), names.end(), WindowsNames::listsBefore);
    QCOMPARE(names, listed);
}

QTEST_APPLESS_MAIN(tst_WindowsNames)
#include "tst_windowsnames.moc"
