import QtQuick
import QtQuick.Controls
import QtTest
import Zunel.Controls
import Zunel.Testing

// A TypedTextField typed into as a user does: keys into the shown window,
// Tab or Enter to leave, under es_ES and en_US.
Item {
    id: root
    width: 400
    height: 300

    // Esc that no field took reaches the window.
    property int escapesReachingWindow: 0
    Keys.onEscapePressed: ++escapesReachingWindow

    Component {
        id: formComponent

        Column {
            property alias field: field
            property alias next: next

            TypedTextField {
                id: field
            }
            TextField {
                id: next
            }
        }
    }

    // A throwaway plain field to copy texts to the clipboard from.
    TextField {
        id: clipboardSource
        y: 200
    }

    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }

    TestCase {
        name: "TypedTextField"
        when: windowShown

        // A new field with `properties`, entered as Tab enters it, under `locale`.
        function enterNewField(locale, properties) {
            Regional.use(locale)
            const form = createTemporaryObject(formComponent, root)
            for (const name in properties)
                form.field[name] = properties[name]
            form.field.forceActiveFocus(Qt.TabFocusReason)
            return form
        }

        function type(text) {
            for (const character of text)
                keyClick(character)
        }

        function copyToClipboard(text) {
            clipboardSource.text = text
            clipboardSource.selectAll()
            clipboardSource.copy()
        }

        // Values compared as QML hands them: dates by their local day.
        function compareValue(actual, expected) {
            if (expected instanceof Date) {
                verify(actual instanceof Date, "value " + actual + " is no Date")
                compare(actual.getFullYear(), expected.getFullYear())
                compare(actual.getMonth(), expected.getMonth())
                compare(actual.getDate(), expected.getDate())
            } else {
                compare(actual, expected)
            }
        }

        function cleanup() {
            Regional.use("en_US")
        }

        // What typing `keys` leaves in the field (`shown`), what leaving it
        // by Tab shows (`formatted`), and the value it then has.
        function test_typing_data() {
            return [
                {tag: "es_ES String: quotes and bars refused", locale: "es_ES", kind: TypedTextField.String,
                 keys: "a\"b|c d", shown: "abc d", formatted: "abc d", value: "abc d"},
                {tag: "en_US String", locale: "en_US", kind: TypedTextField.String,
                 keys: "1.5", shown: "1.5", formatted: "1.5", value: "1.5"},
                {tag: "es_ES AlfaNumeric: letters, digits, * . - and blanks", locale: "es_ES",
                 kind: TypedTextField.AlfaNumeric, keys: "B-12.*_$ x", shown: "B-12.* x", formatted: "B-12.* x",
                 value: "B-12.* x"},
                {tag: "en_US AlfaNumeric", locale: "en_US", kind: TypedTextField.AlfaNumeric,
                 keys: "a,b", shown: "ab", formatted: "ab", value: "ab"},
                {tag: "es_ES Integer: one minus, no letters", locale: "es_ES", kind: TypedTextField.Integer,
                 keys: "-1a2-3", shown: "-123", formatted: "-123", value: -123},
                {tag: "en_US Integer: trailing minus", locale: "en_US", kind: TypedTextField.Integer,
                 keys: "1234-", shown: "1234-", formatted: "-1,234", value: -1234},
                {tag: "es_ES Integer: typing stops at 16 bits", locale: "es_ES", kind: TypedTextField.Integer,
                 keys: "40000", shown: "4000", formatted: "4.000", value: 4000},
                {tag: "en_US Integer: down to its bottom", locale: "en_US", kind: TypedTextField.Integer,
                 keys: "-327689", shown: "-32768", formatted: "-32,768", value: -32768},
                {tag: "en_US IntegerNoSign: up to its top", locale: "en_US", kind: TypedTextField.IntegerNoSign,
                 keys: "327678", shown: "32767", formatted: "32,767", value: 32767},
                {tag: "es_ES Long: typing stops at 32 bits", locale: "es_ES", kind: TypedTextField.Long,
                 keys: "-21474836489", shown: "-2147483648", formatted: "-2.147.483.648", value: -2147483648},
                {tag: "en_US LongNoSign: up to its top", locale: "en_US", kind: TypedTextField.LongNoSign,
                 keys: "21474836478", shown: "2147483647", formatted: "2,147,483,647", value: 2147483647},
                {tag: "es_ES IntegerNoSign: no minus, no separator", locale: "es_ES",
                 kind: TypedTextField.IntegerNoSign, keys: "-12,5", shown: "125", formatted: "125", value: 125},
                {tag: "en_US IntegerNoSign", locale: "en_US", kind: TypedTextField.IntegerNoSign,
                 keys: "9.9", shown: "99", formatted: "99", value: 99},
                {tag: "es_ES Long: grouped with points", locale: "es_ES", kind: TypedTextField.Long,
                 keys: "-1234567", shown: "-1234567", formatted: "-1.234.567", value: -1234567},
                {tag: "en_US Long: grouped with commas", locale: "en_US", kind: TypedTextField.Long,
                 keys: "1234567", shown: "1234567", formatted: "1,234,567", value: 1234567},
                {tag: "es_ES LongNoSign", locale: "es_ES", kind: TypedTextField.LongNoSign,
                 keys: "-70000", shown: "70000", formatted: "70.000", value: 70000},
                {tag: "en_US LongNoSign", locale: "en_US", kind: TypedTextField.LongNoSign,
                 keys: "x70000", shown: "70000", formatted: "70,000", value: 70000},
                {tag: "es_ES Currency: the point becomes the comma", locale: "es_ES",
                 kind: TypedTextField.Currency, decimals: 2, keys: "1234.5", shown: "1234,5",
                 formatted: "1.234,50", value: 1234.5},
                {tag: "es_ES Currency: one separator only", locale: "es_ES", kind: TypedTextField.Currency,
                 decimals: 2, keys: "-1,2.3", shown: "-1,23", formatted: "-1,23", value: -1.23},
                {tag: "en_US Currency: the comma becomes the point", locale: "en_US",
                 kind: TypedTextField.Currency, decimals: 2, keys: "1234,5", shown: "1234.5",
                 formatted: "1,234.50", value: 1234.5},
                {tag: "es_ES Currency: at most four decimals", locale: "es_ES", kind: TypedTextField.Currency,
                 decimals: 6, keys: "0.123456", shown: "0,123456", formatted: "0,1235", value: 0.1235},
                {tag: "es_ES Currency: blank is 0", locale: "es_ES", kind: TypedTextField.Currency,
                 decimals: 2, keys: "", shown: "", formatted: "0,00", value: 0},
                {tag: "es_ES CurrencyNoSign", locale: "es_ES", kind: TypedTextField.CurrencyNoSign,
                 decimals: 2, keys: "-7.25", shown: "7,25", formatted: "7,25", value: 7.25},
                {tag: "en_US CurrencyNoSign", locale: "en_US", kind: TypedTextField.CurrencyNoSign,
                 decimals: 2, keys: "-1000", shown: "1000", formatted: "1,000.00", value: 1000},
                {tag: "es_ES Double", locale: "es_ES", kind: TypedTextField.Double, decimals: 3,
                 keys: "-0.5", shown: "-0,5", formatted: "-0,500", value: -0.5},
                {tag: "en_US Double", locale: "en_US", kind: TypedTextField.Double, decimals: 1,
                 keys: "12345.67", shown: "12345.67", formatted: "12,345.7", value: 12345.7},
                {tag: "es_ES DoubleNoSign", locale: "es_ES", kind: TypedTextField.DoubleNoSign, decimals: 2,
                 keys: "3.14159", shown: "3,14159", formatted: "3,14", value: 3.14},
                {tag: "en_US DoubleNoSign: without decimals", locale: "en_US",
                 kind: TypedTextField.DoubleNoSign, keys: "-2.5", shown: "2.5", formatted: "3", value: 3},
                {tag: "es_ES Date: completed", locale: "es_ES", kind: TypedTextField.Date,
                 keys: "25/12/05", shown: "25/12/05", formatted: "25/12/2005", value: new Date(2005, 11, 25)},
                {tag: "es_ES Date: digits and slashes only", locale: "es_ES", kind: TypedTextField.Date,
                 keys: "1-2/a3/.45", shown: "12/3/45", formatted: "12/03/1945", value: new Date(1945, 2, 12)},
                {tag: "es_ES Date: no date shows the empty date, without value", locale: "es_ES",
                 kind: TypedTextField.Date, keys: "31/4/2005", shown: "31/4/2005", formatted: "01/01/1980",
                 value: undefined},
                {tag: "es_ES Date: typed 1/1/1980 keeps its value", locale: "es_ES", kind: TypedTextField.Date,
                 keys: "1/1/1980", shown: "1/1/1980", formatted: "01/01/1980", value: new Date(1980, 0, 1)},
                {tag: "en_US Date: read day first when month first is no day", locale: "en_US",
                 kind: TypedTextField.Date, keys: "25/12/2005", shown: "25/12/2005", formatted: "25/12/2005",
                 value: new Date(2005, 11, 25)},
                {tag: "es_ES Month: brought into 1 to 12", locale: "es_ES", kind: TypedTextField.Month,
                 keys: "13", shown: "13", formatted: "1", value: 1},
                {tag: "en_US Month", locale: "en_US", kind: TypedTextField.Month,
                 keys: "-7", shown: "7", formatted: "7", value: 7},
                {tag: "es_ES Year: two digits complete", locale: "es_ES", kind: TypedTextField.Year,
                 keys: "45", shown: "45", formatted: "1945", value: 1945},
                {tag: "en_US Year", locale: "en_US", kind: TypedTextField.Year,
                 keys: "5.", shown: "5", formatted: "2005", value: 2005},
                {tag: "es_ES Double: stops at the fifteen digits a double holds", locale: "es_ES",
                 kind: TypedTextField.Double, decimals: 2, keys: "12345678901234567891",
                 shown: "123456789012345", formatted: "123.456.789.012.345,00", value: 123456789012345},
                {tag: "en_US CurrencyNoSign: decimals stop there too", locale: "en_US",
                 kind: TypedTextField.CurrencyNoSign, decimals: 2, keys: "1234567890.1234567",
                 shown: "1234567890.12345", formatted: "1,234,567,890.12", value: 1234567890.12},
                {tag: "en_US Currency: a lone separator shows 0", locale: "en_US", kind: TypedTextField.Currency,
                 decimals: 2, keys: ",", shown: ".", formatted: "0.00", value: 0}
            ]
        }

        function test_typing(row) {
            const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: row.decimals || 0})
            type(row.keys)
            compare(form.field.text, row.shown)
            keyClick(Qt.Key_Tab)
            verify(form.next.activeFocus)
            compare(form.field.text, row.formatted)
            compare(form.field.formattedText, row.formatted)
            compareValue(form.field.value, row.value)
        }

        // Ctrl+V and Shift+Insert paste through the kind's paste rule.
        function test_paste_data() {
            return [
                {tag: "es_ES Currency: a grouped amount", locale: "es_ES", kind: TypedTextField.Currency,
                 pasted: "1.234,5", shown: "1.234,5", formatted: "1.234,50", value: 1234.5},
                {tag: "en_US Currency: a grouped amount", locale: "en_US", kind: TypedTextField.Currency,
                 pasted: "1,234.5", shown: "1,234.5", formatted: "1,234.50", value: 1234.5},
                {tag: "es_ES Currency: the other region's decimal point", locale: "es_ES",
                 kind: TypedTextField.Currency, pasted: "1.5", shown: "1.5", formatted: "1,50", value: 1.5},
                {tag: "es_ES Currency: no number is kept as it is", locale: "es_ES", kind: TypedTextField.Currency,
                 pasted: "doce", shown: "doce", formatted: "doce", value: undefined},
                {tag: "es_ES Date: a date without its blanks", locale: "es_ES", kind: TypedTextField.Date,
                 pasted: " 25/12/2005 ", shown: "25/12/2005", formatted: "25/12/2005",
                 value: new Date(2005, 11, 25)},
                {tag: "en_US Date: no date is refused, the text stays", locale: "en_US",
                 kind: TypedTextField.Date, text: "1/2/3", pasted: "mañana", shown: "1/2/3",
                 formatted: "01/02/2003", value: new Date(2003, 1, 1)},
                {tag: "en_US String", locale: "en_US", kind: TypedTextField.String, text: "old",
                 pasted: "\"new\"", shown: "\"new\"", formatted: "\"new\"", value: "\"new\""}
            ]
        }

        // A longer amount than a double holds stays as written; a tab is no text.
        function test_pasteKeepsDigitsAndDropsControlCharacters_data() {
            return [
                {tag: "es_ES Double: twenty digits", locale: "es_ES", kind: TypedTextField.Double,
                 pasted: "12345678901234567890", shown: "12345678901234567890", value: undefined},
                {tag: "en_US Currency: twenty digits grouped", locale: "en_US", kind: TypedTextField.Currency,
                 pasted: "12,345,678,901,234,567,890.00", shown: "12,345,678,901,234,567,890.00",
                 value: undefined},
                {tag: "es_ES Month: a tab", locale: "es_ES", kind: TypedTextField.Month, pasted: "\t7",
                 shown: "7", value: 7},
                {tag: "es_ES Integer: past 16 bits", locale: "es_ES", kind: TypedTextField.Integer,
                 pasted: "32768", shown: "32768", value: undefined},
                {tag: "en_US LongNoSign: a negative past 32 bits", locale: "en_US",
                 kind: TypedTextField.LongNoSign, pasted: "-3000000000", shown: "-3000000000", value: undefined}
            ]
        }

        function test_pasteKeepsDigitsAndDropsControlCharacters(row) {
            copyToClipboard(row.pasted)
            const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: 2})
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(form.field.text, row.shown)
            keyClick(Qt.Key_Tab)
            compare(form.field.text, row.shown)
            compare(form.field.formattedText, row.shown)
            compareValue(form.field.value, row.value)
        }

        // Whatever a field holds, leaving it shows what formattedText then says.
        function test_leavingShowsFormattedText_data() {
            const rows = []
            for (const locale of ["es_ES", "en_US"])
                for (let kind = TypedTextField.String; kind <= TypedTextField.Year; ++kind)
                    rows.push({tag: locale + " kind " + kind, locale: locale, kind: kind})
            return rows
        }

        function test_leavingShowsFormattedText(row) {
            const texts = ["", " ", ",", ".", "..", "668..31", "-", "--", "+5", "5-", "1e5", "  12  ",
                           "1,234.5", "1.234,5", "1 234", "1,2,3", "007", "abc", "31/02/1990", "5/3/05",
                           "1,234.50", "1.234,50", "12345678901234567890", "123456789012345678",
                           "123456789012345", "32767", "32768", "-32769", "40,000", "32767.5",
                           "2147483647", "2147483648", "-2147483649", "-3000000000"]
            const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: 2})
            for (const text of texts) {
                form.field.forceActiveFocus(Qt.TabFocusReason)
                form.field.text = text
                const formatted = form.field.formattedText
                keyClick(Qt.Key_Tab)
                verify(form.next.activeFocus)
                compare(form.field.text, formatted, "'" + text + "' left")
                compare(form.field.formattedText, formatted, "'" + text + "' read again")
            }
        }

        function test_paste(row) {
            copyToClipboard(row.pasted)
            for (const shortcut of [[Qt.Key_V, Qt.ControlModifier], [Qt.Key_Insert, Qt.ShiftModifier]]) {
                const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: 2, text: row.text || ""})
                form.field.forceActiveFocus(Qt.TabFocusReason)
                keyClick(shortcut[0], shortcut[1])
                compare(form.field.text, row.shown)
                keyClick(Qt.Key_Tab)
                compare(form.field.text, row.formatted)
                compareValue(form.field.value, row.value)
            }
        }

        // Text an input method commits (dead keys, compose, on-screen
        // keyboards) meets the key filter too.
        function test_inputMethodCommit_data() {
            return [
                {tag: "es_ES Integer", locale: "es_ES", kind: TypedTextField.Integer, committed: "1a2-",
                 shown: "12-"},
                {tag: "es_ES Currency: the point becomes the comma", locale: "es_ES",
                 kind: TypedTextField.Currency, committed: "3.5", shown: "3,5"},
                {tag: "en_US Currency", locale: "en_US", kind: TypedTextField.Currency, committed: "3,5",
                 shown: "3.5"},
                {tag: "en_US Date", locale: "en_US", kind: TypedTextField.Date, committed: "1x/2é", shown: "1/2"},
                {tag: "es_ES AlfaNumeric: no ñ, no euro sign", locale: "es_ES", kind: TypedTextField.AlfaNumeric,
                 committed: "AñB€1", shown: "AB1"},
                {tag: "es_ES String: beyond the code page", locale: "es_ES", kind: TypedTextField.String,
                 committed: "ñ € 😀", shown: "ñ € 😀"},
                {tag: "es_ES Month: no tab", locale: "es_ES", kind: TypedTextField.Month, committed: "\t1",
                 shown: "1"},
                {tag: "en_US String: no control character", locale: "en_US", kind: TypedTextField.String,
                 committed: "a\u001bb\rc", shown: "abc"},
                {tag: "en_US Double: fifteen digits", locale: "en_US", kind: TypedTextField.Double,
                 committed: "12345678901234567891", shown: "123456789012345"},
                {tag: "es_ES Long: 32 bits", locale: "es_ES", kind: TypedTextField.Long,
                 committed: "21474836489", shown: "214748364"}
            ]
        }

        function test_inputMethodCommit(row) {
            const form = enterNewField(row.locale, {dataType: row.kind})
            InputMethodCommit.send(row.committed)
            compare(form.field.text, row.shown)
        }

        function test_enterMovesOnAsTab_data() {
            return [
                {tag: "Return", key: Qt.Key_Return, locked: false},
                {tag: "keypad Enter", key: Qt.Key_Enter, locked: false},
                {tag: "Return in a locked field", key: Qt.Key_Return, locked: true}
            ]
        }

        function test_enterMovesOnAsTab(row) {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Date, text: "1/2/3", locked: row.locked})
            acceptedSpy.target = form.field
            acceptedSpy.clear()
            keyClick(row.key)
            verify(form.next.activeFocus)
            compare(form.field.text, "01/02/2003")
            compare(acceptedSpy.count, 1)
        }

        // Esc cancels a dialog whatever the kind: a field that refuses it
        // leaves it to the window.
        function test_escapeReachesTheWindow_data() {
            return [
                {tag: "String", kind: TypedTextField.String},
                {tag: "Date, whose keys refuse Esc", kind: TypedTextField.Date}
            ]
        }

        function test_escapeReachesTheWindow(row) {
            const form = enterNewField("es_ES", {dataType: row.kind})
            const before = root.escapesReachingWindow
            keyClick(Qt.Key_Escape)
            compare(root.escapesReachingWindow, before + 1)
        }

        function test_lockedTakesNoInput_data() {
            return [
                {tag: "typed", input: () => keyClick("7")},
                {tag: "pasted", input: () => { copyToClipboard("7"); keyClick(Qt.Key_V, Qt.ControlModifier) }},
                {tag: "committed", input: () => InputMethodCommit.send("7")}
            ]
        }

        function test_lockedTakesNoInput(row) {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Long, text: "1234", locked: true})
            row.input()
            compare(form.field.text, "1234")
            keyClick(Qt.Key_Tab)
            compare(form.field.text, "1.234")
        }

        // A number the field grouped, edited digit by digit, changes by
        // that digit; written over whole, it is read anew.
        function test_editingAGroupedNumber_data() {
            return [
                {tag: "en_US: last digit deleted", locale: "en_US", kind: TypedTextField.Long, typed: "8909",
                 edit: () => { keyClick(Qt.Key_End); keyClick(Qt.Key_Backspace) }, formatted: "890"},
                {tag: "es_ES: a digit added", locale: "es_ES", kind: TypedTextField.Currency, typed: "4500",
                 edit: () => { keyClick(Qt.Key_Home); keyClick(Qt.Key_Right); type("0") },
                 formatted: "40.500,00"},
                {tag: "en_US: typed over the whole text", locale: "en_US", kind: TypedTextField.Currency,
                 typed: "7", edit: () => type("1,5"), formatted: "1.50"},
                {tag: "es_ES: a digit added up to 16 bits, not past them", locale: "es_ES",
                 kind: TypedTextField.Integer, typed: "3276",
                 edit: () => { keyClick(Qt.Key_End); type("87") }, formatted: "32.767"}
            ]
        }

        function test_editingAGroupedNumber(row) {
            const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: 2})
            type(row.typed)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(form.field.activeFocus)
            compare(form.field.selectedText, form.field.text)
            row.edit()
            keyClick(Qt.Key_Tab)
            compare(form.field.text, row.formatted)
        }

        // `value` written from JavaScript or a model shows the kind's display form.
        function test_valueWritten_data() {
            return [
                {tag: "es_ES Currency", locale: "es_ES", kind: TypedTextField.Currency, value: 1234.5,
                 shown: "1.234,50", read: 1234.5},
                {tag: "en_US Long", locale: "en_US", kind: TypedTextField.Long, value: -70000,
                 shown: "-70,000", read: -70000},
                {tag: "es_ES Date from a Date", locale: "es_ES", kind: TypedTextField.Date,
                 value: new Date(2005, 11, 25), shown: "25/12/2005", read: new Date(2005, 11, 25)},
                {tag: "en_US Date from SQL's text", locale: "en_US", kind: TypedTextField.Date,
                 value: "1980-05-17", shown: "17/05/1980", read: new Date(1980, 4, 17)},
                {tag: "es_ES Month", locale: "es_ES", kind: TypedTextField.Month, value: 7, shown: "7", read: 7},
                {tag: "es_ES String", locale: "es_ES", kind: TypedTextField.String, value: "Ñandú",
                 shown: "Ñandú", read: "Ñandú"},
                {tag: "null empties", locale: "es_ES", kind: TypedTextField.Currency, value: null, shown: "",
                 read: undefined},
                {tag: "undefined empties", locale: "es_ES", kind: TypedTextField.Date, value: undefined,
                 shown: "", read: undefined},
                {tag: "no number is shown as given", locale: "es_ES", kind: TypedTextField.Currency,
                 value: "mucho", shown: "mucho", read: undefined},
                {tag: "a number past 16 bits is shown as given", locale: "en_US", kind: TypedTextField.Integer,
                 value: 40000, shown: "40,000", read: undefined, left: "40,000"},
                {tag: "a number past 32 bits is shown as given", locale: "es_ES", kind: TypedTextField.LongNoSign,
                 value: -3000000000, shown: "-3.000.000.000", read: undefined, left: "-3.000.000.000"}
            ]
        }

        function test_valueWritten(row) {
            const form = enterNewField(row.locale, {dataType: row.kind, decimalPlaces: 2, text: "9"})
            if (row.read === undefined && row.shown !== "")
                ignoreWarning(/cannot hold|Not a value of kind/)
            form.field.value = row.value
            compare(form.field.text, row.shown)
            compareValue(form.field.value, row.read)
            if (row.left === undefined)
                return
            keyClick(Qt.Key_Tab)
            compare(form.field.text, row.left)
            compare(form.field.formattedText, row.left)
            compareValue(form.field.value, row.read)
        }

        // A field declared with its value, whatever order QML sets its properties in.
        function test_valueDeclaredBeforeItsKind() {
            Regional.use("es_ES")
            const field = createTemporaryQmlObject(
                "import Zunel.Controls; TypedTextField { value: 1234.5; decimalPlaces: 2; "
                + "dataType: TypedTextField.Currency }", root)
            compare(field.text, "1.234,50")
        }

        function test_valueNotifiesOnlyChanges() {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Currency, decimalPlaces: 2})
            const spy = createTemporaryObject(spyComponent, root, {target: form.field, signalName: "valueChanged"})
            type("1.5")
            compare(spy.count, 2) // 1, then 1.5: the comma alone changes nothing
            keyClick(Qt.Key_Tab)
            compare(spy.count, 2) // 1,50 is still 1.5
        }

        function test_unreadableDateKeepsNoValueUntilEdited() {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Date})
            type("99/99")
            keyClick(Qt.Key_Tab)
            compare(form.field.text, "01/01/1980")
            compare(form.field.value, undefined)
            form.field.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Backspace)
            type("1")
            compareValue(form.field.value, new Date(1981, 0, 1))
        }

        // Texts the formatting or a value makes longer than maxLength are
        // shown whole: the limit grows rather than cut them.
        function test_longerTextsThanMaxLengthAreKept() {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Long, maxLength: 7})
            type("12345678")
            compare(form.field.text, "1234567")
            keyClick(Qt.Key_Tab)
            compare(form.field.text, "1.234.567")
            form.field.value = 123456789
            compare(form.field.text, "123.456.789")
        }

        // Switching to another window and back is no leaving and no entering.
        function test_windowSwitchNeitherFormatsNorSelects() {
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.window.active)
            const form = enterNewField("es_ES", {dataType: TypedTextField.Long})
            type("1234")
            const other = createTemporaryQmlObject(
                "import QtQuick.Window; Window { width: 50; height: 50; visible: true }", root)
            other.requestActivate()
            tryVerify(() => other.active)
            compare(form.field.text, "1234")
            root.Window.window.requestActivate()
            tryVerify(() => root.Window.window.active)
            verify(form.field.activeFocus)
            compare(form.field.selectedText, "")
            keyClick(Qt.Key_Tab)
            compare(form.field.text, "1.234")
        }

        function test_refusedSettingsChangeNothing_data() {
            return [
                {tag: "dataType 0", property: "dataType", value: 0},
                {tag: "dataType 14", property: "dataType", value: 14},
                {tag: "decimalPlaces -1", property: "decimalPlaces", value: -1},
                {tag: "decimalPlaces 256", property: "decimalPlaces", value: 256}
            ]
        }

        function test_refusedSettingsChangeNothing(row) {
            const form = enterNewField("es_ES", {dataType: TypedTextField.Double, decimalPlaces: 2})
            ignoreWarning(new RegExp(row.property + " " + row.value + " is"))
            form.field[row.property] = row.value
            compare(form.field.dataType, TypedTextField.Double)
            compare(form.field.decimalPlaces, 2)
            type("1.5")
            keyClick(Qt.Key_Tab)
            compare(form.field.text, "1,50")
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
