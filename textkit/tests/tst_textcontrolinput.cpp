// What every text control does with the user's keys, mouse and focus
// through TextControl, with a row per control type: the events a host hears
// and may change, the edits it is told of, and how leaving commits. Tested
// here once, not in each control's own tests.

#include "TextControlTesting.h"

#include <QSignalSpy>
#include <QTest>

using namespace TextControlTesting;

// Drives a real control with simulated keys, clicks and focus moves, then compares what its
// signals carried and what its text became. The _data slots fill a table with rows per control
// type, some crossed with a key, a length limit or a lock, and the test of the same name runs once
// per row. A test builds its own Form, so no row inherits another's control, though the clipboard
// does outlive a row. Handlers and spies are connected before the input they are meant to hear.
class tst_TextControlInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: the _data slot runs first and adds the rows, then the test runs
    // once per row. Tests that vary nothing but the control type share this helper.
    void keysReachTheHostWhoMayChangeThem_data() { addRowPerControlType(); }
    void keysReachTheHostWhoMayChangeThem();
    void mouseReachesTheHostInTwips_data() { addRowPerControlType(); }
    void mouseReachesTheHostInTwips();
    void hostBackspaceErasesWhateverTheKey_data();
    void hostBackspaceErasesWhateverTheKey();
    void aHandlerMayDeleteItsControl_data();
    void aHandlerMayDeleteItsControl();
    void charactersBeyond16BitsGoThroughKeyPressWhole_data();
    void charactersBeyond16BitsGoThroughKeyPressWhole();
    void maxLengthHoldsForTypingAndPasting_data();
    void maxLengthHoldsForTypingAndPasting();
    void lockedTextCanBeSelectedAndCopied_data() { addRowPerControlType(); }
    void lockedTextCanBeSelectedAndCopied();
    void textSignalsTellTheUsersEdits_data() { addRowPerControlType(); }
    void textSignalsTellTheUsersEdits();
    void gettingTheFocusSelectsAll_data() { addRowPerControlType(); }
    void gettingTheFocusSelectsAll();
    void enterNeverPressesTheDialogsDefaultButton_data();
    void enterNeverPressesTheDialogsDefaultButton();
    void leavingTheControlCommitsItToAMapper_data() { addRowPerControlType(); }
    void leavingTheControlCommitsItToAMapper();
    void deletingAFocusedControlIsSafe_data() { addRowPerControlType(); }
    void deletingAFocusedControlIsSafe();
};

void tst_TextControlInput::keysReachTheHostWhoMayChangeThem()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QStringList heard;
    // Code and shift come by reference, so a host can write to them. The code names the key, not
    // the character: A without Shift is 65.
    connect(form.control, &TextControl::KeyDown, this, [&](qint16 &code, qint16 &shift) {
        heard << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    });
    connect(form.control, &TextControl::KeyPress, this, [&](qint16 &code) {
        // Logged before the change, so the log keeps the 97 that was typed, while the text
        // receives 97 - 97 + 65 = 65, an A.
        heard << QStringLiteral("KeyPress %1").arg(code);
        if (code >= 'a' && code <= 'z')
            code = qint16(code - 'a' + 'A');
    });
    connect(form.control, &TextControl::KeyUp, this, [&](qint16 &code, qint16 &shift) {
        heard << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
    });

    QTest::keyClick(form.editor(), Qt::Key_A);
    QCOMPARE(form.control->Text(), QStringLiteral("A"));
    // QTest presses and releases Shift itself around the key, hence the extra KeyDown 16 and KeyUp
    // 16 in the log. Moving left with Shift held selects the A, which the digit then replaces.
    QTest::keyClick(form.editor(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form.editor(), Qt::Key_1);

    // Left makes no character, so no KeyPress stands between its down and up. The digit's 49 lies
    // outside a to z and passes unchanged.
    QCOMPARE(heard, (QStringList{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyDown 16 1",
                                 "KeyDown 37 1", "KeyUp 37 1", "KeyUp 16 0", "KeyDown 49 0",
                                 "KeyPress 49", "KeyUp 49 0"}));
    QCOMPARE(form.control->Text(), QStringLiteral("1"));
}

void tst_TextControlInput::mouseReachesTheHostInTwips()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    // The widget that takes the mouse may lie inside the text box, so its coordinates need not be
    // the box's.
    QWidget *surface = surfaceOf(form.editor());
    QStringList heard;
    const auto hear = [&](const char *event) {
        return [&heard, event](qint16 &button, qint16 &shift, float &x, float &y) {
            heard << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(QLatin1String(event))
                         .arg(button)
                         .arg(shift)
                         .arg(x)
                         .arg(y);
        };
    };
    connect(form.control, &TextControl::MouseDown, this, hear("MouseDown"));
    connect(form.control, &TextControl::MouseMove, this, hear("MouseMove"));
    connect(form.control, &TextControl::MouseUp, this, hear("MouseUp"));
    connect(form.control, &TextControl::Click, this, [&] { heard << QStringLiteral("Click"); });

    const QPoint from(10, 5);
    const QPoint to(14, 6);
    QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, from);
    // The left button is still down, so the move reports button 1. No modifiers are passed here,
    // so its shift mask is 0 although the press had 1.
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, to);
    QTest::mouseClick(surface, Qt::RightButton, Qt::ControlModifier, to);

    // Positions in twips on the text box, whatever widget inside it took the event.
    const auto at = [&](QPoint point) {
        // mapTo() needs the text box to be the surface itself or one of its ancestors. The cast to
        // float gives the expected number the same rounding as the float in the signal.
        const QPoint onBox = surface->mapTo(text1Of(*form.control), point);
        return QStringLiteral("%1 %2").arg(float(twips(onBox.x()))).arg(float(twips(onBox.y())));
    };
    QCOMPARE(heard, (QStringList{"MouseDown 1 1 " + at(from), "MouseMove 1 0 " + at(to),
                                 "MouseUp 1 1 " + at(to), "Click", "MouseDown 2 2 " + at(to),
                                 "MouseUp 2 2 " + at(to)}));
}

void tst_TextControlInput::hostBackspaceErasesWhateverTheKey_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("key");

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: letter", name) << type << int(Qt::Key_X);
        QTest::addRow("%s: double quote", name) << type << int(Qt::Key_QuoteDbl);
        // In a single-line box Enter moves the focus on instead of typing, so this row is for
        // multi-line boxes.
        if (type.multiLine)
            QTest::addRow("%s: Enter", name) << type << int(Qt::Key_Return);
    }
}

void tst_TextControlInput::hostBackspaceErasesWhateverTheKey()
{
    QFETCH(ControlType, type);
    QFETCH(int, key);

    Form form(type);
    QVERIFY(form.showAtRunTime());
    QTest::keyClicks(form.editor(), QStringLiteral("abc"));
    // Connected after abc is typed, or those letters would be turned into Backspaces too and leave
    // the text empty.
    connect(form.control, &TextControl::KeyPress, this, [](qint16 &code) { code = 8; });
    QTest::keyClick(form.editor(), Qt::Key(key));
    QCOMPARE(form.control->Text(), QStringLiteral("ab"));
}

void tst_TextControlInput::aHandlerMayDeleteItsControl_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<bool>("onKeyDown"); // else on KeyPress

    // A deletion on KeyDown comes before the character is handled, one on KeyPress just before it
    // would be inserted, so both points of the key's path are tried.
    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: KeyDown", name) << type << true;
        QTest::addRow("%s: KeyPress", name) << type << false;
    }
}

// The control hears its text box first, by direct call; a host that deletes
// the control from a key event must not bring the rest of the key down.
void tst_TextControlInput::aHandlerMayDeleteItsControl()
{
    QFETCH(ControlType, type);
    QFETCH(bool, onKeyDown);

    Form form(type);
    QVERIFY(form.showAtRunTime());
    // Becomes null when the control is destroyed, which tells a real deletion from form.control
    // merely having been set to null.
    QPointer<TextControl> control = form.control;
    const auto destroy = [&form] {
        // Runs inside the control's own signal, with the handling of the key still on the call
        // stack. Setting the pointer to null keeps later code from using the dead control.
        delete form.control;
        form.control = nullptr;
    };
    if (onKeyDown)
        connect(control, &TextControl::KeyDown, destroy);
    else
        connect(control, &TextControl::KeyPress, destroy);
    QTest::keyClick(form.editor(), Qt::Key_A);
    QVERIFY(control.isNull());
    QVERIFY(form.next->isVisible());
}

void tst_TextControlInput::charactersBeyond16BitsGoThroughKeyPressWhole_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    // The emoji is one character but two UTF-16 units, so the text has length 3. Limit 0 means
    // none and limit 3 fits exactly. Limit 2 leaves room for one unit, and the emoji is dropped
    // whole instead of leaving half a surrogate pair.
    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: no limit", name) << type << 0 << QStringLiteral("a😀");
        QTest::addRow("%s: room for it", name) << type << 3 << QStringLiteral("a😀");
        QTest::addRow("%s: room for half of it", name) << type << 2 << QStringLiteral("a");
    }
}

void tst_TextControlInput::charactersBeyond16BitsGoThroughKeyPressWhole()
{
    QFETCH(ControlType, type);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    Form form(type);
    form.control->setMaxLength(maxLength);
    QVERIFY(form.showAtRunTime());
    QList<int> seen;
    // The qint16 is widened with its sign. A lone surrogate such as 0xD83D would arrive as -10179
    // and fail the check for more than 255.
    connect(form.control, &TextControl::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    UserInput::type(form.editor(), QStringLiteral("a😀"));

    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.back() > 255); // beyond the code page
    QCOMPARE(form.control->Text(), expected);
}

void tst_TextControlInput::maxLengthHoldsForTypingAndPasting_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<bool>("pasted");

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: typing", name) << type << false;
        QTest::addRow("%s: Ctrl+V", name) << type << true;
    }
}

void tst_TextControlInput::maxLengthHoldsForTypingAndPasting()
{
    QFETCH(ControlType, type);
    QFETCH(bool, pasted);

    Form form(type);
    form.control->setMaxLength(4);
    QVERIFY(form.showAtRunTime());
    if (pasted) {
        if (!UserInput::holdInClipboard(QStringLiteral("123456")))
            QSKIP("this platform has no clipboard");
        UserInput::pasteByKey(form.editor());
        // An overlong paste is cut to the limit, not refused: of six digits the first four stay.
        QCOMPARE(form.control->Text(), QStringLiteral("1234"));
    } else {
        QTest::keyClicks(form.editor(), QStringLiteral("abcdef"));
        QCOMPARE(form.control->Text(), QStringLiteral("abcd"));
    }
}

void tst_TextControlInput::lockedTextCanBeSelectedAndCopied()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.control->setText(QStringLiteral("uno dos"));
    form.control->setLocked(true);
    QVERIFY(form.showAtRunTime());
    QWidget *editor = form.editor();

    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(selectedTextOf(editor), QStringLiteral("dos"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(selectedTextOf(editor), QStringLiteral("u"));
    // The x goes in first so that a copy that did nothing cannot pass on a u left there earlier.
    // Without a clipboard the rest of the test still runs.
    if (UserInput::holdInClipboard(QStringLiteral("x"))) {
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("u"));
    }

    // The u is still selected here, so typing, Delete and Backspace would have something to
    // replace or remove if the lock let them through.
    QTest::keyClicks(editor, QStringLiteral("zz"));
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(form.control->Text(), QStringLiteral("uno dos"));
}

void tst_TextControlInput::textSignalsTellTheUsersEdits()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    // Made after the form is shown, so nothing signalled while it was set up is counted.
    QSignalSpy changed(form.control, &TextControl::textChanged);
    QSignalSpy edited(form.control, &TextControl::textEdited);
    connect(form.control, &TextControl::KeyPress, this, [](qint16 &code) {
        if (code == 'x')
            code = 0;
    });

    QTest::keyClicks(form.editor(), QStringLiteral("axb")); // the host refuses the x
    form.control->setText(QStringLiteral("uno"));
    form.control->setText(QStringLiteral("uno"));
    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("dos"), QString());
    form.control->readProperties(bag);

    QCOMPARE(edited.size(), 2);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("ab"));
    // The four changes are a, ab, uno and dos. Setting uno a second time is no change, and the
    // refused x causes neither signal. Just the two typed letters count as edits.
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.at(2).at(0).toString(), QStringLiteral("uno"));
    QCOMPARE(changed.at(3).at(0).toString(), QStringLiteral("dos"));
}

void tst_TextControlInput::gettingTheFocusSelectsAll()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.control->setText(QStringLiteral("hola"));
    QVERIFY(form.showAtRunTime());
    // Showing the form can already give the control the focus, so it is moved away first and the
    // Tab below makes a real entry.
    form.previous->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(form.previous, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.editor());
    QCOMPARE(selectedTextOf(form.editor()), QStringLiteral("hola"));
    QTest::keyClicks(form.editor(), QStringLiteral("x"));
    QCOMPARE(form.control->Text(), QStringLiteral("x"));
}

void tst_TextControlInput::enterNeverPressesTheDialogsDefaultButton_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");

    for (const auto &[name, type] : controlTypes()) {
        for (const bool locked : {false, true}) {
            const char *how = locked ? "locked" : "editable";
            // A single-line box moves on; a multi-line one starts a new line.
            const QString text =
                type.multiLine && !locked ? QStringLiteral("a\n") : QStringLiteral("a");
            QTest::addRow("%s: Return, %s", name, how)
                << type << int(Qt::Key_Return) << locked << text;
            QTest::addRow("%s: keypad Enter, %s", name, how)
                << type << int(Qt::Key_Enter) << locked << text;
        }
    }
}

// Enter is the control's own, as a dialog's own line or text edit takes it;
// Esc still cancels the dialog.
void tst_TextControlInput::enterNeverPressesTheDialogsDefaultButton()
{
    QFETCH(ControlType, type);
    QFETCH(int, key);
    QFETCH(bool, locked);
    QFETCH(QString, text);

    auto *dialog = new QDialog;
    Form form(type, dialog);
    form.control->setText(QStringLiteral("a"));
    form.control->setLocked(locked);
    auto *ok = new QPushButton(QStringLiteral("Aceptar"), dialog);
    // A dialog presses its default button when Enter reaches it unhandled, so an accepted signal
    // would show that the control let the key through.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    QVERIFY(form.showAtRunTime());

    // Getting the focus selected the whole text. End drops that selection, so a new line is added
    // after the a instead of replacing it.
    QTest::keyClick(form.editor(), Qt::Key_End);
    QTest::keyClick(form.editor(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(form.control->Text(), text);
    // True is expected for a single-line box, locked or not, and false for a multi-line one. The
    // macro retries, so a focus move made from the event loop still counts.
    QTRY_COMPARE(QApplication::focusWidget() == form.next, !type.multiLine);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void tst_TextControlInput::leavingTheControlCommitsItToAMapper()
{
    QFETCH(ControlType, type);
    Form form(type);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("antes"));
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    // The control is mapped, though the focus will sit in the editor inside it, so the mapper has
    // to notice when that editor is left.
    mapper.addMapping(form.control, 0);
    mapper.toFirst();
    QCOMPARE(form.control->Text(), QStringLiteral("antes"));

    QVERIFY(form.showAtRunTime()); // selects the whole text
    QTest::keyClicks(form.editor(), QStringLiteral("luego"));
    // The mapper keeps its default AutoSubmit policy, so leaving the control is what writes to the
    // model; submit() is not called.
    QTest::keyClick(form.editor(), Qt::Key_Tab);

    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("luego"));
}

void tst_TextControlInput::deletingAFocusedControlIsSafe()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QTest::keyClicks(form.editor(), QStringLiteral("hola"));
    QCOMPARE(form.control->Text(), QStringLiteral("hola"));

    delete form.control; // its editor loses the focus while it goes
    form.control = nullptr;
    // The form must still be able to move the focus once the control is gone.
    form.next->setFocus(Qt::TabFocusReason);
    QVERIFY(form.next->hasFocus());
}

// Generates main() with an application object. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(tst_TextControlInput)
#include "tst_textcontrolinput.moc"
