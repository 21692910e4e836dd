/*
 * Runs the logic behind the video capture dialog: picking camera, frame size and sound input,
 * showing status and size estimates, naming movie and image files, and closing up a finished
 * capture. Settings travel from the caller's options record into members through
 * SVideoCaptureDlgGetOptionValues, back through SVideoCaptureDlgSetOptionValues, and on to the
 * preferences. The state machine ties the parts together, since its current state selects the
 * texts and enabled buttons in RefreshUI and the way DeinitializeVideoCapture stops a capture. A
 * finished capture arrives through m_pCallback in CaptureDone. Until Initialize has supplied a
 * dialog controller, RefreshUI does nothing, and after OnDestroy the control, configuration and
 * callback are gone.
 */
#include "Video/GVideoCaptureDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr EHelpPage kHelpPageVideoCapture = static_cast<EHelpPage>(68);
// Counts characters of base name, time stamp and extension together; MakeMovieFileName shortens
// towards it.
constexpr std::size_t kMaxMovieFileNameLength = 30;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Both the template and the placeholder inside it come from the string table, so a placeholder key
// has to name text that occurs in its template. Only sValue is inserted as given.
cppstring Replace(const wchar_t* pTemplateKey, const wchar_t* pSubKey, const cppstring& sValue)
{
    return GTextUtils::StringReplace(Text(pTemplateKey), Text(pSubKey), sValue);
}

// Works on its own copy, so the caller's string stays as it was. Only the space character is
// dropped; tabs and other white space remain.
cppstring WithoutBlanks(cppstring s)
{
    s.erase(std::remove(s.begin(), s.end(), L' '), s.end());
    return s;
}

// A single-choice name dialog; the chosen index, or -1 when cancelled.
int64_t ChooseOne(const std::vector<cppstring>& vNames, uint64_t nPreselected, const cppstring& sTitle,
                  const cppstring& sInstructions)
{
    SSelectNamesOptions options;
    options.m_vNames = vNames;
    options.m_bSingleSelection = true;
    options.m_sTitle = sTitle;
    options.m_sInstructions = sInstructions;
    options.m_nHelpID = kHelpPageNone;
    // Carries the preselection into the dialog and the user's choice back out, which is why it is
    // read again after the call.
    options.m_vSelectedIndices = {nPreselected};
    // An accepted dialog can still come back with nothing selected or with an index past the list.
    // Both count as a cancel, so callers may index vNames with any result that is not negative.
    if (!GDialogs::OSSelectNamesDialog(&options) || options.m_vSelectedIndices.empty() ||
        options.m_vSelectedIndices.front() >= vNames.size())
        return -1;
    return static_cast<int64_t>(options.m_vSelectedIndices.front());
}
} // namespace

// The string ties the id to its control, so an outlet that gets a new name needs the same change
// here.
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_CAPTURE = ControlIDForOutlet("mCaptureButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_OPTIONS = ControlIDForOutlet("mOptionsButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_SETUP_CAMERA =
    ControlIDForOutlet("mSetupCameraButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_TAKE_PHOTO =
    ControlIDForOutlet("mTakePhotoButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_BUTTON_HELP = ControlIDForOutlet("mHelpButton");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK =
    ControlIDForOutlet("mCloseWindowCheck");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK =
    ControlIDForOutlet("mAutoArrangeCheck");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_PHOTO_ANALYSIS_BOX =
    ControlIDForOutlet("mPhotoAnalysisBox");
const GControlID GVideoCaptureDlg::IDC_VIDEOCAPTURE_TEXT = ControlIDForOutlet("mCaptureText");

// -- Services of every capture path.

bool GVideoCaptureDlg::StartRUDDataCollection(unsigned long* pDataSetID)
{
    // Collection can accompany a capture only when it is time based, starts without a trigger and
    // does not repeat. Any other setup, or no collection record at all, ends in a message and
    // false before anything is started.
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr || pRecord->m_eUserCollectMode != kUserCollectModeTimeBased ||
        pRecord->m_bTriggerEnabled || pRecord->m_bRepeat)
    {
        GUtils::MessageBox(Text(L"IDSX_VIDEOCAPTURE_DATACOLLECTION_ERROR"));
        return false;
    }
    // A reply of 0 means that collection was started. Any other reply counts as success only when
    // there are no input sensors, and then *pDataSetID is left untouched.
    if (GMessenger::AppMessage(GMsg::kStartCollection, nullptr) != 0)
        return pManager->GetNumSensors(kSensorTypeInput, 0) == 0;
    // Read after the start message, so that the id belongs to the data set that is latest once
    // collection has begun. Without a data set the caller's value stays as it was, though the
    // result is still true.
    const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (pLatest != nullptr && pDataSetID != nullptr)
        *pDataSetID = static_cast<unsigned long>(pLatest->GetID());
    return true;
}

int64_t GVideoCaptureDlg::StopRUDDataCollection()
{
    return GMessenger::AppMessage(GMsg::kStopCollection, nullptr);
}

void GVideoCaptureDlg::GetDefaultSVideoCaptureDlgOptions(SVideoCaptureDlgOptions* pOptions)
{
    pOptions->SetDefaults();
}

// Multiplies bytes per pixel, pixels per frame, number of frames and the compression ratio. For
// 640 x 480 over 10 seconds at 1/30 second per frame and 2 bytes per pixel, that is 307200 * 2 *
// 300 = 184320000 bytes before the ratio is applied.
double GVideoCaptureDlg::EstimatedVideoSize(VideoSize size, double fDuration, double fFrameInterval, bool bDV)
{
    const double fBytesPerPixel = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEO_BYTES_PER_PIXEL", 2.0);
    // Widened before multiplying, because the product of two large 16-bit sides can exceed a
    // 32-bit int.
    const double fPixels = static_cast<double>(int64_t(size.width) * int64_t(size.height));
    // An interval as long as the capture or longer still yields one frame, not a fraction of one.
    const double fFrames = fFrameInterval >= fDuration ? 1.0 : fDuration / fFrameInterval;
    return fBytesPerPixel * fPixels * fFrames * OSVideoCompressionRatio(bDV);
}

// Turns the time between frames into a rate: 500 milliseconds become 0.5 seconds and so 2 frames
// per second. A zero interval gives 1, which avoids dividing by zero.
double GVideoCaptureDlg::GetFPSFromCaptureDelta(double fInterval, ETimeUnit eUnit)
{
    const double fSeconds = GTimeUtils::ConvertTimeToSeconds(fInterval, eUnit);
    return fSeconds == 0.0 ? 1.0 : 1.0 / fSeconds;
}

// The string table can raise the minimum but not lower it below 2 seconds. Text that yields 5
// gives 5, while 1, NaN or infinity gives 2.
double GVideoCaptureDlg::GetMinimumDuration()
{
    const double fMinimum = GTextUtils::CPPStringToReal(Text(L"IDSX_VIDEOCAPTURE_MIN_DURATION"));
    return std::isfinite(fMinimum) && fMinimum >= 2.0 ? fMinimum : 2.0;
}

// Extends the camera's own sizes with smaller ones derived from the first entry alone. 640 x 480
// adds 320 x 240 and 160 x 120; an empty list stays empty.
void GVideoCaptureDlg::AddScaledSizes(std::vector<VideoSize>& vSizes, int32_t nCount)
{
    if (vSizes.empty() || nCount < 1)
        return;
    const VideoSize first = vSizes.front();
    // From a width of 1024 up, the first entry is itself replaced by 1024 x 768 and two fixed
    // sizes follow. A camera that lists 1920 x 1080 first therefore no longer offers that entry.
    if (first.width >= 1024)
    {
        vSizes.front() = VideoSize{1024, 768};
        vSizes.push_back(VideoSize{800, 600});
        vSizes.push_back(VideoSize{400, 300});
        return;
    }
    // A first width of 720 gets no scaled sizes; the list stays as the camera gave it.
    if (first.width == 720)
        return;
    // The casts cut off fractions, so an odd side such as 175 becomes 87 at half scale.
    for (const double fScale : {0.5, 0.25})
        vSizes.push_back(VideoSize{static_cast<uint16_t>(first.width * fScale),
                                   static_cast<uint16_t>(first.height * fScale)});
}

// One size of the configured width is enough; heights play no part.
bool GVideoCaptureDlg::TestForDVCamera(const std::vector<VideoSize>& vSizes)
{
    const long nDVWidth = GTextUtils::CPPStringToLong(Text(L"IDSX_VIDEOCAPTURE_RESOLUTION_FOR_DV"));
    return std::any_of(vSizes.begin(), vSizes.end(), [nDVWidth](VideoSize s) { return s.width == nDVWidth; });
}

// Joins the three parts and shortens them only when they exceed the limit. Blanks go first, then
// the end of the base name; stamp and extension are not cut. With a blank-free base of 20, a stamp
// of 15 with one blank and an extension of 4, the total of 39 is too long; the stamp shrinks to
// 14, the rest is 18, and the base is cut to 12.
cppstring GVideoCaptureDlg::MakeMovieFileName(const cppstring& sBase, const cppstring& sStamp,
                                              const cppstring& sExtension)
{
    cppstring sName = sBase;
    cppstring sTime = sStamp;
    if (sName.size() + sTime.size() + sExtension.size() > kMaxMovieFileNameLength)
    {
        sName = WithoutBlanks(sName);
        sTime = WithoutBlanks(sTime);
        const std::size_t nRest = sTime.size() + sExtension.size();
        // The second test keeps the subtraction below from wrapping around, since both sides are
        // unsigned. When stamp and extension alone exceed the limit, the base stays whole and the
        // name stays longer than the limit.
        if (sName.size() + nRest > kMaxMovieFileNameLength && nRest <= kMaxMovieFileNameLength)
            sName.resize(kMaxMovieFileNameLength - nRest);
    }
    return sName + sTime + sExtension;
}

// -- The capture utility logic.

GVideoCaptureDlg::GVideoCaptureDlg()
    : m_pConfiguration(std::make_unique<VideoConfiguration>(true)),
      m_pControl(std::make_unique<VideoCaptureControl>()),
      m_pCallback(std::make_unique<CaptureDoneClassCallback<GVideoCaptureDlg>>(this, &GVideoCaptureDlg::CaptureDone)),
      m_bRemoveWhiteFrames(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEOCAPTURE_REMOVE_WHITEFRAMES", 0) == 1),
      m_bRecordSound(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEOCAPTURE_RECORD_SOUND", 0) == 1),
      m_nDisplayWidthHint(
          static_cast<int32_t>(GTextUtils::CPPStringToLong(Text(L"IDSX_VIDEOCAPTURE_DISPLAY_WIDTH_HINT"))))
{
    // The states are set up before any other method runs, because RefreshUI and the button
    // handlers query the machine for its state and allowed transitions.
    GVideoStates::DefineVideoCaptureStates(&m_StateMachine);
}

GVideoCaptureDlg::~GVideoCaptureDlg() = default;

// Keeps both raw pointers for later calls, so dialog and options must outlive their use here. Null
// options leave the members as they are. The refresh comes last because the status text is built
// from the values just read.
void GVideoCaptureDlg::Initialize(GControlHost* pController, SVideoCaptureDlgOptions* pOptions)
{
    m_pDialogController = pController;
    m_pOptions = pOptions;
    if (pOptions != nullptr)
        SVideoCaptureDlgGetOptionValues(*pOptions);
    RefreshUI();
}

// Copies from the options record into the members. Frame size and sound source are not mirrored in
// members; GetCameraSize and GetSoundString read them from m_pOptions directly.
void GVideoCaptureDlg::SVideoCaptureDlgGetOptionValues(const SVideoCaptureDlgOptions& o)
{
    m_fCaptureDuration = o.fCaptureDuration;
    m_bAddMovieObject = o.bAddMovieObject;
    m_sMovieBaseName = o.sMovieBaseName;
    m_fCaptureInterval = o.fCaptureInterval;
    m_bTimeLapseMode = o.bTimeLapseMode;
    m_eCaptureDurationUnits = o.eCaptureDurationUnits;
    m_eCaptureIntervalUnits = o.eCaptureIntervalUnits;
    m_fCameraLatency = o.fCameraLatency;
    m_fDataSourceLatency = o.fDataSourceLatency;
    m_bStartCollectionOnCapture = o.bStartCollectionOnCapture;
    m_bCloseWindowAfterPhoto = o.bCloseWindowAfterPhoto;
    m_bAutoArrangeAfterPhoto = o.bAutoArrangeAfterPhoto;
}

// The reverse of SVideoCaptureDlgGetOptionValues; a field added to one belongs in the other too,
// or an edit in the options dialog gets lost on the way.
void GVideoCaptureDlg::SVideoCaptureDlgSetOptionValues(SVideoCaptureDlgOptions* pOptions)
{
    if (pOptions == nullptr)
        return;
    SVideoCaptureDlgOptions& o = *pOptions;
    o.fCaptureDuration = m_fCaptureDuration;
    o.bAddMovieObject = m_bAddMovieObject;
    o.sMovieBaseName = m_sMovieBaseName;
    o.fCaptureInterval = m_fCaptureInterval;
    o.bTimeLapseMode = m_bTimeLapseMode;
    o.eCaptureDurationUnits = m_eCaptureDurationUnits;
    o.eCaptureIntervalUnits = m_eCaptureIntervalUnits;
    o.fCameraLatency = m_fCameraLatency;
    o.fDataSourceLatency = m_fDataSourceLatency;
    o.bStartCollectionOnCapture = m_bStartCollectionOnCapture;
    o.bCloseWindowAfterPhoto = m_bCloseWindowAfterPhoto;
    o.bAutoArrangeAfterPhoto = m_bAutoArrangeAfterPhoto;
    // These two are lent, not handed over: the unique_ptr members keep ownership, and the options
    // record must not delete them.
    o.pVideoConfiguration = m_pConfiguration.get();
    o.pVideoCaptureControl = m_pControl.get();
}

void GVideoCaptureDlg::UpdateVideoCapturePreferences()
{
    GPreferences* pPreferences = GApplicationServices::Get().GetPreferences();
    // When the dialog already edits the record inside the preferences, there is nothing to copy.
    if (m_pOptions == nullptr || pPreferences == nullptr || m_pOptions == &pPreferences->m_VideoCaptureOptions)
        return;
    // The lent pointers are cleared in a local copy, so the preferences do not receive pointers to
    // objects this dialog owns, while *m_pOptions keeps its own for the options dialog.
    SVideoCaptureDlgOptions copy = *m_pOptions;
    copy.pVideoConfiguration = nullptr;
    copy.pVideoCaptureControl = nullptr;
    pPreferences->m_VideoCaptureOptions.Copy(copy);
}

// Yields the length shown in the status text and, through pUnit, the unit to show it in. When
// collection runs along with the capture, the collection record supplies both; without a record
// the dialog's own setting stands.
double GVideoCaptureDlg::StatusDuration(ETimeUnit* pUnit) const
{
    double fDuration = GTimeUtils::ConvertTimeToSeconds(m_fCaptureDuration, m_eCaptureDurationUnits);
    *pUnit = m_eCaptureDurationUnits;
    if (m_bStartCollectionOnCapture)
    {
        ZIDIBrain* pManager = DevUZABrain(false);
        if (const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr)
        {
            fDuration = pRecord->m_fMaxDuration;
            *pUnit = pRecord->m_eTimeUnit;
        }
    }
    // Raises short values to the minimum and replaces NaN or infinity, so the size estimate gets a
    // usable length.
    const double fMinimum = GetMinimumDuration();
    return std::isfinite(fDuration) ? std::max(fDuration, fMinimum) : fMinimum;
}

// Seconds from one frame to the next: the chosen interval for time lapse, otherwise the inverse of
// the device's frame rate. A rate that is unavailable or 0 falls back to 30 frames per second,
// which also avoids a division by zero.
double GVideoCaptureDlg::StatusFrameInterval() const
{
    if (m_bTimeLapseMode)
        return GTimeUtils::ConvertTimeToSeconds(m_fCaptureInterval, m_eCaptureIntervalUnits);
    int64_t nRate = 0;
    if (m_pConfiguration && m_pConfiguration->GetCurrentCaptureFrameRate(nRate) && nRate != 0)
        return 1.0 / static_cast<double>(nRate);
    return 1.0 / 30.0;
}

// Fills nested templates: state, duration and estimate are each built on their own and then put
// into the overall status text. The state tests rely on the numeric order of the states: up to 1
// asks for setup, 2 to 6 reads as initialised, and higher ones as capturing.
cppstring GVideoCaptureDlg::GetCurrentInfoString() const
{
    const EVideoCaptureState eState = m_StateMachine.m_eCurrentState;
    const wchar_t* pStateKey = L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE";
    if (eState <= kVideoCaptureState1)
        pStateKey = L"IDSX_VIDEOCAPTURE_STATUS_PLEASE_INIT";
    else if (eState <= kVideoCaptureState6)
        pStateKey = L"IDSX_VIDEOCAPTURE_STATUS_INIT";
    const cppstring sState = Replace(L"IDSX_VIDOECAPTURE_STATUS", L"IDSX_VIDOECAPTURE_STATUS_SUB", Text(pStateKey));

    ETimeUnit eUnit = kTimeUnitSeconds;
    const double fShown = StatusDuration(&eUnit);
    cppstring sEstimate;
    cppstring sDevice;
    VideoSize size;
    // sEstimate stays empty below state 3 or when no current device can be read, because size is
    // only meaningful after that call succeeds.
    if (eState >= kVideoCaptureState3 && m_pConfiguration && m_pConfiguration->GetCurrentVideoCaptureDevice(sDevice, size))
        sEstimate = Replace(L"IDSX_VIDEOCAPTURE_ESTIMATED_FILE_SIZE", L"IDSX_VIDEOCAPTURE_ESTIMATED_FILE_SIZE_SUB",
                            GTextUtils::RealToFileSizeString(
                                EstimatedVideoSize(size, fShown, StatusFrameInterval(), m_bDV), true));
    cppstring sDuration = Replace(L"IDSX_VIDEOCAPTURE_DURATION", L"IDSX_VIDEOCAPTURE_DURATION_SUB",
                                  GTimeUtils::GetStringForTimeInUnitsFromSeconds(fShown, eUnit, false, true));
    if (m_bStartCollectionOnCapture)
        sDuration += Text(L"IDSX_VIDEOCAPTURE_COLLECTION");
    // Length and file size describe movies, so in this mode their placeholders are replaced by
    // empty text.
    if (m_eWindowMode == kVidCapWindowModeGelPhoto)
    {
        sDuration.clear();
        sEstimate.clear();
    }
    cppstring sResult = Replace(L"IDSX_VIDEO_STATUS", L"IDSX_VIDEO_STATUS_STATUS_SUB", sState);
    sResult = GTextUtils::StringReplace(sResult, Text(L"IDSX_VIDEO_STATUS_DURATION_SUB"), sDuration);
    return GTextUtils::StringReplace(sResult, Text(L"IDSX_VIDEO_STATUS_ESTIMATED_FILE_SIZE_SUB"), sEstimate);
}

// Derives the whole look of the dialog from the current state and window mode. Changing the state
// does not call it from here, so a handler that changes state refreshes afterwards where the
// controls must follow.
void GVideoCaptureDlg::RefreshUI()
{
    GControlHost* pDialog = m_pDialogController;
    if (pDialog == nullptr)
        return;
    const EVideoCaptureState eState = m_StateMachine.m_eCurrentState;
    GDialogs::OSSetControlText(pDialog, IDC_VIDEOCAPTURE_TEXT, GetCurrentInfoString());
    const wchar_t* pCaptureTitle = L"IDSX_VIDEOCAPTURE_STARTCAPTURE";
    if (eState == kVideoCaptureState5)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_START_TIMELAPSE";
    else if (eState == kVideoCaptureState7)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_STOP_TIMELAPSE";
    else if (eState == kVideoCaptureState8)
        pCaptureTitle = L"IDSX_VIDEOCAPTURE_STOPCAPTURE";
    GDialogs::OSSetControlText(pDialog, IDC_VIDEOCAPTURE_BUTTON_CAPTURE, Text(pCaptureTitle));
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_SETUP_CAMERA,
                              m_StateMachine.IsTransitionAllowed(kVideoCaptureState1));
    // Stays enabled in states 7 and 8, where its title offers to stop, while options and photo are
    // limited to states 2 to 6.
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_CAPTURE, eState > kVideoCaptureState1);
    const bool bReady = eState >= kVideoCaptureState2 && eState <= kVideoCaptureState6;
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_OPTIONS, bReady);
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_TAKE_PHOTO, bReady);
    GDialogs::OSEnableControl(pDialog, IDC_VIDEOCAPTURE_BUTTON_HELP, true);
    const bool bGel = m_eWindowMode == kVidCapWindowModeGelPhoto;
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, bGel);
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, bGel);
    GDialogs::OSShowControl(pDialog, IDC_VIDEOCAPTURE_PHOTO_ANALYSIS_BOX, bGel);
    if (bGel)
    {
        GDialogs::OSSetButtonValue(pDialog, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, m_bCloseWindowAfterPhoto);
        GDialogs::OSSetButtonValue(pDialog, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, m_bAutoArrangeAfterPhoto);
    }
}

// Returns kChoiceNone without a usable device, kChoiceCancelled when the user backs out, and
// kChoiceTaken with the name filled in. The name is cleared first, so it is empty in the first two
// cases. pName must not be null.
int32_t GVideoCaptureDlg::GetCameraName(cppstring* pName)
{
    pName->clear();
    std::vector<std::wstring> vDevices;
    if (!m_pConfiguration || !m_pControl || !m_pConfiguration->GetVideoCaptureDevices(vDevices) || vDevices.empty())
        return kChoiceNone;
    std::wstring sCurrent;
    VideoSize size;
    if (!m_pConfiguration->GetCurrentVideoCaptureDevice(sCurrent, size))
        return kChoiceNone;
    const auto found = std::find(vDevices.begin(), vDevices.end(), sCurrent);
    // A current device that is missing from the list falls back to the first entry.
    const uint64_t nPreselected = found != vDevices.end() ? uint64_t(found - vDevices.begin()) : 0;
    // With a single camera there is nothing to ask, so its name is taken without a dialog.
    if (vDevices.size() < 2)
    {
        pName->assign(vDevices[nPreselected]);
        return kChoiceTaken;
    }
    const std::vector<cppstring> vNames(vDevices.begin(), vDevices.end());
    const int64_t nChosen = ChooseOne(vNames, nPreselected, Text(L"IDSX_VIDEOCAPTURE_CAMERA"), cppstring());
    if (nChosen < 0)
        return kChoiceCancelled;
    pName->assign(vNames[static_cast<std::size_t>(nChosen)]);
    return kChoiceTaken;
}

// Takes the stored size without asking if preferences are wanted and the camera still offers it;
// otherwise the user picks from a list that starts at the preferred size. *pChosen is written only
// when kChoiceTaken is returned.
int32_t GVideoCaptureDlg::GetCameraSize(const cppstring& sCamera, bool bUsePreferences, VideoSize preferred,
                                        VideoSize* pChosen)
{
    GUtils::AssertPreamble(pChosen != nullptr, __FILE__, __func__, __LINE__, L"");
    std::vector<VideoSize> vSizes;
    if (pChosen == nullptr || !m_pConfiguration || !m_pConfiguration->GetNativeCameraVideoSizes(sCamera, vSizes) ||
        vSizes.empty())
        return kChoiceNone;
    // Must see the camera's own sizes, so it precedes AddScaledSizes, which may overwrite the
    // first entry and append others. The result also feeds the compression ratio in the size
    // estimate.
    m_bDV = TestForDVCamera(vSizes);
    AddScaledSizes(vSizes, 2);
    const auto isSize = [](VideoSize a, int64_t w, int64_t h) { return a.width == w && a.height == h; };
    if (bUsePreferences && m_pOptions != nullptr)
    {
        const auto found = std::find_if(vSizes.begin(), vSizes.end(), [&](VideoSize s)
                                        { return isSize(s, m_pOptions->nResWidth, m_pOptions->nResHeight); });
        if (found != vSizes.end())
        {
            *pChosen = *found;
            return kChoiceTaken;
        }
    }
    std::vector<cppstring> vNames;
    // The list size stands for "no match yet". The first matching size wins over later duplicates,
    // and without a match the value becomes 0 after the loop.
    uint64_t nPreselected = vSizes.size();
    for (std::size_t i = 0; i < vSizes.size(); ++i)
    {
        cppstring sText = Replace(L"IDSX_VIDEO_CAPTURE_X_Y", L"IDSX_VIDEO_CAPTURE_X_Y_WIDTH_SUB",
                                  GTextUtils::LongToCPPString(vSizes[i].width));
        vNames.push_back(GTextUtils::StringReplace(sText, Text(L"IDSX_VIDEO_CAPTURE_X_Y_HEIGHT_SUB"),
                                                   GTextUtils::LongToCPPString(vSizes[i].height)));
        if (nPreselected == vSizes.size() && isSize(vSizes[i], preferred.width, preferred.height))
            nPreselected = i;
    }
    if (nPreselected == vSizes.size())
        nPreselected = 0;
    const int64_t nChosen = ChooseOne(vNames, nPreselected, Text(L"IDSX_VIDEOCAPTURE_RESOLUTION"),
                                      Text(L"IDSX_VIDEOCAPTURE_RESOLUTION_INSTRUCTIONS"));
    if (nChosen < 0)
        return kChoiceCancelled;
    *pChosen = vSizes[static_cast<std::size_t>(nChosen)];
    return kChoiceTaken;
}

// *pName is input as well as output: on entry it names the input to preselect, on kChoiceTaken it
// holds the chosen one. A dialog appears only for two or more inputs, and a cancel leaves the name
// unchanged.
int32_t GVideoCaptureDlg::GetSoundString(bool bUsePreferences, cppstring* pName)
{
    std::vector<std::wstring> vInputs;
    if (!m_pConfiguration || !m_pConfiguration->GetAudioCaptureDevices(vInputs) || vInputs.empty())
        return kChoiceNone;
    if (bUsePreferences && m_pOptions != nullptr &&
        std::find(vInputs.begin(), vInputs.end(), m_pOptions->sSoundSource) != vInputs.end())
    {
        *pName = m_pOptions->sSoundSource;
        return kChoiceTaken;
    }
    const auto found = std::find(vInputs.begin(), vInputs.end(), *pName);
    uint64_t nTaken = found != vInputs.end() ? uint64_t(found - vInputs.begin()) : 0;
    if (vInputs.size() >= 2)
    {
        const std::vector<cppstring> vNames(vInputs.begin(), vInputs.end());
        const int64_t nChosen = ChooseOne(vNames, nTaken, Text(L"IDSX_VIDEOCAPTURE_SOUND_SOURCE"), cppstring());
        if (nChosen < 0)
            return kChoiceCancelled;
        nTaken = static_cast<uint64_t>(nChosen);
    }
    m_pConfiguration->SetCurrentAudioCaptureDevice(vInputs[nTaken]);
    pName->assign(vInputs[nTaken]);
    return kChoiceTaken;
}

void GVideoCaptureDlg::GetControlValues()
{
    if (m_pDialogController == nullptr)
        return;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, &m_bCloseWindowAfterPhoto);
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, &m_bAutoArrangeAfterPhoto);
}

// The order matters: the checkbox goes into the member, the member into *m_pOptions, and only then
// are the preferences updated, because they are copied from *m_pOptions.
void GVideoCaptureDlg::OnCloseWindowAfterPhoto()
{
    if (m_pDialogController != nullptr)
        GDialogs::OSGetButtonValue(m_pDialogController, IDC_VIDEOCAPTURE_CLOSE_WINDOW_CHECK, &m_bCloseWindowAfterPhoto);
    if (m_pOptions != nullptr)
        m_pOptions->bCloseWindowAfterPhoto = m_bCloseWindowAfterPhoto;
    UpdateVideoCapturePreferences();
}

void GVideoCaptureDlg::OnAutoArrangeAfterPhoto()
{
    if (m_pDialogController != nullptr)
        GDialogs::OSGetButtonValue(m_pDialogController, IDC_VIDEOCAPTURE_AUTO_ARRANGE_CHECK, &m_bAutoArrangeAfterPhoto);
    if (m_pOptions != nullptr)
        m_pOptions->bAutoArrangeAfterPhoto = m_bAutoArrangeAfterPhoto;
    UpdateVideoCapturePreferences();
}

void GVideoCaptureDlg::OnOptions()
{
    // Off while a settings dialog is open and on again at the end. An early return added in
    // between would leave it off.
    m_bPulseEnabled = false;
    if (m_eWindowMode == kVidCapWindowModeNormal)
    {
        // Checkbox values are fetched first so that the options record handed to the dialog is up
        // to date.
        GetControlValues();
        SVideoCaptureDlgSetOptionValues(m_pOptions);
        if (m_pOptions != nullptr && GDialogs::OSVideoCaptureOptionsDialog(m_pOptions))
        {
            // Members take over the edited values only after the dialog is accepted. This has to
            // precede the choice of state, which depends on the m_bTimeLapseMode just read.
            SVideoCaptureDlgGetOptionValues(*m_pOptions);
            UpdateVideoCapturePreferences();
            const EVideoCaptureState eNext = m_bTimeLapseMode ? kVideoCaptureState5 : kVideoCaptureState6;
            if (m_StateMachine.IsTransitionAllowed(eNext))
                m_StateMachine.ChangeState(eNext);
        }
        RefreshUI();
    }
    else if (m_pControl && m_pControl->IsInitialized())
    {
        m_pControl->VideoSettingsDialog();
    }
    m_bPulseEnabled = true;
}

void GVideoCaptureDlg::OnStartStopCaptureButton()
{
    GReplayWindow* pReplay = GApplicationServices::Get().GetReplayWindow();
    GUtils::AssertPreamble(pReplay != nullptr, __FILE__, __func__, __LINE__, L"");
    const EVideoCaptureState eNext = m_bTimeLapseMode ? kVideoCaptureState7 : kVideoCaptureState8;
    if (m_StateMachine.IsTransitionAllowed(eNext) && m_pOptions != nullptr && m_pOptions->bStartCollectionOnCapture &&
        pReplay != nullptr && pReplay->IsReplaying())
        GUtils::MessageBox(Text(L"IDSX_VIDEO_CAPTURE_NOT_DURING_REPLAY"));
    else
        GUtils::MessageBox(Text(L"IDSX_VIDEO_CAPTURE_TROUBLE_STARTINGMOVIE"));
    RefreshUI();
}

bool GVideoCaptureDlg::StartVideoCaptureWithDataCollection(unsigned long nDataSetID, uint32_t nTimeStamp,
                                                           double fLatency)
{
    m_nCollectionDataSetID = nDataSetID;
    m_nCollectionTimeStamp = nTimeStamp;
    m_fDataSourceLatency = fLatency;
    m_bCaptureWithCollectionPending = true;
    GUtils::MessageBox(Text(L"IDSX_VIDEO_CAPTURE_TROUBLE_STARTINGMOVIE"));
    RefreshUI();
    return true;
}

// Returns an empty GFileRef when the folder cannot be had or no file can be claimed in it; the
// folder error is also traced.
GFileRef GVideoCaptureDlg::MakeGrabImageFilePath()
{
    cppstring sError;
    const cppstring sFolder = OSCaptureFolder(&sError);
    if (sFolder.empty())
    {
        GUtils::Trace(L"Failed to create folder " + sError, __FILE__, __func__, __LINE__);
        return GFileRef();
    }
    const cppstring sPath = OSClaimCaptureFile(sFolder, Text(L"IDSX_VIDEO_CAPTURE_GRAB_IMAGE"),
                                               Text(L"IDSX_VIDEOCAPTURE_GRAB_IMAGE_EXTENSION"));
    return sPath.empty() ? GFileRef() : GFileRef(sPath);
}

GFileRef GVideoCaptureDlg::GetNewFileRef()
{
    cppstring sError;
    const cppstring sFolder = OSCaptureFolder(&sError);
    if (sFolder.empty())
    {
        GUtils::Trace(L"Failed to create folder " + sError, __FILE__, __func__, __LINE__);
        return GFileRef();
    }
    const cppstring sExtension = Text(L"IDSX_VIDEOCAPTURE_MOVIE_EXTENSION_MAC");
    const cppstring sName =
        MakeMovieFileName(GTextUtils::CleanUpStringForFilename(m_sMovieBaseName),
                          GTextUtils::CleanUpStringForFilename(GTimeUtils::OSGetCurrentStdDateTimeText()), sExtension);
    // The claim takes name and extension separately, so the extension is cut off again after it
    // has counted towards the length limit. A name of 30 with an extension of 4 passes on the
    // first 26 characters. The subtraction cannot wrap, as MakeMovieFileName ends its result with
    // the extension.
    const cppstring sPath =
        OSClaimCaptureFile(sFolder, cppstring(sName.substr(0, sName.size() - sExtension.size())), sExtension);
    return sPath.empty() ? GFileRef() : GFileRef(sPath);
}

// Called through m_pCallback with the result the control filled in. Records the movie, corrects
// the file's length, moves the state machine out of capturing and, if wanted, adds the movie.
void GVideoCaptureDlg::CaptureDone(VideoCaptureResult& result)
{
    m_MovieCreation.fCameraLatency = m_fCameraLatency;
    m_MovieCreation.fDataSourceLatency = m_fDataSourceLatency;
    m_sLastMoviePath = m_MovieCreation.sMoviePath;
    m_bMovieCaptured = true;
    // For time lapse the configured duration is used in place of the clock times. Otherwise the
    // elapsed milliseconds are cut to whole seconds, so 12900 gives 12.
    const uint64_t nSeconds =
        result.nKind == 1
            ? static_cast<uint64_t>(GTimeUtils::ConvertTimeToSeconds(m_fCaptureDuration, m_eCaptureDurationUnits))
            : (result.nEndMilliseconds - result.nStartMilliseconds) / 1000;
    OSFixAVIHeader(nSeconds);
    if (m_bRemoveWhiteFrames && !m_MovieCreation.bTimeLapse)
        OSFixDuration(static_cast<double>(nSeconds));
    // State 8 returns to 6, the ready state for normal capture; any other state goes to 5, the one
    // for time lapse.
    const EVideoCaptureState eNext =
        m_StateMachine.m_eCurrentState == kVideoCaptureState8 ? kVideoCaptureState6 : kVideoCaptureState5;
    if (m_StateMachine.IsTransitionAllowed(eNext))
        m_StateMachine.ChangeState(eNext);
    m_bCaptureWithCollectionPending = false;
    if (m_bAddMovieAfterCapture)
    {
        OnAddMovie();
        RefreshUI();
    }
}

void GVideoCaptureDlg::ResetVideoConfiguration()
{
    m_pConfiguration = std::make_unique<VideoConfiguration>(true);
}

// Stops whichever capture the state says is running, and does so before the control is shut down.
// A control that was never initialised is left alone.
void GVideoCaptureDlg::DeinitializeVideoCapture()
{
    if (m_pControl && m_pControl->IsInitialized())
    {
        if (m_StateMachine.m_eCurrentState == kVideoCaptureState8)
            m_pControl->StopCapture();
        else if (m_StateMachine.m_eCurrentState == kVideoCaptureState7)
            m_pControl->StopTimeLapseCapture();
        m_pControl->DeInitialize();
    }
    // Set directly, without ChangeState, so the return to state 0 does not depend on an allowed
    // transition.
    m_StateMachine.m_eCurrentState = kVideoCaptureState0;
}

// Picks the stop call by the control's own mode, unlike DeinitializeVideoCapture, which goes by
// the state machine.
void GVideoCaptureDlg::OnDestroy()
{
    if (m_pControl && m_pControl->IsInitialized())
    {
        if (m_pControl->Mode() == VideoCaptureControl::kModeTimeLapse)
            m_pControl->StopTimeLapseCapture();
        else
            m_pControl->StopCapture();
        m_pControl->DeInitialize();
    }
    // The control is released before the callback that points back to this dialog. Methods that
    // test these pointers, such as GetCameraName, then find null and report kChoiceNone.
    m_pControl.reset();
    m_pConfiguration.reset();
    m_pCallback.reset();
}

void GVideoCaptureDlg::UpdateDialogTitle()
{
    if (m_pDialogController != nullptr)
        GDialogs::OSSetDialogTitle(m_pDialogController, Text(L"IDSX_VIDEOCAPTURE_TITLE"));
}

void GVideoCaptureDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageVideoCapture);
}
