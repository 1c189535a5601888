#pragma once

// What a text control needs of its constituent text box (Text1), whether
// single-line (LineEditor) or multi-line (MultiLineEditor).

#include "TextInputHandler_p.h"
#include "textkit_export.h"

#include <QString>
#include <Qt>

class QWidget;

namespace TextKit {

/// The constituent text box as a text control sees it.
class TEXTKIT_EXPORT TextEditor
{
public:
    /// The text box as the widget its control places, styles and focuses.
    virtual QWidget *widget() = 0;
    virtual const QWidget *widget() const = 0;
    /// The input handling, which raises the text box's notifications.
    virtual TextInputHandler &input() = 0;
    /// Makes `owner` hear the input's notifications first, whenever the
    /// input handling exists; none stops that.
    virtual void setInputOwner(TextInputHandler::Owner *owner) { input().setOwner(owner); }

    /// The text, exactly as set or edited.
    virtual QString text() const = 0;
    /// Sets the text without filtering or cutting it; no user edit.
    virtual void setText(const QString &text) = 0;
    /// The most the user may type, paste or commit; 0 means no limit.
    virtual qint32 maximumLength() const = 0;
    /// Sets the limit; the current text is never cut.
    virtual void setMaximumLength(qint32 length) = 0;
    /// True when the text takes no changes from the user.
    virtual bool isLocked() const = 0;
    /// Locks or unlocks the text against the user's changes.
    virtual void setLocked(bool locked) = 0;
    virtual Qt::Alignment horizontalAlignment() const = 0;
    virtual void setHorizontalAlignment(Qt::Alignment alignment) = 0;
    /// The editor's own frame, or none and a flat border from `styleSheet`.
    virtual void setBorder(bool nativeFrame, const QString &styleSheet) = 0;
    /// The widget whose mouse pointer the user sees over the text.
    virtual QWidget *pointerWidget() = 0;
    virtual void selectWholeText() = 0;
    /// Names and describes the field to assistive technology, on the widget
    /// that takes the focus.
    virtual void setAccessibleField(const QString &name, const QString &description) = 0;

protected:
    /// Not deleted through this interface: the text box is a widget its control owns.
    ~TextEditor() = default;
};

} // namespace TextKit
