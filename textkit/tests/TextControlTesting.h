#pragma once

// What the tests of the behaviour every text control shares use: a row per
// control type, a form that holds a control between two line edits, and
// how each control type's editor shows what it holds.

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

namespace TextControlTesting {

using TextKit::TextControl;

// How a test makes a control of one type and reaches its Qt editor.
struct ControlType
{
    TextControl *(*make)(QWidget *parent);
    // The editor the user types into; a text area creates it now if need be.
    QWidget *(*editor)(const TextControl &control);
    bool multiLine;
};

inline QWidget *lineEditorOf(const TextControl &control)
{
    return static_cast<const TypedText::TypedTextBox &>(control).textBox();
}

inline const QList<std::pair<const char *, ControlType>> &controlTypes()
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

inline void addRowPerControlType()
{
    QTest::addColumn<ControlType>("type");
    for (const auto &[name, type] : controlTypes())
        QTest::newRow(name) << type;
}

// The constituent text box, whose window is the control's hwnd.
inline QWidget *text1Of(const TextControl &control)
{
    return control.findChild<QWidget *>(QStringLiteral("Text1"), Qt::FindDirectChildrenOnly);
}

// Where the mouse acts on an editor: a scroll area's viewport.
inline QWidget *surfaceOf(QWidget *editor)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(editor))
        return area->viewport();
    return editor;
}

inline QString selectedTextOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->selectedText();
    return static_cast<QPlainTextEdit *>(editor)->textCursor().selectedText();
}

inline QString shownTextOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return static_cast<QPlainTextEdit *>(editor)->toPlainText();
}

inline Qt::Alignment alignmentOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->alignment() & Qt::AlignHorizontal_Mask;
    const auto *area = static_cast<QPlainTextEdit *>(editor);
    return area->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
}

inline bool hasOwnFrame(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->hasFrame();
    return static_cast<QFrame *>(editor)->frameShape() != QFrame::NoFrame;
}

inline bool isReadOnly(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->isReadOnly();
    return static_cast<QPlainTextEdit *>(editor)->isReadOnly();
}

inline double twips(double pixels)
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
inline QVariant shownForm(const QVariant &value)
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
inline QVariantMap stateOf(const TextControl &control)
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

inline QMetaProperty propertyOf(const TextControl &control, const QString &name)
{
    const QMetaObject *meta = control.metaObject();
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

} // namespace TextControlTesting

Q_DECLARE_METATYPE(TextControlTesting::ControlType)
