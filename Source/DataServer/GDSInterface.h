#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "DataServer/RSTHandlers.h"
#include "Objects/GStdObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class GColumn;
class GQBXSimpleTimer;
class QBXDictionary;
class QBXProperty;
class RSTNode;

// The data server's document-side model (object 17): it builds the REST tree under the server's root,
// publishes the open document there on a 500 ms main-thread tick and on the document's messages, and
// gives every published object a client ID, the text that stands for it in the server's URLs and bodies.
// A published dictionary changes only while its handler's lock is held; the handler's cached replies are
// dropped after.
class GDSInterface : public GStdObject, public RSTCommandRequestHandler, public GQBXSimpleTimerClient
{
public:
    ~GDSInterface() override;

    // Node IDs of the tree; "views" and "sensors" name no node.
    static constexpr const wchar_t* NODE_ID_STATUS = L"status";
    static constexpr const wchar_t* NODE_ID_COLUMNS = L"columns";
    static constexpr const wchar_t* NODE_ID_CONTROL = L"control";
    static constexpr const wchar_t* NODE_ID_INFO = L"info";
    static constexpr const wchar_t* NODE_ID_DATASETS = L"datasets";
    static constexpr const wchar_t* NODE_ID_VIEW = L"views";
    static constexpr const wchar_t* NODE_ID_SENSORS = L"sensors";

    static constexpr int kTickIntervalMs = 500;
    static constexpr int64_t kLockTimeoutMs = 500;
    static constexpr const wchar_t* kAgent = L"com.quorbel.tallyscope";
    static constexpr const wchar_t* kAPIVersion = L"1.0.2";

    // The one document model, made on first use under the application object.
    static GDSInterface* SharedInterface();
    // Also forgets the tree: the server that held it is gone by then.
    static void DestroySharedInterface();
    // Builds the REST tree and starts the tick; the application calls it once at start-up when the server
    // is supported.
    static void DefineRSTNodes();
    static std::shared_ptr<RSTNode> GetNodeForID(const cppstring& sNodeID);
    static void SetNodeForID(const cppstring& sNodeID, const std::shared_ptr<RSTNode>& pNode);
    // The handler the node was stored with. Kept apart from the node: a long poll holds its node's lock
    // for up to half a minute, and the main thread must not wait for it.
    static std::shared_ptr<RSTRequestHandler> GetHandlerForID(const cppstring& sNodeID);

    // Every application message reaches it after the application object routed it; 0 always, and nothing
    // happens while not live.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // No module command changes anything: 0.
    int32_t HandleCommandRequest(const cppstring& sModule, const cppstring& sCommand,
                                 QBXDictionary* pParameters) override;
    // The publishing tick.
    void TimerFired(GQBXSimpleTimer* pTimer, void* pData) override;

    // Whether the tree exists and the server runs; publishing happens only then.
    bool IsInterfaceLive() const;
    // Republishes the session information of a new document while live.
    void UpdateSessionInfo();

    // -- Client IDs.
    // The object's client ID, made and kept on first request.
    cppstring ObjectIDToClientID(uint64_t nObjectID);
    // The object ID in decimal, "-" and six upper-case hexadecimal characters; not kept.
    cppstring CreateUniqueClientIDForObjectID(uint64_t nObjectID) const;
    uint64_t ClientIDToObjectID(const cppstring& sClientID) const;
    // Drops the object's client IDs and keeps the given one for it, unless another object holds it.
    void ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID);
    // The object's client IDs give way to a fresh one, as when a meter follows another column.
    cppstring RenewClientIDForObject(uint64_t nObjectID);
    // While live, whether the object has a client ID.
    bool ObjectIDIsRegistered(uint64_t nObjectID) const;

    void ObjectWasCreated(uint64_t nObjectID);
    void ObjectWasDeleted(uint64_t nObjectID);
    // While live, the object keeps its client ID under its new object ID.
    void ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID);
    void ObjectStateChanged(uint64_t nObjectID);

    // The server tells the model: the first live tick publishes every column. The tick runs only while the
    // application's server runs, since a stopped server's tick does nothing.
    void ServerDidStart();
    void ServerDidStop();

    bool IsRebuildColumnsPending() const { return m_bRebuildColumns; }
    void SetRebuildColumns() { m_bRebuildColumns = true; }

    // On the main thread: whether a client may not start a collection now: the collect/stop command is
    // disabled, the server does not allow remote control, or the collection-disabled flag is set (the
    // data-services dialog sets it while open).
    static bool IsCollectionDisabled();
    // Republishes the status at once.
    static void SetCollectionDisabled(bool bDisabled);
    static std::atomic<bool> s_bCollectionDisabled;

    // -- Storing the latest run: the stored set and its columns take over the latest run's client IDs.
    void WillStoreLatest() { m_bStoringLatest = true; }
    void DidStoreLatest();
    void RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID);
    // Columns were reused under new client IDs: the next tick republishes them.
    void SetModelChanged() { ObjectStateChanged(0); }

    // -- Publishing (main thread).
    // The status handler's lock for one column summary; releases only what it took.
    class StStatusSummary
    {
    public:
        StStatusSummary() = default;
        StStatusSummary(std::shared_ptr<RSTRequestHandler> pHandler, QBXDictionary* pSummary);
        StStatusSummary(StStatusSummary&& other) noexcept;
        StStatusSummary& operator=(StStatusSummary&& other) noexcept;
        StStatusSummary(const StStatusSummary&) = delete;
        StStatusSummary& operator=(const StStatusSummary&) = delete;
        ~StStatusSummary();

        // Null when there is no such summary, when not live or when the lock was missed.
        QBXDictionary* Summary() const { return m_pSummary; }
        bool IsLocked() const { return m_pHandler != nullptr; }
        void Release();

    private:
        std::shared_ptr<RSTRequestHandler> m_pHandler;
        QBXDictionary* m_pSummary = nullptr;
    };
    // The summary of the column named by the object (when not 0) or by the client ID, under the status
    // lock. When the lock is missed the guard holds nothing and bMissed tells so.
    StStatusSummary LockStatusAndFetchSummaryDictionaryForColumn(uint64_t nObjectID, const cppstring& sClientID,
                                                                  bool* pMissed = nullptr);
    // Stores the property (taken) under the key of the status dictionary; false, and the property
    // destroyed, when not live or the lock was missed.
    bool PushChangesToStatus(QBXProperty* pProperty, const cppstring& sKey);
    std::vector<uint64_t> ColumnsWeCareAbout() const;
    // False when something could not be published; the flag then stays for the next tick.
    bool RebuildColumns();
    void UpdateDatasets();
    void UpdateView();
    void UpdateStatus();
    void UpdateInfo();
    void UpdateColumnMetadata();

    // -- Change tracking.
    struct ColumnChange
    {
        uint64_t m_nColumn = 0;
        bool m_bPending = false;
        // The first row that changed since the values were last published.
        uint64_t m_nFirstRow = 0;
    };
    // A change of the whole column, or from its first changed row.
    void UpdateColumnValues(uint64_t nColumnID, bool bWholeColumn, uint64_t nFirstRow);
    void CheckForColumnChanges();
    void ProcessThisChange(ColumnChange& record);
    void UpdateColumnLiveReadout(uint64_t nColumnID);
    const ColumnChange* ChangeRecordFor(const cppstring& sClientID) const;

    static bool s_nodesWereDefined;
    // The singleton, or null.
    static GDSInterface* s_Interface;

    // Set when the tree is defined; cleared once the info dictionary is published.
    std::atomic<bool> m_bInfoPending{false};
    std::unique_ptr<GQBXSimpleTimer> m_pTimer;

protected:
    explicit GDSInterface(GStdObject* pParent);

private:
    // What a missed status lock left undone for a column summary, redone by the next tick.
    enum ESummaryPart : uint32_t
    {
        kSummaryName = 0x1,
        kSummaryUnits = 0x2,
        kSummaryLiveValue = 0x4,
    };
    void SummaryUpdateMissed(uint64_t nColumnID, uint32_t nParts);
    // Applies the parts to the summary, under the status lock.
    static void ApplySummaryParts(QBXDictionary& summary, GColumn& column, uint32_t nParts);
    // Replaces the node's values from the first changed row on; false when the lock was busy.
    bool PublishValues(RSTRequestHandler& handler, const GColumn& column, uint64_t nFirstRow);

    // The next publishing pass rebuilds the whole column publication.
    std::atomic<bool> m_bRebuildColumns{false};
    bool m_bStoringLatest = false;
    bool m_bMissTracedThisTick = false;
    std::unique_ptr<QBXProperty> m_pKeptViews;
    // Client ID to object ID, and each object's client IDs, so that neither way walks the other.
    std::map<cppstring, uint64_t> m_ClientIDs;
    std::unordered_map<uint64_t, std::set<cppstring>> m_ObjectClientIDs;
    std::map<cppstring, std::unique_ptr<ColumnChange>> m_ColumnChanges;
    std::map<uint64_t, uint32_t> m_MissedSummaryParts;
    // The values handler of each column node the model hung, by client ID, for the reason above.
    std::map<cppstring, std::weak_ptr<RSTRequestHandler>> m_ColumnHandlers;
    void LinkClientID(const cppstring& sClientID, uint64_t nObjectID);
    void UnlinkClientID(const cppstring& sClientID);

    static std::map<cppstring, std::weak_ptr<RSTNode>> s_NodeMap;
    static std::map<cppstring, std::weak_ptr<RSTRequestHandler>> s_HandlerMap;
};
