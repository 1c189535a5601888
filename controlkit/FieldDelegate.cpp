#include "FieldDelegate.h"

#include "StoredValue_p.h"

#include <QMetaProperty>
#include <QWidget>

namespace ControlKit {

namespace {

// What an editor held once given the model's value, and whether the user
// has edited it since: a field nobody edited is no change, whatever its
// control made of the value (an empty number field shows 0 once left).
// A child of the editor, so that it goes with it.
class EditWatch : public QObject
{
    Q_OBJECT

public:
    EditWatch(QWidget &editor, const FieldDelegate &delegate)
        : QObject(&editor), delegate(&delegate)
    {
        // Editors without the signal count as edited: their value decides.
        edited = editor.metaObject()->indexOfSignal("textEdited(QString)") < 0 ||
                 !connect(&editor, SIGNAL(textEdited(QString)), this, SLOT(markEdited()));
        watchesEdits = !edited;
    }

    // The watch `delegate` keeps on `editor`, if any.
    static EditWatch *of(const QWidget &editor, const FieldDelegate &delegate)
    {
        for (QObject *child : editor.children()) {
            auto *watch = qobject_cast<EditWatch *>(child);
            if (watch && watch->delegate == &delegate)
                return watch;
        }
        return nullptr;
    }

    void given(const QVariant &value)
    {
        givenValue = value;
        edited = !watchesEdits;
    }

    const FieldDelegate *const delegate;
    QVariant givenValue;
    bool watchesEdits = false;
    bool edited = true;

public Q_SLOTS:
    void markEdited() { edited = true; }
};

// False only for an editor that says its input is not acceptable.
bool holdsAcceptableInput(const QWidget &editor)
{
    const QVariant acceptable = editor.property("acceptableInput");
    return !acceptable.isValid() || acceptable.toBool();
}

// What an editor's USER property takes for a model's NULL.
QVariant emptyValueOf(const QMetaProperty &user)
{
    if (user.metaType() == QMetaType::fromType<QVariant>())
        return {};
    return QVariant(user.metaType());
}

} // namespace

FieldDelegate::FieldDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

FieldDelegate::~FieldDelegate() = default;

void FieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (!user.isValid()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant stored = index.data(Qt::EditRole);
    user.write(editor, StoredValue::isEmpty(stored) ? emptyValueOf(user) : stored);
    EditWatch *watch = EditWatch::of(*editor, *this);
    if (!watch)
        watch = new EditWatch(*editor, *this);
    watch->given(user.read(editor));
}

void FieldDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    if (!user.isValid()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The model keeps its value; the editor shows what the user has to put right.
    if (!holdsAcceptableInput(*editor))
        return;
    const QVariant now = user.read(editor);
    EditWatch *watch = EditWatch::of(*editor, *this);
    if (watch && (!watch->edited || StoredValue::isSame(now, watch->givenValue)))
        return;
    const QVariant stored = model->data(index, Qt::EditRole);
    if (StoredValue::isSame(now, stored))
        return;
    if (model->setData(index, StoredValue::inStoredForm(now, stored), Qt::EditRole) && watch)
        watch->given(now);
}

} // namespace ControlKit

#include "FieldDelegate.moc"
