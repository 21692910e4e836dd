#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

class GCollectionRecord;

// The digital-events page: the run ends by hand or after a number of events.
class GDataCollectionDigitalPanel : public GXPlatformDlg
{
public:
    ~GDataCollectionDigitalPanel() override = default;
    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    void GetControls() override;
    void SetControls() override;
    void EnableControls();
    void OnStop();
    void OnAfter();
    void OnNumEvents();

    GCollectionRecord* m_pRecord = nullptr;
    std::vector<GControlID> m_vEndGroup;
};
