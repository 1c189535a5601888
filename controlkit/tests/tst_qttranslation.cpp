/*
 * Checks that installing Qt's Spanish translation makes texts from Qt's own classes come back in
 * Spanish. Each row names the context, which is the Qt class that owns the text, and the exact
 * English source.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QTest>

class tst_QtTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesQtItsSpanishTexts_data();
    void givesQtItsSpanishTexts();
};

void tst_QtTranslation::givesQtItsSpanishTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");

    // The ampersand marks the shortcut letter and is part of the source text; without it the
    // lookup would miss.
    QTest::newRow("line edit menu") << "QLineEdit"
                                    << "&Undo"
                                    << "&Deshacer";
    QTest::newRow("text edit menu") << "QWidgetTextControl"
                                    << "Select All"
                                    << "Seleccionar todo";
    QTest::newRow("dialog button") << "QPlatformTheme"
                                   << "Cancel"
                                   << "Cancelar";
}

void tst_QtTranslation::givesQtItsSpanishTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, spanish);

    // Static, so the translation is installed once for all the rows.
    static const bool installed =
        ControlKit::installQtSpanishTranslation(*QCoreApplication::instance());
    QVERIFY2(installed, "qtbase_es missing: install the package qt6-translations-l10n");
    // translate returns the English text when it finds no entry, so a miss fails the comparison.
    QCOMPARE(
        QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData()),
        spanish);
}

QTEST_GUILESS_MAIN(tst_QtTranslation)
#include "tst_qttranslation.moc"
