#pragma once

// Part of libcontrolkit (namespace ControlKit).

// The item delegate a host sets on QDataWidgetMapper, or on an item view,
// for the Zunel text controls (KMText, QVText, QVTextArea) and any editor
// with a USER property. It reaches an editor through its meta-object only:
// its USER property (the typed boxes' `value`, the text area's `Text`) and
// its `acceptableInput` property when it has one.

#include "controlkit_export.h"

#include <QStyledItemDelegate>

namespace ControlKit {

/// The delegate that binds the text controls to a model's fields: it writes
/// a field back only when the user changed its value, and never writes input
/// that is not acceptable.
///
/// Looking is not editing. A field is written back only when the user edited
/// it (an editor with a `textEdited` signal, as the controls and QLineEdit
/// have, tells) and the value it then holds differs both from the value the
/// editor was given and from the value the model holds, compared in the
/// model's form: a date against a
/// QDate or its ISO text ("1980-05-17"), a number against a number (a REAL
/// 1234.5 is the 1,234.50 a currency box shows), an empty field against
/// NULL or an empty text. So moving through the fields of a record leaves
/// the model clean (QSqlTableModel::isDirty() stays false) under both of the
/// mapper's submit policies, and QDataWidgetMapper::AutoSubmit writes
/// nothing to the table. Neither is what a control makes of a value by
/// itself: an empty number field shows 0 once left, a REAL 1234.567 shows
/// as 1,234.57 in a box of two decimals; neither is written unless the user
/// edits it. Nor is a value a program sets on the control: a program changes
/// the model, which the mapper then shows.
///
/// A changed field is written in the form the model holds, told by the type
/// of the model's value, a NULL's included: a date as ISO text into a
/// column of texts (SQLite's dates) and as a QDate or date and time into one
/// of dates; a number as a number (whole into a column of whole numbers),
/// or as the text Qt writes for it where the model holds a text (SQLite
/// hands its NULLs as null texts, and stores such a text as a number in a
/// REAL or INTEGER column); a text as a text; a field left empty as NULL.
///
/// Input that is not acceptable is never written: while an editor's
/// `acceptableInput` is false (a date that does not exist, which KMText
/// shows as the empty date 01/01/1980; a number that does not read, does
/// not fit its kind or has more than 15 significant digits; a text longer
/// than MaxLength) the model keeps its value. The host hears the editor's
/// `editingFinished()` and tells the user.
///
/// \code
/// auto *mapper = new QDataWidgetMapper(form);
/// mapper->setModel(model);
/// mapper->setItemDelegate(new ControlKit::FieldDelegate(mapper));
/// mapper->addMapping(birthDate, model->fieldIndex("birth_date")); // a KMText
/// mapper->addMapping(notes, model->fieldIndex("notes"));          // a QVTextArea
/// \endcode
///
/// In an item view, createEditor() is QStyledItemDelegate's: a host that
/// edits with the controls there makes them in its own createEditor() or
/// through a QItemEditorFactory.
class CONTROLKIT_EXPORT FieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// A delegate owned by `parent` (the mapper or the view, typically).
    explicit FieldDelegate(QObject *parent = nullptr);
    /// Destroys the delegate.
    ~FieldDelegate() override;

    /// Shows the model's value at `index` in `editor` through its USER
    /// property, a NULL as an empty field, and remembers what the editor
    /// then holds as no edit. Changes nothing in the model.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

    /// Writes the value of `editor` to `model` at `index` when the user
    /// changed it and it is acceptable, in the model's form (see the class).
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

};

} // namespace ControlKit
