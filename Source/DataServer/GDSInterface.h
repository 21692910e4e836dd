#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

#include <cstdint>
#include <map>

// The data server's document-side model (object 17): a listener of every column that gives each
// published object a client ID, the text that stands for it in the server's URLs and bodies. So far it
// keeps the client IDs of columns as they are made, deleted and renumbered; publishing comes with the
// data server.
class GDSInterface : public GStdObject
{
public:
    // The one model, made on first use with the application object as parent.
    static GDSInterface* SharedInterface();
    static void DestroySharedInterface();

    ~GDSInterface() override;

    // True once the server's nodes exist and the server runs; never so far.
    bool IsInterfaceLive() const;

    // The object's client ID, made and kept on first request.
    cppstring ObjectIDToClientID(uint64_t nObjectID);
    // The object ID in decimal, "-" and six upper-case hexadecimal characters; not kept.
    cppstring CreateUniqueClientIDForObjectID(uint64_t nObjectID) const;
    uint64_t ClientIDToObjectID(const cppstring& sClientID) const;
    // Drops the object's client IDs and keeps the given one for it, unless another object holds it.
    void ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID);

    void ObjectWasCreated(uint64_t nObjectID);
    void ObjectWasDeleted(uint64_t nObjectID);
    // While live, the object keeps its client ID under its new object ID.
    void ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID);

    bool IsRebuildColumnsPending() const { return m_bRebuildColumns; }

    // The singleton, or null.
    static inline GDSInterface* s_Interface = nullptr;

private:
    explicit GDSInterface(GStdObject* pParent);

    // The next publishing pass rebuilds the whole column publication.
    bool m_bRebuildColumns = false;
    std::map<cppstring, uint64_t> m_ClientIDs;
};
