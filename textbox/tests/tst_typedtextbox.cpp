// What both editions of the typed text box tell a host about the user's
// input, as QLineEdit does: whether it is acceptable, when an edit ends and
// when a key or paste was refused. Each row runs on a shown form, typed
// with QTest keys, under es_ES and en_US. And what both do with a stored
// value that would leave the box unusable: read from a bag or from a form
// file, it is refused as its setter refuses it, the box keeps what it had
// and the user can still type. What the box keeps of a number is in
// tst_typedtextboxnumbers.

#include "TypedTextBoxTesting.h"

#include "FakeSite.h"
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

namespace {

// A shown box of one edition at run time, loaded once from a good bag.
struct LoadedForm
{
    // The site is attached and the bag loaded while still at design time; only then does userMode
    // turn true. Clearing reported afterwards means that whatever a test finds there was caused by
    // its own load.
    explicit LoadedForm(const QString &edition)
    {
        auto *layout = new QVBoxLayout(&window);
        if (edition == QStringLiteral("KMText"))
            box = new KMTextBox::KMText(&window);
        else
            box = new QVTextBox::QVText(&window);
        box->setSite(&site);
        layout->addWidget(box);
        // Each value differs from the default given beside it, so a box that fell back to its
        // defaults after a refused load would not pass for one that kept its state.
        PropertyBag good;
        good.write(QStringLiteral("Text"), QStringLiteral("12"), QString());
        good.write(QStringLiteral("ZDataType"), 3, 1); // qvInteger
        good.write(QStringLiteral("Alignment"), 1, 0);
        // Kept in a field for the test to verify, because a QVERIFY failing inside a constructor
        // would not end the test function.
        loadedGood = box->readProperties(good);
        site.userMode = true;
        site.reported.clear();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Outlives the window and with it the box, as members are destroyed in reverse order and the
    // box is a child of the window.
    FakeSite site;
    QWidget window;
    TypedTextBox *box = nullptr;
    bool loadedGood = false;
};

// The bag a control would get from a form file holding `properties`, read
// back through FormFile::load as a host reads it.
std::optional<PropertyBag> throughFormFile(const PropertyBag &properties, const QString &progId)
{
    // The folder and the file in it are deleted when the function returns. The bag is handed back
    // by value, so it does not depend on them.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("form.json"));
    const QJsonObject control{{QStringLiteral("progId"), progId},
                              {QStringLiteral("name"), QStringLiteral("Campo")},
                              {QStringLiteral("left"), 0},
                              {QStringLiteral("top"), 0},
                              {QStringLiteral("width"), 2160},
                              {QStringLiteral("height"), 360},
                              {QStringLiteral("properties"), properties.toJson()}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("format"), QStringLiteral("zunel-form")},
                                         {QStringLiteral("controls"), QJsonArray{control}}})
                   .toJson());
    // Closing flushes the buffered text to disk; without it, load could read an incomplete file.
    file.close();
    QString error;
    const std::optional<ControlKit::FormFile> form = ControlKit::FormFile::load(path, &error);
    // Loading the form has to succeed even though it carries a bad value, because the refusal
    // under test belongs to the control's readProperties and not to the file reader. No result
    // therefore means that the round trip itself failed.
    if (!form || form->controls.size() != 1)
        return std::nullopt;
    return form->controls.first().properties;
}

// Takes a snapshot that two QCOMPARE calls can set side by side. The names cover each key that the
// refusal table stores, plus Text, ForeColor and ZDecimalPlaces. A name must match its property
// exactly: an undeclared one reads as an invalid QVariant in both snapshots and would compare
// equal.
QVariantMap stateOf(const TypedTextBox &box)
{
    QVariantMap state;
    for (const char *name :
         {"Text", "ZDataType", "Alignment", "Appearance", "BorderStyle", "MousePointer",
          "MaxLength", "PasswordChar", "BackColor", "ForeColor", "ZDecimalPlaces"})
        state.insert(QString::fromLatin1(name), box.property(name));
    return state;
}

} // namespace


// The first three tests use the shared Form, with one row per locale and edition for each case.
// The refusal test builds a LoadedForm per row, and the last one reads a bag into a bare box. Qt
// Test calls each _data function before its test, and the QFETCH names there must match the
// columns added here.
class tst_TypedTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row, also when a check ended it early, so the locale of one row does not
    // leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void acceptableInputIsInputOfTheKind_data();
    void acceptableInputIsInputOfTheKind();
    void editingFinishedOncePerEditEnd_data();
    void editingFinishedOncePerEditEnd();
    void refusedKeysAndPastesAreRejectedInput_data();
    void refusedKeysAndPastesAreRejectedInput();
    void aStoredValueThatBreaksTheBoxIsRefused_data();
    void aStoredValueThatBreaksTheBoxIsRefused();
    void unusualStoredValuesStillLoad();
};

// Each case has two verdicts, one during editing and one after the focus left. Rows with typed set
// to false go through setText, which can bring in text that the keys would stop, such as abcd
// under a limit of 3.
void tst_TypedTextBox::acceptableInputIsInputOfTheKind_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("typed"); // else set by the host
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");         // while editing
    QTest::addColumn<bool>("acceptableOnceLeft"); // after the focus left

    struct Row
    {
        const char *name;
        qint32 kind;
        int maxLength;
        bool typed;
        const char *text; // numbers with '.' as decimal separator
        bool acceptable;
        bool acceptableOnceLeft;
    };
    using namespace ZunelCore::DataKind;
    // The two long numbers lie on either side of what a double holds reliably, about 15
    // significant digits: 1234567890123.45 has 13 + 2 = 15 and is acceptable, while the 20-digit
    // one is not. 1.2.3 has two decimal separators and so reads as no number.
    const Row rows[] = {
        {"empty date", Date, 0, true, "", true, true},
        {"date", Date, 0, true, "17/05/1980", true, true},
        {"impossible date", Date, 0, true, "31/02/1990", false, false},
        {"impossible date set", Date, 0, false, "31/02/1990", false, false},
        {"currency", Currency, 0, true, "1234.5", true, true},
        {"unreadable number", Double, 0, false, "1.2.3", false, false},
        {"number of 20 digits", Double, 0, false, "12345678901234567890", false, false},
        {"number of 15 digits", Double, 0, false, "1234567890123.45", true, true},
        {"text within its length", String, 3, true, "abc", true, true},
        {"text beyond its length", String, 3, false, "abcd", false, false},
    };
    forEachLocaleAndEdition(
        [&](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            for (const Row &row : rows) {
                const QString text = QString::fromLatin1(row.text);
                // The prefix keeps row names distinct across locales and editions. Text of the
                // String kind is passed as it stands, while the rest goes through regional(), so
                // 1234.5 is typed with a comma under es_ES.
                QTest::addRow("%s: %s", prefix.constData(), row.name)
                    << locale << edition << row.kind << row.maxLength << row.typed
                    << (row.kind == String ? text : regional(text)) << row.acceptable
                    << row.acceptableOnceLeft;
            }
        });
}

void tst_TypedTextBox::acceptableInputIsInputOfTheKind()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(int, maxLength);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    QFETCH(bool, acceptableOnceLeft);
    // Set before the form is built, so that the control is created and typed into under the locale
    // of the row.
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    // A limit of 0 means no limit: the date and number rows use it and keep their whole text.
    form.control->setMaxLength(maxLength);
    QVERIFY(form.activate());
    // An untouched box counts as acceptable whatever its kind. Reading it by name also checks that
    // it is a declared property. The spy comes afterwards, so it records only what the input
    // causes.
    QVERIFY(form.control->property("acceptableInput").toBool());
    QSignalSpy changes(form.control, &TypedTextBox::acceptableInputChanged);
    if (typed)
        UserInput::type(form.control->textBox(), text);
    else
        form.control->setText(text);
    // The text must be held exactly as entered before its verdict means anything: abcd set under a
    // limit of 3 is kept whole and judged unacceptable, not cut to abc.
    QCOMPARE(form.control->Text(), text);
    QCOMPARE(form.control->hasAcceptableInput(), acceptable);

    form.leave();
    // Waits for the focus to arrive, since the move may need a few turns of the event loop.
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->hasAcceptableInput(), acceptableOnceLeft);
    // Its notify signal tells every change, last the state it ends in.
    if (!acceptableOnceLeft) {
        // The box began acceptable, so ending unacceptable needs at least one signal. Acceptable
        // rows are not counted, because a date typed key by key may pass through unacceptable
        // stages such as 17/0.
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.constLast().constFirst().toBool(), false);
    }
}

void tst_TypedTextBox::editingFinishedOncePerEditEnd_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<bool>("byEnter");
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            QTest::addRow("%s: Tab", prefix.constData()) << locale << edition << false;
            QTest::addRow("%s: Enter", prefix.constData()) << locale << edition << true;
        });
}

void tst_TypedTextBox::editingFinishedOncePerEditEnd()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(bool, byEnter);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, ZunelCore::DataKind::Currency);
    QVERIFY(form.activate());
    QSignalSpy finished(form.control, &TypedTextBox::editingFinished);
    UserInput::type(form.control->textBox(), QStringLiteral("12"));
    // Typing alone must not end the edit.
    QCOMPARE(finished.size(), 0);
    // Enter also moves the focus to the next control, so the key and the loss of focus could each
    // announce an end. The count of 1 below requires that together they announce only one.
    QTest::keyClick(form.control->textBox(), byEnter ? Qt::Key_Return : Qt::Key_Tab);
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(finished.size(), 1);
    // By then the field shows its formatted text.
    QCOMPARE(form.control->Text(), regional(QStringLiteral("12.00")));

    // Coming back and leaving again is another end, with or without an edit.
    form.control->setFocus(Qt::BacktabFocusReason);
    // Nothing is typed this time. The spy keeps counting from the first round, so the expected
    // total is 2.
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(finished.size(), 2);
}

void tst_TypedTextBox::refusedKeysAndPastesAreRejectedInput_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    // Counts one per refused key or paste, not per character of a paste: a typed between two
    // quotes gives 2, while mañana pasted into a date gives 1.
    QTest::addColumn<int>("rejections");
    QTest::addColumn<QString>("text");

    using namespace ZunelCore::DataKind;
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            // Returns a pointer because a lambda with a deduced return type would return the row
            // by value, and QTestData cannot be copied. The caller dereferences it and streams the
            // remaining columns.
            auto row = [&](const char *name) {
                return &(QTest::addRow("%s: %s", prefix.constData(), name) << locale << edition);
            };
            *row("letter into a number") << Currency << "1a2"
                                         << "" << 1 << "12";
            *row("digits into a number") << Currency << "12"
                                         << "" << 0 << "12";
            *row("letter into a date") << Date << "1x"
                                       << "" << 1 << "1";
            *row("text pasted into a date") << Date << ""
                                            << "mañana" << 1 << "";
            *row("date pasted into a date") << Date << ""
                                            << "17/05/1980" << 0 << "17/05/1980";
            *row("quotes into a text") << String << "\"a\""
                                       << "" << 2 << "a";
            *row("a text") << String << "a b"
                           << "" << 0 << "a b";
        });
}

void tst_TypedTextBox::refusedKeysAndPastesAreRejectedInput()
{
    QFETCH(QString, locale);
    QFETCH(EditionRow, edition);
    QFETCH(qint32, kind);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, rejections);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    QVERIFY(form.activate());
    QSignalSpy rejected(form.control, &TypedTextBox::inputRejected);
    UserInput::type(form.control->textBox(), typed);
    // An empty value means that the row has no paste. Otherwise the paste follows the typed keys,
    // and the row is skipped where the clipboard does not hold the text.
    if (!pasted.isEmpty()) {
        if (!UserInput::holdInClipboard(pasted))
            QSKIP("This platform keeps no clipboard text");
        UserInput::pasteByKey(form.control->textBox());
    }
    QCOMPARE(form.control->Text(), text);
    // An exact count, so the rows expecting 0 also check that accepted keys and pastes stay
    // silent.
    QCOMPARE(rejected.size(), rejections);
}

void tst_TypedTextBox::aStoredValueThatBreaksTheBoxIsRefused_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("fromFormFile");

    struct Row
    {
        const char *edition;
        const char *name;
        const char *key;
        // A QVariant, since the table mixes numbers with a string of two password characters.
        QVariant stored;
    };
    // Each row names its edition because validity depends on it: kind 12 is a month in KMText but
    // lies outside the eleven kinds of QVText. The cast on the colour keeps its bits in a signed
    // 32-bit value, whose low byte is the 255 in the row's name.
    const Row rows[] = {
        {"KMText", "kind 20", "ZDataType", 20},
        {"KMText", "kind 0", "ZDataType", 0},
        {"KMText", "kind -1", "ZDataType", -1},
        {"KMText", "kind 14", "ZDataType", 14},
        {"QVText", "kind 12, a month only the second edition has", "ZDataType", 12},
        {"QVText", "kind 13", "ZDataType", 13},
        {"QVText", "kind 0", "ZDataType", 0},
        {"KMText", "alignment 3", "Alignment", 3},
        {"QVText", "alignment -1", "Alignment", -1},
        {"KMText", "mouse pointer 16", "MousePointer", 16},
        {"QVText", "mouse pointer 98", "MousePointer", 98},
        {"KMText", "appearance 2", "Appearance", 2},
        {"QVText", "border style 5", "BorderStyle", 5},
        {"KMText", "negative length limit", "MaxLength", -1},
        {"KMText", "two password characters", "PasswordChar", QStringLiteral("**")},
        {"QVText", "system colour 255", "BackColor", qint32(0x800000FF)},
    };
    for (const Row &row : rows) {
        // Each case runs twice, giving 32 rows from 16. The trip through JSON matters because a
        // number read back from it may arrive as another QVariant type than the one written, and
        // it must be refused all the same.
        for (const bool fromFormFile : {false, true}) {
            QTest::addRow("%s, %s, %s", row.edition, row.name, fromFormFile ? "form file" : "bag")
                << QString::fromLatin1(row.edition) << QString::fromLatin1(row.key) << row.stored
                << fromFormFile;
        }
    }
}

void tst_TypedTextBox::aStoredValueThatBreaksTheBoxIsRefused()
{
    QFETCH(QString, edition);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(bool, fromFormFile);

    LoadedForm form(edition);
    QVERIFY(form.loadedGood);
    const QVariantMap before = stateOf(*form.box);

    PropertyBag bad;
    // A valid Text travels with the bad value to show that a load is all or nothing: a box that
    // applied what it could would now show 999 instead of 12.
    bad.write(QStringLiteral("Text"), QStringLiteral("999"), QString());
    bad.write(key, stored, QVariant());
    std::optional<PropertyBag> bag = bad;
    if (fromFormFile) {
        // The form file names its control by progId, which has to be that of the edition under
        // test.
        bag = throughFormFile(bad, edition == QStringLiteral("KMText")
                                       ? QStringLiteral("KMTextBox.KMText")
                                       : QStringLiteral("QVTextBox.QVText"));
        QVERIFY(bag);
    }
    QSignalSpy errors(form.box, &ControlKit::Control::errorOccurred);
    QVERIFY(!form.box->readProperties(*bag));
    QCOMPARE(form.box->lastError().number(), ControlError::InvalidPropertyValue);
    QCOMPARE(form.box->lastError().member(), key);
    // One refused load raises one error, which names the offending key as its member.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(stateOf(*form.box), before);
    // The site hears of no change either, so the host has no reason to think the form was
    // modified.
    QCOMPARE(form.site.reported, QStringList());

    // Still the whole-number box it was: a digit goes in, a letter does not.
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.box->textBox()->hasFocus());
    // Receiving the focus by Tab can select the whole text, and the next key would then replace
    // it. Moving to the end without a selection makes the 3 land after 12, which gives 123.
    form.box->textBox()->end(false);
    QTest::keyClicks(form.box->textBox(), QStringLiteral("3a"));
    QCOMPARE(form.box->Text(), QStringLiteral("123"));
}

void tst_TypedTextBox::unusualStoredValuesStillLoad()
{
    // Decimals a whole-number kind would not take and a password character
    // under a number kind harm nothing: they load as stored.
    KMTextBox::KMText box;
    // No site or window is set up here: the box can read a bag without either.
    PropertyBag bag;
    bag.write(QStringLiteral("ZDataType"), 3, 1);
    bag.write(QStringLiteral("ZDecimalPlaces"), 6, 0);
    bag.write(QStringLiteral("PasswordChar"), QStringLiteral("*"), QString());
    QVERIFY(box.readProperties(bag));
    // Loading keeps the 6 as it is, unlike setZDecimalPlaces, which adjusts its argument to the
    // kind.
    QCOMPARE(box.ZDecimalPlaces(), 6);
    QCOMPARE(box.PasswordChar(), QStringLiteral("*"));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the test class is declared in a source file and not in a header.
QTEST_MAIN(tst_TypedTextBox)
#include "tst_typedtextbox.moc"
