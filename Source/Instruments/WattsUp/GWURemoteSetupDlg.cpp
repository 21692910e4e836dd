/*
 * Drives the set-up dialog from a record the caller owns: Initialize fills the controls from it,
 * and the edit handlers write changes straight back into it. Initialize has to run first, because
 * it stores the dialog and record pointers the other methods work on. The summary texts are
 * rebuilt from the record, the meter's model and memory texts, and the last record count read from
 * the meter. Scrolling changes only which channels the check box rows stand for.
 */
#include "Instruments/WattsUp/GWURemoteSetupDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/WattsUp/SWURemoteSetupRecord.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"

#include <string>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The bound of 4 is the map's own: a higher index would assert and count channel 0 again. Watts
// and amps on, the rest off, gives 2.
std::size_t ChannelsOn(const WU_ChannelMap& map)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
        n += map[i] ? 1 : 0;
    return n;
}
} // namespace

GWURemoteSetupDlg::~GWURemoteSetupDlg() = default;

// The source is looked up by ID on each call rather than kept, so every caller has to expect null:
// there may be no record, no source with that ID, or a source of another type, which the
// dynamic_cast turns into null.
ZIDIWattsUpSource* GWURemoteSetupDlg::Source() const
{
    return m_pRecord == nullptr
               ? nullptr
               : dynamic_cast<ZIDIWattsUpSource*>(ZIDIBrain::GetSourceByID(m_pRecord->nSourceID, false));
}

void GWURemoteSetupDlg::Initialize(GControlHost* pDialog, SWURemoteSetupRecord* pRecord)
{
    m_pDialogController = pDialog;
    // Kept by pointer, not copied: the record has to outlive the dialog's use of it, and it takes
    // each edit as it is made, before OK.
    m_pRecord = pRecord;
    if (pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_INFO_ST, Text(L"IDSX_WU_RS_INFO"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_SETTINGS_INTERVAL_PREFIX_ST,
                               Text(L"IDSX_WU_RS_INTERVAL_PREFIX"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_SETTINGS_INTERVAL_POSTFIX_ST,
                               Text(L"IDSX_WU_RS_INTERVAL_POSTFIX"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_SETTINGS_FULL_MEM_LABEL_ST,
                               Text(L"IDSX_WU_RS_FULL_MEM_LABEL"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_CHANNEL_BOX, Text(L"IDSX_WU_RS_CHANNEL_BOX_NAME"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_SETTINGS_BOX, Text(L"IDSX_WU_RS_SETTINGS_BOX_NAME"));
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_OK_BUTTON, Text(L"IDSX_WU_RS_OKAY_BUTTON_TITLE"));
    if (pRecord->eFullHandling < kWUFullStop || pRecord->eFullHandling > kWUFullAutoCondense)
        pRecord->eFullHandling = kWUFullStop;
    // The entries must stand in the order of the WU_FullHandlingMode values, since the popup index
    // is cast to and from that enum without a table.
    GDialogs::OSSetStrings(pDialog, IDC_WU_RS_SETTINGS_FULL_MEM_POPUP,
                           {Text(L"IDSX_WU_RS_FULL_MEM_STOP"), Text(L"IDSX_WU_RS_FULL_MEM_OVERWRITE"),
                            Text(L"IDSX_WU_RS_FULL_MEM_AUTOCONDENSE")},
                           cppstring(), 0, false);
    GDialogs::OSSetSelection(pDialog, IDC_WU_RS_SETTINGS_FULL_MEM_POPUP,
                             static_cast<int32_t>(pRecord->eFullHandling), false);
    const auto nNames = static_cast<int32_t>(pRecord->vChannelNames.size());
    // Four names give a range of 0 to 3; an empty list gives 0 to 0 instead of a negative end.
    GDialogs::OSSetScrollRange(pDialog, IDC_WU_RS_CHANNEL_SCROLLBAR, 0, nNames > 0 ? nNames - 1 : 0,
                               static_cast<int32_t>(kNumRows));
    GDialogs::OSSetScrollPosition(pDialog, IDC_WU_RS_CHANNEL_SCROLLBAR, 1);
    // One ID per visible row, in row order. They must be set before UpdateChannelPopups, which
    // indexes this array.
    m_vChannelCheckIDs = {ControlIDForOutlet("mChannelCheck0"), ControlIDForOutlet("mChannelCheck1"),
                          ControlIDForOutlet("mChannelCheck2"), ControlIDForOutlet("mChannelCheck3"),
                          ControlIDForOutlet("mChannelCheck4")};
    m_nMaxRecords = 0;
    // Comes before UpdateCollectionSettings, which computes the logging duration from the count
    // read here.
    UpdateMaxRecordCountFromDevice();
    // The cast cuts off a fraction in the shown text only: 2.5 appears as 2 while the record still
    // holds 2.5.
    GDialogs::OSSetControlText(pDialog, IDC_WU_RS_SETTINGS_INTERVAL_EDIT,
                               std::to_wstring(static_cast<int64_t>(pRecord->fIntervalSeconds)));
    UpdateCollectionSettings();
    UpdateChannelPopups();
    // The meter leaves streaming for its own logging while the dialog is open.
    if (ZIDIWattsUpSource* pSource = Source())
        pSource->StopExternalLogging();
}

bool GWURemoteSetupDlg::UpdateMaxRecordCountFromDevice()
{
    ZIDIWattsUpSource* pSource = Source();
    // Read into a local so that a failed read leaves the previous count in place.
    unsigned long nCount = 0;
    if (pSource != nullptr && pSource->ReadMaxNumRecords(&nCount))
        m_nMaxRecords = nCount;
    else
        HandleDeviceError();
    return true;
}

void GWURemoteSetupDlg::UpdateCollectionSettings()
{
    ZIDIWattsUpSource* pSource = Source();
    // This also covers a missing record, for which Source() returns null, so m_pRecord can be used
    // unchecked below.
    if (pSource == nullptr)
    {
        HandleDeviceError();
        return;
    }
    const cppstring sSummary =
        WattsUp::Substituted(Text(L"IDSX_WU_RS_SETTINGS_SUMMARY"),
                             {{L"IDSX_WU_SUB_1", pSource->m_sModel},
                              {L"IDSX_WU_SUB_2", pSource->m_sMemory},
                              {L"IDSX_WU_SUB_3", std::to_wstring(ChannelsOn(m_pRecord->channelMap))}});
    GDialogs::OSSetControlText(m_pDialogController, IDC_WU_RS_SETTINGS_SUMMARY_SUMMARY_ST, sSummary);
    GDialogs::OSUpdate(m_pDialogController, IDC_WU_RS_SETTINGS_SUMMARY_SUMMARY_ST);
    // Stays null for a mode without a case; the check after the switch then leaves the earlier
    // duration text standing.
    const wchar_t* pKey = nullptr;
    switch (m_pRecord->eFullHandling)
    {
    case kWUFullStop:
        pKey = L"IDSX_WU_RS_DURATION_SUMMARY_STOP";
        break;
    case kWUFullOverwrite:
        pKey = L"IDSX_WU_RS_DURATION_SUMMARY_OVERWRITE";
        break;
    case kWUFullAutoCondense:
        pKey = L"IDSX_WU_RS_DURATION_SUMMARY_AUTOCONDENSE";
        break;
    }
    if (!GUtils::AssertPreamble(pKey != nullptr, __FILE__, __func__, __LINE__,
                                L"Unknown memory-full handling"))
        return;
    // The double interval makes the whole product floating point, so a large count can't overflow
    // an integer. 1000 records at 60 s give 60000 / 3600, shown with two decimals as about 16.67
    // hours.
    const double fHours = m_nMaxRecords * m_pRecord->fIntervalSeconds / 3600.0;
    const cppstring sDuration =
        WattsUp::Substituted(Text(pKey), {{L"IDSX_WU_SUB_1", std::to_wstring(m_nMaxRecords)},
                                          {L"IDSX_WU_SUB_2", GTextUtils::RealToDisplayCPPString(fHours, 2)}});
    GDialogs::OSSetControlText(m_pDialogController, IDC_WU_RS_SETTINGS_DURATION_SUMMARY_ST, sDuration);
    GDialogs::OSUpdate(m_pDialogController, IDC_WU_RS_SETTINGS_DURATION_SUMMARY_ST);
}

void GWURemoteSetupDlg::UpdateChannelPopups()
{
    if (m_pRecord == nullptr)
        return;
    // Row r stands for channel m_nFirstVisibleRow + r. With four names and a first row of 2, rows
    // 0 and 1 show channels 2 and 3, and the other three are hidden.
    for (std::size_t r = 0; r < kNumRows; ++r)
    {
        const std::size_t c = m_nFirstVisibleRow + r;
        const GControlID nID = m_vChannelCheckIDs[r];
        if (c < m_pRecord->vChannelNames.size())
        {
            // The test c < 4 must come first: the name list may be longer than the map, whose
            // operator asserts on a higher index.
            GDialogs::OSSetButtonValue(m_pDialogController, nID, c < 4 && m_pRecord->channelMap[c]);
            GDialogs::OSSetControlText(m_pDialogController, nID, m_pRecord->vChannelNames[c]);
            GDialogs::OSShowControl(m_pDialogController, nID, true);
        }
        else
            GDialogs::OSShowControl(m_pDialogController, nID, false);
    }
}

void GWURemoteSetupDlg::OnMemoryFullHandlerPopup()
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_WU_RS_SETTINGS_FULL_MEM_POPUP, &nIndex, false);
    // Checked before the cast so that an index outside the known modes never reaches the record.
    if (!GUtils::AssertPreamble(nIndex >= kWUFullStop && nIndex <= kWUFullAutoCondense, __FILE__, __func__,
                                __LINE__, L"No memory-full handling chosen"))
        return;
    m_pRecord->eFullHandling = static_cast<WU_FullHandlingMode>(nIndex);
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnChannelCheckbox(std::size_t nRow)
{
    // The same row-to-channel sum as in UpdateChannelPopups: with a first row of 2, a click on row
    // 1 toggles channel 3.
    const std::size_t c = m_nFirstVisibleRow + nRow;
    if (m_pRecord == nullptr || c > 3)
        return;
    m_pRecord->channelMap[c] = !m_pRecord->channelMap[c];
    // A map without channels is not sent; OK refuses it.
    if (ChannelsOn(m_pRecord->channelMap) == 0)
        return;
    ZIDIWattsUpSource* pSource = Source();
    if (pSource == nullptr || !pSource->WriteChannelMap(m_pRecord->channelMap))
    {
        HandleDeviceError();
        return;
    }
    // The count has to be refreshed first, as the summary's duration is computed from it.
    UpdateMaxRecordCountFromDevice();
    UpdateCollectionSettings();
}

void GWURemoteSetupDlg::OnChannelCheckboxScroller()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_WU_RS_CHANNEL_SCROLLBAR, &nPosition);
    // A negative position is raised to 0 before the cast, which would otherwise turn it into a
    // huge row number.
    m_nFirstVisibleRow = nPosition > 0 ? static_cast<unsigned long>(nPosition) : 0;
    UpdateChannelPopups();
}

void GWURemoteSetupDlg::OnIntervalSecondsTextEdit()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_WU_RS_SETTINGS_INTERVAL_EDIT, &sText);
    // Stored as typed, without a lower bound; OnOK raises a short interval to 1, so a half-typed
    // entry isn't altered. Until then 0.5 s with 7200 records shows as 1 hour.
    m_pRecord->fIntervalSeconds = GDialogs::GetInterpretedRealNumber(sText, true, true);
    UpdateCollectionSettings();
}

// Doesn't stop the calling method, which is why UpdateCollectionSettings and OnChannelCheckbox
// return right after it.
void GWURemoteSetupDlg::HandleDeviceError()
{
    GUtils::MessageBox(Text(L"IDSX_WU_REMOTE_SETUP_FAIL"));
    GDialogs::OSEndDialog(m_pDialogController, false);
}

// The interval test is written as a negated >= because NaN fails every comparison: both NaN and
// 0.4 become 1. The correction stays in the record even if the channel check then refuses OK.
bool GWURemoteSetupDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return false;
    // A text without a number counts as too short an interval too.
    if (!(m_pRecord->fIntervalSeconds >= 1))
        m_pRecord->fIntervalSeconds = 1;
    if (ChannelsOn(m_pRecord->channelMap) > 0)
        return true;
    GUtils::MessageBox(Text(L"IDSX_WU_REMOTE_SETUP_NO_CHANNELS_SELECTED"));
    return false;
}

void GWURemoteSetupDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
