#pragma once

#include "Base/QBXTypes.h"
#include "Base/SStdIDPair.h"
#include "FileFormat/GFileIOObject.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMsg.h"
#include "Pages/Types/EDataType.h"

#include <cstdint>
#include <list>
#include <map>
#include <ostream>
#include <unordered_map>
#include <vector>

class GFileIO;
struct SRealPoint;

// One broadcast delivery in progress.
struct SBroadcasters
{
    uint64_t m_nSenderID = 0;
    GMsg::EMessage m_eMessage{};
    void* m_pData = nullptr;
};

// An object of the model: typed, identified by a process-wide unique ID, owner of its children and
// broadcaster to listeners known by ID. Objects keep the IDs of objects they do not own and look them up
// when needed, so a deleted object simply stops being found. Main thread only.
class GStdObject : public GFileIOObject
{
public:
    // The type defaults exist for small helper objects that are never stored; model classes pass theirs.
    explicit GStdObject(EStdObjectType eType = kStdObjectTypeNone, GStdObject* pParent = nullptr);
    ~GStdObject() override;

    GStdObject(const GStdObject&) = delete;
    GStdObject& operator=(const GStdObject&) = delete;

    // -- Document element: the base tags ID, BroadcastTo and Visible.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    virtual const char* GetClassnameString() const;
    virtual bool IsVisible() const;
    virtual void SetVisible(bool bVisible);
    // Whether broadcasts to that object should also go to copies made of it by a paste or a read.
    virtual bool BroadcastToDuplicateObjects(uint64_t nID);

    // -- Messages. A class handles the numbers it knows and passes the rest to its base.
    virtual int64_t Message(GMsg::EMessage eMessage, void* pData);
    virtual int64_t DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData);
    // Sends to this object when tagged (untagged), then down every child's subtree; answers 0.
    virtual int64_t MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData);
    virtual int64_t MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData);
    virtual bool IsEnabledForMessage(GMsg::EMessage eMessage);
    // Writes the object's dump to the trace.
    virtual void DebugTrace();

    virtual bool IsDraggable();
    virtual bool CanAcceptDataType(EDataType eType, const SRealPoint& point);
    virtual bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point);
    virtual bool AcceptClipData(EDataType eType, void* pData);
    virtual bool IsOSInitialized();
    virtual bool OSInitialize();
    virtual bool IsDependentOnNonPageObjs();
    virtual bool GetNonPageRefIDs(void* pIDs);

    // The direct children in order until one answers non-zero (with bSendToAll false), or all of them;
    // answers the stopping or the last answer.
    int64_t MessageToAllChildren(GMsg::EMessage eMessage, void* pData, bool bSendToAll);

    // -- Identity and lookup.
    uint64_t GetID() const { return m_ID; }
    GStdObject* GetParent() const { return m_pParent; }
    uint64_t GetParentID() const;

    // Registers the object under the ID; a non-singleton takes a fresh ID when the wanted one is held.
    void SetID(uint64_t nWantedID);
    // The highest ID of that type in this object's subtree, the excluded ID not counted; 0 when none.
    uint64_t GetMostRecentIDByType(uint64_t nExcludedID, EStdObjectType eType);

    static uint64_t NextID(EStdObjectType eType);
    static void SetIDIncrementor(uint64_t nValue);
    static GStdObject* GetStdObjectPtr(uint64_t nID);
    static EStdObjectType GetStdObjectType(uint64_t nID);
    static std::list<GStdObject*> GetStdObjectList(const std::vector<uint64_t>& vIDs);

    // -- Type names (display names from the strings files).
    static cppstring GetStdTypeName(EStdObjectType eType);
    static EStdObjectType GetStdType(const cppstring& sName);

    // -- Children.
    void InsertObject(GStdObject* pObject, uint64_t nAnchorID, bool bAfter);
    void RemoveChild(uint64_t nID);
    void ReorderChildList(const std::vector<uint64_t>& vIDs);
    void SetChildPtrList(const std::list<GStdObject*>& lChildren);
    void DestroyAllChildren();
    int64_t GetChildIndex(uint64_t nID) const;
    GStdObject* GetChildPtrByIndex(uint64_t nIndex) const;
    GStdObject* GetChildPtrByID(uint64_t nID) const;
    GStdObject* GetDeepChildPtrByID(uint64_t nID) const;
    bool IsDeepChild(uint64_t nID) const;
    std::vector<uint64_t> GetChildIDVector() const;
    std::vector<uint64_t> GetDeepChildIDVector() const;
    const std::list<GStdObject*>& GetChildPtrList() const { return m_lChildren; }
    std::size_t GetNumChildren() const { return m_lChildren.size(); }

    // Children by type; type 0 matches every type.
    std::list<GStdObject*> GetListOfChildPtrsByType(EStdObjectType eType) const;
    std::list<GStdObject*> GetListOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const;
    std::list<GStdObject*> GetDeepListOfChildPtrsByType(EStdObjectType eType) const;
    std::list<GStdObject*>
    GetDeepListOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const;
    std::vector<GStdObject*> GetVectorOfChildPtrsByType(EStdObjectType eType) const;
    std::vector<GStdObject*>
    GetVectorOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const;
    // Children and grandchildren only.
    std::vector<GStdObject*> GetDeepVectorOfChildPtrsByType(EStdObjectType eType) const;
    std::vector<GStdObject*>
    GetDeepVectorOfChildPtrsByTypeVector(const std::vector<EStdObjectType>& vTypes) const;
    std::vector<uint64_t> GetChildIDVectorByType(EStdObjectType eType) const;
    std::vector<uint64_t> GetDeepChildIDVectorByType(EStdObjectType eType) const;

    // -- Deletion.
    // Asks the parent, through the message queue, to delete this object on a later delivery pass.
    void DeleteSelf();
    static bool DeleteObject(GStdObject* pStart, uint64_t nID);
    void DeleteTaggedChildren();

    // -- Repair of colliding IDs while objects with stored IDs are read or pasted.
    static void StartDuplicateIDTracking();
    static void PushDuplicateIDPair(const SStdIDPair& pair);
    static uint64_t ChangeOldIDToNew(uint64_t nOldID);
    static void EndDuplicateIDTracking();

    // -- Listeners and broadcasts.
    void RegisterListener(uint64_t nID);
    void RegisterListener(const std::vector<uint64_t>& vIDs);
    void RemoveListener(uint64_t nID);
    void RemoveListener(const std::vector<uint64_t>& vIDs);
    void RemoveNullListeners();
    void ReplaceBroadcaster(const SStdIDPair* pPair);
    bool IsBroadcastingTo(uint64_t nID) const;
    std::vector<uint64_t> GetBroadcastingToVector() const;
    uint64_t GetFirstBroadcastIDOfType(EStdObjectType eType) const;
    std::list<uint64_t> GetBroadcastIDListOfType(EStdObjectType eType) const;
    std::vector<uint64_t> GetBroadcastIDVectorOfType(EStdObjectType eType) const;
    std::list<uint64_t> GetBroadcastIDListOfTypes(const std::vector<EStdObjectType>& vTypes) const;
    std::vector<uint64_t> GetBroadcastIDVectorOfTypes(const std::vector<EStdObjectType>& vTypes) const;
    void BeginSettingOptions();
    void EndSettingOptions();
    // Delivers the message to every existing, listening listener while the gate is exactly 1.
    void Broadcast(GMsg::EMessage eMessage, void* pData);

    bool IsTagged() const { return m_bTagged; }
    void SetTagged(bool bTagged) { m_bTagged = bTagged; }

    // -- Fields, in the order the object's dump and documents know them.
    EStdObjectType m_eStdType = kStdObjectTypeNone;
    GStdObject* m_pParent = nullptr; // not owning
    uint64_t m_ID = 0;
    bool m_bVisible = true;
    std::list<GStdObject*> m_lChildren; // owning
    bool m_bTagged = false;
    bool m_bListening = true;
    int32_t m_nBroadcastEnabled = 0; // the broadcast gate: open only at exactly 1
    std::list<uint64_t> m_lBroadcastTo;

    // -- Process-wide state.
    static uint64_t m_idIncrementor;
    static std::unordered_map<uint64_t, GStdObject*> m_idToPointerMap;
    static std::vector<SStdIDPair> gvDuplicateIDs;
    static bool m_bGlobalBroadcastingEnabled;
    static std::list<SBroadcasters> glBroadcasters;

    // Broadcasts nested deeper than this are traced (and still delivered).
    static constexpr std::size_t kBroadcastDepthWarning = 100;

private:
    // The tree walk that answers GetMostRecentIDByType where the objects' own index cannot.
    uint64_t WalkForMostRecentIDByType(uint64_t nExcludedID, EStdObjectType eType) const;
    static GStdObject* FindDescendant(GStdObject* pStart, uint64_t nID, GStdObject** ppHolder);
    void CollectDeepChildIDs(std::vector<uint64_t>& vIDs) const;
    void CollectDeepChildPtrsByType(EStdObjectType eType, std::list<GStdObject*>& lPtrs) const;

    // The type the object is indexed under by its ID (the type it had when its ID was set).
    EStdObjectType m_eIndexedType = kStdObjectTypeNone;
};
