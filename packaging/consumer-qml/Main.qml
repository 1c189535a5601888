import QtQuick
import QtQuick.Controls
import Zunel.Controls

// An amount typed the Spanish way, then left: it must show grouped with two
// decimals and be worth 1234.5, also to the handler of its end of editing.
ApplicationWindow {
    visible: true
    width: 200
    height: 100

    property var creditLimit

    //! [typed-field]
    TypedTextField {
        id: amount
        dataType: TypedTextField.Currency
        decimalPlaces: 2
        required: true
        msgName: "límite de crédito"
        placeholderText: "0,00"
        text: "1234,5"
        onEditingFinished: creditLimit = value
    }
    //! [typed-field]
    TextField {
        id: other
        y: 50
    }

    function check() {
        amount.forceActiveFocus(Qt.TabFocusReason)
        other.forceActiveFocus(Qt.TabFocusReason)
        console.info("TypedTextField shows", amount.text, "worth", amount.value)
        Qt.exit(amount.text === "1.234,50" && amount.value === 1234.5 && creditLimit === 1234.5
                ? 0 : 1)
    }

    Component.onCompleted: Qt.callLater(check)
}
