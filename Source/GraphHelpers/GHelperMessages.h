#pragma once

#include "Objects/GMsg.h"

#include <cstdint>

// The messages graph helpers take that have no name elsewhere, and the object they post to.
namespace GHelperMsg
{
// A preference that changes what helpers show.
inline constexpr GMsg::EMessage kPreferencesChanged = GMsg::EMessage(252);
// An object is going away; data: its ID.
inline constexpr GMsg::EMessage kObjectGoingAway = GMsg::EMessage(571);
// The application object's ID.
inline constexpr uint64_t kApplicationObjectID = 2;
// The acquisition manager's ID.
inline constexpr uint64_t kAcquisitionManagerID = 4;
} // namespace GHelperMsg
