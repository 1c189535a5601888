#pragma once

// Test rows are written with '.' as decimal separator and ',' as grouping
// symbol; under a comma-decimal default locale the two symbols swap.

#include <QLocale>
#include <QString>

inline QString regional(QString text)
{
    if (QLocale().decimalPoint() != QStringLiteral(","))
        return text;
    for (QChar &c : text) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return text;
}
