// What a user does with a KMText on a shown form: typing and leaving
// formats, editing and pasting numbers and dates, Enter as Tab, the
// characters the filter refuses, the assistive view and a data mapper.
// What every text control shares is tested once, in textkit's
// tst_textcontrolinput.

#include "KMTextTesting.h"

#include <QTest>

using namespace KMTextTesting;

// Plays the user at a shown form with two KMText fields. A typical test sets the kind and decimals
// of the first field, calls activate to give it the focus, sends keys, a paste or a commit through
// the filter, and presses Tab, which formats the text. Text, FormattedText, value or the codes
// seen by KeyDown and KeyPress are then compared. Locale and clipboard are shared by the whole
// process, so the tests set both themselves and skip where the platform keeps no clipboard.
class tst_KMTextInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each row but after the _data function, so the tables cannot count on this
    // locale. Those that build regional texts set the default themselves.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void typingAndLeavingFormats_data();
    void typingAndLeavingFormats();
    void editingAFormattedNumberChangesItByTheDigit_data();
    void editingAFormattedNumberChangesItByTheDigit();
    void pastedNumbersKeepTheirMagnitude_data();
    void pastedNumbersKeepTheirMagnitude();
    void enterMovesTheFocusAndKeyDownSeesZero();
    void refusedCharacterReachesTheHostAsZero();
    void everyPasteIntoADateFollowsTheDateRule_data();
    void everyPasteIntoADateFollowsTheDateRule();
    void editingShortcutsWorkInADate_data();
    void editingShortcutsWorkInADate();
    void switchingWindowsNeitherSelectsNorFormats();
    void charactersBeyond16BitsGoThroughTheFilter_data();
    void charactersBeyond16BitsGoThroughTheFilter();
    void inputMethodCommitGoesThroughTheFilter();
    void maxLengthNeverCutsTheControlsOwnText_data();
    void maxLengthNeverCutsTheControlsOwnText();
    void assistiveTechnologySeesAnEditableText();
    void mapperShowsAndWritesBackTheValue();
};

void tst_KMTextInput::typingAndLeavingFormats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const char *locale : {"en_US", "es_ES"}) {
        // regional() turns the en_US form into that of the default locale, so the default must
        // change before the expected texts are built: "1,234.50" becomes "1.234,50" under es_ES.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // The point key types the regional separator in either locale.
        QTest::addRow("%s: currency", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << "1234.5"
            << regional(QStringLiteral("1,234.50"));
        // The comma key gives the regional separator too, so both locales read -3.25. With one
        // decimal the half is rounded away from zero, to -3.3.
        QTest::addRow("%s: comma key", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDouble) << 1 << "-3,25"
            << regional(QStringLiteral("-3.3"));
        // The second point is dropped while the digit after it stays: "1.2.3" becomes 1.23, shown
        // with three decimals as 1.230.
        QTest::addRow("%s: second separator refused", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDouble) << 3 << "1.2.3"
            << regional(QStringLiteral("1.230"));
        // A minus typed at the end counts as the sign and moves to the front on leaving.
        QTest::addRow("%s: trailing minus", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << "12-"
            << regional(QStringLiteral("-12.00"));
        // With the minus between digits there is no number to format. The text stays as typed and
        // needs no regional form.
        QTest::addRow("%s: minus inside is kept", locale)
            << QString::fromLatin1(locale) << int(KMText::qvLong) << 0 << "1-2"
            << "1-2";
        // The filter drops the letter as it is typed, so what remains is -1234 and not two
        // numbers.
        QTest::addRow("%s: integer", locale)
            << QString::fromLatin1(locale) << int(KMText::qvInteger) << 0 << "-12a34"
            << regional(QStringLiteral("-1,234"));
        // Day comes before month in both locales, and the two-digit year 05 becomes 2005. The year
        // 45 in the next row becomes 1945.
        QTest::addRow("%s: date", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDate) << 0 << "5/3/05"
            << "05/03/2005";
        QTest::addRow("%s: year", locale)
            << QString::fromLatin1(locale) << int(KMText::qvYear) << 0 << "45"
            << "1945";
    }
}

void tst_KMTextInput::typingAndLeavingFormats()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Set before the form exists, so that the box is built, typed into and formatted under one
    // locale.
    QLocale::setDefault(QLocale(locale));

    Form form;
    form.first()->setZDataType(KMText::qvDataTypes(kind));
    form.first()->setZDecimalPlaces(decimals);
    QVERIFY(form.activate());
    QTest::keyClicks(form.first()->textBox(), typed);
    QTest::keyClick(form.first()->textBox(), Qt::Key_Tab);

    // Tab must both move on and format; the checks below would mean little if the focus had stayed
    // in the first field.
    QVERIFY(form.second()->textBox()->hasFocus());
    QCOMPARE(form.first()->Text(), shown);
    // Leaving has stored the formatted text, so asking for the format again must give the same
    // string, including "1-2", which no format fits.
    QCOMPARE(form.first()->FormattedText(), shown);
}

void tst_KMTextInput::editingAFormattedNumberChangesItByTheDigit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("edit"); // keys after coming back, or a whole new text
    QTest::addColumn<QString>("shown");

    struct Row
    {
        const char *name;
        KMText::qvDataTypes kind;
        int decimals;
        const char *typed;
        const char *edit;
        const char *shown; // en_US form; es_ES swaps the symbols
    };
    // The keys act on the formatted text. 8909 stands as "8,909", and Backspace at the end leaves
    // "8,90", which must read as 890 and not as 8.90. Deleting the 2 of "1,234.50" leaves
    // "1,34.50", read as 134.50, while deleting only the comma changes nothing. The rows with a
    // colon write "8,90" whole, and there it does mean 8.90.
    const Row rows[] = {
        {"long, last digit deleted", KMText::qvLong, 0, "8909", "End Backspace", "890"},
        {"long, two groups, last digit deleted", KMText::qvLong, 0, "1234567", "End Backspace",
         "123,456"},
        {"long, digit added", KMText::qvLongNoSign, 0, "4500", "End 0", "45,000"},
        {"integer, digit deleted", KMText::qvInteger, 0, "12345", "End Backspace", "1,234"},
        {"currency without decimals, digit added", KMText::qvCurrency, 0, "4500", "End 0",
         "45,000"},
        {"currency, digit added in front", KMText::qvCurrency, 2, "1234.5", "Home 9", "91,234.50"},
        {"currency, whole digit deleted", KMText::qvCurrencyNoSign, 2, "1234.5",
         "Home Right Right Right Backspace", "134.50"},
        {"double, grouping mark deleted", KMText::qvDouble, 2, "1234.5", "Home Right Delete",
         "1,234.50"},
        {"negative, digit deleted", KMText::qvDouble, 1, "-8909", "End Left Left Backspace",
         "-890.0"},
        // A text written whole, in the other region's way, keeps its size.
        {"typed over, the other region's point", KMText::qvDouble, 2, "8909", "type:8,90", "8.90"},
        {"pasted over, the other region's point", KMText::qvCurrency, 2, "8909", "paste:8,90",
         "8.90"},
        {"set by the host, the other region's point", KMText::qvCurrency, 2, "8909", "set:8,90",
         "8.90"},
    };
    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Row &row : rows) {
            QString edit = QString::fromLatin1(row.edit);
            // Only the part after the colon is a number and is rewritten for the region; the way
            // of entering it and the key names must stay as they are. "type:8,90" becomes
            // "type:8.90" for es_ES.
            if (edit.contains(u':'))
                edit = edit.section(u':', 0, 0) + u':' + regional(edit.section(u':', 1));
            QTest::addRow("%s: %s", locale, row.name)
                << QString::fromLatin1(locale) << int(row.kind) << row.decimals
                << regional(QString::fromLatin1(row.typed)) << edit
                << regional(QString::fromLatin1(row.shown));
        }
    }
}

// A number the box grouped, edited key by key, changes by the digits the
// user added or deleted; one written whole reads as written.
void tst_KMTextInput::editingAFormattedNumberChangesItByTheDigit()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, edit);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    KMText *field = form.first();
    field->setZDataType(KMText::qvDataTypes(kind));
    field->setZDecimalPlaces(decimals);
    QVERIFY(form.activate());
    QWidget *box = field->textBox();
    QTest::keyClicks(box, typed);
    // The first departure groups the number. Without it the edits below would work on the plain
    // digits, and the grouping mark would play no part.
    QTest::keyClick(box, Qt::Key_Tab);
    form.first()->setFocus(Qt::BacktabFocusReason); // comes back, all selected

    // The prefix picks the way in, and mid() cuts it off with its colon: 4 characters for "set:",
    // 6 for "paste:", 5 for "type:".
    if (edit.startsWith(u"set:")) {
        field->setText(edit.mid(4));
    } else if (edit.startsWith(u"paste:")) {
        QGuiApplication::clipboard()->setText(edit.mid(6));
        // Reading the text back shows whether the platform keeps a clipboard at all; without one
        // the paste would fail for a reason that has nothing to do with the control.
        if (QGuiApplication::clipboard()->text() != edit.mid(6))
            QSKIP("this platform has no clipboard");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (edit.startsWith(u"type:")) {
        // The whole text is still selected, so the first key replaces it and the number counts as
        // newly written.
        QTest::keyClicks(box, edit.mid(5));
    } else {
        const QMap<QString, Qt::Key> keys = {{QStringLiteral("End"), Qt::Key_End},
                                             {QStringLiteral("Home"), Qt::Key_Home},
                                             {QStringLiteral("Left"), Qt::Key_Left},
                                             {QStringLiteral("Right"), Qt::Key_Right},
                                             {QStringLiteral("Backspace"), Qt::Key_Backspace},
                                             {QStringLiteral("Delete"), Qt::Key_Delete}};
        // Every row of keys begins with Home or End, which drops the selection. A Backspace
        // straight after coming back would delete the whole number instead of one digit.
        for (const QString &step : edit.split(u' ')) {
            // A step that names no key, such as "0" or "9", is typed as it stands.
            if (keys.contains(step))
                QTest::keyClick(box, keys.value(step));
            else
                QTest::keyClicks(box, step);
        }
    }
    // The value is taken while the text is still half edited, for instance "8,90". It must equal
    // the value after formatting, or a host reading early would get another number than one
    // reading late.
    const QVariant value = field->value(); // before leaving, as after
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(field->Text(), shown);
    QCOMPARE(field->value(), value);
}

void tst_KMTextInput::pastedNumbersKeepTheirMagnitude_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    // A single comma with one digit after it cannot be grouping, so it is read as the decimal sign
    // even where the region uses the point.
    QTest::newRow("en_US: lone comma") << "en_US"
                                       << "1,5"
                                       << "1.50";
    // Point and comma together in the other region's order make no number here. The text is left
    // as pasted, because reading it by force could change the amount.
    QTest::newRow("en_US: es_ES amount kept") << "en_US"
                                              << "1.234,56"
                                              << "1.234,56";
    // Repeated commas with three digits between them are grouping, so this is a million and only
    // gains its decimals.
    QTest::newRow("en_US: grouped") << "en_US"
                                    << "1,000,000"
                                    << "1,000,000.00";
    QTest::newRow("es_ES: lone point") << "es_ES"
                                       << "1.5"
                                       << "1,50";
    QTest::newRow("es_ES: en_US amount kept") << "es_ES"
                                              << "1,234.56"
                                              << "1,234.56";
    QTest::newRow("es_ES: grouped") << "es_ES"
                                    << "1.000.000"
                                    << "1.000.000,00";
    // Both marks stand where es_ES puts them, so the amount is read normally and 12.345,6 gains
    // its second decimal.
    QTest::newRow("es_ES: grouped with decimal") << "es_ES"
                                                 << "12.345,6"
                                                 << "12.345,60";
}

void tst_KMTextInput::pastedNumbersKeepTheirMagnitude()
{
    QFETCH(QString, locale);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    form.first()->setZDataType(KMText::qvCurrency);
    form.first()->setZDecimalPlaces(2);
    QVERIFY(form.activate());
    QGuiApplication::clipboard()->setText(pasted);
    if (QGuiApplication::clipboard()->text() != pasted)
        QSKIP("this platform has no clipboard");
    QTest::keyClick(form.first()->textBox(), Qt::Key_V, Qt::ControlModifier);
    // Pasting alone formats nothing. The text is the clipboard's until the field is left, and that
    // is when its marks are interpreted.
    QCOMPARE(form.first()->Text(), pasted);
    QTest::keyClick(form.first()->textBox(), Qt::Key_Tab);
    QCOMPARE(form.first()->Text(), shown);
}

// Enter does what Tab does: it moves to the next field and formats this one. The host's KeyDown
// still fires for it, but with the code 0.
void tst_KMTextInput::enterMovesTheFocusAndKeyDownSeesZero()
{
    Form form;
    form.first()->setZDataType(KMText::qvInteger);
    QVERIFY(form.activate());
    QList<int> keyDowns;
    // KeyDown passes its code by reference, so the handler must take references to match the
    // signal. This one only records.
    connect(form.first(), &KMText::KeyDown, this,
            [&](qint16 &code, qint16 &) { keyDowns.append(code); });

    QTest::keyClicks(form.first()->textBox(), QStringLiteral("1234"));
    QTest::keyClick(form.first()->textBox(), Qt::Key_Return);

    // Waits for the focus instead of testing it at once, so that the move may also come through
    // the event loop.
    QTRY_VERIFY(form.second()->textBox()->hasFocus());
    QCOMPARE(form.first()->Text(), QStringLiteral("1,234"));
    QCOMPARE(keyDowns.last(), 0);
    // Ordinary keys keep their code. Checking the first as well as the last shows that the 0
    // belongs to Enter and not to every key.
    QCOMPARE(keyDowns.first(), int('1'));
}

// A character that the filter refuses is not hidden from the host: KeyPress still comes, carrying
// 0, and the text stays as it was.
void tst_KMTextInput::refusedCharacterReachesTheHostAsZero()
{
    Form form;
    form.first()->setZDataType(KMText::qvInteger);
    QVERIFY(form.activate());
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    QTest::keyClicks(form.first()->textBox(), QStringLiteral("7x"));
    QCOMPARE(seen, (QList<int>{'7', 0}));
    QCOMPARE(form.first()->Text(), QStringLiteral("7"));
}

void tst_KMTextInput::everyPasteIntoADateFollowsTheDateRule_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // The four ways enter the widget by different events: two shortcuts, the context menu and the
    // mouse. A filter placed on key presses alone would miss the last two.
    for (const char *way : {"Ctrl+V", "Shift+Insert", "menu", "middle button"}) {
        const QString name = QString::fromLatin1(way);
        QTest::addRow("%s: letters refused", way) << name << "abc"
                                                  << "";
        // The date is complete but written with dashes. It is refused whole, not turned into
        // slashes or taken as bare digits.
        QTest::addRow("%s: another separator refused", way) << name << "5-3-2005"
                                                            << "";
        // Blanks around a date, such as the line end copied from a list, are dropped and do not
        // make the paste fail.
        QTest::addRow("%s: date taken, blanks dropped", way) << name << " 05/03/2005\n"
                                                             << "05/03/2005";
    }
}

void tst_KMTextInput::everyPasteIntoADateFollowsTheDateRule()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    const bool middle = way == u"middle button";
    // The middle button pastes the selection, which is held apart from the clipboard. The text has
    // to be put where the chosen way will look for it.
    const QClipboard::Mode mode = middle ? QClipboard::Selection : QClipboard::Clipboard;
    if (middle && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    QGuiApplication::clipboard()->setText(clipboard, mode);
    if (QGuiApplication::clipboard()->text(mode) != clipboard)
        QSKIP("this platform has no clipboard");
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });

    if (way == u"Ctrl+V") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Ctrl+V also reaches the host as a KeyPress with its control code: V is the 22nd letter,
        // so 22.
        QCOMPARE(seen, QList<int>{22});
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"menu") {
        QVERIFY(UserInput::pasteFromMenu(box));
    } else {
        QTest::mouseClick(box, Qt::MiddleButton);
    }
    // Compared before the field is left, so an empty result means that the paste was refused.
    // Leaving would put a formatted date in its place.
    QCOMPARE(form.first()->Text(), expected);
}

// An empty clipboard column means that the clipboard is not checked. Only the copy and cut rows
// expect "05/03", the selected part.
void tst_KMTextInput::editingShortcutsWorkInADate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << "05/03/2005"
                                        << "";
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << "05/03/2005"
                                   << "05/03";
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << "/2005"
                                 << "05/03";
    // The typed characters form one step to undo, so a single Ctrl+Z empties the box.
    QTest::newRow("Ctrl+Z undoes the last typing") << int(Qt::Key_Z) << ""
                                                   << "";
}

void tst_KMTextInput::editingShortcutsWorkInADate()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    // The "x" serves twice: it shows whether the platform has a clipboard, and it differs from
    // "05/03", so a copy that did nothing would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    if (QGuiApplication::clipboard()->text() != u"x")
        QSKIP("this platform has no clipboard");
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    QTest::keyClicks(box, QStringLiteral("05/03/2005"));
    // Selects "05/03", the first five characters. Cutting leaves "/2005", and Ctrl+A has to widen
    // the selection to the full date.
    box->setSelection(0, 5);
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });

    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);

    // The control code is the letter's place in the alphabet: 1 for A, 3 for C, 24 for X and 26
    // for Z. The date filter must let these through although none of them is a date character.
    QCOMPARE(seen, QList<int>{1 + key - Qt::Key_A});
    QCOMPARE(form.first()->Text(), text);
    if (key == Qt::Key_A)
        QCOMPARE(box->selectedText(), text);
    if (!clipboard.isEmpty())
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// Going to another window takes the focus from the box without the user leaving the field.
// Treating that as leaving would format a half-typed date.
void tst_KMTextInput::switchingWindowsNeitherSelectsNorFormats()
{
    Form form;
    form.first()->setZDataType(KMText::qvDate);
    QVERIFY(form.activate());
    QLineEdit *box = form.first()->textBox();
    // An unfinished date on purpose: formatting would change it, so the comparison after the
    // switch shows whether it took place.
    QTest::keyClicks(box, QStringLiteral("12/0"));

    QWidget otherWindow;
    otherWindow.show();
    QApplication::setActiveWindow(&otherWindow);
    QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    QCOMPARE(form.first()->Text(), QStringLiteral("12/0"));
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The focus returns only after the window has become active again, so this waits for it before
    // looking at the selection.
    QTRY_VERIFY(box->hasFocus());
    // A selected text would be replaced by the next key. "3/05" has to continue "12/0" to give
    // 12/03/05, which is formatted as 12/03/2005.
    QVERIFY(!box->hasSelectedText());

    // The user goes on where they left off; leaving the field formats it.
    QTest::keyClicks(box, QStringLiteral("3/05"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(form.first()->Text(), QStringLiteral("12/03/2005"));
}

// The emoji takes two 16-bit units in a QString, while KeyPress carries a single qint16. Both
// kinds must treat it as one refused character.
void tst_KMTextInput::charactersBeyond16BitsGoThroughTheFilter_data()
{
    QTest::addColumn<int>("kind");

    QTest::newRow("integer refuses it") << int(KMText::qvInteger);
    QTest::newRow("alphanumeric refuses it") << int(KMText::qvAlfaNumeric);
}

// Free text takes them: tst_textcontrol.
void tst_KMTextInput::charactersBeyond16BitsGoThroughTheFilter()
{
    QFETCH(int, kind);

    Form form;
    form.first()->setZDataType(KMText::qvDataTypes(kind));
    QVERIFY(form.activate());
    // The 1 goes in before the handler is connected. It gives the text something to keep, and it
    // stays out of the recorded codes.
    QTest::keyClick(form.first()->textBox(), Qt::Key_1);
    QList<int> seen;
    connect(form.first(), &KMText::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    UserInput::type(form.first()->textBox(), QStringLiteral("😀"));

    // One 0 and not two: the halves of the pair are not offered to the host one by one.
    QCOMPARE(seen, QList<int>{0});
    QCOMPARE(form.first()->Text(), QStringLiteral("1"));
}

// An input method delivers a whole string without key presses. The filter still goes through it
// character by character: the accented letter is dropped and the "a" is kept, so the commit is
// neither refused nor taken whole.
void tst_KMTextInput::inputMethodCommitGoesThroughTheFilter()
{
    Form form;
    form.first()->setZDataType(KMText::qvAlfaNumeric);
    QVERIFY(form.activate());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u00F1a"));
    QApplication::sendEvent(form.first()->textBox(), &commit);
    QCOMPARE(form.first()->Text(), QStringLiteral("a"));
}

// MaxLength limits what the user types, not what the control writes. In each row the typed text
// reaches the limit, and the formatted one is longer.
void tst_KMTextInput::maxLengthNeverCutsTheControlsOwnText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const char *locale : {"en_US", "es_ES"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // Six digits fill the limit of 6, yet the shown amount has ten characters.
        QTest::addRow("%s: currency", locale)
            << QString::fromLatin1(locale) << int(KMText::qvCurrency) << 2 << 6 << "123456"
            << regional(QStringLiteral("123,456.00"));
        // The fifth digit is refused, leaving 1234. The grouping mark then makes five characters,
        // one more than the limit.
        QTest::addRow("%s: typing stops at the limit", locale)
            << QString::fromLatin1(locale) << int(KMText::qvLong) << 0 << 4 << "12345"
            << regional(QStringLiteral("1,234"));
        QTest::addRow("%s: date", locale)
            << QString::fromLatin1(locale) << int(KMText::qvDate) << 0 << 6 << "5/3/05"
            << "05/03/2005";
        QTest::addRow("%s: year", locale)
            << QString::fromLatin1(locale) << int(KMText::qvYear) << 0 << 2 << "45"
            << "1945";
    }
}

void tst_KMTextInput::maxLengthNeverCutsTheControlsOwnText()
{
    QFETCH(QString, locale);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form;
    KMText *control = form.first();
    control->setZDataType(KMText::qvDataTypes(kind));
    control->setZDecimalPlaces(decimals);
    control->setMaxLength(maxLength);
    QVERIFY(form.activate());
    QTest::keyClicks(control->textBox(), typed);
    QTest::keyClick(control->textBox(), Qt::Key_Tab);
    QCOMPARE(control->Text(), shown);
    QCOMPARE(control->FormattedText(), shown);

    // Neither a lower limit nor a form saved and loaded again cuts it.
    control->setMaxLength(1);
    // Lowering the limit below the present length leaves the text alone, whereas a QLineEdit given
    // the same limit would cut it.
    QCOMPARE(control->Text(), shown);
    ControlKit::PropertyBag bag;
    control->writeProperties(bag);
    KMText loaded;
    loaded.setSite(&form.site);
    // The bag carries a limit of 1 beside a much longer text. Neither member may spoil the other
    // on loading: the text comes back whole and the limit is still 1.
    loaded.readProperties(bag);
    QCOMPARE(loaded.Text(), shown);
    QCOMPARE(loaded.MaxLength(), 1);
}

// Assistive tools must find the inner line edit as an editable text, and find it by going down
// from the control. The control therefore has exactly one child, and it is that same interface.
void tst_KMTextInput::assistiveTechnologySeesAnEditableText()
{
    Form form;
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(form.first());
    QVERIFY(control);
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.first()->textBox());
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QVERIFY(box->textInterface());
    QCOMPARE(control->childCount(), 1);
    QCOMPARE(control->child(0), box);
}

// Takes a number from a model into the box and back. Under es_ES the shown text and the stored
// number differ in their symbols, so storing the text in place of the value would be noticed.
void tst_KMTextInput::mapperShowsAndWritesBackTheValue()
{
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    Form form;
    KMText *credit = form.first();
    credit->setZDataType(KMText::qvCurrency);
    credit->setZDecimalPlaces(2);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 1234.5);
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    // No property name is given, so the mapper uses the user property, which is value. The number
    // passes as a double and not as its formatted text.
    mapper.addMapping(credit, 0);
    mapper.toFirst();
    // A value set from outside is shown formatted at once, without the field having been entered
    // or left.
    QCOMPARE(credit->Text(), QStringLiteral("1.234,50"));

    QVERIFY(form.activate());
    // The focus goes away and back so that the field is entered by Tab and its text is selected.
    // The typed amount then replaces 1.234,50 and is not added to it.
    form.second()->setFocus(Qt::TabFocusReason);
    credit->setFocus(Qt::TabFocusReason); // selects the whole text
    QTest::keyClicks(credit->textBox(), QStringLiteral("99,25"));
    // Leaving the field commits it, as it does a QLineEdit.
    form.second()->setFocus(Qt::TabFocusReason);

    const QVariant stored = model.data(model.index(0, 0), Qt::EditRole);
    QCOMPARE(stored.metaType(), QMetaType::fromType<double>());
    QCOMPARE(stored.toDouble(), 99.25);
    QCOMPARE(credit->Text(), QStringLiteral("99,25"));
}

QTEST_MAIN(tst_KMTextInput)
#include "tst_kmtextinput.moc"
