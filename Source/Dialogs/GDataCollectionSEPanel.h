#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

class GCollectionRecord;

// The selected-events page: each point numbered, with the event column's header, or stamped with the time.
class GDataCollectionSEPanel : public GXPlatformDlg
{
public:
    ~GDataCollectionSEPanel() override = default;
    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    void GetControls() override;
    void SetControls() override;
    void EnableControls();

    GCollectionRecord* m_pRecord = nullptr;
};
