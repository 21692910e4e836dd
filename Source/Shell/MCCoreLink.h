#pragma once

#include "Base/QBXTypes.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMsg.h"

#include <cstdint>
#include <string>

class GFileRef;
class TallyscopeAppController;

// The handheld unit's document commands of the File menu.
enum class ETrekpadBrowserCommand
{
    kOpen,
    kSaveAs,
    kDelete,
    kImport,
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
    virtual void OpenVideoCapture(bool bGelAnalysis);
    virtual void DisplayHelpPage(int32_t nPage);
    virtual void ToggleFullScreen();
    // --

    // -- The menu manager's state of a command.
    virtual bool IsMenuItemEnabled(const cppstring& sCode);
    virtual cppstring TextForMenuItem(const cppstring& sCode);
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
};
