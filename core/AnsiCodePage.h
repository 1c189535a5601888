#pragma once

// The ANSI code page of the controls, Windows-1252: the 16-bit character
// codes that key rules compare, and the characters they stand for.

#include "zunelcore_export.h"

#include <QtGlobal>

#include <optional>

/// Windows-1252, the code page of the controls' character codes.
namespace ZunelCore::AnsiCodePage {

/// The code of a character in the code page (0 to 255), if it has one.
ZUNELCORE_EXPORT std::optional<qint16> code(char32_t character);

/// The character of a code; nothing for a code outside 0 to 255 or one of the
/// five unassigned slots (0x81, 0x8D, 0x8F, 0x90, 0x9D).
ZUNELCORE_EXPORT std::optional<char32_t> character(qint16 code);

/// The code handed to key rules for a typed character: its code-page code, or,
/// for a character the code page lacks, a code above 255 (the code point, or
/// 32767 beyond it) that only a rule accepting every character lets through.
ZUNELCORE_EXPORT qint16 typedCode(char32_t character);

} // namespace ZunelCore::AnsiCodePage
