// A form designed in Qt Designer (DesignedForm.ui, as Designer saves it),
// compiled by uic and shown by a host: every property set in Designer
// reaches the controls, and they behave by it.

#include "ui_DesignedForm.h"

#include <QDomDocument>
#include <QFile>
#include <QMetaProperty>
#include <QTest>

// Builds the form through the uic-generated setupUi and compares it with the .ui file it came
// from, read as XML. The file thus supplies both the cases and the expected values, and a property
// added in Designer is tested without a change here.
class tst_DesignedForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Spanish locale has a decimal comma and a dot between thousands, which the typed and
    // expected amounts below rely on. It is set before a test builds its form, and cleanup puts
    // the C locale back.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void listsPropertiesInDesignersOrder();
    void keepsEveryDesignedProperty_data();
    void keepsEveryDesignedProperty();
    void designedCurrencyFormatsWithItsDecimals();
};

namespace {

QDomDocument designedForm()
{
    QFile file(QStringLiteral(DESIGNED_FORM));
    QDomDocument ui;
    // An unreadable form ends the run: an empty document would give the loops nothing to check,
    // and the order test would pass.
    if (!file.open(QIODevice::ReadOnly) || !ui.setContent(&file))
        qFatal("cannot read %s", DESIGNED_FORM);
    return ui;
}

} // namespace

// Designer writes a widget's properties in the order of its meta-object, so
// uic sets them in that order: the form must be as Designer saves it.
void tst_DesignedForm::listsPropertiesInDesignersOrder()
{
    QWidget form;
    Ui::DesignedForm ui;
    ui.setupUi(&form);
    const QDomNodeList properties = designedForm().elementsByTagName(QStringLiteral("property"));
    QMap<QString, int> lastIndex;
    for (int p = 0; p < properties.size(); ++p) {
        const QDomElement property = properties.at(p).toElement();
        const QDomElement parent = property.parentNode().toElement();
        if (!parent.attribute(QStringLiteral("class")).contains(QStringLiteral("::")))
            continue; // Qt's own, or a layout's
        const QString owner = parent.attribute(QStringLiteral("name"));
        const QWidget *widget = form.findChild<QWidget *>(owner);
        QVERIFY(widget);
        const int index = widget->metaObject()->indexOfProperty(
            qPrintable(property.attribute(QStringLiteral("name"))));
        // The default of -1 lets a widget's first property have any valid index, while an unknown
        // property, whose index is also -1, fails. Indexes 60, 62, 61 for one widget would fail at
        // the third, and a repeated property fails too.
        QVERIFY2(index > lastIndex.value(owner, -1),
                 qPrintable(owner + u'.' + property.attribute(QStringLiteral("name"))));
        lastIndex[owner] = index;
    }
}

void tst_DesignedForm::keepsEveryDesignedProperty_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QDomElement>("designed");

    const QDomNodeList widgets = designedForm().elementsByTagName(QStringLiteral("widget"));
    for (int w = 0; w < widgets.size(); ++w) {
        const QDomElement widget = widgets.at(w).toElement();
        if (!widget.attribute(QStringLiteral("class")).contains(u"::"))
            continue; // Qt's own
        for (QDomElement property = widget.firstChildElement(QStringLiteral("property"));
             !property.isNull(); property = property.nextSiblingElement(QStringLiteral("property"))) {
            const QString control = widget.attribute(QStringLiteral("name"));
            const QString name = property.attribute(QStringLiteral("name"));
            // The row is named after control and property, so a failure tells which one was lost.
            // The last column is the element inside the property, whose tag gives the kind of
            // value and whose text gives the value.
            QTest::addRow("%s.%s", qPrintable(control), qPrintable(name))
                << control << name << property.firstChildElement();
        }
    }
}

void tst_DesignedForm::keepsEveryDesignedProperty()
{
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QDomElement, designed);

    QWidget form;
    Ui::DesignedForm ui;
    ui.setupUi(&form);
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    const QMetaObject *meta = widget->metaObject();
    const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(qPrintable(property)));
    QVERIFY(metaProperty.isValid());
    const QVariant value = metaProperty.read(widget);

    const QString kind = designed.tagName();
    const QString text = designed.text();
    // The file may qualify an enum key with its scope, but keyToValue gets only the part after the
    // last "::".
    if (kind == u"enum")
        QCOMPARE(value.toInt(),
                 metaProperty.enumerator().keyToValue(qPrintable(text.section(QStringLiteral("::"), -1))));
    else if (kind == u"number" || kind == u"UInt")
        QCOMPARE(value.toLongLong(), text.toLongLong());
    else if (kind == u"bool")
        QCOMPARE(value.toBool(), text == u"true");
    else if (kind == u"string")
        QCOMPARE(value.toString(), text);
    else
        QFAIL(qPrintable(QStringLiteral("no comparison for <%1>").arg(kind)));
}

void tst_DesignedForm::designedCurrencyFormatsWithItsDecimals()
{
    QWidget form;
    Ui::DesignedForm ui;
    ui.setupUi(&form);
    form.show();
    // Without an active window, focusWidget() would be null and the keys would have no target.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Typed as a user does, into whatever has the focus.
    ui.price->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Leaving the field formats the amount: "1234,5" gains the thousands dot and a second decimal.
    QCOMPARE(ui.price->Text(), QStringLiteral("1.234,50"));
    // Tab must lead from price into units, perhaps to a child widget inside it. The next keys go
    // there, and "2,5" comes out with three decimals.
    QVERIFY(ui.units->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(ui.units->Text(), QStringLiteral("2,500"));
}

QTEST_MAIN(tst_DesignedForm)
#include "tst_designedform.moc"
