/*
 * Checks the text that EventLog writes for what controls emit. Typically a test puts a control in
 * an active window, has a log watch it under a name, sends events to the editor inside and
 * compares lines() with the exact text, order included. Form supplies the window and finds the
 * editor; typeKey() and sendMouse() deliver their events synchronously, so the lines are there
 * when they return. The editor gets the focus before watch() is called, otherwise gaining it could
 * be logged ahead of the expected lines. Later tests also emit signals directly, and delete
 * controls or logs along the way.
 */
#include "MultiLineEditor_p.h"
#include "Control.h"
#include "ControlMetadata.h"
#include "ControlRegistry.h"
#include "DeferredMultiLineEditor_p.h"
#include "EventLog.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using ControlKit::Control;
using TestContainer::EventLog;

namespace {

// One control of the registry in a shown, active window, as a container has it.
struct Form
{
    explicit Form(const QString &progId)
    {
        const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
        // The registry goes at the end of this constructor while the control lives on, owned by
        // the window as its parent.
        control = registry.create(progId, &window);
        control->initProperties();
        (new QVBoxLayout(&window))->addWidget(control);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // False when the window does not become active in time or the editor does not take the focus.
    // Activation comes first, because a widget has the keyboard focus only in the active window.
    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        editor()->setFocus(Qt::OtherFocusReason);
        return editor()->hasFocus();
    }

    // Text1's editor, which a text area's text box creates when first asked.
    QWidget *editor() const
    {
        // For a KMText the child named Text1 takes the keys itself. For a text area it is a
        // DeferredMultiLineEditor that hands out the real editor, so events must go to what its
        // editor() returns.
        auto *box = control->findChild<QWidget *>(QStringLiteral("Text1"));
        if (auto *area = qobject_cast<TextKit::DeferredMultiLineEditor *>(box))
            return area->editor();
        return box;
    }
    QString text() const { return control->property("Text").toString(); }

    QWidget window;
    QPointer<Control> control;
};

// A key as a keyboard types it: press with its text, then release.
void typeKey(QWidget *widget, int key, const QString &text)
{
    // Key and text are given separately, so a test can type a character without a key code of its
    // own, such as "€" with Key_unknown, or a Backspace with no text at all. sendEvent() goes
    // straight to the widget, whatever has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, QPointF position)
{
    // The buttons of a mouse event are those down after it, so the button is among them for a
    // press or a double click and no longer for a release.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A host's handler of KeyPress, connected by signature as a container would.
class KeyPressHandler : public QObject
{
    Q_OBJECT

public:
    qint16 replacement = -1; // -1 leaves the code alone
    QList<qint16> seen;

public Q_SLOTS:
    void onKeyPress(qint16 &keyAscii)
    {
        // Recorded before the change, so the list tells what came in. The argument is a reference:
        // what is written to it reaches the handlers connected later and the control. Zero counts
        // as a replacement, because it cancels the key; hence the comparison with >= 0.
        seen.append(keyAscii);
        if (replacement >= 0)
            keyAscii = replacement;
    }
};

} // namespace

class tst_EventLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedKeysAreLoggedWithTheirCodes();
    void keyAsciiShowsItsCodePageCharacter_data();
    void keyAsciiShowsItsCodePageCharacter();
    void hostHandlersConnectedFirstShowTheirChange_data();
    void hostHandlersConnectedFirstShowTheirChange();
    void mouseEventsShowButtonShiftAndTwips_data();
    void mouseEventsShowButtonShiftAndTwips();
    void clearEmptiesTheLogAndItsView();
    void unwatchAndRenameAndDestroyedControls();
    void aLogDestroyedFirstLeavesTheControlWorking();
    void aHandlerOfALineMayUnwatchOrDestroyItsControl_data();
    void aHandlerOfALineMayUnwatchOrDestroyItsControl();
    void textAreaEventsAreLoggedToo();
    void focusMovesWithinTheWindowAreLogged();
};

void tst_EventLog::typedKeysAreLoggedWithTheirCodes()
{
    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    EventLog log;
    QSignalSpy added(&log, &EventLog::lineAdded);
    log.watch(form.control, QStringLiteral("KMText1"));

    typeKey(form.editor(), Qt::Key_A, QStringLiteral("a"));
    typeKey(form.editor(), Qt::Key_Ntilde, QStringLiteral("ñ"));
    typeKey(form.editor(), Qt::Key_Backspace, QString());

    // Each change of the text shows too, as the Qt signals a host connects to.
    const QStringList expected{
        QStringLiteral("KMText1.KeyDown(KeyCode=65, Shift=0)"),
        QStringLiteral("KMText1.KeyPress(KeyAscii=97 'a')"),
        QStringLiteral("KMText1.textEdited(text=\"a\")"),
        QStringLiteral("KMText1.textChanged(text=\"a\")"),
        QStringLiteral("KMText1.KeyUp(KeyCode=65, Shift=0)"),
        QStringLiteral("KMText1.KeyDown(KeyCode=192, Shift=0)"),
        QStringLiteral("KMText1.KeyPress(KeyAscii=241 'ñ')"),
        QStringLiteral("KMText1.textEdited(text=\"añ\")"),
        QStringLiteral("KMText1.textChanged(text=\"añ\")"),
        QStringLiteral("KMText1.KeyUp(KeyCode=192, Shift=0)"),
        QStringLiteral("KMText1.KeyDown(KeyCode=8, Shift=0)"),
        QStringLiteral("KMText1.KeyPress(KeyAscii=8)"),
        QStringLiteral("KMText1.textEdited(text=\"a\")"),
        QStringLiteral("KMText1.textChanged(text=\"a\")"),
        QStringLiteral("KMText1.KeyUp(KeyCode=8, Shift=0)"),
    };
    // Fifteen lines for three keys. KeyDown and KeyUp carry a key code and KeyPress a character
    // code, so ñ shows as 192 and as 241. KeyPress comes before the text changes, as a handler may
    // still alter the key. Backspace has code 8 in both, without a quoted character, since 8 is a
    // control code.
    QCOMPARE(log.lines(), expected);
    QCOMPARE(added.size(), expected.size());
    QCOMPARE(added.last().first().toString(), expected.last());
    // The log only reads the arguments: both characters went in, one was erased.
    QCOMPARE(form.text(), QStringLiteral("a"));

    auto *view = log.findChild<QListWidget *>();
    QVERIFY(view);
    QCOMPARE(view->count(), expected.size());
    QCOMPARE(view->item(view->count() - 1)->text(), expected.last());
}

void tst_EventLog::keyAsciiShowsItsCodePageCharacter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyAscii");

    QTest::newRow("letter") << int(Qt::Key_Z) << QStringLiteral("Z") << QStringLiteral("90 'Z'");
    QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral(" ") << QStringLiteral("32 ' '");
    // The euro is U+20AC, 8364 in Unicode, but has slot 128 in Windows-1252, and the log must turn
    // 128 back into the character rather than take it for a control code.
    QTest::newRow("euro, code page slot 128")
        << int(Qt::Key_unknown) << QStringLiteral("€") << QStringLiteral("128 '€'");
    QTest::newRow("escape, a control code")
        << int(Qt::Key_Escape) << QString() << QStringLiteral("27");
    // Windows-1252 has no ő, so the code is the Unicode one, 0x151 = 337, and no character
    // follows.
    QTest::newRow("outside the code page")
        << int(Qt::Key_unknown) << QStringLiteral("ő") << QStringLiteral("337");
}

void tst_EventLog::keyAsciiShowsItsCodePageCharacter()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, keyAscii);

    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    EventLog log;
    log.watch(form.control, QStringLiteral("Text1"));
    typeKey(form.editor(), key, text);

    const QStringList keyPresses = log.lines().filter(QStringLiteral(".KeyPress("));
    QCOMPARE(keyPresses, QStringList{QStringLiteral("Text1.KeyPress(KeyAscii=%1)").arg(keyAscii)});
}

void tst_EventLog::hostHandlersConnectedFirstShowTheirChange_data()
{
    QTest::addColumn<int>("replacement");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("text");

    QTest::newRow("untouched") << -1 << QStringLiteral("97 'a'") << QStringLiteral("a");
    QTest::newRow("made upper case") << 65 << QStringLiteral("65 'A'") << QStringLiteral("A");
    // A code of 0 cancels the key: the text stays empty, yet the KeyPress itself is still logged,
    // with the 0 that the log was given.
    QTest::newRow("cancelled") << 0 << QStringLiteral("0") << QString();
}

void tst_EventLog::hostHandlersConnectedFirstShowTheirChange()
{
    QFETCH(int, replacement);
    QFETCH(QString, logged);
    QFETCH(QString, text);

    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    KeyPressHandler before;
    before.replacement = qint16(replacement);
    // Qt calls slots in the order they were connected, so this handler runs before the log and the
    // one connected below runs after it. Moving watch() would change what the test proves. A
    // signature that does not match makes connect() return false at run time, hence the check.
    QVERIFY(connect(form.control, SIGNAL(KeyPress(qint16 &)), &before, SLOT(onKeyPress(qint16 &))));
    EventLog log;
    log.watch(form.control, QStringLiteral("KMText1"));
    KeyPressHandler after;
    QVERIFY(connect(form.control, SIGNAL(KeyPress(qint16 &)), &after, SLOT(onKeyPress(qint16 &))));

    typeKey(form.editor(), Qt::Key_A, QStringLiteral("a"));

    QCOMPARE(log.lines().filter(QStringLiteral(".KeyPress(")),
             QStringList{QStringLiteral("KMText1.KeyPress(KeyAscii=%1)").arg(logged)});
    QCOMPARE(before.seen, QList<qint16>{97});
    // Handlers after the log get what the log was given, unchanged by it.
    QCOMPARE(after.seen, QList<qint16>{replacement < 0 ? qint16(97) : qint16(replacement)});
    QCOMPARE(form.text(), text);
}

void tst_EventLog::mouseEventsShowButtonShiftAndTwips_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QStringList>("expected");

    // At 96 dpi an inch of 1440 twips is 96 pixels, so 15 twips make one: X = 10 * 15 = 150 and Y
    // = 5.5 * 15 = 82.5. The half pixel shows that the position is not rounded on the way.
    QTest::newRow("left, half a pixel down")
        << int(Qt::LeftButton) << int(Qt::NoModifier) << QPointF(10, 5.5)
        << QStringList{QStringLiteral("KMText1.MouseDown(Button=1, Shift=0, X=150, Y=82.5)"),
                       QStringLiteral("KMText1.MouseUp(Button=1, Shift=0, X=150, Y=82.5)"),
                       QStringLiteral("KMText1.Click()")};
    // Shift is 1 and Ctrl is 2, together 3; the right button is 2. The right button gives no
    // Click.
    QTest::newRow("right with Shift and Ctrl")
        << int(Qt::RightButton) << int(Qt::ShiftModifier | Qt::ControlModifier) << QPointF(2, 4)
        << QStringList{QStringLiteral("KMText1.MouseDown(Button=2, Shift=3, X=30, Y=60)"),
                       QStringLiteral("KMText1.MouseUp(Button=2, Shift=3, X=30, Y=60)")};
}

void tst_EventLog::mouseEventsShowButtonShiftAndTwips()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QPointF, position);
    QFETCH(QStringList, expected);
    // The rows count 15 twips to the pixel.
    QCOMPARE(ControlKit::Twips::screenDpi(), 96.0);

    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    EventLog log;
    log.watch(form.control, QStringLiteral("KMText1"));

    const auto mouseButton = Qt::MouseButton(button);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    sendMouse(form.editor(), QEvent::MouseButtonPress, mouseButton, keys, position);
    sendMouse(form.editor(), QEvent::MouseButtonRelease, mouseButton, keys, position);

    QCOMPARE(log.lines(), expected);
}

void tst_EventLog::clearEmptiesTheLogAndItsView()
{
    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    EventLog log;
    log.show();
    log.watch(form.control, QStringLiteral("KMText1"));
    typeKey(form.editor(), Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(log.lines().size(), 5);

    QPushButton *clearButton = nullptr;
    for (QPushButton *button : log.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Limpiar"))
            clearButton = button;
    }
    QVERIFY(clearButton);
    QTest::mouseClick(clearButton, Qt::LeftButton);
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(log.findChild<QListWidget *>()->count(), 0);

    // It goes on logging afterwards.
    typeKey(form.editor(), Qt::Key_B, QStringLiteral("b"));
    // Five again and not ten: the count starts over after the clearing, in the view too.
    QCOMPARE(log.lines().size(), 5);
    QCOMPARE(log.findChild<QListWidget *>()->count(), 5);
}

void tst_EventLog::unwatchAndRenameAndDestroyedControls()
{
    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    EventLog log;
    log.watch(form.control, QStringLiteral("KMText1"));
    // Watching again renames, and must not log twice.
    log.watch(form.control, QStringLiteral("Renamed"));
    // Two watches connected side by side would give ten lines here instead of five.
    typeKey(form.editor(), Qt::Key_Ntilde, QStringLiteral("ñ"));
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("Renamed.KeyDown(KeyCode=192, Shift=0)"),
                                       QStringLiteral("Renamed.KeyPress(KeyAscii=241 'ñ')"),
                                       QStringLiteral("Renamed.textEdited(text=\"ñ\")"),
                                       QStringLiteral("Renamed.textChanged(text=\"ñ\")"),
                                       QStringLiteral("Renamed.KeyUp(KeyCode=192, Shift=0)")}));

    log.unwatch(form.control);
    typeKey(form.editor(), Qt::Key_Ntilde, QStringLiteral("ñ"));
    QCOMPARE(log.lines().size(), 5);

    log.watch(form.control, QStringLiteral("Again"));
    // A KMText deleted with the focus in its editor handles the focus-out
    // half destroyed; that is the control's own matter, not the log's.
    form.editor()->clearFocus();
    // The log still watches the control here and has to forget it on its destruction. The lost
    // focus was logged just before, as Again.LostFocus() and Again.editingFinished().
    delete form.control;
    QVERIFY(!form.control);

    // A new control, perhaps at the same address, starts with a clean slate.
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    // Created without a parent, so the unique_ptr owns it. It is declared after the log and so
    // destroyed first, while still watched.
    std::unique_ptr<Control> next(registry.create(QStringLiteral("QVTextBox.QVText")));
    next->initProperties();
    // A signal is a method of the meta-object, so invoking it by name emits it without a mouse or
    // a visible window. A watch left over from the deleted control could log this Click.
    QMetaObject::invokeMethod(next.get(), "Click"); // not watched
    log.watch(next.get(), QStringLiteral("QVText1"));
    QMetaObject::invokeMethod(next.get(), "Click");
    QCOMPARE(log.lines().mid(5), (QStringList{QStringLiteral("Again.LostFocus()"),
                                              QStringLiteral("Again.editingFinished()"),
                                              QStringLiteral("QVText1.Click()")}));
}

void tst_EventLog::aLogDestroyedFirstLeavesTheControlWorking()
{
    Form form(QStringLiteral("KMTextBox.KMText"));
    QVERIFY(form.activate());
    {
        // The log goes at the end of this block with its watch still in place; a connection that
        // outlived it would be called at the next key.
        EventLog log;
        log.watch(form.control, QStringLiteral("KMText1"));
    }
    typeKey(form.editor(), Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(form.text(), QStringLiteral("a"));
}

void tst_EventLog::aHandlerOfALineMayUnwatchOrDestroyItsControl_data()
{
    QTest::addColumn<bool>("destroy");

    QTest::newRow("unwatch") << false;
    QTest::newRow("destroy") << true;
}

void tst_EventLog::aHandlerOfALineMayUnwatchOrDestroyItsControl()
{
    QFETCH(bool, destroy);

    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    // No window and no parent here: the test deletes the control itself, in the handler or at the
    // end.
    QPointer<Control> control = registry.create(QStringLiteral("KMTextBox.KMText"));
    control->initProperties();
    EventLog log;
    log.watch(control, QStringLiteral("KMText1"));
    // The handler runs inside the log's handling of Click, which is itself inside the control's
    // emission, so with destroy the sender is gone when both go on. With the control as context
    // object, the connection ends with it.
    connect(&log, &EventLog::lineAdded, control, [&] {
        if (destroy)
            delete control;
        else
            log.unwatch(control);
    });

    QMetaObject::invokeMethod(control, "Click");
    QCOMPARE(log.lines(), QStringList{QStringLiteral("KMText1.Click()")});
    QCOMPARE(control.isNull(), destroy);
    if (!destroy) {
        // Emitting again would add a second line if unwatch() had not taken effect from within the
        // handler.
        QMetaObject::invokeMethod(control, "Click");
        QCOMPARE(log.lines().size(), 1);
        delete control;
    }
}

void tst_EventLog::textAreaEventsAreLoggedToo()
{
    Form form(QStringLiteral("QVTextMultiline.QVTextArea"));
    QVERIFY(qobject_cast<QPlainTextEdit *>(form.editor()));
    QVERIFY(form.activate());
    EventLog log;
    log.watch(form.control, QStringLiteral("QVTextArea1"));

    typeKey(form.editor(), Qt::Key_X, QStringLiteral("x"));
    // A plain text editor takes the mouse on its viewport.
    QWidget *viewport = static_cast<QPlainTextEdit *>(form.editor())->viewport();
    auto *editor = qobject_cast<TextKit::MultiLineEditor *>(form.editor());
    QVERIFY(editor);
    // Spies on the editor's own input handler, to show that the double click arrived although the
    // control reports none.
    QSignalSpy editorDoubleClicks(&editor->input(), &TextKit::TextInputHandler::doubleClick);
    // A double click as Qt delivers it: press, release, then a double-click event in place of the
    // second press, and a release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        sendMouse(viewport, type, Qt::LeftButton, {}, QPointF(4, 4));
    QCOMPARE(editorDoubleClicks.size(), 1);

    const QStringList lines = log.lines();
    // A text area reports textChanged before textEdited, the other way round from a KMText.
    QCOMPARE(lines.mid(0, 5),
             (QStringList{QStringLiteral("QVTextArea1.KeyDown(KeyCode=88, Shift=0)"),
                          QStringLiteral("QVTextArea1.KeyPress(KeyAscii=120 'x')"),
                          QStringLiteral("QVTextArea1.textChanged(text=\"x\")"),
                          QStringLiteral("QVTextArea1.textEdited(text=\"x\")"),
                          QStringLiteral("QVTextArea1.KeyUp(KeyCode=88, Shift=0)")}));
    // Positions are the editor's, not the viewport's; 15 twips to the pixel.
    const QString at =
        QStringLiteral("X=%1, Y=%2").arg((viewport->x() + 4) * 15).arg((viewport->y() + 4) * 15);
    // The double-click event adds no MouseDown and no second Click, so its release is logged
    // alone. With the viewport at x = 1, for example, X would be (1 + 4) * 15 = 75.
    QCOMPARE(lines.mid(5),
             (QStringList{QStringLiteral("QVTextArea1.MouseDown(Button=1, Shift=0, %1)").arg(at),
                          QStringLiteral("QVTextArea1.MouseUp(Button=1, Shift=0, %1)").arg(at),
                          QStringLiteral("QVTextArea1.Click()"),
                          QStringLiteral("QVTextArea1.MouseUp(Button=1, Shift=0, %1)").arg(at)}));
    QVERIFY(!ControlKit::ControlMetadata::events(*form.control->metaObject())
                 .contains(QStringLiteral("DblClick")));
}

void tst_EventLog::focusMovesWithinTheWindowAreLogged()
{
    const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QPointer<Control> first = registry.create(QStringLiteral("KMTextBox.KMText"), &window);
    QPointer<Control> second = registry.create(QStringLiteral("QVTextMultiline.QVTextArea"), &window);
    for (Control *control : {first.data(), second.data()}) {
        control->initProperties();
        layout->addWidget(control);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The first control has the focus before the log watches it, so its own GotFocus is not among
    // the lines.
    first->setFocus(Qt::OtherFocusReason);
    QVERIFY(first->focusProxy()->hasFocus());

    EventLog log;
    log.watch(first, QStringLiteral("KMText1"));
    log.watch(second, QStringLiteral("QVTextArea1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(second->isAncestorOf(QApplication::focusWidget()));
    const QStringList moved = log.lines().filter(QStringLiteral("Focus()"));
    QCOMPARE(moved, (QStringList{QStringLiteral("KMText1.LostFocus()"),
                                 QStringLiteral("QVTextArea1.GotFocus()")}));

    // Another window taking the focus, and giving it back, is no move on the form.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Waits until the focus is back in the second control, so that lines caused by the return, if
    // there were any, would be in the log for the comparison.
    QTRY_VERIFY(second->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(log.lines().filter(QStringLiteral("Focus()")), moved);
}

QTEST_MAIN(tst_EventLog)
#include "tst_eventlog.moc"
