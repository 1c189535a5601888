#pragma once

// A QVTextArea on a site for its tests, and what its editor shows.

#include "ControlMetadata.h"
#include "ControlSite.h"
#include "DeferredMultiLineEditor_p.h"
#include "FakeSite.h"
#include "FormFile.h"
#include "PropertyBag.h"
#include "QVTextArea.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using TextKit::DeferredMultiLineEditor;
using QVTextMultiline::QVTextArea;

namespace QVTextAreaTesting {

inline DeferredMultiLineEditor &boxOf(const QVTextArea &control)
{
    return *control.findChild<DeferredMultiLineEditor *>();
}

inline bool showAndActivate(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A new text area and, below it, a line edit to move the focus to.
struct AreaAndNext
{
    AreaAndNext()
    {
        next->move(0, 100);
        area->initProperties();
    }

    QWidget window;
    QVTextArea *area = new QVTextArea(&window);
    QLineEdit *next = new QLineEdit(&window);
};

// A text area on a site, as a new instance.
struct Placed
{
    Placed()
    {
        control.setSite(&site);
        control.initProperties();
        site.reported.clear();
    }

    bool showActive()
    {
        if (!showAndActivate(control))
            return false;
        control.setFocus(Qt::TabFocusReason);
        return control.textBox()->hasFocus();
    }

    FakeSite site;
    QVTextArea control;
};

// `count` lines apart by `lineBreak`, every tenth one long enough to wrap.
inline QString linesOf(int count, const QString &lineBreak)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << (i % 10 ? QStringLiteral("línea %1").arg(i)
                         : QStringLiteral("la línea %1 es tan larga que se parte").arg(i));
    }
    return lines.join(lineBreak);
}

// The editor as a paint made it, without asking the text box for it.
inline QPlainTextEdit *paintedEditor(const QVTextArea &area)
{
    return area.findChild<QPlainTextEdit *>();
}

// What a widget shows once the layout its first paint made has settled.
inline QImage settledLook(QWidget &widget)
{
    widget.grab();
    QCoreApplication::processEvents();
    return widget.grab().toImage();
}

// A text area a few lines high in a window, after a line edit, on a site.
struct ShownArea
{
    explicit ShownArea(const QString &text, bool scrollBar = false)
    {
        window.resize(300, 200);
        before->setGeometry(0, 0, 100, 20);
        area->setSite(&site);
        area->initProperties();
        area->setZShowScrollBar(scrollBar);
        area->setText(text);
        area->setGeometry(10, 30, 150, 80);
    }

    // True once the window is active and has painted the area.
    bool show()
    {
        if (!showAndActivate(window))
            return false;
        return QTest::qWaitFor([this] { return boxOf(*area).hasEditor(); });
    }

    FakeSite site;
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QVTextArea *area = new QVTextArea(&window);
};

} // namespace QVTextAreaTesting
