// What the classic input handling reports besides keys: the owner hears
// each notification before its signal, mouse buttons and positions, clicks,
// focus moves, the edit menu, and what a listener turns on. One table per
// rule, run against the fake text box and owner of TextInputHandlerTesting.h;
// what needs Qt's own editors (what they insert, real window and focus
// events) is tested in tst_lineeditor.

#include "TextInputHandlerTesting.h"

#include <QTest>

using namespace TextInputHandlerTesting;

// Feeds events and calls straight into a TextInputHandler and compares a log of what came out. An
// Action is a step run on the handler and the fake text box. Rows hold one Action or a list of
// them, run in order on the same handler because the click and focus rules depend on what came
// before. Where the fake owner takes part, it and the signal listeners write to one log, so their
// order shows. The fake text box records in calls what the handler asked of it. Owner and
// listeners have to be in place before the Action runs.
class tst_TextInputHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownerHearsEachNotificationBeforeItsSignal_data();
    void ownerHearsEachNotificationBeforeItsSignal();
    void nothingFollowsOnceTheOwnerDeletedTheTextBox_data();
    void nothingFollowsOnceTheOwnerDeletedTheTextBox();
    void mouseReportsButtonAndShiftMasksInTwips_data();
    void mouseReportsButtonAndShiftMasksInTwips();
    void clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick_data();
    void clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick();
    void onlyFocusMovesInsideTheWindowAreReported_data();
    void onlyFocusMovesInsideTheWindowAreReported();
    void editMenuEntriesFollowWhatTheTextBoxCanDo_data();
    void editMenuEntriesFollowWhatTheTextBoxCanDo();
    void aListenerMakesTheTextBoxReport_data();
    void aListenerMakesTheTextBoxReport();
};

void tst_TextInputHandler::ownerHearsEachNotificationBeforeItsSignal_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("heard");

    // The fake owner adds one to the code, so the signal hears 66 where the owner heard 65. The
    // character does not follow that change: keyPress still starts from the 97 of the event's text
    // and reaches the signal as 98.
    QTest::newRow("key press") << press(Qt::Key_A, QStringLiteral("a"))
                               << QStringList{"owner keyDown 65 0", "signal keyDown 66 0",
                                              "owner keyPress 97", "signal keyPress 98"};
    QTest::newRow("key release") << release(Qt::Key_A, QStringLiteral("a"))
                                 << QStringList{"owner keyUp 65 0", "signal keyUp 66 0"};
    // Text committed by an input method has no key press behind it, so keyPress comes without a
    // keyDown.
    QTest::newRow("input-method commit")
        << commit(QStringLiteral("a")) << QStringList{"owner keyPress 97", "signal keyPress 98"};
    QTest::newRow("mouse press") << mouse(QEvent::MouseButtonPress, Qt::LeftButton)
                                 << QStringList{"owner mouseDown 1 0", "signal mouseDown 2 0"};
    QTest::newRow("mouse move") << mouse(QEvent::MouseMove, Qt::RightButton)
                                << QStringList{"owner mouseMove 2 0", "signal mouseMove 3 0"};
    // The owner's change to the button does not decide the click: the signal hears mouseUp with
    // button 2, yet the click of the left button follows.
    QTest::newRow("mouse release")
        << mouse(QEvent::MouseButtonRelease, Qt::LeftButton)
        << QStringList{"owner mouseUp 1 0", "signal mouseUp 2 0", "owner click", "signal click"};
    QTest::newRow("double click") << mouse(QEvent::MouseButtonDblClick, Qt::LeftButton)
                                  << QStringList{"owner doubleClick", "signal doubleClick"};
    QTest::newRow("focus in") << focus(QEvent::FocusIn, Qt::TabFocusReason)
                              << QStringList{"owner gotFocus", "signal gotFocus"};
    QTest::newRow("focus out") << focus(QEvent::FocusOut, Qt::TabFocusReason)
                               << QStringList{"owner lostFocus", "signal lostFocus"};
    QTest::newRow("text changed") << call([](TextInputHandler &input) {
        input.reportTextChanged();
    }) << QStringList{"owner textChanged", "signal textChanged"};
    QTest::newRow("text edited") << call([](TextInputHandler &input) {
        input.reportTextEdited(QStringLiteral("ab"));
    }) << QStringList{"owner textEdited ab", "signal textEdited ab"};
    // The text goes by reference, so the plus sign the owner adds is part of what the signal
    // hears.
    QTest::newRow("pasting") << call([](TextInputHandler &input) {
        QString text = QStringLiteral("xy");
        input.reportPasting(text);
    }) << QStringList{"owner pasting xy", "signal pasting xy+"};
}

// The owner hears first, by direct call, and its changes reach the signal.
void tst_TextInputHandler::ownerHearsEachNotificationBeforeItsSignal()
{
    QFETCH(Action, action);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    FakeOwner owner(log, editor);
    input.setOwner(&owner);
    logSignals(input, log);

    action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::nothingFollowsOnceTheOwnerDeletedTheTextBox_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("deletesOn");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("key down") << press(Qt::Key_A, QStringLiteral("a")) << "keyDown"
                              << QStringList{"owner keyDown 65 0"};
    // The list stops at the notification that deletes: keyDown is heard by both, keyPress by the
    // owner alone. The signal hears 65, not 66, as this owner changes nothing.
    QTest::newRow("key press") << press(Qt::Key_A, QStringLiteral("a")) << "keyPress"
                               << QStringList{"owner keyDown 65 0", "signal keyDown 65 0",
                                              "owner keyPress 97"};
    // Backspace carries a character, code 8, so it too goes through keyPress and has to stop
    // there.
    QTest::newRow("key press of a control code")
        << press(Qt::Key_Backspace, QStringLiteral("\b")) << "keyPress"
        << QStringList{"owner keyDown 8 0", "signal keyDown 8 0", "owner keyPress 8"};
    // Of the two characters committed, the b must not be reported once the a has led to the
    // deletion.
    QTest::newRow("committed text")
        << commit(QStringLiteral("ab")) << "keyPress" << QStringList{"owner keyPress 97"};
    // Neither the mouseUp signal nor the click that a left release would bring may follow.
    QTest::newRow("mouse up") << mouse(QEvent::MouseButtonRelease, Qt::LeftButton) << "mouseUp"
                              << QStringList{"owner mouseUp 1 0"};
    QTest::newRow("focus out") << focus(QEvent::FocusOut, Qt::TabFocusReason) << "lostFocus"
                               << QStringList{"owner lostFocus"};
}

// A host may delete its control, and so the text box, from any event.
void tst_TextInputHandler::nothingFollowsOnceTheOwnerDeletedTheTextBox()
{
    QFETCH(Action, action);
    QFETCH(QString, deletesOn);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    FakeOwner owner(log, editor);
    owner.changes = false;
    owner.deletesTheBoxOn = deletesOn;
    input.setOwner(&owner);
    logSignals(input, log);
    editor.calls.clear(); // the listeners asked for reports

    action(input, editor);

    QCOMPARE(log, heard);
    // Makes sure that the deletion did take place. The empty calls below then show that the
    // handler asked nothing of the text box.
    QVERIFY(!editor.box);
    QCOMPARE(editor.calls, QStringList());
}

void tst_TextInputHandler::mouseReportsButtonAndShiftMasksInTwips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("heard");

    const int down = QEvent::MouseButtonPress;
    const int left = Qt::LeftButton;
    QTest::newRow("left down") << down << left << left << 0 << "mouseDown 1 0";
    QTest::newRow("Shift+left down")
        << down << left << left << int(Qt::ShiftModifier) << "mouseDown 1 1";
    QTest::newRow("right down") << down << int(Qt::RightButton) << int(Qt::RightButton) << 0
                                << "mouseDown 2 0";
    // The middle button is 4, not 3, since buttons are bits of a mask. Control is 2 in the shift
    // mask.
    QTest::newRow("Ctrl+middle down") << down << int(Qt::MiddleButton) << int(Qt::MiddleButton)
                                      << int(Qt::ControlModifier) << "mouseDown 4 2";
    // After a release the button is no longer among those held, so the report has to come from the
    // event's own button: left gives 1 although buttons is 0.
    QTest::newRow("left up") << int(QEvent::MouseButtonRelease) << left << 0 << 0 << "mouseUp 1 0";
    // A move has no button of its own, so the held ones are combined: left 1 and right 2 give 3.
    // Alt is 4 in the shift mask.
    QTest::newRow("Alt+move, left and right held")
        << int(QEvent::MouseMove) << int(Qt::NoButton) << int(Qt::LeftButton | Qt::RightButton)
        << int(Qt::AltModifier) << "mouseMove 3 4";
}

void tst_TextInputHandler::mouseReportsButtonAndShiftMasksInTwips()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, buttons);
    QFETCH(int, modifiers);
    QFETCH(QString, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    const auto logMouse = [&log](const char *name) {
        return [&log, name](qint16 &b, qint16 &s, float &x, float &y) {
            log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(b).arg(s);
            log << QStringLiteral("at %1 %2").arg(x).arg(y);
        };
    };
    QObject::connect(&input, &TextInputHandler::mouseDown, logMouse("mouseDown"));
    QObject::connect(&input, &TextInputHandler::mouseMove, logMouse("mouseMove"));
    QObject::connect(&input, &TextInputHandler::mouseUp, logMouse("mouseUp"));

    // The position the text box hands over counts, not the event's own.
    const QPointF onBox(10, 5);
    // Its 70, 80 differs from the 10, 5 on the box, so using the wrong position would fail the
    // comparison.
    const QMouseEvent event(QEvent::Type(type), QPointF(70, 80), QPointF(70, 80),
                            Qt::MouseButton(button), Qt::MouseButtons(buttons),
                            Qt::KeyboardModifiers(modifiers));
    if (type == QEvent::MouseButtonPress)
        input.handleMousePress(event, onBox);
    else if (type == QEvent::MouseMove)
        input.handleMouseMove(event, onBox);
    else
        input.handleMouseRelease(event, onBox, true);

    QCOMPARE(
        log,
        (QStringList{
            heard,
            QStringLiteral("at %1 %2").arg(float(twips(onBox.x()))).arg(float(twips(onBox.y())))}));
}

void tst_TextInputHandler::clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QStringList>("heard");

    using enum QEvent::Type;
    const Action leftDown = mouse(MouseButtonPress, Qt::LeftButton);
    const Action leftUp = mouse(MouseButtonRelease, Qt::LeftButton);
    const Action leftDouble = mouse(MouseButtonDblClick, Qt::LeftButton);
    const Action rightDown = mouse(MouseButtonPress, Qt::RightButton);
    const Action rightUp = mouse(MouseButtonRelease, Qt::RightButton);
    const Action rightDouble = mouse(MouseButtonDblClick, Qt::RightButton);

    QTest::newRow("left click") << QList<Action>{leftDown, leftUp} << QStringList{"click"};
    // The false says that the release fell outside the box, so no click comes of it.
    QTest::newRow("left released outside")
        << QList<Action>{leftDown, mouse(MouseButtonRelease, Qt::LeftButton, false)}
        << QStringList();
    QTest::newRow("right click") << QList<Action>{rightDown, rightUp} << QStringList();
    // Qt delivers a double click as press, release, double click, release. The first release
    // clicks; the second merely ends the double click and is swallowed.
    QTest::newRow("double click") << QList<Action>{leftDown, leftUp, leftDouble, leftUp}
                                  << QStringList{"click", "doubleClick"};
    // One release is swallowed and no more, so the next left click is heard again.
    QTest::newRow("a click after a double click")
        << QList<Action>{leftDown, leftUp, leftDouble, leftUp, leftDown, leftUp}
        << QStringList{"click", "doubleClick", "click"};
    // A double click of the right button is not reported, and it must not cause the release of the
    // left click that follows to be swallowed.
    QTest::newRow("right double click, then a left click")
        << QList<Action>{rightDown, rightUp, rightDouble, rightUp, leftDown, leftUp}
        << QStringList{"click"};
}

void tst_TextInputHandler::clickIsALeftReleaseOverTheBoxThatEndsNoDoubleClick()
{
    QFETCH(QList<Action>, actions);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::click, [&log] { log << QStringLiteral("click"); });
    QObject::connect(&input, &TextInputHandler::doubleClick,
                     [&log] { log << QStringLiteral("doubleClick"); });

    // One handler takes the whole list, as it has to remember a double click until the release
    // that ends it.
    for (const Action &action : actions)
        action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::onlyFocusMovesInsideTheWindowAreReported_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QStringList>("heard");

    using enum QEvent::Type;
    // Qt gives this reason when a whole window gains or loses activation, not when the focus moves
    // between widgets.
    const Action windowIn = focus(FocusIn, Qt::ActiveWindowFocusReason);
    const Action windowOut = focus(FocusOut, Qt::ActiveWindowFocusReason);

    QTest::newRow("Tab") << QList<Action>{focus(FocusIn, Qt::TabFocusReason),
                                          focus(FocusOut, Qt::TabFocusReason)}
                         << QStringList{"gotFocus", "lostFocus"};
    QTest::newRow("a click, then code") << QList<Action>{focus(FocusIn, Qt::MouseFocusReason),
                                                         focus(FocusOut, Qt::OtherFocusReason)}
                                        << QStringList{"gotFocus", "lostFocus"};
    // A popup takes the focus for a while, and neither the loss nor the return is reported.
    QTest::newRow("a popup menu") << QList<Action>{focus(FocusOut, Qt::PopupFocusReason),
                                                   focus(FocusIn, Qt::PopupFocusReason)}
                                  << QStringList();
    // A loss by a change of window is held back, and coming back with the focus cancels it.
    QTest::newRow("another window and back") << QList<Action>{windowOut, windowIn} << QStringList();
    // With no earlier loss to cancel, the same event counts as a real arrival.
    QTest::newRow("the window's first activation")
        << QList<Action>{windowIn} << QStringList{"gotFocus"};
    // Qt moves the focus of an inactive window without focus events.
    QTest::newRow("focus moved on while another window was active")
        << QList<Action>{windowOut, windowActivated(false)} << QStringList{"lostFocus"};
    // True says that the text box still has the focus when its window is active again. With false,
    // as in the row above, the loss that was held back is reported at last.
    QTest::newRow("focus kept while another window was active")
        << QList<Action>{windowOut, windowActivated(true), windowIn} << QStringList();
    // Nothing was held back, so there is no loss to report even though the text box is without the
    // focus.
    QTest::newRow("activation without leaving")
        << QList<Action>{windowActivated(false)} << QStringList();
}

void tst_TextInputHandler::onlyFocusMovesInsideTheWindowAreReported()
{
    QFETCH(QList<Action>, actions);
    QFETCH(QStringList, heard);

    FakeEditor editor;
    TextInputHandler input(editor);
    QStringList log;
    QObject::connect(&input, &TextInputHandler::gotFocus,
                     [&log] { log << QStringLiteral("gotFocus"); });
    QObject::connect(&input, &TextInputHandler::lostFocus,
                     [&log] { log << QStringLiteral("lostFocus"); });

    for (const Action &action : actions)
        action(input, editor);

    QCOMPARE(log, heard);
}

void tst_TextInputHandler::editMenuEntriesFollowWhatTheTextBoxCanDo_data()
{
    QTest::addColumn<QStringList>("available");

    QTest::newRow("nothing") << QStringList();
    QTest::newRow("copy and select all") << QStringList{"Copy", "SelectAll"};
    QTest::newRow("everything") << kEditActionNames;
}

// Each entry is enabled when the text box can do it, and runs it.
void tst_TextInputHandler::editMenuEntriesFollowWhatTheTextBoxCanDo()
{
    QFETCH(QStringList, available);

    FakeEditor editor;
    // Set before the menu is built, as the enabled state of its entries depends on it.
    editor.available = available;
    TextInputHandler input(editor);
    const std::unique_ptr<QMenu> menu(input.createEditMenu());

    qsizetype entries = 0;
    QStringList ran;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++entries;
        editor.calls.clear();
        // A disabled action ignores trigger(), so it must record no call, and an enabled one must
        // record exactly one.
        action->trigger();
        QCOMPARE(editor.calls.size(), action->isEnabled() ? 1 : 0);
        ran << editor.calls;
    }
    // Counted so that an entry absent from the menu is noticed, since a disabled one leaves no
    // trace in ran.
    QCOMPARE(entries, kEditActionNames.size());
    // The names in available have to be in menu order, as ran is filled in that order.
    QStringList expected;
    for (const QString &name : available)
        expected << QStringLiteral("run ") + name;
    QCOMPARE(ran, expected);
}

void tst_TextInputHandler::aListenerMakesTheTextBoxReport_data()
{
    QTest::addColumn<Action>("listen");
    QTest::addColumn<QStringList>("calls");

    // Connecting is enough: the text need not change for the handler to ask the text box for
    // reports.
    QTest::newRow("to textChanged") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::textChanged, [] {});
    }) << QStringList{"report changes"};
    QTest::newRow("to textEdited") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::textEdited, [](const QString &) {});
    }) << QStringList{"report edits"};
    // The owner hears by direct call and makes no connection, so it asks for reports with a call
    // of its own.
    QTest::newRow("the owner to changes")
        << call([](TextInputHandler &input) { input.watchTextChanges(); })
        << QStringList{"report changes"};
    QTest::newRow("the owner to edits")
        << call([](TextInputHandler &input) { input.watchEdits(); }) << QStringList{"report edits"};
    // keyPress comes from the key events themselves, so listening to it asks nothing of the text
    // box.
    QTest::newRow("to keyPress only") << call([](TextInputHandler &input) {
        QObject::connect(&input, &TextInputHandler::keyPress, [](qint16 &) {});
    }) << QStringList();
}

// A text box reports changes only once somebody listens, so that a form of many pays nothing.
void tst_TextInputHandler::aListenerMakesTheTextBoxReport()
{
    QFETCH(Action, listen);
    QFETCH(QStringList, calls);

    FakeEditor editor;
    TextInputHandler input(editor);
    listen(input, editor);
    QCOMPARE(editor.calls, calls);
}

QTEST_MAIN(tst_TextInputHandler)
#include "tst_textinputhandler.moc"
