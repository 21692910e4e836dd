#pragma once

#include "Base/QBXTypes.h"

#include <cstddef>
#include <cstdint>

class QBXProperty;

// What the reader raises on a malformed container; ParseJSONText catches it.
class QBXJSONParseException
{
public:
    QBXJSONParseException(const cppstring& sMessage, int32_t nCode) : m_sMessage(sMessage), m_nCode(nCode) {}
    cppstring m_sMessage;
    int32_t m_nCode;
};

// Reads JSON text into properties. The ":" and "," separators are optional; a number without a fraction
// is a signed 32-bit integer and stops before an exponent.
class QBXJSONParser
{
public:
    explicit QBXJSONParser(const cppstring& sText) : m_sText(sText) {}

    // Deeper containers than this read as nothing: a hostile text cannot exhaust the stack.
    static constexpr uint32_t kMaximumNesting = 1000;

    // The next property, owned by the caller, or null.
    QBXProperty* ExtractProperty();
    // A string in quotation marks, unescaped; ok false when there is none or it does not end.
    cppstring ExtractString(bool& bOK);
    QBXProperty* ExtractNumber();

    bool InBounds() const { return m_nPosition < m_sText.size(); }
    void SkipWhiteSpace();
    bool AtNumber();
    bool AtString();
    bool AtNull();
    bool AtBool(bool& bValue);
    bool AtArrayEnd();
    bool AtDictionaryEnd();
    void SkipAssociativeSeparator();
    void SkipElementSeparator();

    std::size_t m_nPosition = 0;

private:
    QBXProperty* ExtractDictionary();
    QBXProperty* ExtractArray();
    bool StartsWith(const wchar_t* pWord) const;

    cppstring m_sText;
    uint32_t m_nDepth = 0;
};
