/*
 * Checks that AnsiCodePage maps 8-bit codes to Unicode characters and back without loss. Qt Test
 * runs a _data slot first and then the slot of the same name once per row, so the rows hold the
 * cases and the bodies hold the rules. The first pair goes from code to character and back, the
 * second from character to typed code, and the third covers characters the page lacks, whose typed
 * code has to stay out of the page's 0 to 255.
 */
#include "AnsiCodePage.h"

#include <QTest>

using namespace ZunelCore;

class tst_AnsiCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsCodesToCharacters_data();
    void mapsCodesToCharacters();
    void givesTypedCharactersTheirCode_data();
    void givesTypedCharactersTheirCode();
    void keepsCharactersOutsideThePageAbove255_data();
    void keepsCharactersOutsideThePageAbove255();
};

void tst_AnsiCodePage::mapsCodesToCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<uint>("character");

    QTest::newRow("NUL") << 0 << true << 0u;
    QTest::newRow("'A'") << 65 << true << uint(U'A');
    QTest::newRow("'~'") << 126 << true << uint(U'~');
    QTest::newRow("euro sign") << 128 << true << uint(U'€');
    QTest::newRow("S with caron") << 0x8A << true << uint(U'Š');
    QTest::newRow("Y with diaeresis") << 0x9F << true << uint(U'Ÿ');
    QTest::newRow("no-break space") << 0xA0 << true << 0xA0u;
    QTest::newRow("a with acute") << 225 << true << uint(U'á');
    QTest::newRow("n with tilde") << 241 << true << uint(U'ñ');
    QTest::newRow("y with diaeresis") << 255 << true << uint(U'ÿ');
    // These five slots between 0x80 and 0x9F hold no character, so character() has to give an
    // empty optional and not the C1 control of the same number.
    for (const int unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("unassigned 0x%X", unassigned) << unassigned << false << 0u;
    // Codes outside 0 to 255 must not wrap into the page: cut to 8 bits, 256 would read as NUL and
    // -1 as the y with diaeresis.
    QTest::newRow("-1") << -1 << false << 0u;
    QTest::newRow("-32768") << -32768 << false << 0u;
    QTest::newRow("256") << 256 << false << 0u;
    QTest::newRow("32767") << 32767 << false << 0u;
}

void tst_AnsiCodePage::mapsCodesToCharacters()
{
    QFETCH(int, code);
    QFETCH(bool, assigned);
    QFETCH(uint, character);

    const std::optional<char32_t> mapped = AnsiCodePage::character(qint16(code));
    QCOMPARE(mapped.has_value(), assigned);
    // An unassigned row ends here, since reading the empty optional below would be undefined; its
    // character column is a filler.
    if (!assigned)
        return;
    QCOMPARE(uint(*mapped), character);
    // The mapping has to be one to one, or a key rule would see another code.
    QCOMPARE(AnsiCodePage::code(*mapped), std::optional<qint16>(qint16(code)));
    QCOMPARE(AnsiCodePage::typedCode(*mapped), qint16(code));
}

void tst_AnsiCodePage::givesTypedCharactersTheirCode_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("code");

    QTest::newRow("'a'") << uint(U'a') << 97;
    QTest::newRow("'0'") << uint(U'0') << 48;
    QTest::newRow("n with tilde") << uint(U'ñ') << 241;
    QTest::newRow("N with tilde") << uint(U'Ñ') << 209;
    QTest::newRow("euro sign") << uint(U'€') << 128;
    QTest::newRow("left double quote") << uint(U'“') << 0x93;
}

void tst_AnsiCodePage::givesTypedCharactersTheirCode()
{
    QFETCH(uint, character);
    QFETCH(int, code);

    QCOMPARE(AnsiCodePage::typedCode(character), qint16(code));
}

void tst_AnsiCodePage::keepsCharactersOutsideThePageAbove255_data()
{
    QTest::addColumn<uint>("character");

    QTest::newRow("Cyrillic zhe") << uint(U'ж');
    QTest::newRow("Greek omega") << uint(U'ω');
    QTest::newRow("CJK ideograph") << 0x4E2Du;
    QTest::newRow("private use") << 0xE000u;
    QTest::newRow("replacement character") << 0xFFFDu;
    QTest::newRow("emoji") << 0x1F600u;
    // C1 controls share their numbers with the page's 0x80 to 0x9F slots
    // ('€', 'Š', ...), but are not those characters.
    QTest::newRow("C1 control U+0080") << 0x80u;
    QTest::newRow("C1 control U+008A") << 0x8Au;
    QTest::newRow("C1 control U+0081") << 0x81u;
}

void tst_AnsiCodePage::keepsCharactersOutsideThePageAbove255()
{
    QFETCH(uint, character);

    QCOMPARE(AnsiCodePage::code(character), std::nullopt);
    // Character numbers need not fit a qint16: cut to 16 bits, U+FFFD would be -3, and U+0080 kept
    // as 128 would be taken for the euro sign. Both have to come out above 255.
    const qint16 typed = AnsiCodePage::typedCode(character);
    QVERIFY2(typed > 255, QByteArray::number(typed).constData());
    QCOMPARE(AnsiCodePage::character(typed), std::nullopt);
}

QTEST_APPLESS_MAIN(tst_AnsiCodePage)
#include "tst_ansicodepage.moc"
