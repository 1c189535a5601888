// Long, as one table per behaviour every text control shares through
// TextControl, each with a row per control type: tested here once, not in
// each control's own tests.

#include "FakeSite.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "QVText.h"
#include "QVTextArea.h"
#include "UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using ControlKit::TextControl;

namespace {

// How a test makes a control of one type and reaches its Qt editor.
struct ControlType
{
    TextControl *(*make)(QWidget *parent);
    // The editor the user types into; a text area creates it now if need be.
    QWidget *(*editor)(const TextControl &control);
    bool multiLine;
};

QWidget *lineEditorOf(const TextControl &control)
{
    return static_cast<const TypedText::TypedTextBox &>(control).textBox();
}

const QList<std::pair<const char *, ControlType>> &controlTypes()
{
    static const QList<std::pair<const char *, ControlType>> types = {
        {"KMText",
         {[](QWidget *parent) -> TextControl * { return new KMTextBox::KMText(parent); },
          lineEditorOf, false}},
        {"QVText",
         {[](QWidget *parent) -> TextControl * { return new QVTextBox::QVText(parent); },
          lineEditorOf, false}},
        {"QVTextArea",
         {[](QWidget *parent) -> TextControl * { return new QVTextMultiline::QVTextArea(parent); },
          [](const TextControl &control) -> QWidget * {
              return static_cast<const QVTextMultiline::QVTextArea &>(control).textBox();
          },
          true}},
    };
    return types;
}

void addRowPerControlType()
{
    QTest::addColumn<ControlType>("type");
    for (const auto &[name, type] : controlTypes())
        QTest::newRow(name) << type;
}

// The constituent text box, whose window is the control's hwnd.
QWidget *text1Of(const TextControl &control)
{
    return control.findChild<QWidget *>(QStringLiteral("Text1"), Qt::FindDirectChildrenOnly);
}

// Where the mouse acts on an editor: a scroll area's viewport.
QWidget *surfaceOf(QWidget *editor)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(editor))
        return area->viewport();
    return editor;
}

QString selectedTextOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->selectedText();
    return static_cast<QPlainTextEdit *>(editor)->textCursor().selectedText();
}

QString shownTextOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return static_cast<QPlainTextEdit *>(editor)->toPlainText();
}

Qt::Alignment alignmentOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->alignment() & Qt::AlignHorizontal_Mask;
    const auto *area = static_cast<QPlainTextEdit *>(editor);
    return area->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

bool hasOwnFrame(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->hasFrame();
    return static_cast<QFrame *>(editor)->frameShape() != QFrame::NoFrame;
}

bool isReadOnly(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->isReadOnly();
    return static_cast<QPlainTextEdit *>(editor)->isReadOnly();
}

double twips(double pixels)
{
    return pixels * 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

// A control between two line edits in a window, on a site at design time
// until showAtRunTime().
struct Form
{
    explicit Form(const ControlType &type, QWidget *window = new QWidget)
        : type(type), window(window)
    {
        auto *layout = new QVBoxLayout(window);
        previous = new QLineEdit(window);
        control = type.make(window);
        next = new QLineEdit(window);
        control->setSite(&site);
        control->initProperties();
        site.reported.clear();
        layout->addWidget(previous);
        layout->addWidget(control);
        layout->addWidget(next);
    }

    // True once the window is active at run time and the control's editor has the focus.
    bool showAtRunTime()
    {
        site.userMode = true;
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        control->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == editor();
    }

    QWidget *editor() const { return type.editor(*control); }

    const ControlType type;
    FakeSite site;
    const std::unique_ptr<QWidget> window;
    QLineEdit *previous = nullptr;
    TextControl *control = nullptr;
    QLineEdit *next = nullptr;
};

// A value as the control shows it: a font by its family, size and weight.
QVariant shownForm(const QVariant &value)
{
    if (value.typeId() != QMetaType::QFont)
        return value;
    const QFont font = value.value<QFont>();
    return QStringLiteral("%1 %2pt%3")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral(" bold") : QString());
}

// Every stored property by name.
QVariantMap stateOf(const TextControl &control)
{
    QVariantMap state;
    const QMetaObject *meta = control.metaObject();
    for (int i = TextControl::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isStored() && property.isWritable() &&
            property.name() != QByteArray("MouseIcon"))
            state.insert(QString::fromLatin1(property.name()), shownForm(property.read(&control)));
    }
    return state;
}

QMetaProperty propertyOf(const TextControl &control, const QString &name)
{
    const QMetaObject *meta = control.metaObject();
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

struct StyleValue
{
    const char *property;
    QVariant value;
};

const QList<StyleValue> &styleValues()
{
    static const QList<StyleValue> values = {
        {"Appearance", QVariant::fromValue(ControlKit::qvFlat)},
        {"BorderStyle", QVariant::fromValue(ControlKit::qvNone)},
        {"Font", QFont(QStringLiteral("Liberation Mono"), 13, QFont::Bold)},
        {"Alignment", QVariant::fromValue(ControlKit::vbRightJustify)},
        {"BackColor", quint32(0x0080FF80)},
        {"ForeColor", quint32(0x00800000)},
        {"PasswordChar", QStringLiteral("*")},
    };
    return values;
}

// How an editor shows a property's value.
using ShownBy = bool (*)(QWidget *editor);

} // namespace

Q_DECLARE_METATYPE(ControlType)
Q_DECLARE_METATYPE(ShownBy)

class tst_TextControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstanceTakesTheContainersFontAndAnEmptyText_data() { addRowPerControlType(); }
    void newInstanceTakesTheContainersFontAndAnEmptyText();
    void aControlCreatedByClassStartsEmpty_data() { addRowPerControlType(); }
    void aControlCreatedByClassStartsEmpty();
    void refusedValuesChangeReportAndNotifyNothing_data();
    void refusedValuesChangeReportAndNotifyNothing();
    void acceptedValuesAreNotifiedOnceAndReported_data();
    void acceptedValuesAreNotifiedOnceAndReported();
    void styleChangesLeaveTheOtherPropertiesAlone_data();
    void styleChangesLeaveTheOtherPropertiesAlone();
    void ambientBackColorIsCaseSensitive_data() { addRowPerControlType(); }
    void ambientBackColorIsCaseSensitive();
    void hwndIsTheTextBoxWindow_data() { addRowPerControlType(); }
    void hwndIsTheTextBoxWindow();
    void hostCallsThroughQWidgetReachTheControl_data() { addRowPerControlType(); }
    void hostCallsThroughQWidgetReachTheControl();
    void resizeMakesTheTextBoxFill_data() { addRowPerControlType(); }
    void resizeMakesTheTextBoxFill();
    void propertiesShowOnTheEditor_data();
    void propertiesShowOnTheEditor();

    void propertyBagRoundTrip_data();
    void propertyBagRoundTrip();
    void defaultsWriteNothingAndAnEmptyBagGivesTheDefaults_data() { addRowPerControlType(); }
    void defaultsWriteNothingAndAnEmptyBagGivesTheDefaults();

    void keysReachTheHostWhoMayChangeThem_data() { addRowPerControlType(); }
    void keysReachTheHostWhoMayChangeThem();
    void mouseReachesTheHostInTwips_data() { addRowPerControlType(); }
    void mouseReachesTheHostInTwips();
    void hostBackspaceErasesWhateverTheKey_data();
    void hostBackspaceErasesWhateverTheKey();
    void aHandlerMayDeleteItsControl_data();
    void aHandlerMayDeleteItsControl();
    void charactersBeyond16BitsGoThroughKeyPressWhole_data();
    void charactersBeyond16BitsGoThroughKeyPressWhole();
    void maxLengthHoldsForTypingAndPasting_data();
    void maxLengthHoldsForTypingAndPasting();
    void lockedTextCanBeSelectedAndCopied_data() { addRowPerControlType(); }
    void lockedTextCanBeSelectedAndCopied();
    void textSignalsTellTheUsersEdits_data() { addRowPerControlType(); }
    void textSignalsTellTheUsersEdits();
    void gettingTheFocusSelectsAll_data() { addRowPerControlType(); }
    void gettingTheFocusSelectsAll();
    void enterNeverPressesTheDialogsDefaultButton_data();
    void enterNeverPressesTheDialogsDefaultButton();
    void leavingTheControlCommitsItToAMapper_data() { addRowPerControlType(); }
    void leavingTheControlCommitsItToAMapper();
    void deletingAFocusedControlIsSafe_data() { addRowPerControlType(); }
    void deletingAFocusedControlIsSafe();
};

void tst_TextControl::newInstanceTakesTheContainersFontAndAnEmptyText()
{
    QFETCH(ControlType, type);
    FakeSite site;
    std::unique_ptr<TextControl> control(type.make(nullptr));
    control->setSite(&site);
    control->initProperties();

    QCOMPARE(control->Text(), QString());
    QCOMPARE(control->Font(), site.font);
    QCOMPARE(control->ZRequired(), false);
    QCOMPARE(control->ZMsgName(), QString());
    QCOMPARE(site.reported, (QStringList{QStringLiteral("Font"), QStringLiteral("Text")}));
}

void tst_TextControl::aControlCreatedByClassStartsEmpty()
{
    QFETCH(ControlType, type);
    QWidget parent;
    TextControl *control = type.make(&parent);

    QCOMPARE(control->Text(), QString());
    QCOMPARE(shownTextOf(type.editor(*control)), QString());
}

void tst_TextControl::refusedValuesChangeReportAndNotifyNothing_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("runTime");
    QTest::addColumn<int>("error");

    const struct
    {
        const char *name;
        const char *property;
        QVariant value;
        bool runTime;
        int error;
    } refusals[] = {
        {"Alignment 3", "Alignment", 3, false, 380},
        {"Alignment -1", "Alignment", -1, false, 380},
        {"MousePointer 16", "MousePointer", 16, false, 380},
        {"MousePointer 98", "MousePointer", 98, false, 380},
        {"Appearance 2", "Appearance", 2, false, 380},
        {"Appearance beyond 16 bits", "Appearance", 70000, false, 6},
        {"BorderStyle 2", "BorderStyle", 2, false, 380},
        {"BorderStyle beyond 16 bits", "BorderStyle", -40000, false, 6},
        {"BackColor unknown system colour", "BackColor", quint32(0x80000019), false, 380},
        {"MaxLength -1", "MaxLength", -1, false, 380},
        {"ZMsgName at run time", "ZMsgName", QStringLiteral("Importe"), true, 382},
    };
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &refusal : refusals) {
            QTest::addRow("%s: %s", name, refusal.name)
                << type << QString::fromLatin1(refusal.property) << refusal.value << refusal.runTime
                << refusal.error;
        }
    }
}

void tst_TextControl::refusedValuesChangeReportAndNotifyNothing()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, runTime);
    QFETCH(int, error);

    Form form(type);
    TextControl &control = *form.control;
    const QVariantMap before = stateOf(control);
    const QMetaProperty meta = propertyOf(control, property);
    QSignalSpy notified(&control, meta.notifySignal());
    form.site.userMode = runTime;

    QCOMPARE(errorOf(control, [&] { meta.write(&control, value); }), error);
    form.site.userMode = false;
    QCOMPARE(stateOf(control), before);
    QCOMPARE(form.site.reported, QStringList());
    QCOMPARE(notified.size(), 0);
}

void tst_TextControl::acceptedValuesAreNotifiedOnceAndReported_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    QPixmap icon(8, 8);
    icon.fill(Qt::red);
    const std::pair<const char *, QVariant> changes[] = {
        {"BackColor", quint32(0x8000000F)},
        {"ForeColor", quint32(0x000000FF)},
        {"Font", QFont(QStringLiteral("DejaVu Serif"), 15)},
        {"Appearance", 0},
        {"BorderStyle", 0},
        {"Alignment", 2},
        {"Locked", true},
        {"MaxLength", 12},
        {"MouseIcon", icon},
        {"MousePointer", 99},
        {"Text", QStringLiteral("abc")},
        {"Enabled", false},
        {"ZMsgName", QStringLiteral("Importe")},
        {"ZRequired", true},
    };
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &[property, value] : changes)
            QTest::addRow("%s: %s", name, property)
                << type << QString::fromLatin1(property) << value;
    }
}

// Set twice, a value reads back, is notified once and reported each time.
void tst_TextControl::acceptedValuesAreNotifiedOnceAndReported()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    FakeSite site;
    std::unique_ptr<TextControl> control(type.make(nullptr));
    control->setSite(&site);
    const QByteArray name = property.toLatin1();
    QSignalSpy notified(control.get(), propertyOf(*control, property).notifySignal());
    QVERIFY(notified.isValid());

    QVERIFY(control->setProperty(name.constData(), value));
    QVERIFY(control->setProperty(name.constData(), value));
    QCOMPARE(notified.size(), 1);
    for (QVariant seen : {control->property(name.constData()), notified.at(0).at(0)}) {
        if (value.metaType() == QMetaType::fromType<QPixmap>()) {
            QCOMPARE(seen.value<QPixmap>().cacheKey(), value.value<QPixmap>().cacheKey());
        } else {
            QVERIFY(seen.convert(value.metaType()));
            QCOMPARE(seen, value);
        }
    }
    QCOMPARE(site.reported, (QStringList{property, property}));
}

void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    for (const auto &[name, type] : controlTypes()) {
        const std::unique_ptr<TextControl> sample(type.make(nullptr));
        for (const StyleValue &first : styleValues()) {
            for (const StyleValue &second : styleValues()) {
                if (first.property == second.property ||
                    sample->metaObject()->indexOfProperty(first.property) < 0 ||
                    sample->metaObject()->indexOfProperty(second.property) < 0)
                    continue;
                QTest::addRow("%s: %s, then %s", name, first.property, second.property)
                    << type << QByteArray(first.property) << QByteArray(second.property);
            }
        }
    }
}

// Setting style properties one after the other, in any order, changes
// those two and nothing else, on the screen and through a save and reload.
void tst_TextControl::styleChangesLeaveTheOtherPropertiesAlone()
{
    QFETCH(ControlType, type);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const auto valueOf = [](const QByteArray &property) {
        for (const StyleValue &style : styleValues()) {
            if (property == style.property)
                return style.value;
        }
        return QVariant();
    };

    Form shown(type);
    shown.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    TextControl &control = *shown.control;
    QVariantMap expected = stateOf(control);
    for (const QByteArray &property : {first, second}) {
        QVERIFY(control.setProperty(property, valueOf(property)));
        expected.insert(QString::fromLatin1(property), shownForm(valueOf(property)));
    }
    QCOMPARE(stateOf(control), expected);

    ControlKit::PropertyBag bag;
    control.writeProperties(bag);
    Form reloaded(type);
    QVERIFY(reloaded.control->readProperties(bag));
    QCOMPARE(stateOf(*reloaded.control), stateOf(control));
}

void tst_TextControl::ambientBackColorIsCaseSensitive()
{
    QFETCH(ControlType, type);
    Form form(type);
    TextControl &control = *form.control;
    const QColor before = control.palette().color(control.backgroundRole());

    form.site.backColor = 0x000000FF;
    control.ambientChanged(QStringLiteral("backcolor"));
    QCOMPARE(control.palette().color(control.backgroundRole()), before);
    control.ambientChanged(QStringLiteral("BackColor"));
    QCOMPARE(control.palette().color(control.backgroundRole()), QColor(Qt::red));
    QCOMPARE(control.BackColor(), ControlKit::kSystemWindowBackground);
}

void tst_TextControl::hwndIsTheTextBoxWindow()
{
    QFETCH(ControlType, type);
    std::unique_ptr<TextControl> control(type.make(nullptr));
    QCOMPARE(control->hwnd(), qint32(text1Of(*control)->winId()));
    QVERIFY(control->hwnd() != qint32(control->winId()));
}

void tst_TextControl::hostCallsThroughQWidgetReachTheControl()
{
    QFETCH(ControlType, type);
    Form form(type);
    TextControl *control = form.control;
    control->setFont(QFont(QStringLiteral("DejaVu Sans"), 10)); // the control's own first
    form.site.reported.clear();
    QSignalSpy fontChanged(control, &TextControl::FontChanged);
    QSignalSpy enabledChanged(control, &TextControl::EnabledChanged);
    QWidget *widget = control;

    const QFont larger(QStringLiteral("DejaVu Serif"), 15);
    widget->setFont(larger);
    widget->setEnabled(false);

    QCOMPARE(control->Font(), larger);
    QCOMPARE(form.editor()->font(), larger);
    QCOMPARE(control->Enabled(), false);
    QCOMPARE(form.site.reported, (QStringList{QStringLiteral("Font"), QStringLiteral("Enabled")}));
    QCOMPARE(fontChanged.size(), 1);
    QCOMPARE(enabledChanged.size(), 1);

    // Following a disabled parent is no change of the control's own state.
    widget->setEnabled(true);
    form.window->setEnabled(false);
    QCOMPARE(control->Enabled(), true);
    QCOMPARE(form.site.reported.size(), 3);
    QCOMPARE(enabledChanged.size(), 2);
}

void tst_TextControl::resizeMakesTheTextBoxFill()
{
    QFETCH(ControlType, type);
    std::unique_ptr<TextControl> control(type.make(nullptr));
    control->show();
    control->resize(300, 40);
    QCOMPARE(text1Of(*control)->geometry(), QRect(0, 0, 300, 40));
}

void tst_TextControl::propertiesShowOnTheEditor_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ShownBy>("shownBy");

    QPixmap icon(8, 8);
    icon.fill(Qt::blue);
    const struct
    {
        const char *name;
        const char *property;
        QVariant value;
        ShownBy shownBy;
    } looks[] = {
        {"BackColor red", "BackColor", quint32(0x000000FF),
         [](QWidget *editor) {
             return editor->palette().color(QPalette::Base) == Qt::red;
         }},
        {"ForeColor blue", "ForeColor", quint32(0x00FF0000),
         [](QWidget *editor) {
             return editor->palette().color(QPalette::Text) == Qt::blue;
         }},
        {"Font", "Font", QFont(QStringLiteral("DejaVu Serif"), 17),
         [](QWidget *editor) {
             return editor->font() == QFont(QStringLiteral("DejaVu Serif"), 17);
         }},
        {"Appearance flat", "Appearance", QVariant::fromValue(ControlKit::qvFlat),
         [](QWidget *editor) {
             return !hasOwnFrame(editor) && !editor->styleSheet().isEmpty();
         }},
        {"BorderStyle none", "BorderStyle", QVariant::fromValue(ControlKit::qvNone),
         [](QWidget *editor) {
             return !hasOwnFrame(editor) && editor->styleSheet().isEmpty();
         }},
        {"Alignment centre", "Alignment", QVariant::fromValue(ControlKit::vbCenter),
         [](QWidget *editor) {
             return alignmentOf(editor) == Qt::AlignHCenter;
         }},
        {"Alignment right", "Alignment", QVariant::fromValue(ControlKit::vbRightJustify),
         [](QWidget *editor) {
             return alignmentOf(editor) == Qt::AlignRight;
         }},
        {"Locked", "Locked", true, isReadOnly},
        {"MousePointer crosshair", "MousePointer", QVariant::fromValue(ControlKit::vbCrosshair),
         [](QWidget *editor) {
             return surfaceOf(editor)->cursor().shape() == Qt::CrossCursor;
         }},
        {"MouseIcon", "MouseIcon", icon,
         [](QWidget *editor) {
             return surfaceOf(editor)->cursor().shape() == Qt::BitmapCursor;
         }},
    };
    for (const auto &[name, type] : controlTypes()) {
        for (const auto &look : looks) {
            QTest::addRow("%s: %s", name, look.name)
                << type << QString::fromLatin1(look.property) << look.value << look.shownBy;
        }
    }
}

// Set before a text area's editor exists, too.
void tst_TextControl::propertiesShowOnTheEditor()
{
    QFETCH(ControlType, type);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(ShownBy, shownBy);

    Form form(type);
    if (property == u"MouseIcon")
        QVERIFY(form.control->setMousePointer(ControlKit::vbCustom));
    QVERIFY(form.control->setProperty(property.toLatin1().constData(), value));
    QVERIFY(shownBy(form.editor()));
}

namespace {

// A control type's own members, set to other than their defaults, and the
// order of every key its property bag then holds.
struct OwnMembers
{
    void (*set)(TextControl &control);
    QStringList keys;
};

template <class Edition>
void setTypedMembers(TextControl &control)
{
    auto &typed = static_cast<Edition &>(control);
    typed.setPasswordChar(QStringLiteral("#"));
    typed.setText(QStringLiteral("1.234,50"));
    typed.setZDataType(Edition::qvCurrency);
    typed.setZDecimalPlaces(2);
}

} // namespace

Q_DECLARE_METATYPE(OwnMembers)

void tst_TextControl::propertyBagRoundTrip_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<OwnMembers>("own");

    const QStringList typedKeys{
        "BackColor", "ForeColor", "Font",      "Appearance",   "BorderStyle",   "Alignment",
        "Locked",    "MaxLength", "MouseIcon", "MousePointer", "PasswordChar",  "Text",
        "ZDataType", "ZRequired", "ZMsgName",  "Enabled",      "ZDecimalPlaces"};
    const QList<OwnMembers> own = {
        {[](TextControl &control) {
             setTypedMembers<KMTextBox::KMText>(control);
             static_cast<KMTextBox::KMText &>(control).setToolTipText(
                 QStringLiteral("Importe total"));
         },
         typedKeys + QStringList{"ToolTipText"}},
        {setTypedMembers<QVTextBox::QVText>, typedKeys},
        {[](TextControl &control) {
             auto &area = static_cast<QVTextMultiline::QVTextArea &>(control);
             area.setText(QStringLiteral("línea \"1\"\r\nlínea 2"));
             area.setZShowScrollBar(true);
         },
         {"BackColor", "ForeColor", "Font", "Appearance", "BorderStyle", "ZMsgName", "ZRequired",
          "ZShowScrollBar", "Alignment", "Locked", "MaxLength", "MouseIcon", "MousePointer", "Text",
          "Enabled"}},
    };
    for (qsizetype i = 0; i < controlTypes().size(); ++i)
        QTest::newRow(controlTypes()[i].first) << controlTypes()[i].second << own[i];
}

// Every stored property goes through a JSON file and back, in the control's own key order.
void tst_TextControl::propertyBagRoundTrip()
{
    QFETCH(ControlType, type);
    QFETCH(OwnMembers, own);

    Form form(type);
    TextControl &original = *form.control;
    original.setBackColor(0x00336699);
    original.setForeColor(0x80000012);
    original.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    original.setAppearance(ControlKit::qvFlat);
    original.setBorderStyle(ControlKit::qvNone);
    original.setAlignment(ControlKit::vbRightJustify);
    original.setLocked(true);
    original.setMaxLength(20);
    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    original.setMouseIcon(icon);
    original.setMousePointer(ControlKit::vbCustom);
    original.setZRequired(true);
    original.setZMsgName(QStringLiteral("Importe"));
    original.setEnabled(false);
    own.set(original);

    ControlKit::PropertyBag bag;
    original.writeProperties(bag);
    QCOMPARE(bag.keys(), own.keys);
    // Each key is its property's name, as a host's property browser shows it.
    for (const QString &key : bag.keys())
        QVERIFY2(propertyOf(original, key).isStored(), qPrintable(key));
    QString error;
    const auto reloaded = ControlKit::PropertyBag::fromJson(bag.toJson(), &error);
    QVERIFY2(reloaded, qPrintable(error));
    Form copy(type);
    QVERIFY(copy.control->readProperties(*reloaded));
    QCOMPARE(stateOf(*copy.control), stateOf(original));
    QCOMPARE(copy.control->MouseIcon().toImage(), icon.toImage());
    ControlKit::PropertyBag written;
    copy.control->writeProperties(written);
    QCOMPARE(written, bag);
}

void tst_TextControl::defaultsWriteNothingAndAnEmptyBagGivesTheDefaults()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.site.backColor = 0x00C0FFEE; // no default is the container's colour
    ControlKit::PropertyBag bag;
    form.control->writeProperties(bag);
    QVERIFY2(bag.isEmpty(), qPrintable(bag.keys().join(u',')));

    std::unique_ptr<TextControl> loaded(type.make(nullptr));
    loaded->setSite(&form.site);
    QVERIFY(loaded->readProperties(bag));
    QCOMPARE(stateOf(*loaded), stateOf(*form.control));
    QCOMPARE(loaded->BackColor(), quint32(0x80000005));
    QCOMPARE(loaded->ForeColor(), quint32(0x80000008));
    QCOMPARE(loaded->Font(), form.site.font);
    QCOMPARE(loaded->Appearance(), ControlKit::qv3D);
    QCOMPARE(loaded->BorderStyle(), ControlKit::qvFixedSingle);
    QCOMPARE(loaded->Alignment(), ControlKit::vbLeftJustify);
    QCOMPARE(loaded->MaxLength(), 0);
    QCOMPARE(loaded->Text(), QString());
    QCOMPARE(loaded->Enabled(), true);
}

void tst_TextControl::keysReachTheHostWhoMayChangeThem()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QStringList heard;
    connect(form.control, &TextControl::KeyDown, this, [&](qint16 &code, qint16 &shift) {
        heard << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    });
    connect(form.control, &TextControl::KeyPress, this, [&](qint16 &code) {
        heard << QStringLiteral("KeyPress %1").arg(code);
        if (code >= 'a' && code <= 'z')
            code = qint16(code - 'a' + 'A');
    });
    connect(form.control, &TextControl::KeyUp, this, [&](qint16 &code, qint16 &shift) {
        heard << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
    });

    QTest::keyClick(form.editor(), Qt::Key_A);
    QCOMPARE(form.control->Text(), QStringLiteral("A"));
    QTest::keyClick(form.editor(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form.editor(), Qt::Key_1);

    QCOMPARE(heard, (QStringList{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyDown 16 1",
                                 "KeyDown 37 1", "KeyUp 37 1", "KeyUp 16 0", "KeyDown 49 0",
                                 "KeyPress 49", "KeyUp 49 0"}));
    QCOMPARE(form.control->Text(), QStringLiteral("1"));
}

void tst_TextControl::mouseReachesTheHostInTwips()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QWidget *surface = surfaceOf(form.editor());
    QStringList heard;
    const auto hear = [&](const char *event) {
        return [&heard, event](qint16 &button, qint16 &shift, float &x, float &y) {
            heard << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(QLatin1String(event))
                         .arg(button)
                         .arg(shift)
                         .arg(x)
                         .arg(y);
        };
    };
    connect(form.control, &TextControl::MouseDown, this, hear("MouseDown"));
    connect(form.control, &TextControl::MouseMove, this, hear("MouseMove"));
    connect(form.control, &TextControl::MouseUp, this, hear("MouseUp"));
    connect(form.control, &TextControl::Click, this, [&] { heard << QStringLiteral("Click"); });

    const QPoint from(10, 5);
    const QPoint to(14, 6);
    QTest::mousePress(surface, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::ShiftModifier, to);
    QTest::mouseClick(surface, Qt::RightButton, Qt::ControlModifier, to);

    // Positions in twips on the text box, whatever widget inside it took the event.
    const auto at = [&](QPoint point) {
        const QPoint onBox = surface->mapTo(text1Of(*form.control), point);
        return QStringLiteral("%1 %2").arg(float(twips(onBox.x()))).arg(float(twips(onBox.y())));
    };
    QCOMPARE(heard, (QStringList{"MouseDown 1 1 " + at(from), "MouseMove 1 0 " + at(to),
                                 "MouseUp 1 1 " + at(to), "Click", "MouseDown 2 2 " + at(to),
                                 "MouseUp 2 2 " + at(to)}));
}

void tst_TextControl::hostBackspaceErasesWhateverTheKey_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("key");

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: letter", name) << type << int(Qt::Key_X);
        QTest::addRow("%s: double quote", name) << type << int(Qt::Key_QuoteDbl);
        if (type.multiLine)
            QTest::addRow("%s: Enter", name) << type << int(Qt::Key_Return);
    }
}

void tst_TextControl::hostBackspaceErasesWhateverTheKey()
{
    QFETCH(ControlType, type);
    QFETCH(int, key);

    Form form(type);
    QVERIFY(form.showAtRunTime());
    QTest::keyClicks(form.editor(), QStringLiteral("abc"));
    connect(form.control, &TextControl::KeyPress, this, [](qint16 &code) { code = 8; });
    QTest::keyClick(form.editor(), Qt::Key(key));
    QCOMPARE(form.control->Text(), QStringLiteral("ab"));
}

void tst_TextControl::aHandlerMayDeleteItsControl_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<bool>("onKeyDown"); // else on KeyPress

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: KeyDown", name) << type << true;
        QTest::addRow("%s: KeyPress", name) << type << false;
    }
}

// The control hears its text box first, by direct call; a host that deletes
// the control from a key event must not bring the rest of the key down.
void tst_TextControl::aHandlerMayDeleteItsControl()
{
    QFETCH(ControlType, type);
    QFETCH(bool, onKeyDown);

    Form form(type);
    QVERIFY(form.showAtRunTime());
    QPointer<TextControl> control = form.control;
    const auto destroy = [&form] {
        delete form.control;
        form.control = nullptr;
    };
    if (onKeyDown)
        connect(control, &TextControl::KeyDown, destroy);
    else
        connect(control, &TextControl::KeyPress, destroy);
    QTest::keyClick(form.editor(), Qt::Key_A);
    QVERIFY(control.isNull());
    QVERIFY(form.next->isVisible());
}

void tst_TextControl::charactersBeyond16BitsGoThroughKeyPressWhole_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: no limit", name) << type << 0 << QStringLiteral("a😀");
        QTest::addRow("%s: room for it", name) << type << 3 << QStringLiteral("a😀");
        QTest::addRow("%s: room for half of it", name) << type << 2 << QStringLiteral("a");
    }
}

void tst_TextControl::charactersBeyond16BitsGoThroughKeyPressWhole()
{
    QFETCH(ControlType, type);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    Form form(type);
    form.control->setMaxLength(maxLength);
    QVERIFY(form.showAtRunTime());
    QList<int> seen;
    connect(form.control, &TextControl::KeyPress, this, [&](qint16 &code) { seen.append(code); });
    UserInput::type(form.editor(), QStringLiteral("a😀"));

    QCOMPARE(seen.size(), 2);
    QVERIFY(seen.back() > 255); // beyond the code page
    QCOMPARE(form.control->Text(), expected);
}

void tst_TextControl::maxLengthHoldsForTypingAndPasting_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<bool>("pasted");

    for (const auto &[name, type] : controlTypes()) {
        QTest::addRow("%s: typing", name) << type << false;
        QTest::addRow("%s: Ctrl+V", name) << type << true;
    }
}

void tst_TextControl::maxLengthHoldsForTypingAndPasting()
{
    QFETCH(ControlType, type);
    QFETCH(bool, pasted);

    Form form(type);
    form.control->setMaxLength(4);
    QVERIFY(form.showAtRunTime());
    if (pasted) {
        if (!UserInput::holdInClipboard(QStringLiteral("123456")))
            QSKIP("this platform has no clipboard");
        UserInput::pasteByKey(form.editor());
        QCOMPARE(form.control->Text(), QStringLiteral("1234"));
    } else {
        QTest::keyClicks(form.editor(), QStringLiteral("abcdef"));
        QCOMPARE(form.control->Text(), QStringLiteral("abcd"));
    }
}

void tst_TextControl::lockedTextCanBeSelectedAndCopied()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.control->setText(QStringLiteral("uno dos"));
    form.control->setLocked(true);
    QVERIFY(form.showAtRunTime());
    QWidget *editor = form.editor();

    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(selectedTextOf(editor), QStringLiteral("dos"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(selectedTextOf(editor), QStringLiteral("u"));
    if (UserInput::holdInClipboard(QStringLiteral("x"))) {
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("u"));
    }

    QTest::keyClicks(editor, QStringLiteral("zz"));
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(form.control->Text(), QStringLiteral("uno dos"));
}

void tst_TextControl::textSignalsTellTheUsersEdits()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QSignalSpy changed(form.control, &TextControl::textChanged);
    QSignalSpy edited(form.control, &TextControl::textEdited);
    connect(form.control, &TextControl::KeyPress, this, [](qint16 &code) {
        if (code == 'x')
            code = 0;
    });

    QTest::keyClicks(form.editor(), QStringLiteral("axb")); // the host refuses the x
    form.control->setText(QStringLiteral("uno"));
    form.control->setText(QStringLiteral("uno"));
    ControlKit::PropertyBag bag;
    bag.write(QStringLiteral("Text"), QStringLiteral("dos"), QString());
    form.control->readProperties(bag);

    QCOMPARE(edited.size(), 2);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("ab"));
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.at(2).at(0).toString(), QStringLiteral("uno"));
    QCOMPARE(changed.at(3).at(0).toString(), QStringLiteral("dos"));
}

void tst_TextControl::gettingTheFocusSelectsAll()
{
    QFETCH(ControlType, type);
    Form form(type);
    form.control->setText(QStringLiteral("hola"));
    QVERIFY(form.showAtRunTime());
    form.previous->setFocus(Qt::OtherFocusReason);

    QTest::keyClick(form.previous, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.editor());
    QCOMPARE(selectedTextOf(form.editor()), QStringLiteral("hola"));
    QTest::keyClicks(form.editor(), QStringLiteral("x"));
    QCOMPARE(form.control->Text(), QStringLiteral("x"));
}

void tst_TextControl::enterNeverPressesTheDialogsDefaultButton_data()
{
    QTest::addColumn<ControlType>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");

    for (const auto &[name, type] : controlTypes()) {
        for (const bool locked : {false, true}) {
            const char *how = locked ? "locked" : "editable";
            // A single-line box moves on; a multi-line one starts a new line.
            const QString text =
                type.multiLine && !locked ? QStringLiteral("a\n") : QStringLiteral("a");
            QTest::addRow("%s: Return, %s", name, how)
                << type << int(Qt::Key_Return) << locked << text;
            QTest::addRow("%s: keypad Enter, %s", name, how)
                << type << int(Qt::Key_Enter) << locked << text;
        }
    }
}

// Enter is the control's own, as a dialog's own line or text edit takes it;
// Esc still cancels the dialog.
void tst_TextControl::enterNeverPressesTheDialogsDefaultButton()
{
    QFETCH(ControlType, type);
    QFETCH(int, key);
    QFETCH(bool, locked);
    QFETCH(QString, text);

    auto *dialog = new QDialog;
    Form form(type, dialog);
    form.control->setText(QStringLiteral("a"));
    form.control->setLocked(locked);
    auto *ok = new QPushButton(QStringLiteral("Aceptar"), dialog);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    QVERIFY(form.showAtRunTime());

    QTest::keyClick(form.editor(), Qt::Key_End);
    QTest::keyClick(form.editor(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(form.control->Text(), text);
    QTRY_COMPARE(QApplication::focusWidget() == form.next, !type.multiLine);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void tst_TextControl::leavingTheControlCommitsItToAMapper()
{
    QFETCH(ControlType, type);
    Form form(type);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("antes"));
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(form.control, 0);
    mapper.toFirst();
    QCOMPARE(form.control->Text(), QStringLiteral("antes"));

    QVERIFY(form.showAtRunTime()); // selects the whole text
    QTest::keyClicks(form.editor(), QStringLiteral("luego"));
    QTest::keyClick(form.editor(), Qt::Key_Tab);

    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("luego"));
}

void tst_TextControl::deletingAFocusedControlIsSafe()
{
    QFETCH(ControlType, type);
    Form form(type);
    QVERIFY(form.showAtRunTime());
    QTest::keyClicks(form.editor(), QStringLiteral("hola"));
    QCOMPARE(form.control->Text(), QStringLiteral("hola"));

    delete form.control; // its editor loses the focus while it goes
    form.control = nullptr;
    form.next->setFocus(Qt::TabFocusReason);
    QVERIFY(form.next->hasFocus());
}

QTEST_MAIN(tst_TextControl)
#include "tst_textcontrol.moc"
