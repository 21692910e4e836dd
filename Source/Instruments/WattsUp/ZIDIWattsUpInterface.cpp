/*
 * Shows a power meter's channels and stored settings, and turns clicks and edits into calls on its
 * source. The source is looked up by ID at each use and may be null, in which case the handlers
 * return early. The window keeps its own copy of the channel map: UpdateControls refreshes it from
 * the source, OnCheck changes it and SyncChannelList draws it. The settings are not kept here:
 * they are read from the meter into the fields, validated from the fields, written by the Set
 * button and then read back.
 */
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"

#include <cmath>

ZIDIWattsUpInterface::ZIDIWattsUpInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID), m_vChannelCheckIDs{
                                             ControlIDForOutlet("mCheck0"), ControlIDForOutlet("mCheck1"),
                                             ControlIDForOutlet("mCheck2"), ControlIDForOutlet("mCheck3"),
                                             ControlIDForOutlet("mCheck4")}
{
    // The controls have to exist before the sync calls below fill them.
    OSInitialize();
    if (ZIDIWattsUpSource* pSource = Source())
    {
        m_vChannelNames.clear();
        for (uint64_t c = pSource->GetFirstChannelIndex(); c <= pSource->GetLastChannelIndex(); ++c)
        {
            int32_t nAutoID = 0;
            ZUZESensorRecord record;
            if (pSource->QueryChannelForID(c, &nAutoID) &&
                ZIDISensorMap::FindSensorRecordByAutoID(nAutoID, false, &record))
                m_vChannelNames.push_back(record.LocalName);
        }
        SyncChannelList();
    }
    SyncUserSettingsFromSource();
    UpdateTitle();
}

// The base's destruction closes the window.
ZIDIWattsUpInterface::~ZIDIWattsUpInterface() = default;

ZIDIWattsUpSource* ZIDIWattsUpInterface::Source() const
{
    return dynamic_cast<ZIDIWattsUpSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
}

bool ZIDIWattsUpInterface::IsCollecting()
{
    // Without a brain nothing can be collecting, so the answer is false.
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->m_bCollecting;
}

int64_t ZIDIWattsUpInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    // The start and end of a run change what IsCollecting answers, and the boxes' enabled state
    // rests on it. The message goes on to the base in every case.
    if (eMessage == GMsg::kCollectionStarting || eMessage == GMsg::kCollectionEnded)
        SyncChannelList();
    return ZIDIInterface::Message(eMessage, pData);
}

void ZIDIWattsUpInterface::SyncChannelList()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    bool bEnabled = !IsCollecting() && (pManager == nullptr || !pManager->IsUpdatingFirmware());
    // The meter's channels can be chosen only once it has told its map.
    ZIDIWattsUpSource* pSource = Source();
    // An offline placeholder is exempt from this test, having no meter to hold a map; a null
    // source skips it as well.
    if (pSource != nullptr && !pSource->IsOfflinePlaceholder())
        bEnabled = bEnabled && pSource->m_bChannelMapOnMeter;
    GControlHost* pHost = ControlHost();
    // The rows are a fixed window onto the name list. With four names and a first visible row of
    // 0, rows 0 to 3 are filled and row 4 is hidden.
    for (std::size_t r = 0; r < kNumRows; ++r)
    {
        const std::size_t c = m_nFirstVisibleRow + r;
        const GControlID nID = m_vChannelCheckIDs[r];
        if (c < m_vChannelNames.size())
        {
            // The bound is tested first, because indexing the map with 4 or more is a failed
            // assertion.
            GDialogs::OSSetButtonValue(pHost, nID, c < 4 && m_ChannelMap[c]);
            GDialogs::OSSetControlText(pHost, nID, m_vChannelNames[c]);
            GDialogs::OSEnableControl(pHost, nID, bEnabled);
            GDialogs::OSShowControl(pHost, nID, true);
        }
        else
            GDialogs::OSShowControl(pHost, nID, false);
    }
}

void ZIDIWattsUpInterface::SyncUserSettingsFromSource()
{
    GControlHost* pHost = ControlHost();
    if (ZIDIWattsUpSource* pSource = Source())
    {
        // These defaults reach the fields while a collection runs or when the meter gives no
        // usable reply: 0.1, 1000 and dollars.
        unsigned long nRate = 100;
        unsigned long nThreshold = 1000;
        WU_CurrencyDisplay eDisplay = kWUCurrencyDollars;
        if (!IsCollecting())
        {
            // Live readouts stay stopped until this scope ends, so the question and its reply have
            // the line to themselves.
            StStopRUDActivity stop;
            unsigned long nReadRate = 0;
            unsigned long nReadThreshold = 0;
            WU_CurrencyDisplay eReadDisplay = kWUCurrencyDollars;
            if (pSource->ReadUserParams(&nReadRate, &nReadThreshold, &eReadDisplay))
            {
                nRate = nReadRate;
                nThreshold = nReadThreshold;
                eDisplay = eReadDisplay;
            }
        }
        // The meter's rate is in thousandths, so 125 is shown as 0.125. ValidateUserSettings
        // multiplies by 1000 again.
        GDialogs::OSSetControlText(pHost, IDC_WU_INTERFACE_RATE_EDIT,
                                   GTextUtils::RealToCPPString(nRate / 1000.0, 7, kFloatStyleFixed));
        GDialogs::OSSetControlText(pHost, IDC_WU_INTERFACE_THRESHOLD_EDIT, std::to_wstring(nThreshold));
        // The order of the strings must match WU_CurrencyDisplay, since the popup's index is cast
        // straight to that enum and back.
        GDialogs::OSSetStrings(pHost, IDC_WU_INTERFACE_DISPLAY_POPUP,
                               {QBXResourceStrings::StringValueForKey(L"IDSX_WU_CURRENCY_US_DOLLARS"),
                                QBXResourceStrings::StringValueForKey(L"IDSX_WU_CURRENCY_EUROS")},
                               cppstring(), 0, false);
        GDialogs::OSSetSelection(pHost, IDC_WU_INTERFACE_DISPLAY_POPUP, static_cast<int32_t>(eDisplay),
                                 false);
    }
    // Comes after the fields are filled. The next edit that passes validation enables the button
    // again.
    GDialogs::OSEnableControl(pHost, IDC_WU_INTERFACE_SET_BUTTON, false);
}

void ZIDIWattsUpInterface::UpdateControls()
{
    ZIDIWattsUpSource* pSource = Source();
    if (pSource == nullptr)
        return;
    GDialogs::OSSetControlText(ControlHost(), IDC_WU_INTERFACE_INFO_STATIC, pSource->m_sDescription);
    WU_ChannelMap map;
    for (std::size_t i = 0; i < 4; ++i)
        map[i] = pSource->IsChannelEnabled(static_cast<EWattsUpChannel>(i + 1));
    // Redrawing only on a difference keeps the frequent update calls from resetting the check
    // boxes each time.
    if (!(map == m_ChannelMap))
    {
        m_ChannelMap = map;
        SyncChannelList();
    }
}

void ZIDIWattsUpInterface::OnCheck(std::size_t nRow)
{
    const std::size_t c = m_nFirstVisibleRow + nRow;
    ZIDIWattsUpSource* pSource = Source();
    // Row 4 has a check box but no place in the four-entry map, so a click there is ignored.
    if (pSource == nullptr || c > 3)
        return;
    StStopRUDActivity stop;
    // The window's copy flips first; the source is told only after the check that a channel
    // remains on.
    m_ChannelMap[c] = !m_ChannelMap[c];
    const bool bAnyOn = m_ChannelMap[0] || m_ChannelMap[1] || m_ChannelMap[2] || m_ChannelMap[3];
    if (!bAnyOn)
    {
        // The last channel cannot be switched off. With only watts on, a click on row 0 empties
        // the map, so the entry goes back on and the redraw restores the check mark; the source is
        // never told.
        m_ChannelMap[c] = true;
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_WU_ONE_CHANNEL_WARNING"));
        SyncChannelList();
        return;
    }
    const auto eChannel = static_cast<EWattsUpChannel>(c + 1);
    // During a run the source's map still changes, but nothing is sent to the meter.
    const bool bWrite = !IsCollecting();
    ZIDIBrain* pManager = DevUZABrain(true);
    // The map already holds the new state, so off here means that the user has just cleared the
    // box. Rows count from 0 and channels from 1, hence c + 1.
    if (!m_ChannelMap[c])
    {
        pSource->SetChannelDisabled(eChannel, bWrite);
        pManager->UserRemoveSensor(GetSourceID(), c + 1);
    }
    else
    {
        pSource->SetChannelEnabled(eChannel, bWrite);
        DragSensorToChannel(
            GetSourceID(), static_cast<unsigned long>(c + 1),
            pSource->GetBuiltInSensorIDNameFromChannelIndex(static_cast<unsigned long>(c + 1)));
    }
}

bool ZIDIWattsUpInterface::ValidateUserSettings(unsigned long* pRate, unsigned long* pThreshold,
                                                WU_CurrencyDisplay* pDisplay)
{
    GControlHost* pHost = ControlHost();
    cppstring sRate;
    cppstring sThreshold;
    GDialogs::OSGetControlText(pHost, IDC_WU_INTERFACE_RATE_EDIT, &sRate);
    GDialogs::OSGetControlText(pHost, IDC_WU_INTERFACE_THRESHOLD_EDIT, &sThreshold);
    // Rounding down comes before the range check: 0.1259 gives 125, and -0.0005 gives -1 and is
    // refused. The largest rate that passes is 65500, entered as 65.5.
    const double fRate = std::floor(GTextUtils::CPPStringToReal(sRate) * 1000.0);
    const int64_t nThreshold = GTextUtils::CPPStringToLong(sThreshold);
    // Negative entries are out of range as the meter's unsigned numbers.
    const bool bValid = std::isfinite(fRate) && fRate >= 0 && fRate < kRateLimit && nThreshold >= 0 &&
                        nThreshold < static_cast<int64_t>(kThresholdLimit);
    if (bValid)
    {
        // Each output may be null. The edit handlers pass three nulls when they want only the yes
        // or no.
        if (pRate != nullptr)
            *pRate = static_cast<unsigned long>(fRate);
        if (pThreshold != nullptr)
            *pThreshold = static_cast<unsigned long>(nThreshold);
        if (pDisplay != nullptr)
        {
            int32_t nIndex = 0;
            GDialogs::OSGetSelection(pHost, IDC_WU_INTERFACE_DISPLAY_POPUP, &nIndex, false);
            *pDisplay = static_cast<WU_CurrencyDisplay>(nIndex);
        }
    }
    // A running collection makes the answer false even for valid fields, whose values have been
    // stored by now, so callers must go by the result and not by the outputs.
    return bValid && !IsCollecting();
}

void ZIDIWattsUpInterface::OnRateTextChange()
{
    // Validation covers all the fields at once, which is why the threshold and currency handlers
    // simply forward here.
    GDialogs::OSEnableControl(ControlHost(), IDC_WU_INTERFACE_SET_BUTTON,
                              ValidateUserSettings(nullptr, nullptr, nullptr));
}

void ZIDIWattsUpInterface::OnThresholdTextChange()
{
    OnRateTextChange();
}

void ZIDIWattsUpInterface::OnDisplayPopup()
{
    OnRateTextChange();
}

void ZIDIWattsUpInterface::OnSetButton()
{
    ZIDIWattsUpSource* pSource = Source();
    unsigned long nRate = 0;
    unsigned long nThreshold = 0;
    WU_CurrencyDisplay eDisplay = kWUCurrencyDollars;
    // Checked again at the click, as a collection may have begun since the button was enabled.
    if (pSource == nullptr || !ValidateUserSettings(&nRate, &nThreshold, &eDisplay))
        return;
    bool bWritten = false;
    {
        // The stop covers only the write. The read-back below makes its own, and then shows what
        // the meter reports rather than what was typed.
        StStopRUDActivity stop;
        bWritten = pSource->WriteUserParams(nRate, nThreshold, eDisplay);
    }
    // A failed write leaves Set enabled for another try.
    if (bWritten)
        SyncUserSettingsFromSource();
}

void ZIDIWattsUpInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
