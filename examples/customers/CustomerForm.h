#pragma once

// A customer form: name, tax id, birth date, credit limit and notes of the
// customers' table, one customer at a time. The typed text boxes and the
// text area are bound to the table's columns by a QDataWidgetMapper over a
// QSqlTableModel, through their USER properties (KMText's `value`,
// QVTextArea's `Text`): a field is written to the model when the user
// leaves it, and "Guardar" writes the model to the database.

#include <QWidget>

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

    // Moves to a customer; a new one is added at the end, empty.
    void showPrevious();
    void showNext();
    void addCustomer();
    // Writes every change to the database; false (and the reason shown in
    // the form) when the database refuses them.
    bool save();

private:
    void updatePosition();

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
