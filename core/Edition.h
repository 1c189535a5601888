#pragma once

// Part of libZunelCore (namespace ZunelCore).

// The two editions built from the typed text box's one source: the first
// (QVText: eleven kinds, its own key rules, no date completion, kind chosen
// at design time only) and the second (KMText).

namespace ZunelCore {

/// The edition a typed text box follows.
enum class Edition
{
    First, ///< QVText
    Second ///< KMText
};

} // namespace ZunelCore
