/*
 * Builds and takes down the application object, which owns the core objects and is reached
 * everywhere through GetAppBrain. The constructor installs the global pointer and the service
 * tables first, then preferences, core objects and the document, and after these the acquisition
 * manager, auto-save timer, interface library and data server. Later steps use what earlier ones
 * made, so their order matters. Running out of memory while the core objects or the document are
 * made leads to ExitForLackOfMemory. The destructor releases everything in an order of its own and
 * finally clears the temporary folder.
 */
#include "App/GApplicationBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/GAcquisitionSensorServices.h"
#include "Acquisition/PageObjects/GAcquisitionPageObjects.h"
#include "Acquisition/ZIDIBrain.h"
#include "Analysis/QBXAnalysis.h"
#include "App/GAccessibility.h"
#include "App/GApplicationHostServices.h"
#include "App/GMainWindow.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GException.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Data/GSensorServices.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/GExportManager.h"
#include "DataServer/QBXDataServer.h"
#include "Dialogs/Framework/GNumericFormatValidator.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GHelperObjectTypes.h"
#include "Graphs/GGraphObjectTypes.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/GDrawing.h"
#include "Pages/GPageObjectServices.h"
#include "Pages/GPageObjectTypes.h"
#include "Pages/Types/GXColor.h"
#include "Platform/HBIO/HBIO.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "TablesMeters/GTableMeterObjectTypes.h"
#include "Video/GVideoObjectTypes.h"

#include <cstdlib>
#include <new>

namespace
{
// Does not own the object. The constructor sets it and the destructor clears it.
GApplicationBrain* g_pBrain = nullptr;

// Takes the caller's function and line as arguments, so that a report names the failed check and
// not this helper.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, L"");
}

// The start-up writes one line per step, with its time, so that a slow start shows where it went.
class StStartupStep
{
public:
    // Keeps the pointer without copying the text, so the name must outlive the step; string
    // literals do.
    explicit StStartupStep(const wchar_t* pStep) : m_pStep(pStep), m_nStart(GTimeUtils::OSGetTimeStamp()) {}
    // Writing from the destructor ties the measured time to the enclosing braces. A step left by a
    // caught exception writes its line as well.
    ~StStartupStep()
    {
        const int64_t nElapsed = GTimeUtils::OSGetTimeStamp() - m_nStart;
        GUtils::Trace(L"Init: " + cppstring(m_pStep) + L": " +
                      GTextUtils::Size_tToCPPString(static_cast<uint64_t>(nElapsed)) + L" ms\r");
    }
    // A copy would write a second line for the same step.
    StStartupStep(const StStartupStep&) = delete;
    StStartupStep& operator=(const StStartupStep&) = delete;

private:
    const wchar_t* m_pStep;
    int64_t m_nStart;
};

// The texts the system cannot run without, in the order they are checked.
constexpr const wchar_t* kRequiredResourceKeys[] = {
    L"IDSX_SENSORMAP_USB_MD_COLUMN_NAME",
    L"IDSX_SENSORMAP_UNITS_CELSIUS",
    L"IDSX_SENSORMAP_UNITS_FARENHEIT",
    L"IDSX_SENSORMAP_UNITS_CELSIUS",
    L"IDSX_SENSORMAP_UNITS_KELVIN",
    L"IDSX_SENSORMAP_UNITS_VOLTS",
    L"IDSX_SENSORMAP_UNITS_DEGREES",
    L"IDSX_SENSORMAP_UNITS_METERS",
    L"IDSX_SENSORMAP_UNITS_PERCENT",
    L"IDSX_SENSORMAP_UNITS_FEET_PER_SECOND",
    L"IDSX_SENSORMAP_UNITS_METERS_PER_SECOND",
    L"IDSX_SENSORMAP_UNITS_ABSORBANCE",
    L"IDSX_SENSORMAP_UNITS_INTENSITY",
    L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME",
    L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME_ENGLISH",
    L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME",
    L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME_ENGLISH",
    L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME",
    L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME_ENGLISH",
    L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME",
    L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME_ENGLISH",
    L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME",
    L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME_ENGLISH",
    L"IDSX_SENSORMAP_GPS_LAT_SNAME_BASE",
    L"IDSX_SENSORMAP_GPS_LONG_SNAME_BASE",
    L"IDSX_SENSORMAP_FAMILY_TEMPERATURE",
    L"IDSX_SENSORMAP_FAMILY_THERMOCOUPLE",
    L"IDSX_SENSORMAP_FAMILY_INTERNAL_TEMPERATURE",
    L"IDSX_SENSORMAP_FAMILY_CO2",
    L"IDSX_SENSORMAP_NO_LONGER_SOLD",
    L"IDSX_SENSORMAP_NO_LONGER_SOLD_ENGLISH",
    L"IDSX_SENSORMAP_CAL_USER_NAME_TRANSMITTANCE",
};

struct SSeverityThreshold
{
    const wchar_t* m_pWord;
    int32_t m_nThreshold;
};

// The interface library's trace thresholds by the words of "IDSX_HBIO_TRACE_SEVERITY", compared exactly.
constexpr SSeverityThreshold kHBIOTraceThresholds[] = {
    {L"lowest", 1},
    {L"low", 10},
    {L"medium", 50},
    {L"high", 100},
};

// Opens the library and keeps its handle in a static member, where the destructor of the
// application object finds it to close it again.
void StartInterfaceLibrary()
{
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = HBIO_Init();
    ZIDITrekpadBaseSource::m_HBIO_Init_timestamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    const cppstring sSeverity = QBXResourceStrings::StringValueForKey(L"IDSX_HBIO_TRACE_SEVERITY");
    for (const SSeverityThreshold& severity : kHBIOTraceThresholds)
    {
        // Compares text, not pointers, and case counts: "High" matches nothing. With no match the
        // threshold is not set and the library keeps its own.
        if (sSeverity == severity.m_pWord)
            HBIO_Diags_SetDebugTraceThreshold(ZIDITrekpadBaseSource::m_HBIOLibraryHandle,
                                              severity.m_nThreshold);
    }
}

// A server that fails to start is traced and the launch goes on without it.
void StartDataServerAtLaunch()
{
    if (!QBXDataServer::IsDataServerSupported())
        return;
    // Done before the launch setting is tested, so the nodes are defined even if the server does
    // not start now.
    GDSInterface::DefineRSTNodes();
    QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    pServer->m_sServiceType = GApplicationBrain::kDataServerServiceType;
    if (!pServer->m_bStartAtLaunch)
        return;
    const int32_t nStatus = pServer->StartServerOperation();
    // The trace reaches the log too while the log is open. An unadvertised server serves all the same:
    // only its advertising was traced.
    if (nStatus != QBXDataServer::kStarted && nStatus != QBXDataServer::kAdvertisementFailed)
        GUtils::Trace(L"*** Could not start Livecast at launch, reason=" +
                          GTextUtils::HexToCPPString(nStatus) + L"!",
                      __FILE__, __func__, __LINE__);
}

// The kinds of page objects each floor makes by type. Registering again changes nothing, so every
// application object a process makes may do it.
void RegisterObjectTypes()
{
    RegisterPageObjectTypes();
    RegisterGraphObjectTypes();
    RegisterTableMeterObjectTypes();
    RegisterVideoObjectTypes();
    RegisterHelperObjectTypes();
}
} // namespace

// ---- The global accessors

GApplicationBrain* GetAppBrain()
{
    // Null before the constructor has set it and after the destructor has cleared it, so code that
    // can run at those times must check.
    return g_pBrain;
}

// ---- Start-up

GApplicationBrain::GApplicationBrain(TallyscopeAppController* pController)
    : GStdObject(kStdObjectTypeAppBrain, nullptr), m_Controller(pController)
{
    // Before anything can read or make a document.
    RegisterObjectTypes();
    // Set this early because objects made further down may ask for the application object while it
    // is still being built. They can then see members that are not filled in yet.
    g_pBrain = this;
    // The service tables must be in place before the core objects are made; GetApplicationName,
    // for one, goes through GHostServices. The destructor sets all five back to null.
    GHostServices::Set(&GApplicationHostServices::Instance());
    GApplicationServices::Set(&GApplicationHostServices::Instance());
    GSensorServices::Set(&GAcquisitionSensorServices::Instance());
    GPageServices::Set(&GPageObjectServices::Instance());
    GAcquisitionPages::Set(&GAcquisitionPageObjects::Instance());
    m_bSleeping = false;

    // Memory is set aside now, while there is enough, for ExitForLackOfMemory to release later.
    AllocateLowMemoryBuffer();
    m_nPreventSleepCount = 0;
    m_nManualSensorConfig = 0;
    m_bReadingFile = false;
    m_bAnotherCopyRunning = false;

    std::srand(static_cast<unsigned>(GTimeUtils::OSTime()));

    {
        StStartupStep step(L"Preferences created");
        m_pPreferences = new GPreferences();
    }
    GFileIO::InitTagTypes();
    // The analysis library hands over UTF-8 lines, which are converted to wide text for the trace.
    QBXAnalysis_setLogSink([](const std::string& sLine)
                           { GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sLine)); });

    // Exactly 1 turns manual configuration on. A missing key yields the default 0 and leaves it
    // off.
    if (QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1)
        m_nManualSensorConfig = 1;

    {
        StStartupStep step(L"Preferences read");
        // Must precede NewCoreObjects and the window and folder set-up, which all take values from
        // the preferences.
        m_pPreferences->ReadApplicationPrefs();
    }
    GXColor::InitializeColors();

    NewCoreObjects();
    GDrawing::InitializeClient();
    // Comes after NewCoreObjects, so the data world and the other core objects exist when the
    // document is made.
    NewDocument();

    OSInitialize();
    GUtils::OSSetCurrentDirectory(m_pPreferences->m_DefaultFolderRef);
    {
        StStartupStep step(L"Help map");
        // InitHelp runs as an argument, which is fine as Assert is a function here and not a macro
        // that a release build drops.
        Assert(GHelp::InitHelp(), __func__, __LINE__);
    }
    // State 2 stands for a zoomed window and 1 for a normal one, as DoQuit writes them.
    OSSetMainWindowPosition(&m_pPreferences->m_MainWindowPosition, m_pPreferences->m_nMainWindowState == 2);
    m_pPreferences->OSSetupLocale();

    {
        StStartupStep step(L"Acquisition manager");
        m_pRUDBrain = new ZIDIBrain(this);
        m_pRUDBrain->Initialize();
        m_pRUDBrain->StartOpenAutoIDFileTimer(kOpenAutoIDFileDelayMs);
    }
    Message(GMsg::kRefreshToolbars, nullptr);

    m_nAutoSaveTime = 0;
    // Called for its effect of setting m_AutoSaveFileRef before the auto-save timer is set up; the
    // result is not needed.
    GetAutoSaveFileRef();
    m_AutoSaveTimer.Initialize(kAutoSaveTimerIntervalMs, this, GMsg::kAutoSaveTick, nullptr);

    {
        StStartupStep step(L"Interface library");
        StartInterfaceLibrary();
    }
    // Missing texts are reported through Assert, and this method itself does not stop the launch.
    CheckRequiredResourceStrings();

    // From here on the application object's broadcasts go out.
    ++m_nBroadcastEnabled;

    {
        StStartupStep step(L"Data server");
        StartDataServerAtLaunch();
    }
    // The results of both calls are unused here. The destructor destroys both shared objects.
    GNumericFormatValidator::GetNumericValidator();
    GExportManager::GetExportManager();
}

// Makes the core objects in a fixed order, each timed as a step. The pointers are set to null
// first, so that after a failure ExitForLackOfMemory can delete those already made and pass over
// the rest.
void GApplicationBrain::NewCoreObjects()
{
    m_pAccessibility = nullptr;
    m_pDocument = nullptr;
    m_pDataWorld = nullptr;
    m_pMainWindow = nullptr;
    m_pTemporaryObjects = nullptr;
    try
    {
        {
            StStartupStep step(L"Data world");
            m_pDataWorld = new GDataWorld(this);
        }
        {
            StStartupStep step(L"Main window");
            m_pMainWindow = new GMainWindow();
        }
        {
            StStartupStep step(L"Source factory");
            m_pSourceServer = new GSourceServer(this);
        }
        {
            StStartupStep step(L"Temporary objects");
            m_pTemporaryObjects = new GTemporaryObjects(this);
        }
        {
            StStartupStep step(L"Accessibility");
            m_pAccessibility = new GAccessibility(this);
        }
    }
    catch (const std::bad_alloc& e)
    {
        ExitForLackOfMemory(e);
    }
    // Needs the accessibility object, so it follows the block that makes it.
    m_pPreferences->ReadAccessibilityPreferences(m_pAccessibility);
}

void GApplicationBrain::NewDocument()
{
    try
    {
        StStartupStep step(L"Document");
        m_pDocument = new GDocument(this, true);
    }
    catch (const std::bad_alloc& e)
    {
        ExitForLackOfMemory(e);
    }
}

// Deletes the large objects first, reports the exception, and then frees the reserve so that
// loading and showing the message can allocate. Finally it asks the platform layer to end the
// program.
void GApplicationBrain::ExitForLackOfMemory(const std::bad_alloc& e)
{
    // Each pointer is set to null right after its delete, so code that runs during the later
    // deletes or the message does not meet a dangling one. Deleting a null pointer does nothing.
    delete m_pDataWorld;
    m_pDataWorld = nullptr;
    delete m_pMainWindow;
    m_pMainWindow = nullptr;
    delete m_pSourceServer;
    m_pSourceServer = nullptr;
    delete m_pDocument;
    m_pDocument = nullptr;
    delete m_pTemporaryObjects;
    m_pTemporaryObjects = nullptr;
    delete m_pAccessibility;
    m_pAccessibility = nullptr;
    GException::OSHandleBadAllocObject(e);
    // The reserve makes room for the message.
    FreeLowMemoryBuffer();
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NOT_ENOUGH_MEMORY"));
    OSEmergencyExit();
}

// Checks that each required text is present, so that a gap in the resources shows at launch and
// not later when a sensor needs the text.
void GApplicationBrain::CheckRequiredResourceStrings()
{
    for (const wchar_t* pKey : kRequiredResourceKeys)
    {
        // A missing key comes back as its own text.
        Assert(QBXResourceStrings::StringValueForKey(pKey) != pKey, __func__, __LINE__);
    }
}

// Works the path out again on every call and returns a reference to the member, so a reference
// kept by a caller changes with the next call.
GFileRef& GApplicationBrain::GetAutoSaveFileRef()
{
    const cppstring sFolder = GUtils::OSGetApplicationTemporaryFolder();
    Assert(!sFolder.empty(), __func__, __LINE__);
    m_AutoSaveFileRef.Assign(sFolder + QBXResourceStrings::StringValueForKey(L"IDSX_KX_AUTOSAVE_FILE_NAME"));
    return m_AutoSaveFileRef;
}

void GApplicationBrain::AllocateLowMemoryBuffer()
{
    // Released first so that a second call does not leak the old block. If the allocation then
    // throws, the pointer is already null.
    FreeLowMemoryBuffer();
    m_pLowMemoryReserve = new char[kLowMemoryReserveBytes];
}

void GApplicationBrain::FreeLowMemoryBuffer()
{
    // Setting the pointer to null makes repeated calls harmless, such as one on the way out of
    // memory and another from the destructor.
    delete[] m_pLowMemoryReserve;
    m_pLowMemoryReserve = nullptr;
}

// ---- Quitting and teardown

void GApplicationBrain::DoQuit()
{
    Message(GMsg::kEndLocalEdits, nullptr);

    GDeviceRect windowRect;
    bool bZoomed = true;
    // If the window's position cannot be read, the stored position and state stay as they are.
    if (OSGetMainWindowPosition(&windowRect, &bZoomed))
    {
        m_pPreferences->m_MainWindowPosition = windowRect;
        // Gives 2 for a zoomed window and 1 otherwise; the constructor tests for 2.
        m_pPreferences->m_nMainWindowState = (bZoomed ? 1 : 0) + 1;
    }

    Assert(m_pPreferences != nullptr, __func__, __LINE__);
    // Written before OSDoQuit, so the window values stored above are already on their way to the
    // next launch when quitting begins.
    m_pPreferences->WriteApplicationPrefs();
    OSDoQuit();
}

// The shared servers and the window go first, while GetAppBrain still works and the other objects
// exist. Preferences are the last of the owned objects to be deleted.
GApplicationBrain::~GApplicationBrain()
{
    QBXDataServer::DestroySharedServer();
    GNumericFormatValidator::DestroyNumericValidator();
    GExportManager::DestroyExportManager();
    OSUnitialize();

    delete m_pMainWindow;
    m_pMainWindow = nullptr;
    // A later application object replaces the global pointer, and an older one must then leave
    // both it and the services alone. Once cleared, GetAppBrain returns null during the deletes
    // that follow, so the destructors of those objects have to cope with that.
    if (g_pBrain == this)
    {
        g_pBrain = nullptr;
        GHostServices::Set(nullptr);
        GApplicationServices::Set(nullptr);
        GSensorServices::Set(nullptr);
        GPageServices::Set(nullptr);
        GAcquisitionPages::Set(nullptr);
    }
    delete m_pRUDBrain;
    m_pRUDBrain = nullptr;
    delete m_pDataWorld;
    m_pDataWorld = nullptr;

    GDSInterface::DestroySharedInterface();
    delete m_pDocument;
    m_pDocument = nullptr;
    delete m_pSourceServer;
    m_pSourceServer = nullptr;
    delete m_pTemporaryObjects;
    m_pTemporaryObjects = nullptr;
    delete m_pAccessibility;
    m_pAccessibility = nullptr;
    FreeLowMemoryBuffer();
    delete m_pPreferences;
    m_pPreferences = nullptr;

    // Runs after the document and data world are gone, but while the member that
    // GetAutoSaveFileRef fills still exists.
    CleanUpTemporaryFolder();
    // A second copy leaves the library to the copy that opened it first.
    if (!m_bAnotherCopyRunning && ZIDITrekpadBaseSource::m_HBIOLibraryHandle != nullptr)
    {
        HBIO_Uninit(ZIDITrekpadBaseSource::m_HBIOLibraryHandle);
        ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
    }
    ZIDISpectrometerSource::DeleteAllSpectrometers();
    // The log closes late so that the deletes above can still write to it.
    GUtils::CloseLog();
    // Comes last, so messages queued during the teardown are dropped too.
    GMessenger::DeleteAllPendingMessages();
}

// Removes the temporary folder with its contents, except after a fatal error that left a recovery
// file with data in it.
void GApplicationBrain::CleanUpTemporaryFolder()
{
    // The folder is this copy's own, so it goes at every normal end, another copy running or not.
    const cppstring sFolder = GUtils::OSGetApplicationTemporaryFolder();
    if (sFolder.empty())
        return;
    // The unsaved runs of a copy that ends on a fatal error live on in its recovery file.
    if (sm_bEndingOnFatalError)
    {
        const GFileRef& recovery = GetAutoSaveFileRef();
        // An empty or missing recovery file holds nothing to restore and does not keep the folder.
        if (recovery.OSIsFileExists() && recovery.OSGetFileSize() > 0)
            return;
    }
    // Two steps: first what lies under the folder, then the folder itself.
    GFileRef::RecursiveDeleteAll(sFolder);
    GFileRef(sFolder).OSDeleteFile();
}

// ---- Accessors

GPreferences* GApplicationBrain::GetPreferences()
{
    Assert(m_pPreferences != nullptr, __func__, __LINE__);
    return m_pPreferences;
}

// Asks the host services, so it depends on the table the constructor installs and the destructor
// removes.
cppstring GApplicationBrain::GetApplicationName()
{
    return GHostServices::Get().GetApplicationName();
}

GStdObject* GApplicationBrain::GetSourceServer()
{
    Assert(m_pSourceServer != nullptr, __func__, __LINE__);
    return m_pSourceServer;
}

GTemporaryObjects* GApplicationBrain::GetTemporaryObjects()
{
    Assert(m_pTemporaryObjects != nullptr, __func__, __LINE__);
    return m_pTemporaryObjects;
}

GDataWorld* GApplicationBrain::GetRequiredAccessToDataWorld()
{
    Assert(GetAppBrain() != nullptr, __func__, __LINE__);
    Assert(m_pDataWorld != nullptr, __func__, __LINE__);
    return m_pDataWorld;
}

void GApplicationBrain::DebugTrace()
{
    // Frames the output with a line of 38 equal signs. The null names and -1 stand in for the
    // file, function and line, which are not given here.
    GUtils::Trace(cppstring(38, L'=') + L"\r", nullptr, nullptr, -1);
    GStdObject::DebugTrace();
    GUtils::Trace(L"", nullptr, nullptr, -1);
    // Each core object traces itself.
    MessageToAllObjects(GMsg::kDebugTrace, nullptr);
    GUtils::Trace(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") + L"\r\r", nullptr, nullptr, -1);
}
