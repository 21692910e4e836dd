#pragma once

#include "Base/GQBXThread.h"
#include "Objects/GMsg.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

// A queued message. Delivery reads only the target, number, data and action; the poster's file,
// function and line are there for whoever inspects the queue.
struct SMessage
{
    uint64_t m_nTargetID = 0;
    GMsg::EMessage m_eMessage{};
    void* m_pData = nullptr;
    // The queue frees the data after delivery or when it discards the record (GMessenger::DeletePData).
    bool m_bOwnsData = false;
    std::string m_sFile;
    std::string m_sFunction;
    int32_t m_nLine = 0;
    // Run in place of a delivery for GMsg::kPerformAction.
    std::function<void()> m_Action;
};

// Talks to objects known only by ID, now or through the queue of deferred messages. Any thread may post;
// the main thread delivers, outside the queue's lock, so a handler may post or run a nested pass.
class GMessenger
{
public:
    GMessenger() = delete;

    // -- Synchronous sends (on the caller's thread, the main thread).
    // The application object's answer to the message; -1 when there is no application object.
    static int64_t AppMessage(GMsg::EMessage eMessage, void* pData);
    // The target's answer; 0 when no object has the ID.
    static int64_t DispatchMessage(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData);
    // To each ID in order; without bSendToAll it stops at the first answer of exactly 1. Answers that 1,
    // or the last answer (an ID without an object answers 0), or 0 for a null or empty vector.
    static int64_t DispatchMessage(const std::vector<uint64_t>* pvIDs, GMsg::EMessage eMessage, void* pData,
                                   bool bSendToAll);

    // -- Posting, from any thread. A back post removes later copies of equal queued records.
    static void PostAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                 const char* pFunction, int32_t nLine);
    // Queues the prepared record; a record that already names its poster keeps that name.
    static void PostAsyncMessage(SMessage message, const char* pFile, const char* pFunction, int32_t nLine);
    static void PostAsyncMessage(const std::vector<uint64_t>& vIDs, GMsg::EMessage eMessage,
                                 const char* pFile, const char* pFunction, int32_t nLine);
    // Before everything queued, even before an equal record; nothing is removed.
    static void PostFrontAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                      const char* pFunction, int32_t nLine);
    static void PostFrontAsyncMessage(SMessage message, const char* pFile, const char* pFunction,
                                      int32_t nLine);

    // -- Delivery, on the main thread.
    // One pass: at most the queue's length at its start plus 100 deliveries.
    static void DeliverAllPendingMessages();
    // Delivers the record now (or runs its action) and frees its owned data; the target's answer.
    static int64_t DeliverPendingMessage(SMessage& message);

    // -- The queue's rules.
    // Keeps the first of every set of equal records, in place. The caller holds the mutex.
    static void RemoveAllDuplicateMessages();
    static bool AreMessageContentsEqual(const SMessage* pA, const SMessage* pB);

    // -- Discarding queued records; each frees the owned data of what it removes.
    // Empties the queue while delivery is switched on.
    static void ClearPendingMessages();
    static void ClearPendingMessagesByMatchingID(GMsg::EMessage eMessage);
    // Removes every record equal to the given one. The caller holds the mutex.
    static void ClearPendingMessagesByMatchingMessage(SMessage& message);
    // Drops everything at once, also while delivery is off; for the end of the application object.
    static void DeleteAllPendingMessages();
    // Frees the record's data by its message number when the record owns it; the data becomes null.
    static void DeletePData(SMessage* pMessage);

    static bool IsMessageInPostedQueue(GMsg::EMessage eMessage);
    static void InitLowPriorityMessages();

    // Every wait for the queue's mutex gives up after this long.
    static constexpr int64_t kMutexTimeoutMs = 2000;
    // A pass may deliver this many records beyond those queued when it starts.
    static constexpr std::size_t kExtraDeliveriesPerPass = 100;

    static std::list<SMessage> gPendingMessages;
    static QBXMutexHandle gMessageMutex;
    // While false, passes deliver nothing and ClearPendingMessages removes nothing; posts still queue.
    static std::atomic<bool> g_bDeliverMessages;
    static std::vector<GMsg::EMessage> g_vnLowPriorityMessages;
    // Set by a post at the front, which skips the duplicate check; the next full pass clears it.
    static bool g_bMayHoldDuplicates;

private:
    static void Enqueue(SMessage message, const char* pFile, const char* pFunction, int32_t nLine,
                        bool bAtFront);
    static bool IsLowPriorityMessage(GMsg::EMessage eMessage);
};
