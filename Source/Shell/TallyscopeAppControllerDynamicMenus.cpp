// Menu validation and the dynamic submenus. Validation runs each time a menu opens and before a key
// equivalent acts, so titles and check marks follow the state without notifications. A dynamic submenu
// is rebuilt from the core each time it opens; its entries keep the IDs of what they name, and a handler
// acts on that object only while it still exists.
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Objects/EStdObjectType.h"
#include "Platform/Base/GSystemLog.h"
#include "Shell/MCCoreLink.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace
{
using D = GDynamicMenus;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Returns void so that a void handler can stop with "return Ignored(...)". The function name and
// line come from the caller, so the trace points at the handler that dropped the entry, not at
// this helper.
void Ignored(const char* pFunction, int nLine, const cppstring& sTitle)
{
    GUtils::Trace(L"A menu entry whose object is gone was ignored: " + sTitle, __FILE__, pFunction, nLine);
}

// An entry of a dynamic list: its title and the IDs of what it names.
struct SEntry
{
    cppstring m_sTitle;
    // Empty for titles that name no object, for the fixed commands and for separators. Sources,
    // data sets and pages carry one ID; a calibrate entry carries two, the sensor ID and then its
    // channel.
    std::vector<uint64_t> m_vIDs;
};

using Entries = std::vector<SEntry>;

// Entries made here have no IDs, so PresentPosition can find them again only by title.
Entries Titles(const std::vector<cppstring>& vTitles)
{
    Entries vEntries;
    for (const cppstring& sTitle : vTitles)
        vEntries.push_back({sTitle, {}});
    return vEntries;
}

// Each entry gets exactly one ID, which is what lets the handlers read index 0 once they know the
// ID list is not empty.
Entries Named(const std::vector<SNamedObject>& vObjects)
{
    Entries vEntries;
    for (const SNamedObject& object : vObjects)
        vEntries.push_back({object.m_sName, {object.m_nID}});
    return vEntries;
}

// The device kind a connect or retrieve entry hands to the acquisition manager, and its list.
struct SPortRow
{
    const cppstring* m_pID;
    // With kStdObjectTypeNone, handleDynamicMenuItem adds no source for the row; the row then
    // serves only to fill and enable its menu.
    EStdObjectType m_eKind;
    // The lists are joined in this order to make one menu, and the position in the joined list is
    // what the handler passes to the core. Reordering them changes which device a position means.
    std::vector<EPortList> m_vLists;
    // Lists asked only while no collection runs.
    bool m_bNotWhileCollecting;
};

const std::vector<SPortRow>& PortRows()
{
    using L = EPortList;
    // Built once, on first use, and never changed, so the row pointers that PortRow returns stay
    // valid. The rows hold addresses of the key strings, not copies.
    static const std::vector<SPortRow> kRows = {
        {&D::ksExperimentConnectHopper, kStdObjectTypeSourceRUDHopper, {L::kHopper}, true},
        {&D::ksExperimentConnectMonocle, kStdObjectTypeSourceRUDMonocle, {L::kMonocle}, true},
        {&D::ksExperimentConnectZipTemp, kStdObjectTypeSourceRUDUSBDirectTemp, {L::kZipTemp}, true},
        // Connect GPS has its own handler.
        {&D::ksExperimentConnectGPS, kStdObjectTypeNone, {L::kGPS}, true},
        {&D::ksExperimentConnectBenchlink, kStdObjectTypeSourceRUDBenchlink, {L::kBenchlink}, true},
        {&D::ksExperimentConnectOHaus, kStdObjectTypeSourceRUDOhausScoutPro, {L::kOhaus}, true},
        {&D::ksExperiementConnectWU, kStdObjectTypeSourceRUDWattsUp, {L::kWattsUp}, true},
        {&D::ksExperimentConnectSpectrometer, kStdObjectTypeSourceRUDSpectrometer, {L::kSpectrometer}, true},
        {&D::ksExperimentConnectCartwheel, kStdObjectTypeSourceRUDStuntman, {L::kCartwheel}, true},
        // Only enables its item, which is a plain command.
        {&D::ksExperimentConnectZipWireless, kStdObjectTypeNone, {L::kZipWireless}, true},
        {&D::ksExperimentConnectTrekpad,
         kStdObjectTypeSourceRUDTrekpad,
         {L::kTrekpadModel0, L::kTrekpadModel2},
         true},
        {&D::ksExperimentConnectTrekpadMini, kStdObjectTypeSourceRUDTrekpadMini, {L::kTrekpadModel1}, true},
        {&D::ksExperimentConnectTrekpadStream,
         kStdObjectTypeSourceRUDTrekpadStream,
         {L::kTrekpadModel3},
         true},
        {&D::ksExperimentConnectTPStreamBluetooth,
         kStdObjectTypeSourceRUDTrekpadStreamBluetooth,
         {L::kTrekpadStreamBluetooth},
         true},
        {&D::ksExperimentConnectProbebox, kStdObjectTypeSourceRUDProbebox, {L::kProbebox}, true},
        {&D::ksExperimentRemoteRetrieveMonocle, kStdObjectTypeSourceRUDMonocle, {L::kMonocle}, false},
        {&D::ksExperimentRemoteRetrieveGPS, kStdObjectTypeSourceRUDGPSGarmin, {L::kRemoteGPS}, false},
        {&D::ksExperimentRemoteRetrieveBenchlink, kStdObjectTypeSourceRUDBenchlink, {L::kBenchlink}, false},
        {&D::ksExperimentRemoteRetrieveCartwheel,
         kStdObjectTypeSourceRUDStuntman,
         {L::kRemoteCartwheel},
         false},
        {&D::ksExperimentRemoteRetrieveTrekpad, kStdObjectTypeSourceRUDTrekpad, {L::kRemoteTrekpad}, false},
    };
    return kRows;
}

// Null means that the ID is not a port list. DynamicEntries and handleDynamicMenuItem both use
// that result to choose their branch, so a new row here is picked up by both.
const SPortRow* PortRow(const cppstring& sID)
{
    for (const SPortRow& row : PortRows())
        if (sID == *row.m_pID)
            return &row;
    return nullptr;
}

struct SDataSetRow
{
    const cppstring* m_pID;
    EDataSetList m_eList;
};

const std::vector<SDataSetRow>& DataSetRows()
{
    static const std::vector<SDataSetRow> kRows = {
        {&D::ksDataShowDataSet, EDataSetList::kShowable},    {&D::ksDataHideDataSet, EDataSetList::kHideable},
        {&D::ksDataDataSetOptions, EDataSetList::kExposed},  {&D::ksDataSortDataSet, EDataSetList::kExposed},
        {&D::ksDataDeleteDataSet, EDataSetList::kDeletable},
    };
    return kRows;
}

// Null for an ID outside the table, which lets DynamicEntries go on to its remaining cases.
const SDataSetRow* DataSetRow(const cppstring& sID)
{
    for (const SDataSetRow& row : DataSetRows())
        if (sID == *row.m_pID)
            return &row;
    return nullptr;
}

// The entries of a dynamic submenu, as the menu shows them.
Entries DynamicEntries(MCCoreLink& core, const cppstring& sID)
{
    const bool bCollecting = core.IsCollecting();
    // With the preference off the list is empty, so the parent item is disabled and a choice from
    // an older menu is ignored.
    if (sID == D::ksFileOpenRecent)
        return core.ShowMostRecentFilesPreference() ? Titles(core.RecentFileNames()) : Entries();
    if (sID == D::ksExperimentCalibrate)
    {
        Entries vEntries;
        // The channel is part of the identity: two entries with the same sensor ID but channels 1
        // and 2 stay distinct, and the handler needs both values for its message.
        if (!bCollecting)
            for (const SNamedObject& sensor : core.CalibrateSensors())
                vEntries.push_back({sensor.m_sName, {sensor.m_nID, sensor.m_nChannel}});
        return vEntries;
    }
    if (sID == D::ksExperimentChangeUnits)
        return bCollecting || core.IsUpdatingFirmware() ? Entries() : Titles(core.ChangeUnitsItems());
    if (const SPortRow* pRow = PortRow(sID))
    {
        Entries vEntries;
        if (pRow->m_bNotWhileCollecting && bCollecting)
            return vEntries;
        // For example, if the first Trekpad list holds two names and the second holds one, the
        // name from the second list stands at position 2.
        for (const EPortList eList : pRow->m_vLists)
            for (const cppstring& sName : core.PortNames(eList))
                vEntries.push_back({sName, {}});
        return vEntries;
    }
    if (sID == D::ksExperimentDisconnect)
    {
        Entries vEntries;
        if (bCollecting)
            return vEntries;
        vEntries = Named(core.Sources());
        // The command for all interfaces and its separator appear only when there is a source to
        // remove. Two sources give four entries, with the first source at index 2; the handler
        // relies on the command being at index 0.
        if (!vEntries.empty())
            vEntries.insert(vEntries.begin(), {{Text(L"IDSX_REMOVE_INTERFACE_ALL"), {}}, {L"-", {}}});
        return vEntries;
    }
    if (sID == D::ksExperimentSensorSetup)
    {
        Entries vEntries = Named(core.Sources());
        // The placeholder keeps this list from ever being empty, so menuNeedsUpdate replaces the
        // old entries even when the last interface has gone.
        if (vEntries.empty())
            return {{Text(L"IDSX_MENU_EXPERIMENT_NO_INTERFACES_CONNECTED"), {}}};
        // handleDynamicMenuItem recognises these three commands by their indexes 0, 1 and 2, so
        // their order here and the tests there must change together. The sources start at index 4,
        // after the separator.
        vEntries.insert(vEntries.begin(), {{Text(L"IDSX_SHOW_INTERFACE_ALL"), {}},
                                           {Text(L"IDSX_HIDE_INTERFACE_ALL"), {}},
                                           {Text(L"IDSX_AUTO_DETECT_SENSORS"), {}},
                                           {L"-", {}}});
        return vEntries;
    }
    if (sID == D::ksExperimentRemoteSetup)
        return Named(core.RemoteSetupCapableSources());
    if (const SDataSetRow* pRow = DataSetRow(sID))
        return Named(core.DataSets(pRow->m_eList));
    if (sID == D::ksDataColumnOptions)
        return Titles(core.ColumnNames(false));
    if (sID == D::ksDataDeleteColumn)
        return Titles(core.ColumnNames(true));
    if (sID == D::ksPageGoTo)
        return Named(core.Pages());
    // An unknown ID gives no entries, which validation turns into a disabled item and
    // menuNeedsUpdate into an untouched menu.
    return {};
}

// The entry's present position in the rebuilt list: the same IDs, or for lists that name no objects the
// same title; -1 when it is no longer there.
int PresentPosition(const Entries& vEntries, const MCMenuItem& entry)
{
    for (size_t i = 0; i < vEntries.size(); ++i)
    {
        // With IDs the title is not compared, so a renamed object is still found. The whole ID
        // list must agree: {7, 1} does not match {7, 2}. Without IDs, only a row that also has
        // none can match, so a command title is never taken for an object of the same name. The
        // first match wins.
        const bool bSame = entry.m_vEntryIDs.empty()
                               ? vEntries[i].m_vIDs.empty() && vEntries[i].m_sTitle == entry.m_sTitle
                               : vEntries[i].m_vIDs == entry.m_vEntryIDs;
        if (bSame)
            return static_cast<int>(i);
    }
    return -1;
}

// The remote-data items are enabled by their own rule, whatever their lists hold.
bool IsRemoteDataItem(const cppstring& sCode)
{
    return sCode == D::ksExperimentRemoteSetup || sCode == D::ksExperimentRemoteRetrieveCartwheel ||
           sCode == D::ksExperimentRemoteRetrieveTrekpad || sCode == D::ksExperimentRemoteRetrieveGPS ||
           sCode == D::ksExperimentRemoteRetrieveMonocle || sCode == D::ksExperimentRemoteRetrieveBenchlink;
}

// An entry of the sensor-setup submenu that names an interface.
bool IsSensorSetupEntry(const MCMenu& menu, const MCMenuItem& item)
{
    // The fixed commands, the placeholder and the separator of that submenu have no IDs and so do
    // not count.
    return menu.m_pParentRepresentedObject != nullptr &&
           menu.m_pParentRepresentedObject->m_sCommandKey == D::ksExperimentSensorSetup &&
           !item.m_vEntryIDs.empty();
}

// Commands of the menu file that nothing carries out here: no preview before printing, no tips, and no
// deleting of objects apart from Edit's Delete.
bool IsCarriedOutByNothing(const cppstring& sCode)
{
    return sCode == D::ksFilePrintPreview || sCode == D::ksHelpTips || sCode == D::ksEditDeleteObject;
}

struct SCheckRow
{
    const cppstring* m_pCode;
    // Asked of one graph at a time; validateMenuItem combines the answers over the considered
    // graphs.
    std::function<bool(const SGraphDisplayFlags&)> m_GraphShows;
};

const std::vector<SCheckRow>& GraphCheckRows()
{
    static const std::vector<SCheckRow> kRows = {
        {&D::ksAnalyzeExamine, [](const SGraphDisplayFlags& f) { return f.m_bExamine; }},
        {&D::ksAnalyzeTangent,
         [](const SGraphDisplayFlags& f) { return f.m_bTangentPossible && f.m_bTangent; }},
        {&D::ksAnalyzeInterpolate, [](const SGraphDisplayFlags& f) { return f.m_bInterpolate; }},
        {&D::ksAnalyzeLegend, [](const SGraphDisplayFlags& f) { return f.m_bLegend; }},
    };
    return kRows;
}
} // namespace

// True for the same commands whose check mark validateMenuItem sets. A new check command outside
// GraphCheckRows has to be added in both places; a new row in the table reaches both by itself.
bool TallyscopeAppController::isCheckMarkCommand(const cppstring& sCode)
{
    if (sCode == D::ksExperimentLiveReadouts || sCode == D::ksAnalyzeGraphMatch)
        return true;
    return std::any_of(GraphCheckRows().begin(), GraphCheckRows().end(),
                       [&](const SCheckRow& row) { return sCode == *row.m_pCode; });
}

bool TallyscopeAppController::validateMenuItem(MCMenuItem& item, const MCMenu& menu)
{
    // Reading the state can throw. The catch below turns that into a log line and a disabled item,
    // so the exception does not leave validation.
    try
    {
        if (isInADialog())
            return false;
        // An interface whose sensor-setup window has no window here has nothing to show.
        if (item.m_pRepresentedObject == nullptr)
            return !IsSensorSetupEntry(menu, item) || core().HasSensorSetupWindow(item.m_vEntryIDs.front());
        if (menu.m_sTitle == Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS"))
            return true;
        // From here on the item has a command record. The entries that menuNeedsUpdate builds are
        // given none and were answered above.
        const SMenuItem& record = *item.m_pRepresentedObject;
        const cppstring sCode = record.m_sCommandKey;

        if (record.m_bDynamic)
        {
            // returnStringItems wants an empty list to fill. Only its result matters here: a
            // dynamic item is enabled when its submenu would have at least one entry.
            std::vector<cppstring> vList;
            const bool bAny = returnStringItems(&vList, sCode);
            // The list is set aside for these items, so one with an empty list can still be
            // enabled, and one with entries is disabled during a collection or a firmware update.
            if (IsRemoteDataItem(sCode))
                return !core().IsCollecting() && !core().IsUpdatingFirmware();
            return bAny;
        }
        // A fixed submenu can always be opened outside a dialog, and its entries are validated one
        // by one. The browser item is excepted, so it goes on to the core's own enabling rule
        // below.
        if (item.m_pSubmenu && sCode != D::ksFileTrekpadBrowser)
            return true;
        if (sCode.empty())
        {
            GSystemLog::Write(std::string(
                " validateMenuItem was asked to validate an item that has an empty menuID string !! "));
            return false;
        }

        // Undo and Redo name the step they take back or do again; the audio graphs' item reads Stop while a
        // trace plays.
        if (sCode == D::ksFileSettings || sCode == D::ksEditUndo || sCode == D::ksEditRedo ||
            sCode == D::ksEditClear || sCode == D::ksEditDelete || sCode == D::ksExperimentSwitch ||
            sCode == D::ksFileAccessibilityAudioGraphs)
            item.m_sTitle = core().TextForMenuItem(sCode);
        else if (sCode == D::ksExperimentExtendCollection)
            item.m_sTitle = core().ExtendCollectionText();
        else if (sCode == D::ksExperimentCollectStop)
            item.m_sTitle =
                Text(core().IsCollecting() ? L"IDSX_RUD_STOP_COLLECTION" : L"IDSX_RUD_START_COLLECTION");
        else if (sCode == D::ksPageLionFullscreen)
            item.m_sTitle =
                Text(core().IsFullscreen() ? L"IDSX_MAC_LION_EXIT_FULLSCREEN" : L"IDSX_MAC_LION_FULLSCREEN");

        if (sCode == D::ksExperimentLiveReadouts)
        {
            // Without an acquisition manager there is no state to read, and the mark stays as it
            // was.
            if (core().HasAcquisitionManager())
                item.m_bChecked = core().LiveReadoutsOn();
        }
        else if (sCode == D::ksAnalyzeGraphMatch)
            item.m_bChecked = core().HasDocument() && core().GraphMatchMode();
        else
        {
            for (const SCheckRow& row : GraphCheckRows())
            {
                if (sCode != *row.m_pCode)
                    continue;
                // One graph is enough: with three graphs of which one shows its legend, the legend
                // item is checked. With no graphs any_of gives false, so the mark is cleared.
                const std::vector<SGraphDisplayFlags> vGraphs = core().ConsideredGraphs();
                item.m_bChecked = std::any_of(vGraphs.begin(), vGraphs.end(), row.m_GraphShows);
                break;
            }
        }
        // Comes last so that title and check mark are brought up to date for a disabled item too.
        // For commands that nothing carries out, the core is not asked at all.
        return !IsCarriedOutByNothing(sCode) && core().IsMenuItemEnabled(sCode);
    }
    catch (const std::exception& exception)
    {
        // The title may already be the new one if the exception came after it was set. It is
        // converted to UTF-8 because the format takes narrow strings.
        GSystemLog::Writef("*** [TAC -validateMenuItem:] got exception %s. Item=%s. RepresentedObject=%p",
                           exception.what(),
                           GTextUtils::ConvertUTF16WideStringToUTF8String(item.m_sTitle).c_str(),
                           static_cast<const void*>(item.m_pRepresentedObject));
        return false;
    }
}

// Fills the list with the titles DynamicEntries gives, separators included as "-", and returns
// whether there were any. The caller passes an empty list, and the core objects must exist. The
// IDs are dropped, so callers that need them ask DynamicEntries directly.
bool TallyscopeAppController::returnStringItems(std::vector<cppstring>* pList,
                                                const cppstring& sDynamicMenuID)
{
    GUtils::AssertPreamble(pList != nullptr && pList->empty(), "Source/Mac/MSource/TallyscopeAppController",
                           "-[TallyscopeAppController returnStringItems:forDynamicMenuID:]", __LINE__,
                           cppstring());
    GUtils::AssertPreamble(core().HasCoreObjects(), "Source/Mac/MSource/TallyscopeAppController",
                           "-[TallyscopeAppController returnStringItems:forDynamicMenuID:]", __LINE__,
                           cppstring());
    if (pList == nullptr)
        return false;
    for (const SEntry& entry : DynamicEntries(core(), sDynamicMenuID))
        pList->push_back(entry.m_sTitle);
    return !pList->empty();
}

// Rebuilds the submenu in place. A menu whose parent has no command record is not dynamic and is
// left alone.
void TallyscopeAppController::menuNeedsUpdate(MCMenu& menu)
{
    if (menu.m_pParentRepresentedObject == nullptr)
        return;
    const cppstring sID = menu.m_pParentRepresentedObject->m_sCommandKey;
    std::vector<cppstring> vCheck;
    // An empty list returns before the clear below, so the entries already in the menu stay. The
    // handlers look up an object's entry in a fresh list, so one left over from earlier is not
    // taken for a present object.
    if (!returnStringItems(&vCheck, sID))
        return;
    // Asked again because vCheck holds titles only, while the new items need the IDs.
    const Entries vEntries = DynamicEntries(core(), sID);

    const bool bChangeUnits = sID == D::ksExperimentChangeUnits;
    const bool bPages = sID == D::ksPageGoTo;
    menu.m_vItems.clear();
    cppstring sLastTitle;
    // Needed because sLastTitle starts out empty: without the flag, a first entry with an empty
    // title would be taken for a repeat and skipped.
    bool bAnyAdded = false;
    for (const SEntry& entry : vEntries)
    {
        if (entry.m_sTitle == L"-")
        {
            // Separators get no action or IDs, but they do count as items, which is why the
            // indexes of the fixed commands allow for them.
            menu.Insert(MCMenuItem::Separator());
            continue;
        }
        // Sensors of equal titles would share one units submenu.
        if (bChangeUnits && bAnyAdded && entry.m_sTitle == sLastTitle)
            continue;
        MCMenuItem item;
        item.m_sTitle = entry.m_sTitle;
        item.m_eAction = bPages ? EMenuAction::kHandleGoToPageMenuItem : EMenuAction::kHandleDynamicMenuItem;
        item.m_vEntryIDs = entry.m_vIDs;
        // Taken before the item is inserted, so it is the zero-based position: 0 for the first
        // page, 1 for the second.
        if (bPages)
            item.m_nTag = menu.Count();
        if (bChangeUnits)
        {
            size_t nCurrent = 0;
            const std::vector<cppstring> vUnits = core().UnitsForChangeUnitsItem(entry.m_sTitle, &nCurrent);
            // The submenu's title is the sensor entry's title, and handleChangeUnitsMenu reads it
            // back to learn which sensor is meant. Changing it for display would break that
            // lookup.
            auto pUnits = std::make_unique<MCMenu>(entry.m_sTitle);
            for (size_t i = 0; i < vUnits.size(); ++i)
            {
                MCMenuItem unit;
                unit.m_sTitle = vUnits[i];
                unit.m_eAction = EMenuAction::kHandleChangeUnitsMenu;
                unit.m_bCheckable = true;
                // nCurrent is filled in by the core call above, so at most one unit is checked,
                // and none if the index lies beyond the list.
                unit.m_bChecked = i == nCurrent;
                pUnits->Insert(std::move(unit));
            }
            item.m_pSubmenu = std::move(pUnits);
        }
        // Only neighbours are compared: titles A, A, B give two submenus, but A, B, A give three.
        // The title is taken from the entry, since the item is moved away just below.
        sLastTitle = entry.m_sTitle;
        bAnyAdded = true;
        menu.Insert(std::move(item));
    }
}

// Carries out a choice from any dynamic submenu except the pages and the units, which have their
// own handlers. The parent's command key selects the branch.
void TallyscopeAppController::handleDynamicMenuItem(const MCMenuItem& entry, const MCMenu& menu)
{
    if (menu.m_pParentRepresentedObject == nullptr)
        return;
    const cppstring sID = menu.m_pParentRepresentedObject->m_sCommandKey;
    // Pending messages and open edits can change the objects, so both are dealt with before the
    // list is rebuilt. Building it earlier could give positions and names that are already out of
    // date.
    core().DeliverAllPendingMessages();
    if (shouldDeactivateEditForCommand(sID) && core().HasAppBrain())
        core().AppMessage(GMsg::kEndLocalEdits);

    // Two positions are kept apart: nChosen is the place in the menu as it was shown and
    // identifies the fixed commands, while nPosition is the place in the present list and
    // identifies objects and ports. The item is looked up by address, so entry must be the menu's
    // own item, not a copy.
    const int nChosen = menu.IndexOfItem(&entry);
    const Entries vEntries = DynamicEntries(core(), sID);
    const int nPosition = PresentPosition(vEntries, entry);

    if (sID == D::ksFileOpenRecent)
    {
        if (nPosition < 0 || entry.m_sTitle.empty())
            return Ignored(__func__, __LINE__, entry.m_sTitle);
        GFileRef file(entry.m_sTitle);
        core().AppMessage(GMsg::kOpenFile, &file);
        return;
    }
    if (sID == D::ksExperimentSensorSetup)
    {
        // Entries with IDs are interfaces; those without are told apart by index. The separator at
        // index 3 matches no test and does nothing.
        if (!entry.m_vEntryIDs.empty())
        {
            if (nPosition < 0)
                return Ignored(__func__, __LINE__, entry.m_sTitle);
            core().ToggleSensorSetupWindow(entry.m_vEntryIDs[0]);
        }
        else if (nChosen == 0)
            core().AppMessage(GMsg::kShowAllSensorSetups);
        else if (nChosen == 1)
            core().HideAllSensorSetupWindows();
        else if (nChosen == 2)
            core().AutoSetupAllLiveInterfaces();
        return;
    }
    if (const SPortRow* pRow = PortRow(sID))
    {
        // The core gets the position in the present list, not the one clicked. If the menu showed
        // A and B and A has since gone, choosing B passes 0.
        if (nPosition < 0)
            return Ignored(__func__, __LINE__, entry.m_sTitle);
        if (sID == D::ksExperimentConnectGPS)
            core().ConnectGPS(nPosition);
        else if (pRow->m_eKind != kStdObjectTypeNone)
            core().AddOnlineSourceOrCheckForRemoteData(nPosition, pRow->m_eKind);
        return;
    }
    if (sID == D::ksExperimentDisconnect)
    {
        // The list is empty while collecting; a collection begun since the menu opened keeps its sources.
        if (core().IsCollecting())
            return Ignored(__func__, __LINE__, entry.m_sTitle);
        // Without IDs this is either the command for all interfaces at index 0 or the separator,
        // so the position check below applies to interfaces only.
        if (entry.m_vEntryIDs.empty())
        {
            if (nChosen == 0)
                core().RemoveAllInterfaces();
            return;
        }
        if (nPosition < 0)
            return Ignored(__func__, __LINE__, entry.m_sTitle);
        core().RemoveInterface(entry.m_vEntryIDs[0]);
        return;
    }
    // These entries only open a units submenu; the choice itself goes to handleChangeUnitsMenu.
    if (sID == D::ksExperimentChangeUnits)
        return;
    // Column entries have no IDs by design and are looked up by name. Every other list handled
    // below names objects, so an entry without IDs is refused here, which makes the reads of
    // m_vIDs[0] further down valid.
    if (nPosition < 0 ||
        (entry.m_vEntryIDs.empty() && sID != D::ksDataColumnOptions && sID != D::ksDataDeleteColumn))
        return Ignored(__func__, __LINE__, entry.m_sTitle);
    // The fresh entry is used rather than the clicked one, because its title may have changed
    // while its ID stayed the same.
    const SEntry& present = vEntries[static_cast<size_t>(nPosition)];

    if (sID == D::ksExperimentRemoteSetup)
    {
        uint64_t nSourceID = present.m_vIDs[0];
        core().AppMessage(GMsg::kRemoteSetupSource, &nSourceID);
    }
    else if (sID == D::ksExperimentCalibrate)
    {
        // The order is sensor ID, then channel, as DynamicEntries stored them. Both exist, because
        // calibrate entries are built with two IDs.
        int64_t pair[2] = {static_cast<int64_t>(present.m_vIDs[0]), static_cast<int64_t>(present.m_vIDs[1])};
        core().DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kCalibrateSensor, pair);
    }
    else if (sID == D::ksDataHideDataSet || sID == D::ksDataShowDataSet)
    {
        // Showing, hiding and deleting go by name, so the present title matters: a data set
        // renamed since the menu opened is still reached. Options and sorting go by ID.
        cppstring sName = present.m_sTitle;
        core().AppMessage(sID == D::ksDataHideDataSet ? GMsg::kHideDataSet : GMsg::kShowDataSet, &sName);
    }
    else if (sID == D::ksDataDataSetOptions || sID == D::ksDataSortDataSet)
    {
        uint64_t nDataSetID = present.m_vIDs[0];
        core().AppMessage(sID == D::ksDataDataSetOptions ? GMsg::kEditDataSet : GMsg::kSortDataSet,
                          &nDataSetID);
    }
    else if (sID == D::ksDataDeleteDataSet)
        core().DeleteDataSet(present.m_sTitle);
    else if (sID == D::ksDataColumnOptions || sID == D::ksDataDeleteColumn)
    {
        // One title can stand for several columns, so the message carries a list of IDs, looked up
        // at the moment of the choice.
        std::vector<uint64_t> vColumns = core().ColumnsByName(present.m_sTitle);
        core().AppMessage(sID == D::ksDataColumnOptions ? GMsg::kEditColumns : GMsg::kDeleteColumns,
                          &vColumns);
    }
}

void TallyscopeAppController::handleGoToPageMenuItem(const MCMenuItem& entry)
{
    // Matched by page ID, so a page that has moved is still reached: if it was third when the menu
    // opened and is first now, the index sent is 0. The tag set in menuNeedsUpdate is not used
    // here.
    const int nPosition = PresentPosition(Named(core().Pages()), entry);
    if (nPosition < 0)
        return Ignored(__func__, __LINE__, entry.m_sTitle);
    int32_t nIndex = nPosition;
    core().AppMessage(GMsg::kGoToPage, &nIndex);
}

void TallyscopeAppController::handleChangeUnitsMenu(const MCMenuItem& entry, const MCMenu& menu)
{
    // As in handleDynamicMenuItem, messages and edits are settled first, so that the sensor and
    // unit lists read below are current.
    core().DeliverAllPendingMessages();
    if (core().HasAppBrain())
        core().AppMessage(GMsg::kEndLocalEdits);
    // The sensor entry whose units submenu this is, and the unit, both as they are now.
    const std::vector<cppstring> vSensors = core().ChangeUnitsItems();
    if (std::find(vSensors.begin(), vSensors.end(), menu.m_sTitle) == vSensors.end())
        return Ignored(__func__, __LINE__, menu.m_sTitle);
    size_t nCurrent = 0;
    const std::vector<cppstring> vUnits = core().UnitsForChangeUnitsItem(menu.m_sTitle, &nCurrent);
    // The unit is found by title and its index worked out afresh, because the core is given an
    // index and the list may have changed since the submenu was built. nCurrent is only there to
    // satisfy the call.
    const auto it = std::find(vUnits.begin(), vUnits.end(), entry.m_sTitle);
    if (it == vUnits.end())
        return Ignored(__func__, __LINE__, entry.m_sTitle);
    core().ChangeUnits(menu.m_sTitle, static_cast<size_t>(it - vUnits.begin()));
}
