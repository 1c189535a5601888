#pragma once

// The property grid of the test container: the name of the control shown,
// then every property of it in interface order with its value on one line,
// and the help string of the current property in a panel below. Values
// are edited in place: enumerations by member name, Booleans as
// Verdadero/Falso, fonts, colours and pictures with the usual dialogs. A
// setter's error is shown as its number and description and the old value
// stays; a property that cannot be read (at run time) shows its error in
// place of a value; read-only properties cannot be edited. The values
// follow the control's notify signals, so typed text shows as it is typed.

#include <QWidget>

class QLabel;
class QTableWidget;

namespace ControlKit {
class Control;
}

namespace TestContainer {

class PropertyGrid : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyGrid(QWidget *parent = nullptr);

    // nullptr shows an empty grid. `name` is the control's name on its form.
    void setControl(ControlKit::Control *control, const QString &name = QString());
    ControlKit::Control *control() const;
    // Reads every value again (after a change reported by the control, or a
    // switch between design and run time).
    void refresh();

    // Sets a property from the text an editor of the grid would give: an
    // enumeration member's name or number, "Verdadero"/"Falso", a number, a
    // text; a colour as &H80000005& or #RRGGBB. False, with the error
    // shown, when the text does not convert or the setter refuses it.
    bool setPropertyText(const QString &name, const QString &text);
    // Sets a property to a value of its own type (a QFont, a QPixmap, ...).
    bool setPropertyValue(const QString &name, const QVariant &value);

    QString valueText(const QString &name) const;
    QString helpText(const QString &name) const;
    bool isEditable(const QString &name) const;
    // The last error shown ("Error 380: ..."); empty after a success.
    QString errorText() const;

Q_SIGNALS:
    void propertyEdited(const QString &name);

private Q_SLOTS:
    // Reads the property whose notify signal the shown control emitted.
    void readNotifiedProperty();

private:
    struct Private;
    std::shared_ptr<Private> d;
};

} // namespace TestContainer
