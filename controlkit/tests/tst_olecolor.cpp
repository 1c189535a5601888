/*
 * Tests the translation between 32-bit OLE colour numbers and QColor, and the Spanish names given
 * to system colours. Qt Test runs the _data slot first and then calls the matching test slot once
 * for each row, which fetches its columns by name and type. The lookups go through the palette of
 * distinctPalette(), so picking a wrong role or group shows up as a wrong colour.
 */
#include "OleColor.h"

#include <QTest>

using namespace ControlKit;

namespace {

// Every role a system colour could be mistaken for gets its own colour.
QPalette distinctPalette()
{
    QPalette palette(Qt::black);
    // Base and Text in the Active group are the expected answers. Window, WindowText and the
    // Inactive entries are decoys: a lookup that confuses Base with Window gives E0E1E2 instead of
    // F0F1F2.
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0xF0, 0xF1, 0xF2));
    palette.setColor(QPalette::Active, QPalette::Window, QColor(0xE0, 0xE1, 0xE2));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0x10, 0x11, 0x12));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0x20, 0x21, 0x22));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(0xD0, 0xD1, 0xD2));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(0x30, 0x31, 0x32));
    return palette;
}

} // namespace

class tst_OleColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translatesPlainColors_data();
    void translatesPlainColors();
    void resolvesSystemColorsThroughThePalette_data();
    void resolvesSystemColorsThroughThePalette();
    void rejectsValuesThatDoNotTranslate_data();
    void rejectsValuesThatDoNotTranslate();
    void namesSystemColors_data();
    void namesSystemColors();
};

void tst_OleColor::translatesPlainColors_data()
{
    QTest::addColumn<uint>("ole");
    QTest::addColumn<QColor>("color");

    QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("green") << 0x0000FF00u << QColor(0, 255, 0);
    QTest::newRow("blue is the third byte") << 0x00FF0000u << QColor(0, 0, 255);
    // Red sits in the lowest byte, so 0x56 is red, 0x34 green and 0x12 blue, the reverse of the
    // usual RRGGBB reading.
    QTest::newRow("mixed 0x00123456") << 0x00123456u << QColor(0x56, 0x34, 0x12);
    QTest::newRow("white") << 0x00FFFFFFu << QColor(255, 255, 255);
}

void tst_OleColor::translatesPlainColors()
{
    QFETCH(uint, ole);
    QFETCH(QColor, color);

    QVERIFY(isValidOleColor(ole));
    // Comparing with a filled optional checks both that there is a result and which colour it is.
    QCOMPARE(toQColor(ole, distinctPalette()), std::optional<QColor>(color));
    QCOMPARE(fromQColor(color), OleColor(ole));
}

void tst_OleColor::resolvesSystemColorsThroughThePalette_data()
{
    QTest::addColumn<uint>("ole");
    QTest::addColumn<QColor>("color");

    const QPalette palette = distinctPalette();
    QTest::newRow("window background")
        << uint(kSystemWindowBackground) << palette.color(QPalette::Active, QPalette::Base);
    QTest::newRow("window text") << uint(kSystemWindowText)
                                 << palette.color(QPalette::Active, QPalette::Text);
}

void tst_OleColor::resolvesSystemColorsThroughThePalette()
{
    QFETCH(uint, ole);
    QFETCH(QColor, color);

    QVERIFY(isValidOleColor(ole));
    QCOMPARE(toQColor(ole, distinctPalette()), std::optional<QColor>(color));

    // The colour follows the palette it is resolved through.
    QPalette other = distinctPalette();
    // Both roles turn yellow, so one expected value serves both rows; a result cached from the
    // first palette would fail here.
    other.setColor(QPalette::Active, QPalette::Base, Qt::yellow);
    other.setColor(QPalette::Active, QPalette::Text, Qt::yellow);
    QCOMPARE(toQColor(ole, other), std::optional<QColor>(QColor(Qt::yellow)));
}

void tst_OleColor::rejectsValuesThatDoNotTranslate_data()
{
    QTest::addColumn<uint>("ole");

    QTest::newRow("unknown system index 25") << 0x80000019u;
    // The low byte alone is 5, a known index, so masking off the upper bytes would wrongly accept
    // this value.
    QTest::newRow("system index beyond the low byte") << 0x80000105u;
    QTest::newRow("high byte 0x01") << 0x01000000u;
    QTest::newRow("high byte 0x01 with a colour") << 0x01FFFFFFu;
    // The top bit is set and the index is 5, but the high byte has to be exactly 0x80 for a system
    // colour.
    QTest::newRow("high byte 0x81") << 0x81000005u;
    QTest::newRow("all bits") << 0xFFFFFFFFu;
}

void tst_OleColor::rejectsValuesThatDoNotTranslate()
{
    QFETCH(uint, ole);

    QVERIFY(!isValidOleColor(ole));
    QCOMPARE(toQColor(ole, distinctPalette()), std::nullopt);
    QVERIFY(systemColorName(ole).isEmpty());
}

void tst_OleColor::namesSystemColors_data()
{
    QTest::addColumn<uint>("ole");
    QTest::addColumn<QString>("name");

    QTest::newRow("window background")
        << uint(kSystemWindowBackground) << QStringLiteral("Fondo de ventana");
    QTest::newRow("window text") << uint(kSystemWindowText) << QStringLiteral("Texto de ventana");
    // Same low byte as the window background, but without the 0x80 high byte it is only a very
    // dark red and has no name.
    QTest::newRow("plain colour") << 0x00000005u << QString();
    QTest::newRow("plain white") << 0x00FFFFFFu << QString();
}

void tst_OleColor::namesSystemColors()
{
    QFETCH(uint, ole);
    QFETCH(QString, name);

    QCOMPARE(systemColorName(ole), name);
}

QTEST_APPLESS_MAIN(tst_OleColor)
#include "tst_olecolor.moc"
