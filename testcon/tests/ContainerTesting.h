#pragma once

// What the test container's tests share: its window shown and active as a
// user has it, and answers to the dialogs it opens.

#include "Control.h"
#include "ControlRegistry.h"
#include "DesignForm.h"
#include "PropertyBag.h"
#include "TestContainerWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTestEventList>
#include <QTimer>

namespace ContainerTesting {

inline const QStringList kProgIds{"KMTextBox.KMText", "QVTextBox.QVText", "QVTextMultiline.QVTextArea"};

inline QList<ControlKit::PropertyBag> bagsOf(const TestContainer::DesignForm &form)
{
    QList<ControlKit::PropertyBag> bags;
    for (ControlKit::Control *control : form.controls()) {
        ControlKit::PropertyBag bag;
        control->writeProperties(bag);
        bags.append(bag);
    }
    return bags;
}

inline void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Answers the next message box with `button`, keeping its text.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        *text = box->text();
        box->button(button)->click();
    });
}

inline QAction *actionNamed(const QWidget &window, const QString &text)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The container's window shown and active, as its user has it.
struct ActiveWindow
{
    ActiveWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }

    bool isActive() { return QTest::qWaitForWindowActive(&window); }
    TestContainer::DesignForm &form() const { return *window.form(); }
    // Each key to the widget that has the focus when it comes, as the
    // keyboard sends them; Tab or Enter may move the focus on.
    static void type(const QTestEventList &keys)
    {
        for (QTestEvent *key : keys) {
            QVERIFY(QApplication::focusWidget());
            key->simulate(QApplication::focusWidget());
            QCoreApplication::processEvents();
        }
    }

    const ControlKit::ControlRegistry registry{{QStringLiteral(ZUNEL_CONTROL_DIR)}};
    TestContainer::TestContainerWindow window{registry};
};

} // namespace ContainerTesting
