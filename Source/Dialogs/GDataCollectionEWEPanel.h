#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

class GCollectionRecord;

// The events-with-entry page: up to three entry columns, each a name, a short name and units.
class GDataCollectionEWEPanel : public GXPlatformDlg
{
public:
    ~GDataCollectionEWEPanel() override = default;
    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    void GetControls() override;
    void SetControls() override;
    void OnNumEvents();
    void EnableControls2(bool bEnable);
    void EnableControls3(bool bEnable);

    GCollectionRecord* m_pRecord = nullptr;
};
