#pragma once

// What the typed text box's tests share: a box of either edition shown
// before a line edit at run time, and rows for each region and edition.

#include "FakeSite.h"
#include "KMText.h"
#include "QVText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace TypedTextBoxTesting {

enum class EditionRow
{
    First,
    Second
};

// A typed text box of one edition and kind before a line edit, shown and
// active, at run time.
struct Form
{
    Form(EditionRow edition, qint32 kind)
    {
        auto *layout = new QVBoxLayout(&window);
        if (edition == EditionRow::First) {
            auto *box = new QVTextBox::QVText(&window);
            box->setZDataType(QVTextBox::QVText::qvDataTypes(kind));
            control = box;
        } else {
            auto *box = new KMTextBox::KMText(&window);
            box->setZDataType(KMTextBox::KMText::qvDataTypes(kind));
            control = box;
        }
        control->setZDecimalPlaces(2);
        next = new QLineEdit(&window);
        layout->addWidget(control);
        layout->addWidget(next);
        control->setSite(&site);
        site.userMode = true;
        window.show();
        QApplication::setActiveWindow(&window);
    }

    bool activate()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        control->setFocus(Qt::TabFocusReason);
        return control->textBox()->hasFocus();
    }

    void leave() { QTest::keyClick(control->textBox(), Qt::Key_Tab); }

    FakeSite site;
    QWidget window;
    TypedText::TypedTextBox *control = nullptr;
    QLineEdit *next = nullptr;
};

inline void addLocaleAndEditionColumns()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EditionRow>("edition");
}

template<typename AddRows>
void forEachLocaleAndEdition(AddRows addRows)
{
    for (const char *locale : {"es_ES", "en_US"}) {
        for (const auto &[name, edition] :
             {std::pair{"QVText", EditionRow::First}, std::pair{"KMText", EditionRow::Second}}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
            addRows(QByteArray(locale) + ", " + name, QString::fromLatin1(locale), edition);
        }
    }
    QLocale::setDefault(QLocale::c());
}

} // namespace TypedTextBoxTesting

Q_DECLARE_METATYPE(TypedTextBoxTesting::EditionRow)
