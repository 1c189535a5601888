// Long texts in QVTextArea: a form of them holds only what shows, a long
// text looks and reads as when held whole, and reaching for it or editing
// it loads all of it.

#include "QVTextAreaTesting.h"

#include <QTest>

using namespace QVTextAreaTesting;

// Runs Qt Test cases that compare a text area in two states: partly loaded, as painted, and fully
// loaded after textBox() or user input asks for it. The cases read the number of blocks in the
// painted editor's document to tell the states apart, and Text() to see that the content is the
// same in both. Order matters throughout, because calling textBox() loads the whole text and ends
// the partly loaded state. Checks on that state therefore come first. The two slots with a _data
// partner run once per row of it.
class tst_QVTextAreaLongTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFormOfLongTextsHoldsOnlyWhatShows();
    void aLongTextLooksAsWhenHeldWhole_data();
    void aLongTextLooksAsWhenHeldWhole();
    void reachingForALongTextLoadsAllOfIt_data();
    void reachingForALongTextLoadsAllOfIt();
    void aShownLongTextIsEditedAsSet();
};

void tst_QVTextAreaLongTexts::aFormOfLongTextsHoldsOnlyWhatShows()
{
    // linesOf() ends without a break, so the single '\r' and '\n' between the blocks are needed to
    // keep their edge lines apart: 3 x 15000 = 45000 lines. All three break styles occur, so a
    // reading that evens them out fails the comparison.
    const QString text = linesOf(15000, QStringLiteral("\r\n")) + u'\r' +
                         linesOf(15000, QStringLiteral("\n")) + u'\n' +
                         linesOf(15000, QStringLiteral("\r"));
    const int lines = 45000;
    ControlKit::FormFile form;
    for (const QString &name : {QStringLiteral("Visible"), QStringLiteral("Oculta")}) {
        ControlKit::PropertyBag bag;
        bag.write(QStringLiteral("Text"), text, QString());
        form.controls.append({QStringLiteral("QVTextMultiline.QVTextArea"), name, {}, bag});
    }
    QString error;
    const std::optional<ControlKit::FormFile> opened =
        ControlKit::FormFile::parse(form.toJson(), &error);
    QVERIFY2(opened, qPrintable(error));

    FakeSite site;
    QWidget window;
    window.resize(300, 200);
    QLineEdit focused(&window); // nobody reaches for the text
    QList<QVTextArea *> areas;
    for (const ControlKit::FormControlEntry &entry : opened->controls) {
        auto *area = new QVTextArea(&window);
        // The name is read back through objectName() when the areas are saved below.
        area->setObjectName(entry.name);
        area->setSite(&site);
        QVERIFY(area->readProperties(entry.properties));
        areas.append(area);
    }
    QVTextArea &inSight = *areas[0];
    QVTextArea &outOfSight = *areas[1];
    inSight.setGeometry(10, 30, 150, 80);
    // A top of 1000 in a window 200 high keeps this area from being painted, so it should not get
    // an editor at all.
    outOfSight.setGeometry(10, 1000, 150, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The editor appears at some point after the window is exposed, hence the retrying check.
    QTRY_VERIFY(boxOf(inSight).hasEditor());
    QVERIFY(!boxOf(outOfSight).hasEditor());
    // The document holds under 100 of the 45000 lines, so the full text compared next cannot come
    // from the document.
    QVERIFY(paintedEditor(inSight)->document()->blockCount() < 100);
    QCOMPARE(inSight.Text(), text);
    QCOMPARE(outOfSight.Text(), text);

    // Saved and opened again, every character is still there.
    ControlKit::FormFile saved;
    // At this point one area is partly loaded and the other has no editor, so saving is tried from
    // both states.
    for (QVTextArea *area : areas) {
        ControlKit::PropertyBag bag;
        area->writeProperties(bag);
        saved.controls.append(
            {QStringLiteral("QVTextMultiline.QVTextArea"), area->objectName(), {}, bag});
    }
    const std::optional<ControlKit::FormFile> reopened =
        ControlKit::FormFile::parse(saved.toJson(), &error);
    QVERIFY2(reopened, qPrintable(error));
    for (const ControlKit::FormControlEntry &entry : reopened->controls)
        QCOMPARE(entry.properties.read(QStringLiteral("Text"), QString()).toString(), text);

    // A new text set by code is held as cheaply, and read back as set.
    const QString other = linesOf(lines, QStringLiteral("\r"));
    // The spy starts after the form was read and shown, so the single signal counted comes from
    // setText().
    QSignalSpy changed(&inSight, &QVTextArea::textChanged);
    inSight.setText(other);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(inSight.Text(), other);
    QVERIFY(paintedEditor(inSight)->document()->blockCount() < 100);
    // Must follow the block count above: textBox() loads the rest, and the same document then has
    // all 45000 lines.
    QCOMPARE(inSight.textBox()->document()->blockCount(), lines);
}

void tst_QVTextAreaLongTexts::aLongTextLooksAsWhenHeldWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    QTest::addColumn<QString>("change"); // made after the first paint

    const QString sixty = linesOf(60, QStringLiteral("\r\n"));
    QTest::newRow("no scroll bar") << sixty << 60 << false << "";
    QTest::newRow("scroll bar") << sixty << 60 << true << "";
    QTest::newRow("scroll bar, many lines")
        << linesOf(20000, QStringLiteral("\r")) << 20000 << true << "";
    // The closing break opens an empty last line, which makes 61.
    QTest::newRow("scroll bar, ends in a break") << sixty + u'\n' << 61 << true << "";
    // Three lines fit in the box, so nothing is left out and the document is whole from the start.
    QTest::newRow("scroll bar, a few lines") << linesOf(3, QStringLiteral("\r")) << 3 << true << "";
    QTest::newRow("scroll bar, centred") << sixty << 60 << true << "centred";
    QTest::newRow("scroll bar, grown") << sixty << 60 << true << "grown";
    QTest::newRow("scroll bar, larger font") << sixty << 60 << true << "larger font";
    QTest::newRow("scroll bar, flat") << sixty << 60 << true << "flat";
    // Starts without the bar and turns it on after the first paint, so the bar's range has to be
    // set up for a text that is already partly loaded.
    QTest::newRow("scroll bar shown later") << sixty << 60 << false << "scroll bar";
}

void tst_QVTextAreaLongTexts::aLongTextLooksAsWhenHeldWhole()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);
    QFETCH(QString, change);

    ShownArea shown(text, scrollBar);
    QVTextArea &area = *shown.area;
    QVERIFY(shown.show());
    if (change == u"centred") {
        QVERIFY(area.setAlignment(ControlKit::vbCenter));
    } else if (change == u"grown") {
        area.resize(180, 140);
    } else if (change == u"larger font") {
        QFont larger = area.Font();
        larger.setPointSize(larger.pointSize() * 2);
        area.setFont(larger);
    } else if (change == u"flat") {
        QVERIFY(area.setAppearance(ControlKit::qvFlat));
    } else if (change == u"scroll bar") {
        QVERIFY(area.setZShowScrollBar(true));
    }
    const QImage painted = settledLook(area);
    const QPlainTextEdit *editor = paintedEditor(area);
    // Compares two truths: with 60 lines the document must hold fewer, and with 3 lines it must
    // not, so both sides are false.
    QCOMPARE(editor->document()->blockCount() < lines, lines > 3);
    // Taken while the document is still partial. The bar must already have the range of the whole
    // text, or its slider would change size on loading.
    const std::pair paintedRange(editor->verticalScrollBar()->maximum(),
                                 editor->verticalScrollBar()->pageStep());

    // This call loads the whole text into the same editor, so the look and range compared below
    // belong to the full document.
    QCOMPARE(area.textBox()->document()->blockCount(), lines);
    QCOMPARE(settledLook(area), painted);
    QCOMPARE(
        std::pair(editor->verticalScrollBar()->maximum(), editor->verticalScrollBar()->pageStep()),
        paintedRange);
    QCOMPARE(area.Text(), text);
}

void tst_QVTextAreaLongTexts::reachingForALongTextLoadsAllOfIt_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("focuses");

    QTest::newRow("Tab") << "Tab" << false << true;
    QTest::newRow("click") << "click" << false << true;
    QTest::newRow("wheel") << "wheel" << true << false;
    QTest::newRow("click on the scroll bar") << "scroll bar click" << true << true;
    QTest::newRow("wheel on the scroll bar") << "scroll bar wheel" << true << false;
}

void tst_QVTextAreaLongTexts::reachingForALongTextLoadsAllOfIt()
{
    QFETCH(QString, way);
    QFETCH(bool, scrolls);
    QFETCH(bool, focuses);

    const int lines = 200;
    const QString text = linesOf(lines, QStringLiteral("\r\n"));
    ShownArea shown(text, true);
    QVERIFY(shown.show());
    // Focus starts on the widget before the area, so Tab leads into it and the focus check cannot
    // pass by itself.
    shown.before->setFocus(Qt::OtherFocusReason);
    QPlainTextEdit *editor = paintedEditor(*shown.area);
    // Without this, the full count checked at the end would prove nothing.
    QVERIFY(editor->document()->blockCount() < lines);
    QSignalSpy changed(shown.area, &QVTextArea::textChanged);

    QScrollBar *bar = editor->verticalScrollBar();
    const auto turnWheel = [](QWidget *widget) {
        const QPointF at(5, 5);
        // An angle delta of -120 is one wheel notch downwards.
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    };
    // The scroll bar click lands three quarters of the way down, well below a slider resting at
    // the top, so it asks for a move down.
    if (way == u"Tab")
        QTest::keyClick(shown.before, Qt::Key_Tab);
    else if (way == u"click")
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    else if (way == u"wheel")
        turnWheel(editor->viewport());
    else if (way == u"scroll bar click")
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    else
        turnWheel(bar);
    QCOMPARE(editor->document()->blockCount(), lines);
    // The input that triggers the loading must also do its own work: wheel and scroll bar move the
    // text, while Tab and a plain click leave it at the top.
    QCOMPARE(editor->verticalScrollBar()->value() > 0, scrolls);
    QCOMPARE(editor->hasFocus(), focuses);
    QCOMPARE(shown.area->Text(), text);
    // Loading the rest is not a change of the text, so no signal may be sent.
    QCOMPARE(changed.size(), 0);
}

void tst_QVTextAreaLongTexts::aShownLongTextIsEditedAsSet()
{
    // The no-break space at the end is a trap: QPlainTextEdit's plain text turns it into an
    // ordinary space, so a text read straight from the editor would differ.
    const QString text = linesOf(100, QStringLiteral("\r\n")) + u'\r' +
                         linesOf(100, QStringLiteral("\n")) + QStringLiteral("\u00A0");
    ShownArea shown(text);
    QVERIFY(shown.show());
    shown.before->setFocus(Qt::OtherFocusReason);
    QSignalSpy edited(shown.area, &QVTextArea::textEdited);

    QTest::keyClick(shown.before, Qt::Key_Tab);
    QWidget *editor = QApplication::focusWidget();
    QCOMPARE(editor, shown.area->textBox());
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    // The new break is expected as "\r\n", although the lines just above it are separated by "\n".
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("fin"));
    QCOMPARE(shown.area->Text(), text + QStringLiteral("\r\nfin"));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    // Deletes the first character, so the text from index 1 on must keep its mixed breaks.
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(shown.area->Text(), text.mid(1) + QStringLiteral("\r\nfin"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown.area->Text(), text + QStringLiteral("\r\nfin"));
    // One signal for Return, three for "fin", one for Delete and one for the undo make 6; moving
    // the cursor adds none.
    QCOMPARE(edited.size(), 6);
}

QTEST_MAIN(tst_QVTextAreaLongTexts)
#include "tst_qvtextarealongtexts.moc"
