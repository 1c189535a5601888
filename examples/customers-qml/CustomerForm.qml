// The customer form: name, tax id, birth date, credit limit and notes, one
// customer at a time. The fields are written to the book when the user moves
// to another customer, adds one, saves or closes; a birth date that is no
// date is refused first, and closing asks about changes not saved yet.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Customers
import Zunel.Controls

ApplicationWindow {
    id: window

    required property CustomerBook book
    property int row: 0
    // Closing once the question was answered.
    property bool leaving: false
    // What the last step has to tell, until the next customer is shown.
    property string message

    title: "Clientes"
    width: 520
    height: 440
    visible: true

    function showCustomer(newRow) {
        row = newRow
        message = ""
        name.value = book.field(row, "name")
        taxId.value = book.field(row, "tax_id")
        birthDate.value = book.field(row, "birth_date")
        creditLimit.value = book.field(row, "credit_limit")
        notes.text = book.field(row, "notes") || ""
        name.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Writes the fields to the book; false, with the reason shown, when the
    // customer cannot be left as it is.
    function acceptShownCustomer() {
        if (birthDate.text !== "" && birthDate.value === undefined) {
            message = "La fecha de nacimiento escrita no es una fecha válida, y el campo muestra "
                    + birthDate.text + " en su lugar. Escriba la fecha correcta (día/mes/año) o deje "
                    + "el campo en blanco."
            birthDate.forceActiveFocus(Qt.OtherFocusReason)
            return false
        }
        book.setField(row, "name", name.value)
        book.setField(row, "tax_id", taxId.value)
        book.setField(row, "birth_date", birthDate.value)
        book.setField(row, "credit_limit", creditLimit.value)
        book.setField(row, "notes", notes.text)
        return true
    }

    function moveTo(newRow) {
        if (acceptShownCustomer())
            showCustomer(Math.max(0, Math.min(newRow, book.count - 1)))
    }

    function save() {
        if (!acceptShownCustomer())
            return false
        const answer = book.save()
        if (answer !== "") {
            message = "No se han podido guardar los cambios. La base de datos responde: " + answer
            return false
        }
        showCustomer(book.count === 0 ? book.addCustomer() : Math.min(row, book.count - 1))
        message = "Guardado."
        return true
    }

    Component.onCompleted: showCustomer(book.count === 0 ? book.addCustomer() : 0)

    onClosing: close => {
        if (leaving)
            return
        // The field being edited counts too; a bad date keeps the form open.
        if (!acceptShownCustomer() || book.modified) {
            close.accepted = false
            if (book.modified)
                question.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12

        GridLayout {
            columns: 2
            Layout.fillWidth: true

            Label { text: "Nombre:" }
            TypedTextField {
                id: name
                Layout.fillWidth: true
                maxLength: 80
            }
            Label { text: "NIF:" }
            TypedTextField {
                id: taxId
                dataType: TypedTextField.AlfaNumeric
                maxLength: 9
            }
            Label { text: "Fecha de nacimiento:" }
            TypedTextField {
                id: birthDate
                dataType: TypedTextField.Date
                placeholderText: "día/mes/año"
            }
            Label { text: "Límite de crédito:" }
            TypedTextField {
                id: creditLimit
                dataType: TypedTextField.Currency
                decimalPlaces: 2
                horizontalAlignment: TextInput.AlignRight
            }
            Label {
                text: "Notas:"
                Layout.alignment: Qt.AlignTop
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 80
                TextArea {
                    id: notes
                    wrapMode: TextEdit.Wrap
                    // A box of its own, as the typed fields have.
                    background: Rectangle {
                        color: notes.palette.base
                        border.color: notes.activeFocus ? notes.palette.highlight
                                                        : notes.palette.mid
                    }
                }
            }
        }

        RowLayout {
            Button {
                text: "Anterior"
                enabled: window.row > 0
                onClicked: window.moveTo(window.row - 1)
            }
            Button {
                text: "Siguiente"
                enabled: window.row + 1 < window.book.count
                onClicked: window.moveTo(window.row + 1)
            }
            Label {
                text: "Cliente " + (window.row + 1) + " de " + window.book.count
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Button {
                text: "Nuevo"
                onClicked: {
                    if (window.acceptShownCustomer())
                        window.showCustomer(window.book.addCustomer())
                }
            }
            Button {
                text: "Guardar"
                onClicked: window.save()
            }
        }

        Label {
            text: window.message || (window.book.modified ? "Hay cambios sin guardar." : "")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    Dialog {
        id: question
        anchors.centerIn: parent
        modal: true
        title: window.title
        standardButtons: Dialog.Save | Dialog.Discard | Dialog.Cancel

        Label {
            text: "Hay cambios sin guardar. ¿Desea guardarlos antes de cerrar?"
        }

        onAccepted: {
            if (window.save()) {
                window.leaving = true
                window.close()
            }
        }
        onDiscarded: {
            window.book.discard()
            window.leaving = true
            window.close()
        }
    }
}
