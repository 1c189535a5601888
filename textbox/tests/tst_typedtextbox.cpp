// What both editions of the typed text box tell a host about the user's
// input, as QLineEdit does: whether it is acceptable, when an edit ends and
// when a key or paste was refused. Each row runs on a shown form, typed
// with QTest keys, under es_ES and en_US. And what both do with a stored
// value that would leave the box unusable: read from a bag or from a form
// file, it is refused as its setter refuses it, the box keeps what it had
// and the user can still type.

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

namespace {

enum class EditionRow
{
    First,
    Second
};

// A typed text box of one edition and kind before a line edit, shown and
// active, at run time.
struct Form
{
    Form(EditionRow edition, qint32 kind)
    {
        auto *layout = new QVBoxLayout(&window);
        if (edition == EditionRow::First) {
            auto *box = new QVTextBox::QVText(&window);
            box->setZDataType(QVTextBox::QVText::qvDataTypes(kind));
            control = box;
        } else {
            auto *box = new KMTextBox::KMText(&window);
            box->setZDataType(KMTextBox::KMText::qvDataTypes(kind));
            control = box;
        }
        control->setZDecimalPlaces(2);
        next = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        control->setSite(&site);
        site.userMode = true;
        window.show();
        QApplication::setActiveWindow(&window);
    }

    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        control->setFocus(Qt::TabFocusReason);
        return control->textBox()->hasFocus();
    }

    void leave() { QTest::keyClick(control->textBox(), Qt::Key_Tab); }

    FakeSite site;
    QWidget window;
    TypedTextBox *control = nullptr;
    QLineEdit *next = nullptr;
};

void addLocaleAndEditionColumns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EditionRow>("edition");
}

template<typename AddRows>
void forEachLocaleAndEdition(AddRows addRows)
{
    for (const char *locale : {"es_ES", "en_US"}) {
        for (const auto &[name, edition] :
             {std::pair{"QVText", EditionRow::First}, std::pair{"KMText", EditionRow::Second}}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            addRows(QByteArray(locale) + ", " + name, QString::fromLatin1(locale), edition);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// A shown box of one edition at run time, loaded once from a good bag.
struct LoadedForm
{
    explicit LoadedForm(const QString &edition)
    {
        auto *layout = new QVBoxLayout(&window);
        if (edition == QStringLiteral("KMText"))
            box = new KMTextBox::KMText(&window);
        else
            box = new QVTextBox::QVText(&window);
        box->setSite(&site);
        layout->addWidget(box);
        PropertyBag good;
        good.write(QStringLiteral("Text"), QStringLiteral("12"), QString());
        good.write(QStringLiteral("ZDataType"), 3, 1); // qvInteger
        good.write(QStringLiteral("Alignment"), 1, 0);
        loadedGood = box->readProperties(good);
        site.userMode = true;
        site.reported.clear();
        window.show();
        QApplication::setActiveWindow(&window);
    }

    FakeSite site;
    QWidget window;
    TypedTextBox *box = nullptr;
    bool loadedGood = false;
};

// The bag a control would get from a form file holding `properties`, read
// back through FormFile::load as a host reads it.
std::optional<PropertyBag> throughFormFile(const PropertyBag &properties, const QString &progId)
{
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
    file.close();
    QString error;
    const std::optional<ControlKit::FormFile> form = ControlKit::FormFile::load(path, &error);
    if (!form || form->controls.size() != 1)
        return std::nullopt;
    return form->controls.first().properties;
}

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

Q_DECLARE_METATYPE(EditionRow)

class tst_TypedTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    QLocale::setDefault(QLocale(locale));

    Form form(edition, kind);
    form.control->setMaxLength(maxLength);
    QVERIFY(form.activate());
    QVERIFY(form.control->property("acceptableInput").toBool());
    QSignalSpy changes(form.control, &TypedTextBox::acceptableInputChanged);
    if (typed)
        UserInput::type(form.control->textBox(), text);
    else
        form.control->setText(text);
    QCOMPARE(form.control->Text(), text);
    QCOMPARE(form.control->hasAcceptableInput(), acceptable);

    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->hasAcceptableInput(), acceptableOnceLeft);
    // Its notify signal tells every change, last the state it ends in.
    if (!acceptableOnceLeft) {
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
    QCOMPARE(finished.size(), 0);
    QTest::keyClick(form.control->textBox(), byEnter ? Qt::Key_Return : Qt::Key_Tab);
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(finished.size(), 1);
    // By then the field shows its formatted text.
    QCOMPARE(form.control->Text(), regional(QStringLiteral("12.00")));

    // Coming back and leaving again is another end, with or without an edit.
    form.control->setFocus(Qt::BacktabFocusReason);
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
    QTest::addColumn<int>("rejections");
    QTest::addColumn<QString>("text");

    using namespace ZunelCore::DataKind;
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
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
    if (!pasted.isEmpty()) {
        if (!UserInput::holdInClipboard(pasted))
            QSKIP("This platform keeps no clipboard text");
        UserInput::pasteByKey(form.control->textBox());
    }
    QCOMPARE(form.control->Text(), text);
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
        QVariant stored;
    };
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
    bad.write(QStringLiteral("Text"), QStringLiteral("999"), QString());
    bad.write(key, stored, QVariant());
    std::optional<PropertyBag> bag = bad;
    if (fromFormFile) {
        bag = throughFormFile(bad, edition == QStringLiteral("KMText")
                                       ? QStringLiteral("KMTextBox.KMText")
                                       : QStringLiteral("QVTextBox.QVText"));
        QVERIFY(bag);
    }
    QSignalSpy errors(form.box, &ControlKit::Control::errorOccurred);
    QVERIFY(!form.box->readProperties(*bag));
    QCOMPARE(form.box->lastError().number(), ControlError::InvalidPropertyValue);
    QCOMPARE(form.box->lastError().member(), key);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(stateOf(*form.box), before);
    QCOMPARE(form.site.reported, QStringList());

    // Still the whole-number box it was: a digit goes in, a letter does not.
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.box->textBox()->hasFocus());
    form.box->textBox()->end(false);
    QTest::keyClicks(form.box->textBox(), QStringLiteral("3a"));
    QCOMPARE(form.box->Text(), QStringLiteral("123"));
}

void tst_TypedTextBox::unusualStoredValuesStillLoad()
{
    // Decimals a whole-number kind would not take and a password character
    // under a number kind harm nothing: they load as stored.
    KMTextBox::KMText box;
    PropertyBag bag;
    bag.write(QStringLiteral("ZDataType"), 3, 1);
    bag.write(QStringLiteral("ZDecimalPlaces"), 6, 0);
    bag.write(QStringLiteral("PasswordChar"), QStringLiteral("*"), QString());
    QVERIFY(box.readProperties(bag));
    QCOMPARE(box.ZDecimalPlaces(), 6);
    QCOMPARE(box.PasswordChar(), QStringLiteral("*"));
}

void tst_TypedTextBox::typingStopsAtTheDigitsADoubleHolds_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed"); // '.' types the separator in both editions
    QTest::addColumn<QString>("text");  // en_US form, as typed
    QTest::addColumn<QString>("shown"); // en_US form, once left

    using namespace ZunelCore::DataKind;
    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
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

void tst_TypedTextBox::typingStopsAtTheDigitsADoubleHolds()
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
    QSignalSpy rejected(form.control, &TypedTextBox::inputRejected);
    // The first edition keeps a point as typed: type the regional separator.
    const QString keys = ZunelCore::DataKind::hasDecimals(kind) ? regional(typed) : typed;
    if (way == QStringLiteral("commit"))
        UserInput::commit(form.control->textBox(), keys);
    else
        UserInput::type(form.control->textBox(), keys);
    QCOMPARE(form.control->Text(), regional(text));
    if (way == QStringLiteral("keys"))
        QCOMPARE(rejected.size(), int(typed.size() - text.size()));
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(shown));
    QCOMPARE(form.control->FormattedText(), regional(shown));
}

void tst_TypedTextBox::aLongerAmountStaysAsItWasWritten_data()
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

void tst_TypedTextBox::aLongerAmountStaysAsItWasWritten()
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

void tst_TypedTextBox::aWholeNumberPastItsWidthStaysAsItWasWritten_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("text");   // en_US form, before and after leaving
    QTest::addColumn<QVariant>("value"); // null: kept as written, not acceptable

    using namespace ZunelCore::DataKind;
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

void tst_TypedTextBox::aWholeNumberPastItsWidthStaysAsItWasWritten()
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
        if (value.isNull())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot hold")));
        form.control->setValue(given);
    } else {
        if (!UserInput::holdInClipboard(given.toString()))
            QSKIP("This platform keeps no clipboard text");
        UserInput::pasteByKey(form.control->textBox());
    }
    const QString shownAsGiven = way == QStringLiteral("value") ? regional(text) : given.toString();
    QCOMPARE(form.control->Text(), shownAsGiven);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(text));
    QCOMPARE(form.control->FormattedText(), regional(text));
    QCOMPARE(form.control->value(), value);
    QCOMPARE(form.control->property("acceptableInput").toBool(), !value.isNull());
}

void tst_TypedTextBox::editingAWholeNumbersDisplayStopsAtItsWidth_data()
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

void tst_TypedTextBox::editingAWholeNumbersDisplayStopsAtItsWidth()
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
    QSignalSpy rejected(form.control, &TypedTextBox::inputRejected);
    QTest::keyClick(form.control->textBox(), Qt::Key_End);
    UserInput::type(form.control->textBox(), added);
    QCOMPARE(rejected.size(), 1);
    form.leave();
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.control->Text(), regional(shown));
}

void tst_TypedTextBox::noControlCharacterEntersTheText_data()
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

void tst_TypedTextBox::noControlCharacterEntersTheText()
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
    QCOMPARE(form.control->Text(), text);
}

void tst_TypedTextBox::leavingShowsFormattedText_data()
{
    addLocaleAndEditionColumns();
    QTest::addColumn<qint32>("kind");

    forEachLocaleAndEdition(
        [](const QByteArray &prefix, const QString &locale, EditionRow edition) {
            const qint32 kinds = edition == EditionRow::First ? ZunelCore::DataKind::Date
                                                              : ZunelCore::DataKind::Year;
            for (qint32 kind = ZunelCore::DataKind::String; kind <= kinds; ++kind)
                QTest::addRow("%s: kind %d", prefix.constData(), kind) << locale << edition << kind;
        });
}

void tst_TypedTextBox::leavingShowsFormattedText()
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
    Form form(edition, kind);
    QVERIFY(form.activate());
    for (const char *way : {"Text", "paste"}) {
        for (const char *written : texts) {
            const QString text = QString::fromUtf8(written);
            form.control->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(form.control->textBox()->hasFocus());
            if (QByteArray(way) == "Text") {
                form.control->setText(text);
            } else {
                if (!UserInput::holdInClipboard(text))
                    continue; // an empty clipboard: nothing is pasted
                form.control->textBox()->selectAll();
                UserInput::pasteByKey(form.control->textBox());
            }
            // What leaving will show, read as a host reads it.
            const QString formatted = form.control->FormattedText();
            form.leave();
            QTRY_VERIFY(form.next->hasFocus());
            const QByteArray what = QByteArray(way) + " " + written;
            QVERIFY2(form.control->Text() == formatted,
                     qPrintable(what + ": shows " + form.control->Text() + ", not " + formatted));
            QVERIFY2(form.control->FormattedText() == formatted,
                     qPrintable(what + ": reads " + form.control->FormattedText()));
        }
    }
}

QTEST_MAIN(tst_TypedTextBox)
#include "tst_typedtextbox.moc"
