// What both editions of the typed text box keep of a number: typing stops
// at what the kind holds, a longer number a host sets or a user pastes stays
// as it was written, no control character gets in, and once left the box
// shows exactly its FormattedText. Each row runs on a shown form, typed with
// QTest keys, under es_ES and en_US.

#include "TypedTextBoxTesting.h"

#include "FormFile.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "QVText.h"
#include "RegionalText.h"
#include "UserInput.h"
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using ZunelCore::ControlError;
using ControlKit::PropertyBag;
using TypedText::TypedTextBox;
using namespace TypedTextBoxTesting;

// Each test comes as a pair: the _data function builds the rows, and the slot of the same name
// runs once for each of them. A body fetches its columns, makes the row's locale the default,
// shows a fresh Form and acts on the box; all but the control character test then move the focus
// away and compare again. Expected numbers are written the en_US way and go through regional()
// where the locale matters.
class tst_TypedTextBoxNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each row, failed and skipped ones too, so a locale set by one row
    // does not carry over into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void typingStopsAtTheDigitsADoubleHolds_data();
    void typingStopsAtTheDigitsADoubleHolds();
    void aLongerAmountStaysAsItWasWritten_data();
    void aLongerAmountStaysAsItWasWritten();
    void aWholeNumberPastItsWidthStaysAsItWasWritten_data();
    void aWholeNumberPastItsWidthStaysAsItWasWritten();
    void editingAWholeNumbersDisplayStopsAtItsWidth_data();
    void editingAWholeNumbersDisplayStopsAtItsWidth();
    void noControlCharacterEntersTheText_data();
    void noControlCharacterEntersTheText();
    void leavingShowsFormattedText_data();
    void leavingShowsFormattedText();
};

// Typed, kept and shown text are separate columns because each can differ from the one before. The
// twenty digits 12345678901234567890 keep their first fifteen, lose 6, 7, 8 and 9, and keep the
// closing 0, so the text has sixteen characters and leaving shows it grouped with two decimals.
void tst_TypedTextBoxNumbers::typingStopsAtTheDigitsADoubleHolds_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed"); // '.' types the separator in both editions
    QTest::addColumn<QString>("text");  // en_US form, as typed
    QTest::addColumn<QString>("shown"); // en_US form, once left

    using namespace ZunelCore::DataKind;
    // Whole kinds stop at a value, not at a count of digits: 40000 keeps 4000 because the fifth
    // digit would pass 32767, while -327689 keeps -32768 and loses only the 9. In the DoubleNoSign
    // commit row the tail 67891 holds no 0, so nothing after the fifteenth digit is kept.
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            // addRow() returns a reference, which a plain auto return would turn into a copy that
            // QTestData does not allow. Returning the address avoids that, and the caller
            // dereferences it to stream the remaining columns, where a string literal becomes a
            // QString.
            auto row = [&](const char *name) {
                return &(QTest::addRow("%s: %s", prefix.constData(), name) << locale << edition);
            };
            // The last 0 adds no significant digit.
            *row("twenty digits typed into a double")
                << Double << "keys"
                << "12345678901234567890"
                << "1234567890123450"
                << "1,234,567,890,123,450.00";
            *row("decimals typed past fifteen digits")
                << CurrencyNoSign << "keys"
                << "1234567890.1234567"
                << "1234567890.12345"
                << "1,234,567,890.12";
            *row("zeros after fifteen digits") << Double << "keys"
                                               << "1234567890123450001"
                                               << "123456789012345000"
                                               << "123,456,789,012,345,000.00";
            *row("twenty digits committed") << DoubleNoSign << "commit"
                                            << "12345678901234567891"
                                            << "123456789012345"
                                            << "123,456,789,012,345.00";
            *row("a long whole number stops at 32 bits") << Long << "keys"
                                                         << "12345678901234567"
                                                         << "1234567890"
                                                         << "1,234,567,890";
            *row("an integer stops at 16 bits") << Integer << "keys"
                                                << "40000"
                                                << "4000"
                                                << "4,000";
            *row("an integer down to its bottom") << Integer << "keys"
                                                  << "-327689"
                                                  << "-32768"
                                                  << "-32,768";
            *row("an integer without sign up to its top") << IntegerNoSign << "keys"
                                                          << "327678"
                                                          << "32767"
                                                          << "32,767";
            *row("a long down to its bottom") << Long << "keys"
                                              << "-21474836489"
                                              << "-2147483648"
                                              << "-2,147,483,648";
            *row("a long without sign committed up to its top") << LongNoSign << "commit"
                                                                << "21474836478"
                                                                << "2147483647"
                                                                << "2,147,483,647";
        });
}

void tst_TypedTextBoxNumbers::typingStopsAtTheDigitsADoubleHolds()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    QVERIFY(form.activate());
    // Created after activate() and before the input, so its count holds only refusals caused by
    // this row's characters.
    QSignalSpy rejected(form.control, &TypedTextBox::inputRejected);
    // The first edition keeps a point as typed: type the regional separator.
    const QString keys = ZunelCore::DataKind::hasDecimals(kind) ? regional(typed) : typed;
    if (way == QStringLiteral("commit"))
        UserInput::commit(form.control->textBox(), keys);
    else
        UserInput::type(form.control->textBox(), keys);
    QCOMPARE(form.control->Text(), regional(text));
    // One signal is expected for each refused key, so the count is the difference in length:
    // 1234567890.1234567 has 18 characters, 16 are kept and 2 are refused. A commit is left out of
    // this check.
    if (way == QStringLiteral("keys"))
        QCOMPARE(rejected.size(), int(typed.size() - text.size()));
    form.leave();
    // The focus change may need the event loop, so this waits for it; the comparisons below hold
    // only once the box has been left.
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(shown));
    QCOMPARE(form.control->FormattedText(), regional(shown));
}

void tst_TypedTextBoxNumbers::aLongerAmountStaysAsItWasWritten_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<QString>("way");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("text");

    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            auto row = [&](const char *name) {
                return &(QTest::addRow("%s: %s", prefix.constData(), name) << locale << edition);
            };
            *row("eighteen digits set as Text")
                << "Text" << QVariant(QStringLiteral("123456789012345678")) << "123456789012345678";
            *row("twenty digits set as Text")
                << "Text" << QVariant(QStringLiteral("12345678901234567890"))
                << "12345678901234567890";
            *row("eighteen digits set as a whole value")
                << "value" << QVariant(qlonglong(123456789012345678)) << "123456789012345678";
            *row("twenty digits pasted") << "paste" << QVariant(QStringLiteral("12345678901234567890"))
                                         << "12345678901234567890";
            *row("a grouped display of twenty digits pasted")
                << "paste" << QVariant(regional(QStringLiteral("12,345,678,901,234,567,890.00")))
                << regional(QStringLiteral("12,345,678,901,234,567,890.00"));
        });
}

// Covers three ways in that are not held to the digit limit for typing: setText(), setValue() and
// a paste. The text must be the same before and after leaving, with no grouping or decimals added.
void tst_TypedTextBoxNumbers::aLongerAmountStaysAsItWasWritten()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(QString, way);
    QFETCH(QVariant, given);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, ZunelCore::DataKind::Double);
    QVERIFY(form.activate());
    if (way == QStringLiteral("Text")) {
        form.control->setText(given.toString());
    } else if (way == QStringLiteral("value")) {
        // The number must not pass through a double on its way to the text: the double nearest to
        // 123456789012345678 is 123456789012345680.
        form.control->setValue(given);
    } else {
        if (!UserInput::holdInClipboard(given.toString()))
            QSKIP("This platform keeps no clipboard text");
        UserInput::pasteByKey(form.control->textBox());
    }
    QCOMPARE(form.control->Text(), text);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), text);
    QCOMPARE(form.control->FormattedText(), text);
    // As a double it would be another number: no value, and not acceptable.
    QVERIFY(form.control->value().isNull());
    QVERIFY(!form.control->property("acceptableInput").toBool());
}

// Rows sit on both sides of the limits: 32767 is grouped on leaving and has the value 32767.0,
// while 32768 stays 32768 with no value. A number given through setValue() differs in looks only:
// -32769 appears grouped as -32,769, yet its value is null.
void tst_TypedTextBoxNumbers::aWholeNumberPastItsWidthStaysAsItWasWritten_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("text");   // en_US form, before and after leaving
    QTest::addColumn<QVariant>("value"); // null: kept as written, not acceptable

    using namespace ZunelCore::DataKind;
    // Literals such as 3000000000 are long on some platforms and long long on others; the
    // qlonglong casts give QVariant the same type on both.
    forEachLocaleAndEdition([](const QByteArray &prefix, const QString &locale,
                               EditionRow edition) {
        auto row = [&](const char *name) {
            return &(QTest::addRow("%s: %s", prefix.constData(), name) << locale << edition);
        };
        *row("integer's top set as Text") << Integer << "Text" << QVariant(QStringLiteral("32767"))
                                          << "32,767" << QVariant(32767.0);
        *row("integer past its top set as Text")
            << Integer << "Text" << QVariant(QStringLiteral("32768")) << "32768" << QVariant();
        *row("integer past its bottom set as a value")
            << Integer << "value" << QVariant(-32769) << "-32,769" << QVariant();
        *row("integer without sign past its top pasted")
            << IntegerNoSign << "paste" << QVariant(QStringLiteral("40000")) << "40000"
            << QVariant();
        *row("long's bottom set as a value") << Long << "value" << QVariant(qlonglong(-2147483648))
                                             << "-2,147,483,648" << QVariant(-2147483648.0);
        *row("long past its top set as Text")
            << Long << "Text" << QVariant(QStringLiteral("2147483648")) << "2147483648"
            << QVariant();
        *row("long past its top pasted")
            << Long << "paste" << QVariant(QStringLiteral("3000000000")) << "3000000000"
            << QVariant();
        *row("long without sign given a negative past 32 bits")
            << LongNoSign << "value" << QVariant(qlonglong(-3000000000)) << "-3,000,000,000"
            << QVariant();
    });
}

// A null in the value column stands for several expectations at once: a warning if the number came
// through setValue(), a null value() and an acceptableInput of false.
void tst_TypedTextBoxNumbers::aWholeNumberPastItsWidthStaysAsItWasWritten()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, way);
    QFETCH(QVariant, given);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    QVERIFY(form.activate());
    if (way == QStringLiteral("Text")) {
        form.control->setText(given.toString());
    } else if (way == QStringLiteral("value")) {
        // The expected warning has to be announced before setValue() runs. Qt Test then keeps it
        // out of the log and fails the row if it does not come.
        if (value.isNull())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot hold")));
        form.control->setValue(given);
    } else {
        if (!UserInput::holdInClipboard(given.toString()))
            QSKIP("This platform keeps no clipboard text");
        UserInput::pasteByKey(form.control->textBox());
    }
    // setValue() shows its number grouped at once, while set or pasted text stays as given until
    // the focus leaves: 32767 set as Text reads 32767 here and 32,767 after leave().
    const QString shownAsGiven = way == QStringLiteral("value") ? regional(text) : given.toString();
    QCOMPARE(form.control->Text(), shownAsGiven);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(text));
    QCOMPARE(form.control->FormattedText(), regional(text));
    QCOMPARE(form.control->value(), value);
    QCOMPARE(form.control->property("acceptableInput").toBool(), !value.isNull());
}

// Both rows add 87 so that one digit is refused and the other fits. After 3276 the 8 would make
// 32768, past the top, and is refused; the 7 then makes 32767. The long row does the same at
// 2147483647.
void tst_TypedTextBoxNumbers::editingAWholeNumbersDisplayStopsAtItsWidth_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added"); // at the end of the display
    QTest::addColumn<QString>("shown"); // en_US form, once left again

    using namespace ZunelCore::DataKind;
    forEachLocaleAndEdition([](const QByteArray &prefix, const QString &locale,
                               EditionRow edition) {
        QTest::addRow("%s: integer", prefix.constData()) << locale << edition << Integer << "3276"
                                                         << "87"
                                                         << "32,767";
        QTest::addRow("%s: long without sign", prefix.constData())
            << locale << edition << LongNoSign << "214748364"
            << "87"
            << "2,147,483,647";
    });
}

// Leaves the box once so that its text becomes a grouped display, then returns and types at its
// end; the limit must depend on the digits and not on the grouping symbols between them.
void tst_TypedTextBoxNumbers::editingAWholeNumbersDisplayStopsAtItsWidth()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, typed);
    QFETCH(QString, added);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    QVERIFY(form.activate());
    UserInput::type(form.control->textBox(), typed);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    // Back into the grouped display, whose grouping symbols the digits read past.
    form.control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.control->textBox()->hasFocus());
    // Starts counting here, after the first digits, so the single refusal expected below can come
    // only from the added ones.
    QSignalSpy rejected(form.control, &TypedTextBox::inputRejected);
    // End drops any selection and puts the caret after the last digit; with the display selected,
    // the new digits would replace it.
    QTest::keyClick(form.control->textBox(), Qt::Key_End);
    UserInput::type(form.control->textBox(), added);
    QCOMPARE(rejected.size(), 1);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(shown));
}

// Control characters are put before, after and between the characters to keep. The date row also
// has a trailing blank, which is not a control character but is expected to go too.
void tst_TypedTextBoxNumbers::noControlCharacterEntersTheText_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("text");

    using namespace ZunelCore::DataKind;
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            for (const char *way : {"commit", "Ctrl+V", "menu"}) {
                // In the text row each u escape takes exactly four hex digits, so 001bb reads as
                // an escape and then the letter b, and 007fd as a delete and then the letter d.
                auto row = [&](const char *name) {
                    return &(QTest::addRow("%s, %s: %s", prefix.constData(), way, name)
                             << locale << edition);
                };
                // QVText has no month kind: its integers take the same keys.
                *row("tab before a digit")
                    << (edition == EditionRow::First ? IntegerNoSign : Month) << way << "\t1"
                    << "1";
                *row("line break after an amount") << Double << way << "12\r\n"
                                                   << "12";
                *row("escape, bell and delete in a text")
                    << String << way << QStringLiteral("a\u001bb\u0007c\u007fd") << "abcd";
                *row("a date between a tab and a blank") << Date << way << "\t17/05/1980 "
                                                         << "17/05/1980";
            }
        });
}

void tst_TypedTextBoxNumbers::noControlCharacterEntersTheText()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, way);
    QFETCH(QString, added);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    QVERIFY(form.activate());
    QLineEdit *box = form.control->textBox();
    if (way == QStringLiteral("commit")) {
        UserInput::commit(box, added);
    } else {
        if (!UserInput::holdInClipboard(added))
            QSKIP("This platform keeps no clipboard text");
        if (way == QStringLiteral("Ctrl+V"))
            UserInput::pasteByKey(box);
        else
            QVERIFY(UserInput::pasteFromMenu(box));
    }
    // Checked while the box still has the focus, because leaving reformats numbers and would blur
    // what entered: an amount of 12 gets two decimals then.
    QCOMPARE(form.control->Text(), text);
}

void tst_TypedTextBoxNumbers::leavingShowsFormattedText_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");

    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            const qint32 kinds = edition == EditionRow::First ? ZunelCore::DataKind::Date
                                                              : ZunelCore::DataKind::Year;
            // Relies on the kind constants being consecutive from String up to the edition's last
            // kind.
            for (qint32 kind = ZunelCore::DataKind::String; kind <= kinds; ++kind)
                QTest::addRow("%s: kind %d", prefix.constData(), kind) << locale << edition << kind;
        });
}

// Compares reads with each other: FormattedText() taken before leaving must equal both Text() and
// FormattedText() afterwards. No expected text is written down, so a text the kind cannot read is
// tested the same way as a good number.
void tst_TypedTextBoxNumbers::leavingShowsFormattedText()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QLocale::setDefault(QLocale(locale));

    // Texts a host or a paste may leave, the other region's way included.
    const char *const texts[] = {
        "",
        " ",
        ",",
        ".",
        "..",
        "668..31",
        "-",
        "--",
        "+5",
        "5-",
        "1e5",
        "  12  ",
        "1,234.5",
        "1.234,5",
        "1 234",
        "1,2,3",
        "007",
        "-0",
        "abc",
        "31/02/1990",
        "5/3/05",
        "25/12/2005",
        "1,234.50",
        "1.234,50",
        "12345678901234567890",
        "123456789012345678",
        "123456789012345",
        "0.000000000000000001",
        "32767",
        "32768",
        "-32768",
        "-32769",
        "32767.5",
        "40,000",
        "40.000",
        "2147483647",
        "2147483648",
        "-2147483649",
        "-3000000000",
        "-5",
    };
    // One form serves all texts of the row, so each text meets whatever the one before it left
    // behind.
    Form form(edition, kind);
    QVERIFY(form.activate());
    for (const char *way : {"Text", "paste"}) {
        for (const char *written : texts) {
            const QString text = QString::fromUtf8(written);
            form.control->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(form.control->textBox()->hasFocus());
            // Wrapped in a QByteArray because == on two char pointers would compare addresses, not
            // characters.
            if (QByteArray(way) == "Text") {
                form.control->setText(text);
            } else {
                // Moves on to the next text instead of using QSKIP, which would end the row and
                // leave the remaining texts untried.
                if (!UserInput::holdInClipboard(text))
                    continue; // an empty clipboard: nothing is pasted
                // Pasting replaces the selection, so nothing from the round before is mixed into
                // this text.
                form.control->textBox()->selectAll();
                UserInput::pasteByKey(form.control->textBox());
            }
            // What leaving will show, read as a host reads it.
            const QString formatted = form.control->FormattedText();
            form.leave();
            QTRY_VERIFY(form.next->hasFocus());
            // Names the way and the text in a failure message, since the row name tells neither.
            const QByteArray what = QByteArray(way) + " " + written;
            QVERIFY2(form.control->Text() == formatted,
                     qPrintable(what + ": shows " + form.control->Text() + ", not " + formatted));
            // Formatting must be stable: reading the text already on show has to give that same
            // text again, not format it a second time into something else.
            QVERIFY2(form.control->FormattedText() == formatted,
                     qPrintable(what + ": reads " + form.control->FormattedText()));
        }
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_TypedTextBoxNumbers)
#include "tst_typedtextboxnumbers.moc"
