#include "QVTextArea.h"

#include "ConstituentTextArea.h"
#include "ControlError.h"
#include "PropertyBag.h"
#include "TextBoxRules.h"
#include "Twips.h"

#include <QApplication>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QTextDocument>

using ControlKit::ControlError;
using ControlKit::OleColor;
namespace TextBoxRules = ControlKit::TextBoxRules;

namespace QVTextMultiline {

namespace {

const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kFont = QStringLiteral("Font");
const QString kAppearance = QStringLiteral("Appearance");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kZShowScrollBar = QStringLiteral("ZShowScrollBar");
const QString kAlignment = QStringLiteral("Alignment");
const QString kLocked = QStringLiteral("Locked");
const QString kMaxLength = QStringLiteral("MaxLength");
const QString kMouseIcon = QStringLiteral("MouseIcon");
const QString kMousePointer = QStringLiteral("MousePointer");
const QString kText = QStringLiteral("Text");
const QString kEnabled = QStringLiteral("Enabled");
const QString kZMsgName = QStringLiteral("ZMsgName");
const QString kZRequired = QStringLiteral("ZRequired");

constexpr qint16 kDefaultAppearance = ControlKit::qv3D;
constexpr qint16 kDefaultBorderStyle = ControlKit::qvFixedSingle;
constexpr qint16 kDoubleQuote = 34;

// Designer geometry, in twips, before the first resize.
constexpr QSize kDesignSize(2040, 360);
constexpr QRect kDesignTextBox(20, 0, 1935, 285);

} // namespace

struct QVTextArea::Private
{
    ControlKit::ConstituentTextArea *text1 = nullptr;

    OleColor backColor = ControlKit::kSystemWindowBackground;
    OleColor foreColor = ControlKit::kSystemWindowText;
    qint16 appearance = kDefaultAppearance;
    qint16 borderStyle = kDefaultBorderStyle;
    qint16 mousePointer = ControlKit::vbDefault;
    QPixmap mouseIcon;

    QString msgName;
    bool required = false;
    bool showScrollBar = false;
    // The control writes the text itself: no edit of the user's.
    bool writingText = false;

    void writeText(const QString &text)
    {
        const QScopedValueRollback writing(writingText, true);
        text1->setText(text);
    }

    void applyColors(OleColor back, OleColor fore)
    {
        TextBoxRules::applyColors(*text1, TextBoxRules::resolvedColor(back, *text1),
                                  TextBoxRules::resolvedColor(fore, *text1));
        backColor = back;
        foreColor = fore;
    }

    void applyBorder(qint32 newAppearance, qint32 newBorderStyle)
    {
        appearance = qint16(newAppearance);
        borderStyle = qint16(newBorderStyle);
        text1->setFrameShape(TextBoxRules::hasNativeFrame(appearance, borderStyle)
                                 ? QFrame::StyledPanel
                                 : QFrame::NoFrame);
        text1->setStyleSheet(TextBoxRules::flatBorderStyleSheet(appearance, borderStyle));
    }

    qint16 alignment() const
    {
        return TextBoxRules::alignmentOf(text1->document()->defaultTextOption().alignment());
    }

    void applyAlignment(qint32 value)
    {
        QTextOption option = text1->document()->defaultTextOption();
        option.setAlignment(TextBoxRules::horizontalAlignment(qint16(value)));
        text1->document()->setDefaultTextOption(option);
    }

    void applyCursor(qint32 pointer, const QPixmap &icon)
    {
        mousePointer = qint16(pointer);
        mouseIcon = icon;
        text1->viewport()->setCursor(TextBoxRules::cursor(mousePointer, mouseIcon));
    }
};

QVTextArea::QVTextArea(QWidget *parent) : Control(parent), d(std::make_unique<Private>())
{
    using ControlKit::Twips::toPixels;
    d->text1 = new ControlKit::ConstituentTextArea(this);
    d->text1->setGeometry(QRect(toPixels(kDesignTextBox.x()), toPixels(kDesignTextBox.y()),
                                toPixels(kDesignTextBox.width()),
                                toPixels(kDesignTextBox.height())));
    d->applyColors(d->backColor, d->foreColor);
    d->applyBorder(d->appearance, d->borderStyle);
    d->applyCursor(d->mousePointer, d->mouseIcon);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(d->text1);
    setAutoFillBackground(true);
    resize(sizeHint());

    using ControlKit::ConstituentTextArea;
    ConstituentTextArea *text1 = d->text1;
    connect(text1, &ConstituentTextArea::click, this, &QVTextArea::Click);
    connect(text1, &ConstituentTextArea::keyDown, this, &QVTextArea::KeyDown);
    connect(text1, &ConstituentTextArea::keyPress, this, [this](qint16 &keyAscii) {
        if (!fIsAllowedChar(keyAscii))
            keyAscii = 0;
        Q_EMIT KeyPress(keyAscii);
    });
    connect(text1, &ConstituentTextArea::keyUp, this, &QVTextArea::KeyUp);
    connect(text1, &ConstituentTextArea::mouseDown, this, &QVTextArea::MouseDown);
    connect(text1, &ConstituentTextArea::mouseMove, this, &QVTextArea::MouseMove);
    connect(text1, &ConstituentTextArea::mouseUp, this, &QVTextArea::MouseUp);
    connect(text1, &ConstituentTextArea::gotFocus, this, [this] { d->text1->selectAll(); });
    connect(text1, &ConstituentTextArea::lostFocus, this, &QVTextArea::relayFocusOut);
    connect(text1, &QPlainTextEdit::textChanged, this, &QVTextArea::onTextBoxTextChanged);
}

void QVTextArea::onTextBoxTextChanged()
{
    notifyPropertyChanges(); // textChanged, when the text is another
    static const QMetaMethod edited = QMetaMethod::fromSignal(&QVTextArea::textEdited);
    if (!d->writingText && isSignalConnected(edited))
        Q_EMIT textEdited(Text());
}

QVTextArea::~QVTextArea()
{
    // The text box outlives this part of the object: its last focus-out
    // must not reach a control that is half destroyed.
    d->text1->disconnect(this);
}

ControlKit::ConstituentTextArea *QVTextArea::textBox() const
{
    return d->text1;
}

bool QVTextArea::fIsAllowedChar(qint16 KeyAscii)
{
    return KeyAscii != kDoubleQuote;
}

void QVTextArea::ApplyScrollBar()
{
    d->text1->setVerticalScrollBarShown(d->showScrollBar);
}

OleColor QVTextArea::BackColor() const
{
    return d->backColor;
}

bool QVTextArea::setBackColor(OleColor value)
{
    if (!passes(TextBoxRules::checkColor(value, *d->text1, kBackColor)))
        return false;
    d->applyColors(value, d->foreColor);
    reportChange(kBackColor);
    return true;
}

OleColor QVTextArea::ForeColor() const
{
    return d->foreColor;
}

bool QVTextArea::setForeColor(OleColor value)
{
    if (!passes(TextBoxRules::checkColor(value, *d->text1, kForeColor)))
        return false;
    d->applyColors(d->backColor, value);
    reportChange(kForeColor);
    return true;
}

QFont QVTextArea::Font() const
{
    return d->text1->font();
}

void QVTextArea::setFont(const QFont &value)
{
    applyOwnFont(value);
    reportChange(kFont);
}

ControlKit::qvAppearenceConstants QVTextArea::Appearance() const
{
    return ControlKit::qvAppearenceConstants(d->appearance);
}

bool QVTextArea::setAppearance(ControlKit::qvAppearenceConstants value)
{
    if (!passes(TextBoxRules::checkAppearance(value)))
        return false;
    d->applyBorder(value, d->borderStyle);
    reportChange(kAppearance);
    return true;
}

ControlKit::qvBorderStyleConstants QVTextArea::BorderStyle() const
{
    return ControlKit::qvBorderStyleConstants(d->borderStyle);
}

bool QVTextArea::setBorderStyle(ControlKit::qvBorderStyleConstants value)
{
    if (!passes(TextBoxRules::checkBorderStyle(value)))
        return false;
    d->applyBorder(d->appearance, value);
    reportChange(kBorderStyle);
    return true;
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

void QVTextArea::Refresh()
{
    repaint();
}

ControlKit::AlignmentConstants QVTextArea::Alignment() const
{
    return ControlKit::AlignmentConstants(d->alignment());
}

bool QVTextArea::setAlignment(ControlKit::AlignmentConstants value)
{
    if (!passes(TextBoxRules::checkAlignment(value)))
        return false;
    d->applyAlignment(value);
    reportChange(kAlignment);
    return true;
}

qint32 QVTextArea::hwnd() const
{
    return qint32(d->text1->winId());
}

bool QVTextArea::Locked() const
{
    return d->text1->isReadOnly();
}

void QVTextArea::setLocked(bool value)
{
    d->text1->setReadOnly(value);
    reportChange(kLocked);
}

qint32 QVTextArea::MaxLength() const
{
    return d->text1->maximumLength();
}

bool QVTextArea::setMaxLength(qint32 value)
{
    if (!passes(TextBoxRules::checkMaxLength(value)))
        return false;
    d->text1->setMaximumLength(value);
    reportChange(kMaxLength);
    return true;
}

QPixmap QVTextArea::MouseIcon() const
{
    return d->mouseIcon;
}

void QVTextArea::setMouseIcon(const QPixmap &value)
{
    d->applyCursor(d->mousePointer, value);
    reportChange(kMouseIcon);
}

ControlKit::MousePointerConstants QVTextArea::MousePointer() const
{
    return ControlKit::MousePointerConstants(d->mousePointer);
}

bool QVTextArea::setMousePointer(ControlKit::MousePointerConstants value)
{
    if (!passes(TextBoxRules::checkMousePointer(value)))
        return false;
    d->applyCursor(value, d->mouseIcon);
    reportChange(kMousePointer);
    return true;
}

QString QVTextArea::Text() const
{
    return d->text1->text();
}

void QVTextArea::setText(const QString &value)
{
    d->writeText(value);
    reportChange(kText);
}

bool QVTextArea::Enabled() const
{
    return isOwnWindowEnabled();
}

void QVTextArea::setEnabled(bool value)
{
    applyOwnEnabled(value);
    reportChange(kEnabled);
}

QString QVTextArea::ZMsgName() const
{
    return d->msgName;
}

bool QVTextArea::setZMsgName(const QString &value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZMsgName));
    d->msgName = value;
    reportChange(kZMsgName);
    return true;
}

bool QVTextArea::ZRequired() const
{
    return d->required;
}

void QVTextArea::setZRequired(bool value)
{
    d->required = value;
    reportChange(kZRequired);
}

void QVTextArea::initProperties()
{
    const PropertyUpdate update(*this);
    setFont(ambientFont());
    followAmbientBackColor();
    d->msgName.clear();
    d->required = false;
    d->showScrollBar = false;
    setText(QString());
}

bool QVTextArea::readProperties(const ControlKit::PropertyBag &bag)
{
    bag.takeReadError();
    const OleColor backColor = bag.readColor(kBackColor, ControlKit::kSystemWindowBackground);
    const OleColor foreColor = bag.readColor(kForeColor, ControlKit::kSystemWindowText);
    const QFont font = bag.readFont(kFont, ambientFont());
    const qint16 appearance = bag.readInt16(kAppearance, kDefaultAppearance);
    const qint16 borderStyle = bag.readInt16(kBorderStyle, kDefaultBorderStyle);
    const QString msgName = bag.readString(kZMsgName, QString());
    const bool required = bag.readBool(kZRequired, false);
    const bool showScrollBar = bag.readBool(kZShowScrollBar, false);
    const qint16 alignment = bag.readInt16(kAlignment, ControlKit::vbLeftJustify);
    const bool locked = bag.readBool(kLocked, false);
    const qint32 maxLength = bag.readInt32(kMaxLength, 0);
    const QPixmap mouseIcon = bag.readPicture(kMouseIcon);
    const qint16 mousePointer = bag.readInt16(kMousePointer, ControlKit::vbDefault);
    const QString text = bag.readString(kText, QString());
    const bool enabled = bag.readBool(kEnabled, true);
    // All or nothing: a bag this control cannot take leaves it as it was.
    const ControlError checks[] = {bag.takeReadError(),
                                   TextBoxRules::checkColor(backColor, *d->text1, kBackColor),
                                   TextBoxRules::checkColor(foreColor, *d->text1, kForeColor),
                                   TextBoxRules::checkAppearance(appearance),
                                   TextBoxRules::checkBorderStyle(borderStyle),
                                   TextBoxRules::checkAlignment(alignment),
                                   TextBoxRules::checkMaxLength(maxLength),
                                   TextBoxRules::checkMousePointer(mousePointer)};
    for (const ControlError &check : checks) {
        if (!passes(check))
            return false;
    }

    const PropertyUpdate update(*this);
    d->applyColors(backColor, foreColor);
    applyOwnFont(font);
    d->applyBorder(appearance, borderStyle);
    d->msgName = msgName;
    d->required = required;
    d->showScrollBar = showScrollBar;
    d->applyAlignment(alignment);
    d->text1->setReadOnly(locked);
    d->text1->setMaximumLength(maxLength);
    setMouseIcon(mouseIcon);
    d->applyCursor(mousePointer, d->mouseIcon);
    d->writeText(text);
    applyOwnEnabled(enabled);
    ApplyScrollBar();
    return true;
}

void QVTextArea::writeProperties(ControlKit::PropertyBag &bag) const
{
    bag.writeColor(kBackColor, d->backColor, ControlKit::kSystemWindowBackground);
    bag.writeColor(kForeColor, d->foreColor, ControlKit::kSystemWindowText);
    bag.write(kFont, d->text1->font(), ambientFont());
    bag.write(kAppearance, d->appearance, kDefaultAppearance);
    bag.write(kBorderStyle, d->borderStyle, kDefaultBorderStyle);
    bag.write(kZMsgName, d->msgName, QString());
    bag.write(kZRequired, d->required, false);
    bag.write(kZShowScrollBar, d->showScrollBar, false);
    bag.write(kAlignment, d->alignment(), qint16(ControlKit::vbLeftJustify));
    bag.write(kLocked, d->text1->isReadOnly(), false);
    bag.write(kMaxLength, d->text1->maximumLength(), 0);
    bag.write(kMouseIcon, d->mouseIcon, QPixmap());
    bag.write(kMousePointer, d->mousePointer, qint16(ControlKit::vbDefault));
    bag.write(kText, d->text1->text(), QString());
    bag.write(kEnabled, Enabled(), true);
}

QSize QVTextArea::sizeHint() const
{
    return ControlKit::Twips::toPixels(kDesignSize);
}

void QVTextArea::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    d->text1->setGeometry(rect());
}

} // namespace QVTextMultiline
