/*
 * Turns messages into OnTimerFired calls on the dialog; while m_pDialog is null they are dropped,
 * still answering 0.
 */
#include "Dialogs/Framework/GQBXTimerMessageObj.h"

#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/EStdObjectType.h"

GQBXTimerMessageObj::GQBXTimerMessageObj() : GStdObject(kStdObjectTypeDialogLogic, nullptr)
{
}

int64_t GQBXTimerMessageObj::Message(GMsg::EMessage /*eMessage*/, void* /*pData*/)
{
    if (m_pDialog != nullptr)
        m_pDialog->OnTimerFired();
    return 0;
}
