#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// The system's text type: one 32-bit character per code point. It is the standard wide string
// with one extra constructor, so that a single character always gives a text of length one
// (the standard constructors would treat a NUL character as an empty C string).
class cppstring : public std::wstring
{
public:
    using std::wstring::wstring;
    using std::wstring::operator=;

    cppstring() = default;
    cppstring(const cppstring&) = default;
    cppstring(cppstring&&) noexcept = default;
    cppstring& operator=(const cppstring&) = default;
    cppstring& operator=(cppstring&&) noexcept = default;
    ~cppstring() = default;

    cppstring(const std::wstring& s) : std::wstring(s) {}
    cppstring(std::wstring&& s) noexcept : std::wstring(std::move(s)) {}

    // A text of exactly one character, NUL included.
    explicit cppstring(wchar_t c) : std::wstring(1, c) {}
};

template <> struct std::hash<cppstring>
{
    std::size_t operator()(const cppstring& s) const noexcept { return std::hash<std::wstring>{}(s); }
};
