/*
 * Runs three dialogs for the wireless sensor unit: what to do after a lost signal, a summary
 * before recording away from the computer, and the choice of stored runs to retrieve or delete.
 * Each Initialize must come before the handlers, because it stores the window and the source or
 * record that they work on. In the run dialog the record holds the marks: a handler writes a mark
 * into it, and Refresh then redraws the texts, rows and buttons from it. A window row and a run
 * are different numbers, linked by the first visible run.
 */
#include "Instruments/Stuntman/GStuntmanDialogs.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/Stuntman/GStuntmanDevice.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <numeric>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Can be null, so the handlers test it before use.
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

const GControlID IDC_STUNTMAN_REMOTE_SETUP_INSTRUCTIONS1 = ControlIDForOutlet("mStuntmanRemoteSetupInstructions1");
const GControlID IDC_STUNTMAN_REMOTE_SETUP_SETTINGS = ControlIDForOutlet("mStuntmanRemoteSetupSettings");
const GControlID IDC_STUNTMAN_REMOTE_SETUP_SENSORS = ControlIDForOutlet("mStuntmanRemoteSetupSensors");
const GControlID IDC_STUNTMAN_REMOTE_SETUP_TRIGGER = ControlIDForOutlet("mStuntmanRemoteSetupTrigger");
const GControlID IDC_STUNTMAN_REMOTE_SETUP_BATTERY = ControlIDForOutlet("mStuntmanRemoteSetupBattery");
const GControlID IDC_STUNTMAN_REMOTE_SETUP_DISABLE_STOP = ControlIDForOutlet("mStuntmanRemoteSetupDisableStop");

const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_SOURCE_NAME = ControlIDForOutlet("mStuntmanRemoteRetrieveSourceName");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_MEMORY_LEVEL = ControlIDForOutlet("mStuntmanRemoteRetrieveMemoryLevel");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_SCROLL = ControlIDForOutlet("mStuntmanRemoteRetrieveScroll");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_RETRIEVE_TEXT = ControlIDForOutlet("mStuntmanRemoteRetrieveRetrieveText");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_DELETE_TEXT = ControlIDForOutlet("mStuntmanRemoteRetrieveDeleteText");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_RETRIEVE_ALL = ControlIDForOutlet("mRetrieveAll");
const GControlID IDC_STUNTMAN_REMOTE_RETRIEVE_DELETE_ALL = ControlIDForOutlet("mDeleteAll");

constexpr int32_t kRemoteSetupHelpPage = 90;
constexpr int32_t kRetrieveHelpPage = 147;
constexpr int32_t kPlatformKindDirectOpen = 1;

// In this and the following tables the position of a name is its window row, the same index in
// every column. More names than kRows would not compile, while fewer would leave null pointers at
// the end.
constexpr const char* kRunOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveRun0", "mStuntmanRemoteRetrieveRun1", "mStuntmanRemoteRetrieveRun2", "mStuntmanRemoteRetrieveRun3", "mStuntmanRemoteRetrieveRun4", "mStuntmanRemoteRetrieveRun5", "mStuntmanRemoteRetrieveRun6", "mStuntmanRemoteRetrieveRun7", "mStuntmanRemoteRetrieveRun8", "mStuntmanRemoteRetrieveRun9"};
constexpr const char* kDeleteOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveDelete0", "mStuntmanRemoteRetrieveDelete1", "mStuntmanRemoteRetrieveDelete2", "mStuntmanRemoteRetrieveDelete3", "mStuntmanRemoteRetrieveDelete4", "mStuntmanRemoteRetrieveDelete5", "mStuntmanRemoteRetrieveDelete6", "mStuntmanRemoteRetrieveDelete7", "mStuntmanRemoteRetrieveDelete8", "mStuntmanRemoteRetrieveDelete9"};
constexpr const char* kRetrieveOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveRetrieve0", "mStuntmanRemoteRetrieveRetrieve1", "mStuntmanRemoteRetrieveRetrieve2", "mStuntmanRemoteRetrieveRetrieve3", "mStuntmanRemoteRetrieveRetrieve4", "mStuntmanRemoteRetrieveRetrieve5", "mStuntmanRemoteRetrieveRetrieve6", "mStuntmanRemoteRetrieveRetrieve7", "mStuntmanRemoteRetrieveRetrieve8", "mStuntmanRemoteRetrieveRetrieve9"};
constexpr const char* kNumpointsOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveNumpoints0", "mStuntmanRemoteRetrieveNumpoints1", "mStuntmanRemoteRetrieveNumpoints2", "mStuntmanRemoteRetrieveNumpoints3", "mStuntmanRemoteRetrieveNumpoints4", "mStuntmanRemoteRetrieveNumpoints5", "mStuntmanRemoteRetrieveNumpoints6", "mStuntmanRemoteRetrieveNumpoints7", "mStuntmanRemoteRetrieveNumpoints8", "mStuntmanRemoteRetrieveNumpoints9"};
constexpr const char* kForceOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveForce0", "mStuntmanRemoteRetrieveForce1", "mStuntmanRemoteRetrieveForce2", "mStuntmanRemoteRetrieveForce3", "mStuntmanRemoteRetrieveForce4", "mStuntmanRemoteRetrieveForce5", "mStuntmanRemoteRetrieveForce6", "mStuntmanRemoteRetrieveForce7", "mStuntmanRemoteRetrieveForce8", "mStuntmanRemoteRetrieveForce9"};
constexpr const char* kAccxOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveAccx0", "mStuntmanRemoteRetrieveAccx1", "mStuntmanRemoteRetrieveAccx2", "mStuntmanRemoteRetrieveAccx3", "mStuntmanRemoteRetrieveAccx4", "mStuntmanRemoteRetrieveAccx5", "mStuntmanRemoteRetrieveAccx6", "mStuntmanRemoteRetrieveAccx7", "mStuntmanRemoteRetrieveAccx8", "mStuntmanRemoteRetrieveAccx9"};
constexpr const char* kAccyOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveAccy0", "mStuntmanRemoteRetrieveAccy1", "mStuntmanRemoteRetrieveAccy2", "mStuntmanRemoteRetrieveAccy3", "mStuntmanRemoteRetrieveAccy4", "mStuntmanRemoteRetrieveAccy5", "mStuntmanRemoteRetrieveAccy6", "mStuntmanRemoteRetrieveAccy7", "mStuntmanRemoteRetrieveAccy8", "mStuntmanRemoteRetrieveAccy9"};
constexpr const char* kAcczOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveAccz0", "mStuntmanRemoteRetrieveAccz1", "mStuntmanRemoteRetrieveAccz2", "mStuntmanRemoteRetrieveAccz3", "mStuntmanRemoteRetrieveAccz4", "mStuntmanRemoteRetrieveAccz5", "mStuntmanRemoteRetrieveAccz6", "mStuntmanRemoteRetrieveAccz7", "mStuntmanRemoteRetrieveAccz8", "mStuntmanRemoteRetrieveAccz9"};
constexpr const char* kAltitudeOutlets[GStuntmanRetrieveRemoteDataDlg::kRows] = {"mStuntmanRemoteRetrieveAltitude0", "mStuntmanRemoteRetrieveAltitude1", "mStuntmanRemoteRetrieveAltitude2", "mStuntmanRemoteRetrieveAltitude3", "mStuntmanRemoteRetrieveAltitude4", "mStuntmanRemoteRetrieveAltitude5", "mStuntmanRemoteRetrieveAltitude6", "mStuntmanRemoteRetrieveAltitude7", "mStuntmanRemoteRetrieveAltitude8", "mStuntmanRemoteRetrieveAltitude9"};

// The parameter is a reference to an array of exactly kRows names, so every list made here has
// kRows entries and can be indexed by any window row.
std::vector<GControlID> IDs(const char* const (&vOutlets)[GStuntmanRetrieveRemoteDataDlg::kRows])
{
    std::vector<GControlID> vIDs;
    for (const char* pOutlet : vOutlets)
        vIDs.push_back(ControlIDForOutlet(pOutlet));
    return vIDs;
}

// A count of points: plain below 10000, else in thousands.
cppstring CountText(uint64_t nCount)
{
    // The thousands are cut, not rounded: 9999 stays 9999, 10000 becomes 10 and 12999 becomes 12
    // in the text for thousands.
    if (nCount <= 9999)
        return GTextUtils::Size_tToCPPString(nCount);
    return GTextUtils::StringReplace(Text(L"IDSX_SMN_MEMSTATUS_K"), Text(L"IDSX_SMN_MEMSTATUS_K_SUB"),
                                     GTextUtils::Size_tToCPPString(nCount / 1000));
}
} // namespace

// ---- Lost signal

void GStuntmanLostSignalDlg::Initialize(GControlHost* pWindow, ZIDISource* pSource)
{
    m_pDialogController = pWindow;
    m_pSource = pSource;
    if (pSource != nullptr)
        GDialogs::OSSetDialogTitle(pWindow, pSource->GetDescription(false));
    // Collection stops as soon as the dialog is set up, whichever button the user presses later
    // and even without a source.
    if (ZIDIBrain* pBrain = Manager())
        pBrain->StopCollection();
}

void GStuntmanLostSignalDlg::OnOffline()
{
    // The source is disconnected but stays in the program, unlike in OnRemove. The dialog closes
    // even if there was nothing to disconnect.
    if (ZIDIBrain* pBrain = Manager(); pBrain != nullptr && m_pSource != nullptr)
        pBrain->DisconnectRUDSource(m_pSource->GetID());
    GDialogs::OSEndDialog(m_pDialogController, true);
}

void GStuntmanLostSignalDlg::OnRemove()
{
    if (ZIDIBrain* pBrain = Manager(); pBrain != nullptr && m_pSource != nullptr)
    {
        // The ID is read and the member cleared before the source is destroyed, so no later
        // handler can reach it through a dangling pointer.
        const uint64_t nID = m_pSource->GetID();
        m_pSource = nullptr;
        pBrain->DestroyRUDSource(nID, true);
    }
    GDialogs::OSEndDialog(m_pDialogController, true);
}

void GStuntmanLostSignalDlg::OnRetry()
{
    ZIDIBrain* pBrain = Manager();
    // Without a manager or a source there is nothing to retry, and the dialog stays open.
    if (pBrain == nullptr || m_pSource == nullptr)
        return;
    GStWaitCursor wait;
    // A local copy, so the port stays usable in the loop whatever the disconnection does to the
    // source.
    GPortRef port = m_pSource->GetPortRef();
    const cppstring sLocation = port.m_sLocation;
    // The old link is given up before the search, so that the trial open below does not compete
    // with the source's own connection.
    pBrain->DisconnectRUDSource(m_pSource->GetID());
    const cppstring sQuestion =
        GTextUtils::StringReplace(Text(L"IDSX_COULD_NOT_CONNECT_BLUETOOTH"), Text(L"IDSX_COULD_NOT_CONNECT_DEVICE"),
                                  port.m_sDisplayName);
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    // Chooses how to look for the unit: by opening its port directly on one kind of platform, else
    // by a new scan. Missing preferences lead to the scan.
    const bool bDirect = pPrefs != nullptr && pPrefs->m_nPlatform == kPlatformKindDirectOpen;
    // One round for each attempt. The loop ends when the unit is found or the user declines
    // another try.
    for (;;)
    {
        bool bFound = false;
        if (bDirect)
        {
            // A temporary device only tests whether the unit answers. It is closed and deleted
            // before CreateRUDSource gets the same port, so the new source does not find the port
            // held by the test.
            auto* pDevice = new GStuntmanDevice(pBrain, &port);
            bFound = pDevice->Open(&port) == 0;
            if (pDevice->IsOpen())
                pDevice->Close();
            delete pDevice;
        }
        else
        {
            // The scan comes first, so that the lookup by location can find a unit that has just
            // come back. A match replaces the old port reference with the one found, and without a
            // match the old one is kept for the next round.
            ZIDIStuntmanSource::ScanForCartwheelDevices(nullptr);
            GPortRef found;
            bFound = ZIDIStuntmanSource::GetPortRefFromLocation(sLocation, &found);
            if (bFound)
                port = found;
        }
        if (bFound)
        {
            pBrain->CreateRUDSource(kStdObjectTypeSourceRUDStuntman, port);
            GDialogs::OSEndDialog(m_pDialogController, true);
            return;
        }
        // After a refusal the dialog stays open with the source disconnected, and the user can
        // still take it offline, remove it or retry.
        if (!GUtils::YesNo(sQuestion))
            return;
    }
}

// ---- Remote set-up

void GStuntmanRemoteSetupDlg::Initialize(GControlHost* pWindow, ZIDIStuntmanSource* pSource)
{
    m_pDialogController = pWindow;
    m_pSource = pSource;
    // The members are set before this test, so after a failed assertion OnOK and OnExamineMemory
    // find a null source and do nothing with it.
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return;
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_SETUP_INSTRUCTIONS1, pSource->GetRemoteInstructions());
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_SETUP_SETTINGS, pSource->GetDescriptionForRemoteSettings());
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_SETUP_SENSORS, pSource->GetDescriptionForRemoteSensors());
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_SETUP_TRIGGER, pSource->GetDescriptionForRemoteTrigger());
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_SETUP_BATTERY, pSource->GetDescriptionForBatteryStatus());
    // The comparison is strict: firmware equal to the limit does not get the option. Its box is
    // then hidden, not just greyed.
    if (pSource->m_fFirmwareVersion > kDisableStopFirmware)
        GDialogs::OSSetButtonValue(pWindow, IDC_STUNTMAN_REMOTE_SETUP_DISABLE_STOP, pSource->IsDisableStop());
    else
        GDialogs::OSShowControl(pWindow, IDC_STUNTMAN_REMOTE_SETUP_DISABLE_STOP, false);
}

bool GStuntmanRemoteSetupDlg::OnOK()
{
    // The same firmware test as in Initialize. Without it the value of a hidden box that was never
    // filled would be written to the source.
    if (m_pSource != nullptr && m_pSource->m_fFirmwareVersion > kDisableStopFirmware)
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(m_pDialogController, IDC_STUNTMAN_REMOTE_SETUP_DISABLE_STOP, &bOn);
        m_pSource->SetDisableStop(bOn);
    }
    return true;
}

void GStuntmanRemoteSetupDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kRemoteSetupHelpPage));
}

void GStuntmanRemoteSetupDlg::OnExamineMemory()
{
    if (m_pSource != nullptr)
        m_pSource->DoRetrieve(false, nullptr, nullptr);
}

// ---- Retrieve

size_t GStuntmanRetrieveRemoteDataDlg::RunCount() const
{
    // The points list stands for the number of runs everywhere in this dialog, which is why
    // Initialize shortens that list when the others disagree.
    return m_pRecord != nullptr ? m_pRecord->m_vPoints.size() : 0;
}

void GStuntmanRetrieveRemoteDataDlg::SetupIDs()
{
    // Each list is indexed by window row, so all of them must be filled before Refresh or a row
    // handler uses them.
    m_vRunIDs = IDs(kRunOutlets);
    m_vDeleteIDs = IDs(kDeleteOutlets);
    m_vRetrieveIDs = IDs(kRetrieveOutlets);
    m_vPointsIDs = IDs(kNumpointsOutlets);
    m_vForceIDs = IDs(kForceOutlets);
    m_vAccXIDs = IDs(kAccxOutlets);
    m_vAccYIDs = IDs(kAccyOutlets);
    m_vAccZIDs = IDs(kAcczOutlets);
    m_vAltitudeIDs = IDs(kAltitudeOutlets);
}

void GStuntmanRetrieveRemoteDataDlg::Initialize(GControlHost* pWindow, SStuntmanRetrieveRemoteData* pRecord)
{
    m_pDialogController = pWindow;
    m_pRecord = pRecord;
    // Done before the record is tested, so the lists are complete even when there is no record.
    SetupIDs();
    if (!GUtils::AssertPreamble(pRecord != nullptr, __FILE__, __func__, __LINE__, L"No record"))
        return;
    GDialogs::OSSetDialogTitle(pWindow, Text(pRecord->m_bRetrieveMode ? L"IDSX_STUNTMAN_RETRIEVE_TITLE"
                                                                     : L"IDSX_STUNTMAN_MANAGE_MEMORY_TITLE"));
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_SOURCE_NAME, pRecord->m_sUnitName);
    const size_t n = pRecord->m_vPoints.size();
    // Each run is described by one entry in every list, and Refresh reads them all with the same
    // index. A shorter list would be read past its end.
    const bool bSameLength = pRecord->m_vForce.size() == n && pRecord->m_vAccX.size() == n &&
                             pRecord->m_vAccY.size() == n && pRecord->m_vAccZ.size() == n &&
                             pRecord->m_vAltimeter.size() == n && pRecord->m_vBytes.size() == n;
    if (!GUtils::AssertPreamble(bSameLength, __FILE__, __func__, __LINE__, L"Run lists differ in length"))
    {
        // Rows only for the runs every list describes.
        const size_t nCommon = std::min({n, pRecord->m_vForce.size(), pRecord->m_vAccX.size(), pRecord->m_vAccY.size(),
                                         pRecord->m_vAccZ.size(), pRecord->m_vAltimeter.size(), pRecord->m_vBytes.size()});
        // With 12 entries for points and 10 for bytes, the points list is cut to 10 and RunCount
        // gives 10 from here on. The other lists keep their lengths.
        pRecord->m_vPoints.resize(nCommon);
    }
    const size_t nRuns = RunCount();
    // Every run starts marked for both actions. The two lists are made after the cut above, so
    // they have one entry for each run that can be shown.
    pRecord->m_vDelete.assign(nRuns, true);
    pRecord->m_vRetrieve.assign(nRuns, true);
    // These flags hold the value that the next press of the button will write. All marks are set
    // now, so the first press clears them.
    m_bRetrieveAll = false;
    m_bDeleteAll = false;
    // The result is not used: a memory size of zero is reported and the dialog goes on, as
    // MemoryStatusText copes with it.
    GUtils::AssertPreamble(pRecord->m_nMemorySize != 0, __FILE__, __func__, __LINE__, L"No memory size");
    m_nFirstVisibleRun = 0;
    // The count is made signed before 1 is taken off, so no runs gives -1 and then 0 instead of a
    // huge number. With 25 runs the range is 0 to 24.
    GDialogs::OSSetScrollRange(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_SCROLL, 0,
                               std::max<int32_t>(0, static_cast<int32_t>(nRuns) - 1), kRows);
    GDialogs::OSSetScrollPosition(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_SCROLL, 0);
    const bool bRetrieve = pRecord->m_bRetrieveMode;
    // The retrieve column and its button work only in retrieve mode. The delete controls depend on
    // whether there are runs at all.
    for (const GControlID nID : m_vRetrieveIDs)
        GDialogs::OSEnableControl(pWindow, nID, bRetrieve);
    GDialogs::OSEnableControl(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_RETRIEVE_TEXT, bRetrieve);
    GDialogs::OSEnableControl(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_RETRIEVE_ALL, bRetrieve);
    GDialogs::OSEnableControl(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_DELETE_TEXT, nRuns >= 1);
    GDialogs::OSEnableControl(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_DELETE_ALL, nRuns >= 1);
    // Comes last, since it reads the marks, flags and first visible run set above.
    Refresh();
}

// Works out the memory text from the sizes and delete marks. Take 20000 bytes of memory and runs
// of 4000 and 6000 bytes, the first one marked: the total is 10000 points, 5000 used and 3000
// kept. That leaves 5000 points or 50 percent free now, and 7000 points or 70 percent after the
// deletion.
cppstring GStuntmanRetrieveRemoteDataDlg::MemoryStatusText(const SStuntmanRetrieveRemoteData& record)
{
    // Sizes are in bytes and the text speaks of points, at two bytes a point.
    const uint64_t nTotal = record.m_nMemorySize / 2;
    uint64_t nUsedBytes = 0, nKeptBytes = 0;
    uint64_t nMarked = 0;
    for (size_t i = 0; i < record.m_vBytes.size(); ++i)
    {
        nUsedBytes += record.m_vBytes[i];
        // The size list can be longer than the marks when Initialize found lists of different
        // lengths. A run without a mark counts as kept.
        const bool bDelete = i < record.m_vDelete.size() && record.m_vDelete[i];
        if (bDelete)
            ++nMarked;
        else
            nKeptBytes += record.m_vBytes[i];
    }
    const uint64_t nUsed = nUsedBytes / 2;
    const uint64_t nKept = nKeptBytes / 2;
    // Runs beyond the memory the computer counts leave nothing free.
    const uint64_t nAvailable = nTotal > nUsed ? nTotal - nUsed : 0;
    const uint64_t nAfterDelete = nTotal > nKept ? nTotal - nKept : 0;
    // The cap at 100 keeps the unsigned subtraction below from wrapping when the runs exceed the
    // memory. A total of zero counts as full, which also avoids a division by zero.
    const uint64_t nUsedPercent = nTotal > 0 ? std::min<uint64_t>(100, nUsed * 100 / nTotal) : 100;
    // Any marked run selects the first text, even if its size is zero. The empty-memory text
    // appears only when nothing is marked.
    cppstring sText = Text(nMarked > 0   ? L"IDSX_SMN_MEMSTATUS_1"
                           : nUsed == 0 ? L"IDSX_SMN_MEMSTATUS_2"
                                        : L"IDSX_SMN_MEMSTATUS_3");
    // All five values are offered to whichever text was chosen, so the texts need not use the same
    // ones.
    GTextUtils::StringReplace(&sText, Text(L"IDSX_SMN_MEMSTATUS_SUB_POINTSAVAIL"), CountText(nAvailable));
    GTextUtils::StringReplace(&sText, Text(L"IDSX_SMN_MEMSTATUS_SUB_TOTAL"), CountText(nTotal));
    GTextUtils::StringReplace(&sText, Text(L"IDSX_SMN_MEMSTATUS_SUB_TOTAL_PER"),
                              GTextUtils::RealToCPPString(static_cast<double>(100 - nUsedPercent), 0, true));
    GTextUtils::StringReplace(&sText, Text(L"IDSX_SMN_MEMSTATUS_SUB_AFTER_DELETE"), CountText(nAfterDelete));
    GTextUtils::StringReplace(
        &sText, Text(L"IDSX_SMN_MEMSTATUS_SUB_AFTER_DELETE_PER"),
        GTextUtils::RealToCPPString(nTotal > 0 ? static_cast<double>(nAfterDelete) * 100.0 / static_cast<double>(nTotal) : 0.0,
                                    0, true));
    return sText;
}

void GStuntmanRetrieveRemoteDataDlg::Refresh()
{
    if (m_pRecord == nullptr)
        return;
    GControlHost* pWindow = m_pDialogController;
    const SStuntmanRetrieveRemoteData& record = *m_pRecord;
    // Built anew on each refresh, because changing a delete mark changes the space left after the
    // deletion.
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_MEMORY_LEVEL, MemoryStatusText(record));
    const size_t n = RunCount();
    const auto On = [](bool b) { return b ? Text(L"IDSX_ON") : cppstring(); };
    for (int32_t j = 0; j < kRows; ++j)
    {
        // With 25 runs and 20 as the first visible, rows 0 to 4 show runs 21 to 25 and the rows
        // from 5 on are hidden.
        const auto r = static_cast<size_t>(m_nFirstVisibleRun + j);
        const bool bShown = m_nFirstVisibleRun + j >= 0 && r < n;
        if (bShown)
        {
            GDialogs::OSSetButtonValue(pWindow, m_vDeleteIDs[j], record.m_vDelete[r]);
            GDialogs::OSSetButtonValue(pWindow, m_vRetrieveIDs[j], record.m_vRetrieve[r]);
            // Runs are numbered from 1 for the user and from 0 in the lists.
            GDialogs::OSSetControlText(pWindow, m_vRunIDs[j], GTextUtils::Size_tToCPPString(r + 1));
            GDialogs::OSSetControlText(pWindow, m_vForceIDs[j], On(record.m_vForce[r]));
            GDialogs::OSSetControlText(pWindow, m_vAccXIDs[j], On(record.m_vAccX[r]));
            GDialogs::OSSetControlText(pWindow, m_vAccYIDs[j], On(record.m_vAccY[r]));
            GDialogs::OSSetControlText(pWindow, m_vAccZIDs[j], On(record.m_vAccZ[r]));
            GDialogs::OSSetControlText(pWindow, m_vAltitudeIDs[j], On(record.m_vAltimeter[r]));
            // The stored count is per channel, so it is multiplied by the number of channels that
            // were on: force and one acceleration axis with 500 points show 1000. The cast makes
            // the sum and the product 64 bits wide.
            const uint64_t nChannels = static_cast<uint64_t>(record.m_vForce[r]) + record.m_vAccX[r] +
                                       record.m_vAccY[r] + record.m_vAccZ[r] + record.m_vAltimeter[r];
            GDialogs::OSSetControlText(pWindow, m_vPointsIDs[j],
                                       GTextUtils::Size_tToCPPString(nChannels * record.m_vPoints[r]));
        }
        // Visibility is set for every row both ways, so a row hidden at the end of the list comes
        // back when the user scrolls up.
        for (const std::vector<GControlID>* pColumn : {&m_vRunIDs, &m_vDeleteIDs, &m_vRetrieveIDs, &m_vPointsIDs,
                                                        &m_vForceIDs, &m_vAccXIDs, &m_vAccYIDs, &m_vAccZIDs,
                                                        &m_vAltitudeIDs})
            GDialogs::OSShowControl(pWindow, (*pColumn)[j], bShown);
    }
    // The scroll bar appears only when the runs do not all fit into the rows.
    GDialogs::OSShowControl(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_SCROLL, n > static_cast<size_t>(kRows));
    // One mark of either kind is enough for OK. With no runs both lists are empty and OK is
    // disabled.
    const bool bAny = std::find(record.m_vDelete.begin(), record.m_vDelete.end(), true) != record.m_vDelete.end() ||
                      std::find(record.m_vRetrieve.begin(), record.m_vRetrieve.end(), true) != record.m_vRetrieve.end();
    GDialogs::OSEnableControl(pWindow, IDOK, bAny);
    // The label names what the next press will do, not the present state: after all delete marks
    // are cleared it offers to delete all.
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_DELETE_ALL,
                               Text(m_bDeleteAll ? L"IDSX_DELETE_ALL" : L"IDSX_DELETE_NONE"));
    GDialogs::OSSetControlText(pWindow, IDC_STUNTMAN_REMOTE_RETRIEVE_RETRIEVE_ALL,
                               Text(m_bRetrieveAll ? L"IDSX_RETRIEVE_ALL" : L"IDSX_RETRIEVE_NONE"));
}

void GStuntmanRetrieveRemoteDataDlg::OnDelete(int32_t nRow)
{
    // From the row in the window to the run behind it: with 20 as the first visible run, row 3 is
    // index 23, shown to the user as run 24.
    const int64_t r = m_nFirstVisibleRun + nRow;
    // The row is checked for the list of controls and the run for the list of marks, as a valid
    // row can lie beyond the last run.
    if (m_pRecord != nullptr && nRow >= 0 && nRow < kRows && r >= 0 && static_cast<size_t>(r) < RunCount())
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(m_pDialogController, m_vDeleteIDs[static_cast<size_t>(nRow)], &bOn);
        m_pRecord->m_vDelete[static_cast<size_t>(r)] = bOn;
    }
    // Runs even for a row that was ignored, and updates the memory text and the OK button to the
    // new marks.
    Refresh();
}

void GStuntmanRetrieveRemoteDataDlg::OnRetrieve(int32_t nRow)
{
    // Works like OnDelete but on the retrieve marks, which have no part in the memory text. Here
    // the refresh matters for the OK button.
    const int64_t r = m_nFirstVisibleRun + nRow;
    if (m_pRecord != nullptr && nRow >= 0 && nRow < kRows && r >= 0 && static_cast<size_t>(r) < RunCount())
    {
        bool bOn = false;
        GDialogs::OSGetButtonValue(m_pDialogController, m_vRetrieveIDs[static_cast<size_t>(nRow)], &bOn);
        m_pRecord->m_vRetrieve[static_cast<size_t>(r)] = bOn;
    }
    Refresh();
}

void GStuntmanRetrieveRemoteDataDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_STUNTMAN_REMOTE_RETRIEVE_SCROLL, &nPosition);
    // Only negative positions are corrected. Near the end of the range Refresh hides the rows that
    // have no run.
    m_nFirstVisibleRun = std::max(0, nPosition);
    Refresh();
}

void GStuntmanRetrieveRemoteDataDlg::OnRetrieveAll()
{
    // Writes the flag to every run and keeps the list's length. The first press after Initialize
    // writes false, and the next one writes true.
    if (m_pRecord != nullptr)
        m_pRecord->m_vRetrieve.assign(m_pRecord->m_vRetrieve.size(), m_bRetrieveAll);
    // The flag follows the presses of this button alone. Marks changed one by one do not alter it,
    // so the next press can overwrite them.
    m_bRetrieveAll = !m_bRetrieveAll;
    Refresh();
}

void GStuntmanRetrieveRemoteDataDlg::OnDeleteAll()
{
    // The same toggle for the delete marks. Once they are all cleared, the kept points equal the
    // used ones, and the space after deletion equals the space free now.
    if (m_pRecord != nullptr)
        m_pRecord->m_vDelete.assign(m_pRecord->m_vDelete.size(), m_bDeleteAll);
    m_bDeleteAll = !m_bDeleteAll;
    // The button's label and the memory text both depend on what was just changed.
    Refresh();
}

void GStuntmanRetrieveRemoteDataDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kRetrieveHelpPage));
}
