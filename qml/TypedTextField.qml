// A Qt Quick Controls TextField that runs the typed text box's rules: what
// the user types, pastes or commits through an input method passes the key
// filter of its dataType, leaving the field shows the formatted text (dates
// completed), and Enter moves on as Tab does. Regional symbols are those of
// the default locale, as in the widgets.
import QtQuick
import QtQuick.Controls
import Zunel.Controls

TextField {
    id: control

    // KMText's kinds, by the same numbers.
    enum DataType {
        String = 1,
        AlfaNumeric = 2,
        Integer = 3,
        IntegerNoSign = 4,
        Long = 5,
        LongNoSign = 6,
        Currency = 7,
        CurrencyNoSign = 8,
        Double = 9,
        DoubleNoSign = 10,
        Date = 11,
        Month = 12,
        Year = 13
    }

    property alias dataType: rules.dataType
    property alias decimalPlaces: rules.decimalPlaces
    // 0: no limit, as KMText's MaxLength.
    property alias maxLength: rules.maxLength
    // For the host's own checks, as KMText's ZRequired and ZMsgName.
    property bool required: false
    property string msgName
    // The user cannot change the text; the focus still enters and leaves.
    property alias locked: control.readOnly
    readonly property alias formattedText: rules.formattedText
    // A number (numeric kinds, Month, Year), a Date (Date) or the text
    // (String, AlfaNumeric); undefined when the field names no value.
    property alias value: rules.value

    function moveOn(event) {
        event.accepted = true
        accepted()
        const next = nextItemInFocusChain(true)
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
    }

    Keys.onReturnPressed: event => moveOn(event)
    Keys.onEnterPressed: event => moveOn(event)

    TypedFieldRules {
        id: rules
        field: control
    }
}
