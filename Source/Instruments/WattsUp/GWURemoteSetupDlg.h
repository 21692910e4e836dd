#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>

struct SWURemoteSetupRecord;
class ZIDIWattsUpSource;

inline const GControlID IDC_WU_RS_INFO_ST = ControlIDForOutlet("mInfoStatic");
inline const GControlID IDC_WU_RS_SETTINGS_SUMMARY_SUMMARY_ST = ControlIDForOutlet("mSummaryStatic");
inline const GControlID IDC_WU_RS_SETTINGS_INTERVAL_PREFIX_ST = ControlIDForOutlet("mIntervalPrefix");
inline const GControlID IDC_WU_RS_SETTINGS_INTERVAL_POSTFIX_ST = ControlIDForOutlet("mIntervalPostfix");
inline const GControlID IDC_WU_RS_SETTINGS_INTERVAL_EDIT = ControlIDForOutlet("mIntervalEdit");
inline const GControlID IDC_WU_RS_SETTINGS_DURATION_SUMMARY_ST = ControlIDForOutlet("mDurationStatic");
inline const GControlID IDC_WU_RS_SETTINGS_FULL_MEM_LABEL_ST = ControlIDForOutlet("mMemoryPopuLabel");
inline const GControlID IDC_WU_RS_SETTINGS_FULL_MEM_POPUP = ControlIDForOutlet("mMemoryPopup");
inline const GControlID IDC_WU_RS_CHANNEL_SCROLLBAR = ControlIDForOutlet("mScrollbar");
inline const GControlID IDC_WU_RS_CHANNEL_BOX = ControlIDForOutlet("mChannelBox");
inline const GControlID IDC_WU_RS_SETTINGS_BOX = ControlIDForOutlet("mSettingsBox");
inline const GControlID IDC_WU_RS_OK_BUTTON = ControlIDForOutlet("mOKButton");

// The power meter's logging set-up: how often it records, what it does when its memory is full and which
// channels, with how many records the meter holds and for how long. Channel changes go to the meter at
// once, since its capacity depends on them; OK writes nothing and leaves the record to the caller. Any
// meter failure ends the dialog as cancelled.
class GWURemoteSetupDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kNumRows = 5;
    static constexpr int32_t kHelpPage = 155;

    ~GWURemoteSetupDlg() override;

    void Initialize(GControlHost* pDialog, SWURemoteSetupRecord* pRecord);
    // True whether or not the meter answered; a failure is handled.
    bool UpdateMaxRecordCountFromDevice();
    void UpdateCollectionSettings();
    void UpdateChannelPopups();
    void OnMemoryFullHandlerPopup();
    void OnChannelCheckbox(std::size_t nRow);
    void OnChannelCheckboxScroller();
    void OnIntervalSecondsTextEdit();
    void HandleDeviceError();
    bool OnOK() override;
    void OnHelp() override;

    unsigned long m_nFirstVisibleRow = 0;
    std::array<GControlID, kNumRows> m_vChannelCheckIDs{};
    unsigned long m_nMaxRecords = 0;

private:
    ZIDIWattsUpSource* Source() const;

    SWURemoteSetupRecord* m_pRecord = nullptr;
};
