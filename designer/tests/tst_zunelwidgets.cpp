/*
 * Loads the built Designer plugin through QPluginLoader and tests it from outside, through Qt's
 * custom widget interfaces. initTestCase fetches the list of widgets once; the tests then pick an
 * entry by class name, compare what the widget box would show, and create real controls on a plain
 * form. The last test walks the meta-object of each created control to see that its property types
 * can be edited.
 */
#include "Control.h"
#include "Twips.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class tst_ZunelWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offersEachControlInTheZunelGroup_data();
    void offersEachControlInTheZunelGroup();
    void createsEachControlAtDesignTime_data();
    void createsEachControlAtDesignTime();
    void everyDesignablePropertyIsOfATypeDesignerEdits_data();
    void everyDesignablePropertyIsOfATypeDesignerEdits();

private:
    QDesignerCustomWidgetInterface *widget(const QString &className) const;

    // The entries belong to the plugin and are not deleted here.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

void tst_ZunelWidgets::initTestCase()
{
    // The loader is local, but its destructor does not unload the library, so the pointers kept in
    // m_widgets stay valid after this function.
    QPluginLoader loader(QStringLiteral(DESIGNER_PLUGIN));
    QObject *plugin = loader.instance();
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(plugin);
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
}

// Compares the full class name with its namespace, so "KMText" alone finds nothing and gives null.
QDesignerCustomWidgetInterface *tst_ZunelWidgets::widget(const QString &className) const
{
    for (QDesignerCustomWidgetInterface *widget : m_widgets) {
        if (widget->name() == className)
            return widget;
    }
    return nullptr;
}

void tst_ZunelWidgets::offersEachControlInTheZunelGroup_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("toolTip");
    // Sizes are in twips, 1440 to the inch. At 96 dots per inch 2160 x 360 twips are 144 x 24
    // pixels, and a width of 2040 gives 136.
    QTest::addColumn<QSize>("designTwips");

    QTest::newRow("KMText") << "KMTextBox::KMText"
                            << "zunel/KMText.h"
                            << "Zunel TextBox Control 1.0" << QSize(2160, 360);
    QTest::newRow("QVText") << "QVTextBox::QVText"
                            << "zunel/QVText.h"
                            << "Zunel QVTextBox Control 1.0" << QSize(2160, 360);
    QTest::newRow("QVTextArea") << "QVTextMultiline::QVTextArea"
                                << "zunel/QVTextArea.h"
                                << "Zunel QVTextArea Control 1.0" << QSize(2040, 360);
}

void tst_ZunelWidgets::offersEachControlInTheZunelGroup()
{
    QFETCH(QString, className);
    QFETCH(QString, header);
    QFETCH(QString, toolTip);
    QFETCH(QSize, designTwips);

    // Checked for each row, so a further control in the plugin fails here until this number and
    // the data rows follow.
    QCOMPARE(m_widgets.size(), 3);
    QDesignerCustomWidgetInterface *offered = widget(className);
    QVERIFY(offered);
    QCOMPARE(offered->group(), QStringLiteral("Zunel"));
    QCOMPARE(offered->includeFile(), header);
    QCOMPARE(offered->toolTip(), toolTip);
    // value(0) gives an invalid size for an icon without a picture, so a missing picture fails the
    // comparison instead of reading past the list.
    QCOMPARE(offered->icon().availableSizes().value(0), QSize(16, 15));
    QVERIFY(!offered->isContainer());

    QDomDocument dom;
    QVERIFY(dom.setContent(offered->domXml()));
    QCOMPARE(dom.documentElement().attribute(QStringLiteral("displayname")),
             className.section(QStringLiteral("::"), -1));
    const QDomElement element = dom.documentElement().firstChildElement(QStringLiteral("widget"));
    QCOMPARE(element.attribute(QStringLiteral("class")), className);
    // Takes the first property element without looking at its name, so domXml must keep the
    // geometry in first place.
    const QDomElement rect = element.firstChildElement(QStringLiteral("property"))
                                 .firstChildElement(QStringLiteral("rect"));
    // A new control takes its classic design size.
    const QSize designed = ControlKit::Twips::toPixels(designTwips);
    QCOMPARE(rect.firstChildElement(QStringLiteral("width")).text().toInt(), designed.width());
    QCOMPARE(rect.firstChildElement(QStringLiteral("height")).text().toInt(), designed.height());
}

void tst_ZunelWidgets::createsEachControlAtDesignTime_data()
{
    // One property per control that can be changed only at design time, with a value to set. A
    // control created at run time would refuse it.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("designTimeOnly");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("KMText") << "KMTextBox::KMText" << QByteArray("ZRequired") << QVariant(true);
    QTest::newRow("QVText") << "QVTextBox::QVText" << QByteArray("ZDataType") << QVariant(3);
    QTest::newRow("QVTextArea") << "QVTextMultiline::QVTextArea" << QByteArray("ZShowScrollBar")
                                << QVariant(true);
}

// Designer reads and sets every property; the design-time-only ones too.
void tst_ZunelWidgets::createsEachControlAtDesignTime()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, designTimeOnly);
    QFETCH(QVariant, value);

    // Owns the created control as its parent and deletes it at the end of the test.
    QWidget form;
    QDesignerCustomWidgetInterface *offered = widget(className);
    QVERIFY(offered);
    QWidget *created = offered->createWidget(&form);
    auto *control = qobject_cast<ControlKit::Control *>(created);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->parentWidget(), &form);
    // Shows that createWidget gave the control its site, which reports design time.
    QVERIFY(!control->userMode());
    QCOMPARE(control->property("Text").toString(), QString());

    QVERIFY(control->property(designTimeOnly.constData()).isValid());
    // setProperty returns false for a name the class does not declare, even though it then adds a
    // dynamic property, so the result has to be checked.
    QVERIFY(control->setProperty(designTimeOnly.constData(), value));
    // Compared as int so that one line serves both bool and enum properties: true reads as 1 and
    // the data type as 3.
    QCOMPARE(control->property(designTimeOnly.constData()).toInt(), value.toInt());
}

void tst_ZunelWidgets::everyDesignablePropertyIsOfATypeDesignerEdits_data()
{
    // Borrows the rows for their class names; the other two columns are not fetched.
    createsEachControlAtDesignTime_data();
}

// Designer's property editor leaves out, with only a console message, a
// property of a type it has no editor for (a byte, a short, a char ...).
void tst_ZunelWidgets::everyDesignablePropertyIsOfATypeDesignerEdits()
{
    QFETCH(QString, className);
    // The types accepted by their id. Enums have ids of their own and are let through separately
    // below.
    static const QList<int> edited = {
        QMetaType::Bool,    QMetaType::Int,         QMetaType::UInt,    QMetaType::LongLong,
        QMetaType::ULongLong, QMetaType::Double,    QMetaType::QString, QMetaType::QStringList,
        QMetaType::QColor,  QMetaType::QFont,       QMetaType::QPixmap, QMetaType::QIcon,
        QMetaType::QSize,   QMetaType::QPoint,      QMetaType::QRect,   QMetaType::QSizePolicy,
        QMetaType::QCursor, QMetaType::QPalette,    QMetaType::QKeySequence, QMetaType::QUrl,
        QMetaType::QDate,   QMetaType::QTime,       QMetaType::QDateTime, QMetaType::QLocale,
    };

    QWidget form;
    QWidget *created = widget(className)->createWidget(&form);
    const QMetaObject *meta = created->metaObject();
    // The index starts after the properties of QWidget, so the ones checked are those that the
    // control and its base classes above QWidget declare.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Properties hidden from Designer or read-only need no editor, so their type does not
        // matter.
        if (!property.isDesignable() || !property.isWritable())
            continue;
        QVERIFY2(property.isEnumType() || edited.contains(property.metaType().id()),
                 qPrintable(QStringLiteral("%1 is a %2")
                                .arg(QLatin1StringView(property.name()),
                                     QLatin1StringView(property.typeName()))));
    }
}

QTEST_MAIN(tst_ZunelWidgets)
#include "tst_zunelwidgets.moc"
