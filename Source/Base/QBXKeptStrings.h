#pragma once

#include "Base/QBXResourceStrings.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The texts of a few keys, looked up again only after the strings files were read anew: for texts that
// are asked for at every display update. One per thread, for the lookups change nothing.
template <std::size_t kCount> class QBXKeptStrings
{
public:
    explicit QBXKeptStrings(const std::array<const wchar_t*, kCount>& keys) : m_Keys(keys) {}

    // The text of the key at that place of the list given.
    const cppstring& operator[](std::size_t nKey)
    {
        if (m_nGeneration != QBXResourceStrings::stringsGeneration)
        {
            for (std::size_t i = 0; i < kCount; ++i)
                m_Texts[i] = QBXResourceStrings::StringValueForKey(m_Keys[i]);
            // After the lookups, which read the strings files on the first one.
            m_nGeneration = QBXResourceStrings::stringsGeneration;
        }
        return m_Texts[nKey];
    }

private:
    std::array<const wchar_t*, kCount> m_Keys;
    std::array<cppstring, kCount> m_Texts;
    uint64_t m_nGeneration = ~uint64_t(0);
};
