// The form as a user drives it in the container's window: design time,
// where the controls take no keys and new ones go to a free place, and run
// time, which works on the design and gives it back.

#include "ContainerTesting.h"
#include "EventLog.h"
#include "FormFile.h"
#include "PropertyGrid.h"

#include <QColorDialog>
#include <QTemporaryDir>

using ControlKit::Control;
using TestContainer::TestContainerWindow;
using namespace ContainerTesting;

// Drives the form through its window: insertControl() adds controls, runTimeAction() switches
// between design and run time, and the event log, the Text property and the content as JSON show
// the effect. The tests build windows of their own, so nothing carries over between them but the
// default locale, which init() and cleanup() handle.
class tst_DesignForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function and each of its data
    // rows, so the locale is in place before a test constructs its window, and a test that fails
    // half way still leaves the C locale behind.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void newControlsGoToAFreePlace();
    void designTimeControlsTakeNoKeys();
    void runTimeFocusWrapsRoundTheForm_data();
    void runTimeFocusWrapsRoundTheForm();
    void runTimeWorksOnTheDesign_data();
    void runTimeWorksOnTheDesign();
    void runTimeShortcutKeysReachNoControl_data();
    void runTimeShortcutKeysReachNoControl();
};

void tst_DesignForm::newControlsGoToAFreePlace()
{
    ActiveWindow shown;
    QVERIFY(shown.isActive());
    QList<Control *> placed;
    for (int i = 0; i < 14; ++i) {
        Control *control = shown.window.insertControl(kProgIds.at(i % kProgIds.size()));
        QVERIFY(control);
        placed.append(control);
    }
    // The user moves one onto the first place: the next goes elsewhere.
    placed.last()->move(placed.first()->pos());
    placed.append(shown.window.insertControl(kProgIds.first()));
    // The list now holds 15 controls and the moved one is at index 13, that is size() - 2. It
    // overlaps the first on purpose, so it has to leave the list before the pairs are compared.
    placed.removeAt(placed.size() - 2);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i]->geometry().intersects(placed[j]->geometry()),
                     qPrintable(shown.form().nameOf(placed[i]) + QStringLiteral(" / ") +
                                shown.form().nameOf(placed[j])));
    }
    // As long as the form has room, a new control is in sight.
    QVERIFY(shown.form().rect().contains(placed.first()->geometry()));
}

void tst_DesignForm::designTimeControlsTakeNoKeys()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    TestContainerWindow window(registry);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Control *kmText = window.insertControl(QStringLiteral("KMTextBox.KMText"));
    // setChecked() emits toggled but not triggered, so here the mode has to follow the action's
    // checked state. Other tests go through trigger(), as a menu does.
    window.runTimeAction()->setChecked(true);
    QTRY_VERIFY(kmText->focusProxy()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(kmText->property("Text").toString(), QStringLiteral("12"));

    window.runTimeAction()->setChecked(false);
    // Back at design time the control shows its design again.
    QCOMPARE(kmText->property("Text").toString(), QString());
    // Counted after the return to design time, because typing at run time adds lines too; a later
    // difference can then come just from the keys below.
    const qsizetype logged = window.eventLog()->lines().size();
    // Wherever the keys are sent, at design time they reach no control.
    QTest::keyClicks(kmText->focusProxy(), QStringLiteral("34"));
    if (QApplication::focusWidget())
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("56"));
    // A Backspace on an empty text would leave it empty in any case, so here it is the unchanged
    // number of log lines that shows the key went nowhere.
    QTest::keyClick(kmText->focusProxy(), Qt::Key_Backspace);
    QCOMPARE(kmText->property("Text").toString(), QString());
    QCOMPARE(window.eventLog()->lines().size(), logged);
    QVERIFY(!kmText->isAncestorOf(QApplication::focusWidget()));

    // The window's shortcuts still work: Delete removes the selected control.
    window.form()->select(kmText);
    QTest::keyClick(&window, Qt::Key_Delete);
    QVERIFY(window.form()->controls().isEmpty());
}

void tst_DesignForm::runTimeFocusWrapsRoundTheForm_data()
{
    // On a form of KMText1, QVText1 and KMText2.
    QTest::addColumn<int>("start");
    QTest::addColumn<QTestEventList>("keys");
    // Both start and expected are indexes into what form().controls() lists: 0 for KMText1, 1 for
    // QVText1 and 2 for KMText2.
    QTest::addColumn<int>("expected");

    QTestEventList tab;
    tab.addKeyClick(Qt::Key_Tab);
    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    QTestEventList backTab;
    backTab.addKeyClick(Qt::Key_Tab, Qt::ShiftModifier);
    QTestEventList twice;
    // Six Tabs over three controls make two full rounds: from 0 the focus goes to 1, 2, 0, 1, 2
    // and 0.
    for (int i = 0; i < 6; ++i)
        twice.addKeyClick(Qt::Key_Tab);

    QTest::newRow("Tab on the last") << 2 << tab << 0;
    QTest::newRow("Enter on the last") << 2 << enter << 0;
    QTest::newRow("Shift+Tab on the first") << 0 << backTab << 2;
    QTest::newRow("Tab twice round") << 0 << twice << 0;
}

void tst_DesignForm::runTimeFocusWrapsRoundTheForm()
{
    QFETCH(int, start);
    QFETCH(QTestEventList, keys);
    QFETCH(int, expected);

    ActiveWindow shown;
    QVERIFY(shown.isActive());
    for (const char *progId : {"KMTextBox.KMText", "QVTextBox.QVText", "KMTextBox.KMText"})
        QVERIFY(shown.window.insertControl(QString::fromLatin1(progId)));
    const QList<Control *> controls = shown.form().controls();
    shown.window.runTimeAction()->trigger();
    // A click puts the focus on the starting control, since run time may have begun with it on
    // another; the keys must not go out before it has arrived.
    QTest::mouseClick(controls.at(start)->focusProxy(), Qt::LeftButton);
    QTRY_VERIFY(controls.at(start)->isAncestorOf(QApplication::focusWidget()));

    for (QTestEvent *key : keys) {
        QTestEventList one;
        // A QTestEventList deletes its events, so a copy goes into the list of one; the same
        // pointer in both lists would be deleted twice. Sending one key at a time lets the test
        // check after each that the focus is still on the form.
        one.append(key->clone());
        shown.type(one);
        QVERIFY(shown.form().isAncestorOf(QApplication::focusWidget()));
    }
    QTRY_VERIFY2(controls.at(expected)->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(shown.form().nameOf(controls.at(expected))));
}

void tst_DesignForm::runTimeWorksOnTheDesign_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QStringList>("design"); // "Property=value", set in turn
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QColor>("ambient"); // chosen from the menu, when valid
    // Only the form's ambient properties are design changes made at run time.

    QTestEventList digits;
    digits.addKeyClicks(QStringLiteral("12"));
    QTest::newRow("typed into a KMText")
        << "KMTextBox.KMText" << QStringList() << digits << QColor();
    QTestEventList twoLines;
    twoLines.addKeyClicks(QStringLiteral("uno"));
    twoLines.addKeyClick(Qt::Key_Return);
    twoLines.addKeyClicks(QStringLiteral("dos"));
    QTest::newRow("typed into a QVTextArea")
        << "QVTextMultiline.QVTextArea" << QStringList() << twoLines << QColor();
    // No character is typed here: the Tab alone makes the empty text turn into a formatted amount,
    // a change of Text that must not count as a change of the design either.
    QTestEventList leave;
    leave.addKeyClick(Qt::Key_Tab);
    QTest::newRow("empty amount formatted on leaving")
        << "KMTextBox.KMText" << QStringList{"ZDataType=qvCurrency"} << leave << QColor();
    QTest::newRow("ambient background colour")
        << "KMTextBox.KMText" << QStringList() << QTestEventList() << QColor(Qt::yellow);
}

void tst_DesignForm::runTimeWorksOnTheDesign()
{
    QFETCH(QString, progId);
    QFETCH(QStringList, design);
    QFETCH(QTestEventList, keys);
    QFETCH(QColor, ambient);

    ActiveWindow shown;
    QVERIFY(shown.isActive());
    Control *control = shown.window.insertControl(progId);
    QVERIFY(shown.window.insertControl(QStringLiteral("QVTextBox.QVText"))); // to leave to
    shown.form().select(control);
    for (const QString &setting : design) {
        QVERIFY(shown.window.propertyGrid()->setPropertyText(setting.section(u'=', 0, 0),
                                                             setting.section(u'=', 1)));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formulario.json"));
    QString error;
    // The saved file is the design to compare with later; saving also clears the modified mark, so
    // a mark found afterwards comes from run time.
    QVERIFY2(shown.window.saveForm(path, &error), qPrintable(error));
    QVERIFY(!shown.form().isModified());

    shown.window.runTimeAction()->trigger();
    QTRY_VERIFY(control->isAncestorOf(QApplication::focusWidget()));
    shown.type(keys);
    if (ambient.isValid()) {
        // Queued before the action is triggered, because the colour dialog runs its own event loop
        // and trigger() does not return until it closes; the timer fires inside that loop.
        QTimer::singleShot(0, [ambient] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(ambient);
            dialog->accept();
        });
        QAction *action = actionNamed(shown.window, QStringLiteral("&Color de fondo ambiental…"));
        QVERIFY(action);
        action->trigger();
    }
    const QByteArray saved =
        ControlKit::FormFile::load(path, &error).value_or(ControlKit::FormFile()).toJson();
    const QString typed = control->property("Text").toString();
    // Save at run time writes the design, whatever the user typed.
    QCOMPARE(shown.form().content().toJson() != saved, ambient.isValid());
    QCOMPARE(shown.form().isModified(), ambient.isValid());

    shown.window.runTimeAction()->trigger();
    QVERIFY(!shown.form().isRunTime());
    QCOMPARE(shown.form().content().toJson() != saved, ambient.isValid());
    // With "12" typed, the control must be back to its empty design text. The ambient row sends no
    // keys, so its text is not expected to change.
    if (!keys.isEmpty())
        QVERIFY(control->property("Text").toString() != typed);
    if (!ambient.isValid()) {
        QVERIFY(!shown.form().isModified());
        QVERIFY(shown.window.close()); // nothing to ask
        return;
    }
    QVERIFY(shown.form().isModified());
    QVERIFY2(shown.window.windowTitle().startsWith(QStringLiteral("formulario.json *")),
             qPrintable(shown.window.windowTitle()));
    QString question;
    // The answer is queued first, since close() waits in the message box. Cancel has to keep the
    // window open, so close() returns false.
    answerNextMessageBox(QMessageBox::Cancel, &question);
    QVERIFY(!shown.window.close());
    QVERIFY2(question.contains(QStringLiteral("cambios sin guardar")), qPrintable(question));
}

void tst_DesignForm::runTimeShortcutKeysReachNoControl_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("name");

    QTest::newRow("KMText") << "KMTextBox.KMText"
                            << "KMText1";
    QTest::newRow("QVTextArea") << "QVTextMultiline.QVTextArea"
                                << "QVTextArea1";
}

void tst_DesignForm::runTimeShortcutKeysReachNoControl()
{
    QFETCH(QString, progId);
    QFETCH(QString, name);

    ActiveWindow shown;
    QVERIFY(shown.isActive());
    Control *control = shown.window.insertControl(progId);
    QVERIFY(control);
    // Whatever the run-time shortcut is, from the keyboard through the window.
    const QKeySequence runTime = shown.window.runTimeAction()->shortcut();
    QVERIFY(!runTime.isEmpty());
    QWindow *keyboard = shown.window.windowHandle();

    QTest::keySequence(keyboard, runTime);
    QVERIFY(shown.form().isRunTime());
    QTRY_VERIFY(control->isAncestorOf(QApplication::focusWidget()));
    // Keys the user types, modifiers included, still reach the control.
    QTest::keyClick(keyboard, 'A', Qt::ShiftModifier);
    QTest::keyClick(keyboard, Qt::Key_Control);
    QTest::keySequence(keyboard, runTime);
    QVERIFY(!shown.form().isRunTime());

    // Shift is a bit mask, 1 for the Shift key and 2 for Ctrl. The click on A with Shift is four
    // key events, Shift down, A down, A up and Shift up, and A down also gives a KeyPress with 65.
    // The modifier keys give no KeyPress. The run-time shortcut was pressed twice as well, and
    // none of its keys is in this list.
    const QStringList typed{
        name + QStringLiteral(".KeyDown(KeyCode=16, Shift=1)"),
        name + QStringLiteral(".KeyDown(KeyCode=65, Shift=1)"),
        name + QStringLiteral(".KeyPress(KeyAscii=65 'A')"),
        name + QStringLiteral(".KeyUp(KeyCode=65, Shift=1)"),
        name + QStringLiteral(".KeyUp(KeyCode=16, Shift=0)"),
        name + QStringLiteral(".KeyDown(KeyCode=17, Shift=2)"),
        name + QStringLiteral(".KeyUp(KeyCode=17, Shift=2)"),
    };
    QStringList keys = shown.window.eventLog()->lines();
    // Focus and text changes are logged too; the filter keeps KeyDown, KeyPress and KeyUp, which
    // all contain ".Key".
    keys.removeIf([](const QString &line) { return !line.contains(QStringLiteral(".Key")); });
    QCOMPARE(keys, typed);
}


QTEST_MAIN(tst_DesignForm)
#include "tst_designform.moc"
