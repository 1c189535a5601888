// Structured libFuzzer target over what a user does to a control: the input
// decodes into key presses, pastes, input-method commits, focus changes and
// property writes on a KMText or QVText of one kind, or on a QVTextArea.
// After every step it checks that
//  - no half character (lone surrogate) is stored;
//  - text that came from typing alone holds only characters the kind's key
//    rule lets through (and the grouping symbol its formatting adds);
//  - Text reads back what the host wrote;
//  - typing, pasting or committing never makes the text longer than
//    MaxLength (counted in whole characters), and changes nothing when Locked;
//  - on leaving the field the control shows what FormattedText gave, and
//    FormattedText then reads back the same value;
//  - no commit or paste stores a control character (a text area's line
//    breaks aside);
//  - typing never gives an amount more significant digits than a double
//    holds exactly, nor a whole number of 16 or 32 bits one past its width.
//
// Input: byte 0 picks the control and kind, byte 1 the regional settings and
// the first MaxLength, then steps of an operation byte and its arguments.

#include "AnsiCodePage.h"
#include "MultiLineEditor_p.h"
#include "Control.h"
#include "ControlError.h"
#include "ControlSite.h"
#include "DataKind.h"
#include "DeferredMultiLineEditor_p.h"
#include "FormattedText.h"
#include "KeyRules.h"
#include "KMText.h"
#include "modConvert.h"
#include "QVText.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Characters and pieces the steps are made of: what the rules treat apart,
// and characters outside the code page and outside 16 bits.
const char16_t *const kPieces[] = {u"0",  u"1", u"2", u"3", u"4",      u"5", u"6",  u"7", u"8",
                                   u"9",  u".", u",", u"-", u"/",      u"a", u"Z",  u"e", u"ñ",
                                   u"\"", u" ", u"'", u"€", u"\u00A0", u"😀", u"漢", u"\r",
                                   u"\t", u"\n", u"\u001b", u"\u0085", u"0000000000"};
constexpr std::size_t kPieceCount = std::size(kPieces);

void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "fuzz_typing: %s: \"%s\"\n", what, qUtf8Printable(text));
    std::abort();
}

// Never destroyed, nor is anything made on it: once keys were sent, tearing
// Qt down at exit crashes inside Qt, after every input has passed.
void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_typing";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *const instance = new QApplication(argc, argv);
    Q_UNUSED(instance);
}

class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Up to 8 pieces.
    QString text()
    {
        QString result;
        for (int count = byte() % 9; count > 0; --count)
            result += QString::fromUtf16(kPieces[byte() % kPieceCount]);
        return result;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

bool hasHalfCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// A control character a text may hold only when a host wrote it; a text
// area's line breaks aside.
bool hasControlCharacter(const QString &text, bool multiLine)
{
    return std::any_of(text.cbegin(), text.cend(), [multiLine](QChar c) {
        const bool control = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        return control && !(multiLine && (c == u'\r' || c == u'\n'));
    });
}

qsizetype characters(const QString &text)
{
    return text.toUcs4().size();
}

// The control under test, seen the way a host sees it.
struct Subject
{
    ControlKit::Control *control = nullptr;
    std::optional<ZunelCore::Edition> edition; // none: the text area

    // The editor that takes the keys; a text area's text box creates it when asked.
    QWidget *keyTarget() const
    {
        QWidget *text1 = control->focusProxy();
        if (auto *textArea = qobject_cast<TextKit::DeferredMultiLineEditor *>(text1))
            return textArea->editor();
        return text1;
    }
    bool hasFocus() const { return control->hasFocus(); }
    QString text() const { return control->property("Text").toString(); }
    qint32 kind() const { return control->property("ZDataType").toInt(); }
    qint32 maxLength() const { return control->property("MaxLength").toInt(); }
    bool locked() const { return control->property("Locked").toBool(); }

    // Whether typing alone could have put the character there.
    bool typeable(char32_t character) const
    {
        qint16 code = ZunelCore::AnsiCodePage::typedCode(character);
        if (!edition)
            return code != '"';
        if (ZunelCore::FormattedText::isNumberKind(kind()) &&
            QString::fromUcs4(&character, 1) == QLocale().groupSeparator())
            return true;
        return ZunelCore::KeyRules::fIsAllowedCharForDataType(*edition, kind(), code, QString());
    }

    bool set(const char *name, const QVariant &value)
    {
        try {
            return control->setProperty(name, value);
        } catch (const ZunelCore::ControlError &) {
            return false; // refused; the control stays as it was
        }
    }
};

// A container that puts the control on its form at design time, where its
// kind is chosen, and then runs the form.
class Site : public ControlKit::ControlSite
{
public:
    QFont ambientFont() const override { return QApplication::font(); }
    ControlKit::OleColor ambientBackColor() const override
    {
        return ControlKit::kSystemWindowBackground;
    }
    bool ambientUserMode() const override { return runTime; }
    void propertyChanged(const QString &) override {}

    bool runTime = false;
};

// A new instance at design time, as a container makes one, of the chosen kind.
std::unique_ptr<ControlKit::Control> create(std::uint8_t choice, Site *site, Subject *subject)
{
    const auto place = [site](ControlKit::Control &control) {
        control.setSite(site);
        control.initProperties();
    };
    choice %= 25;
    if (choice < 13) {
        auto control = std::make_unique<KMTextBox::KMText>();
        place(*control);
        control->setZDataType(KMTextBox::KMText::qvDataTypes(choice + 1));
        subject->edition = ZunelCore::Edition::Second;
        return control;
    }
    if (choice < 24) {
        auto control = std::make_unique<QVTextBox::QVText>();
        place(*control);
        control->setZDataType(QVTextBox::QVText::qvDataTypes(choice - 12));
        subject->edition = ZunelCore::Edition::First;
        return control;
    }
    subject->edition.reset();
    return std::make_unique<QVTextMultiline::QVTextArea>();
}

void sendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

enum class Step
{
    Typing,
    Paste,
    Undo,
    Focus,
    Property
};

// Carries out one step of operation `operation`; tells what kind of step it was.
Step perform(int operation, Input &input, Subject &subject, QWidget &elsewhere)
{
    QWidget *text1 = subject.keyTarget();
    switch (operation) {
    case 0:
    case 1: { // a character key
        const QString piece = QString::fromUtf16(kPieces[input.byte() % kPieceCount]);
        const char16_t first = piece.at(0).unicode();
        const int key = first == u'\r' ? int(Qt::Key_Return)
                        : first < 128  ? QChar(first).toUpper().unicode()
                                       : int(Qt::Key_unknown);
        sendKey(text1, key, Qt::NoModifier, piece);
        return Step::Typing;
    }
    case 2: { // an editing key
        static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Home, Qt::ShiftModifier},   {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier}};
        const auto &[key, modifiers] = keys[input.byte() % std::size(keys)];
        const QString text = key == Qt::Key_Backspace ? QStringLiteral("\b")
                             : key == Qt::Key_Delete  ? QStringLiteral("\x7f")
                             : key == Qt::Key_A       ? QStringLiteral("\x01")
                             : key == Qt::Key_X       ? QStringLiteral("\x18")
                             : key == Qt::Key_Z       ? QStringLiteral("\x1a")
                                                      : QString();
        sendKey(text1, key, modifiers, text);
        // Undo may bring back a longer text the host had set.
        return key == Qt::Key_Z ? Step::Undo : Step::Typing;
    }
    case 3: { // a paste with Ctrl+V
        QGuiApplication::clipboard()->setText(input.text());
        sendKey(text1, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        return Step::Paste;
    }
    case 4: { // an input-method commit
        QInputMethodEvent commit;
        commit.setCommitString(input.text());
        QApplication::sendEvent(text1, &commit);
        return Step::Typing;
    }
    case 5: // the focus comes or goes
        if (text1->hasFocus())
            elsewhere.setFocus(Qt::TabFocusReason);
        else
            subject.control->setFocus(Qt::TabFocusReason);
        return Step::Focus;
    default: { // a property the host writes
        switch (input.byte() % 5) {
        case 0: {
            const QString text = input.text();
            // Text set by code is stored as it is: never cut, filtered or rewritten.
            if (subject.set("Text", text) && subject.text() != text)
                fail("Text did not read back what the host wrote",
                     QStringLiteral("%1\" instead of \"%2").arg(subject.text(), text));
            break;
        }
        case 1:
            subject.set("MaxLength", input.byte() % 12);
            break;
        case 2:
            subject.set("Locked", input.byte() % 2 == 1);
            break;
        case 3:
            subject.set("ZDecimalPlaces", input.byte() % 5);
            break;
        default:
            subject.set("ZDataType", input.byte() % 15);
            break;
        }
        return Step::Property;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    startApplication();
    static QWidget *const window = new QWidget;
    static QLineEdit *const elsewhere = [] {
        auto *other = new QLineEdit(window);
        (new QVBoxLayout(window))->addWidget(other);
        window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        return other;
    }();

    Input input(data, size);
    Subject subject;
    Site site;
    const std::unique_ptr<ControlKit::Control> control = create(input.byte(), &site, &subject);
    subject.control = control.get();
    site.runTime = true;
    control->ambientChanged(QStringLiteral("UserMode"));
    const std::uint8_t settings = input.byte();
    QLocale::setDefault(QLocale(settings % 2 ? QStringLiteral("en_US") : QStringLiteral("es_ES")));
    subject.set("MaxLength", (settings >> 1) % 12);
    window->layout()->addWidget(control.get());
    control->show();
    elsewhere->setFocus();

    bool typedOnly = subject.text().isEmpty(); // the text holds nothing but what was typed
    for (int steps = 0; steps < 64 && !input.atEnd(); ++steps) {
        const int operation = input.byte() % 8;
        const bool hadFocus = subject.hasFocus();
        // What leaving the field is to show, read as a host reads it.
        const QString formatted = operation == 5 && hadFocus && subject.edition
                                      ? subject.control->property("FormattedText").toString()
                                      : QString();
        const QString before = subject.text();
        const qint32 kind = subject.edition ? subject.kind() : 0;
        const bool locked = subject.locked();
        const qint32 maxLength = subject.maxLength();
        const Step step = perform(operation, input, subject, *elsewhere);
        QApplication::processEvents(); // Enter queues a Tab
        const bool left = hadFocus && !subject.hasFocus();
        const QString after = subject.text();

        if (hasHalfCharacter(after))
            fail("half a character stored", after);
        if ((step == Step::Typing || step == Step::Paste || step == Step::Undo) && !left &&
            locked && after != before)
            fail("a locked control changed", after);
        if ((step == Step::Typing || step == Step::Paste) && !left && maxLength > 0 &&
            characters(after) > std::max(characters(before), qsizetype(maxLength)))
            fail("typing went past MaxLength", after);
        if (step == Step::Focus && left && subject.edition) {
            if (after != formatted)
                fail("leaving the field did not show FormattedText", after);
            const QString again = subject.control->property("FormattedText").toString();
            if (again != formatted)
                fail("FormattedText did not read back the same", again);
        }
        const bool multiLine = !subject.edition;
        if ((step == Step::Typing || step == Step::Paste) &&
            !hasControlCharacter(before, multiLine) && hasControlCharacter(after, multiLine))
            fail("a commit or paste stored a control character", after);
        if (step == Step::Typing && !left && subject.edition &&
            ZunelCore::DataKind::hasDecimals(kind) &&
            ZunelCore::modConvert::fSignificantDigits(before) <= ZunelCore::modConvert::kMaxExactDigits &&
            ZunelCore::modConvert::fSignificantDigits(after) > ZunelCore::modConvert::kMaxExactDigits)
            fail("typing gave an amount more digits than a double holds", after);
        // Deleting may join digits (the point of "4.0000"); typing takes none past the width.
        if (step == Step::Typing && !left && subject.edition && after.size() >= before.size() &&
            ZunelCore::modConvert::fTextIsNumeric(before) &&
            !ZunelCore::FormattedText::exceedsWholeRange(kind, before) &&
            ZunelCore::modConvert::fTextIsNumeric(after) &&
            ZunelCore::FormattedText::exceedsWholeRange(kind, after))
            fail("typing took a whole number past its kind's width", after);
        // Pastes and the host's writes are not filtered; a new kind has other rules.
        if (step == Step::Paste || step == Step::Property ||
            (subject.edition && subject.kind() != kind))
            typedOnly = false;
        if (typedOnly) {
            for (const char32_t character : after.toUcs4())
                if (!subject.typeable(character))
                    fail("typing stored a character the kind forbids", after);
        }
    }
    window->layout()->removeWidget(control.get());
    return 0;
}
