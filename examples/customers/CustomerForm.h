#pragma once

// A customer form: name, tax id, birth date, credit limit and notes of the
// customers' table, one customer at a time. The typed text boxes and the
// text area are bound to the table's columns by a QDataWidgetMapper over a
// QSqlTableModel, through their USER properties (KMText's `value`,
// QVTextArea's `Text`) through ControlKit::FieldDelegate: a field the user
// changed is written to the model when the user leaves it, and "Guardar"
// writes the model to the database. A customer added and left empty is
// dropped, a birth date or credit limit that is not acceptable input is
// refused before the customer is left or saved, and closing asks about
// changes not saved yet.

#include <QWidget>

class QCloseEvent;
class QDataWidgetMapper;
class QLabel;
class QPushButton;
class QSqlTableModel;

namespace KMTextBox {
class KMText;
}
namespace QVTextMultiline {
class QVTextArea;
}

class CustomerForm : public QWidget
{
    Q_OBJECT

public:
    // `connectionName` names an open Qt SQL connection holding the table.
    explicit CustomerForm(const QString &connectionName, QWidget *parent = nullptr);
    ~CustomerForm() override;

    KMTextBox::KMText *nameField() const { return m_name; }
    KMTextBox::KMText *taxIdField() const { return m_taxId; }
    KMTextBox::KMText *birthDateField() const { return m_birthDate; }
    KMTextBox::KMText *creditLimitField() const { return m_creditLimit; }
    QVTextMultiline::QVTextArea *notesField() const { return m_notes; }
    QSqlTableModel *model() const { return m_model; }

    // Moves to a customer; a new one is added at the end, empty. False when
    // the customer shown cannot be left as it is (the reason is shown).
    bool showPrevious();
    bool showNext();
    bool addCustomer();
    // Writes every change to the database; false (and the reason shown)
    // when the customer shown is refused or the database refuses a change.
    bool save();
    // True when some change of the fields has not been saved yet.
    bool hasUnsavedChanges() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool acceptShownCustomer();
    bool moveTo(int row);
    void appendEmptyCustomer();
    void warn(const QString &text);
    void updatePosition();
    void updateStatus();

    QSqlTableModel *m_model = nullptr;
    QDataWidgetMapper *m_mapper = nullptr;
    KMTextBox::KMText *m_name = nullptr;
    KMTextBox::KMText *m_taxId = nullptr;
    KMTextBox::KMText *m_birthDate = nullptr;
    KMTextBox::KMText *m_creditLimit = nullptr;
    QVTextMultiline::QVTextArea *m_notes = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};
