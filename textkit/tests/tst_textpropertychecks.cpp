// What the text box accepts for its pass-through properties, at the edges
// of each range: the refusal's number and the member it names.

#include "ControlKitEnums.h"
#include "TextPropertyChecks_p.h"

#include <QTest>
#include <QWidget>

#include <functional>

using ZunelCore::ControlError;
using namespace TextKit;

// Feeds values at and just past the edge of each range to the TextPropertyChecks functions and
// inspects the ControlError they return. The checks of a single number share one table, which
// carries the function to call as a column. Colours have a table of their own, because checkColor
// also needs a widget and the name of the property. An accepted value must give a null error or
// number 0, and a refused one must name the property.
class tst_TextPropertyChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusesOutOfRange_data();
    void refusesOutOfRange();
    void refusesAColourTheBoxCannotShow_data();
    void refusesAColourTheBoxCannotShow();
};

using Check = std::function<ControlError(qint32)>;
// Qt Test stores column values by meta-type, so this must stand before the first use of Check as a
// column.
Q_DECLARE_METATYPE(Check)

void tst_TextPropertyChecks::refusesOutOfRange_data()
{
    QTest::addColumn<Check>("check");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("number"); // 0: accepted
    QTest::addColumn<QString>("member");

    // Held as Check, not as plain functions, because a value streamed into a row must have exactly
    // the type of its column.
    const Check appearance = TextPropertyChecks::checkAppearance;
    const Check border = TextPropertyChecks::checkBorderStyle;
    const Check alignment = TextPropertyChecks::checkAlignment;
    const Check pointer = TextPropertyChecks::checkMousePointer;
    const Check maxLength = TextPropertyChecks::checkMaxLength;
    const QString a = QStringLiteral("Appearance");
    const QString b = QStringLiteral("BorderStyle");

    QTest::newRow("Appearance flat") << appearance << qint32(ControlKit::qvFlat) << 0 << QString();
    QTest::newRow("Appearance 3D") << appearance << qint32(ControlKit::qv3D) << 0 << QString();
    QTest::newRow("Appearance 2") << appearance << 2 << 380 << a;
    QTest::newRow("Appearance -1") << appearance << -1 << 380 << a;
    // A 16-bit property: beyond 16 bits overflows before it is judged.
    QTest::newRow("Appearance 32768") << appearance << 32768 << 6 << a;
    // The 16-bit limits decide which number comes back: -32769 is one below the lowest and gives
    // 6, while 32767 still fits and is refused with 380.
    QTest::newRow("Appearance -32769") << appearance << -32769 << 6 << a;
    QTest::newRow("Appearance 32767") << appearance << 32767 << 380 << a;
    QTest::newRow("BorderStyle none") << border << qint32(ControlKit::qvNone) << 0 << QString();
    QTest::newRow("BorderStyle single") << border << qint32(ControlKit::qvFixedSingle) << 0 << QString();
    QTest::newRow("BorderStyle 2") << border << 2 << 380 << b;
    // Cut to 16 bits, 65537 would become 1, so the overflow has to be found before the value is
    // narrowed.
    QTest::newRow("BorderStyle 65537") << border << 65537 << 6 << b;
    QTest::newRow("Alignment left") << alignment << qint32(ControlKit::vbLeftJustify) << 0 << QString();
    QTest::newRow("Alignment centre") << alignment << qint32(ControlKit::vbCenter) << 0 << QString();
    QTest::newRow("Alignment 3") << alignment << 3 << 380 << QStringLiteral("Alignment");
    QTest::newRow("Alignment -1") << alignment << -1 << 380 << QStringLiteral("Alignment");
    QTest::newRow("MousePointer default") << pointer << qint32(ControlKit::vbDefault) << 0 << QString();
    QTest::newRow("MousePointer size all") << pointer << qint32(ControlKit::vbSizeAll) << 0 << QString();
    // Custom is accepted although 16 and 98 are refused, so a single upper limit would not
    // describe this property.
    QTest::newRow("MousePointer custom") << pointer << qint32(ControlKit::vbCustom) << 0 << QString();
    QTest::newRow("MousePointer 16") << pointer << 16 << 380 << QStringLiteral("MousePointer");
    QTest::newRow("MousePointer 98") << pointer << 98 << 380 << QStringLiteral("MousePointer");
    QTest::newRow("MousePointer -1") << pointer << -1 << 380 << QStringLiteral("MousePointer");
    QTest::newRow("MaxLength 0 (no limit)") << maxLength << 0 << 0 << QString();
    // The largest 32-bit value passes, so the 16-bit overflow rule does not apply to MaxLength.
    QTest::newRow("MaxLength largest") << maxLength << 2147483647 << 0 << QString();
    QTest::newRow("MaxLength -1") << maxLength << -1 << 380 << QStringLiteral("MaxLength");
}

void tst_TextPropertyChecks::refusesOutOfRange()
{
    QFETCH(Check, check);
    QFETCH(qint32, value);
    QFETCH(int, number);
    QFETCH(QString, member);

    const ControlError error = check(value);
    // QCOMPARE needs both sides to have the same type, hence the cast of the error number to int.
    QCOMPARE(int(error.number()), number);
    QCOMPARE(error.member(), member);
}

void tst_TextPropertyChecks::refusesAColourTheBoxCannotShow_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("RGB white") << 0x00FFFFFFu << true;
    QTest::newRow("first system colour") << ControlKit::kSystemColorFlag << true;
    // System colours are an index combined with the flag. Indexes start at 0, so the last is the
    // count minus one and the count itself is the first one refused.
    QTest::newRow("last system colour") << (ControlKit::kSystemColorFlag | (ControlKit::kSystemColorCount - 1)) << true;
    QTest::newRow("system colour past the last") << (ControlKit::kSystemColorFlag | ControlKit::kSystemColorCount) << false;
    // RGB colours leave the high byte at 0, so 0x01000000 is refused even though its lower three
    // bytes would be a valid black.
    QTest::newRow("high byte neither RGB nor system") << 0x01000000u << false;
}

void tst_TextPropertyChecks::refusesAColourTheBoxCannotShow()
{
    QFETCH(quint32, color);
    QFETCH(bool, accepted);

    const QWidget editor;
    const ControlError error =
        TextPropertyChecks::checkColor(color, editor, QStringLiteral("BackColor"));
    // Number and member are compared for refused colours alone; for an accepted one a null error
    // is the whole result.
    QCOMPARE(error.isNull(), accepted);
    if (!accepted) {
        QCOMPARE(error.number(), ControlError::InvalidPropertyValue);
        // The name handed to checkColor has to come back in the error.
        QCOMPARE(error.member(), QStringLiteral("BackColor"));
    }
}

// The colour test creates a QWidget, which needs a QApplication; this macro creates one when the
// build uses Qt Widgets.
QTEST_MAIN(tst_TextPropertyChecks)
#include "tst_textpropertychecks.moc"
