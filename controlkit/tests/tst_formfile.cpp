/*
 * Checks that a form written by FormFile comes back unchanged, that damaged or oversized input is
 * refused with an exact Spanish message, and that a failed save leaves the previous file as it
 * was. The helpers build the input at two levels: sampleForm() makes a valid form in memory for
 * the saving tests, while formWith() and controlWith() assemble JSON bytes, so they can hold
 * content that a FormFile would not write. Table-driven tests pair each input with a fragment of
 * the expected message. The tests share no objects: those that touch the disk make their own
 * temporary folder or small disk, so they can run alone or in any order.
 */
#include "FormFile.h"
#include "SmallDisk.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using ControlKit::FormControlEntry;
using ControlKit::FormFile;
using ControlKit::PropertyBag;

namespace {

// An unreadable file and an empty one give the same result, so callers first verify that the save
// which wrote the file succeeded.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size goes in through setPointSizeF() because the sample form uses 11.5 points, which an
// integer size could not hold.
QFont sampleFont(const QString &family, double pointSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// The order of the two controls matters to the tests: first() must be the text box whose fields
// the layout test spells out, and last() must be the second one, since a message expected
// elsewhere says "el control 2".
FormFile sampleForm()
{
    FormFile content;
    content.ambientFont = sampleFont(QStringLiteral("DejaVu Serif"), 11.5, false, true);
    // In the file this becomes a negative number: 0x8000000F is 2147483663, and 2147483663 -
    // 4294967296 = -2147483633.
    content.ambientBackColor = 0x8000000F; // a system colour: the high bit set

    FormControlEntry text;
    text.progId = QStringLiteral("KMTextBox.KMText");
    text.name = QStringLiteral("KMText1");
    text.twips = QRect(120, 240, 2160, 360);
    // The ñ and the inner quotes make the text depend on correct UTF-8 and JSON escaping in both
    // directions.
    text.properties.write(QStringLiteral("Text"), QStringLiteral("Año \"nuevo\""), QString());
    text.properties.write(QStringLiteral("MaxLength"), 12, 0);
    text.properties.write(QStringLiteral("Font"),
                          sampleFont(QStringLiteral("DejaVu Sans"), 9, true, false), QVariant());
    text.properties.writeColor(QStringLiteral("BackColor"), ControlKit::kSystemWindowText,
                               ControlKit::kSystemWindowBackground);

    FormControlEntry area;
    area.progId = QStringLiteral("QVTextMultiline.QVTextArea");
    area.name = QStringLiteral("QVTextArea1");
    // A negative left and a zero width are both valid, so the round trip has to keep them as they
    // are.
    area.twips = QRect(-60, 720, 0, 1200);
    area.properties.write(QStringLiteral("ZShowScrollBar"), true, false);

    content.controls = {text, area};
    return content;
}

// A form whose controls are given as JSON, for the broken cases.
QByteArray formWith(const QByteArray &controls)
{
    // The bytes are pasted in unparsed, so a caller can pass several controls joined by commas, or
    // something that is no control at all, such as ", 7". There is no "ambient" key, which is what
    // the test of the defaults relies on.
    return R"({"format": "zunel-form", "version": 1, "controls": [)" + controls + "]}";
}

// A control of every field but a name, with some fields replaced or left out.
QByteArray controlWith(const QJsonObject &changes, const QString &leftOut = QString())
{
    QJsonObject control{
        {"progId", "KMTextBox.KMText"}, {"left", 0}, {"top", 0}, {"width", 10}, {"height", 10},
        {"properties", QJsonArray()}};
    // insert() replaces a key that exists and adds one that does not, so "width" overrides the 10
    // above while "caption" becomes an extra field.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        control.insert(it.key(), it.value());
    // Runs after the changes, so a key named in both places ends up absent. With the default
    // argument there is no such key and nothing is removed.
    control.remove(leftOut);
    return QJsonDocument(control).toJson(QJsonDocument::Compact);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table for the slot of the same name without the suffix, which then runs once per row. Renaming
// one of such a pair without the other breaks the link.
class tst_FormFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryControlAndTheAmbient();
    void savedFileHasTheDocumentedLayout();
    void aFormWithoutAmbientTakesTheDefaults();
    void savingIntoAMissingFolderFails();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void valuesAtTheLimitsLoad();
    void whatIsNotARegularFileIsRefusedUnread();
    void aFileOverTheSizeLimitIsRefusedUnread();
    void aSaveOntoAFullDiskKeepsTheOldFile_data();
    void aSaveOntoAFullDiskKeepsTheOldFile();
    void aFormOverTheLimitsIsNotSaved_data();
    void aFormOverTheLimitsIsNotSaved();
};

// Compares field by field after going through a file, then as whole JSON text without one, and
// last saves a shorter form over the first file.
void tst_FormFile::roundTripKeepsEveryControlAndTheAmbient()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulario.json"));
    const FormFile saved = sampleForm();
    QString error;
    QVERIFY2(saved.save(path, &error), qPrintable(error));

    const std::optional<FormFile> loaded = FormFile::load(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->ambientFont, saved.ambientFont);
    QCOMPARE(loaded->ambientBackColor, saved.ambientBackColor);
    // Must come before the loop: a failed QCOMPARE leaves the function, so at(i) below stays
    // within the loaded list.
    QCOMPARE(loaded->controls.size(), 2);
    for (qsizetype i = 0; i < saved.controls.size(); ++i) {
        const FormControlEntry &expected = saved.controls.at(i);
        const FormControlEntry &actual = loaded->controls.at(i);
        QCOMPARE(actual.progId, expected.progId);
        QCOMPARE(actual.name, expected.name);
        QCOMPARE(actual.twips, expected.twips);
        // The control's name is the failure message, since the comparison alone would not tell
        // which of the two bags differs.
        QVERIFY2(actual.properties == expected.properties, qPrintable(expected.name));
    }
    // Compares with a font built afresh instead of with the saved bag, so the family, size and
    // weight are checked against known values.
    QCOMPARE(loaded->controls.first().properties.readFont(QStringLiteral("Font"), QFont()),
             sampleFont(QStringLiteral("DejaVu Sans"), 9, true, false));

    // The same through JSON text, without a file.
    const std::optional<FormFile> parsed = FormFile::parse(saved.toJson(), &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(parsed->toJson(), saved.toJson());

    // Saving again over the file replaces it.
    FormFile changed = *loaded;
    // One control fewer makes the new content shorter than the old, so bytes left over from the
    // first save would show up as broken JSON.
    changed.controls.removeFirst();
    QVERIFY2(changed.save(path, &error), qPrintable(error));
    QCOMPARE(FormFile::load(path, &error)->controls.size(), 1);
}

// Reads the file with Qt's own JSON classes and not with FormFile::load(), so a key misnamed in
// the same way by the writer and the reader would still be noticed.
void tst_FormFile::savedFileHasTheDocumentedLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulario.json"));
    QString error;
    QVERIFY2(sampleForm().save(path, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A missing key or a failed parse yields empty values further down the chain, so the checks
    // below fail as plain mismatches.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(root.value("format").toString(), QStringLiteral("zunel-form"));
    QCOMPARE(root.value("version").toInt(), 1);
    // Colours are stored signed, as property bags store them.
    QCOMPARE(root.value("ambient").toObject().value("backColor").toInteger(),
             qint64(qint32(0x8000000F)));
    QCOMPARE(root.value("ambient").toObject().value("font").toObject().value("family").toString(),
             QStringLiteral("DejaVu Serif"));
    const QJsonObject first = root.value("controls").toArray().at(0).toObject();
    QCOMPARE(first.value("progId").toString(), QStringLiteral("KMTextBox.KMText"));
    QCOMPARE(first.value("name").toString(), QStringLiteral("KMText1"));
    QCOMPARE(first.value("left").toInt(), 120);
    QCOMPARE(first.value("top").toInt(), 240);
    QCOMPARE(first.value("width").toInt(), 2160);
    QCOMPARE(first.value("height").toInt(), 360);
    // The form embeds the bag's own JSON unchanged, so the layout of single properties is left to
    // PropertyBag and not repeated here.
    QCOMPARE(first.value("properties").toArray(),
             sampleForm().controls.first().properties.toJson());
    QCOMPARE(root.value("controls").toArray().size(), 2);
}

void tst_FormFile::aFormWithoutAmbientTakesTheDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("minimo.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(formWith(controlWith({{"name", "A"}})));
    // Closing flushes QFile's buffer; without it load() could find the file still empty.
    file.close();

    QString error;
    const std::optional<FormFile> loaded = FormFile::load(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->ambientBackColor, ControlKit::kSystemWindowBackground);
    QCOMPARE(loaded->ambientFont, QFont());
    QCOMPARE(loaded->controls.size(), 1);
    QCOMPARE(loaded->controls.first().twips, QRect(0, 0, 10, 10));
    QVERIFY(loaded->controls.first().properties.isEmpty());
}

// save() has to fail instead of creating the folder, and the message must carry the full path so
// the user can see which one is missing.
void tst_FormFile::savingIntoAMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no-existe/formulario.json"));
    QString error;
    QVERIFY(!sampleForm().save(path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
}

// Each row gives the file's bytes and a fragment that the message must contain. Many fragments
// stop before the end of the message, which leaves the remaining wording free to change.
void tst_FormFile::brokenFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: no file at all
    QTest::addColumn<QString>("problem");

    // A valid control placed ahead of the faulty one, which shows that messages count controls
    // from 1: the second is "el control 2".
    const QByteArray ok = controlWith({{"name", "Text1"}});
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("no se puede leer");
    // The comma after "zunel-form" is missing. The 24 characters up to there are valid, and the
    // parser stumbles on the quote that opens "controls", the 25th.
    QTest::newRow("not JSON") << QByteArray(R"({"format": "zunel-form" "controls": []})")
                              << QStringLiteral("no es JSON válido (posición 25");
    QTest::newRow("a JSON list") << QByteArray("[]")
                                 << QStringLiteral("no es un formulario (falta \"format\"");
    QTest::newRow("no format") << QByteArray(R"({"controls": []})")
                               << QStringLiteral("no es un formulario (falta \"format\"");
    QTest::newRow("a property bag file")
        << QByteArray(R"({"format": "zunel-property-bag", "properties": []})")
        << QStringLiteral("\"format\" no es \"zunel-form\" sino \"zunel-property-bag\"");
    QTest::newRow("a newer version")
        << QByteArray(R"({"format": "zunel-form", "version": 2, "controls": []})")
        << QStringLiteral("versión de formulario no admitida");
    // This row has no "version" and still expects the complaint about the font, so an absent
    // version must not be refused first.
    QTest::newRow("ambient font not a font")
        << QByteArray(R"({"format": "zunel-form", "ambient": {"font": 9}, "controls": []})")
        << QStringLiteral("\"ambient\".\"font\" no es una fuente");
    QTest::newRow("controls not a list")
        << QByteArray(R"({"format": "zunel-form", "controls": {"name": "Text1"}})")
        << QStringLiteral("\"controls\" no es una lista");
    QTest::newRow("control not an object")
        << formWith(ok + ", 7") << QStringLiteral("el control 2 no es un objeto");
    QTest::newRow("second control without progId")
        << formWith(ok + ", " + controlWith({{"name", "Text2"}}, "progId"))
        << QStringLiteral("en el control 2, falta \"progId\"");
    // The unknown "caption" is not what gets reported; the absent "name" is.
    QTest::newRow("control without name") << formWith(controlWith({{"caption", "Text1"}}))
                                          << QStringLiteral("en el control 1, falta \"name\"");
    QTest::newRow("name not a text") << formWith(controlWith({{"name", 1}}))
                                     << QStringLiteral("en el control 1, \"name\" no es un texto");
    // 10.5 is a valid JSON number, so checking the type alone is not enough: the value must also
    // be whole.
    QTest::newRow("fractional width")
        << formWith(controlWith({{"name", "Text1"}, {"width", 10.5}}))
        << QStringLiteral("en el control 1, \"width\" no es un número entero");
    QTest::newRow("height as text")
        << formWith(controlWith({{"name", "Text1"}, {"height", "10"}}))
        << QStringLiteral("en el control 1, \"height\" no es un número entero");
    QTest::newRow("negative height") << formWith(controlWith({{"name", "Text1"}, {"height", -1}}))
                                     << QStringLiteral("en el control 1, \"height\" es negativo");
    QTest::newRow("properties not a list")
        << formWith(controlWith({{"name", "Text1"}, {"properties", QJsonObject{{"Text", "a"}}}}))
        << QStringLiteral("en el control 1, \"properties\" no es válido: las propiedades no son "
                          "una lista");
    QTest::newRow("property not a pair")
        << formWith(
               controlWith({{"name", "Text1"}, {"properties", QJsonArray{QJsonArray{"Text"}}}}))
        << QStringLiteral("\"properties\" no es válido: la propiedad 1 no es un par");
    // QRect stores the right edge as left + width - 1, here 2 + 2147483647 - 1 = 2147483648, one
    // past the largest int. Within the limits the edge reaches at most 1000000 + 1000000 - 1 =
    // 1999999.
    QTest::newRow("left plus width past the integers")
        << formWith(controlWith({{"name", "Text1"}, {"left", 2}, {"width", 2147483647}}))
        << QStringLiteral("en el control 1, \"width\" vale 2147483647, fuera del intervalo "
                          "admitido (de 0 a 1000000 twips)");
    // Written as a double because 2147483648 does not fit in an int. The message must still show
    // it as a whole number, without an exponent.
    QTest::newRow("left at the least integer")
        << formWith(controlWith({{"name", "Text1"}, {"left", -2147483648.0}}))
        << QStringLiteral("\"left\" vale -2147483648, fuera del intervalo admitido "
                          "(de -1000000 a 1000000 twips)");
    // One past the limit; valuesAtTheLimitsLoad() covers 1000000 itself, so the two together pin
    // the boundary.
    QTest::newRow("top just past the limit")
        << formWith(controlWith({{"name", "Text1"}, {"top", 1000001}}))
        << QStringLiteral("\"top\" vale 1000001, fuera del intervalo");
    // 1e300 counts as a whole number, so the range must be checked on the double: converting it to
    // int first would be undefined behaviour.
    QTest::newRow("height far past any integer")
        << formWith(controlWith({{"name", "Text1"}, {"height", 1e300}}))
        << QStringLiteral("\"height\" vale 1e+300, fuera del intervalo");
    QTest::newRow("text over a million characters")
        << formWith(controlWith(
               {{"name", "Text1"},
                {"properties", QJsonArray{QJsonArray{"Text", QString(1000001, u'x')}}}}))
        << QStringLiteral("en el control 1, la propiedad \"Text\" tiene un texto de 1000001 "
                          "caracteres (se admiten hasta 1000000)");
    // The long text sits two objects deep, yet the message names the property "Font", so the
    // length check has to look inside font values as well as plain texts.
    QTest::newRow("font family over a million characters")
        << formWith(controlWith(
               {{"name", "Text1"},
                {"properties",
                 QJsonArray{QJsonArray{
                     "Font", QJsonObject{{"font", QJsonObject{{"family", QString(1000001, u'f')},
                                                              {"pointSize", 9}}}}}}}}))
        << QStringLiteral("la propiedad \"Font\" tiene un texto de 1000001 caracteres");
    QTest::newRow("name over a million characters")
        << formWith(controlWith({{"name", QString(1000001, u'n')}}))
        << QStringLiteral("en el control 1, \"name\" tiene un texto de 1000001 caracteres");
    QByteArrayList many;
    // Counts from 0 to 10000 inclusive, which makes 10001 controls, one over the limit. The names
    // T0 to T10000 differ, so the repeated-name check cannot be what refuses the form.
    for (int i = 0; i <= 10000; ++i)
        many.append(controlWith({{"name", QStringLiteral("T%1").arg(i)}}));
    QTest::newRow("more controls than a form holds")
        << formWith(many.join(','))
        << QStringLiteral("tiene 10001 controles; un formulario "
                          "puede tener hasta 10000");
    // The clash is between the first and third controls with another in between, so comparing
    // neighbours would miss it. The message gives both positions and spells the name as the later
    // control does.
    QTest::newRow("names equal but for case")
        << formWith(ok + ", " + controlWith({{"name", "Text2"}}) + ", " +
                    controlWith({{"name", "TEXT1"}}))
        << QStringLiteral("el control 3 repite el nombre \"TEXT1\" del control 1");
}

// Runs once per row: writes the bytes to a file, loads it and checks the message, which must begin
// with the path whatever the problem is.
void tst_FormFile::brokenFilesAreRefused()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roto.json"));
    // Null and empty differ here: a null array stands for a file that is never created, while an
    // empty one would create a file of no bytes.
    if (!contents.isNull()) {
        // Destroyed at the end of this block, which flushes and closes it before load() opens the
        // same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QString error;
    QVERIFY(!FormFile::load(path, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
}

// The accepting side of the limits: each number here is the last one allowed, and one step further
// is refused. Goes through parse(), so no file is needed.
void tst_FormFile::valuesAtTheLimitsLoad()
{
    const QByteArray atLimits = formWith(
        controlWith({{"name", "Text1"},
                     {"left", -1000000},
                     {"top", 1000000},
                     {"width", 1000000},
                     {"height", 0},
                     {"properties", QJsonArray{QJsonArray{"Text", QString(1000000, u'x')}}}}));
    QString error;
    const std::optional<FormFile> loaded = FormFile::parse(atLimits, &error);
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(loaded->controls.first().twips, QRect(-1000000, 1000000, 1000000, 0));
    QCOMPARE(loaded->controls.first().properties.readString(QStringLiteral("Text"), {}).size(),
             1000000);
}

// Covers a FIFO and a folder. The kind of file has to be checked before opening it, or this test
// would hang instead of failing.
void tst_FormFile::whatIsNotARegularFileIsRefusedUnread()
{
    QTemporaryDir dir;
    // Opening a FIFO for reading would wait for a writer for good.
    const QString fifo = dir.filePath(QStringLiteral("tuberia.json"));
    // Mode 0600 lets the owner read and write, so a refusal cannot come from missing permissions.
    // encodeName() turns the path into the bytes the system call expects.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, dir.path()}) {
        QString error;
        QVERIFY(!FormFile::load(path, &error));
        QCOMPARE(error, path + QStringLiteral(": no es un archivo normal"));
    }
}

void tst_FormFile::aFileOverTheSizeLimitIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("enorme.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // kMaxFileBytes is 50 * 1024 * 1024 = 52428800, so this is the smallest size refused. Zeros
    // are not JSON either, so getting the size message shows that the size was checked before
    // parsing.
    QVERIFY(file.resize(FormFile::kMaxFileBytes + 1)); // sparse: nothing to read but zeros
    file.close();

    QString error;
    QVERIFY(!FormFile::load(path, &error));
    QCOMPARE(error, path + QStringLiteral(": ocupa 52428801 bytes o más; un formulario puede "
                                          "ocupar hasta 52428800 bytes (50 MB)"));
}

// "room" is the number of free bytes asked for, and "textLength" counts letters ñ of two bytes
// each in UTF-8. So 10,000 letters need 20,000 bytes where 4,096 are free, and 200,000 need
// 400,000 where 65,536 are.
void tst_FormFile::aSaveOntoAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<int>("textLength");

    // A form under Qt's 16 KiB write buffer once went to the disk only in
    // commit(); a larger one in one short write.
    QTest::newRow("full disk, small form") << qint64(0) << 2'000;
    QTest::newRow("full disk, large form") << qint64(0) << 200'000;
    QTest::newRow("a little room, small form") << qint64(4096) << 10'000;
    QTest::newRow("a little room, large form") << qint64(64 * 1024) << 200'000;
}

// The order matters: the old form is saved while there is space, its bytes are kept for
// comparison, and the disk is filled only then.
void tst_FormFile::aSaveOntoAFullDiskKeepsTheOldFile()
{
    QFETCH(qint64, room);
    QFETCH(int, textLength);

    // Large enough at 1 MiB for the biggest form of the table, about 400,000 bytes, so it is the
    // filling that makes the save fail. Where such a disk cannot be set up, the test is skipped,
    // not failed.
    SmallDisk disk(1024 * 1024);
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(disk.error()));
    const QString path = disk.filePath(QStringLiteral("formulario.json"));
    QString error;
    QVERIFY2(sampleForm().save(path, &error), qPrintable(error));
    const QByteArray old = contentsOf(path);
    QVERIFY(disk.fill(room));

    FormFile bigger = sampleForm();
    bigger.controls.first().properties.write(QStringLiteral("Text"), QString(textLength, u'ñ'),
                                             QString());
    // Guards the test itself: a form that fitted in the free room could be saved, and the next
    // check would fail for the wrong reason.
    QVERIFY(bigger.toJson().size() > room);
    QVERIFY(!bigger.save(path, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": no se pudo guardar el formulario: no "
                                                    "queda espacio en el disco")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("el archivo no se ha modificado")), qPrintable(error));
    QCOMPARE(contentsOf(path), old);
    // Besides the form there may be just the file that fills the disk, so a failed save must also
    // remove any temporary file it made.
    QCOMPARE(disk.files(),
             (QStringList{QStringLiteral("formulario.json"), QStringLiteral("relleno")}));
}

void tst_FormFile::aFormOverTheLimitsIsNotSaved_data()
{
    QTest::addColumn<FormFile>("form");
    QTest::addColumn<QString>("problem");

    FormFile tooMany;
    FormControlEntry control = sampleForm().controls.first();
    // The <= gives one control more than the limit. Each copy gets its own name, KMText1 to
    // KMText10001, so that the count is the only thing wrong.
    for (qsizetype i = 0; i <= FormFile::kMaxControls; ++i) {
        control.name = QStringLiteral("KMText%1").arg(i + 1);
        tooMany.controls.append(control);
    }
    QTest::newRow("10,001 controls")
        << tooMany
        << QStringLiteral("tiene 10001 controles; un formulario puede tener hasta 10000");

    // The long text goes into the last control, which is why the message expected below speaks of
    // control 2.
    FormFile longText = sampleForm();
    longText.controls.last().properties.write(
        QStringLiteral("Text"), QString(FormFile::kMaxTextLength + 1, u'a'), QString());
    QTest::newRow("a text over the limit")
        << longText
        << QStringLiteral("en el control 2, la propiedad \"Text\" tiene un texto de 1000001 "
                          "caracteres");
}

// save() must apply the limits that load() applies, or it would write a file that could not be
// opened again. The refusal comes with the reason load() would give, and the earlier file keeps
// its bytes.
void tst_FormFile::aFormOverTheLimitsIsNotSaved()
{
    QFETCH(FormFile, form);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulario.json"));
    QString error;
    QVERIFY2(sampleForm().save(path, &error), qPrintable(error));
    const QByteArray old = contentsOf(path);

    QVERIFY(!form.save(path, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": no se pudo guardar el formulario: no se "
                                                    "podría volver a abrir, porque ")) &&
                 error.contains(problem),
             qPrintable(error));
    QCOMPARE(contentsOf(path), old);
}

// Creates the application object that QFont needs before running the tests. The .moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_FormFile)
#include "tst_formfile.moc"
