#include "AnsiCodePage.h"

#include <array>

namespace ZunelCore::AnsiCodePage {

namespace {

// Characters of codes 0x80 to 0x9F; 0 marks an unassigned slot.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::optional<qint16> code(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return qint16(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == character)
            return qint16(0x80 + i);
    }
    return std::nullopt;
}

std::optional<char32_t> character(qint16 code)
{
    if (code < 0 || code > 0xFF)
        return std::nullopt;
    if (code < 0x80 || code >= 0xA0)
        return char32_t(code);
    const char16_t mapped = kHighControls[std::size_t(code - 0x80)];
    return mapped != 0 ? std::optional<char32_t>(mapped) : std::nullopt;
}

qint16 typedCode(char32_t character)
{
    if (const std::optional<qint16> ansi = code(character))
        return *ansi;
    // C1 controls (U+0080 to U+009F) are lacking too, and their numbers are
    // the codes of other characters ('€' is 128): they must not fall below 256.
    return character > 0xFF && character <= 0x7FFF ? qint16(character) : qint16(0x7FFF);
}

} // namespace ZunelCore::AnsiCodePage
