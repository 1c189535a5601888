/*
 * Runs a text control around the one text box its factory makes: the host's properties go down to
 * the box, and the user's input comes back up. Input reaches Private by direct call, which lets
 * the control's hooks filter or refuse it before the signals are emitted. Setters check a value
 * where it can be wrong, apply it and report the change. A property bag goes through the control's
 * table in three passes: read every row, check the values, then apply them. Private keeps colours,
 * border and pointer as they were set, and its apply functions show them.
 */
#include "TextControl.h"

#include "PropertyBag.h"
#include "PropertyNotifier.h"
#include "TextControlAccessibility_p.h"
#include "TextEditor_p.h"
#include "TextEditorStyling_p.h"
#include "TextInputHandler_p.h"
#include "TextPropertyChecks_p.h"
#include "Twips.h"

#include <QAccessible>
#include <QEvent>
#include <QVarLengthArray>

#include <utility>

namespace TextKit {

namespace {

// The names the setters hand to reportChange() and to the checks. QStringLiteral lays the
// characters out at compile time, so passing one on allocates nothing.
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
const QString kText = QStringLiteral("Text");
const QString kEnabled = QStringLiteral("Enabled");
const QString kZMsgName = QStringLiteral("ZMsgName");
const QString kZRequired = QStringLiteral("ZRequired");

// This and kDefaultBorderStyle must agree with the rows of kSharedStoredProperties. A bag leaves
// out a value equal to its row's default and reads that default back, so a new control that
// started with another value would not match its own bag.
constexpr qint16 kDefaultAppearance = ControlKit::qv3D;
// Enter's code, which a control may take as the end of an edit.
constexpr qint16 kCarriageReturn = 13;
constexpr qint16 kDefaultBorderStyle = ControlKit::qvFixedSingle;

} // namespace

// Hears Text1's input first, by direct call (TextInputHandler::Owner).
struct TextControl::Private final : TextInputHandler::Owner
{
    Private(TextControl &control, QSize designSize) : q(control), designSize(designSize) {}

    TextControl &q;
    // In twips, as the constructor got it; sizeHint() converts it at each call.
    const QSize designSize;
    // Set by TextControl's constructor right after Private is made and not replaced later, so the
    // functions below use it without a null test. Private does not own it.
    TextEditor *text1 = nullptr;

    // What the text box holds, as the host set it.
    ControlKit::OleColor backColor = ControlKit::kSystemWindowBackground;
    // Both colours are kept as OLE values and resolved only for the palette, so the getters and
    // the bag give back exactly what was set.
    ControlKit::OleColor foreColor = ControlKit::kSystemWindowText;
    qint16 appearance = kDefaultAppearance;
    qint16 borderStyle = kDefaultBorderStyle;
    qint16 mousePointer = ControlKit::vbDefault;
    QPixmap mouseIcon;
    QString msgName;
    bool required = false;
    // editingFinished was raised for the edit going on; the user's next key,
    // paste or entry starts another.
    bool editingFinished = false;
    // Assistive technology has heard of this field: it hears every change.
    bool announced = false;

    // Names and describes the field on the editor that takes the focus.
    void announceField()
    {
        // Never goes back to false: once a field has been announced, updateAnnouncedField() passes
        // on later changes even if accessibility is no longer active.
        announced = true;
        TextControlAccessibility::announce(q, *text1, msgName, required, q.hasAcceptableInput());
    }

    // Nothing is worked out for a field nobody listens to: a form of
    // thousands of controls would pay for each one.
    void updateAnnouncedField()
    {
        if (announced || QAccessible::isActive())
            announceField();
    }

    // The text box's own checks live in TextPropertyChecks; these apply checked values.
    void applyColors(ControlKit::OleColor back, ControlKit::OleColor fore)
    {
        // The window colours are what a text box without colours of its own
        // shows: no palette of its own, which would cost every control.
        QWidget &box = *text1->widget();
        // The palette test is for the way back. A box that was once coloured keeps its palette
        // when both colours return to the window colours, so it has to be coloured again; without
        // the test it would go on showing the old ones.
        if (back != ControlKit::kSystemWindowBackground || fore != ControlKit::kSystemWindowText ||
            box.testAttribute(Qt::WA_SetPalette))
            TextEditorStyling::applyColors(box, TextEditorStyling::resolvedColor(back, box),
                                           TextEditorStyling::resolvedColor(fore, box));
        backColor = back;
        foreColor = fore;
    }

    void applyBorder(qint32 newAppearance, qint32 newBorderStyle)
    {
        // The two values are applied as a pair because both the native frame and the flat style
        // sheet depend on the combination. A setter that changes one passes the current value of
        // the other.
        appearance = qint16(newAppearance);
        borderStyle = qint16(newBorderStyle);
        text1->setBorder(TextEditorStyling::hasNativeFrame(appearance, borderStyle),
                         TextEditorStyling::flatBorderStyleSheet(appearance, borderStyle));
    }

    // Private keeps no alignment of its own: the box holds the only copy, and this translates it
    // back to the property's value.
    qint16 alignment() const
    {
        return TextEditorStyling::alignmentOf(text1->horizontalAlignment());
    }

    void applyAlignment(qint32 value)
    {
        text1->setHorizontalAlignment(TextEditorStyling::horizontalAlignment(qint16(value)));
    }

    // Only a cursor the text box does not show yet: setting one costs each
    // control of a form, and a new text box shows the default one already.
    void applyCursor(qint32 pointer, const QPixmap &icon)
    {
        mousePointer = qint16(pointer);
        mouseIcon = icon;
        QWidget &box = *text1->pointerWidget();
        const QCursor cursor = TextEditorStyling::cursor(mousePointer, mouseIcon);
        // Cursors made from pictures all have the shape Qt::BitmapCursor, so the shape cannot tell
        // one icon from another and such a cursor is set each time. Going from one icon to the
        // next therefore works, while arrow to arrow is skipped.
        if (cursor.shape() == Qt::BitmapCursor || cursor.shape() != box.cursor().shape())
            box.setCursor(cursor);
    }

    // A bag's value of `row`, or its default; a value of the wrong kind is
    // left in the bag's read error.
    QVariant readValue(const ControlKit::PropertyBag &bag, const StoredProperty &row) const
    {
        // Wraps the row's characters without copying them, so the key is good only while the
        // table's literals are. It is used for nothing but the lookup in this call.
        const QString key = QString::fromRawData(reinterpret_cast<const QChar *>(row.key.data()),
                                                 qsizetype(row.key.size()));
        // Each case must store exactly the type that the row's check and apply take out with
        // value<T>(): qint16 for Int16, qint32 for Int32, quint8 for Byte. A new BagForm needs a
        // case here and in writeValue().
        switch (row.form) {
        case BagForm::Color:
            return QVariant::fromValue(bag.readColor(key, ControlKit::OleColor(row.defaultValue)));
        case BagForm::Int16:
            return QVariant::fromValue(bag.readInt16(key, qint16(row.defaultValue)));
        case BagForm::Int32:
            return QVariant::fromValue(bag.readInt32(key, qint32(row.defaultValue)));
        case BagForm::Byte:
            return QVariant::fromValue(bag.readByte(key, quint8(row.defaultValue)));
        case BagForm::Bool:
            return QVariant::fromValue(bag.readBool(key, row.defaultValue != 0));
        case BagForm::String:
            return QVariant::fromValue(bag.readString(key, QString()));
        case BagForm::Font:
            return QVariant::fromValue(bag.readFont(key, q.ambientFont()));
        case BagForm::Picture:
            return QVariant::fromValue(bag.readPicture(key));
        }
        Q_UNREACHABLE();
        return {};
    }

    // Stores `value` of `row` unless it is the default. The key is copied:
    // a bag may outlive the plugin whose table named it.
    void writeValue(ControlKit::PropertyBag &bag, const StoredProperty &row, const QVariant &value) const
    {
        const QString key = QStringView(row.key).toString();
        switch (row.form) {
        case BagForm::Color:
            bag.writeColor(key, value.value<ControlKit::OleColor>(), ControlKit::OleColor(row.defaultValue));
            return;
        case BagForm::Int16:
            // The value and the default are both brought to int, so that they are compared as one
            // type: a qint16 from the control against a qint64 from the row.
            bag.write(key, int(value.value<qint16>()), int(row.defaultValue));
            return;
        case BagForm::Int32:
            bag.write(key, value.value<qint32>(), int(row.defaultValue));
            return;
        case BagForm::Byte:
            bag.write(key, int(value.value<quint8>()), int(row.defaultValue));
            return;
        case BagForm::Bool:
            bag.write(key, value.toBool(), row.defaultValue != 0);
            return;
        case BagForm::String:
            bag.write(key, value.toString(), QString());
            return;
        case BagForm::Font:
            // The default is the container's font at the time of writing, the same one readValue()
            // falls back on. A control that uses that font stores none and takes the container's
            // font when it is read again.
            bag.write(key, value, q.ambientFont());
            return;
        case BagForm::Picture:
            bag.write(key, value, QPixmap());
            return;
        }
    }

    // The row that gives and takes `row`'s value: TextControl's own for a
    // shared property.
    static const StoredProperty &functionsOf(const StoredProperty &row);

    void onKeyDown(qint16 &keyCode, qint16 &shift) override
    {
        // The filter works on the caller's own variable, so the host's KeyDown carries whatever
        // code the filter left there.
        q.filterKeyDown(keyCode);
        Q_EMIT q.KeyDown(keyCode, shift);
    }
    void onKeyPress(qint16 &keyAscii) override
    {
        // Enter does not start a new edit. If the control has ended the edit on this key through
        // finishEditingByKey(), clearing the flag here would make onLostFocus() raise
        // editingFinished a second time.
        if (keyAscii != kCarriageReturn)
            editingFinished = false;
        // Noted before the filter runs, because a filter refuses a key by setting it to 0. A key
        // of 65 that comes back as 0 raises inputRejected; one that was 0 from the start does not.
        // KeyPress is emitted either way, with the 0 if the key was refused.
        const bool typed = keyAscii != 0;
        q.filterKeyPress(keyAscii);
        if (typed && keyAscii == 0)
            Q_EMIT q.inputRejected();
        Q_EMIT q.KeyPress(keyAscii);
    }
    void onKeyUp(qint16 &keyCode, qint16 &shift) override { Q_EMIT q.KeyUp(keyCode, shift); }
    void onClick() override { Q_EMIT q.Click(); }
    void onDoubleClick() override { q.doubleClicked(); }
    void onMouseDown(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT q.MouseDown(button, shift, x, y);
    }
    void onMouseMove(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT q.MouseMove(button, shift, x, y);
    }
    void onMouseUp(qint16 &button, qint16 &shift, float &x, float &y) override
    {
        Q_EMIT q.MouseUp(button, shift, x, y);
    }
    void onGotFocus() override
    {
        editingFinished = false;
        // Before Qt tells assistive technology of the focus, which then reads
        // the field: a host may have renamed the control or its label since.
        announceField();
        text1->selectWholeText();
    }
    void onLostFocus() override
    {
        // Formatting comes first, so that the announcement, the delegate's commit and the
        // listeners of editingFinished all find the text in its final form.
        q.formatOnLeaving();
        updateAnnouncedField();
        // A delegate commits first, as it does for a QLineEdit: a host that
        // hears editingFinished finds its model written.
        q.relayFocusOut();
        // Reads the flag and resets it in one step. After Enter has ended the edit the flag is
        // true, so leaving stays silent; if the user then types another character, onKeyPress()
        // clears it and leaving raises the signal again.
        if (!std::exchange(editingFinished, false))
            Q_EMIT q.editingFinished();
    }
    // Text, and what follows from it, changes with the text box's text.
    void onTextChanged() override
    {
        // The control's hook runs before the notify signals, so a property it works out from the
        // text is up to date when a listener reads it.
        q.textHasChanged();
        q.notifyPropertyChanges();
    }
    void onTextEdited(const QString &text) override { Q_EMIT q.textEdited(text); }
    void onPasting(QString &text) override
    {
        editingFinished = false;
        // The same rule as for keys: a filter refuses a paste by emptying the text. A paste that
        // was empty to begin with does not count as refused.
        const bool pasted = !text.isEmpty();
        q.filterPaste(text);
        if (pasted && text.isEmpty())
            Q_EMIT q.inputRejected();
    }
};

// Take only the functions from the row returned here. The defaults in this table are left at 0,
// even for Enabled, whose default is true, so readValue() and writeValue() must be given the
// control's own row.
const StoredProperty &TextControl::Private::functionsOf(const StoredProperty &row)
{
    // Row for row with kSharedStoredProperties. The look (colours, border,
    // pointer) is only kept here: readProperties shows it once at the end.
    static constexpr std::array<StoredProperty, kSharedStoredProperties.size()> rows{{
        {u"BackColor", BagForm::Color, 0, 0,
         [](const TextControl &c) { return QVariant::fromValue(c.d->backColor); },
         [](const TextControl &c, const QVariant &v) {
             return TextPropertyChecks::checkColor(v.value<ControlKit::OleColor>(), *c.d->text1->widget(),
                                                   kBackColor);
         },
         [](TextControl &c, const QVariant &v) {
             c.d->backColor = v.value<ControlKit::OleColor>();
         }},
        {u"ForeColor", BagForm::Color, 0, 1,
         [](const TextControl &c) { return QVariant::fromValue(c.d->foreColor); },
         [](const TextControl &c, const QVariant &v) {
             return TextPropertyChecks::checkColor(v.value<ControlKit::OleColor>(), *c.d->text1->widget(),
                                                   kForeColor);
         },
         [](TextControl &c, const QVariant &v) {
             c.d->foreColor = v.value<ControlKit::OleColor>();
         }},
        {u"Font", BagForm::Font, 0, 2, [](const TextControl &c) { return QVariant(c.Font()); },
         nullptr,
         [](TextControl &c, const QVariant &v) {
             // Not setFont(), which would also report the change.
             c.applyOwnFont(v.value<QFont>());
         }},
        {u"Appearance", BagForm::Int16, 0, 3,
         [](const TextControl &c) { return QVariant::fromValue(c.d->appearance); },
         [](const TextControl &, const QVariant &v) {
             return TextPropertyChecks::checkAppearance(v.value<qint16>());
         },
         [](TextControl &c, const QVariant &v) {
             c.d->appearance = v.value<qint16>();
         }},
        {u"BorderStyle", BagForm::Int16, 0, 4,
         [](const TextControl &c) { return QVariant::fromValue(c.d->borderStyle); },
         [](const TextControl &, const QVariant &v) {
             return TextPropertyChecks::checkBorderStyle(v.value<qint16>());
         },
         [](TextControl &c, const QVariant &v) {
             c.d->borderStyle = v.value<qint16>();
         }},
        {u"Alignment", BagForm::Int16, 0, 5,
         [](const TextControl &c) { return QVariant::fromValue(c.d->alignment()); },
         [](const TextControl &, const QVariant &v) {
             return TextPropertyChecks::checkAlignment(v.value<qint16>());
         },
         [](TextControl &c, const QVariant &v) {
             // Goes to the box at once, unlike the look, because the box is the only place the
             // alignment is kept.
             c.d->applyAlignment(v.value<qint16>());
         }},
        {u"Locked", BagForm::Bool, 0, 6, [](const TextControl &c) { return QVariant(c.Locked()); },
         nullptr,
         [](TextControl &c, const QVariant &v) {
             c.d->text1->setLocked(v.toBool());
         }},
        {u"MaxLength", BagForm::Int32, 0, 7,
         [](const TextControl &c) { return QVariant(c.MaxLength()); },
         [](const TextControl &, const QVariant &v) {
             return TextPropertyChecks::checkMaxLength(v.value<qint32>());
         },
         [](TextControl &c, const QVariant &v) {
             c.d->text1->setMaximumLength(v.value<qint32>());
         }},
        // Through the setter, which reports MouseIcon, as a loaded control does.
        {u"MouseIcon", BagForm::Picture, 0, 8,
         [](const TextControl &c) { return QVariant(c.d->mouseIcon); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             // MousePointer's row may not have been applied yet, so the cursor set here can be a
             // passing one; applyCursor() at the end of readProperties() settles it.
             c.setMouseIcon(v.value<QPixmap>());
         }},
        {u"MousePointer", BagForm::Int16, 0, 9,
         [](const TextControl &c) { return QVariant::fromValue(c.d->mousePointer); },
         [](const TextControl &, const QVariant &v) {
             return TextPropertyChecks::checkMousePointer(v.value<qint16>());
         },
         [](TextControl &c, const QVariant &v) {
             c.d->mousePointer = v.value<qint16>();
         }},
        {u"Text", BagForm::String, 0, 10, [](const TextControl &c) { return QVariant(c.Text()); },
         nullptr,
         [](TextControl &c, const QVariant &v) {
             // Goes straight to the box, so textSetByProgram() is not called. A control that has
             // to catch up with loaded text can do so in propertiesRead().
             c.d->text1->setText(v.toString());
         }},
        {u"Enabled", BagForm::Bool, 0, 11,
         [](const TextControl &c) { return QVariant(c.Enabled()); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             c.applyOwnEnabled(v.toBool());
         }},
        {u"ZMsgName", BagForm::String, 0, 12,
         [](const TextControl &c) { return QVariant(c.d->msgName); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             // Written directly, because setZMsgName() refuses a name in user mode and a bag can
             // be read there too.
             c.d->msgName = v.toString();
         }},
        {u"ZRequired", BagForm::Bool, 0, 13,
         [](const TextControl &c) { return QVariant(c.d->required); }, nullptr,
         [](TextControl &c, const QVariant &v) {
             c.d->required = v.toBool();
         }},
    }};
    static_assert(
        [] {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // functionsOf() finds a row by its index alone, so two swapped rows would hand one
                // property's value to another's functions. Comparing key, form and index turns
                // that into a compile error.
                if (rows[i].key != kSharedStoredProperties[i].key ||
                    rows[i].form != kSharedStoredProperties[i].form || rows[i].shared != qint8(i))
                    return false;
            }
            return true;
        }(),
        "a row for each shared property, in the order of kSharedStoredProperties");
    // The index is not tested here: a table must have passed isValidStoredTable(), which refuses
    // one beyond the shared rows.
    return row.shared < 0 ? row : rows[std::size_t(row.shared)];
}

TextControl::TextControl(TextBoxFactory createTextBox, QSize designSize, QRect designTextBox,
                         QWidget *parent)
    : ControlKit::Control(parent), d(std::make_unique<Private>(*this, designSize))
{
    using ControlKit::Twips::toPixels;
    // Comes before anything else, since each apply function of Private works on text1.
    d->text1 = createTextBox(this);
    QWidget *box = d->text1->widget();
    // The designed place, given in twips, holds until the first resizeEvent(), which stretches the
    // box over the whole control.
    box->setGeometry(QRect(toPixels(designTextBox.x()), toPixels(designTextBox.y()),
                           toPixels(designTextBox.width()), toPixels(designTextBox.height())));
    d->applyColors(d->backColor, d->foreColor);
    d->applyBorder(d->appearance, d->borderStyle);
    d->applyCursor(d->mousePointer, d->mouseIcon);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(box);
    resize(sizeHint());
    // Input is let in only now that the box is known to Private and has its look, since the
    // handlers rely on both.
    d->text1->setInputOwner(d.get());
    // The function captures nothing and is handed the control it is to announce, so it can serve
    // other controls and outlive this one. A field already announced is skipped, as its changes
    // are passed on anyway.
    TextControlAccessibility::install([](TextControl &control) {
        if (!control.d->announced)
            control.d->announceField();
    });
}

TextControl::~TextControl()
{
    // The text box outlives this part of the object: its last focus-out
    // must not reach a control that is half destroyed.
    d->text1->setInputOwner(nullptr);
}

// Any property's notify signal starts the watch, not just Text's, because a derived control's
// properties may follow from the text. metaObject() is virtual, so those properties are found as
// well.
void TextControl::connectNotify(const QMetaMethod &signal)
{
    ControlKit::Control::connectNotify(signal);
    // The text box reports these only once somebody listens.
    if (ControlKit::PropertyNotifier::propertyNotifiedBy(*metaObject(), signal).isValid())
        textInput().watchTextChanges(); // Text and what follows from it
    else if (signal == QMetaMethod::fromSignal(&TextControl::textEdited))
        textInput().watchEdits();
}

TextEditor &TextControl::text1() const
{
    return *d->text1;
}

TextInputHandler &TextControl::textInput() const
{
    return d->text1->input();
}

// These hooks do nothing here, so a control that overrides none of them lets keys and pastes
// through unchanged.
void TextControl::filterKeyDown(qint16 &) {}

void TextControl::filterKeyPress(qint16 &) {}

void TextControl::filterPaste(QString &) {}

void TextControl::doubleClicked() {}

void TextControl::textHasChanged() {}

void TextControl::textSetByProgram() {}

void TextControl::formatOnLeaving() {}

void TextControl::finishEditingByKey()
{
    // Set before the signal: if a slot moves the focus away, onLostFocus() runs inside this emit
    // and must find the edit finished already, or it would raise the signal twice.
    d->editingFinished = true;
    Q_EMIT editingFinished();
}

// A maximum of 0 means no limit. With a maximum of 5, five characters pass and six do not. size()
// counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
bool TextControl::hasAcceptableInput() const
{
    const qint32 maximum = MaxLength();
    return maximum == 0 || d->text1->text().size() <= maximum;
}

void TextControl::updateAccessibleField()
{
    d->updateAnnouncedField();
}

ControlKit::OleColor TextControl::BackColor() const
{
    return d->backColor;
}

// The pattern of the checked setters: a refused value returns false with nothing changed or
// reported. An accepted one is applied before it is reported, so that a listener reads the new
// value; it is reported even if it equals the old one.
bool TextControl::setBackColor(ControlKit::OleColor value)
{
    if (!passes(TextPropertyChecks::checkColor(value, *d->text1->widget(), kBackColor)))
        return false;
    d->applyColors(value, d->foreColor);
    reportChange(kBackColor);
    return true;
}

ControlKit::OleColor TextControl::ForeColor() const
{
    return d->foreColor;
}

bool TextControl::setForeColor(ControlKit::OleColor value)
{
    if (!passes(TextPropertyChecks::checkColor(value, *d->text1->widget(), kForeColor)))
        return false;
    d->applyColors(d->backColor, value);
    reportChange(kForeColor);
    return true;
}

// Answers with the box's font, not the control's. changeEvent() brings the two into step whenever
// the control's font changes.
QFont TextControl::Font() const
{
    return d->text1->widget()->font();
}

void TextControl::setFont(const QFont &value)
{
    applyOwnFont(value);
    reportChange(kFont);
}

ControlKit::qvAppearenceConstants TextControl::Appearance() const
{
    return ControlKit::qvAppearenceConstants(d->appearance);
}

bool TextControl::setAppearance(ControlKit::qvAppearenceConstants value)
{
    if (!passes(TextPropertyChecks::checkAppearance(value)))
        return false;
    d->applyBorder(value, d->borderStyle);
    reportChange(kAppearance);
    return true;
}

ControlKit::qvBorderStyleConstants TextControl::BorderStyle() const
{
    return ControlKit::qvBorderStyleConstants(d->borderStyle);
}

bool TextControl::setBorderStyle(ControlKit::qvBorderStyleConstants value)
{
    if (!passes(TextPropertyChecks::checkBorderStyle(value)))
        return false;
    d->applyBorder(d->appearance, value);
    reportChange(kBorderStyle);
    return true;
}

ControlKit::AlignmentConstants TextControl::Alignment() const
{
    return ControlKit::AlignmentConstants(d->alignment());
}

bool TextControl::setAlignment(ControlKit::AlignmentConstants value)
{
    if (!passes(TextPropertyChecks::checkAlignment(value)))
        return false;
    d->applyAlignment(value);
    reportChange(kAlignment);
    return true;
}

// The handle is that of the text box, not of the control around it. Asking for winId() makes Qt
// create a native window for the box if it has none yet.
qint32 TextControl::hwnd() const
{
    return qint32(d->text1->widget()->winId());
}

bool TextControl::Locked() const
{
    return d->text1->isLocked();
}

void TextControl::setLocked(bool value)
{
    d->text1->setLocked(value);
    reportChange(kLocked);
}

qint32 TextControl::MaxLength() const
{
    return d->text1->maximumLength();
}

bool TextControl::setMaxLength(qint32 value)
{
    if (!passes(TextPropertyChecks::checkMaxLength(value)))
        return false;
    d->text1->setMaximumLength(value);
    reportChange(kMaxLength);
    // The limit decides hasAcceptableInput(): lowering it from 10 to 5 makes a text of six
    // characters unacceptable, which assistive technology has to hear.
    d->updateAnnouncedField();
    return true;
}

QPixmap TextControl::MouseIcon() const
{
    return d->mouseIcon;
}

void TextControl::setMouseIcon(const QPixmap &value)
{
    d->applyCursor(d->mousePointer, value);
    reportChange(kMouseIcon);
}

ControlKit::MousePointerConstants TextControl::MousePointer() const
{
    return ControlKit::MousePointerConstants(d->mousePointer);
}

bool TextControl::setMousePointer(ControlKit::MousePointerConstants value)
{
    if (!passes(TextPropertyChecks::checkMousePointer(value)))
        return false;
    d->applyCursor(value, d->mouseIcon);
    reportChange(kMousePointer);
    return true;
}

QString TextControl::Text() const
{
    return d->text1->text();
}

void TextControl::setText(const QString &value)
{
    // Called while the box still holds the old text, so a control can prepare for the change
    // before it happens.
    textSetByProgram();
    d->text1->setText(value);
    reportChange(kText);
    d->updateAnnouncedField();
}

bool TextControl::Enabled() const
{
    return isOwnWindowEnabled();
}

void TextControl::setEnabled(bool value)
{
    applyOwnEnabled(value);
    reportChange(kEnabled);
}

QString TextControl::ZMsgName() const
{
    return d->msgName;
}

bool TextControl::setZMsgName(const QString &value)
{
    // The name can be set at design time only. In user mode the old name stays and the caller gets
    // false.
    if (userMode())
        return refuse(ZunelCore::ControlError(ZunelCore::ControlError::CannotSetAtRunTime, kZMsgName));
    d->msgName = value;
    reportChange(kZMsgName);
    d->updateAnnouncedField();
    return true;
}

bool TextControl::ZRequired() const
{
    return d->required;
}

// Unlike ZMsgName it can be changed in user mode too. No value is refused, so the result is always
// true.
bool TextControl::setZRequired(bool value)
{
    d->required = value;
    reportChange(kZRequired);
    d->updateAnnouncedField();
    return true;
}

// Paints before it returns, where update() would only queue the painting for the event loop.
void TextControl::Refresh()
{
    repaint();
}

void TextControl::initProperties()
{
    // The guard has a name so that it lives to the end of the function and spans the changes
    // below; an unnamed temporary would be gone after this line.
    const PropertyUpdate update(*this);
    setFont(ambientFont());
    followAmbientBackColor();
    d->msgName.clear();
    d->required = false;
    // A new text box is empty already; clearing it again would lay it out
    // again, which costs each control of a form.
    if (!Text().isEmpty())
        d->text1->setText(QString());
    reportChange(kText);
    d->updateAnnouncedField();
}

// Called only after a bag was taken in full, with the values applied and the look shown, so an
// override may read any property.
void TextControl::propertiesRead() {}

bool TextControl::readProperties(const ControlKit::PropertyBag &bag)
{
    const std::span<const StoredProperty> table = storedProperties();
    // Drops an error left by an earlier read, which would otherwise be taken for one of this
    // bag's.
    bag.takeReadError();
    // Values stand in the table's order, so values[i] belongs to table[i] in both loops below. Up
    // to 24 rows fit without a heap allocation.
    QVarLengthArray<QVariant, 24> values;
    for (const StoredProperty &row : table)
        values.append(d->readValue(bag, row));
    // All or nothing: a bag this control cannot take leaves it as it was.
    if (!passes(bag.takeReadError()))
        return false;
    // All checks run before the first apply, so each sees the control as it was before the bag,
    // not the values of the rows above it. The first row that fails ends the read.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const StoredProperty &row = Private::functionsOf(table[i]);
        if (row.check && !passes(row.check(*this, values[qsizetype(i)])))
            return false;
    }

    const PropertyUpdate update(*this);
    // Applied in the table's order, so a control's own row can count on the rows before it.
    for (std::size_t i = 0; i < table.size(); ++i)
        Private::functionsOf(table[i]).apply(*this, values[qsizetype(i)]);
    // Once for the look the rows gave, as a setter would for each.
    d->applyColors(d->backColor, d->foreColor);
    d->applyBorder(d->appearance, d->borderStyle);
    d->applyCursor(d->mousePointer, d->mouseIcon);
    d->updateAnnouncedField();
    propertiesRead();
    return true;
}

// The value comes from the functions' row and the default from the control's row. An enabled
// control, for instance, gives true, which equals the default in its table, and the bag stores
// nothing for it.
void TextControl::writeProperties(ControlKit::PropertyBag &bag) const
{
    for (const StoredProperty &row : storedProperties())
        d->writeValue(bag, row, Private::functionsOf(row).value(*this));
}

QSize TextControl::sizeHint() const
{
    return ControlKit::Twips::toPixels(d->designSize);
}

void TextControl::changeEvent(QEvent *event)
{
    // Before the change is reported, so that Font reads the new font.
    if (event->type() == QEvent::FontChange)
        TextEditorStyling::followFont(*d->text1->widget(), font());
    ControlKit::Control::changeEvent(event);
}

void TextControl::showEvent(QShowEvent *event)
{
    ControlKit::Control::showEvent(event);
    // Catches a field that was set up before assistive technology became active: it is announced
    // when shown, without waiting for the focus.
    d->updateAnnouncedField();
}

void TextControl::resizeEvent(QResizeEvent *event)
{
    ControlKit::Control::resizeEvent(event);
    // The box fills the control at any size, which is why its designed place is not kept.
    d->text1->widget()->setGeometry(rect());
}

} // namespace TextKit
