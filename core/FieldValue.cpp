#include "FieldValue.h"

#include "DataKind.h"
#include "DateEntry.h"
#include "FormattedText.h"
#include "modConvert.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>

#include <cmath>
#include <limits>

namespace ZunelCore::FieldValue {

namespace {

Q_LOGGING_CATEGORY(lcValue, "zunel.controls.value")

QString dateTextOf(Edition edition, const QVariant &value)
{
    const QDate date = value.metaType() == QMetaType::fromType<QDateTime>()
                           ? value.toDateTime().date()
                           : value.toDate();
    return edition == Edition::First ? DateEntry::regionalDateText(date)
                                     : DateEntry::completedDateText(date);
}

// The digits of a whole number or a number text exactly as the host gave
// them; empty for a double and anything else.
QString exactNumberText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        QLocale::c().toDouble(text, &ok);
        return ok && !text.contains(u'e', Qt::CaseInsensitive) ? text : QString();
    }
    default:
        return {};
    }
}

QString numberTextOf(qint32 kind, quint8 decimals, const QVariant &value)
{
    // An amount longer than a double holds is shown as given, digit for
    // digit, rather than as the double nearest to it.
    if (DataKind::hasDecimals(kind)) {
        const QString exact = exactNumberText(value);
        if (ZunelCore::modConvert::fSignificantDigits({exact}) > ZunelCore::modConvert::kMaxExactDigits)
            return exact;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return {};
    if (kind == DataKind::Month || kind == DataKind::Year) {
        if (number != std::trunc(number) || std::abs(number) > std::numeric_limits<int>::max())
            return {};
        return QString::number(qint64(number));
    }
    return ZunelCore::modConvert::fFormatNumber(number, DataKind::hasDecimals(kind)
                                                 ? ZunelCore::modConvert::fDecimalNumberFormat(decimals)
                                                 : ZunelCore::modConvert::fIntegerNumberFormat());
}

bool isInRange(qint32 kind, double number)
{
    // Whole numbers round to the even neighbour, as the kinds read them.
    const double whole = std::nearbyint(number);
    switch (kind) {
    case DataKind::Integer:
        return modConvert::fFitsInteger(number);
    case DataKind::IntegerNoSign:
        return whole >= 0 && modConvert::fFitsInteger(number);
    case DataKind::Long:
        return modConvert::fFitsLong(number);
    case DataKind::LongNoSign:
        return whole >= 0 && modConvert::fFitsLong(number);
    case DataKind::CurrencyNoSign:
    case DataKind::DoubleNoSign:
        return number >= 0;
    default:
        return true;
    }
}

} // namespace

bool isAcceptable(Edition edition, qint32 kind, const QString &text)
{
    if (text.isEmpty())
        return true;
    if (!DataKind::isKnown(kind, edition))
        return false;
    if (kind == DataKind::String || kind == DataKind::AlfaNumeric)
        return true;
    if (kind == DataKind::Date)
        return valueOf(edition, kind, 0, text).isValid();
    if (FormattedText::isBlank(text))
        return true;
    return ZunelCore::modConvert::fTextIsNumeric(text) &&
           ZunelCore::modConvert::fSignificantDigits(text) <= ZunelCore::modConvert::kMaxExactDigits &&
           isInRange(kind, ZunelCore::modConvert::fTextAsDouble(text));
}

QVariant valueOf(Edition edition, qint32 kind, quint8 decimals, const QString &text)
{
    if (text.isEmpty())
        return {};
    if (kind == DataKind::String || kind == DataKind::AlfaNumeric)
        return text;
    // The empty date the completion shows for such a text is no day anybody
    // gave: a host must be able to tell it from a typed 1/1/1980.
    if (kind == DataKind::Date && edition == Edition::Second &&
        DateEntry::fBecomesTheEmptyDate(text))
        return {};
    const QString shown = FormattedText::forKind(edition, kind, decimals, text);
    if (shown.isEmpty())
        return {};
    if (kind == DataKind::Date) {
        // The completion writes day first; the first edition keeps what was
        // typed, in the regional order.
        const QDate date = edition == Edition::First
                               ? DateEntry::dateOf(shown)
                               : QDate::fromString(shown, QStringLiteral("dd/MM/yyyy"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    if (!ZunelCore::modConvert::fTextIsNumeric(shown))
        return {};
    // Kept as it stands: as a double it would be another number, as a whole
    // number of its kind 0.
    if (FormattedText::keepsAsWritten(kind, shown))
        return {};
    if (kind == DataKind::Month || kind == DataKind::Year)
        return int(ZunelCore::modConvert::fTextAsLong(shown));
    return ZunelCore::modConvert::fTextAsDouble(shown);
}

QString textOf(Edition edition, qint32 kind, quint8 decimals, const QVariant &value)
{
    // An item delegate hands a null value of the property's type, QVariant.
    const QVariant given =
        value.metaType() == QMetaType::fromType<QVariant>() ? value.value<QVariant>() : value;
    if (!given.isValid() || given.isNull())
        return {};
    if (kind == DataKind::String || kind == DataKind::AlfaNumeric ||
        !DataKind::isKnown(kind, edition))
        return given.toString();

    QString text =
        kind == DataKind::Date ? dateTextOf(edition, given) : numberTextOf(kind, decimals, given);
    if (text.isEmpty()) {
        text = given.toString();
        qCWarning(lcValue) << "Not a value of kind" << kind << "- shown as given:" << text;
    } else if (FormattedText::forKind(edition, kind, decimals, text) != text ||
               FormattedText::exceedsWholeRange(kind, text)) {
        qCWarning(lcValue) << "Kind" << kind << "cannot hold" << given
                           << "- the field shows it:" << text;
    }
    return text;
}

} // namespace ZunelCore::FieldValue
