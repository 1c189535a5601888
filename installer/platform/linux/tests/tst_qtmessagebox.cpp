#include "QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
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
};

void tst_QtMessageBox::showsTheTextUntilClosed_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one line") << "Inserte el disco de Oru en la unidad.";
    QTest::newRow("two lines") << "No se encontró el programa.\nCompruebe el disco.";
    QTest::newRow("markup shown as written") << "Pulse <b>Aceptar</b> & siga";
}

void tst_QtMessageBox::showsTheTextUntilClosed()
{
    QFETCH(QString, text);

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
    QCOMPARE(seen->text, text);
    QCOMPARE(seen->format, Qt::PlainText);
    QCOMPARE(seen->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen->modal);
    QVERIFY(!openMessageBox());
}

QTEST_MAIN(tst_QtMessageBox)
#include "tst_qtmessagebox.moc"
