#include "QVTextArea.h"

#include "ControlError.h"
#include "DeferredMultiLineEditor_p.h"
#include "MultiLineEditor_p.h"
#include "PropertyBag.h"

using ControlKit::ControlError;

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

bool QVTextArea::readProperties(const ControlKit::PropertyBag &bag)
{
    bag.takeReadError();
    const StoredProperties stored = readStoredProperties(bag);
    const bool showScrollBar = bag.readBool(kZShowScrollBar, false);
    // All or nothing: a bag this control cannot take leaves it as it was.
    for (const ControlError &check : {bag.takeReadError(), checkStoredProperties(stored)}) {
        if (!passes(check))
            return false;
    }

    const PropertyUpdate update(*this);
    d->showScrollBar = showScrollBar;
    applyStoredProperties(stored);
    ApplyScrollBar();
    return true;
}

void QVTextArea::writeProperties(ControlKit::PropertyBag &bag) const
{
    writeStoredProperties(bag, {u"BackColor", u"ForeColor", u"Font", u"Appearance", u"BorderStyle",
                                u"ZMsgName", u"ZRequired"});
    bag.write(kZShowScrollBar, d->showScrollBar, false);
    writeStoredProperties(bag, {u"Alignment", u"Locked", u"MaxLength", u"MouseIcon",
                                u"MousePointer", u"Text", u"Enabled"});
}

} // namespace QVTextMultiline
