/*
 * Declares a page that edits the stored-spectra limit in a record it points to but does not own,
 * filled on Initialize.
 */
#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

class GCollectionRecord;

// The full-spectrum page: how many spectra are kept.
class GDataCollectFullSpectrumPanel : public GXPlatformDlg
{
public:
    ~GDataCollectFullSpectrumPanel() override = default;
    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    void GetControls() override;
    void SetControls() override;
    void OnStoreMax();

    GCollectionRecord* m_pRecord = nullptr;
};
