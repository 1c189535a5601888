#pragma once

// What Designer's property editor shows of a control, over Designer's own
// sheet for it:
// - one row per property: a Qt row whose name is one of the control's own
//   in another case ("font" beside "Font", "enabled" beside "Enabled") is
//   hidden, since the control's row is the one a host sets;
// - an OLE colour keeps its row of the exact OLE value, which the form
//   stores and uic sets as it stands (a system colour, &H80000000 and an
//   index, follows the desktop's palette), and gets a colour row beside it
//   ("BackColor (color)") with Designer's colour editor: it shows the colour
//   the value stands for and sets a plain colour; Reset gives the property's
//   system colour back;
// - a value the control refuses changes nothing, is not marked as changed,
//   and valueRefused() says why.
//
// Indexes are this sheet's own (a colour row follows its property's row),
// so it also stands for Designer's dynamic-property sheet of the control.

#include "ControlError.h"
#include "OleColor.h"

#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>

#include <optional>
#include <vector>

namespace ControlKit {
class Control;
}

namespace ZunelDesigner {

class ControlPropertySheet : public QObject,
                             public QDesignerPropertySheetExtension,
                             public QDesignerDynamicPropertySheetExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)

public:
    // Over Designer's sheets of `control`; `dynamicSheet` may be null.
    ControlPropertySheet(ControlKit::Control *control, QDesignerPropertySheetExtension *sheet,
                         QDesignerDynamicPropertySheetExtension *dynamicSheet,
                         QObject *parent = nullptr);

    // The colour row of the OLE colour property `property`.
    static QString colorRowName(const QString &property);

    int count() const override;
    int indexOf(const QString &name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString &group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant &value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

    bool dynamicPropertiesAllowed() const override;
    int addDynamicProperty(const QString &propertyName, const QVariant &value) override;
    bool removeDynamicProperty(int index) override;
    bool isDynamicProperty(int index) const override;
    bool canAddDynamicProperty(const QString &propertyName) const override;

Q_SIGNALS:
    // The control refused a value for `row`; it keeps what it had.
    void valueRefused(const QString &row, const ZunelCore::ControlError &error);
    // `row` shows another value, changed through another row.
    void rowValueChanged(const QString &row);

private:
    struct Row
    {
        int designerIndex; // the row of Designer's sheet it stands on
        bool colorRow;     // the colour row of an OLE colour property
        bool hidden;       // a Qt row that duplicates one of the control's
    };

    const std::vector<Row> &rows() const;
    const Row *row(int index) const;
    int indexOfDesignerRow(int designerIndex) const;
    // The default of an OLE colour property, or nothing for another property.
    std::optional<ControlKit::OleColor> colorDefault(int designerIndex) const;
    // Sets Designer's row, false when the control refused the value.
    bool setDesignerProperty(int designerIndex, const QVariant &value, const QString &rowName);
    // The other row of an OLE colour property shows another value now.
    void companionChanged(const Row &changed);

    QPointer<ControlKit::Control> m_control;
    QDesignerPropertySheetExtension *m_sheet;
    QDesignerDynamicPropertySheetExtension *m_dynamicSheet;
    mutable std::vector<Row> m_rows;
    mutable int m_rowsFor = -1; // Designer's row count m_rows was built for
    // The row whose last value was refused: Designer marks it as changed
    // right after, which it must not be.
    int m_refusedRow = -1;
};

} // namespace ZunelDesigner
