#pragma once

// What a user does to a text box, for widget tests: typing one key event per
// character (an emoji's surrogate pair in one event, as keyboards send it),
// committing through an input method, and pasting with Ctrl+V or from the
// context menu.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

namespace UserInput {

inline void type(QWidget *widget, const QString &text)
{
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x80)
            QTest::keyClick(widget, char(character));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

inline void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// False when the platform keeps no clipboard text.
inline bool holdInClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    return QGuiApplication::clipboard()->text() == text;
}

inline void pasteByKey(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// Opens the context menu from the keyboard and chooses its paste entry;
// false when the menu or the entry is missing.
inline bool pasteFromMenu(QWidget *widget)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        const QString text = action->text().remove(u'&');
        if (text.startsWith(QStringLiteral("Pegar")) || text.startsWith(QStringLiteral("Paste")))
            paste = action;
    }
    if (paste)
        paste->trigger();
    menu->close();
    return paste != nullptr;
}

} // namespace UserInput
