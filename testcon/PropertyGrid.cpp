// The grid's rows and in-place editors stay together, as every editor
// commits through the row it edits. Value texts are in ValueText, the
// colour, font and picture pickers in PropertyPickers.

#include "PropertyGrid.h"

#include "BooleanText.h"

#include "Control.h"
#include "ControlError.h"
#include "ControlMetadata.h"
#include "OleColor.h"
#include "PropertyPickers.h"
#include "RefusalText.h"
#include "ValueText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

using ZunelCore::ControlError;
using TestContainer::ValueText::Kind;

namespace TestContainer {

namespace {

// The values are the column numbers of the table, which the constructor makes with two columns;
// names stay as rebuild() sets them, while readRow() rewrites the value cell.
enum Column
{
    NameColumn,
    ValueColumn,
};

// Placeholders shown in place of a value that was not read. readRow() leaves such a row
// unreadable, and compares the text with kReadOnDemand to choose the tool tip.
const QString kRunTimeOnly = QStringLiteral("(solo en tiempo de ejecución)");
const QString kReadOnDemand = QStringLiteral("(doble clic para leer)");

// The error a host would raise for a text the grid cannot read, as shown.
QString problemText(const ValueText::Converted &converted, const QString &name)
{
    // 53 and 481 concern the picture file, so their message names the file; other numbers become a
    // ControlError about the property and share the wording of a setter's refusal.
    switch (converted.error) {
    case 53:
        return QStringLiteral("Error 53: No se encontró el archivo (%1)").arg(converted.file);
    case 481:
        return QStringLiteral("Error 481: La imagen no es válida (%1)").arg(converted.file);
    default:
        return refusalText(ControlError(ControlError::Number(converted.error), name));
    }
}

// The grid's drop-down editor. A choice from its open list is the whole
// edit, as in any drop-down. In the closed box the arrows, first letters and
// the wheel only step through the choices, and Return applies the one
// reached, as the other editors' Return does: stepping through a data kind
// must not apply each kind on the way (each clears what the last allowed).
class ChoiceBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // True while a key or the wheel steps through the closed box.
    bool isStepping() const { return m_stepping; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // QComboBox emits activated() from inside this handler, so the flag is up when the
        // delegate's slot looks at it, and the rollback restores it on leaving. Keys typed in the
        // open list go to the list and do not pass here.
        const QScopedValueRollback stepping(m_stepping, true);
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const QScopedValueRollback stepping(m_stepping, true);
        QComboBox::wheelEvent(event);
    }

private:
    bool m_stepping = false;
};

// The in-place editors (combo boxes and line edits) come from the grid; the
// delegate only hands them over and commits through the grid, never by
// writing into the table.
class ValueDelegate : public QStyledItemDelegate
{
public:
    // Set by the grid's constructor and called without a check, so all three must be in place
    // before the first editor opens. Rows are table rows, which are also indexes into
    // Private::rows.
    std::function<QWidget *(QWidget *parent, int row)> create;
    std::function<void(QWidget *editor, int row)> load;
    std::function<void(QWidget *editor, int row)> commit;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        QWidget *editor = create(parent, index.row());
        if (auto *choice = dynamic_cast<ChoiceBox *>(editor)) {
            // A choice from the list is the whole edit: commit it at once.
            auto *self = const_cast<ValueDelegate *>(this);
            // activated() comes from the user and not from setCurrentIndex(), so loading the
            // editor does not commit it. The const_cast is needed because createEditor() is const
            // while emitting the delegate's signals is not.
            QObject::connect(choice, &QComboBox::activated, self, [self, choice] {
                if (choice->isStepping())
                    return;
                // commitData makes the view call setModelData(), which reads the box, so it has to
                // come before closeEditor.
                Q_EMIT self->commitData(choice);
                Q_EMIT self->closeEditor(choice);
            });
        }
        return editor;
    }

    // Values stay on one line (elided, whole in the tool tip).
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::WrapText;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        load(editor, index.row());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        // The model is left alone: the commit sets the control's property, and the cell changes
        // when the grid reads the property back. A refused value therefore does not stay in the
        // table.
        commit(editor, index.row());
    }
};

// F2, Enter and Return on the table edit the current row's value (or read
// a read-only one).
class EditKeyFilter : public QObject
{
public:
    std::function<void()> activate;

    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *table = qobject_cast<QAbstractItemView *>(watched);
        // With an editor open on the current cell, Return and F2 belong to that editor, so the
        // filter lets them through.
        if (event->type() != QEvent::KeyPress || !table ||
            table->indexWidget(table->currentIndex()))
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_F2 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        activate();
        // Swallows the key, so the table does not act on it a second time.
        return true;
    }
};

} // namespace

// The grid's state and the work behind its public methods. An index here is both a position in
// rows and a table row, and rowOf gives it for a property name; rebuild() renews all three
// together, so they must not be changed apart. It is held by shared_ptr so that callbacks can hold
// it weakly and a picker can keep it alive.
struct PropertyGrid::Private
{
    struct Row
    {
        QMetaProperty property;
        QString name;
        Kind kind = Kind::Other;
        QString help;
        QVariant value;   // the last value read
        QString editText; // what an in-place editor starts with
        // True after a getter ran without a refusal; false while the cell shows a placeholder or
        // an error.
        bool readable = false;
        bool readNow = false; // a read-only property the user asked for
    };

    PropertyGrid *q = nullptr;
    QTableWidget *table = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *helpLabel = nullptr;
    QLabel *errorLabel = nullptr;
    ValueDelegate *delegate = nullptr;
    // Turns null by itself when the control is destroyed, so it is tested before use wherever
    // foreign code may have run in between.
    QPointer<ControlKit::Control> control;
    QMetaObject::Connection destroyedConnection;
    // Connections to the notify signals of the shown control, kept so that setControl() can undo
    // them before it follows another one.
    QList<QMetaObject::Connection> notifyConnections;
    QList<Row> rows;
    QHash<QString, int> rowOf;
    QString error;

    // Colours, fonts and pictures open a picker from activate(); the remaining kinds get an editor
    // inside the cell.
    bool inPlace(const Row &row) const
    {
        return row.kind != Kind::Color && row.kind != Kind::Font && row.kind != Kind::Picture;
    }

    // A row whose last read failed is not editable from the grid, as there is no value to start
    // from. setPropertyText() and setPropertyValue() do not ask this; they go by checkWritable().
    bool editable(const Row &row) const
    {
        return control && row.property.isWritable() && row.readable;
    }

    void rebuild();
    void readRow(int index);
    void readAll();
    void showError(const QString &text);
    void showTitle(const QString &name);
    void showHelp(int index);
    ValueText::Converted convert(const Row &row, const QString &text) const;
    bool write(int index, const QVariant &value);
    bool checkWritable(const QString &name, int *index);

    QWidget *createEditor(QWidget *parent, int index);
    void loadEditor(QWidget *editor, int index);
    void commitEditor(QWidget *editor, int index);
    void activate(int index);
    void editColor(int index);
    void editFont(int index);
    void editPicture(int index);
    QPoint menuPosition(int index) const;
};

// Makes one row for each property of the control's class, with names and help but no values;
// readAll() has to follow to fill them. Without a control it leaves the grid empty.
void PropertyGrid::Private::rebuild()
{
    rows.clear();
    rowOf.clear();
    table->clearContents();
    table->setRowCount(0);
    if (!control)
        return;
    const QMetaObject &meta = *control->metaObject();
    for (const QString &name : ControlKit::ControlMetadata::properties(meta)) {
        Row row;
        row.property = meta.property(meta.indexOfProperty(name.toLatin1().constData()));
        row.name = name;
        row.kind = ValueText::kindOf(row.property.metaType(), QLatin1StringView(row.property.name()));
        row.help = ControlKit::ControlMetadata::helpString(meta, name);
        rowOf.insert(name, int(rows.size()));
        rows.append(row);
    }
    table->setRowCount(int(rows.size()));
    // Both items are created for each row here because readRow() and valueText() use the value
    // item without testing for null.
    for (int index = 0; index < rows.size(); ++index) {
        const Row &row = rows[index];
        auto *nameItem = new QTableWidgetItem(row.name);
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        nameItem->setToolTip(row.help);
        auto *valueItem = new QTableWidgetItem;
        table->setItem(index, NameColumn, nameItem);
        table->setItem(index, ValueColumn, valueItem);
    }
}

// Reads one property and redraws its cell. The value, edit text and readable mark are reset first,
// so a failed or skipped read leaves nothing of the previous one behind.
void PropertyGrid::Private::readRow(int index)
{
    Row &row = rows[index];
    QTableWidgetItem *item = table->item(index, ValueColumn);
    QString text;
    QIcon icon;
    bool failed = false;
    row.value = QVariant();
    row.editText.clear();
    row.readable = false;
    // Read-only properties are run-time values whose getters act: hwnd
    // makes the text box a native window for good (over the design
    // overlay) and FormattedText turns a number kind's empty text into
    // "0". So they are read only when asked, never by a refresh.
    if (!row.property.isWritable() && !control->userMode()) {
        text = kRunTimeOnly;
    } else if (!row.property.isWritable() && !row.readNow) {
        text = kReadOnDemand;
    } else {
        // The control keeps its last error, so an old one is cleared first; what lastError() gives
        // after the read then belongs to this getter.
        control->clearError();
        row.value = row.property.read(control);
        if (const ControlError refused = control->lastError()) {
            text = refusalText(refused);
            failed = true;
        }
    }
    // Text is still empty here only if neither a placeholder nor a refusal was put in it, so it
    // doubles as the mark of a successful read.
    row.readable = text.isEmpty();

    if (row.readable) {
        const QVariant &value = row.value;
        text = ValueText::textOf(value, row.kind, row.property.enumerator());
        switch (row.kind) {
        case Kind::Color:
            if (const auto shown = ControlKit::toQColor(value.value<quint32>(), control->palette()))
                icon = PropertyPickers::swatch(*shown);
            // Editing starts with the part before the first space: from "&H80000005& (name)" the
            // editor text would be "&H80000005&".
            row.editText = text.section(u' ', 0, 0);
            break;
        case Kind::Picture:
            if (text != ValueText::noPictureText()) {
                const QPixmap picture = value.metaType().id() == QMetaType::QImage
                                            ? QPixmap::fromImage(value.value<QImage>())
                                            : value.value<QPixmap>();
                icon = QIcon(picture.scaled(16, 16, Qt::KeepAspectRatio));
            }
            break;
        case Kind::Text:
            // A multi-line text keeps to its row: its line breaks show as ↵.
            row.editText = text;
            // The pair goes first, or its two characters would be replaced one by one: "a\r\nb"
            // must show as "a↵b", not "a↵↵b". editText was taken before this and keeps the real
            // line breaks, so the arrows do not reach the property.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
            text.replace(u'\n', u'↵');
            text.replace(u'\r', u'↵');
            break;
        default:
            break;
        }
        // Kinds that set no edit text of their own start from the text shown, which is also what
        // commitEditor() compares with to detect an unchanged value.
        if (row.editText.isEmpty())
            row.editText = text;
    }

    item->setText(text);
    item->setIcon(icon);
    item->setToolTip(text == kReadOnDemand
                         ? QStringLiteral("Se lee al pedirlo (doble clic, F2 o Intro): "
                                          "leerla puede cambiar el control.")
                         : text);
    // The table opens an editor only on an item with the editable flag, so editItem() in
    // activate() depends on it. The kinds with a picker go without it, though their properties can
    // be changed.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(row) && inPlace(row))
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    // The colour is set again on each read, since a row can go from failed to readable: dark red
    // for an error, the disabled text colour for a read-only property, the normal one otherwise.
    if (failed)
        item->setForeground(QColor(Qt::red).darker(120));
    else if (!row.property.isWritable())
        item->setForeground(q->palette().color(QPalette::Disabled, QPalette::Text));
    else
        item->setForeground(q->palette().color(QPalette::Active, QPalette::Text));
}

void PropertyGrid::Private::readAll()
{
    if (!control)
        return;
    for (int index = 0; index < rows.size(); ++index)
        readRow(index);
    // Values read best on one line: widen their column up to a limit, never
    // narrowing what the user chose.
    int wanted = 0;
    for (int index = 0; index < rows.size(); ++index) {
        const QTableWidgetItem *item = table->item(index, ValueColumn);
        // An icon counts with 8 pixels beside it and each cell with 24 to spare: a 300 pixel text
        // with a 16 pixel icon wants 300 + 24 + 24 = 348. A 400 pixel text would want more than
        // the limit and gets 360.
        const int icon = item->icon().isNull() ? 0 : table->iconSize().width() + 8;
        wanted = qMax(wanted, table->fontMetrics().horizontalAdvance(item->text()) + icon + 24);
    }
    wanted = qMin(wanted, 360);
    if (wanted > table->columnWidth(ValueColumn))
        table->setColumnWidth(ValueColumn, wanted);
}

void PropertyGrid::Private::showTitle(const QString &name)
{
    if (!control) {
        titleLabel->setText(QStringLiteral("Ningún control seleccionado"));
        return;
    }
    // Drops the namespaces: a class "A::B" shown under the name "Text1" gives the title "Text1
    // (B)".
    const QString className =
        QString::fromLatin1(control->metaObject()->className()).section(QStringLiteral("::"), -1);
    titleLabel->setText(name.isEmpty() ? className
                                       : QStringLiteral("%1 (%2)").arg(name, className));
}

void PropertyGrid::Private::showHelp(int index)
{
    // Callers pass -1 to clear the panel, and the table reports -1 when no cell is current.
    if (index < 0 || index >= rows.size()) {
        helpLabel->clear();
        return;
    }
    const Row &row = rows[index];
    // The label is rich text, so name and help are escaped; a "<" in a help string would otherwise
    // be read as markup.
    helpLabel->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(row.name.toHtmlEscaped(), row.help.toHtmlEscaped()));
}

// An empty text clears the error and hides its label, so the table gets the space back. The text
// is kept for errorText().
void PropertyGrid::Private::showError(const QString &text)
{
    error = text;
    errorLabel->setText(text);
    errorLabel->setVisible(!text.isEmpty());
}

// Does not touch the control: the result rests on the property's type, the row's kind and the
// value last read.
ValueText::Converted PropertyGrid::Private::convert(const Row &row, const QString &text) const
{
    return ValueText::fromText(text, row.property.metaType(), row.kind, row.property.enumerator(),
                               row.value.value<QFont>());
}

// Common gate of both setters. It shows the reason for a refusal itself and fills *index only when
// it returns true, so callers must not use the index after false.
bool PropertyGrid::Private::checkWritable(const QString &name, int *index)
{
    if (!control) {
        showError(QStringLiteral("No hay ningún control seleccionado."));
        return false;
    }
    const auto found = rowOf.constFind(name);
    if (found == rowOf.constEnd()) {
        showError(QStringLiteral("El control no tiene la propiedad %1.").arg(name));
        return false;
    }
    if (!rows[*found].property.isWritable()) {
        showError(QStringLiteral("La propiedad %1 es de solo lectura.").arg(name));
        return false;
    }
    *index = *found;
    return true;
}

// Last step of every edit: runs the setter, then shows either its refusal or the new state of the
// whole grid. The index must come from checkWritable(), as neither it nor the control is tested
// here. The name is copied so that it holds even if rows are rebuilt meanwhile.
bool PropertyGrid::Private::write(int index, const QVariant &value)
{
    const QString name = rows[index].name;
    QString failed;
    control->clearError();
    // Two kinds of failure: write() returns false when the value does not fit the property's type,
    // while a setter that refuses the value can tell so only through the control's last error.
    if (!rows[index].property.write(control, value))
        failed = refusalText(ControlError(ControlError::TypeMismatch, name));
    else if (const ControlError refused = control->lastError())
        failed = refusalText(refused);
    if (!failed.isEmpty()) {
        // The message is shown first, then the row is read again so that its cell shows what the
        // control really holds.
        showError(failed);
        if (control)
            readRow(index);
        return false;
    }
    showError(QString());
    // One property can change others (the data kind clears the decimals).
    readAll();
    // Emitted after the grid has been read again, so a receiver that asks for valueText() gets the
    // new texts. Failed edits do not emit it.
    Q_EMIT q->propertyEdited(name);
    return true;
}

QWidget *PropertyGrid::Private::createEditor(QWidget *parent, int index)
{
    const Row &row = rows[index];
    // Flags and enumerations without names (no Q_ENUM) take a line edit.
    const QMetaEnum enumerator = row.property.enumerator();
    // A flag value may combine several members, which a single choice could not show, so flags are
    // typed as text.
    if (row.kind == Kind::Boolean ||
        (row.kind == Kind::Enumeration && !enumerator.isFlag() && enumerator.keyCount() > 0)) {
        auto *combo = new ChoiceBox(parent);
        if (row.kind == Kind::Boolean) {
            combo->addItems({trueText(), falseText()});
        } else {
            for (int i = 0; i < enumerator.keyCount(); ++i)
                combo->addItem(QString::fromLatin1(enumerator.key(i)));
        }
        return combo;
    }
    auto *edit = new QLineEdit(parent);
    // Leaves room for any 64-bit number in decimal: -9223372036854775808 has 20 characters.
    if (row.kind == Kind::Integer)
        edit->setMaxLength(24);
    return edit;
}

void PropertyGrid::Private::loadEditor(QWidget *editor, int index)
{
    const Row &row = rows[index];
    // The choice is found by text, so the entries made in createEditor() must be spelled as
    // ValueText::textOf() writes them. ChoiceBox has no Q_OBJECT, but the cast to its base
    // QComboBox works.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(combo->findText(row.editText));
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(row.editText);
}

// Takes the text from either sort of editor and hands it to setPropertyText(), so a typed value
// passes the same checks and messages as one set by code. An editor whose row no longer exists is
// ignored.
void PropertyGrid::Private::commitEditor(QWidget *editor, int index)
{
    QString text;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        text = combo->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        text = edit->text();
    else
        return;
    // Closing an editor unchanged must not set (and report) the property.
    if (index >= rows.size() || text == rows[index].editText)
        return;
    q->setPropertyText(rows[index].name, text);
}

QPoint PropertyGrid::Private::menuPosition(int index) const
{
    // visualRect() is in viewport coordinates while menus open at a global point, hence the
    // mapping; the bottom left corner puts the menu just under the cell.
    const QRect cell = table->visualRect(table->model()->index(index, ValueColumn));
    return table->viewport()->mapToGlobal(cell.bottomLeft());
}

// Single way into editing, for the double click and the keys alike. The row may be -1 when the
// table has no current cell.
void PropertyGrid::Private::activate(int index)
{
    if (index < 0 || index >= rows.size() || !control)
        return;
    if (!rows[index].property.isWritable()) {
        if (control->userMode()) {
            // The mark is up for this one read, so the next refresh or notify signal shows the
            // placeholder again instead of running the getter unasked. In design mode nothing is
            // read.
            rows[index].readNow = true;
            readRow(index);
            rows[index].readNow = false;
        }
        return;
    }
    if (!editable(rows[index]))
        return;
    switch (rows[index].kind) {
    case Kind::Color:
        editColor(index);
        break;
    case Kind::Font:
        editFont(index);
        break;
    case Kind::Picture:
        editPicture(index);
        break;
    default:
        // The key or double click may have come from the name column, so the value cell is made
        // current before its editor opens.
        table->setCurrentCell(index, ValueColumn);
        table->editItem(table->item(index, ValueColumn));
        break;
    }
}

// Pickers run an event loop: the grid or its control may be gone when they
// return, hence the guards after each.
void PropertyGrid::Private::editColor(int index)
{
    const QPointer<PropertyGrid> alive(q);
    // keep holds this object until the function returns, even if the grid is deleted meanwhile,
    // and alive tells whether q can still be used. The name is copied because the index may be
    // stale by then; the setter looks it up again.
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;
    const auto color = PropertyPickers::pickColor(q, menuPosition(index),
                                                  rows[index].value.value<quint32>(),
                                                  control->palette());
    if (alive && color && control)
        q->setPropertyValue(name, QVariant::fromValue(*color));
}

void PropertyGrid::Private::editFont(int index)
{
    const QPointer<PropertyGrid> alive(q);
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;
    // The dialog starts from the font last read and gives a whole QFont, which goes to the
    // property as a value, not as text.
    const auto font = PropertyPickers::pickFont(q, rows[index].value.value<QFont>());
    if (alive && font && control)
        q->setPropertyValue(name, QVariant::fromValue(*font));
}

void PropertyGrid::Private::editPicture(int index)
{
    const QPointer<PropertyGrid> alive(q);
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;
    const auto picture = PropertyPickers::pickPicture(q, menuPosition(index));
    // The choice is a file path or the text for no picture, so it takes the text route, where a
    // missing or invalid file turns into error 53 or 481.
    if (alive && picture && control)
        q->setPropertyText(name, *picture);
}

PropertyGrid::PropertyGrid(QWidget *parent) : QWidget(parent), d(std::make_shared<Private>())
{
    // Set first, as the methods of Private reach the widget, its palette and its signal through q.
    d->q = this;
    d->titleLabel = new QLabel(this);
    d->titleLabel->setObjectName(QStringLiteral("controlShown"));
    QFont titleFont = d->titleLabel->font();
    titleFont.setBold(true);
    d->titleLabel->setFont(titleFont);

    d->table = new QTableWidget(0, 2, this);
    d->table->setHorizontalHeaderLabels({QStringLiteral("Propiedad"), QStringLiteral("Valor")});
    d->table->verticalHeader()->hide();
    // One line a property, as tight as the text allows.
    d->table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: a text height of 16 gives rows of 24 pixels.
    d->table->verticalHeader()->setDefaultSectionSize(d->table->fontMetrics().height() + 8);
    d->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts through activate(), which picks the editor per kind.
    d->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->table->setWordWrap(false);
    d->table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    d->table->horizontalHeader()->setStretchLastSection(true);

    // The children outlive d while QWidget's destructor deletes them: their
    // callbacks hold d weakly.
    const std::weak_ptr<Private> weak = d;
    // The filter and the delegate are children of the table and go with it, so they may still be
    // called after d has gone; each callback then finds an empty pointer and does nothing.
    auto *keys = new EditKeyFilter(d->table);
    keys->activate = [weak] {
        if (const auto p = weak.lock())
            p->activate(p->table->currentRow());
    };
    d->table->installEventFilter(keys);

    d->delegate = new ValueDelegate(d->table);
    d->delegate->create = [weak](QWidget *parent, int row) -> QWidget * {
        const auto p = weak.lock();
        return p ? p->createEditor(parent, row) : nullptr;
    };
    d->delegate->load = [weak](QWidget *editor, int row) {
        if (const auto p = weak.lock())
            p->loadEditor(editor, row);
    };
    d->delegate->commit = [weak](QWidget *editor, int row) {
        if (const auto p = weak.lock())
            p->commitEditor(editor, row);
    };
    // The name column keeps the default delegate; its items lack the editable flag.
    d->table->setItemDelegateForColumn(ValueColumn, d->delegate);

    // The column is ignored: a double click on the name edits the value too.
    connect(d->table, &QTableWidget::cellDoubleClicked, this, [weak](int row, int) {
        if (const auto p = weak.lock())
            p->activate(row);
    });
    connect(d->table, &QTableWidget::currentCellChanged, this, [weak](int row) {
        if (const auto p = weak.lock())
            p->showHelp(row);
    });

    // The help of the current property in a panel below the grid, as in Qt
    // Designer, so that the grid keeps one line a property.
    d->helpLabel = new QLabel(this);
    d->helpLabel->setObjectName(QStringLiteral("propertyHelp"));
    d->helpLabel->setTextFormat(Qt::RichText);
    d->helpLabel->setWordWrap(true);
    d->helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->helpLabel->setFrameShape(QFrame::StyledPanel);
    d->helpLabel->setMargin(4);
    // Fixed at four lines plus 10 pixels for margins and frame, 70 with a line spacing of 15, so
    // the table does not change size as the current property changes.
    d->helpLabel->setFixedHeight(4 * d->helpLabel->fontMetrics().lineSpacing() + 10);

    d->errorLabel = new QLabel(this);
    d->errorLabel->setObjectName(QStringLiteral("propertyError"));
    d->errorLabel->setWordWrap(true);
    d->errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette errorPalette = d->errorLabel->palette();
    // A label draws its text with WindowText; the red is the same as that of a value that could
    // not be read.
    errorPalette.setColor(QPalette::WindowText, QColor(Qt::red).darker(120));
    d->errorLabel->setPalette(errorPalette);
    d->errorLabel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->titleLabel);
    layout->addWidget(d->table, 1);
    layout->addWidget(d->errorLabel);
    layout->addWidget(d->helpLabel);
    // No control is set yet, so this shows the text for an empty grid.
    d->showTitle(QString());
}

// Switches the grid to another control, or to none. The old connections go first, so that the
// previous control can no longer change the rows; then the rows are built, read, and followed
// through the new control's notify signals.
void PropertyGrid::setControl(ControlKit::Control *control, const QString &name)
{
    disconnect(d->destroyedConnection);
    for (const QMetaObject::Connection &connection : std::as_const(d->notifyConnections))
        disconnect(connection);
    d->notifyConnections.clear();
    d->control = control;
    if (control) {
        const std::weak_ptr<Private> weak = d;
        // When the control dies, its rows must go at once, as their properties can no longer be
        // read. With the pointer null, rebuild() just empties the table and showTitle() says that
        // nothing is selected.
        d->destroyedConnection = connect(control, &QObject::destroyed, this, [weak] {
            if (const auto p = weak.lock()) {
                p->control = nullptr;
                p->rebuild();
                p->showTitle(QString());
                p->showHelp(-1);
            }
        });
    }
    // An error belongs to the control it came from and must not stay on show for the next one.
    d->showError(QString());
    d->rebuild();
    d->showTitle(name);
    d->showHelp(-1);
    d->readAll();
    // Values change at run time without a report to the site (typed text,
    // text formatted on leaving): the grid follows the notify signals.
    if (control) {
        // The notify signals are known only at run time as QMetaMethod, and that form of connect()
        // needs the slot as a QMetaMethod too. The slot is looked up by its text, so renaming it
        // means changing the string here.
        const QMetaMethod follow =
            staticMetaObject.method(staticMetaObject.indexOfSlot("readNotifiedProperty()"));
        for (const Private::Row &row : std::as_const(d->rows)) {
            if (row.property.hasNotifySignal())
                d->notifyConnections.append(
                    connect(control, row.property.notifySignal(), this, follow));
        }
    }
}

void PropertyGrid::readNotifiedProperty()
{
    // Ignores a signal from any object but the control now shown; its signal index would mean
    // nothing for these rows.
    if (sender() != d->control)
        return;
    const int signal = senderSignalIndex();
    // Does not stop at the first match, as several properties may share one notify signal. For a
    // read-only property readRow() shows just the placeholder, so a signal does not set off its
    // getter.
    for (int index = 0; index < d->rows.size(); ++index) {
        if (d->rows[index].property.notifySignalIndex() == signal)
            d->readRow(index);
    }
}

ControlKit::Control *PropertyGrid::control() const
{
    return d->control;
}

// Keeps the rows and reads their values again; after a change of design or run mode this also
// renews placeholders and edit flags.
void PropertyGrid::refresh()
{
    if (!d->control) {
        d->rebuild();
        return;
    }
    d->readAll();
}

bool PropertyGrid::setPropertyText(const QString &name, const QString &text)
{
    int index = -1;
    if (!d->checkWritable(name, &index))
        return false;
    const ValueText::Converted converted = d->convert(d->rows[index], text);
    // A text that does not convert never reaches the setter. The row is read again so that its
    // cell shows the control's present value beside the error.
    if (converted.error != 0) {
        d->showError(problemText(converted, name));
        d->readRow(index);
        return false;
    }
    return d->write(index, converted.value);
}

bool PropertyGrid::setPropertyValue(const QString &name, const QVariant &value)
{
    int index = -1;
    if (!d->checkWritable(name, &index))
        return false;
    const Private::Row &row = d->rows[index];
    const QMetaType type = row.property.metaType();
    // A value of the exact type needs no conversion and goes straight to the setter.
    if (value.metaType() == type)
        return d->write(index, value);
    // A text for a property of another type is read as if typed in the grid, so "Verdadero" works
    // for a Boolean.
    if (value.metaType().id() == QMetaType::QString)
        return setPropertyText(name, value.toString());
    // Conversions that QVariant would not do, or not as the grid wants, come first; what still has
    // another type goes through convert() below. An int 5 for a double property, say, skips the
    // special cases and becomes 5.0 there.
    QVariant converted = value;
    if (row.kind == Kind::Color && value.metaType().id() == QMetaType::QColor) {
        converted = QVariant::fromValue(ControlKit::fromQColor(value.value<QColor>()));
    } else if (row.kind == Kind::Picture && value.metaType().id() == QMetaType::QImage) {
        converted = QVariant::fromValue(QPixmap::fromImage(value.value<QImage>()));
    } else if (row.kind == Kind::Enumeration && value.canConvert<qlonglong>()) {
        const auto number = ValueText::enumerationVariant(type, value.toLongLong());
        // The number does not fit the enumeration's type, which is reported as an overflow; the
        // setter is not called.
        if (!number) {
            d->showError(refusalText(ControlError(ControlError::Overflow, name)));
            return false;
        }
        converted = *number;
    }
    if (converted.metaType() != type && !converted.convert(type)) {
        d->showError(refusalText(ControlError(ControlError::TypeMismatch, name)));
        d->readRow(index);
        return false;
    }
    return d->write(index, converted);
}

// Gives the cell's text as shown, so it may be a placeholder, an error or a text with ↵ for its
// line breaks. An unknown name gives an empty text.
QString PropertyGrid::valueText(const QString &name) const
{
    const auto found = d->rowOf.constFind(name);
    if (found == d->rowOf.constEnd())
        return {};
    return d->table->item(*found, ValueColumn)->text();
}

QString PropertyGrid::helpText(const QString &name) const
{
    const auto found = d->rowOf.constFind(name);
    return found == d->rowOf.constEnd() ? QString() : d->rows[*found].help;
}

// True for colours, fonts and pictures as well, though they lack the table's editable flag; false
// for an unknown name or a value that could not be read.
bool PropertyGrid::isEditable(const QString &name) const
{
    const auto found = d->rowOf.constFind(name);
    return found != d->rowOf.constEnd() && d->editable(d->rows[*found]);
}

QString PropertyGrid::errorText() const
{
    return d->error;
}

} // namespace TestContainer
