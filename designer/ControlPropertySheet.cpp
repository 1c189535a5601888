/*
 * Puts a second numbering of rows over Designer's sheet of a control and forwards calls to it.
 * Calls that take an index look it up through row(), which refreshes the table in rows() when
 * Designer's row count has changed, and then use the Designer index found there. The two rows of
 * an OLE colour share one Designer index: values are converted on the way in and out, and a change
 * through one row is announced for the other. New values go through setDesignerProperty(), which
 * listens to the control for a refusal; setProperty() then remembers the refused row until
 * setChanged() is called for it.
 */
#include "ControlPropertySheet.h"

#include "Control.h"

#include <QColor>
#include <QMetaProperty>
#include <QSet>

#include <algorithm>
#include <array>

namespace ZunelDesigner {

namespace {

struct ColorProperty
{
    const char *name;
    ControlKit::OleColor defaultValue; // the property bag's default
};

// The OLE colour properties every text control has.
constexpr std::array<ColorProperty, 2> kColorProperties{{
    {"BackColor", ControlKit::kSystemWindowBackground},
    {"ForeColor", ControlKit::kSystemWindowText},
}};

// Matches the exact case and gives null for a name outside the table.
const ColorProperty *colorProperty(const QString &name)
{
    for (const ColorProperty &color : kColorProperties) {
        if (name == QLatin1StringView(color.name))
            return &color;
    }
    return nullptr;
}

// Both builds and recognises colour row names: indexOf() takes a name with this ending for a
// colour row, so canAddDynamicProperty() turns such names down.
const QString kColorRowSuffix = QStringLiteral(" (color)");

} // namespace

// Designer's two sheets are held as plain pointers and not deleted here, so they must outlive the
// use of this object.
ControlPropertySheet::ControlPropertySheet(ControlKit::Control *control,
                                           QDesignerPropertySheetExtension *sheet,
                                           QDesignerDynamicPropertySheetExtension *dynamicSheet,
                                           QObject *parent)
    : QObject(parent), m_control(control), m_sheet(sheet), m_dynamicSheet(dynamicSheet)
{}

QString ControlPropertySheet::colorRowName(const QString &property)
{
    return property + kColorRowSuffix;
}

// The table is rebuilt when Designer's row count differs from the one it was built for; the
// initial -1 forces the first build. A rebuild invalidates pointers obtained from row().
const std::vector<ControlPropertySheet::Row> &ControlPropertySheet::rows() const
{
    // Designer's sheet grows when a dynamic property is added.
    const int designerCount = m_sheet->count();
    if (designerCount == m_rowsFor)
        return m_rows;
    m_rows.clear();
    m_rowsFor = designerCount;
    if (!m_control)
        return m_rows;

    const QMetaObject *meta = m_control->metaObject();
    // Meta-object indexes count base classes first, so those below this number belong to QWidget
    // or QObject and those from it on to the control's own classes.
    const int qtProperties = QWidget::staticMetaObject.propertyCount();
    QSet<QString> own;
    for (int p = qtProperties; p < meta->propertyCount(); ++p)
        own.insert(QString::fromLatin1(meta->property(p).name()).toLower());

    // With Designer rows "font", "BackColor" and "Font", the table becomes 0 "font" (hidden), 1
    // "BackColor", 2 its colour row, 3 "Font": from the first colour row on, the two numberings
    // differ.
    for (int i = 0; i < designerCount; ++i) {
        const QString name = m_sheet->propertyName(i);
        // Case matters in this lookup, so "font" and "Font" are found apart. A dynamic property
        // gives -1 and is therefore no Qt row.
        const int p = meta->indexOfProperty(name.toLatin1().constData());
        const bool qtRow = p >= 0 && p < qtProperties;
        // A hidden row stays in the table, so it can still be found and set by name; only
        // isVisible() leaves it out.
        m_rows.push_back({i, false, qtRow && own.contains(name.toLower())});
        // The type is checked as well as the name, because the colour row reads and writes its
        // value as uint.
        if (!qtRow && p >= 0 && colorProperty(name)
            && meta->property(p).metaType().id() == QMetaType::UInt)
            m_rows.push_back({i, true, false});
    }
    return m_rows;
}

// Null for an index out of range, negative ones included. The pointer leads into m_rows and lasts
// only until the next rebuild.
const ControlPropertySheet::Row *ControlPropertySheet::row(int index) const
{
    const std::vector<Row> &all = rows();
    return index >= 0 && index < int(all.size()) ? &all[size_t(index)] : nullptr;
}

// Translates an index from Designer back to this sheet. Colour rows are skipped because they carry
// the same Designer index as their property's row.
int ControlPropertySheet::indexOfDesignerRow(int designerIndex) const
{
    const std::vector<Row> &all = rows();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].designerIndex == designerIndex && !all[i].colorRow)
            return int(i);
    }
    return -1;
}

// Works for both rows of a colour, since it goes by the Designer index they share.
std::optional<ControlKit::OleColor> ControlPropertySheet::colorDefault(int designerIndex) const
{
    const std::vector<Row> &all = rows();
    const bool hasColorRow = std::any_of(all.begin(), all.end(), [designerIndex](const Row &r) {
        return r.colorRow && r.designerIndex == designerIndex;
    });
    if (!hasColorRow)
        return std::nullopt;
    // The lookup cannot be null here: rows() adds a colour row only for a name that
    // colorProperty() knows.
    return colorProperty(m_sheet->propertyName(designerIndex))->defaultValue;
}

int ControlPropertySheet::count() const
{
    return int(rows().size());
}

int ControlPropertySheet::indexOf(const QString &name) const
{
    if (name.endsWith(kColorRowSuffix)) {
        // "BackColor (color)" is looked up as "BackColor". If Designer does not know that name,
        // the index is -1, which no row has, and the search ends in -1.
        const int designerIndex = m_sheet->indexOf(name.chopped(kColorRowSuffix.size()));
        const std::vector<Row> &all = rows();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].colorRow && all[i].designerIndex == designerIndex)
                return int(i);
        }
        return -1;
    }
    const int designerIndex = m_sheet->indexOf(name);
    return designerIndex < 0 ? -1 : indexOfDesignerRow(designerIndex);
}

QString ControlPropertySheet::propertyName(int index) const
{
    const Row *r = row(index);
    if (!r)
        return QString();
    const QString name = m_sheet->propertyName(r->designerIndex);
    return r->colorRow ? colorRowName(name) : name;
}

QString ControlPropertySheet::propertyGroup(int index) const
{
    const Row *r = row(index);
    return r ? m_sheet->propertyGroup(r->designerIndex) : QString();
}

void ControlPropertySheet::setPropertyGroup(int index, const QString &group)
{
    // A colour row reads these settings from its property's row, so writing through it would alter
    // that row instead.
    if (const Row *r = row(index); r && !r->colorRow)
        m_sheet->setPropertyGroup(r->designerIndex, group);
}

bool ControlPropertySheet::hasReset(int index) const
{
    const Row *r = row(index);
    if (!r)
        return false;
    // The optional is tested for having a value, so a default of 0 would still count as one.
    return colorDefault(r->designerIndex) || m_sheet->hasReset(r->designerIndex);
}

bool ControlPropertySheet::reset(int index)
{
    const Row *r = row(index);
    if (!r)
        return false;
    // A copy, since setting the value runs the control's code and connected slots, and a rebuild
    // there would leave the pointer dangling.
    const Row changed = *r;
    if (const std::optional<ControlKit::OleColor> ole = colorDefault(changed.designerIndex)) {
        // A colour is reset by setting its default like any other value, so the control can refuse
        // it and the other row is told.
        if (!setDesignerProperty(changed.designerIndex, QVariant::fromValue(uint(*ole)),
                                 propertyName(index)))
            return false;
        companionChanged(changed);
        return true;
    }
    return m_sheet->reset(changed.designerIndex);
}

bool ControlPropertySheet::isVisible(int index) const
{
    const Row *r = row(index);
    return r && !r->hidden && m_sheet->isVisible(r->designerIndex);
}

void ControlPropertySheet::setVisible(int index, bool visible)
{
    if (const Row *r = row(index); r && !r->colorRow)
        m_sheet->setVisible(r->designerIndex, visible);
}

bool ControlPropertySheet::isAttribute(int index) const
{
    const Row *r = row(index);
    // A colour row is never saved: its property's own row is.
    return r && (r->colorRow || m_sheet->isAttribute(r->designerIndex));
}

void ControlPropertySheet::setAttribute(int index, bool attribute)
{
    if (const Row *r = row(index); r && !r->colorRow)
        m_sheet->setAttribute(r->designerIndex, attribute);
}

QVariant ControlPropertySheet::property(int index) const
{
    const Row *r = row(index);
    if (!r)
        return QVariant();
    const QVariant value = m_sheet->property(r->designerIndex);
    if (!r->colorRow || !m_control)
        return value;
    // The control's palette is needed to resolve system colours. A value that stands for no colour
    // gives an invalid QColor.
    const std::optional<QColor> color =
        ControlKit::toQColor(ControlKit::OleColor(value.toUInt()), m_control->palette());
    return QVariant::fromValue(color.value_or(QColor()));
}

// Designer's setProperty() returns nothing, so the control's errorOccurred signal, emitted during
// the call, is what reveals a refusal. If several arrive, the last one is reported.
bool ControlPropertySheet::setDesignerProperty(int designerIndex, const QVariant &value,
                                               const QString &rowName)
{
    ZunelCore::ControlError refusal;
    QMetaObject::Connection watch;
    if (m_control) {
        watch = connect(m_control, &ControlKit::Control::errorOccurred, this,
                        [&refusal](const ZunelCore::ControlError &error) { refusal = error; });
    }
    m_sheet->setProperty(designerIndex, value);
    // The lambda writes to a local variable, so the connection must not outlive this call.
    disconnect(watch);
    if (refusal.isNull())
        return true;
    Q_EMIT valueRefused(rowName, refusal);
    return false;
}

void ControlPropertySheet::setProperty(int index, const QVariant &value)
{
    const Row *r = row(index);
    if (!r)
        return;
    const Row changed = *r;
    QVariant designerValue = value;
    if (changed.colorRow) {
        const QColor color = value.value<QColor>();
        // An invalid colour has no OLE value, so the property is left as it is.
        if (!color.isValid())
            return;
        designerValue = QVariant::fromValue(uint(ControlKit::fromQColor(color)));
    }
    if (!setDesignerProperty(changed.designerIndex, designerValue, propertyName(index))) {
        // Makes setChanged() ignore its next call for this row. An accepted value clears the mark,
        // so that its own change is not swallowed.
        m_refusedRow = index;
        return;
    }
    m_refusedRow = -1;
    if (colorDefault(changed.designerIndex))
        companionChanged(changed);
}

// Names the row that was not edited: after "BackColor (color)" is set it announces "BackColor",
// and the other way round.
void ControlPropertySheet::companionChanged(const Row &changed)
{
    const QString name = m_sheet->propertyName(changed.designerIndex);
    Q_EMIT rowValueChanged(changed.colorRow ? name : colorRowName(name));
}

bool ControlPropertySheet::isChanged(int index) const
{
    const Row *r = row(index);
    return r && m_sheet->isChanged(r->designerIndex);
}

void ControlPropertySheet::setChanged(int index, bool changed)
{
    // The mark works once; later calls for the same row reach Designer's sheet again.
    if (index == m_refusedRow) {
        m_refusedRow = -1;
        return;
    }
    if (const Row *r = row(index))
        m_sheet->setChanged(r->designerIndex, changed);
}

bool ControlPropertySheet::isEnabled(int index) const
{
    const Row *r = row(index);
    return r && m_sheet->isEnabled(r->designerIndex);
}

bool ControlPropertySheet::dynamicPropertiesAllowed() const
{
    return m_dynamicSheet && m_dynamicSheet->dynamicPropertiesAllowed();
}

int ControlPropertySheet::addDynamicProperty(const QString &propertyName, const QVariant &value)
{
    if (!m_dynamicSheet)
        return -1;
    const int designerIndex = m_dynamicSheet->addDynamicProperty(propertyName, value);
    // Designer's index is not valid here. The search goes through rows(), which first takes in the
    // added row.
    return designerIndex < 0 ? -1 : indexOfDesignerRow(designerIndex);
}

bool ControlPropertySheet::removeDynamicProperty(int index)
{
    // A colour row is no property of its own, and removing through it would hit the property it
    // stands on.
    const Row *r = row(index);
    return m_dynamicSheet && r && !r->colorRow
        && m_dynamicSheet->removeDynamicProperty(r->designerIndex);
}

bool ControlPropertySheet::isDynamicProperty(int index) const
{
    const Row *r = row(index);
    return m_dynamicSheet && r && !r->colorRow && m_dynamicSheet->isDynamicProperty(r->designerIndex);
}

bool ControlPropertySheet::canAddDynamicProperty(const QString &propertyName) const
{
    return m_dynamicSheet && !propertyName.endsWith(kColorRowSuffix)
        && m_dynamicSheet->canAddDynamicProperty(propertyName);
}

} // namespace ZunelDesigner
