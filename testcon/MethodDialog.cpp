/*
 * Lets the user pick a method of a control, type its arguments as text and run it, then shows the
 * returned value or the reason it failed. Choosing a method rebuilds one text field per parameter
 * of its longest overload; the button gathers those texts and hands them to the static invoke,
 * which needs no dialog. That function picks the overload by argument count, converts each text to
 * the declared type, calls through Qt's meta-object system and then checks the control's last
 * error. Handlers reach the dialog's state through a weak pointer, while the control is tracked by
 * a guarded one.
 */
#include "MethodDialog.h"

#include "ValueText.h"


#include "Control.h"
#include "ControlError.h"
#include "ControlMetadata.h"
#include "RefusalText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

using ZunelCore::ControlError;

namespace TestContainer {

namespace {

// QMetaMethod::invoke takes at most ten arguments.
constexpr int kMaximumArguments = 10;

// Every overload of a public method of the control's own interface, the
// same members ControlMetadata::methods lists; moc gives one overload per
// count of trailing default arguments.
QList<QMetaMethod> overloadsOf(const QMetaObject &meta, const QString &name)
{
    QList<QMetaMethod> overloads;
    // Starting past Control's own methods leaves out whatever it declares or inherits. Slots and
    // signals are skipped too, since only the type Method passes, and the name must match in case.
    for (int i = ControlKit::Control::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public &&
            QLatin1StringView(method.name()) == name)
            overloads.append(method);
    }
    return overloads;
}

// With 2 and 2 this gives "2 argumentos", with 1 and 3 "de 1 a 3 argumentos".
QString argumentCountText(int minimum, int maximum)
{
    if (minimum == maximum)
        return minimum == 1 ? QStringLiteral("1 argumento")
                            : QStringLiteral("%1 argumentos").arg(minimum);
    return QStringLiteral("de %1 a %2 argumentos").arg(minimum).arg(maximum);
}

} // namespace

struct MethodDialog::Private
{
    // Becomes null when the control is destroyed while the dialog is open, so both methods below
    // see no control instead of a dangling pointer.
    QPointer<ControlKit::Control> control;
    QComboBox *methods = nullptr;
    QLabel *help = nullptr;
    QGroupBox *parameterBox = nullptr;
    QFormLayout *parameters = nullptr;
    // The fields in parameter order. The form's rows own them and delete them, so this list must
    // be emptied whenever the rows are removed.
    QList<QLineEdit *> arguments;
    // The parameter count of the shortest overload; fields from this index on are optional.
    int required = 0;
    QPushButton *invokeButton = nullptr;
    QLineEdit *result = nullptr;

    void showMethod(const QString &name);
    void invoke();
};

// Rebuilds the fields for the named method. With no control, no name or no matching overload it
// stops after clearing the old state.
void MethodDialog::Private::showMethod(const QString &name)
{
    // removeRow deletes the label and the field of the row, which leaves the pointers in arguments
    // dangling until they are cleared just below.
    while (parameters->rowCount() > 0)
        parameters->removeRow(0);
    arguments.clear();
    required = 0;
    result->clear();
    help->clear();
    if (!control || name.isEmpty())
        return;

    const QList<QMetaMethod> overloads = overloadsOf(*control->metaObject(), name);
    if (overloads.isEmpty())
        return;
    // Overloads with 3, 2 and 1 parameters give three fields and required = 1, so the second and
    // third are marked optional.
    QMetaMethod longest = overloads.first();
    required = longest.parameterCount();
    for (const QMetaMethod &method : overloads) {
        if (method.parameterCount() > longest.parameterCount())
            longest = method;
        required = qMin(required, method.parameterCount());
    }
    help->setText(ControlKit::ControlMetadata::helpString(*control->metaObject(), name));

    const QList<QByteArray> names = longest.parameterNames();
    for (int i = 0; i < longest.parameterCount(); ++i) {
        QString label = QString::fromLatin1(names.value(i));
        if (label.isEmpty())
            label = QStringLiteral("Argumento %1").arg(i + 1);
        label += QStringLiteral(" (") + QString::fromLatin1(longest.parameterTypeName(i)) + u')';
        if (i >= required)
            label += QStringLiteral(" (opcional)");
        auto *edit = new QLineEdit(parameterBox);
        if (longest.parameterMetaType(i).id() == QMetaType::Bool)
            edit->setPlaceholderText(QStringLiteral("Verdadero o Falso"));
        arguments.append(edit);
        parameters->addRow(label, edit);
    }
    parameterBox->setVisible(!arguments.isEmpty());
}

void MethodDialog::Private::invoke()
{
    // Trailing optional arguments left empty are left out.
    qsizetype count = arguments.size();
    // Only the tail is cut: with required = 1, the texts "a", "", "" shrink to one argument, but
    // "a", "", "c" stay three and the empty middle text goes on to conversion.
    while (count > required && arguments[count - 1]->text().isEmpty())
        --count;
    QStringList texts;
    for (qsizetype i = 0; i < count; ++i)
        texts.append(arguments[i]->text());

    bool ok = false;
    const QString text = MethodDialog::invoke(control, methods->currentText(), texts, &ok);
    result->setText(text);
    // The normal colour comes from the method list, because the result field's own palette may
    // still be red from an earlier failure.
    QPalette palette = result->palette();
    palette.setColor(QPalette::Text,
                     ok ? methods->palette().color(QPalette::Text) : QColor(Qt::red).darker(120));
    result->setPalette(palette);
}

MethodDialog::MethodDialog(ControlKit::Control *control, QWidget *parent)
    : QDialog(parent), d(std::make_shared<Private>())
{
    setWindowTitle(QStringLiteral("Invocar método"));
    d->control = control;

    d->methods = new QComboBox(this);
    // Filled before the signal is connected, so the first selection reaches no handler; the
    // explicit showMethod call further down builds its fields.
    if (control)
        d->methods->addItems(ControlKit::ControlMetadata::methods(*control->metaObject()));
    d->help = new QLabel(this);
    d->help->setWordWrap(true);

    d->parameterBox = new QGroupBox(QStringLiteral("Parámetros"), this);
    d->parameters = new QFormLayout(d->parameterBox);

    d->invokeButton = new QPushButton(QStringLiteral("Invocar"), this);
    // Enter in an argument field then invokes the method.
    d->invokeButton->setDefault(true);
    d->invokeButton->setEnabled(d->methods->count() > 0);
    d->result = new QLineEdit(this);
    d->result->setReadOnly(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Método:"), d->methods);
    auto *resultRow = new QHBoxLayout;
    resultRow->addWidget(d->invokeButton);
    resultRow->addWidget(new QLabel(QStringLiteral("Resultado:"), this));
    resultRow->addWidget(d->result, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(d->help);
    layout->addWidget(d->parameterBox);
    layout->addLayout(resultRow);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // The widgets outlive d while QWidget's destructor deletes them.
    const std::weak_ptr<Private> weak = d;
    connect(d->methods, &QComboBox::currentTextChanged, this, [weak](const QString &name) {
        if (const auto p = weak.lock())
            p->showMethod(name);
    });
    connect(d->invokeButton, &QPushButton::clicked, this, [weak] {
        if (const auto p = weak.lock())
            p->invoke();
    });
    d->showMethod(d->methods->currentText());
    // These messages must follow showMethod, which clears the result field.
    if (!control)
        d->result->setText(QStringLiteral("No hay ningún control seleccionado."));
    else if (d->methods->count() == 0)
        d->result->setText(QStringLiteral("El control no tiene métodos."));
}

// Returns the text to show in every case, whether a result or a failure message; only ok, which
// may be null, tells them apart.
QString MethodDialog::invoke(ControlKit::Control *control, const QString &method,
                             const QStringList &arguments, bool *ok)
{
    // Set to true only after the call has succeeded, so every earlier return reports failure.
    if (ok)
        *ok = false;
    if (!control)
        return QStringLiteral("No hay ningún control seleccionado.");

    const QList<QMetaMethod> overloads = overloadsOf(*control->metaObject(), method);
    if (overloads.isEmpty())
        return QStringLiteral("El control no tiene el método %1.").arg(method);

    std::optional<QMetaMethod> chosen;
    int minimum = std::numeric_limits<int>::max();
    int maximum = 0;
    for (const QMetaMethod &overload : overloads) {
        minimum = qMin(minimum, overload.parameterCount());
        maximum = qMax(maximum, overload.parameterCount());
        // Overloads are told apart by argument count alone, not by the types of their parameters.
        if (overload.parameterCount() == arguments.size())
            chosen = overload;
    }
    // The upper limit also keeps the loop below within its fixed arrays of ten.
    if (!chosen || arguments.size() > kMaximumArguments)
        return QStringLiteral("El método %1 espera %2; se dieron %3.")
            .arg(method, argumentCountText(minimum, maximum))
            .arg(arguments.size());

    // The QVariants own the converted values; the generic arguments point
    // into them and carry the declared type names.
    std::array<QVariant, kMaximumArguments> values;
    std::array<QByteArray, kMaximumArguments> typeNames;
    std::array<QGenericArgument, kMaximumArguments> generic;
    const QList<QByteArray> names = chosen->parameterNames();
    for (int i = 0; i < chosen->parameterCount(); ++i) {
        const QMetaType type = chosen->parameterMetaType(i);
        const ValueText::Converted converted = ValueText::fromText(
            arguments[i], type, ValueText::kindOf(type, QLatin1StringView(names.value(i))),
            ValueText::enumeratorOf(type));
        values[i] = converted.value;
        if (converted.error != 0) {
            QString name = QString::fromLatin1(names.value(i));
            if (name.isEmpty())
                name = QStringLiteral("%1").arg(i + 1);
            const QString problem = converted.error == 6
                                        ? QStringLiteral("está fuera del intervalo de su tipo")
                                        : QStringLiteral("no se puede convertir a su tipo");
            // One arg call fills all four places at once, so a "%1" typed by the user is shown as
            // it is and not replaced.
            return QStringLiteral("El argumento %1 (%2): «%3» %4.")
                .arg(name, QString::fromLatin1(chosen->parameterTypeName(i)), arguments[i],
                     problem);
        }
        // QGenericArgument stores bare pointers, so the name is kept in an array that lives until
        // the call is over.
        typeNames[i] = chosen->parameterTypeName(i);
        generic[i] = QGenericArgument(typeNames[i].constData(), values[i].constData());
    }

    const QMetaType returnType = chosen->returnMetaType();
    const bool hasResult = returnType.isValid() && returnType.id() != QMetaType::Void;
    QVariant result;
    QGenericReturnArgument returned;
    const QByteArray returnName = chosen->typeName();
    if (hasResult) {
        // A default-constructed value of the return type, whose storage the call writes to. For a
        // void method, returned stays empty.
        result = QVariant(returnType);
        returned = QGenericReturnArgument(returnName.constData(), result.data());
    }

    // Clears any error left from before, so that lastError below speaks of this call alone.
    // Arguments that fail to convert return earlier and leave the control's error untouched.
    control->clearError();
    // A direct call has finished when invoke returns, so the result and the error can be read at
    // once. Unused generic arguments stay empty and are not passed.
    const bool invoked = chosen->invoke(control, Qt::DirectConnection, returned, generic[0],
                                        generic[1], generic[2], generic[3], generic[4], generic[5],
                                        generic[6], generic[7], generic[8], generic[9]);
    if (!invoked)
        return QStringLiteral("No se pudo invocar el método %1.").arg(method);
    // An error set by the method takes precedence over whatever value it returned.
    if (const ControlError refused = control->lastError())
        return refusalText(refused);
    if (ok)
        *ok = true;
    if (!hasResult)
        return QStringLiteral("(sin resultado)");
    const QMetaType type = result.metaType();
    return ValueText::textOf(result, ValueText::kindOf(type, {}), ValueText::enumeratorOf(type));
}

} // namespace TestContainer
