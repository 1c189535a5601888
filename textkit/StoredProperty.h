#pragma once

// Part of libtextkit (namespace TextKit).

// The rows of a text control's table of stored properties: each names the
// bag's key, how the bag holds the value and its default, and how the
// control gives and takes it. TextControl reads a bag all or nothing and
// writes it in the table's order; a control lists its rows in the order its
// bag keeps, placing the properties TextControl declares with
// sharedProperty(), and checks its table with isValidStoredTable() in a
// static_assert.

#include "ControlError.h"
#include "ControlKitEnums.h"
#include "OleColor.h"

#include <QVariant>

#include <array>
#include <span>
#include <string_view>

namespace TextKit {

class TextControl;

/// How a property bag holds a stored value, which gives its typed reader and
/// writer (PropertyBag).
enum class BagForm : quint8
{
    Color,   ///< an OLE colour, as a signed 32-bit integer
    Int16,   ///< a 16-bit integer
    Int32,   ///< a 32-bit integer
    Byte,    ///< a number from 0 to 255
    Bool,    ///< a Boolean
    String,  ///< a text
    Font,    ///< a font
    Picture, ///< a picture
};

/// One row of a text control's stored properties. A row made with
/// sharedProperty() has no functions: TextControl gives and takes the
/// properties it declares itself.
struct StoredProperty
{
    std::u16string_view key; ///< The bag's key, which is the property's name.
    BagForm form;            ///< How the bag holds the value.
    /// A number's, colour's or Boolean's default; a text's default is empty,
    /// a font's the container's font, a picture's none.
    qint64 defaultValue = 0;
    /// Index among TextControl's own rows; -1 for a control's own row.
    qint8 shared = -1;
    /// The value to write.
    QVariant (*value)(const TextControl &control) = nullptr;
    /// Why a value read cannot be taken, or a null error; no function takes
    /// every value.
    ZunelCore::ControlError (*check)(const TextControl &control, const QVariant &value) = nullptr;
    /// Takes a checked value, without the setter's run-time checks.
    void (*apply)(TextControl &control, const QVariant &value) = nullptr;
};

/// The properties TextControl declares, as a bag holds them.
inline constexpr std::array<StoredProperty, 14> kSharedStoredProperties{{
    {u"BackColor", BagForm::Color, ControlKit::kSystemWindowBackground},
    {u"ForeColor", BagForm::Color, ControlKit::kSystemWindowText},
    {u"Font", BagForm::Font},
    {u"Appearance", BagForm::Int16, ControlKit::qv3D},
    {u"BorderStyle", BagForm::Int16, ControlKit::qvFixedSingle},
    {u"Alignment", BagForm::Int16, ControlKit::vbLeftJustify},
    {u"Locked", BagForm::Bool, false},
    {u"MaxLength", BagForm::Int32, 0},
    {u"MouseIcon", BagForm::Picture},
    {u"MousePointer", BagForm::Int16, ControlKit::vbDefault},
    {u"Text", BagForm::String},
    {u"Enabled", BagForm::Bool, true},
    {u"ZMsgName", BagForm::String},
    {u"ZRequired", BagForm::Bool, false},
}};

/// The row of the shared property `key`, for a control's table; a key
/// TextControl does not store fails to compile in a constant table.
consteval StoredProperty sharedProperty(std::u16string_view key)
{
    for (std::size_t i = 0; i < kSharedStoredProperties.size(); ++i) {
        if (kSharedStoredProperties[i].key == key) {
            StoredProperty row = kSharedStoredProperties[i];
            row.shared = qint8(i);
            return row;
        }
    }
    throw "not a property TextControl stores";
}

/// True when no two keys of `table` are equal without regard to case, as the
/// bag compares them, and each row is a shared one as sharedProperty() made it
/// or brings its own value and apply functions.
constexpr bool isValidStoredTable(std::span<const StoredProperty> table)
{
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    };
    const auto sameKey = [&](std::u16string_view a, std::u16string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const StoredProperty &row = table[i];
        if (row.key.empty() || (row.shared < 0 && (!row.value || !row.apply)))
            return false;
        if (row.shared >= 0 && (std::size_t(row.shared) >= kSharedStoredProperties.size() ||
                                kSharedStoredProperties[std::size_t(row.shared)].key != row.key ||
                                kSharedStoredProperties[std::size_t(row.shared)].form != row.form))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (sameKey(table[j].key, row.key))
                return false;
        }
    }
    return true;
}

} // namespace TextKit
