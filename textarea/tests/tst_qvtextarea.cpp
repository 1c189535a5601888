// One table per member of QVTextArea's interface and its editor's typing
// rules, each through a shown form; long texts are in
// tst_qvtextarealongtexts. What every text control shares is tested once,
// in textkit's tst_textcontrol.

#include "QVTextAreaTesting.h"

#include <QTest>

using namespace QVTextAreaTesting;

// Each test builds its own control and site, so only the focus and the clipboard, which belong to
// the application, can carry over from one to the next.
class tst_QVTextArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstanceHasNoScrollBar();
    void scrollBarSwitchesAtOnceAtDesignTime();
    void scrollBarIsDesignTimeOnly();
    void scrollBarFollowsTheBagAfterReading();
    void aStoredValueThatBreaksTheAreaIsRefused_data();
    void aStoredValueThatBreaksTheAreaIsRefused();
    void requiredCanBeSetAtRunTime();
    void aTextAreaBeingSetUpTakesDesignTimeMembers();
    void typedDoubleQuoteIsRefused();
    void enterStartsANewLineAndLinesWrap();
    void setAndPastedTextKeepQuotes();
    void acceptableInputIsWithinMaxLength();
    void leavingTheAreaFinishesTheEditOnce();
    void maxLengthNeverStoresHalfACharacter_data();
    void maxLengthNeverStoresHalfACharacter();
    void controlCharactersOtherThanLineBreaksNeverEnter_data();
    void controlCharactersOtherThanLineBreaksNeverEnter();
    void textReadsBackExactlyWhatWasSet_data();
    void textReadsBackExactlyWhatWasSet();
    void typingKeepsTheRestOfTheTextAsSet();
    void metadataFollowsTheInterface();
    void leavingTheAreaLeavesNoSelection();
    void assistiveTechnologyFindsTheEditor();
};

// The site starts in design mode, so the property can be read. textBox() makes the editor if there
// is none yet, and a newly made one must already have the policy.
void tst_QVTextArea::newInstanceHasNoScrollBar()
{
    Placed placed;
    QCOMPARE(placed.control.ZShowScrollBar(), false);
    QCOMPARE(placed.control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_QVTextArea::scrollBarSwitchesAtOnceAtDesignTime()
{
    Placed placed;
    QSignalSpy notified(&placed.control, &QVTextArea::ZShowScrollBarChanged);
    placed.control.setZShowScrollBar(true);
    // The same value a second time: the site hears of both calls, but ZShowScrollBarChanged is
    // emitted once, because the value changed once.
    placed.control.setZShowScrollBar(true);
    QCOMPARE(placed.control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(notified.size(), 1);
    QCOMPARE(notified.at(0).at(0), QVariant(true));
    QCOMPARE(placed.site.reported,
             (QStringList{QStringLiteral("ZShowScrollBar"), QStringLiteral("ZShowScrollBar")}));

    // Neither text changes nor resizing touch it.
    placed.control.setText(QStringLiteral("x"));
    placed.control.resize(400, 200);
    QCOMPARE(placed.control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    placed.control.setZShowScrollBar(false);
    QCOMPARE(placed.control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_QVTextArea::scrollBarIsDesignTimeOnly()
{
    Placed placed;
    // Set while the site is still in design mode, as the setter refuses afterwards. Starting from
    // true lets the test see that the refused call with false changed nothing.
    placed.control.setZShowScrollBar(true);
    placed.site.userMode = true;
    placed.site.reported.clear();

    // errorOf() clears the last error before each call, so the 393 of the read cannot pass for the
    // result of the write, which has to be 382.
    QCOMPARE(errorOf(placed.control, [&] { placed.control.ZShowScrollBar(); }), 393);
    QCOMPARE(errorOf(placed.control, [&] { placed.control.setZShowScrollBar(false); }), 382);
    QCOMPARE(placed.control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(placed.site.reported, QStringList());

    placed.site.userMode = false;
    QCOMPARE(placed.control.ZShowScrollBar(), true);
    placed.control.setZShowScrollBar(false);
    placed.site.userMode = true;
    // With the bar off, a refused read and a true answer both return false; the error number is
    // what shows that the read was refused.
    QCOMPARE(errorOf(placed.control, [&] { placed.control.ZShowScrollBar(); }),
             393); // also when false
}

void tst_QVTextArea::scrollBarFollowsTheBagAfterReading()
{
    FakeSite site;
    // User mode is on before the bag is read: a stored scroll bar must load at run time, where
    // setZShowScrollBar() would refuse it.
    site.userMode = true;
    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("ZShowScrollBar"), true, false);
    bag.write(QStringLiteral("Text"), QStringLiteral("uno\ndos\ntres\ncuatro\ncinco\nseis"),
              QString());
    QVTextArea control;
    control.setSite(&site);
    control.readProperties(bag);
    QCOMPARE(control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QVTextArea without;
    without.setSite(&site);
    // An empty bag stands for all defaults, and the default for ZShowScrollBar is no bar.
    without.readProperties(ControlKit::PropertyBag());
    QCOMPARE(without.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_QVTextArea::aStoredValueThatBreaksTheAreaIsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("fromFormFile");

    const std::pair<const char *, QVariant> rows[] = {
        {"Alignment", 3},    {"MousePointer", 98}, {"Appearance", 2},
        {"BorderStyle", -1}, {"MaxLength", -5},    {"ForeColor", qint32(0x800000FF)}};
    // Six bad values, each read straight from a bag and through a form file's JSON, make twelve
    // rows; the way through JSON shows that the value is still refused after being written as text
    // and parsed.
    for (const auto &[key, stored] : rows) {
        for (const bool fromFormFile : {false, true}) {
            QTest::addRow("%s %s, %s", key, qPrintable(stored.toString()),
                          fromFormFile ? "form file" : "bag")
                << QString::fromLatin1(key) << stored << fromFormFile;
        }
    }
}

// Reading a bag is all or nothing: one bad value must leave every property as it was, including
// those whose own stored values are good. The control first reads a good bag, so there is a known
// state to compare with.
void tst_QVTextArea::aStoredValueThatBreaksTheAreaIsRefused()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(bool, fromFormFile);

    FakeSite site;
    QVTextArea control;
    control.setSite(&site);
    ControlKit::PropertyBag good;
    good.write(QStringLiteral("Text"), QStringLiteral("antes"), QString());
    good.write(QStringLiteral("Alignment"), 2, 0);
    QVERIFY(control.readProperties(good));
    site.userMode = true;
    site.reported.clear();

    ControlKit::PropertyBag bad;
    // These two values are valid and differ from the control's present ones, so a bag applied only
    // in part would show in the text or in the scroll bar.
    bad.write(QStringLiteral("Text"), QStringLiteral("después"), QString());
    bad.write(QStringLiteral("ZShowScrollBar"), true, false);
    bad.write(key, stored, QVariant());
    if (fromFormFile) {
        // Through a form file's text, as a host reads one.
        ControlKit::FormFile form;
        form.controls.append({QStringLiteral("QVTextMultiline.QVTextArea"), QStringLiteral("Notas"),
                              QRect(0, 0, 2040, 360), bad});
        QString error;
        const std::optional<ControlKit::FormFile> parsed =
            ControlKit::FormFile::parse(form.toJson(), &error);
        QVERIFY2(parsed, qPrintable(error));
        bad = parsed->controls.first().properties;
    }
    // Made after the good bag was read, so it counts only the errors of the bad one; a single
    // refusal must raise a single error.
    QSignalSpy errors(&control, &ControlKit::Control::errorOccurred);
    QVERIFY(!control.readProperties(bad));
    QCOMPARE(control.lastError().number(), ZunelCore::ControlError::InvalidPropertyValue);
    QCOMPARE(control.lastError().member(), key);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(site.reported, QStringList());
    QCOMPARE(control.Text(), QStringLiteral("antes"));
    QCOMPARE(int(control.Alignment()), 2);
    QCOMPARE(control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QVERIFY(showAndActivate(control));
    control.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control.textBox()->hasFocus());
    // Getting the focus can select the whole text, and typing would then replace it. Moving the
    // cursor drops the selection, so " y" is added to "antes".
    control.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(control.textBox(), QStringLiteral(" y"));
    QCOMPARE(control.Text(), QStringLiteral("antes y"));
}

// Unlike ZShowScrollBar, this flag can be written and read in user mode, and the site still hears
// of the change.
void tst_QVTextArea::requiredCanBeSetAtRunTime()
{
    Placed placed;
    placed.site.userMode = true;
    placed.control.setZRequired(true);
    QCOMPARE(placed.control.ZRequired(), true);
    QCOMPARE(placed.site.reported, QStringList{QStringLiteral("ZRequired")});
}

void tst_QVTextArea::typedDoubleQuoteIsRefused()
{
    Placed placed;
    QVERIFY(placed.showActive());
    QList<int> seen;
    // The handler sees the code after filterKeyPress() has had it, so the quote arrives as 0 and
    // the other three characters arrive unchanged.
    connect(&placed.control, &QVTextArea::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    QSignalSpy rejected(&placed.control, &QVTextArea::inputRejected);
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("a\"|b"));
    QCOMPARE(placed.control.Text(), QStringLiteral("a|b"));
    QCOMPARE(seen, (QList<int>{'a', 0, '|', 'b'}));
    // Four keys and one refusal: the refused quote is signalled once and leaves no trace in the
    // text.
    QCOMPARE(rejected.size(), 1);
}

void tst_QVTextArea::enterStartsANewLineAndLinesWrap()
{
    Placed placed;
    QVERIFY(placed.showActive());
    QList<int> keyDowns;
    connect(&placed.control, &QVTextArea::KeyDown, this,
            [&](qint16 &code, qint16 &) { keyDowns.append(code); });
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("uno"));
    QTest::keyClick(placed.control.textBox(), Qt::Key_Return);
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("dos"));
    QCOMPARE(placed.control.Text(), QStringLiteral("uno\ndos"));
    QVERIFY(placed.control.textBox()->hasFocus());
    // 13 is the code of the Enter key. The key starts a line and leaves the focus in the editor,
    // and the container still gets its KeyDown.
    QVERIFY(keyDowns.contains(13));
    // Lines wrap at the editor's width, so a horizontal scroll bar would have nothing to scroll.
    QCOMPARE(placed.control.textBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(placed.control.textBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_QVTextArea::setAndPastedTextKeepQuotes()
{
    Placed placed;
    placed.control.setText(QStringLiteral("dijo \"hola\""));
    QCOMPARE(placed.control.Text(), QStringLiteral("dijo \"hola\""));

    QGuiApplication::clipboard()->setText(QStringLiteral("\"x\""));
    // Some platforms keep no clipboard text. Reading it back first skips the test there, where the
    // paste would fail for a reason that is not the control's.
    if (QGuiApplication::clipboard()->text() != QStringLiteral("\"x\""))
        QSKIP("this platform has no clipboard");
    // The earlier text has to go, so that what is read after the paste is the pasted text alone.
    placed.control.setText(QString());
    placed.control.textBox()->paste();
    QCOMPARE(placed.control.Text(), QStringLiteral("\"x\""));
    // A quote is refused as typed only: the text holding one is acceptable.
    QVERIFY(placed.control.property("acceptableInput").toBool());
}

void tst_QVTextArea::acceptableInputIsWithinMaxLength()
{
    Placed placed;
    placed.control.setMaxLength(5);
    QVERIFY(placed.showActive());
    QSignalSpy changes(&placed.control, &QVTextArea::acceptableInputChanged);
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("uno"));
    QTest::keyClick(placed.control.textBox(), Qt::Key_Return);
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("dos"));
    // The line break counts as one character here: "uno" is 3, the break makes 4 and "d" makes 5,
    // so the "o" and the "s" find no room.
    QCOMPARE(placed.control.Text(), QStringLiteral("uno\nd"));
    QVERIFY(placed.control.hasAcceptableInput());
    // Text set by code is never cut, and then holds more than the user may type.
    placed.control.setText(QStringLiteral("seis ó siete"));
    QVERIFY(!placed.control.hasAcceptableInput());
    // Typing up to the limit was acceptable throughout and signalled nothing; the one change comes
    // from the text of 12 characters set by code.
    QCOMPARE(changes.size(), 1);
    // A maximum of 0 means no limit, so the same text becomes acceptable again without being
    // touched.
    placed.control.setMaxLength(0);
    QVERIFY(placed.control.hasAcceptableInput());
    QCOMPARE(changes.size(), 2);
}

void tst_QVTextArea::leavingTheAreaFinishesTheEditOnce()
{
    AreaAndNext form;
    QVERIFY(showAndActivate(form.window));
    form.area->setFocus(Qt::TabFocusReason);
    QSignalSpy finished(form.area, &QVTextArea::editingFinished);
    QTest::keyClicks(form.area->textBox(), QStringLiteral("uno"));
    QTest::keyClick(form.area->textBox(), Qt::Key_Return); // a new line, no end
    QCOMPARE(finished.size(), 0);
    // Enter only added a line, so the edit is still open at this point; moving the focus to the
    // other field is what ends it, and it must end once.
    form.next->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(finished.size(), 1);
}

void tst_QVTextArea::maxLengthNeverStoresHalfACharacter_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");

    // One character to the reader but two UTF-16 units in a QString, and MaxLength counts units; a
    // plain cut at the limit could leave half of the pair.
    const QString emoji = QStringLiteral("\U0001F600");
    for (const char *way : {"typing", "commit", "Ctrl+V", "menu"}) {
        // "ab" and "x" use 3 of the 4 units. The emoji needs 2, so it is left out whole and the
        // last unit stays unused.
        QTest::addRow("%s: ends in an emoji", way)
            << way << "ab" << 4 << QStringLiteral("x") + emoji << "abx";
        // 2 units of text and 2 of emoji fill the maximum of 4 exactly, so the limit itself is
        // allowed.
        QTest::addRow("%s: emoji with room", way)
            << way << "ab" << 4 << emoji << QStringLiteral("ab") + emoji;
        // The text already holds 6 units against a maximum of 3: it is not cut down to the limit,
        // but nothing more goes in.
        QTest::addRow("%s: longer text set by code takes nothing", way)
            << way << "abcdef" << 3 << "g"
            << "abcdef";
    }
    // A CR LF text counts two for each line break and never gets half of one.
    QTest::newRow("Ctrl+V: line break counted as the text's own") << "Ctrl+V"
                                                                  << "a\r\nb" << 6 << "c\nd"
                                                                  << "a\r\nbc";
}

void tst_QVTextArea::maxLengthNeverStoresHalfACharacter()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(int, maximum);
    QFETCH(QString, added);
    QFETCH(QString, expected);

    Placed placed;
    placed.control.setText(before);
    placed.control.setMaxLength(maximum);
    QVERIFY(placed.showActive());
    // Events go to the inner editor, which holds the focus, and not to the control around it.
    QWidget *box = placed.control.textBox();
    // Drops the selection that taking the focus made; the added text would otherwise replace
    // `before` and free the room that the row counts on being used.
    placed.control.textBox()->moveCursor(QTextCursor::End);
    if (way == QStringLiteral("typing")) {
        UserInput::type(box, added);
    } else if (way == QStringLiteral("commit")) {
        UserInput::commit(box, added);
    } else {
        if (!UserInput::holdInClipboard(added))
            QSKIP("this platform has no clipboard");
        if (way == QStringLiteral("Ctrl+V"))
            UserInput::pasteByKey(box);
        else
            QVERIFY(UserInput::pasteFromMenu(box));
    }
    QCOMPARE(placed.control.Text(), expected);
}

void tst_QVTextArea::controlCharactersOtherThanLineBreaksNeverEnter_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");

    // The same filter must hold for an input method, the keyboard shortcut and the menu. Typing is
    // not among them because a real Tab key moves the focus and inserts nothing.
    for (const char *way : {"commit", "Ctrl+V", "menu"}) {
        QTest::addRow("%s: tab dropped", way) << way << ""
                                              << "a\tb"
                                              << "ab";
        QTest::addRow("%s: escape, bell, delete and a C1 code dropped", way)
            << way << "" << QStringLiteral("a\u001bb\u0007c\u007fd\u0085e") << "abcde";
        // The text already breaks its lines with CR LF, so the added "\n" is stored as CR LF too,
        // while the tab at the end is dropped.
        QTest::addRow("%s: line breaks kept as the text's own", way) << way << "uno\r\n"
                                                                     << "dos\ntres\t"
                                                                     << "uno\r\ndos\r\ntres";
        QTest::addRow("%s: nothing but a tab adds nothing", way) << way << "uno"
                                                                 << "\t"
                                                                 << "uno";
    }
    // A key that is not Tab but carries a tab as its text, as some devices send.
    QTest::newRow("keys: tab as a key's text dropped") << "keys"
                                                       << ""
                                                       << "a\tb"
                                                       << "ab";
}

void tst_QVTextArea::controlCharactersOtherThanLineBreaksNeverEnter()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, added);
    QFETCH(QString, expected);

    Placed placed;
    placed.control.setText(before);
    QVERIFY(placed.showActive());
    QWidget *box = placed.control.textBox();
    placed.control.textBox()->moveCursor(QTextCursor::End);
    if (way == QStringLiteral("commit")) {
        UserInput::commit(box, added);
    } else if (way == QStringLiteral("keys")) {
        // Sent as an unknown key with the tab only as its text, so the editor cannot take it for
        // the Tab key and move the focus.
        for (const QChar character : added)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    } else {
        if (!UserInput::holdInClipboard(added))
            QSKIP("this platform has no clipboard");
        if (way == QStringLiteral("Ctrl+V"))
            UserInput::pasteByKey(box);
        else
            QVERIFY(UserInput::pasteFromMenu(box));
    }
    QCOMPARE(placed.control.Text(), expected);
}

void tst_QVTextArea::textReadsBackExactlyWhatWasSet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // as shown

    QTest::newRow("CR LF") << "uno\r\ndos" << 2;
    QTest::newRow("lone CR") << "uno\rdos" << 2;
    // Five breaks make six lines: CR LF, a lone CR, a lone LF, and then LF followed by CR, which
    // is two breaks with an empty line between them.
    QTest::newRow("mixed breaks") << "a\r\nb\rc\nd\n\re" << 6;
    // Qt's plain text from a document turns a no-break space into an ordinary one, so this row
    // fails if the control simply returns what its editor gives.
    QTest::newRow("no-break space") << QStringLiteral("12\u00A0kg") << 1;
    // A text document uses these two code points to mark its own frames and would give them back
    // as line breaks; here they are part of the text and must not split it.
    QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\uFDD1") << 1;
}

void tst_QVTextArea::textReadsBackExactlyWhatWasSet()
{
    QFETCH(QString, text);
    QFETCH(int, lines);

    Placed placed;
    placed.control.setText(text);
    QCOMPARE(placed.control.Text(), text);
    QCOMPARE(placed.control.textBox()->document()->blockCount(), lines);

    ControlKit::PropertyBag bag;
    placed.control.writeProperties(bag);
    QString error;
    // Through JSON and into a second control, so the exact line breaks and rare characters have to
    // survive being stored as well as being shown.
    const auto reloaded = ControlKit::PropertyBag::fromJson(bag.toJson(), &error);
    QVERIFY2(reloaded, qPrintable(error));
    QVTextArea copy;
    copy.setSite(&placed.site);
    copy.readProperties(*reloaded);
    QCOMPARE(copy.Text(), text);
}

void tst_QVTextArea::typingKeepsTheRestOfTheTextAsSet()
{
    Placed placed;
    placed.control.setText(QStringLiteral("uno\r\ndos\u00A0"));
    QVERIFY(placed.showActive());
    placed.control.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClick(placed.control.textBox(), Qt::Key_Return);
    QTest::keyClicks(placed.control.textBox(), QStringLiteral("tres"));
    // The new break takes the CR LF that the text already uses, and the no-break space before it
    // is still there although the text around it was edited.
    QCOMPARE(placed.control.Text(), QStringLiteral("uno\r\ndos\u00A0\r\ntres"));

    placed.control.textBox()->moveCursor(QTextCursor::Start);
    QTest::keyClick(placed.control.textBox(), Qt::Key_End);
    QTest::keyClick(placed.control.textBox(), Qt::Key_Delete); // joins the first two lines
    QCOMPARE(placed.control.Text(), QStringLiteral("unodos\u00A0\r\ntres"));
    // Undo has to bring back the break as it was stored, CR LF, and not the single line end that
    // the editor works with.
    QTest::keyClick(placed.control.textBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(placed.control.Text(), QStringLiteral("uno\r\ndos\u00A0\r\ntres"));
}

void tst_QVTextArea::metadataFollowsTheInterface()
{
    using namespace ControlKit::ControlMetadata;
    const QMetaObject &meta = QVTextArea::staticMetaObject;
    const QStringList expected{"BackColor",   "ForeColor",      "Font",      "Appearance",
                               "BorderStyle", "ZShowScrollBar", "Alignment", "hwnd",
                               "Locked",      "MaxLength",      "MouseIcon", "MousePointer",
                               "Text",        "Enabled",        "ZMsgName",  "ZRequired"};
    QCOMPARE(properties(meta), expected);
    QCOMPARE(methods(meta), QStringList{QStringLiteral("Refresh")});
    const QStringList eventNames = events(meta);
    QCOMPARE(eventNames, (QStringList{"Click", "KeyDown", "KeyPress", "KeyUp", "MouseDown",
                                      "MouseMove", "MouseUp"}));
    // The events have the ids 1 to 7 in the order in which they are listed, so moving one would
    // change the ids of the others.
    for (qsizetype i = 0; i < eventNames.size(); ++i)
        QCOMPARE(dispatchId(meta, eventNames[i]), qint32(i + 1));
    QStringList others = expected;
    // Font has the fixed id -512 and takes no part in the run. Without it, each property's id is
    // one less than that of the property before it, from BackColor down to ZRequired.
    others.removeOne(QStringLiteral("Font"));
    for (qsizetype i = 1; i < others.size(); ++i)
        QCOMPARE(*dispatchId(meta, others[i]), *dispatchId(meta, others[i - 1]) - 1);
    QCOMPARE(dispatchId(meta, QStringLiteral("Font")), -512);
    QCOMPARE(typeLibrary(meta), QStringLiteral("QVTextMultiline"));
    QCOMPARE(typeLibraryVersion(meta), QStringLiteral("3.0"));
    QCOMPARE(typeLibraryHelp(meta), QStringLiteral("Zunel QVTextArea Control 1.0"));
    QCOMPARE(progId(meta), QStringLiteral("QVTextMultiline.QVTextArea"));
    QCOMPARE(helpString(meta, QStringLiteral("ZShowScrollBar")),
             QStringLiteral("Indica si se debe mostrar la barra de desplazamiento vertical"));
    QCOMPARE(helpString(meta, QStringLiteral("Enabled")), QString());
    // Works both ways: Enabled must have no help string, and each other property and method must
    // have one.
    for (const QString &member : properties(meta) + methods(meta))
        QVERIFY2(helpString(meta, member).isEmpty() == (member == u"Enabled"), qPrintable(member));
    QCOMPARE(meta.userProperty().name(), "Text");
    // Starts after the properties that Control declares or inherits, so only those of the text
    // controls are checked. The window handle alone may lack a change signal.
    for (int i = ControlKit::Control::staticMetaObject.propertyCount(); i < meta.propertyCount();
         ++i) {
        if (QByteArray(meta.property(i).name()) != "hwnd")
            QVERIFY2(meta.property(i).hasNotifySignal(), meta.property(i).name());
    }
}

void tst_QVTextArea::leavingTheAreaLeavesNoSelection()
{
    AreaAndNext form;
    form.area->resize(120, 40); // about two lines of the four
    form.area->setText(QStringLiteral("uno\r\ndos\r\ntres\r\ncuatro"));
    QVERIFY(showAndActivate(form.window));
    form.area->setFocus(Qt::TabFocusReason);
    QPlainTextEdit *editor = form.area->textBox();
    QVERIFY(editor->textCursor().hasSelection()); // got focus selects it all

    // A popup menu only borrows the focus: its Copy still has the selection.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(editor, &popup);
    QVERIFY(editor->textCursor().hasSelection());

    // Read before the focus moves: dropping the selection must not scroll the text, as would
    // happen if the cursor were sent to another line and brought into view.
    const int scrolled = editor->verticalScrollBar()->value();
    // Tab leaves the area and is not typed into it, so the text compared at the end is unchanged.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.next);
    QVERIFY(!editor->textCursor().hasSelection());
    QCOMPARE(editor->verticalScrollBar()->value(), scrolled); // the text does not move
    QCOMPARE(form.area->Text(), QStringLiteral("uno\r\ndos\r\ntres\r\ncuatro"));
}

void tst_QVTextArea::assistiveTechnologyFindsTheEditor()
{
    Placed placed;
    placed.control.setText(QStringLiteral("uno"));
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(&placed.control);
    QVERIFY(control);
    QCOMPARE(control->childCount(), 1);
    QAccessibleInterface *box = control->child(0);
    QCOMPARE(box->object(), &boxOf(placed.control));
    QCOMPARE(box->childCount(), 0); // a hidden text box makes no editor for it
    placed.control.show();
    // Checked right after show() and before textBox() is called, because a paint or that call
    // would make the editor and hide whether being shown was enough.
    QVERIFY(!boxOf(placed.control).hasEditor()); // nor for being named only
    QCOMPARE(box->childCount(), 1);
    QAccessibleInterface *editor = box->child(0);
    // A screen reader gets the same widget the user types in, with its role and its text, so what
    // it reads cannot differ from what is shown.
    QCOMPARE(editor->object(), placed.control.textBox());
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QVERIFY(editor->textInterface());
    QCOMPARE(editor->text(QAccessible::Value), QStringLiteral("uno"));
}

void tst_QVTextArea::aTextAreaBeingSetUpTakesDesignTimeMembers()
{
    // What uic-generated code does: create by class, set, then show.
    QWidget parent;
    // No site is set. The control then counts as being set up until it is shown, which is why the
    // design-time members are accepted here and refused after parent.show().
    QVTextArea control(&parent);
    QVERIFY(control.setZShowScrollBar(true));
    QVERIFY(control.setZMsgName(QStringLiteral("Notas")));
    QCOMPARE(control.ZShowScrollBar(), true);
    QVERIFY(control.lastError().isNull());
    parent.show();

    QCOMPARE(control.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(control.ZMsgName(), QStringLiteral("Notas"));
    // The values set before showing stay in force; only reading and writing the switch is closed
    // from now on, with the same two error numbers as on a site in user mode.
    QCOMPARE(errorOf(control, [&] { control.ZShowScrollBar(); }), 393);
    QCOMPARE(errorOf(control, [&] { control.setZShowScrollBar(false); }), 382);
}

QTEST_MAIN(tst_QVTextArea)
#include "tst_qvtextarea.moc"
