#pragma once

#include "Base/QBXTypes.h"

#include <array>
#include <cstdint>

// The events-with-entry dialog's record: up to three entry columns with their names and units, and the
// values proposed on the way in and typed on the way out.
struct SEventEntryOptions
{
    static constexpr uint64_t kMaxColumns = 3;

    bool m_bGelAnalysis = false;
    uint64_t m_nNumColumns = 0;
    std::array<uint64_t, kMaxColumns> m_vColumnIDs{};
    std::array<cppstring, kMaxColumns> m_vNames;
    std::array<cppstring, kMaxColumns> m_vUnits;
    std::array<cppstring, kMaxColumns> m_vValues;
};
