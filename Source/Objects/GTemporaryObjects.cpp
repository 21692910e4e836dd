/*
 * Forwards what it receives to the children and acts on nothing itself.
 */
#include "Objects/GTemporaryObjects.h"

GTemporaryObjects::GTemporaryObjects(GStdObject* pParent)
    : GStdObject(kStdObjectTypeTemporaryObjects, pParent)
{
    // The gate's default is 0 and Broadcast delivers only at exactly 1.
    ++m_nBroadcastEnabled;
}

GTemporaryObjects::~GTemporaryObjects() = default;

int64_t GTemporaryObjects::Message(GMsg::EMessage eMessage, void* pData)
{
    // With false, children after the first one to answer non-zero do not see the message.
    return MessageToAllChildren(eMessage, pData, false);
}

int64_t GTemporaryObjects::MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr)
            pChild->MessageToTaggedChildren(eMessage, pData);
    }
    return 0;
}

int64_t GTemporaryObjects::MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    for (GStdObject* pChild : m_lChildren)
    {
        if (pChild != nullptr)
            pChild->MessageToUnTaggedChildren(eMessage, pData);
    }
    return 0;
}
