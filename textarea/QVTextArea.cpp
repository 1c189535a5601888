/*
 * Adds to the shared text control a vertical scroll bar that is switched at design time, and a key
 * filter that refuses the double quote. The switch is kept in one private flag, which the setter,
 * the stored table and initProperties() write; ApplyScrollBar() carries it to the text box.
 * Reading a bag writes the flag straight through the table, and propertiesRead() applies it
 * afterwards, so any new way of changing the flag needs its own ApplyScrollBar().
 */
#include "QVTextArea.h"

#include "ControlError.h"
#include "DeferredMultiLineEditor_p.h"
#include "MultiLineEditor_p.h"

#include <array>
#include <span>

using ZunelCore::ControlError;

namespace QVTextMultiline {

namespace {

const QString kZShowScrollBar = QStringLiteral("ZShowScrollBar");

constexpr qint16 kDoubleQuote = 34;

// Designer geometry, in twips, before the first resize: one line high, as
// the classic control; a container that wants a taller new text area sizes
// it itself.
constexpr QSize kDesignSize(2040, 360);
constexpr QRect kDesignTextBox(20, 0, 1935, 285);

TextKit::TextEditor *createTextBox(QWidget *parent)
{
    return new TextKit::DeferredMultiLineEditor(parent);
}

// The text box the control made with createTextBox().
TextKit::DeferredMultiLineEditor &deferredEditor(TextKit::TextEditor &text1)
{
    // The unchecked cast holds because the constructor hands createTextBox() to TextControl, and
    // that function makes no other type.
    return static_cast<TextKit::DeferredMultiLineEditor &>(text1);
}

} // namespace

struct QVTextArea::Private
{
    bool showScrollBar = false;
};

QVTextArea::QVTextArea(QWidget *parent)
    : TextControl(createTextBox, kDesignSize, kDesignTextBox, parent),
      d(std::make_unique<Private>())
{}

QVTextArea::~QVTextArea() = default;

QPlainTextEdit *QVTextArea::textBox() const
{
    return deferredEditor(text1()).editor();
}

void QVTextArea::filterKeyPress(qint16 &keyAscii)
{
    // A code of 0 drops the key. Only keys pass through here, so pasted text and text set by code
    // keep their quotes.
    if (keyAscii == kDoubleQuote)
        keyAscii = 0;
}

void QVTextArea::ApplyScrollBar()
{
    deferredEditor(text1()).setVerticalScrollBarShown(d->showScrollBar);
}

bool QVTextArea::ZShowScrollBar() const
{
    // A refused read returns false, which is also a valid value; only lastError() tells the two
    // apart.
    if (userMode())
        return refuse(ControlError(ControlError::CannotReadAtRunTime, kZShowScrollBar));
    return d->showScrollBar;
}

bool QVTextArea::setZShowScrollBar(bool value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZShowScrollBar));
    // The flag comes first because ApplyScrollBar() reads it. There is no check for an equal
    // value, so setting the same one again is reported to the site again.
    d->showScrollBar = value;
    ApplyScrollBar();
    reportChange(kZShowScrollBar);
    return true;
}

void QVTextArea::initProperties()
{
    d->showScrollBar = false;
    TextControl::initProperties();
}

// The bag keeps the classic control's order, which is not the interface's:
// the host's pair and the scroll bar come after the border.
struct QVTextArea::Stored
{
    using Row = TextKit::StoredProperty;
    using TextControl = TextKit::TextControl;

    // The row for ZShowScrollBar uses the flag and not the property's own getter and setter, which
    // refuse at run time; a bag can therefore be read and written in user mode too.
    static constexpr std::array<Row, 15> kTable{{
        TextKit::sharedProperty(u"BackColor"),
        TextKit::sharedProperty(u"ForeColor"),
        TextKit::sharedProperty(u"Font"),
        TextKit::sharedProperty(u"Appearance"),
        TextKit::sharedProperty(u"BorderStyle"),
        TextKit::sharedProperty(u"ZMsgName"),
        TextKit::sharedProperty(u"ZRequired"),
        {u"ZShowScrollBar", TextKit::BagForm::Bool, false, -1,
         [](const TextControl &c) {
             return QVariant(static_cast<const QVTextArea &>(c).d->showScrollBar);
         },
         nullptr,
         [](TextControl &c, const QVariant &v) {
             static_cast<QVTextArea &>(c).d->showScrollBar = v.toBool();
         }},
        TextKit::sharedProperty(u"Alignment"),
        TextKit::sharedProperty(u"Locked"),
        TextKit::sharedProperty(u"MaxLength"),
        TextKit::sharedProperty(u"MouseIcon"),
        TextKit::sharedProperty(u"MousePointer"),
        TextKit::sharedProperty(u"Text"),
        TextKit::sharedProperty(u"Enabled"),
    }};
    static_assert(TextKit::isValidStoredTable(kTable));
};

std::span<const TextKit::StoredProperty> QVTextArea::storedProperties() const
{
    return Stored::kTable;
}

void QVTextArea::propertiesRead()
{
    ApplyScrollBar();
}

} // namespace QVTextMultiline
