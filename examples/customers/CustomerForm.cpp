#include "CustomerForm.h"

#include "CustomerDatabase.h"
#include <zunel/KMText.h>
#include <zunel/QVTextArea.h>

#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlTableModel>
#include <QVBoxLayout>

using KMTextBox::KMText;
using QVTextMultiline::QVTextArea;

namespace {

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

    m_model = new QSqlTableModel(this, QSqlDatabase::database(connectionName));
    m_model->setTable(CustomerDatabase::kTable);
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_model->setSort(m_model->fieldIndex(QStringLiteral("id")), Qt::AscendingOrder);
    m_model->select();

    m_name = newField(this, KMText::qvString, 80);
    m_taxId = newField(this, KMText::qvAlfaNumeric, 9);
    m_birthDate = newField(this, KMText::qvDate);
    m_creditLimit = newField(this, KMText::qvCurrency);
    m_creditLimit->setZDecimalPlaces(2);
    m_creditLimit->setAlignment(ControlKit::vbRightJustify);
    m_notes = new QVTextArea(this);
    m_notes->initProperties();
    m_notes->setMinimumHeight(m_notes->sizeHint().height() * 4);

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
    m_position = new QLabel(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_position, 1, Qt::AlignCenter);
    buttons->addWidget(add);
    buttons->addWidget(saveButton);

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setModel(m_model);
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

    if (m_model->rowCount() == 0)
        addCustomer();
    else
        m_mapper->toFirst();
    updatePosition();
}

CustomerForm::~CustomerForm() = default;

void CustomerForm::showPrevious()
{
    m_mapper->toPrevious();
}

void CustomerForm::showNext()
{
    m_mapper->toNext();
}

void CustomerForm::addCustomer()
{
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    m_mapper->setCurrentIndex(row);
    m_name->setFocus(Qt::OtherFocusReason);
}

bool CustomerForm::save()
{
    // The field being edited counts too, although the user has not left it.
    m_mapper->submit();
    const int row = m_mapper->currentIndex();
    if (!m_model->submitAll()) {
        m_status->setText(
            QStringLiteral("No se ha podido guardar: %1").arg(m_model->lastError().text()));
        return false;
    }
    m_mapper->setCurrentIndex(qMin(row, m_model->rowCount() - 1));
    m_status->setText(QStringLiteral("Guardado."));
    return true;
}

void CustomerForm::updatePosition()
{
    const int row = m_mapper->currentIndex();
    m_position->setText(QStringLiteral("Cliente %1 de %2").arg(row + 1).arg(m_model->rowCount()));
    m_previous->setEnabled(row > 0);
    m_next->setEnabled(row + 1 < m_model->rowCount());
}
