import QtQuick
import QtQuick.Controls
import Zunel.Controls

// An amount typed the Spanish way, then left: it must show grouped with two
// decimals and be worth 1234.5.
ApplicationWindow {
    visible: true
    width: 200
    height: 100

    TypedTextField {
        id: amount
        dataType: TypedTextField.Currency
        decimalPlaces: 2
        text: "1234,5"
    }
    TextField {
        id: other
        y: 50
    }

    function check() {
        amount.forceActiveFocus(Qt.TabFocusReason)
        other.forceActiveFocus(Qt.TabFocusReason)
        console.info("TypedTextField shows", amount.text, "worth", amount.value)
        Qt.exit(amount.text === "1.234,50" && amount.value === 1234.5 ? 0 : 1)
    }

    Component.onCompleted: Qt.callLater(check)
}
