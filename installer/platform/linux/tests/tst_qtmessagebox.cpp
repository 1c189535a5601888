#include "QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

using Installer::QtMessageBox;

namespace {

// What the user saw in the message box, read while it was open.
struct Seen
{
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
};

QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class tst_QtMessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheTextUntilClosed_data();
    void showsTheTextUntilClosed();
    void keepsPathsOnOneLine_data();
    void keepsPathsOnOneLine();
};

void tst_QtMessageBox::showsTheTextUntilClosed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one line") << "Inserte el disco de Oru en la unidad."
                              << "Inserte el disco de Oru en la unidad.";
    QTest::newRow("two lines") << "No se encontró el programa.\nCompruebe el disco."
                               << "No se encontró el programa.\nCompruebe el disco.";
    QTest::newRow("CR line breaks") << "No se encontró el programa.\r\rCompruebe el disco."
                                    << "No se encontró el programa.\n\nCompruebe el disco.";
    QTest::newRow("markup shown as written") << "Pulse <b>Aceptar</b> & siga"
                                             << "Pulse <b>Aceptar</b> & siga";
}

void tst_QtMessageBox::showsTheTextUntilClosed()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    std::optional<Seen> seen;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QMessageBox *box = openMessageBox();
        if (!box || seen)
            return;
        seen = Seen{box->windowTitle(), box->text(), box->textFormat(), {}, box->isModal()};
        for (QAbstractButton *button : box->buttons())
            seen->buttons.append(box->standardButton(button));
        box->button(QMessageBox::Ok)->click();
    });
    reader.start();

    QtMessageBox().show(text, QStringLiteral("InstZunel"));

    // show() returned, so the box was closed, and only by the reader's click.
    QVERIFY(seen);
    QCOMPARE(seen->title, QStringLiteral("InstZunel"));
    QCOMPARE(seen->text, shown);
    QCOMPARE(seen->format, Qt::PlainText);
    QCOMPARE(seen->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen->modal);
    QVERIFY(!openMessageBox());
}

void tst_QtMessageBox::keepsPathsOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");

    const QString noSetup =
        QStringLiteral("No se encontró ningún programa de Instalación en la carpeta ");
    for (const char *folder : {"D:\\Programas\\Oru\\WinOru", "D:\\Programas\\Cierre por Estacion",
                               "D:\\Programas\\TLE Clientes Publicos"})
        QTest::addRow("%s", folder)
            << noSetup + QString::fromLatin1(folder) << QString::fromLatin1(folder);
    QTest::newRow("path before a comma")
        << "Su instalador, E:\\Instalar Componentes Zunel.exe, es un programa de Windows."
        << "E:\\Instalar Componentes Zunel.exe";
    QTest::newRow("path before a full stop")
        << "No se pudo iniciar D:\\Programas\\Oru\\WinOru\\SETUP.EXE.\r\rCompruebe el disco."
        << "D:\\Programas\\Oru\\WinOru\\SETUP.EXE";
}

void tst_QtMessageBox::keepsPathsOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, path);

    QString shown;
    QFont font;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = openMessageBox();
        QVERIFY(box);
        shown = box->text();
        font = box->font();
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBox().show(text, QStringLiteral("InstZunel"));

    // Laid out narrower than any of the paths, as a small box would.
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(QFontMetricsF(font).horizontalAdvance(path) / 2);
        lines.append(shown.mid(line.textStart(), line.textLength())
                         .remove(u'\u2060')
                         .replace(u'\u00A0', u' '));
    }
    layout.endLayout();
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&](const QString &line) { return line.contains(path); }),
             qPrintable(lines.join(u'|')));
    QCOMPARE(lines.join(QString()).remove(u'\n'), QString(text).remove(u'\r'));
}

QTEST_MAIN(tst_QtMessageBox)
#include "tst_qtmessagebox.moc"
