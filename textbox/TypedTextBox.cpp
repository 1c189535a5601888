#include "TypedTextBox.h"

#include "ControlError.h"
#include "DataKind.h"
#include "DataKindRules.h"
#include "DateEntry.h"
#include "FieldValue.h"
#include "FormattedText.h"
#include "LineEditor_p.h"
#include "modConvert.h"
#include "TextInputHandler_p.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <array>
#include <limits>
#include <span>

using ZunelCore::ControlError;
using ZunelCore::FormattedText::isNumberKind;

namespace TypedText {

namespace {

const QString kPasswordChar = QStringLiteral("PasswordChar");
const QString kZDataType = QStringLiteral("ZDataType");
const QString kZRequired = QStringLiteral("ZRequired");
const QString kZDecimalPlaces = QStringLiteral("ZDecimalPlaces");
const QString kToolTipText = QStringLiteral("ToolTipText");

// Designer geometry, in twips: the control and its text box before the
// first resize.
constexpr QSize kDesignSize(2160, 360);
// The box starts 120 twips in and ends at 2055, 105 short of the control's width of 2160; at 15
// twips a pixel (96 dpi) that is 8 and 7 pixels.
constexpr QRect kDesignTextBox(120, 0, 1935, 285);

TextKit::TextEditor *createTextBox(QWidget *parent)
{
    return new TextKit::LineEditor(parent);
}

// The text box the control made with createTextBox().
TextKit::LineEditor &lineEditor(TextKit::TextEditor &text1)
{
    return static_cast<TextKit::LineEditor &>(text1);
}

ControlError checkPasswordChar(const QString &value)
{
    if (value.size() > 1)
        return ControlError(ControlError::InvalidPropertyValue, kPasswordChar);
    return {};
}

ControlError checkDataType(qint32 value, ZunelCore::Edition edition)
{
    if (!ZunelCore::DataKind::isKnown(value, edition))
        return ControlError(ControlError::InvalidPropertyValue, kZDataType);
    return {};
}

} // namespace

struct TypedTextBox::Private
{
    explicit Private(ZunelCore::Edition edition) : edition(edition) {}

    const ZunelCore::Edition edition;
    qint32 dataType = ZunelCore::DataKind::String;
    quint8 decimalPlaces = 0;
    // The empty date shown (an empty text in the first edition) was made of
    // a text that is no date, until the text changes other than by the
    // formatting itself.
    bool showsUnreadableDate = false;
    // True only while formatOnLeaving() writes its result, so that textHasChanged() can tell that
    // write from other changes.
    bool formatting = false;
    // The number display this box last wrote, while the user edits it key
    // by key: its grouping symbols stay grouping symbols (modConvert).
    QString groupedNumber;

    ZunelCore::DataKindRules rules() const { return {edition, dataType, decimalPlaces}; }
};

TypedTextBox::TypedTextBox(ZunelCore::Edition edition, QWidget *parent)
    : TextControl(createTextBox, kDesignSize, kDesignTextBox, parent),
      d(std::make_unique<Private>(edition))
{}

// Defined here because unique_ptr needs the complete Private to delete it.
TypedTextBox::~TypedTextBox() = default;

void TypedTextBox::doubleClicked()
{
    Q_EMIT DblClick();
}

ZunelCore::Edition TypedTextBox::edition() const
{
    return d->edition;
}

QLineEdit *TypedTextBox::textBox() const
{
    return &lineEditor(text1());
}

QString TypedTextBox::PasswordChar() const
{
    return lineEditor(text1()).passwordCharacter();
}

bool TypedTextBox::setPasswordChar(const QString &value)
{
    if (!passes(checkPasswordChar(value)))
        return false;
    const bool textKind = d->dataType == ZunelCore::DataKind::String || d->dataType == ZunelCore::DataKind::AlfaNumeric;
    lineEditor(text1()).setPasswordCharacter(textKind ? value : QString());
    reportChange(kPasswordChar);
    return true;
}

QString TypedTextBox::FormattedText()
{
    const ZunelCore::DataKindRules rules = d->rules();
    const QString shown = rules.textOnRead(Text());
    if (shown != Text())
        text1().setText(shown);
    return rules.fixup(readableText());
}

QString TypedTextBox::readableText() const
{
    if (!isNumberKind(d->dataType))
        return Text();
    return ZunelCore::modConvert::fEditedGroupedNumberText(d->groupedNumber, Text());
}

bool TypedTextBox::replacesTheWholeText() const
{
    // An empty box counts too, as both lengths are 0, so typing into it also starts a new number.
    return textBox()->selectionLength() == textBox()->text().size();
}

qint32 TypedTextBox::dataType() const
{
    return d->dataType;
}

bool TypedTextBox::setDataType(qint32 value)
{
    if (d->edition == ZunelCore::Edition::First && userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZDataType));
    if (!passes(checkDataType(value, d->edition)))
        return false;
    d->dataType = value;
    reportChange(kZDataType);
    updateAccessibleField();
    return true;
}

bool TypedTextBox::setZRequired(bool value)
{
    if (userMode())
        return refuse(ControlError(ControlError::CannotSetAtRunTime, kZRequired));
    return TextControl::setZRequired(value);
}

int TypedTextBox::ZDecimalPlaces() const
{
    return d->decimalPlaces;
}

bool TypedTextBox::setZDecimalPlaces(int value)
{
    // Checked as an int, before the narrowing below, which would turn 256 into 0.
    if (value < 0 || value > std::numeric_limits<quint8>::max())
        return refuse(ControlError(ControlError::Overflow, kZDecimalPlaces));
    // A byte too large for the kind is cut, not refused: 6 becomes 4 for Currency and 2 becomes 0
    // for Integer.
    d->decimalPlaces = d->rules().allowedDecimalPlaces(quint8(value));
    reportChange(kZDecimalPlaces);
    return true;
}

QString TypedTextBox::ToolTipText() const
{
    return textBox()->toolTip();
}

void TypedTextBox::setToolTipText(const QString &value)
{
    textBox()->setToolTip(value);
    reportChange(kToolTipText);
    updateAccessibleField();
}

bool TypedTextBox::fEsUnAsciiCodeDeInputDate(qint16 KeyAscii) const
{
    return ZunelCore::DateEntry::fEsUnAsciiCodeDeInputDate(KeyAscii);
}

QString TypedTextBox::fAutocompleteDate(const QString &valValue, bool valAutocompleteDay,
                                        bool valAutocompleteMonth, bool valAutocompleteYear,
                                        bool valReturnEmptyDateIfResultValueIsInvalid,
                                        qint16 valFirstYearToUseOf1900) const
{
    return ZunelCore::DateEntry::fAutocompleteDate(
        valValue, valAutocompleteDay, valAutocompleteMonth, valAutocompleteYear,
        valReturnEmptyDateIfResultValueIsInvalid, valFirstYearToUseOf1900);
}

bool TypedTextBox::fEnterToTab(qint16 &KeyCode)
{
    if (KeyCode != ControlKit::VirtualKeys::kReturn)
        return false;
    // Enter is used up even when no widget has the focus and no Tab follows. The event posted
    // below belongs to Qt's queue, which deletes it.
    KeyCode = 0;
    // A Tab press queued to the focus widget, as if the user pressed it next:
    // the window's tab order and any container handling of Tab apply.
    if (QWidget *target = QApplication::focusWidget())
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    return true;
}

void TypedTextBox::filterKeyDown(qint16 &keyCode)
{
    if (fEnterToTab(keyCode))
        finishEditingByKey();
}

void TypedTextBox::filterKeyPress(qint16 &keyAscii)
{
    // Typed over the whole text, a number is written anew, not edited.
    if (replacesTheWholeText())
        d->groupedNumber.clear();
    const QLineEdit *box = textBox();
    const qsizetype position =
        box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const QString typedBefore = textInput().typedBefore();
    d->rules().filter(keyAscii, Text(),
                      {position, box->selectionLength(), typedBefore, d->groupedNumber});
}

void TypedTextBox::filterPaste(QString &text)
{
    if (replacesTheWholeText())
        d->groupedNumber.clear();
    text = d->rules().filterPaste(text);
}

void TypedTextBox::textSetByProgram()
{
    d->groupedNumber.clear();
}

void TypedTextBox::formatOnLeaving()
{
    const QString left = Text();
    // Known before the text changes, so that valueChanged already tells.
    if (d->dataType == ZunelCore::DataKind::Date && !left.isEmpty() &&
        ZunelCore::FieldValue::valueOf(d->edition, d->dataType, 0, left).isNull()) {
        d->showsUnreadableDate = true;
        textInput().watchTextChanges();
    }
    const QScopedValueRollback formatting(d->formatting, true);
    const QString formatted = FormattedText();
    // Only a display the box wrote is edited as one: a text kept as it
    // stands has no grouping symbols of the box's in it.
    if (isNumberKind(d->dataType))
        d->groupedNumber = d->rules().formatsAsNumber(formatted) ? formatted : QString();
    if (formatted != Text())
        text1().setText(formatted);
}

void TypedTextBox::textHasChanged()
{
    if (!d->formatting)
        d->showsUnreadableDate = false;
}

QVariant TypedTextBox::value() const
{
    if (d->showsUnreadableDate && d->dataType == ZunelCore::DataKind::Date)
        return {};
    return ZunelCore::FieldValue::valueOf(d->edition, d->dataType, d->decimalPlaces, readableText());
}

bool TypedTextBox::hasAcceptableInput() const
{
    if (d->dataType == ZunelCore::DataKind::String || d->dataType == ZunelCore::DataKind::AlfaNumeric)
        return TextControl::hasAcceptableInput();
    if (d->showsUnreadableDate && d->dataType == ZunelCore::DataKind::Date)
        return false;
    return ZunelCore::FieldValue::isAcceptable(d->edition, d->dataType, readableText());
}

void TypedTextBox::setValue(const QVariant &value)
{
    setText(ZunelCore::FieldValue::textOf(d->edition, d->dataType, d->decimalPlaces, value));
    // Written in the kind's display form: edited afterwards like one.
    if (isNumberKind(d->dataType) && d->rules().formatsAsNumber(Text()))
        d->groupedNumber = Text();
}

void TypedTextBox::initProperties()
{
    d->groupedNumber.clear();
    d->dataType = ZunelCore::DataKind::String;
    d->decimalPlaces = 0;
    TextControl::initProperties();
}

// The bag's keys in the interface's order; the second edition adds
// ToolTipText last.
struct TypedTextBox::Stored
{
    using Row = TextKit::StoredProperty;
    using Form = TextKit::BagForm;
    using TextControl = TextKit::TextControl;

    static TypedTextBox &box(TextControl &control) { return static_cast<TypedTextBox &>(control); }
    static const TypedTextBox &box(const TextControl &control)
    {
        return static_cast<const TypedTextBox &>(control);
    }

    static constexpr std::array<Row, 18> kSecondEdition{{
        TextKit::sharedProperty(u"BackColor"),
        TextKit::sharedProperty(u"ForeColor"),
        TextKit::sharedProperty(u"Font"),
        TextKit::sharedProperty(u"Appearance"),
        TextKit::sharedProperty(u"BorderStyle"),
        TextKit::sharedProperty(u"Alignment"),
        TextKit::sharedProperty(u"Locked"),
        TextKit::sharedProperty(u"MaxLength"),
        TextKit::sharedProperty(u"MouseIcon"),
        TextKit::sharedProperty(u"MousePointer"),
        // Applied as stored, whatever the kind.
        {u"PasswordChar", Form::String, 0, -1,
         [](const TextControl &c) { return QVariant(box(c).PasswordChar()); },
         [](const TextControl &, const QVariant &v) { return checkPasswordChar(v.toString()); },
         [](TextControl &c, const QVariant &v) {
             lineEditor(box(c).text1()).setPasswordCharacter(v.toString());
         }},
        TextKit::sharedProperty(u"Text"),
        // A kind this edition does not know would refuse every key and empty
        // the field, so it is refused as its setter refuses it.
        {u"ZDataType", Form::Int32, ZunelCore::DataKind::String, -1,
         [](const TextControl &c) { return QVariant(box(c).d->dataType); },
         [](const TextControl &c, const QVariant &v) {
             return checkDataType(v.value<qint32>(), box(c).d->edition);
         },
         [](TextControl &c, const QVariant &v) {
             box(c).d->dataType = v.value<qint32>();
         }},
        TextKit::sharedProperty(u"ZRequired"),
        TextKit::sharedProperty(u"ZMsgName"),
        TextKit::sharedProperty(u"Enabled"),
        // As stored: the kind's rules apply to what the user sets.
        {u"ZDecimalPlaces", Form::Byte, 0, -1,
         [](const TextControl &c) { return QVariant::fromValue(box(c).d->decimalPlaces); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             box(c).d->decimalPlaces = v.value<quint8>();
         }},
        {u"ToolTipText", Form::String, 0, -1,
         [](const TextControl &c) { return QVariant(box(c).textBox()->toolTip()); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             box(c).textBox()->setToolTip(v.toString());
         }},
    }};
    static_assert(TextKit::isValidStoredTable(kSecondEdition));
    static_assert(kSecondEdition.back().key == u"ToolTipText");
    static constexpr std::span<const Row> kFirstEdition =
        std::span(kSecondEdition).first(kSecondEdition.size() - 1);
};

std::span<const TextKit::StoredProperty> TypedTextBox::storedProperties() const
{
    return d->edition == ZunelCore::Edition::Second
               ? std::span<const TextKit::StoredProperty>(Stored::kSecondEdition)
               : Stored::kFirstEdition;
}

void TypedTextBox::propertiesRead()
{
    d->groupedNumber.clear();
    updateAccessibleField();
}

} // namespace TypedText
