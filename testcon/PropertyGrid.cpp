#include "PropertyGrid.h"

#include "BooleanText.h"

#include "Control.h"
#include "ControlError.h"
#include "ControlMetadata.h"
#include "OleColor.h"
#include "RefusalText.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cfloat>
#include <functional>
#include <limits>
#include <optional>

using ControlKit::ControlError;
using ControlKit::OleColor;

namespace TestContainer {

namespace {

enum Column
{
    NameColumn,
    ValueColumn,
};

enum class Kind
{
    Enumeration,
    Boolean,
    Color,
    Font,
    Picture,
    Integer,
    Real,
    Text,
    Other,
};

constexpr int kSystemColorCount = 25;

const QString kNoPicture = QStringLiteral("(Ninguna)");
const QString kRunTimeOnly = QStringLiteral("(solo en tiempo de ejecución)");
const QString kReadOnDemand = QStringLiteral("(doble clic para leer)");

// What a conversion from text gives: a value of the property's type, or the
// error a host would raise for that text.
struct Converted
{
    QVariant value;
    QString error;
};

Converted failure(ControlError::Number number, const QString &name)
{
    return {QVariant(), refusalText(ControlError(number, name))};
}

Kind kindOf(const QMetaProperty &property)
{
    if (property.isEnumType())
        return Kind::Enumeration;
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::UInt:
        // OLE colours are the controls' only unsigned 32-bit properties, but
        // the name keeps a future counter from showing as a colour.
        return QLatin1StringView(property.name()).endsWith(QLatin1StringView("Color"))
                   ? Kind::Color
                   : Kind::Integer;
    case QMetaType::QFont:
        return Kind::Font;
    case QMetaType::QPixmap:
    case QMetaType::QImage:
        return Kind::Picture;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Real;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

bool isSignedInteger(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return false;
    case QMetaType::Char:
        return std::numeric_limits<char>::is_signed;
    default:
        return true;
    }
}

// Raw access by size: an enumeration's QVariant need not convert to int.
qint64 enumerationValue(const QVariant &value)
{
    const void *data = value.constData();
    const bool isUnsigned = value.metaType().flags() & QMetaType::IsUnsignedEnumeration;
    switch (value.metaType().sizeOf()) {
    case 1:
        return isUnsigned ? qint64(*static_cast<const quint8 *>(data))
                          : qint64(*static_cast<const qint8 *>(data));
    case 2:
        return isUnsigned ? qint64(*static_cast<const quint16 *>(data))
                          : qint64(*static_cast<const qint16 *>(data));
    case 4:
        return isUnsigned ? qint64(*static_cast<const quint32 *>(data))
                          : qint64(*static_cast<const qint32 *>(data));
    default:
        return *static_cast<const qint64 *>(data);
    }
}

std::optional<QVariant> enumerationVariant(QMetaType type, qint64 number)
{
    QVariant value(type);
    void *data = value.data();
    switch (type.sizeOf()) {
    case 1:
        if (number < std::numeric_limits<qint8>::min() ||
            number > std::numeric_limits<quint8>::max())
            return std::nullopt;
        *static_cast<qint8 *>(data) = qint8(number);
        break;
    case 2:
        if (number < std::numeric_limits<qint16>::min() ||
            number > std::numeric_limits<quint16>::max())
            return std::nullopt;
        *static_cast<qint16 *>(data) = qint16(number);
        break;
    case 4:
        if (number < std::numeric_limits<qint32>::min() ||
            number > std::numeric_limits<quint32>::max())
            return std::nullopt;
        *static_cast<qint32 *>(data) = qint32(number);
        break;
    default:
        *static_cast<qint64 *>(data) = number;
    }
    return value;
}

QString oleColorText(OleColor color)
{
    const QString hex = QStringLiteral("&H%1&").arg(color, 8, 16, QChar(u'0')).toUpper();
    const QString name = ControlKit::systemColorName(color);
    return name.isEmpty() ? hex : hex + QStringLiteral(" (") + name + u')';
}

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QString fontText(const QFont &font)
{
    QString text = font.family() + QStringLiteral(", ");
    if (font.pointSizeF() > 0)
        text += QLocale().toString(font.pointSizeF(), 'f', QLocale::FloatingPointShortest) +
                QStringLiteral(" pt");
    else
        text += QString::number(font.pixelSize()) + QStringLiteral(" px");
    if (font.bold())
        text += QStringLiteral(" negrita");
    if (font.italic())
        text += QStringLiteral(" cursiva");
    if (font.underline())
        text += QStringLiteral(" subrayada");
    if (font.strikeOut())
        text += QStringLiteral(" tachada");
    return text;
}

Converted integerFromText(const QString &text, QMetaType type, const QString &name)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(trimmed).hasMatch())
        return failure(ControlError::TypeMismatch, name);

    bool ok = false;
    QVariant value;
    if (isSignedInteger(type)) {
        const qlonglong number = trimmed.toLongLong(&ok);
        const qint64 bits = qint64(type.sizeOf()) * 8;
        const qint64 maximum =
            bits >= 64 ? std::numeric_limits<qint64>::max() : (qint64(1) << (bits - 1)) - 1;
        if (!ok || number > maximum || number < -maximum - 1)
            return failure(ControlError::Overflow, name);
        value = QVariant(number);
    } else {
        const qulonglong number = trimmed.toULongLong(&ok);
        const qint64 bits = qint64(type.sizeOf()) * 8;
        const quint64 maximum =
            bits >= 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
        if (!ok || number > maximum)
            return failure(ControlError::Overflow, name);
        value = QVariant(number);
    }
    if (!value.convert(type))
        return failure(ControlError::TypeMismatch, name);
    return {value, {}};
}

Converted realFromText(const QString &text, QMetaType type, const QString &name)
{
    bool ok = false;
    double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return failure(ControlError::TypeMismatch, name);
    if (type.id() == QMetaType::Float && qAbs(number) > double(FLT_MAX))
        return failure(ControlError::Overflow, name);
    QVariant value(number);
    value.convert(type);
    return {value, {}};
}

// &H80000005&, &HFF (the closing & optional), #RRGGBB, a decimal number (a
// negative one as the signed 32-bit form) or a system colour's name; the
// grid's own display text converts back too.
Converted colorFromText(const QString &text, const QString &name)
{
    QString trimmed = text.trimmed();
    const qsizetype suffix = trimmed.indexOf(QStringLiteral(" ("));
    if (suffix > 0 && trimmed.endsWith(u')'))
        trimmed.truncate(suffix);

    bool ok = false;
    qint64 number = -1;
    if (trimmed.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        QString hex = trimmed.mid(2);
        if (hex.endsWith(u'&'))
            hex.chop(1);
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
        if (!hexDigits.match(hex).hasMatch())
            return failure(ControlError::TypeMismatch, name);
        const qulonglong value = hex.toULongLong(&ok, 16);
        if (!ok || value > 0xFFFFFFFFu)
            return failure(ControlError::Overflow, name);
        number = qint64(value);
    } else if (trimmed.startsWith(u'#')) {
        const QColor color = QColor::fromString(trimmed);
        if (!color.isValid())
            return failure(ControlError::TypeMismatch, name);
        number = ControlKit::fromQColor(color);
    } else if (const qlonglong value = trimmed.toLongLong(&ok); ok) {
        if (value < std::numeric_limits<qint32>::min() || value > 0xFFFFFFFFll)
            return failure(ControlError::Overflow, name);
        number = value < 0 ? qint64(quint32(qint32(value))) : value;
    } else {
        for (int index = 0; index < kSystemColorCount; ++index) {
            const OleColor system = ControlKit::kSystemColorFlag | quint32(index);
            if (trimmed.compare(ControlKit::systemColorName(system), Qt::CaseInsensitive) == 0)
                number = system;
        }
        if (number < 0)
            return failure(ControlError::TypeMismatch, name);
    }
    return {QVariant::fromValue(quint32(number)), {}};
}

// The grid's display form "Family, 10 pt negrita cursiva" over the current
// font, or Qt's own QFont::toString() form.
Converted fontFromText(const QString &text, const QFont &current, const QString &name)
{
    static const QRegularExpression shown(
        QStringLiteral("^(.+),\\s*([0-9]+(?:[.,][0-9]+)?)\\s*pt((?:\\s+\\S+)*)\\s*$"));
    const QRegularExpressionMatch match = shown.match(text.trimmed());
    if (match.hasMatch()) {
        bool ok = false;
        QString size = match.captured(2);
        size.replace(u',', u'.');
        const double points = size.toDouble(&ok);
        if (!ok || points <= 0)
            return failure(ControlError::InvalidPropertyValue, name);
        QFont font = current;
        font.setFamily(match.captured(1).trimmed());
        font.setPointSizeF(points);
        const QStringList styles = match.captured(3).split(u' ', Qt::SkipEmptyParts);
        font.setBold(styles.contains(QStringLiteral("negrita"), Qt::CaseInsensitive));
        font.setItalic(styles.contains(QStringLiteral("cursiva"), Qt::CaseInsensitive));
        font.setUnderline(styles.contains(QStringLiteral("subrayada"), Qt::CaseInsensitive));
        font.setStrikeOut(styles.contains(QStringLiteral("tachada"), Qt::CaseInsensitive));
        return {QVariant::fromValue(font), {}};
    }
    QFont font;
    if (!text.contains(u',') || !font.fromString(text.trimmed()))
        return failure(ControlError::TypeMismatch, name);
    return {QVariant::fromValue(font), {}};
}

// A file name, or "(Ninguna)" or nothing for no picture; the error numbers
// are the runtime's for a missing file and a file that holds no picture.
Converted pictureFromText(const QString &text, QMetaType type)
{
    const QString path = text.trimmed();
    QVariant value(type);
    if (path.isEmpty() || path == kNoPicture)
        return {value, {}};
    if (!QFileInfo(path).isFile())
        return {QVariant(), QStringLiteral("Error 53: No se encontró el archivo (%1)").arg(path)};
    const QImage image(path);
    if (image.isNull())
        return {QVariant(), QStringLiteral("Error 481: La imagen no es válida (%1)").arg(path)};
    if (type.id() == QMetaType::QImage)
        value = QVariant::fromValue(image);
    else
        value = QVariant::fromValue(QPixmap::fromImage(image));
    return {value, {}};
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
            QObject::connect(choice, &QComboBox::activated, self, [self, choice] {
                if (choice->isStepping())
                    return;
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
        if (event->type() != QEvent::KeyPress || !table ||
            table->indexWidget(table->currentIndex()))
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_F2 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        activate();
        return true;
    }
};

} // namespace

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
        bool readable = false;
        bool readNow = false; // a read-only property the user asked for
    };

    PropertyGrid *q = nullptr;
    QTableWidget *table = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *helpLabel = nullptr;
    QLabel *errorLabel = nullptr;
    ValueDelegate *delegate = nullptr;
    QPointer<ControlKit::Control> control;
    QMetaObject::Connection destroyedConnection;
    QList<QMetaObject::Connection> notifyConnections;
    QList<Row> rows;
    QHash<QString, int> rowOf;
    QString error;

    bool inPlace(const Row &row) const
    {
        return row.kind != Kind::Color && row.kind != Kind::Font && row.kind != Kind::Picture;
    }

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
    Converted convert(const Row &row, const QString &text) const;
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
        row.kind = kindOf(row.property);
        row.help = ControlKit::ControlMetadata::helpString(meta, name);
        rowOf.insert(name, int(rows.size()));
        rows.append(row);
    }
    table->setRowCount(int(rows.size()));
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
        control->clearError();
        row.value = row.property.read(control);
        if (const ControlError refused = control->lastError()) {
            text = refusalText(refused);
            failed = true;
        }
    }
    row.readable = text.isEmpty();

    if (row.readable) {
        const QVariant &value = row.value;
        switch (row.kind) {
        case Kind::Enumeration: {
            const QMetaEnum enumerator = row.property.enumerator();
            const qint64 number = enumerationValue(value);
            const QByteArray key = enumerator.isFlag()
                                       ? enumerator.valueToKeys(int(number))
                                       : QByteArray(enumerator.valueToKey(int(number)));
            text = key.isEmpty() ? QString::number(number) : QString::fromLatin1(key);
            break;
        }
        case Kind::Boolean:
            text = booleanText(value.toBool());
            break;
        case Kind::Color: {
            const OleColor color = value.value<quint32>();
            text = oleColorText(color);
            if (const auto shown = ControlKit::toQColor(color, control->palette()))
                icon = swatch(*shown);
            row.editText = text.section(u' ', 0, 0);
            break;
        }
        case Kind::Font:
            text = fontText(value.value<QFont>());
            break;
        case Kind::Picture: {
            const QSize size = value.metaType().id() == QMetaType::QImage
                                   ? value.value<QImage>().size()
                                   : value.value<QPixmap>().size();
            if (size.isEmpty()) {
                text = kNoPicture;
            } else {
                text = QStringLiteral("(Imagen %1 × %2)").arg(size.width()).arg(size.height());
                const QPixmap picture = value.metaType().id() == QMetaType::QImage
                                            ? QPixmap::fromImage(value.value<QImage>())
                                            : value.value<QPixmap>();
                icon = QIcon(picture.scaled(16, 16, Qt::KeepAspectRatio));
            }
            break;
        }
        case Kind::Integer:
            text = isSignedInteger(value.metaType()) ? QString::number(value.toLongLong())
                                                     : QString::number(value.toULongLong());
            break;
        case Kind::Real:
            text = QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        case Kind::Text:
            // A multi-line text keeps to its row: its line breaks show as ↵.
            row.editText = value.toString();
            text = row.editText;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("↵"));
            text.replace(u'\n', u'↵');
            text.replace(u'\r', u'↵');
            break;
        case Kind::Other:
            text = value.toString();
            break;
        }
        if (row.editText.isEmpty())
            row.editText = text;
    }

    item->setText(text);
    item->setIcon(icon);
    item->setToolTip(text == kReadOnDemand
                         ? QStringLiteral("Se lee al pedirlo (doble clic, F2 o Intro): "
                                          "leerla puede cambiar el control.")
                         : text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(row) && inPlace(row))
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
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
    const QString className =
        QString::fromLatin1(control->metaObject()->className()).section(QStringLiteral("::"), -1);
    titleLabel->setText(name.isEmpty() ? className
                                       : QStringLiteral("%1 (%2)").arg(name, className));
}

void PropertyGrid::Private::showHelp(int index)
{
    if (index < 0 || index >= rows.size()) {
        helpLabel->clear();
        return;
    }
    const Row &row = rows[index];
    helpLabel->setText(
        QStringLiteral("<b>%1</b><br>%2").arg(row.name.toHtmlEscaped(), row.help.toHtmlEscaped()));
}

void PropertyGrid::Private::showError(const QString &text)
{
    error = text;
    errorLabel->setText(text);
    errorLabel->setVisible(!text.isEmpty());
}

Converted PropertyGrid::Private::convert(const Row &row, const QString &text) const
{
    const QMetaType type = row.property.metaType();
    switch (row.kind) {
    case Kind::Enumeration: {
        const QMetaEnum enumerator = row.property.enumerator();
        const QString trimmed = text.trimmed();
        for (int i = 0; i < enumerator.keyCount(); ++i) {
            if (trimmed.compare(QLatin1StringView(enumerator.key(i)), Qt::CaseInsensitive) == 0)
                return {*enumerationVariant(type, enumerator.value(i)), {}};
        }
        if (enumerator.isFlag()) {
            bool ok = false;
            const int flags = enumerator.keysToValue(trimmed.toLatin1().constData(), &ok);
            if (ok)
                return {*enumerationVariant(type, flags), {}};
        }
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        if (!digits.match(trimmed).hasMatch())
            return failure(ControlError::TypeMismatch, row.name);
        bool ok = false;
        const qlonglong number = trimmed.toLongLong(&ok);
        const auto value = ok ? enumerationVariant(type, number) : std::nullopt;
        if (!value)
            return failure(ControlError::Overflow, row.name);
        // An unnamed number goes to the setter, which decides.
        return {*value, {}};
    }
    case Kind::Boolean:
        if (const auto value = booleanFromText(text))
            return {QVariant(*value), {}};
        return failure(ControlError::TypeMismatch, row.name);
    case Kind::Color:
        return colorFromText(text, row.name);
    case Kind::Font:
        return fontFromText(text, row.value.value<QFont>(), row.name);
    case Kind::Picture:
        return pictureFromText(text, type);
    case Kind::Integer:
        return integerFromText(text, type, row.name);
    case Kind::Real:
        return realFromText(text, type, row.name);
    case Kind::Text:
        return {QVariant(text), {}};
    case Kind::Other: {
        QVariant value(text);
        if (!value.convert(type))
            return failure(ControlError::TypeMismatch, row.name);
        return {value, {}};
    }
    }
    return failure(ControlError::TypeMismatch, row.name);
}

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

bool PropertyGrid::Private::write(int index, const QVariant &value)
{
    const QString name = rows[index].name;
    QString failed;
    control->clearError();
    if (!rows[index].property.write(control, value))
        failed = failure(ControlError::TypeMismatch, name).error;
    else if (const ControlError refused = control->lastError())
        failed = refusalText(refused);
    if (!failed.isEmpty()) {
        showError(failed);
        if (control)
            readRow(index);
        return false;
    }
    showError(QString());
    // One property can change others (the data kind clears the decimals).
    readAll();
    Q_EMIT q->propertyEdited(name);
    return true;
}

QWidget *PropertyGrid::Private::createEditor(QWidget *parent, int index)
{
    const Row &row = rows[index];
    // Flags and enumerations without names (no Q_ENUM) take a line edit.
    const QMetaEnum enumerator = row.property.enumerator();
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
    if (row.kind == Kind::Integer)
        edit->setMaxLength(24);
    return edit;
}

void PropertyGrid::Private::loadEditor(QWidget *editor, int index)
{
    const Row &row = rows[index];
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(combo->findText(row.editText));
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(row.editText);
}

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
    const QRect cell = table->visualRect(table->model()->index(index, ValueColumn));
    return table->viewport()->mapToGlobal(cell.bottomLeft());
}

void PropertyGrid::Private::activate(int index)
{
    if (index < 0 || index >= rows.size() || !control)
        return;
    if (!rows[index].property.isWritable()) {
        if (control->userMode()) {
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
        table->setCurrentCell(index, ValueColumn);
        table->editItem(table->item(index, ValueColumn));
        break;
    }
}

// Menus and dialogs run an event loop: the grid or its control may be gone
// when they return, hence the guards after each.
void PropertyGrid::Private::editColor(int index)
{
    const QPointer<PropertyGrid> alive(q);
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;
    const OleColor current = rows[index].value.value<quint32>();
    const QPalette palette = control->palette();

    QMenu menu(q);
    for (int i = 0; i < kSystemColorCount; ++i) {
        const OleColor system = ControlKit::kSystemColorFlag | quint32(i);
        QAction *action = menu.addAction(ControlKit::systemColorName(system));
        if (const auto shown = ControlKit::toQColor(system, palette))
            action->setIcon(swatch(*shown));
        action->setData(QVariant::fromValue(system));
        action->setCheckable(true);
        action->setChecked(system == current);
    }
    menu.addSeparator();
    QAction *other = menu.addAction(QStringLiteral("Otro color…"));
    QAction *chosen = menu.exec(menuPosition(index));
    if (!alive || !chosen || !control)
        return;
    if (chosen != other) {
        q->setPropertyValue(name, chosen->data());
        return;
    }
    const QColor initial = ControlKit::toQColor(current, palette).value_or(QColor(Qt::white));
    const QColor color = QColorDialog::getColor(initial, q, QStringLiteral("Color"));
    if (alive && color.isValid() && control)
        q->setPropertyValue(name, QVariant::fromValue(ControlKit::fromQColor(color)));
}

void PropertyGrid::Private::editFont(int index)
{
    const QPointer<PropertyGrid> alive(q);
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, rows[index].value.value<QFont>(), q,
                                            QStringLiteral("Fuente"));
    if (alive && accepted && control)
        q->setPropertyValue(name, QVariant::fromValue(font));
}

void PropertyGrid::Private::editPicture(int index)
{
    const QPointer<PropertyGrid> alive(q);
    const std::shared_ptr<Private> keep = q->d;
    const QString name = rows[index].name;

    QMenu menu(q);
    QAction *none = menu.addAction(kNoPicture);
    QAction *load = menu.addAction(QStringLiteral("Cargar imagen…"));
    QAction *chosen = menu.exec(menuPosition(index));
    if (!alive || !chosen || !control)
        return;
    if (chosen == none) {
        q->setPropertyText(name, kNoPicture);
        return;
    }
    if (chosen != load)
        return;
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString filter =
        QStringLiteral("Imágenes (%1);;Todos los archivos (*)").arg(patterns.join(u' '));
    const QString path =
        QFileDialog::getOpenFileName(q, QStringLiteral("Cargar imagen"), QString(), filter);
    if (alive && !path.isEmpty() && control)
        q->setPropertyText(name, path);
}

PropertyGrid::PropertyGrid(QWidget *parent) : QWidget(parent), d(std::make_shared<Private>())
{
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
    d->table->setItemDelegateForColumn(ValueColumn, d->delegate);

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
    d->helpLabel->setFixedHeight(4 * d->helpLabel->fontMetrics().lineSpacing() + 10);

    d->errorLabel = new QLabel(this);
    d->errorLabel->setObjectName(QStringLiteral("propertyError"));
    d->errorLabel->setWordWrap(true);
    d->errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette errorPalette = d->errorLabel->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(Qt::red).darker(120));
    d->errorLabel->setPalette(errorPalette);
    d->errorLabel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->titleLabel);
    layout->addWidget(d->table, 1);
    layout->addWidget(d->errorLabel);
    layout->addWidget(d->helpLabel);
    d->showTitle(QString());
}

void PropertyGrid::setControl(ControlKit::Control *control, const QString &name)
{
    disconnect(d->destroyedConnection);
    for (const QMetaObject::Connection &connection : std::as_const(d->notifyConnections))
        disconnect(connection);
    d->notifyConnections.clear();
    d->control = control;
    if (control) {
        const std::weak_ptr<Private> weak = d;
        d->destroyedConnection = connect(control, &QObject::destroyed, this, [weak] {
            if (const auto p = weak.lock()) {
                p->control = nullptr;
                p->rebuild();
                p->showTitle(QString());
                p->showHelp(-1);
            }
        });
    }
    d->showError(QString());
    d->rebuild();
    d->showTitle(name);
    d->showHelp(-1);
    d->readAll();
    // Values change at run time without a report to the site (typed text,
    // text formatted on leaving): the grid follows the notify signals.
    if (control) {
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
    if (sender() != d->control)
        return;
    const int signal = senderSignalIndex();
    for (int index = 0; index < d->rows.size(); ++index) {
        if (d->rows[index].property.notifySignalIndex() == signal)
            d->readRow(index);
    }
}

ControlKit::Control *PropertyGrid::control() const
{
    return d->control;
}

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
    const Converted converted = d->convert(d->rows[index], text);
    if (!converted.error.isEmpty()) {
        d->showError(converted.error);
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
    if (value.metaType() == type)
        return d->write(index, value);
    if (value.metaType().id() == QMetaType::QString)
        return setPropertyText(name, value.toString());
    QVariant converted = value;
    if (row.kind == Kind::Color && value.metaType().id() == QMetaType::QColor) {
        converted = QVariant::fromValue(ControlKit::fromQColor(value.value<QColor>()));
    } else if (row.kind == Kind::Picture && value.metaType().id() == QMetaType::QImage) {
        converted = QVariant::fromValue(QPixmap::fromImage(value.value<QImage>()));
    } else if (row.kind == Kind::Enumeration && value.canConvert<qlonglong>()) {
        const auto number = enumerationVariant(type, value.toLongLong());
        if (!number) {
            d->showError(failure(ControlError::Overflow, name).error);
            return false;
        }
        converted = *number;
    }
    if (converted.metaType() != type && !converted.convert(type)) {
        d->showError(failure(ControlError::TypeMismatch, name).error);
        d->readRow(index);
        return false;
    }
    return d->write(index, converted);
}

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
