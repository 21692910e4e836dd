#pragma once

#include "Collection/GReplayWindow.h"
#include "Collection/SReplayOptions.h"
#include "Objects/GMessenger.h"

#include <utility>

// A replay between its end and the repeat queued for it: the restart waits in the posted messages.
inline void QueueReplayRestart(GReplayWindow* pReplay)
{
    pReplay->m_bRepeat = true;
    SMessage restart;
    restart.m_nTargetID = kStdObjectTypeAppBrain;
    restart.m_eMessage = GMsg::kReplayStarted;
    restart.m_pData = new SReplayOptions();
    restart.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(restart), __FILE__, __func__, __LINE__);
}
