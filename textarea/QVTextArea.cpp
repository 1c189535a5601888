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

ControlKit::TextEditor *createTextBox(QWidget *parent)
{
    return new ControlKit::DeferredMultiLineEditor(parent);
}

// The text box the control made with createTextBox().
ControlKit::DeferredMultiLineEditor &deferredEditor(ControlKit::TextEditor &text1)
{
    return static_cast<ControlKit::DeferredMultiLineEditor &>(text1);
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
    if (keyAscii == kDoubleQuote)
        keyAscii = 0;
}

void QVTextArea::ApplyScrollBar()
{
    deferredEditor(text1()).setVerticalScrollBarShown(d->showScrollBar);
}

bool QVTextArea::ZShowScrollBar() const
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotReadAtRunTime, kZShowScrollBar));
    return d->showScrollBar;
}

bool QVTextArea::setZShowScrollBar(bool value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZShowScrollBar));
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
    using Row = ControlKit::StoredProperty;
    using TextControl = ControlKit::TextControl;

    static constexpr std::array<Row, 15> kTable{{
        ControlKit::sharedProperty(u"BackColor"),
        ControlKit::sharedProperty(u"ForeColor"),
        ControlKit::sharedProperty(u"Font"),
        ControlKit::sharedProperty(u"Appearance"),
        ControlKit::sharedProperty(u"BorderStyle"),
        ControlKit::sharedProperty(u"ZMsgName"),
        ControlKit::sharedProperty(u"ZRequired"),
        {u"ZShowScrollBar", ControlKit::BagForm::Bool, false, -1,
         [](const TextControl &c) {
             return QVariant(static_cast<const QVTextArea &>(c).d->showScrollBar);
         },
         nullptr,
         [](TextControl &c, const QVariant &v) {
             static_cast<QVTextArea &>(c).d->showScrollBar = v.toBool();
         }},
        ControlKit::sharedProperty(u"Alignment"),
        ControlKit::sharedProperty(u"Locked"),
        ControlKit::sharedProperty(u"MaxLength"),
        ControlKit::sharedProperty(u"MouseIcon"),
        ControlKit::sharedProperty(u"MousePointer"),
        ControlKit::sharedProperty(u"Text"),
        ControlKit::sharedProperty(u"Enabled"),
    }};
    static_assert(ControlKit::isValidStoredTable(kTable));
};

std::span<const ControlKit::StoredProperty> QVTextArea::storedProperties() const
{
    return Stored::kTable;
}

void QVTextArea::propertiesRead()
{
    ApplyScrollBar();
}

} // namespace QVTextMultiline
