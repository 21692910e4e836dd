#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// The data server's document-side model (object 17): it builds the REST tree under the server's root,
// publishes the document to it, and listens to every column so that each published object has a client
// ID, the text that stands for it in the server's URLs and bodies. So far it knows whether the tree was
// defined and whether it is live, and keeps the client IDs of columns as they are made, deleted and
// renumbered; publishing comes with the data server.
class GDSInterface : public GStdObject
{
public:
    ~GDSInterface() override;

    // The one document model, made on first use under the application object.
    static GDSInterface* SharedInterface();
    static void DestroySharedInterface();
    // Builds the REST tree; the application calls it once at start-up when the server is supported.
    static void DefineRSTNodes();

    // Every application message reaches it after the application object routed it; 0 always, and nothing
    // happens while not live.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Whether the tree exists and the server runs; publishing happens only then.
    bool IsInterfaceLive() const;
    // Republishes the session information of a new document while live.
    void UpdateSessionInfo();

    // The object's client ID, made and kept on first request.
    cppstring ObjectIDToClientID(uint64_t nObjectID);
    // The object ID in decimal, "-" and six upper-case hexadecimal characters; not kept.
    cppstring CreateUniqueClientIDForObjectID(uint64_t nObjectID) const;
    uint64_t ClientIDToObjectID(const cppstring& sClientID) const;
    // Drops the object's client IDs and keeps the given one for it, unless another object holds it.
    void ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID);
    // The object's client IDs give way to a fresh one, as when a meter follows another column.
    void RenewClientIDForObject(uint64_t nObjectID);

    void ObjectWasCreated(uint64_t nObjectID);
    void ObjectWasDeleted(uint64_t nObjectID);
    // While live, the object keeps its client ID under its new object ID.
    void ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID);

    bool IsRebuildColumnsPending() const { return m_bRebuildColumns; }
    void SetRebuildColumns() { m_bRebuildColumns = true; }

    // On the main thread: whether a client may not start a collection now: the collect/stop command is
    // disabled, the server does not allow remote control, or the collection-disabled flag is set (the
    // data-services dialog sets it while open).
    static bool IsCollectionDisabled();
    static void SetCollectionDisabled(bool bDisabled) { s_bCollectionDisabled = bDisabled; }
    static bool s_bCollectionDisabled;

    // -- What the acquisition manager tells the model while it stores the latest run and reuses columns;
    // kept until the model publishes them.
    void WillStoreLatest() { ++m_nStoresBegun; }
    void DidStoreLatest() { ++m_nStoresEnded; }
    // The latest data set's content now lives in the stored run.
    void RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID)
    {
        m_vRemappedDataSets.push_back({nLatestID, nStoredID});
    }
    void SetModelChanged() { m_bModelChanged = true; }
    int32_t m_nStoresBegun = 0;
    int32_t m_nStoresEnded = 0;
    std::vector<std::pair<uint64_t, uint64_t>> m_vRemappedDataSets;
    bool m_bModelChanged = false;
    // --

    static bool s_nodesWereDefined;
    // The singleton, or null.
    static GDSInterface* s_Interface;

    // Set when the tree is defined; cleared once the info dictionary is published.
    bool m_bInfoPending = false;

protected:
    explicit GDSInterface(GStdObject* pParent);

private:
    // The next publishing pass rebuilds the whole column publication.
    bool m_bRebuildColumns = false;
    // Client ID to object ID, and each object's client IDs, so that neither way walks the other.
    std::map<cppstring, uint64_t> m_ClientIDs;
    std::unordered_map<uint64_t, std::set<cppstring>> m_ObjectClientIDs;
    void LinkClientID(const cppstring& sClientID, uint64_t nObjectID);
    void UnlinkClientID(const cppstring& sClientID);
};
