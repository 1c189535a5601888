#pragma once

// What check_documented.py must list, and what it must not: Widget's
// constructor without parameters, its destructor and each entity named
// "missing..." or "Missing..." lack a description; every other one has one
// or is no API.

#define MISSING_MACRO 1

namespace MissingNamespace {
void missingFunction();
}

/// Described.
namespace Described {

/// Described.
enum Kind
{
    missingValue,
    describedValue ///< Described.
};

/// Described.
class Widget
{
public:
    Widget();
    ~Widget();
    /// Described.
    explicit Widget(int size);
    Widget(const Widget &) = delete;
    static constexpr int missingConstant = 1;
    using MissingAlias = int;

protected:
    void missingProtected();
    /// Described.
    class Nested
    {
    public:
        void missingNestedMember();
    };

private:
    friend class Other;
    void privateMember();
    class PrivateNested
    {
    public:
        void member();
    };
};

class MissingClass
{
};

} // namespace Described
