/*
 * Stands in for the core in application controller tests. Queries are answered from two scripts,
 * m_Answers and m_Menus, which a test fills before it runs a command; most operations do nothing
 * but add a line to m_vLog. Messages go through Record(), which also keeps their data pointer, and
 * optional hooks let a test look into that data while the call runs. StScriptedCore puts the link
 * into the shared controller and takes it out again, so the log must be read while that guard
 * lives.
 */
#pragma once

#include "Base/GTextUtils.h"
#include "Collection/Types/GPortRef.h"
#include "FileFormat/GFileRef.h"
#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A core that answers as scripted and writes down, in order, what the application controller asks of
// it: "app 126", "obj 4: 290", "post 2: 400", "insert 415", "page 220", "offline 35", "help 55", and the
// names of the other operations.
class ScriptedCoreLink : public MCCoreLink
{
public:
    // The defaults describe an ordinary running application: application object, document and
    // current page exist, nothing is collecting a key press, and every dialog question is answered
    // with OK. A test changes just the fields its case is about.
    struct SAnswers
    {
        bool m_bBluetoothStarts = true;
        // Not a constant answer: CreateAppBrain() and DeleteAppBrain() change it, so HasAppBrain()
        // follows what the controller did.
        bool m_bAppBrain = true;
        bool m_bDocument = true;
        bool m_bOKToQuit = true;
        bool m_bCurrentPage = true;
        bool m_bAnotherCopy = false;
        int32_t m_nPreventSleepCount = 0;
        bool m_bStartupFile = false;
        bool m_bStartupFileReadOnly = false;
        bool m_bStartupFileExists = true;
        int64_t m_nOpenStartupAnswer = 0;
        int64_t m_nOpenFileAnswer = 0;
        bool m_bAlwaysShowDialog = false;
        bool m_bPrintOptionsOK = true;
        bool m_bPrediction = false;
        bool m_bDataBrowserVisible = false;
        bool m_bAcquisitionManager = true;
        // A run waits for a key press, and takes the key.
        bool m_bKeyboardTrigger = false;
        bool m_bTable = false;
        bool m_bEditing = false;
        // Opening or closing the log leaves this as it is. A test that needs the open state has to
        // set it.
        bool m_bLogOpen = false;
        cppstring m_sLogPath = L"/logs/run.log";
    };

    // Can be changed at any time; the next query sees the new value.
    SAnswers m_Answers;
    // Holds operations and, for a few questions, the asking too. Most queries leave no line, so a
    // test can compare the whole log without listing them.
    std::vector<std::string> m_vLog;
    // The data pointers of the messages, in the order of the log's message lines.
    std::vector<void*> m_vData;
    // Follows SetDeliverMessages(), which writes no line of its own. Its effect shows as "
    // undelivered" on the application messages sent while it is false.
    bool m_bDeliverMessages = true;

    // Empties the log and its data together, so that the two stay matched. Scripts, hooks, posted
    // names and the delivery flag keep their values.
    void Clear()
    {
        m_vLog.clear();
        m_vData.clear();
    }

    void InitializeUSBLibrary() override { m_vLog.push_back("InitializeUSBLibrary"); }
    // The call is logged even when the scripted answer is a failed start.
    bool InitializeBluetoothLibrary(const std::string&) override
    {
        m_vLog.push_back("InitializeBluetoothLibrary");
        return m_Answers.m_bBluetoothStarts;
    }
    void DeinitializeBluetoothLibrary() override { m_vLog.push_back("DeinitializeBluetoothLibrary"); }
    bool HasAppBrain() override { return m_Answers.m_bAppBrain; }
    void CreateAppBrain(TallyscopeAppController*) override
    {
        m_vLog.push_back("CreateAppBrain");
        m_Answers.m_bAppBrain = true;
    }
    void DeleteAppBrain() override
    {
        m_vLog.push_back("DeleteAppBrain");
        m_Answers.m_bAppBrain = false;
    }
    // Logged without touching m_bAnotherCopy, so IsAnotherCopyRunning() keeps giving the scripted
    // answer.
    void SetAnotherCopyRunning(bool bRunning) override
    {
        m_vLog.push_back(std::string("SetAnotherCopyRunning ") + (bRunning ? "1" : "0"));
    }
    bool IsAnotherCopyRunning() override { return m_Answers.m_bAnotherCopy; }
    int32_t PreventSleepCount() override { return m_Answers.m_nPreventSleepCount; }
    void HandleSleepDemand() override { m_vLog.push_back("HandleSleepDemand"); }
    void HandleWakeup() override { m_vLog.push_back("HandleWakeup"); }
    bool HasDocument() override { return m_Answers.m_bDocument; }
    bool DocumentOKToQuit() override
    {
        m_vLog.push_back("OKToQuit");
        return m_Answers.m_bOKToQuit;
    }
    bool HasCurrentPage() override { return m_Answers.m_bCurrentPage; }
    void DeliverAllPendingMessages() override { m_vLog.push_back("deliver"); }
    void SetDeliverMessages(bool bDeliver) override { m_bDeliverMessages = bDeliver; }
    // The line is written before the hook runs, so anything the hook causes is logged after it.
    // kOpenFile alone returns a scripted value; other messages return 0.
    int64_t AppMessage(GMsg::EMessage eMessage, void* pData) override
    {
        // Whether queued messages may be delivered while the message runs.
        Record("app " + std::to_string(eMessage) + (m_bDeliverMessages ? "" : " undelivered"), pData);
        if (m_OnAppMessage)
            m_OnAppMessage(eMessage, pData);
        return eMessage == GMsg::kOpenFile ? m_Answers.m_nOpenFileAnswer : 0;
    }
    // Works as AppMessage() does but names the receiver: message 290 to object 4 gives "obj 4:
    // 290". The delivery flag is not shown here.
    int64_t DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData) override
    {
        Record("obj " + std::to_string(nID) + ": " + std::to_string(eMessage), pData);
        if (m_OnDispatch)
            m_OnDispatch(eMessage, pData);
        // The answer 1 says that a waiting run took the key, in step with
        // IsWaitingForKeyboardTrigger(), which reads the same field.
        if (eMessage == GMsg::kKeyboardTrigger)
            return m_Answers.m_bKeyboardTrigger ? 1 : 0;
        return eMessage == GMsg::kOpenStartupFile ? m_Answers.m_nOpenStartupAnswer : 0;
    }
    // Nothing is queued or sent later; the post exists as a log line with null data. The source
    // line argument is ignored.
    void PostAsyncMessage(uint64_t nID, GMsg::EMessage eMessage, const char* pFile, const char* pFunction,
                          int32_t) override
    {
        Record("post " + std::to_string(nID) + ": " + std::to_string(eMessage), nullptr);
        // The names are copied into strings, so the caller's pointers need not last, but neither
        // may be null. A later post replaces them.
        m_sPostedFile = pFile;
        m_sPostedFunction = pFunction;
    }
    bool StartupFilePreference() override { return m_Answers.m_bStartupFile; }
    bool StartupFileReadOnlyPreference() override { return m_Answers.m_bStartupFileReadOnly; }
    // A fixed name that need not exist on disk, because FileExists() answers from the script.
    GFileRef StartupFileRefPreference() override { return GFileRef(L"/experiments/start.vavu"); }
    bool AlwaysShowDialogPreference() override { return m_Answers.m_bAlwaysShowDialog; }
    // Records the request without changing what LargeToolbarsPreference() returns.
    void StoreLargeToolbarsPreference(bool bLarge) override
    {
        m_vLog.push_back(std::string("LargeToolbars ") + (bLarge ? "1" : "0"));
    }
    void StoreToolbarLabelsPreference(bool bLabels) override
    {
        m_vLog.push_back(std::string("ToolbarLabels ") + (bLabels ? "1" : "0"));
    }
    // Gives the same answer for every file, whichever one is asked about.
    bool FileExists(const GFileRef&) override { return m_Answers.m_bStartupFileExists; }
    // The hook gets the data but not the message number, which a test can read from the "insert"
    // line.
    void CreateOnCurrentPage(GMsg::EMessage eCreation, void* pData) override
    {
        Record("insert " + std::to_string(eCreation), pData);
        if (m_OnCreate)
            m_OnCreate(pData);
    }
    // Read what a message carries while it runs.
    std::function<void(GMsg::EMessage, void*)> m_OnAppMessage;
    // Hooks are empty by default and are checked before each call, so a test sets just the one it
    // needs.
    std::function<void(void*)> m_OnCreate;
    std::function<void(GMsg::EMessage, void*)> m_OnDispatch;
    void MessageToCurrentPage(GMsg::EMessage eMessage) override
    {
        Record("page " + std::to_string(eMessage), nullptr);
    }
    bool IsCurrentPageDrawingPrediction() override { return m_Answers.m_bPrediction; }
    void AutoArrangeCurrentPage() override { m_vLog.push_back("AutoArrange"); }
    void ForceGraphSizeOnCurrentPage() override { m_vLog.push_back("ForceGraphSize"); }
    void RefreshCurrentPage() override { m_vLog.push_back("RefreshPage"); }
    void UseEntireWindow() override { m_vLog.push_back("UseEntireWindow"); }
    // False stands for a cancelled options dialog. The line is logged in both cases.
    bool DocumentPrintOptions() override
    {
        m_vLog.push_back("PrintOptions");
        return m_Answers.m_bPrintOptionsOK;
    }
    void DocumentImportTallyscope() override { m_vLog.push_back("ImportTallyscope"); }
    bool CurrentTargetIsTable() override { return m_Answers.m_bTable; }
    bool CurrentTargetIsEditing() override { return m_Answers.m_bEditing; }
    bool IsDataBrowserVisible() override { return m_Answers.m_bDataBrowserVisible; }
    void NewDataSetInDataBrowser() override { m_vLog.push_back("onNewDataSet"); }
    bool HasAcquisitionManager() override { return m_Answers.m_bAcquisitionManager; }
    bool IsWaitingForKeyboardTrigger() override { return m_Answers.m_bKeyboardTrigger; }
    void StopLiveReadouts() override { m_vLog.push_back("StopLiveReadouts"); }
    void AddOfflineSource(EStdObjectType eType) override
    {
        Record("offline " + std::to_string(eType), nullptr);
    }
    void RemoveAllInterfaces() override { m_vLog.push_back("RemoveAllInterfaces"); }
    void ConnectWirelessSensor() override { m_vLog.push_back("ConnectWireless"); }
    void TrekpadBrowser(ETrekpadBrowserCommand eCommand) override
    {
        Record("trekpad " + std::to_string(static_cast<int>(eCommand)), nullptr);
    }
    void Accessibility(EAccessibilityCommand eCommand) override
    {
        Record("accessibility " + std::to_string(static_cast<int>(eCommand)), nullptr);
    }
    void OpenVideoCapture(bool bGel) override
    {
        m_vLog.push_back(std::string("capture gel ") + (bGel ? "1" : "0"));
    }
    void DisplayHelpPage(int32_t nPage) override { Record("help " + std::to_string(nPage), nullptr); }
    void ToggleFullScreen() override { m_vLog.push_back("toggleFullScreen"); }
    void UpdateSystemActivity() override { m_vLog.push_back("UpdateSystemActivity"); }
    void ReleaseSystemActivity() override { m_vLog.push_back("ReleaseSystemActivity"); }
    // A menu item is enabled unless its code is listed, so an untouched script enables every code.
    bool IsMenuItemEnabled(const cppstring& sCode) override { return m_Menus.m_Disabled.count(sCode) == 0; }
    // The code is part of the title, which lets a test tell from the text which item was asked
    // for.
    cppstring TextForMenuItem(const cppstring& sCode) override { return L"Title of " + sCode; }
    bool IsLogOpen() override { return m_Answers.m_bLogOpen; }
    // Returns the scripted path without creating a file.
    cppstring OpenLog() override
    {
        m_vLog.push_back("OpenLog");
        return m_Answers.m_sLogPath;
    }
    void CloseLog() override { m_vLog.push_back("CloseLog"); }
    void MessageBox(const cppstring& sText) override { m_vLog.push_back("box " + Narrow(sText)); }
    void DropCachedFormatters() override { m_vLog.push_back("DropCachedFormatters"); }
    void FreeResourceStrings() override { m_vLog.push_back("FreeResourceStrings"); }
    void SetMainThreadPriority() override { m_vLog.push_back("SetMainThreadPriority"); }
    void Beep() override { m_vLog.push_back("beep"); }
    void WatchLocaleNotices(TallyscopeAppController*) override { m_vLog.push_back("WatchLocaleNotices"); }
    void WatchSleepNotices(TallyscopeAppController*) override { m_vLog.push_back("WatchSleepNotices"); }
    void StopWatchingNotices() override { m_vLog.push_back("StopWatchingNotices"); }

    std::string m_sPostedFile;
    std::string m_sPostedFunction;

    // What menu validation and the dynamic submenus read.
    struct SMenuState
    {
        bool m_bCoreObjects = true;
        bool m_bCollecting = false;
        bool m_bFirmware = false;
        bool m_bLiveReadouts = false;
        bool m_bFullscreen = false;
        bool m_bGraphMatch = false;
        bool m_bShowRecent = true;
        cppstring m_sExtend;
        // Codes listed here are the disabled ones.
        std::set<cppstring> m_Disabled;
        std::vector<SGraphDisplayFlags> m_vGraphs;
        std::vector<cppstring> m_vRecent;
        std::vector<SNamedObject> m_vCalibrate;
        std::vector<cppstring> m_vChangeUnits;
        // The units of each change-units entry, and the current one's index.
        std::map<cppstring, std::pair<std::vector<cppstring>, size_t>> m_Units;
        std::map<EPortList, std::vector<cppstring>> m_Ports;
        std::vector<SNamedObject> m_vSources;
        std::vector<SNamedObject> m_vRemoteSources;
        std::map<EDataSetList, std::vector<SNamedObject>> m_DataSets;
        std::vector<cppstring> m_vColumns;
        std::vector<cppstring> m_vDeletableColumns;
        // A name maps to a list because several columns can share it.
        std::map<cppstring, std::vector<uint64_t>> m_ColumnIDs;
        std::vector<SNamedObject> m_vPages;
        int64_t m_nCurrentPage = 0;
        bool m_bLargeToolbars = false;
        bool m_bToolbarLabels = false;
        SToolbarConditions m_Toolbar;
        // The sources that have a sensor-setup window.
        std::set<uint64_t> m_Windows;
        // Each source's long and short readouts; a source not listed is no data source.
        std::map<uint64_t, std::pair<std::vector<cppstring>, std::vector<cppstring>>> m_Readouts;
        std::map<uint64_t, EStdObjectType> m_Types;
        std::map<uint64_t, int32_t> m_Accuracy;
    };
    // Kept apart from m_Answers, but changed in the same way, directly by the test.
    SMenuState m_Menus;

    bool HasCoreObjects() override { return m_Menus.m_bCoreObjects; }
    bool IsCollecting() override { return m_Menus.m_bCollecting; }
    bool IsUpdatingFirmware() override { return m_Menus.m_bFirmware; }
    bool LiveReadoutsOn() override { return m_Menus.m_bLiveReadouts; }
    cppstring ExtendCollectionText() override { return m_Menus.m_sExtend; }
    bool IsFullscreen() override { return m_Menus.m_bFullscreen; }
    std::vector<SGraphDisplayFlags> ConsideredGraphs() override { return m_Menus.m_vGraphs; }
    bool GraphMatchMode() override { return m_Menus.m_bGraphMatch; }
    bool ShowMostRecentFilesPreference() override { return m_Menus.m_bShowRecent; }
    std::vector<cppstring> RecentFileNames() override { return m_Menus.m_vRecent; }
    std::vector<SNamedObject> CalibrateSensors() override { return m_Menus.m_vCalibrate; }
    std::vector<cppstring> ChangeUnitsItems() override { return m_Menus.m_vChangeUnits; }
    // Always writes *pnCurrent, so the pointer must be valid. An entry scripted as {{"C", "F"}, 1}
    // returns both units with index 1; an unknown entry returns no units and index 0.
    std::vector<cppstring> UnitsForChangeUnitsItem(const cppstring& sEntry, size_t* pnCurrent) override
    {
        const auto it = m_Menus.m_Units.find(sEntry);
        *pnCurrent = it != m_Menus.m_Units.end() ? it->second.second : 0;
        return it != m_Menus.m_Units.end() ? it->second.first : std::vector<cppstring>();
    }
    void ChangeUnits(const cppstring& sEntry, size_t nIndex) override
    {
        m_vLog.push_back("units " + Narrow(sEntry) + " " + std::to_string(nIndex));
    }
    // Indexing the map gives an empty list for a kind that was not scripted, and adds that empty
    // entry. DataSets(), ColumnsByName() and UnusedTrekpadPorts() work the same way.
    std::vector<cppstring> PortNames(EPortList eList) override { return m_Menus.m_Ports[eList]; }
    std::vector<SNamedObject> Sources() override { return m_Menus.m_vSources; }
    std::vector<SNamedObject> RemoteSetupCapableSources() override { return m_Menus.m_vRemoteSources; }
    std::vector<SNamedObject> DataSets(EDataSetList eList) override { return m_Menus.m_DataSets[eList]; }
    std::vector<cppstring> ColumnNames(bool bOnlyDeletable) override
    {
        return bOnlyDeletable ? m_Menus.m_vDeletableColumns : m_Menus.m_vColumns;
    }
    std::vector<uint64_t> ColumnsByName(const cppstring& sName) override
    {
        return m_Menus.m_ColumnIDs[sName];
    }
    std::vector<SNamedObject> Pages() override { return m_Menus.m_vPages; }
    // Position 2 with kind 7 is logged as "connect 2 kind 7".
    void AddOnlineSourceOrCheckForRemoteData(int32_t nPosition, EStdObjectType eKind) override
    {
        m_vLog.push_back("connect " + std::to_string(nPosition) + " kind " + std::to_string(eKind));
    }
    void ConnectGPS(int32_t nPosition) override { m_vLog.push_back("gps " + std::to_string(nPosition)); }
    void RemoveInterface(uint64_t nID) override { m_vLog.push_back("remove " + std::to_string(nID)); }
    void AutoSetupAllLiveInterfaces() override { m_vLog.push_back("AutoSetupAll"); }
    void HideAllSensorSetupWindows() override { m_vLog.push_back("HideAllSetups"); }
    // Answers whether the source has a setup window, not whether it is now shown. The set is not
    // changed, so toggling twice gives the same answer twice.
    bool ToggleSensorSetupWindow(uint64_t nID) override
    {
        m_vLog.push_back("toggle " + std::to_string(nID));
        return m_Menus.m_Windows.count(nID) != 0;
    }
    bool HasSensorSetupWindow(uint64_t nID) override { return m_Menus.m_Windows.count(nID) != 0; }
    // The name is logged, but the data set stays in the scripted lists.
    void DeleteDataSet(const cppstring& sName) override { m_vLog.push_back("delete " + Narrow(sName)); }
    int64_t CurrentPageIndex() override { return m_Menus.m_nCurrentPage; }
    bool LargeToolbarsPreference() override { return m_Menus.m_bLargeToolbars; }
    bool ToolbarLabelsPreference() override { return m_Menus.m_bToolbarLabels; }
    SToolbarConditions ToolbarConditions() override { return m_Menus.m_Toolbar; }
    // Appends to both lists and leaves what the caller already had in them. For an unlisted source
    // it returns false and touches neither.
    bool LiveReadoutStrings(uint64_t nID, std::vector<cppstring>* pLong,
                            std::vector<cppstring>* pShort) override
    {
        const auto it = m_Menus.m_Readouts.find(nID);
        if (it == m_Menus.m_Readouts.end())
            return false;
        pLong->insert(pLong->end(), it->second.first.begin(), it->second.first.end());
        pShort->insert(pShort->end(), it->second.second.begin(), it->second.second.end());
        return true;
    }
    // A source without a scripted type is reported as kStdObjectTypeNone and not as an error.
    EStdObjectType ObjectType(uint64_t nID) override
    {
        const auto it = m_Menus.m_Types.find(nID);
        return it != m_Menus.m_Types.end() ? it->second : kStdObjectTypeNone;
    }
    int32_t GPSSignalAccuracy(uint64_t nID) override
    {
        const auto it = m_Menus.m_Accuracy.find(nID);
        // -1 is the answer for a source without a scripted accuracy, which keeps it apart from a
        // scripted 0.
        return it != m_Menus.m_Accuracy.end() ? it->second : -1;
    }

    // -- The hot-plug handling's questions: the device sources' ports, the handhelds' unused ports by
    // device type (each question is logged) and the handheld sources' ports.
    std::vector<GPortRef> m_vSourcePorts;
    std::map<int32_t, std::vector<cppstring>> m_UnusedTrekpadPorts;
    std::vector<GPortRef> m_vTrekpadSourcePorts;
    bool SourceWithPortRefExists(const GPortRef& port) override
    {
        // Two ports count as the same when type and location both match; no other property is
        // compared.
        return std::any_of(m_vSourcePorts.begin(), m_vSourcePorts.end(),
                           [&](const GPortRef& source) {
                               return source.m_ePortType == port.m_ePortType &&
                                      source.m_sLocation == port.m_sLocation;
                           });
    }
    // This question leaves a line in the log, unlike TrekpadSourcePorts(), so a test can check
    // which device types were asked for and in what order.
    std::vector<cppstring> UnusedTrekpadPorts(int32_t nDeviceType) override
    {
        m_vLog.push_back("unused trekpad ports " + std::to_string(nDeviceType));
        return m_UnusedTrekpadPorts[nDeviceType];
    }
    std::vector<GPortRef> TrekpadSourcePorts() override { return m_vTrekpadSourcePorts; }
    // --

    static std::string Narrow(const cppstring& sText)
    {
        return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    }

private:
    // Adds one entry to each list. Lines pushed straight into m_vLog, such as "deliver", have no
    // data entry, so an index into m_vData is not an index into m_vLog. The pointer is stored
    // without being read, and what it points to may be gone after the call.
    void Record(std::string sLine, void* pData)
    {
        m_vLog.push_back(std::move(sLine));
        m_vData.push_back(pData);
    }
};

// Installs a scripted core in the application controller for a test, and the real one again after it.
class StScriptedCore
{
public:
    StScriptedCore()
    {
        auto pLink = std::make_unique<ScriptedCoreLink>();
        // The raw pointer is taken before the move, which leaves pLink empty. From then on the
        // controller owns the link.
        m_pLink = pLink.get();
        TallyscopeAppController::appController().setCoreLink(std::move(pLink));
    }
    // Ends the scripted link, so the log and any pointer obtained from this guard must not be used
    // afterwards.
    ~StScriptedCore() { TallyscopeAppController::appController().setCoreLink(nullptr); }
    // A copy would reset the controller's link a second time and could do so while the other guard
    // is still in use.
    StScriptedCore(const StScriptedCore&) = delete;
    StScriptedCore& operator=(const StScriptedCore&) = delete;

    ScriptedCoreLink* operator->() const { return m_pLink; }
    ScriptedCoreLink& operator*() const { return *m_pLink; }

private:
    // Not owned; valid until the controller is given another link.
    ScriptedCoreLink* m_pLink;
};
