#include "Video/GVideoCaptureOptionsDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "Video/GVideoCaptureDlg.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr EHelpPage kHelpPageVideoCaptureOptions = static_cast<EHelpPage>(69);

const GControlID IDC_MOVIE_NAME = ControlIDForOutlet("mVideocaptureOptsMovieName");
const GControlID IDC_DURATION = ControlIDForOutlet("mVideocaptureOptsCaptureDuration");
const GControlID IDC_DURATION_UNITS = ControlIDForOutlet("mVideocaptureOptsDurationUnits");
const GControlID IDC_DURATION_LABEL = ControlIDForOutlet("mVideocaptureOptsDurationLabel");
const GControlID IDC_TIME_LAPSE = ControlIDForOutlet("mVideocaptureOptsTimeLapseMode");
const GControlID IDC_INTERVAL = ControlIDForOutlet("mVideocaptureOptsCaptureInterval");
const GControlID IDC_INTERVAL_UNITS = ControlIDForOutlet("mVideocaptureOptsCaptureIntervalUnits");
const GControlID IDC_INTERVAL_LABEL = ControlIDForOutlet("mVideocaptureOptsCaptureIntervalLabel");
const GControlID IDC_INTERVAL_PER_LABEL = ControlIDForOutlet("mVideocaptureOptsIntervalPerUntisLabel");
const GControlID IDC_ON_CAPTURE = ControlIDForOutlet("mVideocaptureOptsStartcollectionOncapture");
const GControlID IDC_STAND_ALONE = ControlIDForOutlet("mVideocaptureOptsStartcollectionStandAlone");
const GControlID IDC_COLLECTION_TIME = ControlIDForOutlet("mVideocaptureOptsDatacollectionTime");
const GControlID IDC_COLLECTION_TIME_LABEL = ControlIDForOutlet("mVideocaptureOptsDatacollectionTimeLabel");
const GControlID IDC_COLLECTION_SAMPLES = ControlIDForOutlet("mVideocaptureOptsDatacollectionSamples");
const GControlID IDC_COLLECTION_SAMPLES_LABEL = ControlIDForOutlet("mVideocaptureOptsDatacollectionSamplesLabel");
const GControlID IDC_ESTIMATE = ControlIDForOutlet("mVideocaptureOptsEstimatedFileSize");
const GControlID IDC_HINTS = ControlIDForOutlet("mVideocaptureOptsHints");
const GControlID IDC_PIC_ONLY = ControlIDForOutlet("mVideocaptureOptsPhototypePiconly");
const GControlID IDC_STANDARD = ControlIDForOutlet("mVideocaptureOptsPhototypeStandardanalysis");
const GControlID IDC_GEL = ControlIDForOutlet("mVideocaptureOptsPhototypeGelanalysis");
const GControlID IDC_CAMERA_SETTINGS = ControlIDForOutlet("mVideocaptureOptsCameraSettings");

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The collection the capture follows; a default one when there is no acquisition manager.
const GCollectionRecord& CollectionRecord()
{
    static const GCollectionRecord defaults;
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    return pRecord != nullptr ? *pRecord : defaults;
}

cppstring Formatted(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

std::vector<cppstring> ResourceRun(const wchar_t* pFirst, const wchar_t* pLast)
{
    std::vector<cppstring> vTexts;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirst);
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(pLast);
    for (uint64_t n = nFirst; n < nLast; ++n)
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
    return vTexts;
}
} // namespace

GVideoCaptureOptionsDlg::GVideoCaptureOptionsDlg()
    : m_vCollectionGroup{IDC_ON_CAPTURE, IDC_STAND_ALONE}, m_vPhotoGroup{IDC_STANDARD, IDC_GEL, IDC_PIC_ONLY}
{
}

void GVideoCaptureOptionsDlg::Initialize(GControlHost* pDialog, SVideoCaptureDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__, L"");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    SVideoCaptureDlgOptions& r = *pRecord;
    GDialogs::OSSetButtonValue(pDialog, IDC_ON_CAPTURE, r.bStartCollectionOnCapture);
    GDialogs::OSSetButtonValue(pDialog, IDC_STAND_ALONE, !r.bStartCollectionOnCapture);

    const std::vector<cppstring> vUnits = GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitSeconds);
    GDialogs::OSSetStrings(pDialog, IDC_DURATION_UNITS, vUnits, cppstring(), -1, false);
    GDialogs::OSSetButtonValue(pDialog, IDC_TIME_LAPSE, r.bTimeLapseMode);
    GDialogs::OSSetStrings(pDialog, IDC_INTERVAL_UNITS, vUnits, cppstring(), -1, false);
    GDialogs::OSSetSelection(pDialog, IDC_INTERVAL_UNITS, static_cast<int32_t>(r.eCaptureIntervalUnits) - 1, false);
    GDialogs::OSSetControlText(pDialog, IDC_HINTS, Text(L"IDSX_VIDEOCAPTURE_HINTS"));

    LoadCaptureIntervalOptions();

    const GCollectionRecord& collection = CollectionRecord();
    const ETimeUnit eUnit = collection.m_eTimeUnit;
    const double fMinimum = GVideoCaptureDlg::GetMinimumDuration();
    cppstring sCollectionTime;
    if (fMinimum <= collection.m_fMaxDuration)
        sCollectionTime = GTimeUtils::GetStringForTimeInUnitsFromSeconds(collection.m_fMaxDuration, eUnit, false, true);
    else
        sCollectionTime =
            GTimeUtils::GetStringForTimeInUnitsFromSeconds(collection.m_fMaxDuration, eUnit, true, true) +
            GTextUtils::StringReplace(
                Text(L"IDSX_VIDEOCAPTURE_DURATION_FOR_SYNC"), Text(L"IDSX_VIDEOCAPTURE_DURATION_FOR_SYNC_SUB"),
                GTimeUtils::GetStringForTimeInUnitsFromSeconds(fMinimum, kTimeUnitSeconds, false, true));
    GDialogs::OSSetControlText(pDialog, IDC_COLLECTION_TIME, sCollectionTime);
    const cppstring sSamples =
        Formatted(GTimeUtils::ConvertSecondsToTime(collection.m_fDeltaT, eUnit)) + L" " +
        GTextUtils::StringReplace(Text(L"IDSX_UNITS_PER_SAMPLE"), Text(L"IDSX_UNITS_PER_SAMPLE_SUB"),
                                  GTimeUtils::GetStringFromTimeUnit(eUnit, false, true));
    GDialogs::OSSetControlText(pDialog, IDC_COLLECTION_SAMPLES, sSamples);

    GDialogs::OSSetControlText(pDialog, IDC_DURATION, Formatted(r.fCaptureDuration));
    GDialogs::OSSetSelection(pDialog, IDC_DURATION_UNITS, static_cast<int32_t>(r.eCaptureDurationUnits) - 1, false);

    EnableIntervalControls();
    EnableDurationControls();
    UpdateEstimatedFileSize();

    GDialogs::OSSetControlText(pDialog, IDC_MOVIE_NAME, r.sMovieBaseName);
    GDialogs::OSSetButtonValue(pDialog, IDC_PIC_ONLY, r.eTakePhotoType == -1);
    GDialogs::OSSetButtonValue(pDialog, IDC_STANDARD, r.eTakePhotoType == 0);
    GDialogs::OSSetButtonValue(pDialog, IDC_GEL, r.eTakePhotoType == 1);
    GDialogs::OSEnableControl(pDialog, IDC_CAMERA_SETTINGS, r.bCameraSettingsEnabled);
}

void GVideoCaptureOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    using THandler = void (GVideoCaptureOptionsDlg::*)();
    const std::pair<GControlID, THandler> handlers[] = {
        {IDC_DURATION, &GVideoCaptureOptionsDlg::OnCaptureDuration},
        {IDC_DURATION_UNITS, &GVideoCaptureOptionsDlg::OnCaptureDurationUnits},
        {IDC_TIME_LAPSE, &GVideoCaptureOptionsDlg::OnTimeLapseMode},
        {IDC_INTERVAL, &GVideoCaptureOptionsDlg::OnEditCaptureInterval},
        {IDC_INTERVAL_UNITS, &GVideoCaptureOptionsDlg::OnEditCaptureIntervalUnits},
        {IDC_ON_CAPTURE, &GVideoCaptureOptionsDlg::OnStartCollectionOnCapture},
        {IDC_STAND_ALONE, &GVideoCaptureOptionsDlg::OnStartCollectionStandAlone},
        {IDC_PIC_ONLY, &GVideoCaptureOptionsDlg::OnPhotoTypePicOnly},
        {IDC_STANDARD, &GVideoCaptureOptionsDlg::OnPhotoTypeStandardAnalysis},
        {IDC_GEL, &GVideoCaptureOptionsDlg::OnPhotoTypeGelAnalysis},
        {IDC_CAMERA_SETTINGS, &GVideoCaptureOptionsDlg::OnVideoSettings},
    };
    for (const auto& [nID, handler] : handlers)
    {
        if (sOutlet == OutletNameForControlID(nID))
        {
            (this->*handler)();
            return;
        }
    }
}

void GVideoCaptureOptionsDlg::OnCaptureDuration()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_DURATION, &sText);
    m_pRecord->fCaptureDuration = GDialogs::GetInterpretedRealNumber(sText, true, true);
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnCaptureDurationUnits()
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_DURATION_UNITS, &nIndex, false);
    m_pRecord->eCaptureDurationUnits = static_cast<ETimeUnit>(nIndex + 1);
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnTimeLapseMode()
{
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_TIME_LAPSE, &m_pRecord->bTimeLapseMode);
    EnableIntervalControls();
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnEditCaptureInterval()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_INTERVAL, &sText);
    m_pRecord->fCaptureInterval = GDialogs::GetInterpretedRealNumber(sText, true, true);
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnEditCaptureIntervalUnits()
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_INTERVAL_UNITS, &nIndex, false);
    m_pRecord->eCaptureIntervalUnits = static_cast<ETimeUnit>(nIndex + 1);
    LoadCaptureIntervalOptions();
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnCollectionRadio(GControlID nChosen)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vCollectionGroup, nChosen);
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_ON_CAPTURE, &m_pRecord->bStartCollectionOnCapture);
    EnableDurationControls();
    UpdateEstimatedFileSize();
}

void GVideoCaptureOptionsDlg::OnStartCollectionOnCapture()
{
    OnCollectionRadio(IDC_ON_CAPTURE);
}

void GVideoCaptureOptionsDlg::OnStartCollectionStandAlone()
{
    OnCollectionRadio(IDC_STAND_ALONE);
}

void GVideoCaptureOptionsDlg::OnPhotoRadio(GControlID nChosen, int32_t nType)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPhotoGroup, nChosen);
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nChosen, &bOn);
    if (bOn)
        m_pRecord->eTakePhotoType = nType;
}

void GVideoCaptureOptionsDlg::OnPhotoTypePicOnly()
{
    OnPhotoRadio(IDC_PIC_ONLY, -1);
}

void GVideoCaptureOptionsDlg::OnPhotoTypeStandardAnalysis()
{
    OnPhotoRadio(IDC_STANDARD, 0);
}

void GVideoCaptureOptionsDlg::OnPhotoTypeGelAnalysis()
{
    OnPhotoRadio(IDC_GEL, 1);
}

void GVideoCaptureOptionsDlg::OnVideoSettings()
{
    if (m_pRecord->pAlternateCameraSettings != nullptr)
    {
        m_pRecord->pAlternateCameraSettings->OpenCameraSettingsDialog();
        return;
    }
    if (m_pRecord->pVideoCaptureControl != nullptr && m_pRecord->pVideoCaptureControl->IsInitialized() &&
        m_pRecord->pVideoCaptureControl->VideoSettingsDialog() != 0)
        return;
    std::wstring sCompressor;
    if (m_pRecord->pVideoConfiguration != nullptr && m_pRecord->pVideoConfiguration->GetCurrentVideoCompressor(sCompressor) &&
        !sCompressor.empty() && sCompressor != GVideoCaptureDlg::OSGetDefaultCompressionString())
        GUtils::MessageBox(Text(L"IDSX_VIDEOCAPTURE_DIFFERENT_COMPRESSOR_SELECTED_WARNING"));
}

void GVideoCaptureOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageVideoCaptureOptions);
}

void GVideoCaptureOptionsDlg::LoadCaptureIntervalOptions()
{
    const cppstring sCurrent = Formatted(m_pRecord->fCaptureInterval);
    std::vector<cppstring> vPresets;
    switch (m_pRecord->eCaptureIntervalUnits)
    {
    case kTimeUnitSeconds:
        vPresets = ResourceRun(L"IDSX_VIDEOCAPTURE_SECOND_INTERVAL01", L"IDSX_VIDEOCAPTURE_SECOND_INTERVAL_LAST");
        break;
    case kTimeUnitMinutes:
        vPresets = ResourceRun(L"IDSX_VIDEOCAPTURE_MINUTE_INTERVAL01", L"IDSX_VIDEOCAPTURE_MINUTE_INTERVAL_LAST");
        break;
    case kTimeUnitHours:
        vPresets = ResourceRun(L"IDSX_VIDEOCAPTURE_HOUR_INTERVAL01", L"IDSX_VIDEOCAPTURE_HOUR_INTERVAL_LAST");
        break;
    default:
        break;
    }
    const auto found = std::find(vPresets.begin(), vPresets.end(), sCurrent);
    if (found != vPresets.end())
    {
        GDialogs::OSSetStrings(m_pDialogController, IDC_INTERVAL, vPresets, sCurrent,
                               static_cast<int32_t>(found - vPresets.begin()), false);
        return;
    }
    GDialogs::OSSetStrings(m_pDialogController, IDC_INTERVAL, vPresets, cppstring(), 0, false);
    GDialogs::OSSetSelection(m_pDialogController, IDC_INTERVAL, 0, false);
    OnEditCaptureInterval();
}

void GVideoCaptureOptionsDlg::EnableIntervalControls()
{
    const bool bOn = m_pRecord->bTimeLapseMode;
    for (const GControlID nID : {IDC_INTERVAL, IDC_INTERVAL_UNITS, IDC_INTERVAL_LABEL, IDC_INTERVAL_PER_LABEL})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
}

void GVideoCaptureOptionsDlg::EnableDurationControls()
{
    const bool bCollection = m_pRecord->bStartCollectionOnCapture;
    for (const GControlID nID : {IDC_DURATION, IDC_DURATION_UNITS, IDC_DURATION_LABEL})
        GDialogs::OSEnableControl(m_pDialogController, nID, !bCollection);
    for (const GControlID nID :
         {IDC_COLLECTION_TIME, IDC_COLLECTION_TIME_LABEL, IDC_COLLECTION_SAMPLES, IDC_COLLECTION_SAMPLES_LABEL})
        GDialogs::OSEnableControl(m_pDialogController, nID, bCollection);
}

void GVideoCaptureOptionsDlg::UpdateEstimatedFileSize()
{
    const SVideoCaptureDlgOptions& r = *m_pRecord;
    int64_t nRate = 0;
    if (r.bTimeLapseMode)
        m_fFrameInterval = GTimeUtils::ConvertTimeToSeconds(r.fCaptureInterval, r.eCaptureIntervalUnits);
    else if (r.pVideoConfiguration != nullptr && r.pVideoConfiguration->GetCurrentCaptureFrameRate(nRate) && nRate != 0)
        m_fFrameInterval = 1.0 / static_cast<double>(nRate);
    else
        m_fFrameInterval = 1.0 / 30.0;
    if (r.bStartCollectionOnCapture)
        m_fDuration = std::max(GVideoCaptureDlg::GetMinimumDuration(), CollectionRecord().m_fMaxDuration);
    else
        m_fDuration = GTimeUtils::ConvertTimeToSeconds(r.fCaptureDuration, r.eCaptureDurationUnits);
    VideoSize size;
    std::wstring sDevice;
    if (r.pVideoConfiguration != nullptr)
        r.pVideoConfiguration->GetCurrentVideoCaptureDevice(sDevice, size);
    m_fEstimate = GVideoCaptureDlg::EstimatedVideoSize(size, m_fDuration, m_fFrameInterval, false);
    GDialogs::OSSetControlText(m_pDialogController, IDC_ESTIMATE, GTextUtils::RealToFileSizeString(m_fEstimate, true));
}

void GVideoCaptureOptionsDlg::RefuseAndFocus(const cppstring& sMessage, GControlID nID)
{
    if (!sMessage.empty())
        GUtils::MessageBox(sMessage);
    // The interval is chosen from its presets, so only the duration has a text to select.
    if (nID == IDC_DURATION)
    {
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, nID, &sText);
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, nID, 0, static_cast<int32_t>(sText.size()));
    }
    GDialogs::OSSetFocus(m_pDialogController, nID);
}

bool GVideoCaptureOptionsDlg::OnOK()
{
    SVideoCaptureDlgOptions& r = *m_pRecord;
    const double fMinimum = GVideoCaptureDlg::GetMinimumDuration();
    if (!r.bStartCollectionOnCapture)
    {
        const double fSeconds = GTimeUtils::ConvertTimeToSeconds(r.fCaptureDuration, r.eCaptureDurationUnits);
        if (!std::isfinite(fSeconds) || fSeconds < fMinimum)
        {
            RefuseAndFocus(GTextUtils::StringReplace(Text(L"IDSX_VIDEO_CAPTURE_BAD_DURATION"),
                                                     Text(L"IDSX_VIDEO_CAPTURE_BAD_DURATION_SUB"),
                                                     GTextUtils::Size_tToCPPString(static_cast<uint64_t>(fMinimum))),
                           IDC_DURATION);
            return false;
        }
    }
    const double fThreshold =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEOCAPTURE_WARNING_THRESHHOLD_MD", 500.0);
    if (fThreshold < m_fEstimate / 1000.0 / 1000.0 &&
        !GUtils::YesNo(GTextUtils::StringReplace(Text(L"IDSX_VIDEOCAPTURE_MOVIE_IS_LONG_WARNING"),
                                                 Text(L"IDSX_VIDEOCAPTURE_MOVIE_IS_LONG_WARNING_SUB"),
                                                 GTextUtils::RealToFileSizeString(m_fEstimate, true))))
    {
        RefuseAndFocus(cppstring(), IDC_DURATION);
        return false;
    }
    if (r.bTimeLapseMode)
    {
        const double fInterval = GTimeUtils::ConvertTimeToSeconds(r.fCaptureInterval, r.eCaptureIntervalUnits);
        const double fMinimumInterval =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_VIDEOCAPTURE_MIN_CAPTURE_INTERVAL", 0.0);
        if (!std::isfinite(fInterval) || fInterval < fMinimumInterval)
        {
            RefuseAndFocus(Text(L"IDSX_VIDEO_CAPTURE_BAD_CAPTURE_INTERVAL"), IDC_INTERVAL);
            return false;
        }
    }
    GDialogs::OSGetControlText(m_pDialogController, IDC_MOVIE_NAME, &r.sMovieBaseName);
    return true;
}
