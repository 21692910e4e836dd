#pragma once

#include "Objects/GStdObject.h"

// The document side of the data server (object 17): it builds the REST tree under the server's root and
// publishes the document to it. So far it only knows whether the tree was defined and whether it is live.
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

    static bool s_nodesWereDefined;

    // Set when the tree is defined; cleared once the info dictionary is published.
    bool m_bInfoPending = false;

protected:
    explicit GDSInterface(GStdObject* pParent);

    static GDSInterface* s_Interface;
};
