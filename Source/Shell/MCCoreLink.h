#pragma once

#include "Base/QBXTypes.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMsg.h"

#include <cstdint>
#include <string>
#include <vector>

class GFileRef;
class GPortRef;
class TallyscopeAppController;

// The port and stored-data lists of the device families, as the connect and retrieve submenus show them.
enum class EPortList
{
    kHopper,
    kMonocle,
    kZipTemp,
    // Every GPS kind's unused ports in one list.
    kGPS,
    kBenchlink,
    kOhaus,
    kWattsUp,
    kSpectrometer,
    kCartwheel,
    kZipWireless,
    kTrekpadModel0,
    kTrekpadModel1,
    kTrekpadModel2,
    kTrekpadModel3,
    kTrekpadStreamBluetooth,
    kProbebox,
    // Unused ports followed by the connected sources that hold data to retrieve.
    kRemoteGPS,
    kRemoteCartwheel,
    kRemoteTrekpad,
};

// What the toolbar's conditional items follow.
struct SToolbarConditions
{
    bool m_bShowZero = false;
    bool m_bHeatPulser = false;
    bool m_bSpectrometer = false;
    bool m_bShowGraphMatch = false;
    // The collection mode is events with entry or selected events.
    bool m_bKeep = false;
    bool m_bShowDataMark = false;
};

// The data-set name lists of the Data menu.
enum class EDataSetList
{
    kShowable,
    kHideable,
    kExposed,
    kDeletable,
};

// An entry of a list the menus show, with the IDs of what it names (a second one for a sensor's channel).
struct SNamedObject
{
    cppstring m_sName;
    uint64_t m_nID = 0;
    uint64_t m_nChannel = 0;
};

// What the check marks of the Analyze menu read of one graph.
struct SGraphDisplayFlags
{
    bool m_bExamine = false;
    bool m_bLegend = false;
    bool m_bTangentPossible = false;
    bool m_bTangent = false;
    bool m_bInterpolate = false;
};

// The handheld unit's document commands of the File menu.
enum class ETrekpadBrowserCommand
{
    kOpen,
    kSaveAs,
    kDelete,
    kImport,
};

// The accessibility commands of the File menu.
enum class EAccessibilityCommand
{
    kSettings,
    kAudioGraphs,
    kTimer,
};

// Everything the application controller asks of the core and of the device libraries, each in one
// operation, so that its start-up, command and quit rules run over a scripted core in tests. This class is
// the real link; a test's link overrides what it scripts.
class MCCoreLink
{
public:
    virtual ~MCCoreLink() = default;

    // -- Device libraries. True when the classic-Bluetooth library started.
    virtual void InitializeUSBLibrary();
    virtual bool InitializeBluetoothLibrary(const std::string& sResourceFolder);
    virtual void DeinitializeBluetoothLibrary();
    // --

    // -- The application object.
    virtual bool HasAppBrain();
    virtual void CreateAppBrain(TallyscopeAppController* pController);
    virtual void DeleteAppBrain();
    virtual void SetAnotherCopyRunning(bool bRunning);
    // Whether another copy of the program runs for this user.
    virtual bool IsAnotherCopyRunning();
    virtual int32_t PreventSleepCount();
    virtual void HandleSleepDemand();
    virtual void HandleWakeup();
    virtual bool HasDocument();
    virtual bool DocumentOKToQuit();
    virtual bool HasCurrentPage();
    // --

    // -- Messages.
    virtual void DeliverAllPendingMessages();
    virtual void SetDeliverMessages(bool bDeliver);
    virtual int64_t AppMessage(GMsg::EMessage eMessage, void* pData = nullptr);
    virtual int64_t DispatchMessage(uint64_t nTargetID, GMsg::EMessage eMessage, void* pData = nullptr);
    // Queued for the next delivery, with the poster's file and function.
    virtual void PostAsyncMessage(uint64_t nTargetID, GMsg::EMessage eMessage, const char* pFile,
                                  const char* pFunction, int32_t nLine);
    // --

    // -- Preferences.
    virtual bool StartupFilePreference();
    virtual bool StartupFileReadOnlyPreference();
    virtual GFileRef StartupFileRefPreference();
    virtual bool AlwaysShowDialogPreference();
    virtual void StoreLargeToolbarsPreference(bool bLarge);
    virtual void StoreToolbarLabelsPreference(bool bLabels);
    virtual bool FileExists(const GFileRef& file);
    // --

    // -- The current page and the document.
    virtual void CreateOnCurrentPage(GMsg::EMessage eCreation, void* pData);
    // The message with no data to the current page.
    virtual void MessageToCurrentPage(GMsg::EMessage eMessage);
    virtual bool IsCurrentPageDrawingPrediction();
    virtual void AutoArrangeCurrentPage();
    virtual void ForceGraphSizeOnCurrentPage();
    virtual void RefreshCurrentPage();
    virtual void UseEntireWindow();
    // False when the print options dialog was cancelled.
    virtual bool DocumentPrintOptions();
    virtual void DocumentImportTallyscope();
    virtual bool CurrentTargetIsTable();
    virtual bool CurrentTargetIsEditing();
    // A table's cell is being edited: a paste is then the table's, not the cell editor's.
    virtual bool CurrentTargetIsEditingTable();
    // --

    // -- Windows and other subsystems.
    virtual bool IsDataBrowserVisible();
    virtual void NewDataSetInDataBrowser();
    virtual bool HasAcquisitionManager();
    virtual bool IsWaitingForKeyboardTrigger();
    virtual void StopLiveReadouts();
    virtual void AddOfflineSource(EStdObjectType eType);
    virtual void RemoveAllInterfaces();
    virtual void ConnectWirelessSensor();
    virtual void TrekpadBrowser(ETrekpadBrowserCommand eCommand);
    // Nothing without the application's accessibility object.
    virtual void Accessibility(EAccessibilityCommand eCommand);
    virtual void OpenVideoCapture(bool bGelAnalysis);
    virtual void DisplayHelpPage(int32_t nPage);
    virtual void ToggleFullScreen();
    // --

    // -- The menu manager's state of a command.
    virtual bool IsMenuItemEnabled(const cppstring& sCode);
    virtual cppstring TextForMenuItem(const cppstring& sCode);
    // --

    // -- What menu validation reads.
    // The data world, the document and the acquisition manager all exist.
    virtual bool HasCoreObjects();
    virtual bool IsCollecting();
    // Some source updates its firmware.
    virtual bool IsUpdatingFirmware();
    // The user's live-readout switch; false without an acquisition manager.
    virtual bool LiveReadoutsOn();
    virtual cppstring ExtendCollectionText();
    virtual bool IsFullscreen();
    // The current page's selected graphs, or all of them when none is selected.
    virtual std::vector<SGraphDisplayFlags> ConsideredGraphs();
    virtual bool GraphMatchMode();
    // --

    // -- The lists of the dynamic submenus, and what their entries do.
    virtual bool ShowMostRecentFilesPreference();
    virtual std::vector<cppstring> RecentFileNames();
    virtual std::vector<SNamedObject> CalibrateSensors();
    virtual std::vector<cppstring> ChangeUnitsItems();
    // The units offered under a change-units entry; the index gets the current one.
    virtual std::vector<cppstring> UnitsForChangeUnitsItem(const cppstring& sEntry, size_t* pnCurrent);
    virtual void ChangeUnits(const cppstring& sEntry, size_t nIndex);
    virtual std::vector<cppstring> PortNames(EPortList eList);
    // Every device source with its description, in the source factory's order.
    virtual std::vector<SNamedObject> Sources();
    virtual std::vector<SNamedObject> RemoteSetupCapableSources();
    virtual std::vector<SNamedObject> DataSets(EDataSetList eList);
    virtual std::vector<cppstring> ColumnNames(bool bOnlyDeletable);
    virtual std::vector<uint64_t> ColumnsByName(const cppstring& sName);
    // The pages' display strings with their IDs, in page order.
    virtual std::vector<SNamedObject> Pages();
    // Connects the interface at the position of the kind's list, or retrieves its stored data.
    virtual void AddOnlineSourceOrCheckForRemoteData(int32_t nPosition, EStdObjectType eKind);
    // The same for the position in the list of every GPS kind's unused ports.
    virtual void ConnectGPS(int32_t nPosition);
    virtual void RemoveInterface(uint64_t nSourceID);
    virtual void AutoSetupAllLiveInterfaces();
    virtual void HideAllSensorSetupWindows();
    // Shown when hidden, hidden when shown; false for a source without a window.
    virtual bool ToggleSensorSetupWindow(uint64_t nSourceID);
    // The source's sensor-setup window has a window on this platform to show.
    virtual bool HasSensorSetupWindow(uint64_t nSourceID);
    virtual void DeleteDataSet(const cppstring& sName);
    // --

    // -- What the toolbar reads.
    virtual int64_t CurrentPageIndex();
    virtual bool LargeToolbarsPreference();
    virtual bool ToolbarLabelsPreference();
    virtual SToolbarConditions ToolbarConditions();
    // --

    // -- What the live-readout buttons read.
    // The source's long and short readouts; false when the ID names no data source.
    virtual bool LiveReadoutStrings(uint64_t nSourceID, std::vector<cppstring>* pLong,
                                    std::vector<cppstring>* pShort);
    // kStdObjectTypeNone when no object has the ID.
    virtual EStdObjectType ObjectType(uint64_t nID);
    // 1 (best) to 5, or another value; -1 when the ID names no GPS source.
    virtual int32_t GPSSignalAccuracy(uint64_t nSourceID);
    // --

    // -- The system's notices: locale and time zone, sleep and wake, to the controller.
    virtual void WatchLocaleNotices(TallyscopeAppController* pController);
    virtual void WatchSleepNotices(TallyscopeAppController* pController);
    virtual void StopWatchingNotices();
    // --

    // -- Platform services.
    virtual void UpdateSystemActivity();
    virtual void ReleaseSystemActivity();
    virtual bool IsLogOpen();
    virtual cppstring OpenLog();
    virtual void CloseLog();
    virtual void MessageBox(const cppstring& sText);
    virtual void DropCachedFormatters();
    virtual void FreeResourceStrings();
    virtual void SetMainThreadPriority();
    virtual void Beep();
    // --

    // -- What the USB hot-plug handling asks (TallyscopeAppControllerUSBNotifications.cpp).
    // Some device source is on that port (the same port type and location).
    virtual bool SourceWithPortRefExists(const GPortRef& port);
    // The GPS sensors that came and went since the last poll are announced (329, 330).
    virtual void PollGPSSensors();
    // The spectrometer library's device list, refreshed.
    virtual void RefreshSpectrometers();
    // The library's status; the serial number in UTF-8 when it answers one.
    virtual int32_t SpectrometerSerialNumber(uint32_t nLocation, std::string* pSerial);
    virtual void WarnIfSpectrometerMutexLockFailed(int32_t nStatus);
    // The port names of the attached handheld interfaces of the device type that no source uses.
    virtual std::vector<cppstring> UnusedTrekpadPorts(int32_t nDeviceType);
    // The ports of the handheld sources, those of the types 47, 48, 50 and 49 in that order.
    virtual std::vector<GPortRef> TrekpadSourcePorts();
    // --
};
