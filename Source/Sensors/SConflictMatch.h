#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// One entry of sensor-conflict matching: a document sensor, the identified channel it corresponds to,
// or either side alone.
struct SConflictMatch
{
    // The states of an entry.
    static constexpr int32_t kMatched = 0;
    static constexpr int32_t kDocumentSensorOnly = 1;
    static constexpr int32_t kIdentifiedSensorOnly = 2;

    // 0: no document side.
    uint64_t m_nDocumentSourceID = 0;
    uint64_t m_nDocumentChannel = ~uint64_t(0);
    // 0: no connected side.
    uint64_t m_nConnectedSourceID = 0;
    uint64_t m_nConnectedChannel = ~uint64_t(0);
    int32_t m_nState = kMatched;
    // The sensor ID name to use on the connected channel.
    cppstring m_sResolvedIDName;
    cppstring m_sDocumentIDName;
    int32_t m_nAutoIDValue = 0;
    // For an unmatched document sensor: the catalogue's default substitute for it.
    cppstring m_sSubstitutionIDName;
    // The document sensor's own source and channel are the connected side of another entry.
    bool m_bDisplaced = false;
    // Used by the sensor-conflict dialog while it compares an old list with a new one.
    bool m_bDialogMark = false;
    // The connected side is that of a document sensor that found no match.
    bool m_bOccupied = false;

    // The state, the substitute and the flags take no part.
    bool operator==(const SConflictMatch& other) const
    {
        return m_nDocumentSourceID == other.m_nDocumentSourceID &&
               m_nDocumentChannel == other.m_nDocumentChannel &&
               m_nConnectedSourceID == other.m_nConnectedSourceID &&
               m_nConnectedChannel == other.m_nConnectedChannel &&
               m_sResolvedIDName == other.m_sResolvedIDName && m_sDocumentIDName == other.m_sDocumentIDName &&
               m_nAutoIDValue == other.m_nAutoIDValue;
    }
};
