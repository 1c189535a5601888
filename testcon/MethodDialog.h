#pragma once

// A small dialog to call the public methods of a control (Refresh,
// fEsUnAsciiCodeDeInputDate, fAutocompleteDate, ...) with arguments typed as
// texts, trailing optional arguments left out, and to show the result.

#include <QDialog>

namespace ControlKit {
class Control;
}

namespace TestContainer {

class MethodDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MethodDialog(ControlKit::Control *control, QWidget *parent = nullptr);

    // Calls `method` with `arguments` converted to its parameter types
    // (Booleans as Verdadero/Falso, True/False or -1/0); trailing optional
    // parameters may be left out. Gives the result as text ("(sin
    // resultado)" for none), or a Spanish message saying what was wrong,
    // with *ok false.
    static QString invoke(ControlKit::Control *control, const QString &method,
                          const QStringList &arguments, bool *ok = nullptr);

private:
    struct Private;
    std::shared_ptr<Private> d;
};

} // namespace TestContainer
