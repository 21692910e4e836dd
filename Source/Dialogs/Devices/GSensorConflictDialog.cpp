/*
 * Places the sensors a document expects but the hardware lacks onto free compatible channels,
 * either by itself or with the user's choices, and writes the outcome back into the caller's list
 * of matches. The constructor turns each match into an entry, empties the caller's list and then
 * either places everything at once or runs the window modally. While the window runs, control
 * actions and a repeating timer work on the same entries: OnConnect records a placement and
 * OnTimerFired reconciles the entries with a fresh detection. A placement stays in the entry and
 * leaves its match untouched until CopyAndClose, so the timer can still compare matches. Channels
 * held by placed entries are left out of the lists GetChannelPopup builds, so the order of
 * placements matters.
 */
#include "Dialogs/Devices/GSensorConflictDialog.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Devices/SSensorSetupConflict.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>

namespace
{
constexpr EHelpPage kHelpPageSensorConflict = static_cast<EHelpPage>(103);
// The channels whose sensor is built into the device.
constexpr int64_t kBuiltInChannelType = 2;
// These IDs are derived from outlet names, and OnControlAction turns them back into names to
// compare with the control that acted. The scan buttons below need only their names, because
// nothing here reads or sets those controls.
const GControlID IDC_LOCATE_INFO = ControlIDForOutlet("mLocateSensorsInfoText");
const GControlID IDC_LOCATE_MISSING_LIST = ControlIDForOutlet("mLocateSensorsMissingSensorsList");
const GControlID IDC_LOCATE_FOUND_TEXT = ControlIDForOutlet("mLocateSensorsFoundText");
const GControlID IDC_LOCATE_SENSOR_POPUP = ControlIDForOutlet("mLocateSensorsSensorPopup");
const GControlID IDC_LOCATE_CHANNEL_POPUP = ControlIDForOutlet("mLocateSensorsInterfaceAndChannelPopup");
const GControlID IDC_LOCATE_CONNECT = ControlIDForOutlet("mLocateSensorsConnectButton");
constexpr const char* kScanCartwheelOutlet = "mLocateSensorsScanForCartwheel";
constexpr const char* kScanStreamOutlet = "mLocateSensorsScanForTrekpadStream";
constexpr const char* kScanWirelessOutlet = "mLocateSensorsScanForZipWireless";

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The index starts at -1, so a call that writes nothing reads as no selection. Callers must test
// for a negative value before they index a list with it.
int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex;
}

// The state is compared as well as the match's own equality, so a sensor that goes from missing to
// matched counts as a different match and its entry is replaced.
bool SameMatch(const SConflictMatch& a, const SConflictMatch& b)
{
    return a.m_nState == b.m_nState && a == b;
}
} // namespace

// The work is done by the time the constructor returns, and the caller then asks IsResolved.
// Without a record or its list m_bResolved stays false and no timer is started.
GSensorConflictDialog::GSensorConflictDialog(GStdObject*, SSensorSetupConflict* pConflict) : m_pRecord(pConflict)
{
    const bool bRecord = pConflict != nullptr && pConflict->m_pvMatches != nullptr;
    GUtils::AssertPreamble(bRecord, __FILE__, __func__, __LINE__, L"No decisions");
    if (!bRecord)
        return;
    // Without a window that runs this logic the platform answers the record as it stands.
    if (!GDialogs::OSSensorConflictDialogRunsLogic())
    {
        m_bResolved = GDialogs::OSSensorConflictDialog(pConflict);
        return;
    }
    GMessenger::DeliverAllPendingMessages();
    for (const SConflictMatch& match : *pConflict->m_pvMatches)
        AddConflict(match);
    // The entries now hold the matches. AcceptUserChanges only appends to this list, so anything
    // left here would come back twice.
    pConflict->m_pvMatches->clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager != nullptr)
        pManager->m_bSensorConflictDialogRunning = true;
    m_TimerTarget.m_pDialog = this;
    m_Timer.Initialize(kRecheckMs, &m_TimerTarget, GMsg::kTimerFired, nullptr);
    m_Timer.OSStartTimer();
    if (pManager != nullptr)
        m_vOnlineSourceIDs = pManager->GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    m_bResolved = true;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // With no open document there is no setting to consult, so the user is asked.
    const bool bAsk = pDocument == nullptr || pDocument->m_bSensorConflictEnabled;
    // The automatic placement is tried only when the document does not want the question. If it
    // fails it has undone its placements, and the dialog opens with every missing sensor still to
    // place.
    if (!bAsk && TryToConnectSensors())
    {
        AcceptUserChanges();
    }
    else
    {
        Refresh();
        OSRunDialog();
        // CopyAndClose turns a placed entry's state into matched. An entry that was placed while
        // others stayed open still has its missing state here, so the result is false.
        m_bResolved = std::none_of(m_vEntries.begin(), m_vEntries.end(), [](const SConflictMenus& entry)
                                   { return entry.m_Match.m_nState == SConflictMatch::kDocumentSensorOnly; });
    }
    if (pManager != nullptr)
        pManager->m_bSensorConflictDialogRunning = false;
}

GSensorConflictDialog::~GSensorConflictDialog()
{
    m_Timer.OSStopTimer();
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->SensorSetupHasChanged(true);
}

void GSensorConflictDialog::Initialize(GControlHost* pDialog)
{
    // The controller and the flag must be set before Refresh, which returns at once while
    // m_bInitialized is false and otherwise writes to the controls through this pointer.
    m_pDialogController = pDialog;
    m_pDialogWindow = GDialogs::OSGetWindow(pDialog);
    m_bInitialized = true;
    GDialogs::OSSetControlText(pDialog, IDC_LOCATE_INFO, Text(L"IDSX_LOCATE_SENSORS_INFO"));
    Refresh();
}

void GSensorConflictDialog::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageSensorConflict);
}

// A name resolved earlier wins over the one the document stores. The result is empty only when
// both are.
cppstring GSensorConflictDialog::GetSensorIDToUse(const SConflictMatch& match)
{
    return !match.m_sResolvedIDName.empty() ? match.m_sResolvedIDName : match.m_sDocumentIDName;
}

// Finds the ID through the displayed name, as the two lists run in parallel. If two IDs share a
// local name the first one is returned. The text for no selection, which GetSensorPopup hands back
// when nothing is preselected, normally matches no name and gives an empty ID.
cppstring GSensorConflictDialog::GetSensorIDNameFromMenu(const SConflictMenus& entry)
{
    GUtils::AssertPreamble(entry.m_vSensorNames.size() == entry.m_vSensorIDs.size(), __FILE__, __func__, __LINE__,
                           L"Sensor names without their IDs");
    for (std::size_t i = 0; i < entry.m_vSensorNames.size() && i < entry.m_vSensorIDs.size(); ++i)
        if (entry.m_vSensorNames[i] == entry.m_sSelectedSensor)
            return entry.m_vSensorIDs[i];
    return cppstring();
}

void GSensorConflictDialog::AddConflict(const SConflictMatch& match)
{
    SConflictMenus entry;
    entry.m_Match = match;
    // A match whose document source ID is 0 is not placed automatically: TryToConnectSensors
    // passes over it and AcceptUserChanges gives it a blank ID.
    entry.m_bConnectable = match.m_nDocumentSourceID != 0;
    entry.m_sSelectedSensor = GetSensorPopup(match, &entry.m_vSensorNames, &entry.m_vSensorIDs);
    // The sensor has to be chosen first, because its ID decides which channels fit. This list is
    // built while earlier placements still hold their channels; OnMissingSensors builds it again
    // when the row is selected.
    entry.m_nChannelIndex =
        GetChannelPopup(match, GetSensorIDNameFromMenu(entry), &entry.m_vChannelNames, &entry.m_vChannelSources);
    m_vEntries.push_back(entry);
    // A new conflict undoes every placement made so far.
    for (SConflictMenus& each : m_vEntries)
        each.m_bConnected = false;
    Refresh();
}

// Fills both lists in the same order, so one index serves the name and its ID. Only the match's
// substitution ID preselects an entry; if it is not among the substitutes, the returned text is
// the one for none.
cppstring GSensorConflictDialog::GetSensorPopup(const SConflictMatch& match, std::vector<cppstring>* pNames,
                                                std::vector<cppstring>* pIDs)
{
    const bool bLists = pNames != nullptr && pIDs != nullptr;
    GUtils::AssertPreamble(bLists, __FILE__, __func__, __LINE__, L"No lists");
    if (!bLists)
        return cppstring();
    pNames->clear();
    pIDs->clear();
    cppstring sSelected = Text(L"IDSX_NONE");
    for (const cppstring& sIDName : ZIDISensorMap::GetSensorSubstitutionVector(GetSensorIDToUse(match), false))
    {
        const cppstring sName = ZIDISensorMap::GetLocalNameForIDName(sIDName);
        pNames->push_back(sName);
        pIDs->push_back(sIDName);
        if (sIDName == match.m_sSubstitutionIDName)
            sSelected = sName;
    }
    return sSelected;
}

// Lists the free channels that suit the sensor and returns the index to preselect, or -1 when
// there is nothing to offer. The names and sources share one index, separators included. The
// exception is a match without a document source: it yields at most one name, that of the
// connected channel, and leaves the sources empty, so callers must check an index against the
// sources before using it.
int64_t GSensorConflictDialog::GetChannelPopup(const SConflictMatch& match, const cppstring& sIDName,
                                               std::vector<cppstring>* pNames,
                                               std::vector<ZUZEChannelSource>* pSources)
{
    const bool bLists = pNames != nullptr && pSources != nullptr;
    GUtils::AssertPreamble(bLists, __FILE__, __func__, __LINE__, L"No lists");
    if (!bLists)
        return -1;
    pNames->clear();
    pSources->clear();
    // The localized template carries both placeholders, so a translation can put the channel and
    // the source in either order.
    const auto Describe = [](ZIDISource* pSource, uint64_t nChannel)
    {
        const cppstring sText = GTextUtils::StringReplace(Text(L"IDSX_CHANNEL_SOURCE"), Text(L"IDSX_CHANNEL_SOURCE_CHANNEL"),
                                                          pSource->GetShortChannelName(nChannel), L"", L"");
        return GTextUtils::StringReplace(sText, Text(L"IDSX_CHANNEL_SOURCE_SOURCE"), pSource->GetDescription(false),
                                         L"", L"");
    };
    ZIDIBrain* pManager = DevUZABrain(false);
    if (match.m_nDocumentSourceID == 0)
    {
        ZIDISource* pConnected = match.m_nConnectedSourceID != 0 ? ZIDIBrain::GetSourceByID(match.m_nConnectedSourceID, false)
                                                                 : nullptr;
        if (pConnected == nullptr)
            return -1;
        pNames->push_back(Describe(pConnected, match.m_nConnectedChannel));
        return 0;
    }
    ZUZESensorRecord record;
    ZIDISensorMap::FindSensorRecordByIDName(sIDName, &record);
    int64_t nPreselected = -1;
    bool bSeparatorPending = false;
    const ZUZEChannelSource proposed{match.m_nConnectedSourceID, match.m_nConnectedChannel};
    for (uint64_t nSourceID : pManager != nullptr ? pManager->GetOnlineRUDSourceIDs(kStdObjectTypeNone)
                                                  : std::vector<uint64_t>())
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, false);
        if (pSource == nullptr)
            continue;
        const auto eType = static_cast<int32_t>(pSource->m_eStdType);
        // Tested before the query below, so a device of an unsuitable family is not paused and
        // asked for nothing.
        if (!ZIDISensorMap::IsFamilySupported(record, eType))
            continue;
        std::vector<ZUZEChannelSensor> vAutoIDs;
        {
            // A live thread holds the device: its query would fail and read as no sensor on the channel.
            StStopRUDActivity pause;
            pSource->AutoIDAllChannels(&vAutoIDs, true);
        }
        for (uint64_t i = pSource->GetFirstChannelIndex(); i <= pSource->GetLastChannelIndex(); ++i)
        {
            const int64_t nType = pSource->RUDGetChannelType(static_cast<unsigned long>(i));
            if (nType != record.ChannelKind || nType == kBuiltInChannelType)
                continue;
            const auto autoID = std::find_if(vAutoIDs.begin(), vAutoIDs.end(),
                                             [i](const ZUZEChannelSensor& sensor) { return sensor.m_nChannel == i; });
            // A channel is free only if the query reported it and found no sensor ID above 0 on
            // it. A channel missing from the answer is left out too.
            if (autoID == vAutoIDs.end() || autoID->m_nAutoIDValue > 0)
                continue;
            if (!ZIDISensorMap::IsSourceSupported(sIDName, eType))
                continue;
            const ZUZEChannelSource here{nSourceID, i};
            // Keeps two sensors off one channel. The entry whose list is being built is not itself
            // connected when this is called, so it cannot hide its own channel.
            const bool bHeld = std::any_of(m_vEntries.begin(), m_vEntries.end(), [&here](const SConflictMenus& entry)
                                           { return entry.m_bConnected && SameChannelSource(entry.m_ConnectedChannel, here); });
            if (bHeld)
                continue;
            // The separator waits until a later source really offers a channel, so none appears
            // first, last or doubled. With two channels from one source, none from the next and
            // one from a third, the list is channel, channel, separator, channel, and the last has
            // index 3.
            if (bSeparatorPending && !pNames->empty())
            {
                pNames->push_back(Text(L"IDSX_MENU_SEPARATOR"));
                pSources->push_back(kNoChannelSource);
            }
            bSeparatorPending = false;
            // The index is taken before the push, so it points at the channel added next. With
            // source 7, channel 2 proposed and channels 1 and 2 of it free, the result is 1. A
            // match without a proposal takes the first channel listed; a displaced match skips its
            // proposal and falls to index 0 below.
            if (nPreselected == -1 && ((!match.m_bDisplaced && SameChannelSource(here, proposed)) || SameChannelSource(proposed, kNoChannelSource)))
                nPreselected = static_cast<int64_t>(pNames->size());
            pNames->push_back(Describe(pSource, i));
            pSources->push_back(here);
        }
        bSeparatorPending = true;
    }
    if (nPreselected == -1 && !pNames->empty())
        nPreselected = 0;
    return nPreselected;
}

// Places the missing sensors in entry order, all or none. The lists are rebuilt for each entry
// because every placement takes a channel away from the next: with two free channels and three
// sensors that fit both, the first two are placed, the third gets -1 and all three are released.
bool GSensorConflictDialog::TryToConnectSensors()
{
    for (std::size_t n = 0; n < m_vEntries.size(); ++n)
    {
        SConflictMenus& entry = m_vEntries[n];
        if (entry.m_Match.m_nState != SConflictMatch::kDocumentSensorOnly || !entry.m_bConnectable)
            continue;
        entry.m_sSelectedSensor = GetSensorPopup(entry.m_Match, &entry.m_vSensorNames, &entry.m_vSensorIDs);
        entry.m_nChannelIndex = GetChannelPopup(entry.m_Match, GetSensorIDNameFromMenu(entry), &entry.m_vChannelNames,
                                                &entry.m_vChannelSources);
        if (entry.m_nChannelIndex == -1)
        {
            // A placement that fails for one sensor is undone for all.
            for (std::size_t k = 0; k <= n; ++k)
            {
                m_vEntries[k].m_bConnected = false;
                m_vEntries[k].m_ConnectedChannel = kNoChannelSource;
            }
            return false;
        }
        entry.m_bConnected = true;
        // The index is in range here: entries without a document source were skipped above, and
        // for the others each name has a source at the same index.
        entry.m_ConnectedChannel = entry.m_vChannelSources[static_cast<std::size_t>(entry.m_nChannelIndex)];
    }
    return true;
}

// Used only after the automatic placement, with the preselected index as the choice. Afterwards no
// entry is left missing, and every entry, including those matched from the start, goes back to the
// record.
void GSensorConflictDialog::AcceptUserChanges()
{
    for (SConflictMenus& entry : m_vEntries)
    {
        if (entry.m_Match.m_nState != SConflictMatch::kDocumentSensorOnly)
            continue;
        entry.m_Match.m_nState = SConflictMatch::kMatched;
        if (entry.m_bConnectable && entry.m_nChannelIndex >= 0 &&
            static_cast<std::size_t>(entry.m_nChannelIndex) < entry.m_vChannelSources.size())
        {
            const ZUZEChannelSource& channel = entry.m_vChannelSources[static_cast<std::size_t>(entry.m_nChannelIndex)];
            entry.m_Match.m_nConnectedSourceID = channel.m_nSourceID;
            entry.m_Match.m_nConnectedChannel = channel.m_nChannel;
            entry.m_Match.m_sResolvedIDName = GetSensorIDNameFromMenu(entry);
            GUtils::AssertPreamble(!entry.m_Match.m_sResolvedIDName.empty(), __FILE__, __func__, __LINE__,
                                   L"A placed sensor without its ID");
        }
        else
        {
            // Source 0 with the highest channel number is the same pair as kNoChannelSource, so a
            // sensor that was not placed points at no channel.
            entry.m_Match.m_nConnectedSourceID = 0;
            entry.m_Match.m_nConnectedChannel = ~uint64_t(0);
            entry.m_Match.m_sResolvedIDName = Text(L"IDSX_BLANK");
        }
    }
    for (const SConflictMenus& entry : m_vEntries)
        m_pRecord->m_pvMatches->push_back(entry.m_Match);
}

// Sorts the entries into the missing list and the found text. Its test for missing and not
// connected must stay the same as in GetIndexOfNthMissingUnconnected, or a selected row would lead
// to the wrong entry.
void GSensorConflictDialog::Refresh()
{
    if (!m_bInitialized)
        return;
    std::vector<cppstring> vMissing;
    cppstring sFound;
    for (const SConflictMenus& entry : m_vEntries)
    {
        const bool bMissing = entry.m_Match.m_nState == SConflictMatch::kDocumentSensorOnly;
        if (bMissing && !entry.m_bConnected)
            vMissing.push_back(ZIDISensorMap::GetLocalNameForIDName(GetSensorIDToUse(entry.m_Match)));
        if (entry.m_Match.m_nState == SConflictMatch::kMatched)
            sFound += ZIDISensorMap::GetLocalNameForIDName(GetSensorIDToUse(entry.m_Match)) + L"\r";
        else if (bMissing && entry.m_bConnected)
            sFound += ZIDISensorMap::GetLocalNameForIDName(entry.m_sConnectedID) + L"\r";
    }
    if (!vMissing.empty())
    {
        GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_MISSING_LIST, vMissing, cppstring(), 0, false);
        // Called directly so that the pop-ups follow the row selected in the refilled list.
        OnMissingSensors();
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_LOCATE_FOUND_TEXT, sFound);
}

// Translates a row of the missing list into an index in m_vEntries by counting only the entries
// that list shows. For entries matched, missing, missing but placed, missing, row 1 gives index 3.
// A row past the end gives -1.
int64_t GSensorConflictDialog::GetIndexOfNthMissingUnconnected(int64_t nRow) const
{
    int64_t nSeen = 0;
    for (std::size_t i = 0; i < m_vEntries.size(); ++i)
    {
        const SConflictMenus& entry = m_vEntries[i];
        if (entry.m_Match.m_nState != SConflictMatch::kDocumentSensorOnly || entry.m_bConnected)
            continue;
        if (nSeen++ == nRow)
            return static_cast<int64_t>(i);
    }
    return -1;
}

int64_t GSensorConflictDialog::SelectedEntry() const
{
    const int32_t nRow = Selection(m_pDialogController, IDC_LOCATE_MISSING_LIST);
    return nRow < 0 ? -1 : GetIndexOfNthMissingUnconnected(nRow);
}

void GSensorConflictDialog::OnMissingSensors()
{
    const int64_t nEntry = SelectedEntry();
    if (nEntry < 0)
        return;
    SConflictMenus& entry = m_vEntries[static_cast<std::size_t>(nEntry)];
    entry.m_sSelectedSensor = GetSensorPopup(entry.m_Match, &entry.m_vSensorNames, &entry.m_vSensorIDs);
    GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_SENSOR_POPUP, entry.m_vSensorNames, entry.m_sSelectedSensor,
                           -1, true);
    // The selection is read back from the pop-up, so the channels fit the sensor it really shows.
    const int32_t nSensor = Selection(m_pDialogController, IDC_LOCATE_SENSOR_POPUP);
    if (nSensor >= 0 && static_cast<std::size_t>(nSensor) < entry.m_vSensorIDs.size())
        entry.m_nChannelIndex = GetChannelPopup(entry.m_Match, entry.m_vSensorIDs[static_cast<std::size_t>(nSensor)],
                                                &entry.m_vChannelNames, &entry.m_vChannelSources);
    // The sensor index is tested too, because without a selection the channel names were not
    // rebuilt and may be left from an earlier call.
    const bool bAvailable = nSensor >= 0 && !entry.m_vChannelNames.empty();
    if (bAvailable)
        GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP, entry.m_vChannelNames, cppstring(),
                               static_cast<int32_t>(entry.m_nChannelIndex), true);
    else
        GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP,
                               {Text(L"IDSX_LOCATE_SENSORS_NO_SOURCE_AVAILABLE")}, cppstring(), 0, false);
    for (GControlID nID : {IDC_LOCATE_CHANNEL_POPUP, IDC_LOCATE_SENSOR_POPUP, IDC_LOCATE_CONNECT})
        GDialogs::OSEnableControl(m_pDialogController, nID, bAvailable);
}

void GSensorConflictDialog::OnInterfaceAndChannel()
{
    const int64_t nEntry = SelectedEntry();
    const int32_t nChannel = Selection(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP);
    if (nEntry < 0 || nChannel < 0)
        return;
    SConflictMenus& entry = m_vEntries[static_cast<std::size_t>(nEntry)];
    // Separator rows carry kNoChannelSource, whose source ID is 0, so this test tells them from
    // real channels.
    if (static_cast<std::size_t>(nChannel) < entry.m_vChannelSources.size() &&
        entry.m_vChannelSources[static_cast<std::size_t>(nChannel)].m_nSourceID != 0)
        entry.m_nChannelIndex = nChannel;
    else
        // A separator is no channel: the choice before stays.
        GDialogs::OSSetSelection(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP,
                                 static_cast<int32_t>(entry.m_nChannelIndex), false);
}

void GSensorConflictDialog::OnSensorType()
{
    const int64_t nEntry = SelectedEntry();
    const int32_t nSensor = Selection(m_pDialogController, IDC_LOCATE_SENSOR_POPUP);
    if (nEntry < 0 || nSensor < 0)
        return;
    SConflictMenus& entry = m_vEntries[static_cast<std::size_t>(nEntry)];
    if (static_cast<std::size_t>(nSensor) >= entry.m_vSensorIDs.size())
        return;
    const int32_t nChannel = Selection(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP);
    // The shown text has to be saved now, because GetChannelPopup clears and refills the list it
    // comes from.
    cppstring sPrevious;
    if (nChannel >= 0 && static_cast<std::size_t>(nChannel) < entry.m_vChannelNames.size())
        sPrevious = entry.m_vChannelNames[static_cast<std::size_t>(nChannel)];
    const int64_t nNew = GetChannelPopup(entry.m_Match, entry.m_vSensorIDs[static_cast<std::size_t>(nSensor)],
                                         &entry.m_vChannelNames, &entry.m_vChannelSources);
    // The user's channel is kept only if the new list has the same text in the same row. If it
    // moved from row 1 to row 0, the newly preselected channel is shown instead.
    if (nChannel >= 0 && static_cast<std::size_t>(nChannel) < entry.m_vChannelNames.size() &&
        entry.m_vChannelNames[static_cast<std::size_t>(nChannel)] == sPrevious)
        GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP, entry.m_vChannelNames, sPrevious, -1, true);
    else
        GDialogs::OSSetStrings(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP, entry.m_vChannelNames, cppstring(),
                               static_cast<int32_t>(nNew), true);
    if (entry.m_nChannelIndex < 0 || static_cast<std::size_t>(entry.m_nChannelIndex) >= entry.m_vChannelNames.size())
        OnMissingSensors();
}

// Takes the choice from the pop-ups as they stand, and ignores the click on a separator or when a
// selection is absent or out of range.
void GSensorConflictDialog::OnConnect()
{
    const int64_t nEntry = SelectedEntry();
    const int32_t nChannel = Selection(m_pDialogController, IDC_LOCATE_CHANNEL_POPUP);
    const int32_t nSensor = Selection(m_pDialogController, IDC_LOCATE_SENSOR_POPUP);
    if (nEntry < 0 || nChannel < 0 || nSensor < 0)
        return;
    SConflictMenus& entry = m_vEntries[static_cast<std::size_t>(nEntry)];
    if (static_cast<std::size_t>(nChannel) >= entry.m_vChannelSources.size() ||
        entry.m_vChannelSources[static_cast<std::size_t>(nChannel)].m_nSourceID == 0 ||
        static_cast<std::size_t>(nSensor) >= entry.m_vSensorIDs.size())
        return;
    // Only the entry is changed, not its match: OnTimerFired compares the match with fresh
    // detections and would drop the entry if it differed.
    entry.m_bConnected = true;
    entry.m_ConnectedChannel = entry.m_vChannelSources[static_cast<std::size_t>(nChannel)];
    entry.m_sConnectedID = entry.m_vSensorIDs[static_cast<std::size_t>(nSensor)];
    Refresh();
    if (ValidateConflicts())
        CopyAndClose();
}

// True when no missing sensor is left unplaced, which includes an empty list of entries.
bool GSensorConflictDialog::ValidateConflicts() const
{
    return std::none_of(m_vEntries.begin(), m_vEntries.end(), [](const SConflictMenus& entry)
                        { return entry.m_Match.m_nState == SConflictMatch::kDocumentSensorOnly && !entry.m_bConnected; });
}

// Writes the placements into the matches and replaces the record's list. Clearing first keeps a
// second call from doubling it. Entries that were not placed are copied as they are.
void GSensorConflictDialog::CopyAndClose()
{
    m_pRecord->m_pvMatches->clear();
    for (SConflictMenus& entry : m_vEntries)
    {
        if (entry.m_bConnected)
        {
            entry.m_Match.m_nState = SConflictMatch::kMatched;
            entry.m_Match.m_nConnectedSourceID = entry.m_ConnectedChannel.m_nSourceID;
            entry.m_Match.m_nConnectedChannel = entry.m_ConnectedChannel.m_nChannel;
            entry.m_Match.m_sResolvedIDName = entry.m_sConnectedID;
        }
        m_pRecord->m_pvMatches->push_back(entry.m_Match);
    }
    OSCloseDialog();
}

// Detects the sensors again, pairs each entry with an equal fresh match, drops entries without a
// partner and adds fresh matches without one. Paired entries keep the user's placement unless a
// new conflict is added, since AddConflict clears them all.
void GSensorConflictDialog::OnTimerFired()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || m_bClosed)
        return;
    const std::vector<uint64_t> vOnline = pManager->GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    bool bChanged = vOnline != m_vOnlineSourceIDs;
    m_vOnlineSourceIDs = vOnline;
    ZIDICommon::ChannelSensorLists vDetected;
    ZIDICommon::ChannelSensorLists vBuiltIn;
    {
        StStopRUDActivity pause;
        pManager->AutoIDAllSources(&vDetected, false, false);
        pManager->AutoIDAllBuiltInSources(&vBuiltIn);
    }
    ZIDICommon::FixSourcesWithChangableSensors(&vDetected);
    std::vector<SConflictMatch> vFresh;
    ZIDICommon::IdentifySensorConflicts(vDetected, &vBuiltIn, &vFresh);
    for (SConflictMatch& fresh : vFresh)
        fresh.m_bDialogMark = false;
    for (SConflictMenus& entry : m_vEntries)
    {
        const bool bSourceThere =
            entry.m_Match.m_nConnectedSourceID == 0 ||
            std::find(vOnline.begin(), vOnline.end(), entry.m_Match.m_nConnectedSourceID) != vOnline.end();
        // An entry whose connected source has gone offline gets no partner, even if an equal fresh
        // match exists. That match then stays unmarked and is added below as a new entry with
        // newly built lists.
        auto same = vFresh.end();
        if (bSourceThere)
            same = std::find_if(vFresh.begin(), vFresh.end(), [&entry](const SConflictMatch& fresh)
                                { return !fresh.m_bDialogMark && SameMatch(fresh, entry.m_Match); });
        // A marked match cannot be paired again, so duplicates are matched one to one: two equal
        // entries against one fresh match leave the second entry stale.
        if (same != vFresh.end())
            same->m_bDialogMark = true;
        else
        {
            entry.m_bStale = true;
            bChanged = true;
        }
    }
    // Erased after the loop, because removing elements inside it would invalidate its iterators.
    std::erase_if(m_vEntries, [](const SConflictMenus& entry) { return entry.m_bStale; });
    for (const SConflictMatch& fresh : vFresh)
        if (!fresh.m_bDialogMark)
        {
            AddConflict(fresh);
            bChanged = true;
        }
    // Refilling only after a change leaves the user's selections in the list and pop-ups alone on
    // a quiet tick.
    if (bChanged)
        Refresh();
    // Judged by the fresh detection and not by the user's placements, so plugging in the last
    // missing sensor closes the dialog. An empty detection result closes it as well.
    if (std::none_of(vFresh.begin(), vFresh.end(),
                     [](const SConflictMatch& fresh) { return fresh.m_nState == SConflictMatch::kDocumentSensorOnly; }))
        CopyAndClose();
}

void GSensorConflictDialog::OnScanForCartwheel()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDStuntman);
}

void GSensorConflictDialog::OnScanForTrekpadStream()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDTrekpadStreamBluetooth);
}

// Needs the window pointer that Initialize stores.
void GSensorConflictDialog::OnScanForZipWireless()
{
    ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(m_pDialogWindow, {});
}

// Sends a control's action to its handler by outlet name; a name that matches none is ignored.
void GSensorConflictDialogHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_LOCATE_MISSING_LIST))
        m_pDialog->OnMissingSensors();
    else if (sOutlet == OutletNameForControlID(IDC_LOCATE_SENSOR_POPUP))
        m_pDialog->OnSensorType();
    else if (sOutlet == OutletNameForControlID(IDC_LOCATE_CHANNEL_POPUP))
        m_pDialog->OnInterfaceAndChannel();
    else if (sOutlet == OutletNameForControlID(IDC_LOCATE_CONNECT))
        m_pDialog->OnConnect();
    else if (sOutlet == kScanCartwheelOutlet)
        m_pDialog->OnScanForCartwheel();
    else if (sOutlet == kScanStreamOutlet)
        m_pDialog->OnScanForTrekpadStream();
    else if (sOutlet == kScanWirelessOutlet)
        m_pDialog->OnScanForZipWireless();
}

// The result is written only when the dialog has closed itself, and the pointer may be null.
// Otherwise the modal run goes on and the value is left alone.
bool GSensorConflictDialogHost::EndedByAction(long* pResult) const
{
    if (!m_pDialog->m_bClosed)
        return false;
    if (pResult != nullptr)
        *pResult = GSensorConflictDialog::kModalResponseAborted;
    return true;
}
