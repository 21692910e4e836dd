#pragma once

#include "Objects/GStdObject.h"

class GXPlatformDlg;

// The receiver of a dialog's timer: every message it gets, whatever its number, is one tick of the
// owning dialog's OnTimerFired.
class GQBXTimerMessageObj : public GStdObject
{
public:
    GQBXTimerMessageObj();

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Set by the owning dialog's Initialize.
    GXPlatformDlg* m_pDialog = nullptr;
};
