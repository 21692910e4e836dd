#include "Objects/GMessenger.h"

#include "Base/GUtils.h"
#include "Base/QBXTypes.h"
#include "Base/SStdIDPair.h"
#include "Collection/Types/GPortRef.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GStdObject.h"

#include <algorithm>
#include <new>

std::list<SMessage> GMessenger::gPendingMessages;
QBXMutexHandle GMessenger::gMessageMutex = GQBXThread::OSCreateMutex(L"MessagingMutex");
std::atomic<bool> GMessenger::g_bDeliverMessages{true};
std::vector<GMsg::EMessage> GMessenger::g_vnLowPriorityMessages;
bool GMessenger::g_bMayHoldDuplicates = false;

namespace
{
// Holds the queue's mutex when it was had within the time-out.
class StQueueLock
{
public:
    StQueueLock()
        : m_bLocked(GQBXThread::OSTryLockMutex(GMessenger::gMessageMutex, GMessenger::kMutexTimeoutMs))
    {
    }
    ~StQueueLock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(GMessenger::gMessageMutex);
    }
    StQueueLock(const StQueueLock&) = delete;
    StQueueLock& operator=(const StQueueLock&) = delete;

    bool IsLocked() const { return m_bLocked; }

private:
    bool m_bLocked;
};

// Frees a delivered record's owned data on every way out of the delivery, also when a handler throws.
class StFreeOwnedData
{
public:
    explicit StFreeOwnedData(SMessage& message) : m_Message(message) {}
    ~StFreeOwnedData() { GMessenger::DeletePData(&m_Message); }
    StFreeOwnedData(const StFreeOwnedData&) = delete;
    StFreeOwnedData& operator=(const StFreeOwnedData&) = delete;

private:
    SMessage& m_Message;
};

void AssertLocked(bool bLocked, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bLocked, __FILE__, pFunction, nLine, L"Couldn't get the messaging lock");
}
} // namespace

// ---- Synchronous sends

int64_t GMessenger::AppMessage(GMsg::EMessage eMessage, void* pData)
{
    GStdObject* pApplication = GApplicationServices::Get().GetApplicationObject();
    if (pApplication == nullptr)
        return -1;
    return pApplication->Message(eMessage, pData);
}

int64_t GMessenger::DispatchMessage(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData)
{
    GStdObject* pTarget = GStdObject::GetStdObjectPtr(nTargetID);
    if (pTarget == nullptr)
        return 0;
    return pTarget->Message(eMessage, pData);
}

int64_t GMessenger::DispatchMessage(const std::vector<uint64_t>* pvIDs, GMsg::EMessage eMessage, void* pData,
                                    bool bSendToAll)
{
    if (pvIDs == nullptr || pvIDs->empty())
        return 0;
    int64_t nResult = 0;
    // A copy: a handler may change the caller's vector.
    const std::vector<uint64_t> vIDs = *pvIDs;
    for (uint64_t nID : vIDs)
    {
        nResult = DispatchMessage(nID, eMessage, pData);
        if (nResult == 1 && !bSendToAll)
            return 1;
    }
    return nResult;
}

// ---- Posting

void GMessenger::Enqueue(SMessage message, const char* pFile, const char* pFunction, int32_t nLine,
                         bool bAtFront)
{
    if (message.m_sFile.empty())
    {
        message.m_sFile = pFile != nullptr ? pFile : "";
        message.m_sFunction = pFunction != nullptr ? pFunction : "";
        message.m_nLine = nLine;
    }
    StQueueLock lock;
    AssertLocked(lock.IsLocked(), __func__, __LINE__);
    if (!lock.IsLocked())
    {
        DeletePData(&message);
        return;
    }
    if (bAtFront)
    {
        gPendingMessages.push_front(std::move(message));
        g_bMayHoldDuplicates = true;
    }
    else if (g_bMayHoldDuplicates)
    {
        gPendingMessages.push_back(std::move(message));
        RemoveAllDuplicateMessages();
    }
    else
    {
        // The queue holds no two equal records, so the full pass would drop only the new one, when an
        // equal record is queued before it; checking that alone keeps a post linear in the queue.
        const bool bQueued = std::any_of(gPendingMessages.begin(), gPendingMessages.end(),
                                         [&message](const SMessage& queued)
                                         { return AreMessageContentsEqual(&queued, &message); });
        if (bQueued)
            DeletePData(&message);
        else
            gPendingMessages.push_back(std::move(message));
    }
}

void GMessenger::PostAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                  const char* pFunction, int32_t nLine)
{
    SMessage message;
    message.m_nTargetID = nTargetID;
    message.m_eMessage = eMessage;
    PostAsyncMessage(std::move(message), pFile, pFunction, nLine);
}

void GMessenger::PostAsyncMessage(SMessage message, const char* pFile, const char* pFunction, int32_t nLine)
{
    Enqueue(std::move(message), pFile, pFunction, nLine, false);
}

void GMessenger::PostAsyncMessage(const std::vector<uint64_t>& vIDs, GMsg::EMessage eMessage,
                                  const char* pFile, const char* pFunction, int32_t nLine)
{
    for (uint64_t nID : vIDs)
        PostAsyncMessage(nID, eMessage, pFile, pFunction, nLine);
}

void GMessenger::PostFrontAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                       const char* pFunction, int32_t nLine)
{
    SMessage message;
    message.m_nTargetID = nTargetID;
    message.m_eMessage = eMessage;
    PostFrontAsyncMessage(std::move(message), pFile, pFunction, nLine);
}

void GMessenger::PostFrontAsyncMessage(SMessage message, const char* pFile, const char* pFunction,
                                       int32_t nLine)
{
    Enqueue(std::move(message), pFile, pFunction, nLine, true);
}

// ---- Delivery

void GMessenger::DeliverAllPendingMessages()
{
    std::size_t nQueued = 0;
    {
        StQueueLock lock;
        if (lock.IsLocked())
        {
            RemoveAllDuplicateMessages();
            nQueued = gPendingMessages.size();
        }
    }
    // Bounds one pass: a handler that keeps posting cannot hold the main thread for ever.
    std::size_t nBudget = nQueued + kExtraDeliveriesPerPass;

    for (;;)
    {
        SMessage message;
        {
            StQueueLock lock;
            if (!lock.IsLocked())
            {
                GUtils::Trace(L"Error: Couldn't get lock while delivering messages", __FILE__, __func__,
                              __LINE__);
                return;
            }
            if (gPendingMessages.empty() || !g_bDeliverMessages)
                return;

            message = std::move(gPendingMessages.front());
            gPendingMessages.pop_front();

            // Equal requests without owned data that follow each other collapse into the first one.
            while (!gPendingMessages.empty())
            {
                const SMessage& next = gPendingMessages.front();
                if (next.m_nTargetID != message.m_nTargetID || next.m_eMessage != message.m_eMessage ||
                    next.m_bOwnsData || message.m_bOwnsData || message.m_eMessage == GMsg::kPerformAction)
                    break;
                gPendingMessages.pop_front();
            }

            if (g_vnLowPriorityMessages.empty())
                InitLowPriorityMessages();
            if (IsLowPriorityMessage(message.m_eMessage))
            {
                const GMsg::EMessage eMessage = message.m_eMessage;
                const bool bAnotherQueued =
                    std::any_of(gPendingMessages.begin(), gPendingMessages.end(),
                                [eMessage](const SMessage& queued) { return queued.m_eMessage == eMessage; });
                if (bAnotherQueued)
                {
                    DeletePData(&message);
                    return;
                }
            }
        }
        DeliverPendingMessage(message);
        if (--nBudget == 0)
            return;
    }
}

int64_t GMessenger::DeliverPendingMessage(SMessage& message)
{
    StFreeOwnedData freeData(message);
    if (message.m_eMessage == GMsg::kPerformAction && message.m_Action)
    {
        message.m_Action();
        return 0;
    }
    // A target deleted since the post is no longer found: the record is dropped.
    GStdObject* pTarget = GStdObject::GetStdObjectPtr(message.m_nTargetID);
    if (pTarget == nullptr)
        return 0;
    return pTarget->Message(message.m_eMessage, message.m_pData);
}

// ---- The queue's rules

void GMessenger::RemoveAllDuplicateMessages()
{
    std::list<SMessage> lKept;
    while (!gPendingMessages.empty())
    {
        lKept.splice(lKept.end(), gPendingMessages, gPendingMessages.begin());
        ClearPendingMessagesByMatchingMessage(lKept.back());
    }
    gPendingMessages.swap(lKept);
    g_bMayHoldDuplicates = false;
}

bool GMessenger::AreMessageContentsEqual(const SMessage* pA, const SMessage* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    if (pA->m_eMessage == GMsg::kPerformAction || pB->m_eMessage == GMsg::kPerformAction)
        return false;
    if (pA->m_eMessage != pB->m_eMessage || pA->m_nTargetID != pB->m_nTargetID)
        return false;
    if (pA->m_pData == nullptr || pB->m_pData == nullptr)
        return pA->m_pData == nullptr && pB->m_pData == nullptr;

    switch (pA->m_eMessage)
    {
    case GMsg::kDeleteDescendant:
    case GMsg::kHelperClosed:
    case GMsg::kPostedValue:
        return pA->m_pData == pB->m_pData;
    case GMsg::kShowMessage:
        return *static_cast<const cppstring*>(pA->m_pData) == *static_cast<const cppstring*>(pB->m_pData);
    case GMsg::kReplaceOldID:
    {
        const SStdIDPair* pPairA = static_cast<const SStdIDPair*>(pA->m_pData);
        const SStdIDPair* pPairB = static_cast<const SStdIDPair*>(pB->m_pData);
        return pPairA->m_nOldID == pPairB->m_nOldID && pPairA->m_nNewID == pPairB->m_nNewID;
    }
    default:
        return false;
    }
}

// ---- Discarding

void GMessenger::ClearPendingMessages()
{
    StQueueLock lock;
    AssertLocked(lock.IsLocked(), __func__, __LINE__);
    if (!lock.IsLocked())
        return;
    while (!gPendingMessages.empty() && g_bDeliverMessages)
    {
        SMessage message = std::move(gPendingMessages.front());
        gPendingMessages.pop_front();
        DeletePData(&message);
    }
}

void GMessenger::ClearPendingMessagesByMatchingID(GMsg::EMessage eMessage)
{
    StQueueLock lock;
    AssertLocked(lock.IsLocked(), __func__, __LINE__);
    if (!lock.IsLocked())
        return;
    for (auto it = gPendingMessages.begin(); it != gPendingMessages.end();)
    {
        if (it->m_eMessage == eMessage)
        {
            DeletePData(&*it);
            it = gPendingMessages.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void GMessenger::ClearPendingMessagesByMatchingMessage(SMessage& message)
{
    for (auto it = gPendingMessages.begin(); it != gPendingMessages.end();)
    {
        // The given record itself may be queued; it is the one that stays.
        if (&*it != &message && AreMessageContentsEqual(&message, &*it))
        {
            DeletePData(&*it);
            it = gPendingMessages.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void GMessenger::DeleteAllPendingMessages()
{
    // A worker may still be posting while the application object goes; take the lock when it comes.
    StQueueLock lock;
    std::list<SMessage> lDropped;
    lDropped.swap(gPendingMessages);
    for (SMessage& message : lDropped)
        DeletePData(&message);
}

void GMessenger::DeletePData(SMessage* pMessage)
{
    if (pMessage == nullptr)
        return;
    if (pMessage->m_bOwnsData && pMessage->m_pData != nullptr)
    {
        void* pData = pMessage->m_pData;
        switch (pMessage->m_eMessage)
        {
        case GMsg::kDeleteDescendant:
        case GMsg::kReplayStarted:
        case GMsg::kHelperClosed:
        case GMsg::kDestroySource:
        case GMsg::kVideoCaptureStartStamp:
        case GMsg::kPostedValue:
        case GMsg::kReplaceOldID:
            // Plain values allocated with new.
            ::operator delete(pData);
            break;
        case GMsg::kDeleteColumns:
            delete static_cast<std::vector<uint64_t>*>(pData);
            break;
        case GMsg::kShowMessage:
        case GMsg::kPostedText:
            delete static_cast<cppstring*>(pData);
            break;
        case GMsg::kOpenFile:
        case GMsg::kOpenRemoteDocument:
            delete static_cast<GFileRef*>(pData);
            break;
        case GMsg::kUSBPlugMessage:
        case GMsg::kUSBUnplugMessage:
        case GMsg::kDeviceLostSignal:
        case GMsg::kWirelessBatteryLow:
            delete static_cast<GPortRef*>(pData);
            break;
        default:
            GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Owned data of an unknown message");
            return;
        }
    }
    pMessage->m_pData = nullptr;
}

bool GMessenger::IsMessageInPostedQueue(GMsg::EMessage eMessage)
{
    // Workers post at any time, so the queue is read under its lock when the lock comes in time.
    StQueueLock lock;
    return std::any_of(gPendingMessages.begin(), gPendingMessages.end(),
                       [eMessage](const SMessage& queued) { return queued.m_eMessage == eMessage; });
}

void GMessenger::InitLowPriorityMessages()
{
    for (GMsg::EMessage eMessage :
         {GMsg::kUpdateDisplays, GMsg::kUpdateSensorDisplays, GMsg::kUpdateDataBrowser,
          GMsg::kAutoSetupLiveInterfaces, GMsg::kReplayStarted, GMsg::kUpdateNoInterfacesHint})
        g_vnLowPriorityMessages.push_back(eMessage);
}

bool GMessenger::IsLowPriorityMessage(GMsg::EMessage eMessage)
{
    return std::find(g_vnLowPriorityMessages.begin(), g_vnLowPriorityMessages.end(), eMessage) !=
           g_vnLowPriorityMessages.end();
}
