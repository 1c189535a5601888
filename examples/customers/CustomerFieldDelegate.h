#pragma once

// Writes a bound field back to the customers' table only when its value
// changed, in the form the table stores: a date as its ISO text ("1980-05-17",
// as SQLite keeps it), and an empty text over a field that has none as no
// change. So a customer merely looked at is never an unsaved change. A field
// whose text has no value is left for the form to refuse.

#include <QItemDelegate>

class CustomerFieldDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};
