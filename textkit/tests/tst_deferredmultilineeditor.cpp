// A text area's text box, before and after it creates its editor.

#include "DeferredMultiLineEditor_p.h"
#include "MultiLineEditor_p.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using TextKit::DeferredMultiLineEditor;
using TextKit::MultiLineEditor;
using TextKit::TextInputHandler;

namespace {

// Handed to setBorder() and compared whole with the editor's styleSheet(), so the text must arrive
// there unchanged.
const QString kFlatBorder = QStringLiteral("border: 1px solid palette(shadow);");

// A text box between two line edits in a window; Tab goes before, box, after.
struct Form
{
    explicit Form(QRect boxGeometry)
    {
        window.resize(300, 200);
        before->setGeometry(0, 0, 100, 20);
        box->setGeometry(boxGeometry);
        after->setGeometry(0, 30, 100, 20);
    }

    // Call it before any test that reads QApplication::focusWidget(), which names a widget only
    // while its window is active. The wait can time out and give false, so callers wrap it in
    // QVERIFY.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    // Declared before its children because their initialisers take its address as parent. It also
    // deletes them, which is why the pointers below need no destructor.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    DeferredMultiLineEditor *box = new DeferredMultiLineEditor(&window);
    QLineEdit *after = new QLineEdit(&window);
};

// The window is 300 by 200. At y 60 the box lies inside it; at y 1000 it counts as visible to Qt
// but no part of it is ever exposed, so no paint event reaches it. That leaves focus or a direct
// editor() call as the ways to an editor.
const QRect kInSight(10, 60, 150, 60);
const QRect kOutOfSight(10, 1000, 150, 60);

// One thing the control sets on its text box, and how the box and its
// editor show it.
struct Setting
{
    void (*set)(DeferredMultiLineEditor &box);
    bool (*heldBy)(DeferredMultiLineEditor &box);
    bool (*shownBy)(MultiLineEditor &editor);
};

// Works from the application's font on each call, so the setter and the later comparisons get
// equal fonts without sharing one. The six extra points keep it apart from the font an editor
// would have by default.
QFont largerFont()
{
    QFont font = QApplication::font();
    font.setPointSize(font.pointSize() + 6);
    return font;
}

} // namespace

// Lets addColumn and QFETCH carry a Setting inside a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setting)

class tst_DeferredMultiLineEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsReachTheEditor_data();
    void settingsReachTheEditor();
    void paintingCreatesTheEditorOnlyInSight_data();
    void paintingCreatesTheEditorOnlyInSight();
    void theFirstPaintShowsWhatTheEditorShows();
    void theFocusCreatesTheEditor_data();
    void theFocusCreatesTheEditor();
    void hostTabOrderHoldsWithOrWithoutTheEditor_data();
    void hostTabOrderHoldsWithOrWithoutTheEditor();
    void inputHeardBeforeTheEditorGoesOnAfter();
};

void tst_DeferredMultiLineEditor::settingsReachTheEditor_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<bool>("editorFirst"); // else the setting is made before the editor exists

    const QList<std::pair<const char *, Setting>> settings = {
        {"text with CR LF",
         {[](DeferredMultiLineEditor &box) { box.setText(QStringLiteral("uno\r\ndos")); },
          [](DeferredMultiLineEditor &box) { return box.text() == u"uno\r\ndos"; },
          [](MultiLineEditor &editor) {
              // Two views of one text: text() must give back the CR LF exactly as set, while the
              // document itself knows only block ends, which toPlainText() writes as a single LF.
              return editor.text() == u"uno\r\ndos" && editor.toPlainText() == u"uno\ndos";
          }}},
        {"text with mixed breaks and a no-break space",
         {[](DeferredMultiLineEditor &box) { box.setText(QStringLiteral("a\rb\n\r12\u00A0kg")); },
          [](DeferredMultiLineEditor &box) { return box.text() == u"a\rb\n\r12\u00A0kg"; },
          [](MultiLineEditor &editor) {
              // Each lone CR or LF ends a line, and LF CR is not a pair: "a", "b", an empty line
              // and "12 kg" make four blocks. QTextDocument's plain text turns a no-break space
              // into an ordinary one, so comparing text() also shows that the character survives.
              return editor.text() == u"a\rb\n\r12\u00A0kg" && editor.document()->blockCount() == 4;
          }}},
        {"maximum length",
         {[](DeferredMultiLineEditor &box) { box.setMaximumLength(12); },
          [](DeferredMultiLineEditor &box) { return box.maximumLength() == 12; },
          [](MultiLineEditor &editor) {
              return editor.maximumLength() == 12;
          }}},
        {"locked",
         {[](DeferredMultiLineEditor &box) { box.setLocked(true); },
          [](DeferredMultiLineEditor &box) { return box.isLocked(); },
          [](MultiLineEditor &editor) {
              return editor.isReadOnly();
          }}},
        {"centred",
         {[](DeferredMultiLineEditor &box) { box.setHorizontalAlignment(Qt::AlignHCenter); },
          [](DeferredMultiLineEditor &box) {
              return box.horizontalAlignment() == Qt::AlignHCenter;
          },
          [](MultiLineEditor &editor) {
              return editor.horizontalAlignment() == Qt::AlignHCenter;
          }}},
        {"flat border",
         {[](DeferredMultiLineEditor &box) { box.setBorder(false, kFlatBorder); },
          [](DeferredMultiLineEditor &) { return true; },
          [](MultiLineEditor &editor) {
              // The box is asked nothing about its border, so heldBy just passes and the editor
              // alone decides this row.
              return editor.frameShape() == QFrame::NoFrame && editor.styleSheet() == kFlatBorder;
          }}},
        {"scroll bar",
         {[](DeferredMultiLineEditor &box) { box.setVerticalScrollBarShown(true); },
          [](DeferredMultiLineEditor &box) { return box.isVerticalScrollBarShown(); },
          [](MultiLineEditor &editor) {
              return editor.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
          }}},
        {"mouse pointer",
         {[](DeferredMultiLineEditor &box) { box.pointerWidget()->setCursor(Qt::CrossCursor); },
          [](DeferredMultiLineEditor &box) {
              return box.pointerWidget()->cursor().shape() == Qt::CrossCursor;
          },
          [](MultiLineEditor &editor) {
              // The viewport covers the inside of a scroll area, so its cursor is the one the user
              // sees over the text.
              return editor.viewport()->cursor().shape() == Qt::CrossCursor;
          }}},
        // A style sheet keeps an editor on the font it had when the sheet came.
        {"font under a flat border",
         {[](DeferredMultiLineEditor &box) {
              // Sheet first, font second. In the other order the editor could pick up the font
              // before any sheet was there, and the row would prove nothing.
              box.setBorder(false, kFlatBorder);
              box.setFont(largerFont());
          },
          [](DeferredMultiLineEditor &box) { return box.font() == largerFont(); },
          [](MultiLineEditor &editor) {
              return editor.font() == largerFont();
          }}},
    };
    // Two rows for each setting: one stores it in the box and lets the editor pick it up on
    // creation, the other sends it to an editor that is already there.
    for (const auto &[name, setting] : settings) {
        QTest::addRow("%s, before the editor", name) << setting << false;
        QTest::addRow("%s, after it", name) << setting << true;
    }
}

void tst_DeferredMultiLineEditor::settingsReachTheEditor()
{
    QFETCH(Setting, setting);
    QFETCH(bool, editorFirst);

    // Never shown, so neither a paint nor the focus can create the editor behind the test's back.
    DeferredMultiLineEditor box;
    box.resize(150, 60);
    if (editorFirst)
        box.editor();
    setting.set(box);
    // Catches a setter that creates the editor as a side effect; without the editor() call above
    // there must still be none.
    QCOMPARE(box.hasEditor(), editorFirst);
    QVERIFY(setting.heldBy(box));

    MultiLineEditor *editor = box.editor();
    QVERIFY(setting.shownBy(*editor));
    // The getters must give the same answer once the editor exists as they gave before.
    QVERIFY(setting.heldBy(box));
    QCOMPARE(editor->parentWidget(), &box);
    QCOMPARE(editor->geometry(), box.rect());
}

void tst_DeferredMultiLineEditor::paintingCreatesTheEditorOnlyInSight_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("created");

    QTest::newRow("in sight") << kInSight << false << true;
    QTest::newRow("out of sight") << kOutOfSight << false << false;
    QTest::newRow("hidden") << kInSight << true << false;
}

void tst_DeferredMultiLineEditor::paintingCreatesTheEditorOnlyInSight()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, hidden);
    QFETCH(bool, created);

    Form form(geometry);
    form.box->setText(QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez"));
    // Set before the window is shown, because an explicit hide is what keeps a child from
    // appearing along with its parent.
    form.box->setHidden(hidden);
    // Painted with the box or not, once this one has its editor.
    auto *witness = new DeferredMultiLineEditor(&form.window);
    // That something does not happen cannot be waited for. This second box sits just right of the
    // first, which ends at x 159, so once it has been painted the first has had its chance too.
    witness->setGeometry(160, 60, 100, 60);
    form.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.window));
    QTRY_VERIFY(witness->hasEditor());

    QCOMPARE(form.box->hasEditor(), created);
    QCOMPARE(form.box->text(),
             QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez"));
}

void tst_DeferredMultiLineEditor::theFirstPaintShowsWhatTheEditorShows()
{
    DeferredMultiLineEditor box;
    box.resize(150, 60);
    box.setText(QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez"));
    box.setHorizontalAlignment(Qt::AlignRight);

    // grab() paints even a box that was never shown. This first call starts without an editor and
    // must leave one behind; the second draws with the editor in place. Equal images mean the user
    // sees no jump when the editor takes over, in wrapping or in alignment.
    const QImage firstPaint = box.grab().toImage();
    QVERIFY(box.hasEditor());
    QCOMPARE(firstPaint, box.grab().toImage());
}

void tst_DeferredMultiLineEditor::theFocusCreatesTheEditor_data()
{
    QTest::addColumn<QString>("way");

    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Shift+Tab") << "Shift+Tab";
    QTest::newRow("code") << "code";
}

void tst_DeferredMultiLineEditor::theFocusCreatesTheEditor()
{
    QFETCH(QString, way);

    Form form(kOutOfSight); // nothing paints it
    QVERIFY(form.showActive());
    QVERIFY(!form.box->hasEditor());
    // Connected while there is no editor yet, so the count covers the creation as well.
    QSignalSpy gotFocus(&form.box->input(), &TextInputHandler::gotFocus);

    if (way == u"Tab") {
        form.before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.before, Qt::Key_Tab);
    } else if (way == u"Shift+Tab") {
        form.after->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.after, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        form.box->setFocus(Qt::OtherFocusReason);
    }

    QVERIFY(form.box->hasEditor());
    // The focus must end on the editor and not stay on the box around it. Passing it from one to
    // the other still counts as a single gotFocus.
    QCOMPARE(QApplication::focusWidget(), form.box->editor());
    QCOMPARE(gotFocus.size(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hola"));
    QCOMPARE(form.box->text(), QStringLiteral("hola"));
}

void tst_DeferredMultiLineEditor::hostTabOrderHoldsWithOrWithoutTheEditor_data()
{
    QTest::addColumn<bool>("editorBeforeReordering");
    QTest::newRow("editor created before") << true;
    QTest::newRow("editor created after") << false;
}

void tst_DeferredMultiLineEditor::hostTabOrderHoldsWithOrWithoutTheEditor()
{
    QFETCH(bool, editorBeforeReordering);

    Form form(kOutOfSight); // nothing paints it
    auto *last = new QLineEdit(&form.window);
    last->setGeometry(0, 60, 100, 20);
    if (editorBeforeReordering)
        form.box->editor();
    // The host puts the box last but one: before, after, box, last.
    QWidget::setTabOrder(form.before, form.after);
    // The host only knows the box, so it names the box here even when the editor already exists.
    // In either case the editor has to take the box's place in the chain.
    QWidget::setTabOrder(form.after, form.box);
    QWidget::setTabOrder(form.box, last);
    QVERIFY(form.showActive());
    form.before->setFocus(Qt::OtherFocusReason);

    // Null stands for the box's editor, asked for only once it has the focus.
    const auto focusIs = [&](QWidget *widget) {
        return QApplication::focusWidget() == (widget ? widget : form.box->editor());
    };
    // Starting from the first line edit, Tab goes through the whole ring and wraps round to it;
    // Shift+Tab then runs from there the other way.
    const QList<QWidget *> forward{form.after, nullptr, last, form.before};
    const QList<QWidget *> backward{last, nullptr, form.after};
    for (QWidget *next : forward) {
        // Goes to whatever has the focus, so on the box's turn the editor itself must pass Tab on
        // instead of inserting it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(focusIs(next));
    }
    for (QWidget *previous : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focusIs(previous));
    }
}

// The control listens to the box's input from the start: what it connected
// before the editor existed hears the editor's user too.
void tst_DeferredMultiLineEditor::inputHeardBeforeTheEditorGoesOnAfter()
{
    Form form(kOutOfSight);
    TextInputHandler &input = form.box->input();
    QSignalSpy changed(&input, &TextInputHandler::textChanged);
    QSignalSpy edited(&input, &TextInputHandler::textEdited);
    QList<int> keyPresses;
    // The code comes by reference and could be changed here; leaving it alone lets the letter
    // through.
    connect(&input, &TextInputHandler::keyPress, this, [&](qint16 &code) { keyPresses << code; });
    QSignalSpy lostFocus(&input, &TextInputHandler::lostFocus);

    form.box->setText(QStringLiteral("uno"));
    form.box->setText(QStringLiteral("dos"));
    QVERIFY(!form.box->hasEditor());
    QCOMPARE(changed.size(), 2);
    form.box->editor(); // creating it changes nothing
    QCOMPARE(changed.size(), 2);

    QVERIFY(form.showActive());
    form.box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The cursor of the new editor stands at the start with nothing selected, so the x lands in
    // front of "dos".
    QCOMPARE(form.box->text(), QStringLiteral("xdos"));
    // Only the letter is here: the Tab that moves the focus away raises no keyPress.
    QCOMPARE(keyPresses, QList<int>{'x'});
    QCOMPARE(edited.size(), 1);
    // Two changes by code plus the typed letter make three, while textEdited counts the user's one
    // alone.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(lostFocus.size(), 1);
    QCOMPARE(QApplication::focusWidget(), form.after);
}

QTEST_MAIN(tst_DeferredMultiLineEditor)
#include "tst_deferredmultilineeditor.moc"
