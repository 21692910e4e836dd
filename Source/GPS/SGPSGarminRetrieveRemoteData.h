#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The stored-data choice of a GPS receiver: the list shown (0 waypoints, 1 routes, 2 tracks), the names of
// each kind, and the indices chosen (ascending, filled on OK).
struct SGPSGarminRetrieveRemoteData
{
    int32_t m_nKind = 0;
    std::vector<cppstring> m_vWaypointNames;
    std::vector<cppstring> m_vRouteNames;
    std::vector<cppstring> m_vTrackNames;
    std::vector<uint64_t> m_vChosen;
};
