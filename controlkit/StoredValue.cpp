/*
 * Compares a field's value with the value a model holds, and converts the field's value to the
 * model's type for writing back. Both isSame() and inStoredForm() settle empty values first and
 * then branch on the field's type: date, number, or anything else. They keep no state, and the
 * private helpers read dates and numbers out of whatever form the model uses.
 */
#include "StoredValue_p.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <optional>

namespace ControlKit::StoredValue {

namespace {

// Boolean and character types are left out, so a number field never matches a stored Boolean.
bool isWholeNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isNumberType(QMetaType type)
{
    return isWholeNumberType(type) || type.id() == QMetaType::Double ||
           type.id() == QMetaType::Float;
}

bool isText(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QString>();
}

// The day a stored value names: a date, a date and time, or an ISO text.
QDate dayOf(const QVariant &stored)
{
    // Values that hold no date convert to an invalid QDate.
    if (!isText(stored))
        return stored.toDate();
    const QString text = stored.toString();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODate).date();
}

// A stored number, or a text as Qt and SQL write one.
std::optional<double> numberOf(const QVariant &stored)
{
    // `ok` stays false for a value that is neither text nor number, which gives nothing. Texts
    // need a decimal point: "1234.5" converts, "1234,5" does not.
    bool ok = false;
    double number = 0;
    if (isText(stored))
        number = stored.toString().trimmed().toDouble(&ok);
    else if (isNumberType(stored.metaType()))
        number = stored.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

bool isEmpty(const QVariant &value)
{
    // The text test is needed besides isNull(), because a variant holding an empty text need not
    // be null itself.
    return !value.isValid() || value.isNull() || (isText(value) && value.toString().isEmpty());
}

bool isSame(const QVariant &field, const QVariant &stored)
{
    // Two empty values are the same and an empty one differs from a filled one, so the branches
    // below see only filled values.
    if (isEmpty(field) || isEmpty(stored))
        return isEmpty(field) == isEmpty(stored);
    if (field.metaType() == QMetaType::fromType<QDate>())
        return dayOf(stored) == field.toDate();
    if (isNumberType(field.metaType())) {
        const std::optional<double> number = numberOf(stored);
        // A stored "5.0" matches a field of 5, while a text that is not a number matches none.
        return number && *number == field.toDouble();
    }
    return stored.toString() == field.toString();
}

QVariant inStoredForm(const QVariant &field, const QVariant &stored)
{
    const QMetaType form = stored.metaType();
    // A null of the model's type keeps the type visible for the next comparison; without a known
    // type the result is an invalid value.
    if (isEmpty(field))
        return form.isValid() ? QVariant(form) : QVariant();
    if (field.metaType() == QMetaType::fromType<QDate>()) {
        const QDate date = field.toDate();
        if (form == QMetaType::fromType<QString>())
            return date.toString(Qt::ISODate);
        if (form == QMetaType::fromType<QDateTime>()) {
            // Only the day changes: 18 May over a stored 17 May 10:30 gives 18 May 10:30. Without
            // a valid stored time it becomes midnight.
            const QDateTime was = stored.toDateTime();
            return QDateTime(date, was.isValid() ? was.time() : QTime(0, 0));
        }
        return field;
    }
    if (isNumberType(field.metaType())) {
        const double number = field.toDouble();
        if (form == QMetaType::fromType<QString>())
            return QVariant(number).toString();
        // For an integer column 12.0 is written as the integer 12, while 12.5 goes on to be
        // written as a double.
        if (isWholeNumberType(form) && number == std::trunc(number)) {
            QVariant whole = field;
            // convert() changes its variant, hence the copy. Comparing the result with the
            // original catches a number the type cannot hold, which is then written as a double.
            if (whole.convert(form) && whole.toDouble() == number)
                return whole;
        }
        if (isNumberType(form))
            return number;
        return field;
    }
    return field;
}

} // namespace ControlKit::StoredValue
