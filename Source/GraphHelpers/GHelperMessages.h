#pragma once

#include "Objects/GMsg.h"

#include <cstdint>

// The messages of graph helpers by the names they read with here, and the objects they post to.
namespace GHelperMsg
{
// A preference that changes what helpers show.
inline constexpr GMsg::EMessage kPreferencesChanged = GMsg::kHelperPreferencesChanged;
// An object is going away; data: its ID.
inline constexpr GMsg::EMessage kObjectGoingAway = GMsg::kObjectGoingAway;
// A curve-fit helper's own deferred recalculation.
inline constexpr GMsg::EMessage kRecalculateCurveFit = GMsg::EMessage(216);
// A photo-distance box redraws.
inline constexpr GMsg::EMessage kRefreshPhotoDistance = GMsg::EMessage(194);
// The application object's ID.
inline constexpr uint64_t kApplicationObjectID = 2;
// The acquisition manager's ID.
inline constexpr uint64_t kAcquisitionManagerID = 4;
} // namespace GHelperMsg
