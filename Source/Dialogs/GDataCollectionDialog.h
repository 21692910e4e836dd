#pragma once

#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>

// The data-collection settings dialog. Its panels edit a working copy of the caller's record; the caller's
// record changes only when OK finds the copy valid.
class GDataCollectionDialog : public GXPlatformDlg
{
public:
    // The panels' hosts, in the order the window makes them.
    enum EPanel
    {
        kPanelTime,
        kPanelEventsWithEntry,
        kPanelSelectedEvents,
        kPanelDigital,
        kPanelFullSpectrum,
        kPanelElutor,
        kPanelTrigger,
        kNumPanels,
    };
    // The outer tabs.
    static constexpr int32_t kCollectionTab = 0;
    static constexpr int32_t kTriggeringTab = 1;

    GDataCollectionDialog() = default;
    ~GDataCollectionDialog() override;

    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    // Shows the failing field and answers false, or writes the copy back and answers true.
    bool OnOK() override;
    void OnHelp() override;

    GCollectionRecord* m_pRecord = nullptr;
    GCollectionRecord m_WorkingCopy;
    std::array<GControlHost*, kNumPanels> m_vPanelHosts{};
};
