/*
 * Checks what a PropertyBag stores, how its typed readers convert, and what survives a trip
 * through JSON and disk. sampleBag() holds one value of each saved kind and compareWithSample()
 * reads such a bag back, so the round-trip tests share one idea of equal. Table tests pair a
 * _data() slot, which fills the columns, with the slot of the same name, which runs once per row.
 * A failed typed read leaves its error in the bag, so a test reads first and then takes the error.
 * Failed loads and saves show in an empty optional or false, with a message that names the path.
 */
#include "ControlError.h"
#include "FormFile.h"
#include "PropertyBag.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace ControlKit;

namespace {

// What a typed reader gave, as a variant the rows can compare with.
QVariant readAs(const PropertyBag &bag, const QString &reader, const QString &key)
{
    // The defaults passed on here are zero, empty or null, so a value that was never stored reads
    // like a stored 0 or False. Callers therefore have to make sure that the key exists before
    // they trust the result.
    if (reader == u"Int32")
        return bag.readInt32(key, 0);
    if (reader == u"Int16")
        return bag.readInt16(key, 0);
    if (reader == u"Byte")
        return bag.readByte(key, 0);
    if (reader == u"Bool")
        return bag.readBool(key, false);
    if (reader == u"String")
        return bag.readString(key, QString());
    // The colour is widened to qint64 so that one with the high bit set stays positive: 0x80000005
    // comes out as 2147483653, which is what the expected column holds.
    if (reader == u"Color")
        return qint64(bag.readColor(key, 0));
    if (reader == u"Font")
        return bag.readFont(key, QFont());
    // QPixmap has no equality operator, while QImage compares size and pixels, so the picture
    // leaves as an image.
    if (reader == u"Picture")
        return bag.readPicture(key).toImage();
    // qFatal() ends the run, so a misspelt reader name in a row cannot pass as a conversion
    // result, and the function never runs off its end without a return value.
    qFatal("unknown reader %s", qPrintable(reader));
}

// Sets several attributes away from QFont() so that write() stores the font when QFont() is the
// default, and so that a lost attribute shows in a comparison. The family need not be installed,
// because QFont compares the attributes asked for and not the face found for them.
QFont sampleFont()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    // The half point would be lost by code that keeps the size as a whole number.
    font.setPointSizeF(11.5);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    font.setUnderline(true);
    return font;
}

// Builds a small picture whose single odd pixel at (1, 2) breaks the symmetry. Flipped it would
// lie at (1, 0) and mirrored at (2, 2), and the unequal red, green and blue values would show
// swapped channels.
QPixmap samplePicture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(1, 2, QColor(200, 100, 50));
    return QPixmap::fromImage(image);
}

// One value of every kind a control saves.
PropertyBag sampleBag()
{
    // The value passed to each write differs from its default. If the two were equal the bag would
    // drop the key, and the tests built on this sample would no longer cover that kind.
    PropertyBag bag;
    bag.write(QStringLiteral("MaxLength"), 12, 0);
    // The ñ has to survive the text encoding, and the quotes have to be escaped in JSON.
    bag.write(QStringLiteral("Text"), QStringLiteral("Año \"nuevo\""), QString());
    bag.write(QStringLiteral("Enabled"), false, true);
    // This colour has its high bit set, so it is the value that shows whether the signed form in
    // JSON turns back into the unsigned one.
    bag.writeColor(QStringLiteral("BackColor"), kSystemWindowBackground, 0x00FFFFFF);
    bag.write(QStringLiteral("Font"), sampleFont(), QFont());
    bag.write(QStringLiteral("Picture"), samplePicture(), QVariant());
    return bag;
}

// Reads the bag through its typed readers and then compares it as a whole. The defaults given to
// the readers differ from the sample's values, for example 0 against 12 and true against false, so
// a lost key fails here instead of hiding behind its default.
void compareWithSample(const PropertyBag &bag)
{
    // Lists compare in order, so this also checks that the properties kept their sequence.
    QCOMPARE(bag.keys(), sampleBag().keys());
    QCOMPARE(bag.readInt32(QStringLiteral("MaxLength"), 0), 12);
    QCOMPARE(bag.readString(QStringLiteral("Text"), QString()), QStringLiteral("Año \"nuevo\""));
    QCOMPARE(bag.readBool(QStringLiteral("Enabled"), true), false);
    QCOMPARE(bag.readColor(QStringLiteral("BackColor"), 0), kSystemWindowBackground);
    QCOMPARE(bag.readFont(QStringLiteral("Font"), QFont()), sampleFont());
    // Images in different formats do not compare equal even when they look the same. A decoded
    // picture may come back in another format than the sample, so both sides are brought to RGB32
    // first.
    QCOMPARE(
        bag.readPicture(QStringLiteral("Picture")).toImage().convertToFormat(QImage::Format_RGB32),
        samplePicture().toImage().convertToFormat(QImage::Format_RGB32));
    // The bag's own equality has to agree with the reads above, because other tests here compare
    // bags with it alone.
    QVERIFY(bag == sampleBag());
}

// Searches the JSON form for the pair [key, value] and returns it whole, or an empty array when
// the key is absent. Calling at(1) on that empty array gives an undefined value, so a caller's
// comparison fails without a crash.
QJsonArray pairWith(const QString &key, const PropertyBag &bag)
{
    // The array is named and const so that the loop neither detaches it nor walks a temporary.
    const QJsonArray pairs = bag.toJson();
    for (const QJsonValue &pair : pairs) {
        if (pair.toArray().at(0).toString() == key)
            return pair.toArray();
    }
    return {};
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls them in the order declared
// here. They share no members: each test builds its own bags, and its own temporary folder or disk
// where it needs one, so any of them can run alone.
class tst_PropertyBag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doesNotStoreDefaults_data();
    void doesNotStoreDefaults();
    void readsTheDefaultForAMissingKey();
    void keepsWriteOrder();
    void rewritingAKeyReplacesIt();
    void typedReadersConvert_data();
    void typedReadersConvert();
    void roundTripsThroughJson();
    void roundTripsThroughAFile();
    void picturesThatDoNotDecodeAreTypeMismatches_data();
    void picturesThatDoNotDecodeAreTypeMismatches();
    void anEmptyPictureIsNoPicture();
    void refusesFilesThatAreNotBags_data();
    void refusesFilesThatAreNotBags();
    void refusesFilesOverTheFormFileLimits_data();
    void refusesFilesOverTheFormFileLimits();
    void aSaveOntoAFullDiskKeepsTheOldFile_data();
    void aSaveOntoAFullDiskKeepsTheOldFile();
    void aBagOverTheLimitsIsNotSaved();
};

// Rows pair a value with the default given to write(). The stored column says whether the key
// should exist afterwards, which is the case only when the two differ.
void tst_PropertyBag::doesNotStoreDefaults_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<bool>("stored");

    QTest::newRow("int equal") << QVariant(5) << QVariant(5) << false;
    QTest::newRow("int different") << QVariant(6) << QVariant(5) << true;
    QTest::newRow("text equal") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a"))
                                << false;
    // Text is compared with case, so "A" over a default of "a" is a change worth saving.
    QTest::newRow("text differs in case")
        << QVariant(QStringLiteral("A")) << QVariant(QStringLiteral("a")) << true;
    QTest::newRow("bool equal") << QVariant(true) << QVariant(true) << false;
    QTest::newRow("font equal") << QVariant(sampleFont()) << QVariant(sampleFont()) << false;
    QTest::newRow("font different") << QVariant(sampleFont()) << QVariant(QFont()) << true;
    // The value is a variant that holds a null pixmap and the default is a variant that holds
    // nothing. They are not the same variant, yet both mean no picture, so nothing may be stored.
    QTest::newRow("no picture") << QVariant(QPixmap()) << QVariant() << false;
    QTest::newRow("picture") << QVariant(samplePicture()) << QVariant() << true;
}

void tst_PropertyBag::doesNotStoreDefaults()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);
    QFETCH(bool, stored);

    PropertyBag bag;
    bag.write(QStringLiteral("Key"), value, defaultValue);
    // The three views of the bag have to agree after one write. 6 over a default of 5 gives one
    // key, a bag that is not empty and one JSON pair, while 5 over 5 gives none of these.
    QCOMPARE(bag.contains(QStringLiteral("Key")), stored);
    QCOMPARE(bag.isEmpty(), !stored);
    QCOMPARE(bag.toJson().size(), stored ? 1 : 0);
}

void tst_PropertyBag::readsTheDefaultForAMissingKey()
{
    PropertyBag bag;
    // Another key is present so that the lookups below miss because of the name and not because
    // the bag is empty.
    bag.write(QStringLiteral("Other"), 1, 0);

    // These defaults are mostly values that a zeroed result could not imitate, such as -3, 300 and
    // a system colour, so each reader has to hand back exactly what it was given.
    QCOMPARE(bag.read(QStringLiteral("Key"), 7), QVariant(7));
    QCOMPARE(bag.readInt32(QStringLiteral("Key"), -3), -3);
    QCOMPARE(bag.readInt16(QStringLiteral("Key"), 300), qint16(300));
    QCOMPARE(bag.readByte(QStringLiteral("Key"), 9), quint8(9));
    QCOMPARE(bag.readBool(QStringLiteral("Key"), true), true);
    QCOMPARE(bag.readString(QStringLiteral("Key"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(bag.readColor(QStringLiteral("Key"), kSystemWindowText), kSystemWindowText);
    QCOMPARE(bag.readFont(QStringLiteral("Key"), sampleFont()), sampleFont());
    // readPicture() takes no default, and a missing key gives a null pixmap.
    QVERIFY(bag.readPicture(QStringLiteral("Key")).isNull());
}

void tst_PropertyBag::keepsWriteOrder()
{
    // The names are deliberately out of alphabetical order. A bag that sorted its keys would give
    // Alignment, Appearance, BackColor, Text and fail both comparisons below.
    PropertyBag bag;
    for (const char *key : {"Text", "Alignment", "BackColor", "Appearance"})
        bag.write(QString::fromLatin1(key), 1, 0);
    const QStringList expected{QStringLiteral("Text"), QStringLiteral("Alignment"),
                               QStringLiteral("BackColor"), QStringLiteral("Appearance")};
    QCOMPARE(bag.keys(), expected);

    QStringList jsonKeys;
    // The JSON form is an array of [key, value] pairs, which keeps the sequence. A QJsonObject
    // would hand its keys back sorted.
    for (const QJsonValue &pair : bag.toJson())
        jsonKeys.append(pair.toArray().at(0).toString());
    QCOMPARE(jsonKeys, expected);
}

// Writes three times with two names, so a bag that only appended would end with three entries and
// might still read the old text. Where a rewritten key ends up in the order is not checked here.
void tst_PropertyBag::rewritingAKeyReplacesIt()
{
    PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("uno"), QString());
    bag.write(QStringLiteral("MaxLength"), 3, 0);
    bag.write(QStringLiteral("Text"), QStringLiteral("dos"), QString());
    QCOMPARE(bag.keys().count(QStringLiteral("Text")), 1);
    QCOMPARE(bag.keys().size(), 2);
    QCOMPARE(bag.readString(QStringLiteral("Text"), QString()), QStringLiteral("dos"));

    // Rewriting with the default drops the stored value.
    bag.write(QStringLiteral("Text"), QString(), QString());
    QVERIFY(!bag.contains(QStringLiteral("Text")));
    // Dropping one property must leave the others alone.
    QCOMPARE(bag.keys(), QStringList{QStringLiteral("MaxLength")});
}

// Each row names a reader for readAs(), the value put in the bag, the result and the error number.
// An error of 0 means the read succeeds. The rows use 6 for a number outside the reader's range
// and 13 for a value that cannot be read as that type at all, and in both cases the expected
// column stays empty because it is not compared.
void tst_PropertyBag::typedReadersConvert_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("error");

    const QVariant none;
    const QVariant text = QStringLiteral("abc");
    const QVariant font = sampleFont();
    // clang-format off
    QTest::newRow("Int32 from int")            << "Int32" << QVariant(-42) << QVariant(-42) << 0;
    // Spaces around a number in a text do not stop it from being read.
    QTest::newRow("Int32 from numeric text")   << "Int32" << QVariant(QStringLiteral(" 17 ")) << QVariant(17) << 0;
    QTest::newRow("Int32 from double")         << "Int32" << QVariant(3.0) << QVariant(3) << 0;
    // True becomes -1, not 1. The row "Bool from -1" further down checks the way back.
    QTest::newRow("Int32 from True")           << "Int32" << QVariant(true) << QVariant(-1) << 0;
    QTest::newRow("Int32 maximum")             << "Int32" << QVariant(qint64(2147483647)) << QVariant(2147483647) << 0;
    // 2147483648 is one more than a 32-bit int can hold, so the row stores it as a qint64. It has
    // to be reported and not wrap around to -2147483648.
    QTest::newRow("Int32 above maximum")       << "Int32" << QVariant(qint64(2147483648)) << none << 6;
    QTest::newRow("Int32 below minimum")       << "Int32" << QVariant(-2147483649.0) << none << 6;
    QTest::newRow("Int32 from other text")     << "Int32" << text << none << 13;
    QTest::newRow("Int32 from font")           << "Int32" << font << none << 13;
    QTest::newRow("Int16 maximum")             << "Int16" << QVariant(32767) << QVariant(32767) << 0;
    QTest::newRow("Int16 minimum")             << "Int16" << QVariant(-32768) << QVariant(-32768) << 0;
    QTest::newRow("Int16 above maximum")       << "Int16" << QVariant(32768) << none << 6;
    QTest::newRow("Int16 below minimum")       << "Int16" << QVariant(-32769) << none << 6;
    // The text is turned into a number before the range is checked. 40000 is a good number that is
    // too large for 32767, so the error is 6 and not the 13 of a text like "abc".
    QTest::newRow("Int16 from text above")     << "Int16" << QVariant(QStringLiteral("40000")) << none << 6;
    QTest::newRow("Int16 from other text")     << "Int16" << text << none << 13;
    QTest::newRow("Byte maximum")              << "Byte" << QVariant(255) << QVariant(255) << 0;
    QTest::newRow("Byte above maximum")        << "Byte" << QVariant(256) << none << 6;
    // A negative number has to fail, where a plain cast to an unsigned byte would turn -1 into
    // 255.
    QTest::newRow("Byte negative")             << "Byte" << QVariant(-1) << none << 6;
    QTest::newRow("Byte from other text")      << "Byte" << text << none << 13;
    QTest::newRow("Bool from true")            << "Bool" << QVariant(true) << QVariant(true) << 0;
    // This row and the next differ in their capitals, so the words are accepted both as "True" and
    // as "false".
    QTest::newRow("Bool from text True")       << "Bool" << QVariant(QStringLiteral("True")) << QVariant(true) << 0;
    QTest::newRow("Bool from text false")      << "Bool" << QVariant(QStringLiteral("false")) << QVariant(false) << 0;
    QTest::newRow("Bool from -1")              << "Bool" << QVariant(-1) << QVariant(true) << 0;
    QTest::newRow("Bool from 0")               << "Bool" << QVariant(0) << QVariant(false) << 0;
    QTest::newRow("Bool from other text")      << "Bool" << text << none << 13;
    QTest::newRow("Bool from font")            << "Bool" << font << none << 13;
    QTest::newRow("String from text")          << "String" << text << text << 0;
    QTest::newRow("String from int")           << "String" << QVariant(42) << QVariant(QStringLiteral("42")) << 0;
    QTest::newRow("String from font")          << "String" << font << none << 13;
    // A negative colour is the signed view of the same 32 bits: -2147483643 + 4294967296 =
    // 2147483653, which is 0x80000005. The next row gives the same kind of colour already
    // unsigned, and both have to be accepted.
    QTest::newRow("Color signed")              << "Color" << QVariant(-2147483643) << QVariant(qint64(0x80000005)) << 0;
    QTest::newRow("Color unsigned")            << "Color" << QVariant(qint64(0x80000008)) << QVariant(qint64(0x80000008)) << 0;
    QTest::newRow("Color plain")               << "Color" << QVariant(0x00FF8000) << QVariant(qint64(0x00FF8000)) << 0;
    // 0x100000000 is the first value that needs a 33rd bit. Cutting it to 32 bits would quietly
    // give 0, which is black.
    QTest::newRow("Color beyond 32 bits")      << "Color" << QVariant(qint64(0x100000000)) << none << 6;
    QTest::newRow("Color from other text")     << "Color" << text << none << 13;
    QTest::newRow("Font from font")            << "Font" << font << font << 0;
    QTest::newRow("Font from text")            << "Font" << text << none << 13;
    QTest::newRow("Font from int")             << "Font" << QVariant(12) << none << 13;
    // The expected value is an image, because readAs() returns pictures in that form.
    QTest::newRow("Picture from picture")      << "Picture" << QVariant(samplePicture()) << QVariant(samplePicture().toImage()) << 0;
    QTest::newRow("Picture from text")         << "Picture" << text << none << 13;
    QTest::newRow("Picture from int")          << "Picture" << QVariant(1) << none << 13;
    // clang-format on
}

void tst_PropertyBag::typedReadersConvert()
{
    QFETCH(QString, reader);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QFETCH(int, error);

    PropertyBag bag;
    // The default is an empty variant, so even 0 and false differ from it and are stored.
    bag.write(QStringLiteral("Value"), stored, QVariant());
    // Without this check a row such as "Bool from 0" could pass on a missing key, because readAs()
    // would return its own default of false.
    QVERIFY(bag.contains(QStringLiteral("Value")));

    const QVariant actual = readAs(bag, reader, QStringLiteral("Value"));
    // The error belongs to the read just made and must be taken after it. Taking it also clears
    // it, which the second call below confirms, so an old failure cannot be blamed on a later
    // read.
    const ZunelCore::ControlError failure = bag.takeReadError();
    QCOMPARE(int(failure.number()), error);
    QVERIFY(bag.takeReadError().isNull()); // taken once
    // For a failing row only the error counts. The value that the reader returned beside it is not
    // compared.
    if (error == 0) {
        QCOMPARE(actual, expected);
        return;
    }
    // The host's message has to say which property failed.
    QCOMPARE(failure.member(), QStringLiteral("Value"));
    QVERIFY(failure.description().contains(QStringLiteral("Value")));
}

void tst_PropertyBag::roundTripsThroughJson()
{
    const PropertyBag bag = sampleBag();
    const QJsonArray json = bag.toJson();

    // Other containers read colours as signed 32-bit numbers.
    QCOMPARE(pairWith(QStringLiteral("BackColor"), bag).at(1).toInteger(), -2147483643);

    QString error;
    const std::optional<PropertyBag> direct = PropertyBag::fromJson(json, &error);
    QVERIFY2(direct, qPrintable(error));
    compareWithSample(*direct);
    // A failed QCOMPARE inside the helper returns from the helper only, so the test has to stop
    // itself here before it goes on with the second round trip.
    if (QTest::currentTestFailed())
        return;

    // Through text, where every number comes back as a double.
    const QByteArray text = QJsonDocument(json).toJson();
    // The array is written out as text and parsed again, so this bag is rebuilt from nothing but
    // what the text can carry.
    const std::optional<PropertyBag> parsed =
        PropertyBag::fromJson(QJsonDocument::fromJson(text).array(), &error);
    QVERIFY2(parsed, qPrintable(error));
    compareWithSample(*parsed);
}

void tst_PropertyBag::roundTripsThroughAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Text1.json"));

    QString error;
    QVERIFY2(sampleBag().saveToFile(path, &error), qPrintable(error));
    const std::optional<PropertyBag> loaded = PropertyBag::loadFromFile(path, &error);
    QVERIFY2(loaded, qPrintable(error));
    compareWithSample(*loaded);

    // Saving over an existing file replaces it.
    PropertyBag small;
    // This bag has one property where the file on disk has six. If the save wrote over the old
    // contents without replacing them, the remains would break the load or the comparison below.
    small.write(QStringLiteral("MaxLength"), 3, 0);
    QVERIFY2(small.saveToFile(path, &error), qPrintable(error));
    const std::optional<PropertyBag> reloaded = PropertyBag::loadFromFile(path, &error);
    QVERIFY2(reloaded, qPrintable(error));
    QVERIFY(*reloaded == small);

    // The folder "missing" is not created, so the file cannot be opened for writing there. The
    // save has to report this with the full path and not make the folder itself.
    const QString unreachable = dir.filePath(QStringLiteral("missing/Text1.json"));
    QVERIFY(!small.saveToFile(unreachable, &error));
    QVERIFY2(error.contains(unreachable), qPrintable(error));
}

// A picture is kept in JSON as an object whose "picture" field holds base64 text. The rows fail
// for different reasons: characters outside the base64 alphabet, a signature with no image after
// it, a number instead of a text, and an image too large to allocate. At four bytes a pixel, 60000
// x 60000 would need 14,400,000,000 bytes.
void tst_PropertyBag::picturesThatDoNotDecodeAreTypeMismatches_data()
{
    QTest::addColumn<QJsonValue>("picture");

    QTest::newRow("not base64") << QJsonValue("iVBORw0KGgo=!!");
    QTest::newRow("PNG signature only") << QJsonValue("iVBORw0KGgo=");
    QTest::newRow("not a text") << QJsonValue(7);
    // A valid PNG header of 60000 x 60000 pixels: over Qt's allocation limit.
    QTest::newRow("over the image size limit")
        << QJsonValue("iVBORw0KGgoAAAANSUhEUgAA6mAAAOpgCAYAAACA0nVCAAAADElEQVR4nGNgoD0AAABkAAGGZDw1"
                      "AAAAAElFTkSuQmCC");
}

// Loading succeeds although the picture is bad, and the fault appears only when that property is
// read. One unreadable picture therefore does not cost the user the other properties of the bag.
void tst_PropertyBag::picturesThatDoNotDecodeAreTypeMismatches()
{
    QFETCH(QJsonValue, picture);

    const QJsonArray json{QJsonArray{"MouseIcon", QJsonObject{{"picture", picture}}}};
    QString error;
    const std::optional<PropertyBag> bag = PropertyBag::fromJson(json, &error);
    QVERIFY2(bag, qPrintable(error));
    // The read gives a null pixmap and records the error in the bag, so the next line has to take
    // it from this same bag.
    QVERIFY(bag->readPicture(QStringLiteral("MouseIcon")).isNull());
    const ZunelCore::ControlError failure = bag->takeReadError();
    QCOMPARE(int(failure.number()), int(ZunelCore::ControlError::TypeMismatch));
    QCOMPARE(failure.member(), QStringLiteral("MouseIcon"));
    // Saving the bag again keeps what the file held.
    QCOMPARE(bag->toJson(), json);
}

// An empty text in the "picture" field must neither stop the load nor produce an image: the read
// gives a null pixmap, as it does for a missing key.
void tst_PropertyBag::anEmptyPictureIsNoPicture()
{
    QString error;
    const std::optional<PropertyBag> bag = PropertyBag::fromJson(
        QJsonArray{QJsonArray{"MouseIcon", QJsonObject{{"picture", ""}}}}, &error);
    QVERIFY2(bag, qPrintable(error));
    QVERIFY(bag->readPicture(QStringLiteral("MouseIcon")).isNull());
}

// The rows break the accepted shape one part at a time. A bag file is an object whose "format" is
// "zunel-property-bag" and whose "properties" is an array of two-item arrays, each starting with a
// text key.
void tst_PropertyBag::refusesFilesThatAreNotBags_data()
{
    QTest::addColumn<QByteArray>("contents"); // null: no file at all

    QTest::newRow("missing file") << QByteArray();
    // The text stops in the middle of a key, as a file would that was cut short.
    QTest::newRow("broken JSON") << QByteArray(R"({"format": "zunel-property-bag", "propert)");
    QTest::newRow("another format")
        << QByteArray(R"({"format": "zunel-layout", "properties": [["Text", "a"]]})");
    QTest::newRow("no format") << QByteArray(R"({"properties": [["Text", "a"]]})");
    QTest::newRow("top level array") << QByteArray(R"([["Text", "a"]])");
    QTest::newRow("properties not a list")
        << QByteArray(R"({"format": "zunel-property-bag", "properties": {"Text": "a"}})");
    // A pair has exactly two items. This row has too few and the next one too many, and neither is
    // filled in or trimmed.
    QTest::newRow("pair of one") << QByteArray(
        R"({"format": "zunel-property-bag", "properties": [["Text"]]})");
    QTest::newRow("pair of three")
        << QByteArray(R"({"format": "zunel-property-bag", "properties": [["Text", "a", 1]]})");
    QTest::newRow("key not a string")
        << QByteArray(R"({"format": "zunel-property-bag", "properties": [[1, "a"]]})");
    QTest::newRow("pair not a list")
        << QByteArray(R"({"format": "zunel-property-bag", "properties": ["Text"]})");
    // The first pair is good, yet the whole file is refused. A caller gets all the properties or
    // none, never the ones read before the fault.
    QTest::newRow("second pair broken") << QByteArray(
        R"({"format": "zunel-property-bag", "properties": [["Text", "a"], {"MaxLength": 3}]})");
}

void tst_PropertyBag::refusesFilesThatAreNotBags()
{
    QFETCH(QByteArray, contents);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Text1.json"));
    // A null array means that no file is created, which is not the same as an empty one. The block
    // also closes the file, so its contents are flushed before the load below.
    if (!contents.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    QString error;
    // The result must hold no bag at all, since an empty bag would look like a file without
    // properties.
    QCOMPARE(PropertyBag::loadFromFile(path, &error), std::nullopt);
    QVERIFY2(error.contains(path), qPrintable(error));
}

namespace {

// A bag file whose only property is a text of `length` characters.
QByteArray bagFileWithText(qsizetype length)
{
    // The first literal ends with the quote that opens the text and the last one starts with the
    // quote that closes it. The filler is ASCII, so length counts bytes and characters alike.
    return QByteArray(R"({"format": "zunel-property-bag", "properties": [["Text", ")") +
           QByteArray(length, 'x') + QByteArray(R"("]]})");
}

} // namespace

// The limits are the ones FormFile defines, and the messages are compared word for word, numbers
// included.
void tst_PropertyBag::refusesFilesOverTheFormFileLimits_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("size");     // grown to this size with zeros when larger
    QTest::addColumn<QString>("problem"); // empty: the file loads

    const qsizetype longest = ControlKit::FormFile::kMaxTextLength;
    // This row and the next stand on both sides of the limit: a text of exactly kMaxTextLength
    // characters loads, and one character more is refused.
    QTest::newRow("text at the limit") << bagFileWithText(longest) << qint64(0) << QString();
    QTest::newRow("text over the limit")
        << bagFileWithText(longest + 1) << qint64(0)
        << QStringLiteral("la propiedad \"Text\" tiene un texto de %1 caracteres (se admiten "
                          "hasta %2)")
               .arg(longest + 1)
               .arg(longest);
    // The contents are a tiny valid bag, so only the size of the file can be at fault. The zeros
    // added behind the JSON would not parse, and since the message has to speak of the size, that
    // check must come before the parser.
    QTest::newRow("file over the limit")
        << bagFileWithText(1) << ControlKit::FormFile::kMaxFileBytes + 1
        << QStringLiteral("ocupa %1 bytes o más; un archivo de propiedades puede ocupar hasta %2 "
                          "bytes (50 MB)")
               .arg(ControlKit::FormFile::kMaxFileBytes + 1)
               .arg(ControlKit::FormFile::kMaxFileBytes);
    // Null contents mean a folder in this table, whereas the table for files that are not bags
    // uses them for no file.
    QTest::newRow("folder") << QByteArray() << qint64(0)
                            << QStringLiteral("no es un archivo normal");
}

void tst_PropertyBag::refusesFilesOverTheFormFileLimits()
{
    QFETCH(QByteArray, contents);
    QFETCH(qint64, size);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Text1.json"));
    if (contents.isNull()) {
        // The folder takes the very name that the load will try to open.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Text1.json")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        // Sparse: the size is what counts, not the bytes written.
        if (size > 0)
            QVERIFY(file.resize(size));
    }

    // A refused file leaves the bag a host already holds as it was.
    PropertyBag bag = sampleBag();
    QString error;
    const std::optional<PropertyBag> loaded = PropertyBag::loadFromFile(path, &error);
    // Acts as a host would: the bag is replaced only when the load gives one.
    if (loaded)
        bag = *loaded;
    if (problem.isEmpty()) {
        QVERIFY2(loaded, qPrintable(error));
        QCOMPARE(bag.readString(QStringLiteral("Text"), QString()).size(),
                 ControlKit::FormFile::kMaxTextLength);
        return;
    }
    QVERIFY(!loaded);
    // The message is the path, a colon and the problem, with nothing else around them.
    QCOMPARE(error, path + QStringLiteral(": ") + problem);
    QVERIFY(bag == sampleBag());
}

// room is the number of bytes left free, and textLength counts € signs, which take three bytes
// each in UTF-8. 1,000 of them need about 3,000 bytes with no room at all. 100,000 need about
// 300,000 where 8192 are free, though that is less than the 524,288 the disk is made with, so it
// is the filling that makes the save fail.
void tst_PropertyBag::aSaveOntoAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<int>("textLength");

    QTest::newRow("full disk, small bag") << qint64(0) << 1'000;
    QTest::newRow("a little room, large bag") << qint64(8192) << 100'000;
}

void tst_PropertyBag::aSaveOntoAFullDiskKeepsTheOldFile()
{
    QFETCH(qint64, room);
    QFETCH(int, textLength);

    SmallDisk disk(512 * 1024);
    // Where the small disk cannot be set up the test is skipped with the reason, because that says
    // nothing about the bag.
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(disk.error()));
    const QString path = disk.filePath(QStringLiteral("Text1.json"));
    QString error;
    // The first save has to come before fill(), while there is still room for the file whose
    // survival is tested.
    QVERIFY2(sampleBag().saveToFile(path, &error), qPrintable(error));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    // Closed before the next save so that no open handle gets in its way. Opening it again
    // afterwards looks the path up anew and so reads whatever file stands there by then.
    old.close();
    QVERIFY(disk.fill(room));

    PropertyBag bigger = sampleBag();
    bigger.write(QStringLiteral("Text"), QString(textLength, u'€'), QString());
    QVERIFY(!bigger.saveToFile(path, &error));
    // Only the start of the message is fixed, so more detail may follow it.
    QVERIFY2(error.startsWith(path + QStringLiteral(": no se pudo guardar el archivo de "
                                                    "propiedades: no queda espacio en el disco")),
             qPrintable(error));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    // No half-written temporary file may stay behind. Beside the bag there is only "relleno",
    // which belongs to the disk and not to the save.
    QCOMPARE(disk.files(), (QStringList{QStringLiteral("Text1.json"), QStringLiteral("relleno")}));
}

// The bag itself accepts a text of any length here; it is saveToFile() that applies the limit used
// on loading, so that it does not write a file that could not be opened again. The text is one
// character over, which the message gives as 1000001.
void tst_PropertyBag::aBagOverTheLimitsIsNotSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Text1.json"));
    PropertyBag bag;
    bag.write(QStringLiteral("ZMsgName"), QString(FormFile::kMaxTextLength + 1, u'a'), QString());
    QString error;
    QVERIFY(!bag.saveToFile(path, &error));
    QVERIFY2(error.contains(path) && error.contains(QStringLiteral(
                                         "no se podría volver a abrir, porque la propiedad "
                                         "\"ZMsgName\" tiene un texto de 1000001 caracteres")),
             qPrintable(error));
    // The refusal has to come without leaving a file, not even an empty one.
    QVERIFY(!QFile::exists(path));
}

// Fonts and pixmaps need a GUI application.
QTEST_MAIN(tst_PropertyBag)
#include "tst_propertybag.moc"
