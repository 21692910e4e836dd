/*
 * Runs the replay window: control actions become settings or application messages, and Message
 * carries out the start, stop, pause and resume. At most one GReplaySource exists at a time, and
 * whether its pointer is null decides if a replay is running. The chosen data set, speed and
 * repeat flag belong to the window and outlive each source; a running source is handed only the
 * rate made from the speed. Starting goes through fixed steps: end the old replay, check the data
 * set, create the source, configure it, then let it generate. A flag is raised while the window
 * writes its own controls, so that handlers for those controls ignore the echo.
 */
#include "Collection/GReplayWindow.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Collection/GReplaySource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

#include <algorithm>
#include <cmath>

// The entries must stay in ascending order: GetScrollPosFromSpeed searches for the neighbouring
// pair around a speed, and GetValidSpeed takes the first and last entries as the limits. The index
// is the slider position itself, so inserting or removing a speed moves the positions after it.
const std::array<double, GReplayWindow::kNumSpeeds> GReplayWindow::kfReplaySpeed = {
    0.001,  0.0012, 0.0013, 0.0014, 0.0015, 0.0016, 0.0018, 0.0019, 0.0021, 0.0023, 0.0025, 0.0028, 0.003,
    0.0033, 0.0035, 0.0038, 0.0042, 0.0045, 0.0049, 0.0053, 0.0057, 0.0062, 0.0067, 0.0072, 0.0078, 0.0085,
    0.0091, 0.0099, 0.0106, 0.0115, 0.0124, 0.0133, 0.0144, 0.0155, 0.0167, 0.018,  0.0194, 0.0209, 0.0225,
    0.0242, 0.026,  0.028,  0.03,   0.033,  0.035,  0.038,  0.041,  0.044,  0.047,  0.051,  0.055,  0.059,
    0.063,  0.068,  0.073,  0.079,  0.085,  0.091,  0.098,  0.105,  0.113,  0.122,  0.131,  0.141,  0.152,
    0.164,  0.176,  0.189,  0.204,  0.219,  0.235,  0.253,  0.272,  0.293,  0.315,  0.339,  0.365,  0.392,
    0.422,  0.454,  0.488,  0.525,  0.565,  0.607,  0.653,  0.702,  0.755,  0.812,  0.874,  0.94,   1.0,
    1.152,  1.175,  1.202,  1.233,  1.268,  1.309,  1.356,  1.411,  1.474,  1.546,  1.629,  1.725,  1.835,
    1.963,  2.11,   2.279,  2.474,  2.698,  2.957,  3.256,  3.6,    3.996,  4.452,  4.979,  5.585,  6.284,
    7.089,  8.017,  9.087,  10.31,  11.73,  13.37,  15.26,  17.43,  19.94,  22.82,  26.15,  29.98,  34.4,
    39.49,  45.36,  52.12,  59.91,  68.88,  79.23,  91.15,  104.8,  120.7,  138.9,  159.9,  184.11, 212.01,
    244.15, 281.19, 323.87, 373.05, 429.72, 495.03, 570.29, 657,    756.93, 872.08, 1004.7, 1157.6, 1333.8,
    1536.8, 1770.8, 2040.4, 2351.1, 2709,   3121.6, 3596.9, 4144.7, 4775.9, 5503.2, 6341.3, 7307.1, 8420,
    9702.5, 11180,  12883,  14845,  17106,  19712,  22714,  26174,  30161,  34755,  40049,  46150,
};

namespace
{
const GControlID kGoStopButton = ControlIDForOutlet("mReplayGoStop");
const GControlID kPauseResumeButton = ControlIDForOutlet("mReplayPauseResume");
const GControlID kDataSetPopUp = ControlIDForOutlet("mReplayDataset");
const GControlID kSpeedField = ControlIDForOutlet("mReplaySpeedEdit");
const GControlID kSpeedSlider = ControlIDForOutlet("mReplaySlider");
const GControlID kHideDataSetButton = ControlIDForOutlet("mReplayHideDataset");
const GControlID kRepeatCheckBox = ControlIDForOutlet("mReplayRepeat");

constexpr int32_t kSliderPageSize = 8;

// Cutting the stamp to 32 bits is harmless as long as stamps are only subtracted from each other
// as unsigned numbers. From 0xFFFFFFF0 to 0x10, for instance, the difference is still 32.
uint32_t Now()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}

// Takes the caller's function and line so that the assertion names the place that needed the data
// world. The result can still be null after the assertion, and callers test it.
GDataWorld* DataWorld(const char* pFunction, int32_t nLine)
{
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, pFunction, nLine, L"No data world");
    return pWorld;
}

// The cast turns an object of another class into null, so callers need only one test.
GDataSet* DataSetOf(uint64_t nID)
{
    return dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nID));
}

// Raised while the window writes its own controls.
class StWritingControls
{
public:
    explicit StWritingControls(bool* pFlag) : m_pFlag(pFlag), m_bWas(*pFlag) { *pFlag = true; }
    // Puts back the earlier value instead of plain false, so an inner scope that ends does not
    // lower the flag while an outer one is still writing.
    ~StWritingControls() { *m_pFlag = m_bWas; }
    StWritingControls(const StWritingControls&) = delete;
    StWritingControls& operator=(const StWritingControls&) = delete;

private:
    bool* m_pFlag;
    bool m_bWas;
};

// The message of the key, with the data set's name in place of its placeholder.
void ShowCannotReplay(const wchar_t* pKey, const GDataSet& dataSet)
{
    // The placeholder is a resource string too. It has to match the spelling inside the message
    // text, or the name is not filled in.
    GUtils::MessageBox(GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(pKey),
        QBXResourceStrings::StringValueForKey(L"IDSX_CANT_REPLAY_DATASET_SUB"), dataSet.GetName()));
}
} // namespace

GReplayWindow::GReplayWindow(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeReplayWindow, pParent)
{
    OSInitialize();
    // A window-less replay window has no size to keep.
    if (m_pWindowController)
        SetResize(false);
    // Positions index the speed table directly, so the range has to follow kNumSpeeds: 0 to 180.
    GDialogs::OSSetScrollRange(OSControlHost(), kSpeedSlider, 0, kNumSpeeds - 1, kSliderPageSize);
    // Numbers are shown in the preferences' format, which a main window without the application lacks.
    if (GApplicationServices::Get().GetApplicationObject() != nullptr)
    {
        UpdateControlValues();
        UpdateControlStates();
        RebuildDataSetMenu();
    }
    ++m_nBroadcastEnabled;
}

// Handles the replay's own messages here. Others go to the base class first, and on to the running
// source if the base class answers 0.
int64_t GReplayWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    // Each of these can change which data sets may be replayed. The rebuild also replaces a chosen
    // data set that is no longer on offer.
    case GMsg::kNewDataObjectsAdded:
    case GMsg::kDocumentOpened:
    case GMsg::kNewDefaultExperimentMade:
    case GMsg::kPasted:
    case GMsg::kDocumentRestoredFromUndo:
    case GMsg::kObjectDestroyed:
    case GMsg::kDataSetListChanged:
        RebuildDataSetMenu();
        return 0;
    case GMsg::kReplay:
        // With no current page, only the window's own visibility is switched.
        if (const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID(); nPageID != 0)
            GPageServices::Get().ToggleReplayVisible(nPageID);
        if (OSIsWindowVisible())
            HideWindow();
        else
            ShowWindow();
        return 0;
    case GMsg::kReplayStarted:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No replay options");
        // The test is needed besides the assertion. StartReplay takes the options by value, so it
        // works on its own copy of the sender's struct.
        if (pData != nullptr)
            StartReplay(*static_cast<const SReplayOptions*>(pData));
        return 0;
    // This is the stop for data that has come to its end, so a restart already queued for repeat
    // is left alone.
    case GMsg::kStopReplay:
        StopReplay(false);
        return 0;
    // Stops the replay and the repeating: this is the user's stop, sent by OnGoStop, and it also
    // cancels a queued restart.
    case GMsg::kStopReplayAndRepeat:
        StopReplay(true);
        return 0;
    case GMsg::kMoviePlaybackStarted:
        // Goes straight to the source, without asking the base class first.
        return IsReplaying() ? m_pReplaySource->Message(eMessage, pData) : 0;
    case GMsg::kPauseReplay:
        // Only the moment and the flag are recorded. The source stays alive, and its reference
        // stamp is corrected on resuming.
        m_nPauseTimeStamp = Now();
        m_bPaused = true;
        return 0;
    // Example: with reference stamp 1000, a pause at 5000 and a resume at 8000, the reference
    // moves by 3000 to 4000. The elapsed time is then 8000 - 4000 = 4000 ms, just as it was at the
    // pause.
    case GMsg::kResumeReplay:
        // The paused time does not count as replay time.
        if (IsReplaying())
            m_pReplaySource->m_nReferenceTimeStamp += Now() - m_nPauseTimeStamp;
        m_bPaused = false;
        return 0;
    case GMsg::kCollectionStarting:
        DisableWindow();
        return 0;
    case GMsg::kCollectionEnded:
        EnableWindow();
        return 0;
    case GMsg::kLatestRunStoredDataSet:
        if (const auto* pPair = static_cast<const SStdIDPair*>(pData);
            pPair != nullptr && pPair->m_nOldID == m_nReplayDataSetID)
        {
            // The choice follows the data set to its new ID before the rebuild. Otherwise the
            // rebuild could miss the old ID in the list and fall back to the first data set.
            m_nReplayDataSetID = pPair->m_nNewID;
            RebuildDataSetMenu();
        }
        return 0;
    default:
    {
        const int64_t nResult = GUtilityWindow::Message(eMessage, pData);
        // The source's answer counts only when the base class had none, that is, returned 0.
        if (nResult == 0 && IsReplaying())
            return m_pReplaySource->Message(eMessage, pData);
        return nResult;
    }
    }
}

void GReplayWindow::ShowWindow()
{
    if (!OSIsWindowVisible())
        OSShow();
    // Has to come after showing, because the rebuild does nothing while the window is hidden.
    RebuildDataSetMenu();
}

void GReplayWindow::StartReplay(SReplayOptions options)
{
    if (IsReplaying())
    {
        // Stopping puts back the values the old source took out, so the checks below see complete
        // columns even when the same data set is replayed again.
        m_pReplaySource->StopGeneratingData();
        // The pointer is cleared before the object is destroyed, so anything that asks IsReplaying
        // during the destructor gets false.
        delete std::exchange(m_pReplaySource, nullptr);
    }
    GDataSet* pDataSet = DataSetOf(options.m_nDataSetID);
    if (pDataSet == nullptr)
        return;
    if (pDataSet->IsEmpty())
    {
        ShowCannotReplay(L"IDSX_CANT_REPLAY_DATASET", *pDataSet);
        return;
    }
    auto* pTime = dynamic_cast<GColumn*>(GetStdObjectPtr(pDataSet->GetPrimaryColumnID()));
    GUtils::AssertPreamble(pTime != nullptr, __FILE__, __func__, __LINE__, L"No primary column");
    // A missing primary column is refused with the same message as one without usable values,
    // since there is no time to replay against.
    if (pTime == nullptr || !pTime->HasValidValueCells())
    {
        ShowCannotReplay(L"IDSX_CANT_REPLAY_TEXT_DATASET", *pDataSet);
        return;
    }
    if (GDataWorld* pWorld = DataWorld(__func__, __LINE__))
        pWorld->ShowOrHideDataSet(pDataSet->GetName(), true, false);
    m_nReplayDataSetID = options.m_nDataSetID;

    m_pReplaySource =
        new GReplaySource(kStdObjectTypeSourceReplay, GApplicationServices::Get().GetSourceServer());
    // The source pointer is already set, so the controls change to their replaying state.
    UpdateControlStates();
    // Configure must come before GenerateData: it moves the values into the clones from which the
    // timer's ticks then release them.
    m_pReplaySource->Configure(&options);
    m_pReplaySource->GenerateData(nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
}

// Can be called when nothing is playing. The user's stop and the end of the data differ only in
// how they treat the controls and a queued restart.
void GReplayWindow::StopReplay(bool bUser)
{
    // Cleared even without a running replay, so that a later start does not begin as paused.
    m_bPaused = false;
    if (IsReplaying())
    {
        m_pReplaySource->StopGeneratingData();
        delete std::exchange(m_pReplaySource, nullptr);
        // At an end with repeat on, the controls stay as they are for the restart already queued.
        if (bUser || !m_bRepeat)
            UpdateControlStates();
        // Sent after the source is gone, so the displays are redrawn with all values back in
        // place.
        GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    }
    else if (bUser && m_bRepeat)
    {
        // Between an end and its queued restart: the restart is cancelled.
        GMessenger::ClearPendingMessagesByMatchingID(GMsg::kReplayStarted);
        // The controls were left in their replaying state at the end of the data, so they are
        // reset here.
        UpdateControlStates();
    }
}

SReplayOptions GReplayWindow::CalculateReplayOptions(uint64_t nDataSetID, double fSpeed, bool bRepeat)
{
    SReplayOptions options;
    options.m_nDataSetID = nDataSetID;
    options.m_bRepeat = bRepeat;
    options.m_fRate = RateFromSpeed(fSpeed);
    // OnGoStop replaces this with the current clock before it sends the options.
    options.m_nStartTimeStamp = 0;
    return options;
}

// A speed is seconds of data per second, a rate seconds of data per millisecond. Speed 3.6 gives
// 0.0036, which adds up to 3.6 s of data over 1000 ms.
double GReplayWindow::RateFromSpeed(double fSpeed)
{
    // The top speed replays at one second of data per millisecond, as it always has.
    return fSpeed < kfReplaySpeed.back() ? fSpeed / 1000.0 : 1.0;
}

bool GReplayWindow::IsDataSetReplayAble(const GDataSet* pDataSet)
{
    // Null counts as not replayable, so a failed cast can be passed in directly.
    return pDataSet != nullptr && !pDataSet->m_bFFT && !pDataSet->m_bHistogram &&
           pDataSet->m_bShownInDataBrowser;
}

double GReplayWindow::GetValidSpeed(double fSpeed)
{
    // A NaN would pass through the clamp unchanged, since its comparisons are false; callers
    // filter it out beforehand.
    return std::clamp(fSpeed, kfReplaySpeed.front(), kfReplaySpeed.back());
}

// Rounds down to the nearest table entry: 1.1 lies between 1.0 and 1.152 and gives position 90.
// Speeds below the table give 0.
int32_t GReplayWindow::GetScrollPosFromSpeed(double fSpeed)
{
    // The loop's pairs leave out their upper end, so the last speed would match none of them and
    // end up at 0.
    if (fSpeed >= kfReplaySpeed.back())
        return kNumSpeeds - 1;
    for (int32_t i = 0; i + 1 < kNumSpeeds; ++i)
    {
        if (kfReplaySpeed[i] <= fSpeed && fSpeed < kfReplaySpeed[i + 1])
            return i;
    }
    return 0;
}

void GReplayWindow::RebuildDataSetMenu()
{
    if (!OSIsWindowVisible())
        return;
    // A hidden window is not kept up to date, as ShowWindow rebuilds the list anyway.
    GDataWorld* pWorld = DataWorld(__func__, __LINE__);
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : pWorld->GetChildPtrList())
    {
        auto* pDataSet = dynamic_cast<GDataSet*>(pChild);
        GUtils::AssertPreamble(pDataSet != nullptr, __FILE__, __func__, __LINE__,
                               L"A child that is no data set");
        if (!IsDataSetReplayAble(pDataSet))
            continue;
        vIDs.push_back(pDataSet->GetID());
        // Its changes and its end reach the window.
        pDataSet->RegisterListener(GetID());
    }
    // Keeps the choice among the data sets on offer: one that is gone gives way to the first in
    // the list, or to 0 when the list is empty.
    if (std::find(vIDs.begin(), vIDs.end(), m_nReplayDataSetID) == vIDs.end())
        m_nReplayDataSetID = vIDs.empty() ? 0 : vIDs.front();
    SetAllowableDataSets(vIDs);
}

void GReplayWindow::SetAllowableDataSets(const std::vector<uint64_t>& vDataSetIDs)
{
    StWritingControls writing(&m_bWritingControls);
    GControlHost* pHost = OSControlHost();
    if (vDataSetIDs.empty())
    {
        GDialogs::OSSetSelection(pHost, kDataSetPopUp, -1, true);
        return;
    }
    std::vector<cppstring> vNames;
    for (uint64_t nID : vDataSetIDs)
    {
        // A data set that cannot be found still gets an empty entry, so the names stay in step
        // with the IDs.
        const GDataSet* pDataSet = DataSetOf(nID);
        GUtils::AssertPreamble(pDataSet != nullptr, __FILE__, __func__, __LINE__, L"No such data set");
        vNames.push_back(pDataSet != nullptr ? pDataSet->GetName() : cppstring());
    }
    const GDataSet* pChosen = DataSetOf(m_nReplayDataSetID);
    GDialogs::OSSetStrings(pHost, kDataSetPopUp, vNames,
                           pChosen != nullptr ? pChosen->GetName() : cppstring(), -1, true);
}

void GReplayWindow::UpdateControlValues()
{
    StWritingControls writing(&m_bWritingControls);
    GControlHost* pHost = OSControlHost();
    GDialogs::OSSetSliderValue(pHost, kSpeedSlider, GetScrollPosFromSpeed(m_fSpeed));
    GDialogs::OSSetControlText(pHost, kSpeedField,
                               GTextUtils::RealToCPPString(m_fSpeed, 3, kFloatStyleFixed, false));
    GDialogs::OSSetButtonValue(pHost, kRepeatCheckBox, m_bRepeat);
}

void GReplayWindow::UpdateControlStates()
{
    StWritingControls writing(&m_bWritingControls);
    GControlHost* pHost = OSControlHost();
    const bool bReplaying = IsReplaying();
    // The data set can be neither exchanged nor hidden while its values are being played back.
    GDialogs::OSEnableControl(pHost, kDataSetPopUp, !bReplaying);
    // The speed is locked only during a paused replay; without a replay the pause flag has no say.
    GDialogs::OSEnableControl(pHost, kSpeedField, !m_bPaused || !bReplaying);
    GDialogs::OSEnableControl(pHost, kSpeedSlider, !m_bPaused || !bReplaying);
    GDialogs::OSEnableControl(pHost, kHideDataSetButton, !bReplaying);
    GDialogs::OSEnableControl(pHost, kPauseResumeButton, bReplaying);
    GDialogs::OSSetControlText(
        pHost, kPauseResumeButton,
        QBXResourceStrings::StringValueForKey(m_bPaused ? L"IDSX_REPLAY_RESUME" : L"IDSX_REPLAY_PAUSE"));
    GDialogs::OSSetControlText(
        pHost, kGoStopButton,
        QBXResourceStrings::StringValueForKey(bReplaying ? L"IDSX_STOP" : L"IDSX_START"));
}

void GReplayWindow::SetReplaySpeed(int32_t nPosition)
{
    // Clamping comes before the lookup, so position 200 reads entry 180 and not memory past the
    // table.
    SetReplaySpeed(kfReplaySpeed[static_cast<std::size_t>(std::clamp(nPosition, 0, kNumSpeeds - 1))]);
}

void GReplayWindow::SetReplaySpeed(double fSpeed)
{
    // A document's speed may be damaged: it is kept within the table, and one that is no number is ignored.
    if (std::isnan(fSpeed))
        return;
    // Stored whether or not a replay is running, so the next start uses it too.
    m_fSpeed = GetValidSpeed(fSpeed);
    if (IsReplaying())
        m_pReplaySource->SetMultiplier(RateFromSpeed(m_fSpeed));
}

// ---- The controls' actions

void GReplayWindow::OnGoStop()
{
    // Between an end with repeat on and its queued restart the button still reads Stop, and stops.
    if (IsReplaying() || (m_bRepeat && GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted)))
    {
        GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
        return;
    }
    // The source resumes the live readouts when it stops generating.
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kPauseLiveReadouts, nullptr);
    SReplayOptions options = CalculateReplayOptions(m_nReplayDataSetID, m_fSpeed, m_bRepeat);
    // The message carries a pointer to this local, so it has to be handled before the function
    // returns.
    options.m_nStartTimeStamp = Now();
    GMessenger::AppMessage(GMsg::kReplayStarted, &options);
}

void GReplayWindow::OnPauseResume()
{
    // Message switches m_bPaused, so the button's label can be refreshed only after this call.
    GMessenger::AppMessage(m_bPaused ? GMsg::kResumeReplay : GMsg::kPauseReplay, nullptr);
    UpdateControlStates();
}

void GReplayWindow::OnSelectDataSet()
{
    if (m_bWritingControls)
        return;
    GDataWorld* pWorld = DataWorld(__func__, __LINE__);
    cppstring sName;
    // The pop-up holds only names, so the choice has to be turned back into an ID by name.
    GDialogs::OSGetControlText(OSControlHost(), kDataSetPopUp, &sName);
    if (pWorld != nullptr)
        m_nReplayDataSetID = pWorld->GetDataSetID(sName);
}

void GReplayWindow::OnHideDataSet()
{
    GDataWorld* pWorld = DataWorld(__func__, __LINE__);
    cppstring sName;
    GDialogs::OSGetControlText(OSControlHost(), kDataSetPopUp, &sName);
    if (pWorld != nullptr)
        pWorld->ShowOrHideDataSet(sName, false, true);
}

void GReplayWindow::OnRepeat()
{
    if (m_bWritingControls)
        return;
    // Starts from the current setting, so a read that leaves the variable untouched changes
    // nothing.
    bool bOn = m_bRepeat;
    GDialogs::OSGetButtonValue(OSControlHost(), kRepeatCheckBox, &bOn);
    m_bRepeat = bOn;
}

void GReplayWindow::OnSpeedSlider()
{
    if (m_bWritingControls)
        return;
    // Without a reading from the slider, the speed falls back to real time.
    int32_t nPosition = kRealTimePosition;
    GDialogs::OSGetSliderValue(OSControlHost(), kSpeedSlider, &nPosition);
    nPosition = std::clamp(nPosition, 0, kNumSpeeds - 1);
    {
        // Writing the field could otherwise set off OnSpeedEdit, which would read the text back as
        // if it had been typed. The scope ends before the new speed is applied.
        StWritingControls writing(&m_bWritingControls);
        GDialogs::OSSetControlText(
            OSControlHost(), kSpeedField,
            GTextUtils::RealToCPPString(kfReplaySpeed[static_cast<std::size_t>(nPosition)], 5,
                                        kFloatStyleFixed, false));
        GDialogs::OSUpdate(OSControlHost(), kSpeedField);
    }
    SetReplaySpeed(nPosition);
}

void GReplayWindow::OnSpeedEdit()
{
    if (m_bWritingControls)
        return;
    cppstring sText;
    GDialogs::OSGetControlText(OSControlHost(), kSpeedField, &sText);
    double fTyped = NAN;
    // Infinite values are refused like text, and the field goes back to the speed in use.
    if (!GTextUtils::IsStringRealNumber(sText, &fTyped) || !std::isfinite(fTyped))
    {
        UpdateControlValues();
        return;
    }
    const double fSpeed = GetValidSpeed(fTyped);
    {
        StWritingControls writing(&m_bWritingControls);
        // The slider shows the nearest position below, while the typed speed itself is kept: 1.1
        // rests at position 90 but still replays at 1.1.
        GDialogs::OSSetSliderValue(OSControlHost(), kSpeedSlider, GetScrollPosFromSpeed(fSpeed));
    }
    SetReplaySpeed(fSpeed);
}

void GReplayWindow::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageReplay);
}

void GReplayWindow::OnClose()
{
    GApplicationServices& app = GApplicationServices::Get();
    // Visibility is recorded per page. The document is marked as changed even when there is no
    // current page to record it for.
    if (const uint64_t nPageID = app.GetCurrentPageID(); nPageID != 0)
        GPageServices::Get().SetReplayShowing(nPageID, false);
    if (GDocument* pDocument = app.GetDocument())
        pDocument->SetDirty(true);
    HideWindow();
}
