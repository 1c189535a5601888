#include "TypedTextBox.h"

#include "ConstituentTextBox.h"
#include "ControlError.h"
#include "DataKind.h"
#include "DataKindRules.h"
#include "DateEntry.h"
#include "FieldValue.h"
#include "PropertyBag.h"
#include "TextBoxRules.h"
#include "Twips.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

using ControlKit::ControlError;
using ControlKit::OleColor;
namespace TextBoxRules = ControlKit::TextBoxRules;

namespace TypedText {

namespace {

const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kFont = QStringLiteral("Font");
const QString kAppearance = QStringLiteral("Appearance");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kAlignment = QStringLiteral("Alignment");
const QString kLocked = QStringLiteral("Locked");
const QString kMaxLength = QStringLiteral("MaxLength");
const QString kMouseIcon = QStringLiteral("MouseIcon");
const QString kMousePointer = QStringLiteral("MousePointer");
const QString kPasswordChar = QStringLiteral("PasswordChar");
const QString kText = QStringLiteral("Text");
const QString kZDataType = QStringLiteral("ZDataType");
const QString kZRequired = QStringLiteral("ZRequired");
const QString kZMsgName = QStringLiteral("ZMsgName");
const QString kEnabled = QStringLiteral("Enabled");
const QString kZDecimalPlaces = QStringLiteral("ZDecimalPlaces");
const QString kToolTipText = QStringLiteral("ToolTipText");

constexpr qint16 kDefaultAppearance = ControlKit::qv3D;
constexpr qint16 kDefaultBorderStyle = ControlKit::qvFixedSingle;

// Designer geometry, in twips: the control and its text box before the
// first resize.
constexpr QSize kDesignSize(2160, 360);
constexpr QRect kDesignTextBox(120, 0, 1935, 285);

} // namespace

struct TypedTextBox::Private
{
    explicit Private(Edition edition) : edition(edition) {}

    const Edition edition;
    ControlKit::ConstituentTextBox *text1 = nullptr;

    // What the text box holds, as the host set it.
    OleColor backColor = ControlKit::kSystemWindowBackground;
    OleColor foreColor = ControlKit::kSystemWindowText;
    qint16 appearance = kDefaultAppearance;
    qint16 borderStyle = kDefaultBorderStyle;
    qint16 mousePointer = ControlKit::vbDefault;
    QPixmap mouseIcon;
    QString passwordChar;

    qint32 dataType = DataKind::String;
    bool required = false;
    QString msgName;
    quint8 decimalPlaces = 0;

    DataKindRules rules() const { return {edition, dataType, decimalPlaces}; }

    // The text box's own checks live in TextBoxRules; these apply checked values.
    void applyColors(OleColor back, OleColor fore)
    {
        // The window colours are what a text box without colours of its own
        // shows: no palette of its own, which would cost every control.
        if (back == ControlKit::kSystemWindowBackground && fore == ControlKit::kSystemWindowText &&
            !text1->testAttribute(Qt::WA_SetPalette)) {
            backColor = back;
            foreColor = fore;
            return;
        }
        TextBoxRules::applyColors(*text1, TextBoxRules::resolvedColor(back, *text1),
                                  TextBoxRules::resolvedColor(fore, *text1));
        backColor = back;
        foreColor = fore;
    }

    void applyAppearance(qint32 value)
    {
        appearance = qint16(value);
        applyLook();
    }

    void applyBorderStyle(qint32 value)
    {
        borderStyle = qint16(value);
        applyLook();
    }

    void applyAlignment(qint32 value)
    {
        text1->setAlignment(TextBoxRules::horizontalAlignment(qint16(value)) | Qt::AlignVCenter);
    }

    void applyMousePointer(qint32 value)
    {
        mousePointer = qint16(value);
        applyCursor();
    }

    // Only a cursor the text box does not show yet: setting one costs each
    // control of a form, and a new text box shows the default one already.
    void applyCursor()
    {
        const QCursor cursor = TextBoxRules::cursor(mousePointer, mouseIcon);
        if (cursor.shape() == Qt::BitmapCursor || cursor.shape() != text1->cursor().shape())
            text1->setCursor(cursor);
    }

    void applyMouseIcon(const QPixmap &value)
    {
        mouseIcon = value;
        applyCursor();
    }

    static ControlError checkPasswordChar(const QString &value)
    {
        if (value.size() > 1)
            return ControlError(ControlError::InvalidPropertyValue, kPasswordChar);
        return {};
    }

    void applyPasswordChar(const QString &value)
    {
        passwordChar = value;
        text1->setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        applyLook();
    }

    // Border and password character; colours stay in the palette.
    void applyLook()
    {
        text1->setFrame(TextBoxRules::hasNativeFrame(appearance, borderStyle));
        QString style = TextBoxRules::flatBorderStyleSheet(appearance, borderStyle);
        if (!passwordChar.isEmpty())
            style += QStringLiteral("lineedit-password-character: %1;")
                         .arg(passwordChar.front().unicode());
        if (style != text1->styleSheet())
            text1->setStyleSheet(style);
    }
};

TypedTextBox::TypedTextBox(Edition edition, QWidget *parent)
    : Control(parent), d(std::make_unique<Private>(edition))
{
    d->text1 = new ControlKit::ConstituentTextBox(this);
    d->text1->setGeometry(QRect(ControlKit::Twips::toPixels(kDesignTextBox.x()),
                                ControlKit::Twips::toPixels(kDesignTextBox.y()),
                                ControlKit::Twips::toPixels(kDesignTextBox.width()),
                                ControlKit::Twips::toPixels(kDesignTextBox.height())));
    d->applyColors(d->backColor, d->foreColor);
    d->applyLook();
    d->applyMousePointer(d->mousePointer);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(d->text1);
    setAutoFillBackground(true);
    resize(sizeHint());
    relayTextBoxEvents();
}

TypedTextBox::~TypedTextBox()
{
    // The text box outlives this part of the object: its last focus-out
    // must not reach a control that is half destroyed.
    d->text1->disconnect(this);
}

Edition TypedTextBox::edition() const
{
    return d->edition;
}

void TypedTextBox::relayTextBoxEvents()
{
    using ControlKit::ConstituentTextBox;
    ConstituentTextBox *text1 = d->text1;
    connect(text1, &ConstituentTextBox::click, this, &TypedTextBox::Click);
    connect(text1, &ConstituentTextBox::doubleClick, this, &TypedTextBox::DblClick);
    connect(text1, &ConstituentTextBox::keyDown, this, [this](qint16 &keyCode, qint16 &shift) {
        fEnterToTab(keyCode);
        Q_EMIT KeyDown(keyCode, shift);
    });
    connect(text1, &ConstituentTextBox::keyPress, this, [this](qint16 &keyAscii) {
        d->rules().filter(keyAscii, d->text1->text());
        Q_EMIT KeyPress(keyAscii);
    });
    connect(text1, &ConstituentTextBox::keyUp, this, &TypedTextBox::KeyUp);
    connect(text1, &ConstituentTextBox::mouseDown, this, &TypedTextBox::MouseDown);
    connect(text1, &ConstituentTextBox::mouseMove, this, &TypedTextBox::MouseMove);
    connect(text1, &ConstituentTextBox::mouseUp, this, &TypedTextBox::MouseUp);
    connect(text1, &ConstituentTextBox::pasting, this,
            [this](QString &text) { text = d->rules().filterPaste(text); });
    connect(text1, &ConstituentTextBox::gotFocus, this, &TypedTextBox::onGotFocus);
    connect(text1, &ConstituentTextBox::lostFocus, this, &TypedTextBox::onLostFocus);
    // Text and the value follow the text box's text.
    connect(text1, &QLineEdit::textChanged, this, &TypedTextBox::notifyPropertyChanges);
    connect(text1, &QLineEdit::textEdited, this, &TypedTextBox::textEdited);
}

ControlKit::ConstituentTextBox *TypedTextBox::textBox() const
{
    return d->text1;
}

OleColor TypedTextBox::BackColor() const
{
    return d->backColor;
}

bool TypedTextBox::setBackColor(OleColor value)
{
    if (!passes(TextBoxRules::checkColor(value, *d->text1, kBackColor)))
        return false;
    d->applyColors(value, d->foreColor);
    reportChange(kBackColor);
    return true;
}

OleColor TypedTextBox::ForeColor() const
{
    return d->foreColor;
}

bool TypedTextBox::setForeColor(OleColor value)
{
    if (!passes(TextBoxRules::checkColor(value, *d->text1, kForeColor)))
        return false;
    d->applyColors(d->backColor, value);
    reportChange(kForeColor);
    return true;
}

QFont TypedTextBox::Font() const
{
    return d->text1->font();
}

void TypedTextBox::setFont(const QFont &value)
{
    applyOwnFont(value);
    reportChange(kFont);
}

ControlKit::qvAppearenceConstants TypedTextBox::Appearance() const
{
    return ControlKit::qvAppearenceConstants(d->appearance);
}

bool TypedTextBox::setAppearance(ControlKit::qvAppearenceConstants value)
{
    if (!passes(TextBoxRules::checkAppearance(value)))
        return false;
    d->applyAppearance(value);
    reportChange(kAppearance);
    return true;
}

ControlKit::qvBorderStyleConstants TypedTextBox::BorderStyle() const
{
    return ControlKit::qvBorderStyleConstants(d->borderStyle);
}

bool TypedTextBox::setBorderStyle(ControlKit::qvBorderStyleConstants value)
{
    if (!passes(TextBoxRules::checkBorderStyle(value)))
        return false;
    d->applyBorderStyle(value);
    reportChange(kBorderStyle);
    return true;
}

ControlKit::AlignmentConstants TypedTextBox::Alignment() const
{
    return ControlKit::AlignmentConstants(TextBoxRules::alignmentOf(d->text1->alignment()));
}

bool TypedTextBox::setAlignment(ControlKit::AlignmentConstants value)
{
    if (!passes(TextBoxRules::checkAlignment(value)))
        return false;
    d->applyAlignment(value);
    reportChange(kAlignment);
    return true;
}

qint32 TypedTextBox::hwnd() const
{
    return qint32(d->text1->winId());
}

bool TypedTextBox::Locked() const
{
    return d->text1->isReadOnly();
}

void TypedTextBox::setLocked(bool value)
{
    d->text1->setReadOnly(value);
    reportChange(kLocked);
}

qint32 TypedTextBox::MaxLength() const
{
    return d->text1->maximumLength();
}

bool TypedTextBox::setMaxLength(qint32 value)
{
    if (!passes(TextBoxRules::checkMaxLength(value)))
        return false;
    d->text1->setMaximumLength(value);
    reportChange(kMaxLength);
    return true;
}

QPixmap TypedTextBox::MouseIcon() const
{
    return d->mouseIcon;
}

void TypedTextBox::setMouseIcon(const QPixmap &value)
{
    d->applyMouseIcon(value);
    reportChange(kMouseIcon);
}

ControlKit::MousePointerConstants TypedTextBox::MousePointer() const
{
    return ControlKit::MousePointerConstants(d->mousePointer);
}

bool TypedTextBox::setMousePointer(ControlKit::MousePointerConstants value)
{
    if (!passes(TextBoxRules::checkMousePointer(value)))
        return false;
    d->applyMousePointer(value);
    reportChange(kMousePointer);
    return true;
}

QString TypedTextBox::PasswordChar() const
{
    return d->passwordChar;
}

bool TypedTextBox::setPasswordChar(const QString &value)
{
    if (!passes(Private::checkPasswordChar(value)))
        return false;
    const bool textKind = d->dataType == DataKind::String || d->dataType == DataKind::AlfaNumeric;
    d->applyPasswordChar(textKind ? value : QString());
    reportChange(kPasswordChar);
    return true;
}

QString TypedTextBox::Text() const
{
    return d->text1->text();
}

void TypedTextBox::setText(const QString &value)
{
    d->text1->setText(value);
    reportChange(kText);
}

void TypedTextBox::Refresh()
{
    repaint();
}

QString TypedTextBox::FormattedText()
{
    const DataKindRules rules = d->rules();
    const QString shown = rules.textOnRead(d->text1->text());
    if (shown != d->text1->text())
        d->text1->setText(shown);
    return rules.fixup(d->text1->text());
}

qint32 TypedTextBox::dataType() const
{
    return d->dataType;
}

bool TypedTextBox::setDataType(qint32 value)
{
    if (d->edition == Edition::First && userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZDataType));
    if (!DataKind::isKnown(value, d->edition))
        return refuse(ControlError(ControlError::InvalidPropertyValue, kZDataType));
    d->dataType = value;
    reportChange(kZDataType);
    return true;
}

bool TypedTextBox::ZRequired() const
{
    return d->required;
}

bool TypedTextBox::setZRequired(bool value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZRequired));
    d->required = value;
    reportChange(kZRequired);
    return true;
}

QString TypedTextBox::ZMsgName() const
{
    return d->msgName;
}

bool TypedTextBox::setZMsgName(const QString &value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZMsgName));
    d->msgName = value;
    reportChange(kZMsgName);
    return true;
}

bool TypedTextBox::Enabled() const
{
    return isOwnWindowEnabled();
}

void TypedTextBox::setEnabled(bool value)
{
    applyOwnEnabled(value);
    reportChange(kEnabled);
}

quint8 TypedTextBox::ZDecimalPlaces() const
{
    return d->decimalPlaces;
}

void TypedTextBox::setZDecimalPlaces(quint8 value)
{
    d->decimalPlaces = d->rules().allowedDecimalPlaces(value);
    reportChange(kZDecimalPlaces);
}

QString TypedTextBox::ToolTipText() const
{
    return d->text1->toolTip();
}

void TypedTextBox::setToolTipText(const QString &value)
{
    d->text1->setToolTip(value);
    reportChange(kToolTipText);
}

bool TypedTextBox::fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const
{
    return DateEntry::fEsUnAsciiCodeDeInputDate(KeyAscii);
}

QString TypedTextBox::fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                                        bool valAutocompleteMonth, bool valAutocompleteYear,
                                        bool valReturnEmptyDateIfResultValueIsInvalid,
                                        qint16 valFirstYearToUseOf1900) const
{
    return DateEntry::fAutocompleteDate(
        valValue, valAutocompleteDay, valAutocompleteMonth, valAutocompleteYear,
        valReturnEmptyDateIfResultValueIsInvalid, valFirstYearToUseOf1900);
}

bool TypedTextBox::fEnterToTab(qint16 &KeyCode)
{
    if (KeyCode != ControlKit::VirtualKeys::kReturn)
        return false;
    KeyCode = 0;
    // A Tab press queued to the focus widget, as if the user pressed it next:
    // the window's tab order and any container handling of Tab apply.
    if (QWidget *target = QApplication::focusWidget())
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

void TypedTextBox::onGotFocus()
{
    d->text1->setSelection(0, int(d->text1->text().size()));
}

void TypedTextBox::onLostFocus()
{
    const QString formatted = FormattedText();
    if (formatted != d->text1->text())
        d->text1->setText(formatted);
    relayFocusOut();
}

QVariant TypedTextBox::value() const
{
    return FieldValue::valueOf(d->edition, d->dataType, d->decimalPlaces, d->text1->text());
}

void TypedTextBox::setValue(const QVariant &value)
{
    setText(FieldValue::textOf(d->edition, d->dataType, d->decimalPlaces, value));
}

void TypedTextBox::initProperties()
{
    const PropertyUpdate update(*this);
    setFont(ambientFont());
    followAmbientBackColor();
    d->dataType = DataKind::String;
    d->required = false;
    setText(QString());
    d->msgName.clear();
    d->decimalPlaces = 0;
}

bool TypedTextBox::readProperties(const ControlKit::PropertyBag &bag)
{
    bag.takeReadError();
    const OleColor backColor = bag.readColor(kBackColor, ControlKit::kSystemWindowBackground);
    const OleColor foreColor = bag.readColor(kForeColor, ControlKit::kSystemWindowText);
    const QFont font = bag.readFont(kFont, ambientFont());
    const qint16 appearance = bag.readInt16(kAppearance, kDefaultAppearance);
    const qint16 borderStyle = bag.readInt16(kBorderStyle, kDefaultBorderStyle);
    const qint16 alignment = bag.readInt16(kAlignment, ControlKit::vbLeftJustify);
    const bool locked = bag.readBool(kLocked, false);
    const qint32 maxLength = bag.readInt32(kMaxLength, 0);
    const QPixmap mouseIcon = bag.readPicture(kMouseIcon);
    const qint16 mousePointer = bag.readInt16(kMousePointer, ControlKit::vbDefault);
    const QString passwordChar = bag.readString(kPasswordChar, QString());
    const QString text = bag.readString(kText, QString());
    const qint32 dataType = bag.readInt32(kZDataType, DataKind::String);
    const bool required = bag.readBool(kZRequired, false);
    const QString msgName = bag.readString(kZMsgName, QString());
    const bool enabled = bag.readBool(kEnabled, true);
    const quint8 decimalPlaces = bag.readByte(kZDecimalPlaces, 0);
    const QString toolTip =
        d->edition == Edition::Second ? bag.readString(kToolTipText, QString()) : QString();
    // All or nothing: a bag this control cannot take leaves it as it was.
    const ControlError checks[] = {bag.takeReadError(),
                                   TextBoxRules::checkColor(backColor, *d->text1, kBackColor),
                                   TextBoxRules::checkColor(foreColor, *d->text1, kForeColor),
                                   TextBoxRules::checkAppearance(appearance),
                                   TextBoxRules::checkBorderStyle(borderStyle),
                                   TextBoxRules::checkAlignment(alignment),
                                   TextBoxRules::checkMaxLength(maxLength),
                                   TextBoxRules::checkMousePointer(mousePointer),
                                   Private::checkPasswordChar(passwordChar)};
    for (const ControlError &check : checks) {
        if (!passes(check))
            return false;
    }

    const PropertyUpdate update(*this);
    d->applyColors(backColor, foreColor);
    applyOwnFont(font);
    d->appearance = appearance;
    d->applyBorderStyle(borderStyle);
    d->applyAlignment(alignment);
    d->text1->setReadOnly(locked);
    d->text1->setMaximumLength(maxLength);
    setMouseIcon(mouseIcon);
    d->applyMousePointer(mousePointer);
    d->applyPasswordChar(passwordChar);
    d->text1->setText(text);
    d->dataType = dataType;
    d->required = required;
    d->msgName = msgName;
    applyOwnEnabled(enabled);
    d->decimalPlaces = decimalPlaces;
    if (d->edition == Edition::Second)
        d->text1->setToolTip(toolTip);
    return true;
}

void TypedTextBox::writeProperties(ControlKit::PropertyBag &bag) const
{
    bag.writeColor(kBackColor, d->backColor, ControlKit::kSystemWindowBackground);
    bag.writeColor(kForeColor, d->foreColor, ControlKit::kSystemWindowText);
    bag.write(kFont, d->text1->font(), ambientFont());
    bag.write(kAppearance, d->appearance, kDefaultAppearance);
    bag.write(kBorderStyle, d->borderStyle, kDefaultBorderStyle);
    bag.write(kAlignment, qint16(Alignment()), qint16(ControlKit::vbLeftJustify));
    bag.write(kLocked, d->text1->isReadOnly(), false);
    bag.write(kMaxLength, d->text1->maximumLength(), 0);
    bag.write(kMouseIcon, d->mouseIcon, QPixmap());
    bag.write(kMousePointer, d->mousePointer, qint16(ControlKit::vbDefault));
    bag.write(kPasswordChar, d->passwordChar, QString());
    bag.write(kText, d->text1->text(), QString());
    bag.write(kZDataType, d->dataType, qint32(DataKind::String));
    bag.write(kZRequired, d->required, false);
    bag.write(kZMsgName, d->msgName, QString());
    bag.write(kEnabled, Enabled(), true);
    bag.write(kZDecimalPlaces, d->decimalPlaces, quint8(0));
    if (d->edition == Edition::Second)
        bag.write(kToolTipText, d->text1->toolTip(), QString());
}

QSize TypedTextBox::sizeHint() const
{
    return ControlKit::Twips::toPixels(kDesignSize);
}

void TypedTextBox::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    d->text1->setGeometry(rect());
}

} // namespace TypedText
