// Long: the single-line editor's classic key, paste, input-method and
// selection behaviour, each against a real QLineEdit, case by case. The
// input handling's own rules, which need no real editor, are in
// tst_textinputhandler.

#include "LineEditor_p.h"
#include "UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace TextKit;

namespace {

// Records every keyPress and, when `from` comes by, hands back `to`
// (`from` -1 matches every code, 0 none). Disconnects when it goes out of scope.
struct KeyPressHandler
{
    KeyPressHandler(LineEditor *box, int from = 0, int to = 0)
    {
        // The lambda holds `this`, so the object must stay where it was built; its QObject member
        // rules out copies. Using `context` as receiver ends the connection when the handler is
        // destroyed.
        QObject::connect(&box->input(), &TextInputHandler::keyPress, &context,
                         [=, this](qint16 &keyAscii) {
                             // Both records are taken before the code is changed, so `codes` lists
                             // what the box offered and not what it got back.
                             codes.append(keyAscii);
                             textBefore.append(box->text());
                             if (from == -1 || (from != 0 && keyAscii == from))
                                 keyAscii = qint16(to);
                         });
    }

    QList<int> codes;
    QStringList textBefore;
    // Last member, hence destroyed first: the connection is gone before the two lists it writes
    // to.
    QObject context;
};

// Delivers the whole text in one event, as an input method does, without key events. sendEvent()
// returns after the box has handled it, so the caller can check the text straight away.
void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class tst_LineEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void raisesKeyPressBeforeInserting();
    void insertsWhatKeyPressLeaves_data();
    void insertsWhatKeyPressLeaves();
    void filtersControlKeys_data();
    void filtersControlKeys();
    void doesNotFilterPasteFromTheMenu();
    void filtersInputMethodCommits_data();
    void filtersInputMethodCommits();
    void holdsTheMaximumLength_data();
    void holdsTheMaximumLength();
    void limitsOnlyWhatTheUserAdds_data();
    void limitsOnlyWhatTheUserAdds();
    void neverCutsTextSetByCode();
    void zeroMaximumLengthMeansNoLimit();
    void lockedRaisesKeyPressButInsertsNothing_data();
    void lockedRaisesKeyPressButInsertsNothing();
    void raisesDoubleClick();
    void reportsFocusMoves();
    void pairsKeyDownAndUpOfShiftedKeys();
    void hostCodeHasItsOwnEffect_data();
    void hostCodeHasItsOwnEffect();
    void typesCharactersBeyond16Bits_data();
    void typesCharactersBeyond16Bits();
    void unusedKeysReachTheWindow_data();
    void unusedKeysReachTheWindow();
    void offersEveryPasteFirst_data();
    void offersEveryPasteFirst();
    void windowSwitchesAreNoFocusMoves();
    void focusMovedWhileInactiveIsLostOnReturn();
    void showsASpanishEditMenu_data();
    void showsASpanishEditMenu();

private:
    bool clipboardHolds(const QString &text);

    // Parent of both boxes and so their owner. The two pointers below are valid from init() to
    // cleanup(), which run around every data row, so no text, limit or lock carries over to the
    // next.
    std::unique_ptr<QWidget> m_window;
    LineEditor *m_box = nullptr;
    LineEditor *m_other = nullptr;
};

void tst_LineEditor::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new LineEditor;
    m_other = new LineEditor;
    layout->addWidget(m_box);
    layout->addWidget(m_other);
    m_window->resize(200, 80);
    m_window->show();
    // Keys sent straight to a box would arrive without this, but the tests on focus moves need a
    // window that is really active and a known starting point, with the focus in m_box.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    QTRY_VERIFY(m_box->hasFocus());
}

void tst_LineEditor::cleanup()
{
    m_window.reset();
}

namespace {

// A window that records the keys its children let through.
class KeyCatcher : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// A menu text can carry its shortcut after a tab character; cutting there keeps the comparison to
// the caption, with its & still in place. Separators come out as "-".
QStringList menuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text().section(u'\t', 0, 0));
    return texts;
}

// The caption must match with its &, as in "&Pegar". The action still belongs to the menu, so it
// may be used only while the menu lives; null means that no caption matched.
QAction *menuAction(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Reads the text back because some platforms drop it, in which case the callers skip. On true the
// text stays in the clipboard, ready for the paste under test.
bool tst_LineEditor::clipboardHolds(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    return QGuiApplication::clipboard()->text() == text;
}

void tst_LineEditor::raisesKeyPressBeforeInserting()
{
    KeyPressHandler handler(m_box);
    QTest::keyClicks(m_box, QStringLiteral("abc"));

    QCOMPARE(handler.codes, (QList<int>{97, 98, 99}));
    // What the box held at each signal: nothing before the a, "a" before the b, "ab" before the c.
    // The signal therefore comes ahead of the insertion.
    QCOMPARE(handler.textBefore,
             (QStringList{QString(), QStringLiteral("a"), QStringLiteral("ab")}));
    QCOMPARE(m_box->text(), QStringLiteral("abc"));
}

void tst_LineEditor::insertsWhatKeyPressLeaves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every key refused") << -1 << 0 << QString();
    QTest::newRow("'a' refused") << 97 << 0 << QStringLiteral("bc");
    // Only the 97 is swapped, so "abc" turns into "Bbc". The B that goes in is not offered again,
    // which is why the test expects the same three codes in every row.
    QTest::newRow("'a' becomes 'B'") << 97 << 66 << QStringLiteral("Bbc");
}

void tst_LineEditor::insertsWhatKeyPressLeaves()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);

    KeyPressHandler handler(m_box, from, to);
    QTest::keyClicks(m_box, QStringLiteral("abc"));

    QCOMPARE(handler.codes, (QList<int>{97, 98, 99}));
    QCOMPARE(m_box->text(), expected);
}

void tst_LineEditor::filtersControlKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("to"); // -1 leaves the code alone
    QTest::addColumn<QString>("expected");

    const int ctrl = int(Qt::ControlModifier);
    // Each row starts from "ab" with the cursor at the end. A code handed back unchanged does the
    // key's usual work, 0 cancels it, and another code acts in its place: Backspace turned into
    // 120 types an x, giving "abx", and Ctrl+V turned into 8 deletes the b.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8 << -1 << QStringLiteral("a");
    QTest::newRow("Backspace refused")
        << int(Qt::Key_Backspace) << 0 << 8 << 0 << QStringLiteral("ab");
    QTest::newRow("Backspace becomes 'x'")
        << int(Qt::Key_Backspace) << 0 << 8 << 120 << QStringLiteral("abx");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << 22 << -1 << QStringLiteral("abxy");
    QTest::newRow("Ctrl+V refused") << int(Qt::Key_V) << ctrl << 22 << 0 << QStringLiteral("ab");
    QTest::newRow("Ctrl+V becomes Backspace")
        << int(Qt::Key_V) << ctrl << 22 << 8 << QStringLiteral("a");
}

void tst_LineEditor::filtersControlKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(int, to);
    QFETCH(QString, expected);

    // The clipboard has to hold "xy" before the key is sent. A refused Ctrl+V needs it too, since
    // an empty clipboard would leave "ab" whether the refusal worked or not.
    if (key == Qt::Key_V && !clipboardHolds(QStringLiteral("xy")))
        QSKIP("the clipboard of this platform does not keep text");
    m_box->setText(QStringLiteral("ab"));
    // For -1 the handler swaps the code for itself, which is the same as leaving it alone.
    KeyPressHandler handler(m_box, code, to == -1 ? code : to);
    QTest::keyClick(m_box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(handler.codes, QList<int>{code});
    QCOMPARE(m_box->text(), expected);
}

void tst_LineEditor::doesNotFilterPasteFromTheMenu()
{
    if (!clipboardHolds(QStringLiteral("xy")))
        QSKIP("the clipboard of this platform does not keep text");
    // Refuses every code, so a paste that went through keyPress would leave the box empty.
    KeyPressHandler handler(m_box, -1, 0);
    m_box->paste(); // what the context menu's Paste does

    QCOMPARE(m_box->text(), QStringLiteral("xy"));
    QVERIFY(handler.codes.isEmpty());
}

void tst_LineEditor::filtersInputMethodCommits_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("expected");

    // One commit of two characters raises two key presses, each with its own code: 241 for ñ and
    // 120 for x. Refusing one must not take the other with it.
    const QString ene = QStringLiteral("ñx");
    QTest::newRow("accepted") << ene << QList<int>{241, 120} << 0 << ene;
    QTest::newRow("n with tilde refused")
        << ene << QList<int>{241, 120} << 241 << QStringLiteral("x");
    QTest::newRow("x refused") << ene << QList<int>{241, 120} << 120 << QStringLiteral("ñ");
    // A letter without a place in the code page comes as its Unicode value, 1078 for ж, and still
    // goes in when accepted.
    QTest::newRow("letter outside the code page")
        << QStringLiteral("жa") << QList<int>{1078, 97} << 0 << QStringLiteral("жa");
}

void tst_LineEditor::filtersInputMethodCommits()
{
    QFETCH(QString, committed);
    QFETCH(QList<int>, codes);
    QFETCH(int, refused);
    QFETCH(QString, expected);

    KeyPressHandler handler(m_box, refused, 0);
    commit(m_box, committed);

    QCOMPARE(handler.codes, codes);
    QCOMPARE(m_box->text(), expected);
}

void tst_LineEditor::holdsTheMaximumLength_data()
{
    QTest::addColumn<bool>("byInputMethod");

    QTest::newRow("typing") << false;
    QTest::newRow("input-method commit") << true;
}

void tst_LineEditor::holdsTheMaximumLength()
{
    QFETCH(bool, byInputMethod);

    m_box->setMaximumLength(3);
    QCOMPARE(m_box->maximumLength(), 3);
    if (byInputMethod)
        commit(m_box, QStringLiteral("abcde"));
    else
        QTest::keyClicks(m_box, QStringLiteral("abcde"));
    QCOMPARE(m_box->text(), QStringLiteral("abc"));

    // A full box takes nothing more, however it is typed.
    commit(m_box, QStringLiteral("f"));
    QTest::keyClick(m_box, Qt::Key_G);
    QCOMPARE(m_box->text(), QStringLiteral("abc"));
}

void tst_LineEditor::limitsOnlyWhatTheUserAdds_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before"); // set by code, then wholly selected or not
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");

    const QString emoji = QStringLiteral("\U0001F600");
    // Five cases for each of four ways in, so that typing, commits and both kinds of paste keep to
    // one and the same limit.
    for (const char *way : {"typing", "commit", "Ctrl+V", "menu"}) {
        QTest::addRow("%s: fills up", way) << way << "" << false << 3 << "abcde"
                                           << "abc";
        // Lengths count UTF-16 units. "ab" leaves room for two; the x takes one, and the emoji
        // needs two, so it is dropped whole instead of being split: "abx".
        QTest::addRow("%s: ends in an emoji", way)
            << way << "ab" << false << 4 << QStringLiteral("x") + emoji << "abx";
        // Here the same two units are both free, so the emoji fits exactly.
        QTest::addRow("%s: emoji with room", way)
            << way << "ab" << false << 4 << emoji << QStringLiteral("ab") + emoji;
        // Text set by code may be longer than the limit. It then leaves no room for more, but
        // nothing of it is cut either.
        QTest::addRow("%s: longer text takes nothing", way) << way << "abcdef" << false << 3 << "g"
                                                            << "abcdef";
        // The selected text goes first and frees its room: six letters leave, and three of the
        // four new ones fit.
        QTest::addRow("%s: replaces a longer selection", way)
            << way << "abcdef" << true << 3 << "xyzw"
            << "xyz";
    }
}

void tst_LineEditor::limitsOnlyWhatTheUserAdds()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(bool, selected);
    QFETCH(int, maximum);
    QFETCH(QString, added);
    QFETCH(QString, expected);

    // Code may put in more than the maximum allows, so some rows start with six letters and a
    // limit of three.
    m_box->setText(before);
    m_box->setMaximumLength(maximum);
    if (selected)
        m_box->selectAll();
    if (way == QStringLiteral("typing")) {
        UserInput::type(m_box, added);
    } else if (way == QStringLiteral("commit")) {
        UserInput::commit(m_box, added);
    } else {
        // Only the two pasting ways get here, so typing and commits are tested even where the
        // clipboard keeps nothing.
        if (!UserInput::holdInClipboard(added))
            QSKIP("the clipboard of this platform does not keep text");
        if (way == QStringLiteral("Ctrl+V"))
            UserInput::pasteByKey(m_box);
        else
            QVERIFY(UserInput::pasteFromMenu(m_box));
    }
    QCOMPARE(m_box->text(), expected);
}

void tst_LineEditor::neverCutsTextSetByCode()
{
    m_box->setMaximumLength(3);
    m_box->setText(QStringLiteral("abcdef"));
    QCOMPARE(m_box->text(), QStringLiteral("abcdef"));
    // Lowering the limit below the present length leaves the text as it is; the new limit counts
    // only for what the user adds later.
    m_box->setMaximumLength(2);
    QCOMPARE(m_box->text(), QStringLiteral("abcdef"));
    QCOMPARE(m_box->maximumLength(), 2);
}

void tst_LineEditor::zeroMaximumLengthMeansNoLimit()
{
    m_box->setMaximumLength(3);
    // Zero must lift a limit that was in force, and not merely mean that none was ever set.
    m_box->setMaximumLength(0);
    QCOMPARE(m_box->maximumLength(), 0);

    // Beyond QLineEdit's own default of 32767: set by code, typed, committed
    // and pasted past it.
    m_box->setText(QString(40000, u'a'));
    QTest::keyClick(m_box, Qt::Key_B);
    commit(m_box, QStringLiteral("c"));
    // The 40000 set by code, one typed and one committed.
    QCOMPARE(m_box->text().size(), 40002);
    QVERIFY(m_box->text().endsWith(QStringLiteral("bc")));

    // A box whose limit was never touched must be just as free. It starts one short of QLineEdit's
    // default, so the b reaches 32767, the c passes it, and the committed d makes 32769.
    auto *fresh = new LineEditor(m_box->parentWidget());
    fresh->setText(QString(32766, u'a'));
    fresh->end(false);
    QTest::keyClicks(fresh, QStringLiteral("bc"));
    commit(fresh, QStringLiteral("d"));
    QCOMPARE(fresh->text().size(), 32769);
    QVERIFY(fresh->text().endsWith(QStringLiteral("bcd")));

    // A third box, so that a single paste has to carry all 40000 characters past the default. It
    // comes last because the skip ends the test, and the checks above need no clipboard.
    auto *pasted = new LineEditor(m_box->parentWidget());
    QGuiApplication::clipboard()->setText(QString(40000, u'p'));
    if (QGuiApplication::clipboard()->text().size() != 40000)
        QSKIP("the clipboard of this platform does not keep text");
    QTest::keyClick(pasted, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pasted->text().size(), 40000);
}

void tst_LineEditor::lockedRaisesKeyPressButInsertsNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("to"); // -1 leaves the codes alone
    QTest::addColumn<QList<int>>("codes");

    // The codes are the same whether the host changes them or not: a locked box still tells the
    // host about each key, and whatever comes back has no effect.
    QTest::newRow("typing") << QStringLiteral("type") << -1 << QList<int>{97, 98};
    QTest::newRow("typing with codes changed to 'B'")
        << QStringLiteral("type") << 66 << QList<int>{97, 98};
    QTest::newRow("Backspace") << QStringLiteral("backspace") << -1 << QList<int>{8};
    // A refused deletion would look the same as a locked one; turning the Backspace into a letter
    // shows that the lock also stops what the host puts in its place.
    QTest::newRow("Backspace changed to 'B'") << QStringLiteral("backspace") << 66 << QList<int>{8};
    QTest::newRow("input-method commit") << QStringLiteral("commit") << -1 << QList<int>{97, 98};
}

void tst_LineEditor::lockedRaisesKeyPressButInsertsNothing()
{
    QFETCH(QString, way);
    QFETCH(int, to);
    QFETCH(QList<int>, codes);

    m_box->setText(QStringLiteral("fijo"));
    m_box->setReadOnly(true);
    // With -1 the handler only records, since its `from` of 0 matches nothing. Otherwise it
    // changes every code to `to`.
    KeyPressHandler handler(m_box, to == -1 ? 0 : -1, to);
    if (way == u"type")
        QTest::keyClicks(m_box, QStringLiteral("ab"));
    else if (way == u"backspace")
        QTest::keyClick(m_box, Qt::Key_Backspace);
    else
        commit(m_box, QStringLiteral("ab"));

    QCOMPARE(handler.codes, codes);
    QCOMPARE(m_box->text(), QStringLiteral("fijo"));
}

void tst_LineEditor::raisesDoubleClick()
{
    QSignalSpy click(&m_box->input(), &TextInputHandler::click);
    QSignalSpy doubleClick(&m_box->input(), &TextInputHandler::doubleClick);

    // Press, release, double click, release: one click, then the double click.
    QTest::mouseClick(m_box, Qt::LeftButton);
    QTest::mouseDClick(m_box, Qt::LeftButton);
    QTest::mouseRelease(m_box, Qt::LeftButton);
    // The release that ends the double click must not count as a second click.
    QCOMPARE(click.size(), 1);
    QCOMPARE(doubleClick.size(), 1);

    // A later single click is a click again.
    QTest::mouseClick(m_box, Qt::LeftButton);
    // Whatever holds back that click must be cleared by then, or this one would go missing.
    QCOMPARE(click.size(), 2);
    QCOMPARE(doubleClick.size(), 1);
}

void tst_LineEditor::reportsFocusMoves()
{
    // Both boxes write to one list, which is how the order between them shows: the box that loses
    // the focus reports before the one that gets it.
    QStringList events;
    QObject guard; // cleanup() moves the focus again
    connect(&m_box->input(), &TextInputHandler::gotFocus, &guard,
            [&] { events << QStringLiteral("box got"); });
    connect(&m_box->input(), &TextInputHandler::lostFocus, &guard,
            [&] { events << QStringLiteral("box lost"); });
    connect(&m_other->input(), &TextInputHandler::gotFocus, &guard,
            [&] { events << QStringLiteral("other got"); });
    connect(&m_other->input(), &TextInputHandler::lostFocus, &guard,
            [&] { events << QStringLiteral("other lost"); });

    m_other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_other->hasFocus());
    QCOMPARE(events, (QStringList{QStringLiteral("box lost"), QStringLiteral("other got")}));

    m_box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(m_box->hasFocus());
    QCOMPARE(events, (QStringList{QStringLiteral("box lost"), QStringLiteral("other got"),
                                  QStringLiteral("other lost"), QStringLiteral("box got")}));
}

void tst_LineEditor::pairsKeyDownAndUpOfShiftedKeys()
{
    QList<int> downs;
    QList<int> ups;
    QObject guard;
    connect(&m_box->input(), &TextInputHandler::keyDown, &guard,
            [&](qint16 &code, qint16 &) { downs.append(code); });
    connect(&m_box->input(), &TextInputHandler::keyUp, &guard,
            [&](qint16 &code, qint16 &) { ups.append(code); });

    // Shift+2 on a Spanish keyboard as X11 delivers it, Shift let go first.
    const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                             quint32 keycode, const QString &text) {
        QKeyEvent event(type, key, modifiers, keycode, 0, 0, text);
        QApplication::sendEvent(m_box, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, QString());
    send(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, QStringLiteral("\""));
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 50, QString());
    send(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, 11, QStringLiteral("2"));
    send(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, 47, QStringLiteral("ñ"));
    send(QEvent::KeyRelease, Qt::Key_Ntilde, Qt::NoModifier, 47, QStringLiteral("ñ"));

    // The press of the quotation mark must give 50, the code of the 2 key, and not a code for the
    // mark; its release must then match. Shift is 16 and Ñ is 192 on both sides.
    QCOMPARE(downs, (QList<int>{16, 50, 192}));
    QCOMPARE(ups, (QList<int>{16, 50, 192}));
    // The inserted text comes from the events and not from the key codes, so the mark appears
    // although the code was that of the 2 key.
    QCOMPARE(m_box->text(), QStringLiteral("\"ñ"));
}

void tst_LineEditor::hostCodeHasItsOwnEffect_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");

    // The x becomes code 8 and deletes the c, and the x itself never appears. This must hold for a
    // committed letter as well, where there is no key event to replace.
    QTest::newRow("letter becomes Backspace")
        << QStringLiteral("type") << 8 << QStringLiteral("ab");
    QTest::newRow("committed letter becomes Backspace")
        << QStringLiteral("commit") << 8 << QStringLiteral("ab");
    // Code 1 is Ctrl+A. The text stays "abc", so only the selection can show that the code took
    // effect.
    QTest::newRow("letter becomes Ctrl+A, selecting all")
        << QStringLiteral("type") << 1 << QStringLiteral("abc");
}

void tst_LineEditor::hostCodeHasItsOwnEffect()
{
    QFETCH(QString, way);
    QFETCH(int, to);
    QFETCH(QString, expected);

    m_box->setText(QStringLiteral("abc"));
    KeyPressHandler handler(m_box, 120, to); // 'x'
    if (way == u"type")
        QTest::keyClick(m_box, Qt::Key_X);
    else
        commit(m_box, QStringLiteral("x"));

    QCOMPARE(handler.codes, QList<int>{120});
    QCOMPARE(m_box->text(), expected);
    QCOMPARE(m_box->hasSelectedText(), to == 1);
}

void tst_LineEditor::typesCharactersBeyond16Bits_data()
{
    QTest::addColumn<int>("to"); // below 0 leaves the code alone
    QTest::addColumn<QString>("expected");

    const QString smiley = QStringLiteral("😀");
    // The emoji takes two UTF-16 units, but the host gets one key press for it. Accepting,
    // refusing or changing that single code decides about both units together.
    QTest::newRow("accepted") << -1 << QStringLiteral("a") + smiley;
    QTest::newRow("refused") << 0 << QStringLiteral("a");
    QTest::newRow("becomes 'B'") << 66 << QStringLiteral("aB");
    QTest::newRow("accepted, no room for it whole") << -2 << QStringLiteral("a");
}

void tst_LineEditor::typesCharactersBeyond16Bits()
{
    QFETCH(int, to);
    QFETCH(QString, expected);

    m_box->setText(QStringLiteral("a"));
    if (to == -2)
        m_box->setMaximumLength(2); // one unit left: half a character never goes in
    // The two negative values only pick a row's set-up, so for them the handler just records; 0
    // and 66 are handed back for every code.
    KeyPressHandler handler(m_box, to < 0 ? 0 : -1, to);
    // Built by hand because the character's code does not fit in 16 bits; the text carries it as a
    // surrogate pair.
    QKeyEvent press(QEvent::KeyPress, 0x1F600, Qt::NoModifier, QStringLiteral("😀"));
    QApplication::sendEvent(m_box, &press);

    // One key press for the whole character, a code beyond the code page.
    QCOMPARE(handler.codes.size(), 1);
    // Only the range is checked, as the signal's qint16 cannot hold the character's full value.
    QVERIFY(handler.codes.front() > 255);
    QCOMPARE(m_box->text(), expected);
}

void tst_LineEditor::unusedKeysReachTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("zeroKeyCode");
    QTest::addColumn<bool>("zeroKeyAscii");
    QTest::addColumn<bool>("reaches");

    // Refusing the character of Esc still lets the key through to the window, where a dialog may
    // want it. Setting the key code to zero in keyDown stops it altogether.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << false << true;
    QTest::newRow("Esc that key press refuses") << int(Qt::Key_Escape) << false << true << true;
    QTest::newRow("Esc that key down takes") << int(Qt::Key_Escape) << true << false << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << false << true;
    QTest::newRow("Enter that key down takes") << int(Qt::Key_Return) << true << false << false;
    QTest::newRow("F4") << int(Qt::Key_F4) << false << false << true;
    QTest::newRow("letter") << int(Qt::Key_A) << false << false << false;
    // A refused letter still counts as used by the box; otherwise the window would get a key that
    // the host had just turned down.
    QTest::newRow("letter that key press refuses") << int(Qt::Key_A) << false << true << false;
    // The box moves its cursor with this key, so nothing is left for the window.
    QTest::newRow("Left") << int(Qt::Key_Left) << false << false << false;
}

void tst_LineEditor::unusedKeysReachTheWindow()
{
    QFETCH(int, key);
    QFETCH(bool, zeroKeyCode);
    QFETCH(bool, zeroKeyAscii);
    QFETCH(bool, reaches);

    // Takes the place of the usual window because its keyPressEvent() records. The box is its
    // child and goes with it.
    KeyCatcher window;
    auto *box = new LineEditor(&window);
    box->setText(QStringLiteral("ab"));
    if (zeroKeyCode)
        connect(&box->input(), &TextInputHandler::keyDown, &window,
                [](qint16 &code, qint16 &) { code = 0; });
    if (zeroKeyAscii)
        connect(&box->input(), &TextInputHandler::keyPress, &window,
                [](qint16 &code) { code = 0; });

    QTest::keyClick(box, Qt::Key(key));

    QCOMPARE(window.keys, reaches ? QList<int>{key} : QList<int>());
}

void tst_LineEditor::offersEveryPasteFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("expected");

    // The three ways replace the selected "bc" in "abc": the clipboard's "xy" gives "axy", a
    // changed "Z" gives "aZ", and an emptied text leaves everything alone.
    for (const char *way : {"Ctrl+V", "Shift+Insert", "menu"}) {
        const QString name = QString::fromLatin1(way);
        QTest::addRow("%s, refused", way) << name << QString() << QStringLiteral("abc");
        QTest::addRow("%s, changed", way) << name << QStringLiteral("Z") << QStringLiteral("aZ");
        QTest::addRow("%s, unchanged", way)
            << name << QStringLiteral("xy") << QStringLiteral("axy");
    }
    // The middle button pastes where it is clicked, here at the end.
    const QString middle = QStringLiteral("middle button");
    QTest::newRow("middle button, refused") << middle << QString() << QStringLiteral("abc");
    QTest::newRow("middle button, changed")
        << middle << QStringLiteral("Z") << QStringLiteral("abcZ");
    QTest::newRow("middle button, unchanged")
        << middle << QStringLiteral("xy") << QStringLiteral("abcxy");
}

void tst_LineEditor::offersEveryPasteFirst()
{
    QFETCH(QString, way);
    QFETCH(QString, handed);
    QFETCH(QString, expected);

    const bool middle = way == u"middle button";
    // The middle button pastes the mouse selection, which is separate from the clipboard and
    // exists only on some platforms.
    const QClipboard::Mode mode = middle ? QClipboard::Selection : QClipboard::Clipboard;
    if (middle && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"), mode);
    if (QGuiApplication::clipboard()->text(mode) != u"xy")
        QSKIP("the clipboard of this platform does not keep text");

    m_box->setText(QStringLiteral("abc"));
    m_box->setSelection(1, 2);
    QStringList offered;
    QObject guard;
    // The text comes by reference: what the handler leaves in it is what gets pasted, and an empty
    // string refuses the paste.
    connect(&m_box->input(), &TextInputHandler::pasting, &guard, [&](QString &text) {
        offered << text;
        text = handed;
    });
    if (way == u"Ctrl+V") {
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(m_box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        // The caller owns the menu that createEditMenu() returns. Triggering the action directly
        // takes the menu's path without opening it.
        std::unique_ptr<QMenu> menu(m_box->createEditMenu());
        menuAction(*menu, QStringLiteral("&Pegar"))->trigger();
    } else {
        // The bottom right corner lies beyond the last letter, so the click puts the cursor at the
        // end and drops the selection. The paste then adds to "abc" and replaces nothing.
        QTest::mouseClick(m_box, Qt::MiddleButton, Qt::NoModifier, m_box->rect().bottomRight());
    }

    // Offered exactly once and with the full text, whichever way it came.
    QCOMPARE(offered, QStringList{QStringLiteral("xy")});
    QCOMPARE(m_box->text(), expected);
    if (handed.isEmpty() && !middle)
        QCOMPARE(m_box->selectedText(), QStringLiteral("bc")); // a refused paste keeps it
}

void tst_LineEditor::windowSwitchesAreNoFocusMoves()
{
    QStringList events;
    QObject guard;
    connect(&m_box->input(), &TextInputHandler::gotFocus, &guard,
            [&] { events << QStringLiteral("got"); });
    connect(&m_box->input(), &TextInputHandler::lostFocus, &guard,
            [&] { events << QStringLiteral("lost"); });

    QWidget otherWindow;
    otherWindow.show();
    QApplication::setActiveWindow(&otherWindow);
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    // The box really loses Qt's focus here, so the empty list further down means that the loss was
    // held back, not that it never took place.
    QTRY_VERIFY(!m_box->hasFocus());
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_VERIFY(m_box->hasFocus());
    QVERIFY(events.isEmpty());

    // A popup menu neither.
    QMenu popup;
    popup.addAction(QStringLiteral("uno"));
    popup.popup(m_box->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(popup.isVisible());
    popup.close();
    QTRY_VERIFY(m_box->hasFocus());
    // Opening and closing a menu must stay as quiet as the switch of windows, or using the edit
    // menu would look to the host like leaving the box.
    QVERIFY(events.isEmpty());

    // A move inside the window does.
    m_other->setFocus(Qt::TabFocusReason);
    // Shows that the box has not gone silent: after all that switching, a real move is still
    // reported, and once.
    QTRY_COMPARE(events, QStringList{QStringLiteral("lost")});
}

void tst_LineEditor::focusMovedWhileInactiveIsLostOnReturn()
{
    QStringList events;
    QObject guard;
    connect(&m_box->input(), &TextInputHandler::lostFocus, &guard,
            [&] { events << QStringLiteral("box lost"); });
    connect(&m_other->input(), &TextInputHandler::gotFocus, &guard,
            [&] { events << QStringLiteral("other got"); });

    QWidget otherWindow;
    otherWindow.show();
    QApplication::setActiveWindow(&otherWindow);
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    // In an inactive window setFocus() only marks which widget will get the focus later, so m_box
    // gets no event of its own for the loss.
    m_other->setFocus(); // by code, while the window is inactive
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // The loss held back at the switch is reported on return, when the focus comes to the other
    // box, and still ahead of its gain.
    QTRY_COMPARE(events, (QStringList{QStringLiteral("box lost"), QStringLiteral("other got")}));
}

void tst_LineEditor::showsASpanishEditMenu_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("texts");

    // The & marks the letter that picks the entry from the keyboard and is part of the text
    // compared. A locked box leaves out the entries that would change its text, along with the
    // separator between them.
    QTest::newRow("editable") << false << QStringList{"&Deshacer", "&Rehacer", "-",
                                                      "Cor&tar",   "&Copiar",  "&Pegar",
                                                      "Borrar",    "-",        "Seleccionar todo"};
    QTest::newRow("locked") << true << QStringList{"&Copiar", "-", "Seleccionar todo"};
}

void tst_LineEditor::showsASpanishEditMenu()
{
    QFETCH(bool, locked);
    QFETCH(QStringList, texts);

    m_box->setText(QStringLiteral("abc"));
    m_box->setReadOnly(locked);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            m_box->mapToGlobal(QPoint(2, 2)));
    // Goes through the box's own handling of a right click, unlike the paste test, which calls
    // createEditMenu(). The menu has to open without blocking: if it ran its own event loop, this
    // call would not return and the checks below would wait for someone to close it.
    QApplication::sendEvent(m_box, &event);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());

    QCOMPARE(menuTexts(*menu), texts);
    // An open popup holds the mouse and keyboard, so it is closed before the window goes.
    menu->close();
}

QTEST_MAIN(tst_LineEditor)
#include "tst_lineeditor.moc"
