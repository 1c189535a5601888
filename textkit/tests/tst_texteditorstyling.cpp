// How the text box's properties look on a Qt editor: the pointer, the
// alignment both ways, the border, and the font an editor keeps through a
// change of style sheet.

#include "ControlKitEnums.h"
#include "TextEditorStyling_p.h"

#include <QLineEdit>
#include <QTest>

using namespace TextKit;

// Calls the styling helpers directly and compares their answers with tables: a number gives a
// cursor shape or an alignment, and two numbers decide between a native frame, a border style
// sheet and neither. Numbers outside the known ones are included, since they have to fall back to
// a default. The last test needs real widgets, because it follows an editor's font through a
// series of style sheet changes and then through a change of the parent's font.
class tst_TextEditorStyling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pointerOfEachValue_data();
    void pointerOfEachValue();
    void customPointerShowsTheIcon();
    void alignmentBothWays_data();
    void alignmentBothWays();
    void borderOfEachLook_data();
    void borderOfEachLook();
    void styleSheetChangesKeepTheParentsFont_data();
    void styleSheetChangesKeepTheParentsFont();
};

void tst_TextEditorStyling::pointerOfEachValue_data()
{
    QTest::addColumn<int>("mousePointer");
    QTest::addColumn<Qt::CursorShape>("shape");

    QTest::newRow("default is the text I-beam") << int(ControlKit::vbDefault) << Qt::IBeamCursor;
    QTest::newRow("arrow") << 1 << Qt::ArrowCursor;
    QTest::newRow("cross") << 2 << Qt::CrossCursor;
    QTest::newRow("hourglass") << 11 << Qt::WaitCursor;
    QTest::newRow("size all, the last") << int(ControlKit::vbSizeAll) << Qt::SizeAllCursor;
    QTest::newRow("custom without an icon") << int(ControlKit::vbCustom) << Qt::IBeamCursor;
    // One past the last pointer falls back to the I-beam, like a negative number or a custom
    // pointer without an icon.
    QTest::newRow("past the last") << 16 << Qt::IBeamCursor;
    QTest::newRow("negative") << -1 << Qt::IBeamCursor;
}

void tst_TextEditorStyling::pointerOfEachValue()
{
    QFETCH(int, mousePointer);
    QFETCH(Qt::CursorShape, shape);

    // The null pixmap is what makes the custom row one without an icon.
    QCOMPARE(TextEditorStyling::cursor(qint16(mousePointer), QPixmap()).shape(), shape);
}

void tst_TextEditorStyling::customPointerShowsTheIcon()
{
    QPixmap icon(16, 16);
    // A new pixmap's pixels are undefined until filled, and the comparison below needs known ones.
    icon.fill(Qt::red);
    const QCursor cursor = TextEditorStyling::cursor(ControlKit::vbCustom, icon);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().toImage(), icon.toImage());
}

void tst_TextEditorStyling::alignmentBothWays_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<Qt::Alignment>("qtAlignment");
    QTest::addColumn<int>("readBack");

    QTest::newRow("left") << int(ControlKit::vbLeftJustify) << Qt::Alignment(Qt::AlignLeft)
                          << int(ControlKit::vbLeftJustify);
    QTest::newRow("right") << int(ControlKit::vbRightJustify) << Qt::Alignment(Qt::AlignRight)
                           << int(ControlKit::vbRightJustify);
    QTest::newRow("centre") << int(ControlKit::vbCenter) << Qt::Alignment(Qt::AlignHCenter) << int(ControlKit::vbCenter);
    // Here the round trip does not return what went in: 7 becomes left, and left reads back as
    // vbLeftJustify. That is why readBack has a column of its own.
    QTest::newRow("unknown is left") << 7 << Qt::Alignment(Qt::AlignLeft) << int(ControlKit::vbLeftJustify);
}

void tst_TextEditorStyling::alignmentBothWays()
{
    QFETCH(int, alignment);
    QFETCH(Qt::Alignment, qtAlignment);
    QFETCH(int, readBack);

    QCOMPARE(TextEditorStyling::horizontalAlignment(qint16(alignment)), qtAlignment);
    // An editor's alignment carries a vertical part too, which is not the property's.
    QCOMPARE(int(TextEditorStyling::alignmentOf(qtAlignment | Qt::AlignVCenter)), readBack);
}

void tst_TextEditorStyling::borderOfEachLook_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<bool>("nativeFrame");
    QTest::addColumn<bool>("flatRule");

    // The two kinds of border exclude each other, and with qvNone both are off whatever the
    // appearance.
    QTest::newRow("3D single: the editor's frame")
        << int(ControlKit::qv3D) << int(ControlKit::qvFixedSingle) << true << false;
    QTest::newRow("flat single: a drawn line")
        << int(ControlKit::qvFlat) << int(ControlKit::qvFixedSingle) << false << true;
    QTest::newRow("3D none") << int(ControlKit::qv3D) << int(ControlKit::qvNone) << false << false;
    QTest::newRow("flat none") << int(ControlKit::qvFlat) << int(ControlKit::qvNone) << false << false;
}

void tst_TextEditorStyling::borderOfEachLook()
{
    QFETCH(int, appearance);
    QFETCH(int, borderStyle);
    QFETCH(bool, nativeFrame);
    QFETCH(bool, flatRule);

    QCOMPARE(TextEditorStyling::hasNativeFrame(qint16(appearance), qint16(borderStyle)),
             nativeFrame);
    // An empty sheet means that no line is drawn. The sheet's wording is not checked here.
    QCOMPARE(
        !TextEditorStyling::flatBorderStyleSheet(qint16(appearance), qint16(borderStyle)).isEmpty(),
        flatRule);
}

void tst_TextEditorStyling::styleSheetChangesKeepTheParentsFont_data()
{
    QTest::addColumn<QStringList>("sheets");

    const QString flat = TextEditorStyling::flatBorderStyleSheet(ControlKit::qvFlat, ControlKit::qvFixedSingle);
    const QString password = QStringLiteral("lineedit-password-character: 42;");
    QTest::newRow("a sheet set") << QStringList{flat};
    // The empty string takes the sheet away again, which must not cost the font either.
    QTest::newRow("a sheet set, then gone") << QStringList{flat, QString()};
    QTest::newRow("one sheet for another") << QStringList{flat, password};
    QTest::newRow("the same sheet twice") << QStringList{flat, flat};
}

void tst_TextEditorStyling::styleSheetChangesKeepTheParentsFont()
{
    QFETCH(QStringList, sheets);

    QWidget control;
    auto *editor = new QLineEdit(&control);
    // An italic serif at 17 points is unlike a usual default, so a font that fell back would show
    // up in the comparison.
    QFont font(QStringLiteral("DejaVu Serif"), 17);
    font.setItalic(true);
    control.setFont(font);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));

    for (const QString &sheet : sheets) {
        // The font is checked after each sheet, so one lost in a step and restored in a later one
        // is still noticed.
        TextEditorStyling::setStyleSheetKeepingFont(*editor, sheet);
        QCOMPARE(editor->styleSheet(), sheet);
        QCOMPARE(editor->font(), control.font());
    }
    // A later font of the control's reaches the editor through followFont().
    font.setPointSize(9);
    control.setFont(font);
    // The parent here is a plain QWidget, so the test itself has to pass the new font on. The
    // editor must end up italic at 9 points.
    TextEditorStyling::followFont(*editor, control.font());
    QCOMPARE(editor->font(), font);
}

QTEST_MAIN(tst_TextEditorStyling)
#include "tst_texteditorstyling.moc"
