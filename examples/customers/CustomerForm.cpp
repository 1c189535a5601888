/*
 * Shows one customer of the table at a time and lets the user edit it. A QDataWidgetMapper copies
 * the model's current row into the fields and back, and the edits wait in the model until save()
 * submits them. Moving to another customer, adding one and saving all pass through
 * acceptShownCustomer(), which writes the fields to the model and refuses a bad date or amount.
 * Only then are new customers left empty dropped and the mapper given its next row, so row numbers
 * taken before the drop may need clamping. Closing the window asks about whatever is still
 * pending.
 */
#include "CustomerForm.h"

#include "CustomerDatabase.h"
#include <zunel/FieldDelegate.h>
#include <zunel/KMText.h>
#include <zunel/QVTextArea.h>

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QVBoxLayout>

using KMTextBox::KMText;
using QVTextMultiline::QVTextArea;

namespace {

// Makes a field owned by `parent`. initProperties() runs before the setters, so the kind and
// length given here have the last word.
KMText *newField(QWidget *parent, KMText::qvDataTypes kind, qint32 maxLength = 0)
{
    auto *field = new KMText(parent);
    field->initProperties();
    field->setZDataType(kind);
    field->setMaxLength(maxLength);
    return field;
}

} // namespace

CustomerForm::CustomerForm(const QString &connectionName, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Clientes"));

    m_model = CustomerDatabase::newModel(connectionName, this);

    m_name = newField(this, KMText::qvString, 80);
    m_taxId = newField(this, KMText::qvAlfaNumeric, 9);
    m_birthDate = newField(this, KMText::qvDate);
    m_creditLimit = newField(this, KMText::qvCurrency);
    m_creditLimit->setZDecimalPlaces(2);
    m_creditLimit->setAlignment(ControlKit::vbRightJustify);
    m_notes = new QVTextArea(this);
    m_notes->initProperties();
    m_notes->setMinimumHeight(m_notes->sizeHint().height()); // a few lines

    // Each & marks an Alt shortcut, and QFormLayout ties the label to its field. The rows and
    // buttons use N, I, F, L, O, A, S, U and G, so a new text needs another letter: a shared one
    // would be ambiguous.
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Nombre:"), m_name);
    fields->addRow(QStringLiteral("N&IF:"), m_taxId);
    fields->addRow(QStringLiteral("&Fecha de nacimiento:"), m_birthDate);
    fields->addRow(QStringLiteral("&Límite de crédito:"), m_creditLimit);
    fields->addRow(QStringLiteral("N&otas:"), m_notes);

    m_previous = new QPushButton(QStringLiteral("&Anterior"), this);
    m_next = new QPushButton(QStringLiteral("&Siguiente"), this);
    auto *add = new QPushButton(QStringLiteral("N&uevo"), this);
    auto *saveButton = new QPushButton(QStringLiteral("&Guardar"), this);
    m_previous->setObjectName(QStringLiteral("previous"));
    m_next->setObjectName(QStringLiteral("next"));
    add->setObjectName(QStringLiteral("add"));
    saveButton->setObjectName(QStringLiteral("save"));
    m_position = new QLabel(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_position, 1, Qt::AlignCenter);
    buttons->addWidget(add);
    buttons->addWidget(saveButton);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(m_model);
    // setItemDelegate() takes no ownership, so the mapper is also made the delegate's parent.
    m_mapper->setItemDelegate(new ControlKit::FieldDelegate(m_mapper));
    // Columns are found by name, so their order in the table does not matter.
    m_mapper->addMapping(m_name, m_model->fieldIndex(QStringLiteral("name")));
    m_mapper->addMapping(m_taxId, m_model->fieldIndex(QStringLiteral("tax_id")));
    m_mapper->addMapping(m_birthDate, m_model->fieldIndex(QStringLiteral("birth_date")));
    m_mapper->addMapping(m_creditLimit, m_model->fieldIndex(QStringLiteral("credit_limit")));
    m_mapper->addMapping(m_notes, m_model->fieldIndex(QStringLiteral("notes")));

    connect(m_previous, &QPushButton::clicked, this, &CustomerForm::showPrevious);
    connect(m_next, &QPushButton::clicked, this, &CustomerForm::showNext);
    connect(add, &QPushButton::clicked, this, &CustomerForm::addCustomer);
    connect(saveButton, &QPushButton::clicked, this, &CustomerForm::save);
    connect(m_mapper, &QDataWidgetMapper::currentIndexChanged, this, &CustomerForm::updatePosition);
    // This fires when a value reaches the model, not at each key typed in a field.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CustomerForm::updateStatus);

    // An empty table still gets a row to type in. Left empty, it is no unsaved change, so the form
    // can be closed without a question.
    if (m_model->rowCount() == 0)
        appendEmptyCustomer();
    else
        m_mapper->toFirst();
    updatePosition();
}

CustomerForm::~CustomerForm() = default;

bool CustomerForm::showPrevious()
{
    return moveTo(m_mapper->currentIndex() - 1);
}

bool CustomerForm::showNext()
{
    return moveTo(m_mapper->currentIndex() + 1);
}

// Dropping before appending keeps a single empty customer: with three saved and an empty fourth,
// the fourth is removed and a new one takes row 3 again.
bool CustomerForm::addCustomer()
{
    if (!acceptShownCustomer())
        return false;
    CustomerDatabase::dropEmptyNewCustomers(*m_model);
    appendEmptyCustomer();
    return true;
}

bool CustomerForm::save()
{
    if (!acceptShownCustomer())
        return false;
    // Remembered now, because both the drop and the model's reload after a successful submit can
    // lose the mapper's row.
    const int row = m_mapper->currentIndex();
    CustomerDatabase::dropEmptyNewCustomers(*m_model);
    if (!m_model->submitAll()) {
        m_status->setText(
            QStringLiteral("No se han podido guardar los cambios. La base de datos responde: %1")
                .arg(m_model->lastError().databaseText()));
        return false;
    }
    // The remembered row may be gone: saving from an empty new customer at row 4 leaves rows 0 to
    // 3, and qBound gives 3. With no rows left, a new empty customer is shown instead.
    if (m_model->rowCount() == 0)
        appendEmptyCustomer();
    else
        m_mapper->setCurrentIndex(qBound(0, row, m_model->rowCount() - 1));
    updatePosition();
    // Replaces the notice of unsaved changes, which updateStatus() never clears itself.
    m_status->setText(QStringLiteral("Guardado."));
    return true;
}

bool CustomerForm::hasUnsavedChanges() const
{
    return CustomerDatabase::hasUnsavedChanges(*m_model);
}

void CustomerForm::closeEvent(QCloseEvent *event)
{
    m_mapper->submit(); // the field being edited counts too
    if (!hasUnsavedChanges()) {
        event->accept();
        return;
    }
    QMessageBox question(QMessageBox::Question, windowTitle(),
                         QStringLiteral("Hay cambios sin guardar. ¿Desea guardarlos antes de "
                                        "cerrar?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.button(QMessageBox::Save)->setText(QStringLiteral("&Guardar"));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("&Descartar"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    question.setDefaultButton(QMessageBox::Save);
    // Esc or closing the box counts as Cancel, so the form stays open.
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Save:
        // save() can still refuse the shown customer or fail in the database; the window then
        // stays open with the edits.
        if (save())
            event->accept();
        else
            event->ignore();
        break;
    case QMessageBox::Discard:
        m_model->revertAll();
        event->accept();
        break;
    default:
        event->ignore();
    }
}

// Puts the field being edited into the model and checks the customer shown;
// false, once the user has been told why, when it cannot be left as it is.
bool CustomerForm::acceptShownCustomer()
{
    // Submitted before the checks, so the other fields are already in the model when one is
    // refused.
    m_mapper->submit();
    // The delegate writes no input that is not acceptable: the table keeps
    // what it had, and the user is told before the customer is left.
    if (!m_birthDate->hasAcceptableInput()) {
        warn(QStringLiteral("La fecha de nacimiento escrita no es una fecha válida, y el campo "
                            "muestra %1 en su lugar. Escriba la fecha correcta (día/mes/año) o "
                            "deje el campo en blanco.")
                 .arg(m_birthDate->Text()));
        // Set after warn() returns, since the message box holds the focus while it is open.
        m_birthDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!m_creditLimit->hasAcceptableInput()) {
        warn(QStringLiteral("El límite de crédito %1 no es un importe válido. Escriba un importe "
                            "de hasta 15 cifras o deje el campo en blanco.")
                 .arg(m_creditLimit->Text()));
        m_creditLimit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Goes to `row`, clamped after the drop: Next from the last of three customers asks for row 3 and
// stays at 2. False, without moving, when the shown customer is refused.
bool CustomerForm::moveTo(int row)
{
    if (!acceptShownCustomer())
        return false;
    CustomerDatabase::dropEmptyNewCustomers(*m_model);
    m_mapper->setCurrentIndex(qBound(0, row, m_model->rowCount() - 1));
    updatePosition();
    return true;
}

void CustomerForm::appendEmptyCustomer()
{
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    m_mapper->setCurrentIndex(row);
    updatePosition();
    m_name->setFocus(Qt::OtherFocusReason);
}

// Blocks until the user closes the box; the text remains in the status label afterwards.
void CustomerForm::warn(const QString &text)
{
    m_status->setText(text);
    QMessageBox warning(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    warning.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    warning.exec();
}

// Rows count from 0 and the text from 1: row 0 of three reads "Cliente 1 de 3". The total includes
// a new customer not saved yet. Methods that add or drop rows call this too, as the total changes
// with them.
void CustomerForm::updatePosition()
{
    const int row = m_mapper->currentIndex();
    m_position->setText(QStringLiteral("Cliente %1 de %2").arg(row + 1).arg(m_model->rowCount()));
    m_previous->setEnabled(row > 0);
    m_next->setEnabled(row + 1 < m_model->rowCount());
}

// With nothing pending the label is left alone, so an earlier message survives.
void CustomerForm::updateStatus()
{
    if (hasUnsavedChanges())
        m_status->setText(QStringLiteral("Hay cambios sin guardar."));
}
