// The container as a user drives it, window by window (toolbox, grid, log,
// menus, files), in one shown main window; the form's design and run time
// are in tst_designform.

#include "ContainerTesting.h"
#include "Control.h"
#include "ControlRegistry.h"
#include "DesignForm.h"
#include "EventLog.h"
#include "FormFile.h"
#include "PropertyBag.h"
#include "PropertyGrid.h"
#include "TestContainerWindow.h"
#include "Toolbox.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTestEventList>
#include <QTimer>
#include <QWindow>

using ControlKit::Control;
using TestContainer::TestContainerWindow;

using namespace ContainerTesting;

// Drives a real container window end to end: controls are inserted, edited through the grid or the
// keyboard, saved, and read back by opening the file. Checks go through what the window exposes,
// namely the form's controls, the grid's texts, the event log, the window title and the files on
// disk. Tests share no window; they build their own with a registry that is constructed first and
// so outlives it. What they do share is the process-wide default locale, set before a test and put
// back after it. Keyboard checks need an active window and run time switched on before keys are
// sent.
class tst_TestContainerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The locale must
    // be in place before a window is built, since setDefault only affects QLocale objects made
    // afterwards. The Spanish amounts such as "1.234,50" count on it.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    // Runs after a failed test too, so the Spanish locale doesn't leak into whatever runs next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void triesEachControlAndReopensTheForm();
    void designTimeMovesResizesAndReorders();
    void brokenFilesKeepTheOpenForm_data();
    void brokenFilesKeepTheOpenForm();
    void anOpenedFormTabsInFileOrder();
    void aHugeControlSavesAFormThatOpens();
    void modifiedFormAsksBeforeItGoes_data();
    void modifiedFormAsksBeforeItGoes();
    void propertyGridAtItsDefaultSize();
    void propertyGridFollowsTypedText_data();
    void propertyGridFollowsTypedText();
    void saveAsGivesANameTheFormExtension_data();
    void saveAsGivesANameTheFormExtension();
    void aPlacedTextAreaShowsSeveralLines();
    void newAndOpenStartAnEmptyLog();
};

// One long pass over a form's life: insert, edit in the grid, type at run time, save, reopen. The
// steps build on each other; the ZMsgName set at design time, for instance, is what the run-time
// refusal is later checked against.
void tst_TestContainerWindow::triesEachControlAndReopensTheForm()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    QCOMPARE(window.toolbox()->count(), 3);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus only moves inside an active window, so the run-time part further down would fail if
    // this wait were left out.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (const QString &progId : kProgIds)
        QVERIFY2(window.insertControl(progId), qPrintable(progId));
    TestContainer::DesignForm &form = *window.form();
    QCOMPARE(form.controls().size(), 3);
    // A new control is named after the part of its ProgID behind the dot, plus a number:
    // KMTextBox.KMText gives KMText1.
    Control *kmText = form.controlNamed(QStringLiteral("KMText1"));
    QVERIFY(kmText);
    QVERIFY(form.controlNamed(QStringLiteral("QVTextArea1")));

    // Properties through the grid: one accepted, one refused with its number.
    form.select(kmText);
    // The grid follows the form's selection. Inserting leaves the newest control selected, so
    // KMText1 has to be selected before its properties can be set.
    QCOMPARE(window.propertyGrid()->control(), kmText);
    QVERIFY(window.propertyGrid()->setPropertyText(QStringLiteral("ZDataType"),
                                                   QStringLiteral("qvInteger")));
    QCOMPARE(window.propertyGrid()->valueText(QStringLiteral("ZDataType")),
             QStringLiteral("qvInteger"));
    // A refused value makes setPropertyText return false and leaves the reason, with its error
    // number, in errorText.
    QVERIFY(
        !window.propertyGrid()->setPropertyText(QStringLiteral("Alignment"), QStringLiteral("3")));
    QVERIFY2(window.propertyGrid()->errorText().contains(QStringLiteral("380")),
             qPrintable(window.propertyGrid()->errorText()));
    QVERIFY(window.propertyGrid()->setPropertyText(QStringLiteral("ZMsgName"),
                                                   QStringLiteral("Importe")));
    QVERIFY(form.isModified());

    QDir().mkpath(QStringLiteral(ZUNEL_SCREENSHOT_DIR));
    // The result of save is not checked, so a picture that can't be written does not fail the
    // test.
    window.grab().save(QStringLiteral(ZUNEL_SCREENSHOT_DIR "/zunel-testcon.png"));

    // Run time: the form takes the keyboard; KeyPress reaches the log.
    window.runTimeAction()->setChecked(true);
    // The control hands its focus to an inner widget, so the proxy is asked and not the control.
    // Focus may arrive only after some events have run, hence the polling.
    QTRY_VERIFY(kmText->focusProxy()->hasFocus());
    // With ZDataType at qvInteger the x is turned away: "1x2" leaves "12" in Text. The log shows
    // KeyAscii=49 for the accepted '1', and a KeyPress with KeyAscii=0 must be there as well.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1x2"));
    QCOMPARE(kmText->property("Text").toString(), QStringLiteral("12"));
    const QStringList lines = window.eventLog()->lines();
    QVERIFY2(lines.contains(QStringLiteral("KMText1.KeyPress(KeyAscii=49 '1')")),
             qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(QStringLiteral("KMText1.KeyPress(KeyAscii=0)")));
    QVERIFY(window.propertyGrid()->valueText(QStringLiteral("ZMsgName")) ==
            QStringLiteral("Importe"));
    // ZMsgName could be set at design time but is refused with 382 at run time, so the same call
    // gives a different answer depending on the mode.
    QVERIFY(!window.propertyGrid()->setPropertyText(QStringLiteral("ZMsgName"),
                                                    QStringLiteral("otro")));
    QVERIFY(window.propertyGrid()->errorText().contains(QStringLiteral("382")));
    window.runTimeAction()->setChecked(false);

    // Save, reopen in another container, and compare.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    QString error;
    QVERIFY2(window.saveForm(path, &error), qPrintable(error));
    TestContainerWindow reopened(registry);
    QVERIFY2(reopened.openForm(path, &error), qPrintable(error));
    // Compares the property bags of both forms in order, so a lost value, a changed value or a
    // swapped control shows up here.
    QCOMPARE(bagsOf(*reopened.form()), bagsOf(form));
    for (Control *control : reopened.form()->controls()) {
        // Controls are paired by name, not by position. ProgID and geometry are compared on their
        // own, beside the bags.
        Control *original = form.controlNamed(reopened.form()->nameOf(control));
        QVERIFY(original);
        QCOMPARE(reopened.form()->progIdOf(control), form.progIdOf(original));
        QCOMPARE(control->geometry(), original->geometry());
    }
}

// Sends the mouse events to the overlay, not to the controls, because at design time the overlay
// lies over the form and turns presses and drags into selection, moves and resizes.
void tst_TestContainerWindow::designTimeMovesResizesAndReorders()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TestContainer::DesignForm &form = *window.form();
    Control *first = window.insertControl(QStringLiteral("KMTextBox.KMText"));
    Control *second = window.insertControl(QStringLiteral("QVTextBox.QVText"));
    QWidget *overlay = form.findChild<QWidget *>(QStringLiteral("designOverlay"));
    QVERIFY(overlay && overlay->isVisible());

    // A drag on the control moves it; a drag on its corner handle resizes it.
    const QRect start = first->geometry();
    QTest::mousePress(overlay, Qt::LeftButton, {}, start.center());
    // The second control was selected by its insertion, so this proves that the press alone
    // changed the selection.
    QCOMPARE(form.selected(), first);
    QTest::mouseMove(overlay, start.center() + QPoint(40, 150));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, start.center() + QPoint(40, 150));
    QCOMPARE(first->geometry(), start.translated(40, 150));
    // Read from the moved control, since the handle moved with it. QRect's bottomRight is the last
    // pixel inside, and two pixels further in still hits the handle.
    const QPoint corner = first->geometry().bottomRight() - QPoint(2, 2);
    QTest::mousePress(overlay, Qt::LeftButton, {}, corner);
    QTest::mouseMove(overlay, corner + QPoint(60, 10));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, corner + QPoint(60, 10));
    // A handle drag adds its distance to the size: 60 pixels to the right and 10 down make the
    // control 60 wider and 10 taller.
    QCOMPARE(first->size(), start.size() + QSize(60, 10));
    QVERIFY(form.isModified());

    // Tab order follows insertion, and can be changed.
    QCOMPARE(form.controls(), (QList<Control *>{first, second}));
    // The offset is counted in places: -1 puts the second control one place earlier, ahead of the
    // first.
    form.moveInTabOrder(second, -1);
    QCOMPARE(form.controls(), (QList<Control *>{second, first}));
    window.runTimeAction()->setChecked(true);
    // Run time gives the focus to the first control in tab order, now the one inserted second; Tab
    // then has to reach the other.
    QTRY_VERIFY(second->focusProxy()->hasFocus());
    QVERIFY(!overlay->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(first->focusProxy()->hasFocus());
}

// A row holds a file's bytes and a piece of text that the error must contain. The rows go from a
// file that can't be parsed to well-formed ones whose control, geometry or property value is
// refused.
void tst_TestContainerWindow::brokenFilesKeepTheOpenForm_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem");

    QTest::newRow("not JSON") << QByteArray("{ esto no es JSON") << "JSON";
    QTest::newRow("unknown control")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "Nada.Inexistente", "name": "X1", "left": 0, "top": 0, "width": 100, "height": 20,
              "properties": []}]})")
        << "Nada.Inexistente";
    QTest::newRow("value of the wrong type")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "KMTextBox.KMText", "name": "K1", "left": 0, "top": 0, "width": 100, "height": 20,
              "properties": [["MaxLength", "mucho"]]}]})")
        << "13";
    // Each number fits an int by itself, but left plus width does not: 2 + 2147483647 is
    // 2147483649, past the largest int of 2147483647. The file must be refused before such a sum
    // is used.
    QTest::newRow("geometry past the integers")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "KMTextBox.KMText", "name": "K1", "left": 2, "top": 0, "width": 2147483647, "height": 20,
              "properties": []}]})")
        << "fuera del intervalo admitido";
    // The JSON is well formed, so the failure comes only when the picture is decoded. It is
    // reported as error 13 together with the name of the property.
    QTest::newRow("picture that does not decode")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "QVTextMultiline.QVTextArea", "name": "A1", "left": 0, "top": 0, "width": 100, "height": 20,
              "properties": [["MouseIcon", {"picture": "iVBORw0KGgo="}]]}]})")
        << "error 13, No coinciden los tipos (MouseIcon)";
    QTest::newRow("kind the edition does not have")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "QVTextBox.QVText", "name": "Q1", "left": 0, "top": 0, "width": 100, "height": 20,
              "properties": [["ZDataType", 12]]}]})")
        << "error 380";
    // Unlike the row with 12 on a QVText, this one uses a KMText, and it checks the whole message,
    // including the property name at its end.
    QTest::newRow("a kind neither edition has")
        << QByteArray(R"({"format": "zunel-form", "version": 1, "controls": [
             {"progId": "KMTextBox.KMText", "name": "K1", "left": 0, "top": 0, "width": 100, "height": 20,
              "properties": [["ZDataType", 20]]}]})")
        << "error 380, El valor de la propiedad no es válido (ZDataType)";
}

// Opening must be all or nothing: after a failure the form holds the same control with the same
// properties as before.
void tst_TestContainerWindow::brokenFilesKeepTheOpenForm()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);

    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.insertControl(QStringLiteral("KMTextBox.KMText"));
    // A value other than the default makes the snapshot telling: a form that was cleared and
    // refilled with a fresh control would not match it.
    window.form()->controls().first()->setProperty("Text", QStringLiteral("guardado"));
    const QList<ControlKit::PropertyBag> before = bagsOf(*window.form());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("roto.json"));
    writeFile(path, contents);
    QString error;
    // The form is modified and no message box is answered here, so openForm itself must not ask
    // about unsaved changes.
    QVERIFY(!window.openForm(path, &error));
    QVERIFY2(error.contains(path) && error.contains(problem), qPrintable(error));
    QCOMPARE(window.form()->controls().size(), 1);
    QCOMPARE(bagsOf(*window.form()), before);
}

// Checks that the order of the controls array in the file becomes the tab order, and that the
// file's controls replace those already on the form.
void tst_TestContainerWindow::anOpenedFormTabsInFileOrder()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.insertControl(QStringLiteral("KMTextBox.KMText")); // replaced by the file's

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orden.json"));
    QByteArray controls;
    // The names run against the alphabet and the three geometries are identical, so neither
    // sorting by name nor by position could give the expected order by luck.
    for (const char *name : {"Ultimo", "Primero", "Medio"}) {
        if (!controls.isEmpty())
            controls += ',';
        controls += R"({"progId": "KMTextBox.KMText", "name": ")" + QByteArray(name) +
                    R"(", "left": 0, "top": 0, "width": 1000, "height": 300, "properties": []})";
    }
    // The version key is left out here, and the file must still open.
    writeFile(path, R"({"format": "zunel-form", "controls": [)" + controls + "]}");
    QString error;
    QVERIFY2(window.openForm(path, &error), qPrintable(error));
    TestContainer::DesignForm &form = *window.form();
    QCOMPARE(form.controls().size(), 3);
    QCOMPARE(form.nameOf(form.controls().at(1)), QStringLiteral("Primero"));
    // Lookup by name ignores case: "MEDIO" finds the control that the file calls "Medio".
    QCOMPARE(form.controlNamed(QStringLiteral("MEDIO")), form.controls().at(2));
    QVERIFY(!form.controlNamed(QStringLiteral("KMText1")));

    window.runTimeAction()->setChecked(true);
    // Checks the focus first and presses Tab afterwards, so the first round tests where run time
    // puts the focus and the later ones where Tab takes it.
    for (Control *expected : form.controls()) {
        QTRY_VERIFY2(expected->focusProxy()->hasFocus(), qPrintable(form.nameOf(expected)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Whatever saveForm writes, openForm must accept. Opening refuses geometry outside its range, so
// an extreme control must not be saved in a form that is then rejected. Only the number of
// controls is compared, not their geometry.
void tst_TestContainerWindow::aHugeControlSavesAFormThatOpens()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    Control *control = window.insertControl(QStringLiteral("QVTextMultiline.QVTextArea"));
    // QWIDGETSIZE_MAX, 16777215, is the largest width or height Qt lets a widget have. The
    // negative left edge puts the position at an extreme as well.
    control->setGeometry(-QWIDGETSIZE_MAX, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("enorme.json"));
    QString error;
    QVERIFY2(window.saveForm(path, &error), qPrintable(error));
    TestContainerWindow reopened(registry);
    QVERIFY2(reopened.openForm(path, &error), qPrintable(error));
    QCOMPARE(reopened.form()->controls().size(), 1);
}

// Crosses two commands with three answers. "goes" says whether the command is carried out, "saved"
// whether the file ends up holding the new control; Cancel gives false for both.
void tst_TestContainerWindow::modifiedFormAsksBeforeItGoes_data()
{
    QTest::addColumn<QString>("command"); // "nuevo" or "salir"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goes");
    QTest::addColumn<bool>("saved");

    QTest::newRow("nuevo, descartar") << "nuevo" << int(QMessageBox::Discard) << true << false;
    QTest::newRow("nuevo, cancelar") << "nuevo" << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("nuevo, guardar") << "nuevo" << int(QMessageBox::Save) << true << true;
    QTest::newRow("salir, descartar") << "salir" << int(QMessageBox::Discard) << true << false;
    QTest::newRow("salir, cancelar") << "salir" << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("salir, guardar") << "salir" << int(QMessageBox::Save) << true << true;
}

void tst_TestContainerWindow::modifiedFormAsksBeforeItGoes()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, goes);
    QFETCH(bool, saved);

    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    QString error;
    // Saving the empty form first gives the window a file name, so the Save answer has somewhere
    // to write and the question can name the file. It also leaves a file with no controls, which
    // the last check tells apart from one that was saved again.
    QVERIFY2(window.saveForm(path, &error), qPrintable(error));
    // Unmodified, nothing is asked.
    QVERIFY(window.maybeDiscard());

    window.insertControl(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(window.form()->isModified());
    QString question;
    // Has to be set up before the command, because the message box blocks inside trigger or close
    // until it is answered.
    answerNextMessageBox(QMessageBox::StandardButton(answer), &question);
    if (command == QStringLiteral("nuevo")) {
        QAction *action = actionNamed(window, QStringLiteral("&Nuevo"));
        QVERIFY(action);
        action->trigger();
        // The new form is empty if the command went through; after Cancel the inserted control is
        // still there.
        QCOMPARE(window.form()->controls().isEmpty(), goes);
    } else {
        // close returns false when the window refuses to close, and the window then has to stay
        // visible.
        QCOMPARE(window.close(), goes);
        QCOMPARE(window.isVisible(), !goes);
    }
    QVERIFY2(question.contains(QStringLiteral("formulario.json")) &&
                 question.contains(QStringLiteral("cambios sin guardar")),
             qPrintable(question));

    TestContainerWindow reopened(registry);
    QVERIFY2(reopened.openForm(path, &error), qPrintable(error));
    // Reads the file and not the window: one control means that Save wrote it, none that the file
    // is still the empty form from the start.
    QCOMPARE(reopened.form()->controls().size(), saved ? 1 : 0);
}

// The window is never resized here, so the row count below holds for the size it opens with.
void tst_TestContainerWindow::propertyGridAtItsDefaultSize()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Control *kmText = window.insertControl(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(window.insertControl(QStringLiteral("QVTextBox.QVText")));
    auto *table = window.propertyGrid()->findChild<QTableWidget *>();
    QVERIFY(table);
    // More than six properties show whole, each on its own line.
    const int partlyShown = table->rowAt(table->viewport()->height() - 1);
    const int wholeRows = partlyShown == -1 ? table->rowCount() : partlyShown;
    QVERIFY2(wholeRows > 6, qPrintable(QString::number(wholeRows)));

    // The grid names its control, and a new selection clears the last error.
    auto *title = window.propertyGrid()->findChild<QLabel *>(QStringLiteral("controlShown"));
    QCOMPARE(title->text(), QStringLiteral("QVText1 (QVText)"));
    QVERIFY(
        !window.propertyGrid()->setPropertyText(QStringLiteral("MaxLength"), QStringLiteral("-1")));
    QVERIFY(!window.propertyGrid()->errorText().isEmpty());
    window.form()->select(kmText);
    QCOMPARE(title->text(), QStringLiteral("KMText1 (KMText)"));
    QCOMPARE(window.propertyGrid()->errorText(), QString());
    // isHidden asks whether the label itself was hidden, so the result doesn't depend on whether
    // its parents are on screen.
    QVERIFY(
        window.propertyGrid()->findChild<QLabel *>(QStringLiteral("propertyError"))->isHidden());
}

// A row gives the keys to type and what the grid must show as Text, first while the control has
// the focus and then after Tab has left it.
void tst_TestContainerWindow::propertyGridFollowsTypedText_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QStringList>("design"); // "Property=value", set in turn
    QTest::addColumn<QTestEventList>("typing");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("afterLeaving");

    // The comma is the decimal separator in es_ES. While typing, the text stays as typed; on
    // leaving, the currency format with two decimals turns 1234,5 into 1.234,50.
    QTestEventList amount;
    amount.addKeyClicks(QStringLiteral("1234,5"));
    QTest::newRow("KMText formatted on leaving")
        << "KMTextBox.KMText" << QStringList{"ZDataType=qvCurrency", "ZDecimalPlaces=2"} << amount
        << "1234,5"
        << "1.234,50";
    // The grid shows a line break as the sign ↵, which keeps a text of two lines on one row. Tab
    // must leave the text area without adding anything to its text.
    QTestEventList twoLines;
    twoLines.addKeyClicks(QStringLiteral("uno"));
    twoLines.addKeyClick(Qt::Key_Return);
    twoLines.addKeyClicks(QStringLiteral("dos"));
    QTest::newRow("QVTextArea of two lines")
        << "QVTextMultiline.QVTextArea" << QStringList() << twoLines << "uno↵dos"
        << "uno↵dos";
    QTestEventList word;
    word.addKeyClicks(QStringLiteral("hola"));
    QTest::newRow("QVText") << "QVTextBox.QVText" << QStringList() << word << "hola"
                            << "hola";
}

// Follows one control's Text in the grid through typing and leaving. The grid has to keep up with
// changes made in the control, not only with those made through the grid itself.
void tst_TestContainerWindow::propertyGridFollowsTypedText()
{
    QFETCH(QString, progId);
    QFETCH(QStringList, design);
    QFETCH(QTestEventList, typing);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterLeaving);

    ActiveWindow shown;
    QVERIFY(shown.isActive());
    Control *control = shown.window.insertControl(progId);
    QVERIFY(control);
    QVERIFY(shown.window.insertControl(QStringLiteral("KMTextBox.KMText"))); // to leave to
    // Inserting the second control selected that one, so the selection is put back; otherwise the
    // grid would show the wrong control's Text.
    shown.form().select(control);
    TestContainer::PropertyGrid &grid = *shown.window.propertyGrid();
    // Splits at the first '=' only: section 0 is the property name, and the rest, with any further
    // '=', is the value.
    for (const QString &setting : design)
        QVERIFY(grid.setPropertyText(setting.section(u'=', 0, 0), setting.section(u'=', 1)));

    shown.window.runTimeAction()->trigger();
    // The focus sits on a widget inside the control, so the test asks whether the control contains
    // the focused widget.
    QTRY_VERIFY(control->isAncestorOf(QApplication::focusWidget()));
    shown.type(typing);
    QCOMPARE(grid.valueText(QStringLiteral("Text")), whileTyping);
    QTestEventList leave;
    leave.addKeyClick(Qt::Key_Tab);
    shown.type(leave);
    // Leaving is what triggers the formatting, so the grid is read only once the focus has gone.
    QTRY_VERIFY(!control->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(grid.valueText(QStringLiteral("Text")), afterLeaving);
}

// A name without an extension becomes a .json file, whether the dialog or the window adds it,
// while an extension the user typed is kept.
void tst_TestContainerWindow::saveAsGivesANameTheFormExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("dialogAddsIt"); // false: a dialog that ignores its default suffix
    QTest::addColumn<bool>("existing");     // a formulario.json is there, not to be replaced
    QTest::addColumn<QString>("saved");     // empty: nothing saved

    QTest::newRow("name alone") << "formulario" << true << false << "formulario.json";
    QTest::newRow("name with the extension")
        << "formulario.json" << true << false << "formulario.json";
    QTest::newRow("another extension kept")
        << "formulario.frm" << true << false << "formulario.frm";
    QTest::newRow("name alone, dialog without it")
        << "formulario" << false << false << "formulario.json";
    // The dialog sees only "formulario", a name no file has, so it has no reason to ask. The
    // question about replacing formulario.json can only come once the extension has been added.
    QTest::newRow("name alone, dialog without it, file there kept")
        << "formulario" << false << true << "";
}

// Runs the real dialog by way of the menu. Since trigger doesn't return until the dialogs are
// closed, the typing and the answer are both queued on timers beforehand and run inside the
// dialogs' own event loops.
void tst_TestContainerWindow::saveAsGivesANameTheFormExtension()
{
    QFETCH(QString, typed);
    QFETCH(bool, dialogAddsIt);
    QFETCH(bool, existing);
    QFETCH(QString, saved);

    ActiveWindow shown;
    QVERIFY(shown.isActive());
    shown.window.insertControl(QStringLiteral("KMTextBox.KMText"));
    QTemporaryDir folder;
    const QByteArray kept("{}");
    if (existing)
        writeFile(folder.filePath(QStringLiteral("formulario.json")), kept);

    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Guardar formulario"));
        // Clearing the suffix makes this dialog return the bare name, like one that ignores its
        // default suffix.
        if (!dialogAddsIt)
            dialog->setDefaultSuffix(QString());
        dialog->setDirectory(folder.path());
        // This is the object name of the line edit in Qt's own file dialog; a native dialog would
        // have no such child.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // A question to replace a file is answered No.
    QTimer answerer;
    // Fires again and again until the active modal window is a message box, because the question
    // can come only after the file dialog has been accepted. In rows without a question it simply
    // finds none.
    answerer.callOnTimeout([&answerer] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            answerer.stop();
            box->button(QMessageBox::No)->click();
        }
    });
    answerer.start(0);
    QAction *saveAs = actionNamed(shown.window, QStringLiteral("Guardar &como…"));
    QVERIFY(saveAs);
    saveAs->trigger();

    QStringList files = QDir(folder.path()).entryList(QDir::Files);
    // After the No, the folder holds the old file alone with its bytes unchanged, and the form
    // still counts as modified because nothing was saved.
    if (existing) {
        QCOMPARE(files, QStringList{QStringLiteral("formulario.json")});
        QFile file(folder.filePath(QStringLiteral("formulario.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
        QVERIFY(shown.form().isModified());
        return;
    }
    // Compares the whole listing, so a second file, say one without the extension, would fail too.
    QCOMPARE(files, QStringList{saved});
    QVERIFY(!shown.form().isModified());
    QVERIFY2(shown.window.windowTitle().startsWith(saved), qPrintable(shown.window.windowTitle()));
}

// Places the control from the toolbox with Return, so it gets the size that a user gets without
// dragging, and checks that this size has room for three lines.
void tst_TestContainerWindow::aPlacedTextAreaShowsSeveralLines()
{
    ActiveWindow shown;
    QVERIFY(shown.isActive());
    TestContainer::Toolbox &toolbox = *shown.window.toolbox();
    const QList<QListWidgetItem *> tools =
        toolbox.findItems(QStringLiteral("QVTextArea"), Qt::MatchExactly);
    QCOMPARE(tools.size(), 1);
    toolbox.setCurrentItem(tools.first());
    toolbox.setFocus();
    QTest::keyClick(&toolbox, Qt::Key_Return);
    QCOMPARE(shown.form().controls().size(), 1);
    Control *area = shown.form().controls().first();

    shown.window.runTimeAction()->trigger();
    QTRY_VERIFY(area->isAncestorOf(QApplication::focusWidget()));
    QTestEventList threeLines;
    threeLines.addKeyClicks(QStringLiteral("uno"));
    threeLines.addKeyClick(Qt::Key_Return);
    threeLines.addKeyClicks(QStringLiteral("dos"));
    threeLines.addKeyClick(Qt::Key_Return);
    threeLines.addKeyClicks(QStringLiteral("tres"));
    shown.type(threeLines);
    auto *editor = area->findChild<QPlainTextEdit *>();
    QVERIFY(editor);
    // All three in sight: nothing scrolled away, the caret's line whole.
    QCOMPARE(editor->verticalScrollBar()->value(), 0);
    QVERIFY(editor->viewport()->rect().contains(editor->cursorRect()));
}

// Both ways of replacing the form, opening a file and the New command, must clear the log. Each is
// tried with a line already in it, as an empty log would prove nothing.
void tst_TestContainerWindow::newAndOpenStartAnEmptyLog()
{
    ActiveWindow shown;
    QVERIFY(shown.isActive());
    Control *control = shown.window.insertControl(kProgIds.first());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    QString error;
    QVERIFY2(shown.window.saveForm(path, &error), qPrintable(error));

    // Invokes Click by name through the meta-object, which puts the event in the log without any
    // mouse or run time.
    QMetaObject::invokeMethod(control, "Click");
    QCOMPARE(shown.window.eventLog()->lines(), QStringList{QStringLiteral("KMText1.Click()")});
    QVERIFY2(shown.window.openForm(path, &error), qPrintable(error));
    QVERIFY(shown.window.eventLog()->lines().isEmpty());

    // Takes the control from the form again, as opening the file replaced the earlier one. The
    // single line shows that the new control is connected to the log.
    QMetaObject::invokeMethod(shown.form().controls().first(), "Click");
    QCOMPARE(shown.window.eventLog()->lines().size(), 1);
    QAction *newForm = actionNamed(shown.window, QStringLiteral("&Nuevo"));
    QVERIFY(newForm);
    // The form was just opened and is unmodified, so New goes ahead without a question; no message
    // box is answered here.
    newForm->trigger();
    QVERIFY(shown.form().controls().isEmpty());
    QVERIFY(shown.window.eventLog()->lines().isEmpty());
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TestContainerWindow)
#include "tst_testcontainerwindow.moc"
