// The camera capture window's rules that need no window: sizes, the controls' table, the requested
// duration, the status lines and the capture files' names.
#include "Platform/Capture/MCCaptureController.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/StClassicNumbers.h"
#include "Collection/GCollectionRecord.h"
#include "Objects/GApplicationServices.h"
#include "Video/GVideoCaptureDlg.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace
{
// Tested in single precision, as the sizes have always been.
bool IsWhole(double f)
{
    // A fraction too small for float is lost here, so 1080.00001 passes as whole while 67.5 does
    // not. NaN compares unequal to itself and so fails.
    const float fSingle = static_cast<float>(f);
    return std::nearbyint(fSingle) == fSingle;
}

// The format must take exactly two doubles. Text beyond 255 bytes is cut, which would also lose a
// closing newline.
std::string Printf(const char* pFormat, double fFirst, double fSecond)
{
    char buffer[256];
    const StClassicNumbers classic;
    std::snprintf(buffer, sizeof buffer, pFormat, fFirst, fSecond);
    return buffer;
}
} // namespace

// 1920 x 1080 gives 240 x 135, 480 x 270, 960 x 540 and 1920 x 1080; the next half, 120 x 67.5,
// ends the loop. A display size that fails the test itself gives an empty list.
std::vector<SCameraSize> MCCaptureController::generateSizesForCamera(SCameraSize displaySize)
{
    std::vector<SCameraSize> vSizes;
    double w = displaySize.m_fWidth;
    double h = displaySize.m_fHeight;
    while (IsWhole(h) && IsWhole(w) && h >= 120 && w >= 160)
    {
        // Each size is half the one before, so inserting at the front keeps the list ascending
        // without a sort.
        vSizes.insert(vSizes.begin(), SCameraSize{w, h});
        w /= 2;
        h /= 2;
    }
    return vSizes;
}

SCaptureWindowRow MCCaptureController::rowForState(bool bPrepping, int32_t nState, bool bGel,
                                                   bool bVideoCompression, bool bAudioCompression)
{
    using C = ECaptureControl;
    const auto onOff = [](bool b) { return b ? C::kOn : C::kOff; };
    SCaptureWindowRow row;
    // Sets the nine controls but neither the options button's visibility nor the title. It
    // overwrites all nine, so a branch must call it before setting its exceptions.
    const auto all = [&row](C e)
    {
        row.m_eCaptureButton = row.m_eCameraMenu = row.m_eVideoCompression = row.m_eAudioInput =
            row.m_eAudioCompression = row.m_eTakePhotoButton = row.m_eOptionsButton = row.m_eResolutionMenu =
                row.m_eTypeRadios = e;
    };
    // Preparation is tested first and so hides whatever state the operation is in.
    if (bPrepping)
    {
        all(C::kOff);
        row.m_sStatusWord = L"Preparing Camera... Please wait.";
    }
    else if (nState == 2 && bGel)
    {
        all(C::kOff);
        row.m_eCaptureButton = row.m_eCameraMenu = row.m_eTakePhotoButton = row.m_eResolutionMenu = C::kOn;
        // Takes back the kOff from the call above: in gel mode the button is hidden, not disabled.
        row.m_eOptionsButton = C::kUnchanged;
        row.m_eOptionsShown = C::kOff;
        row.m_eCaptureTitle = SCaptureWindowRow::ETitle::kStart;
        row.m_sStatusWord = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_STATUS_INIT");
    }
    else if (nState == 2)
    {
        all(C::kOn);
        row.m_eVideoCompression = onOff(bVideoCompression);
        row.m_eAudioCompression = onOff(bAudioCompression);
        row.m_eOptionsShown = C::kOn;
        row.m_eCaptureTitle = SCaptureWindowRow::ETitle::kStart;
        row.m_sStatusWord = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_STATUS_INIT");
    }
    else if (nState == 3)
    {
        // Only the capture button stays usable, now as the stop button. Gel mode is not looked at,
        // so an options button hidden earlier stays hidden.
        all(C::kOff);
        row.m_eCaptureButton = C::kOn;
        row.m_eCaptureTitle = SCaptureWindowRow::ETitle::kStop;
        row.m_sStatusWord = QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_STATUS_CAPTURE");
    }
    else if (nState == 1)
    {
        all(C::kOff);
        row.m_sStatusWord = L"Switching in Camera... Please wait.";
    }
    // Any other state, -1 included, arrives here with every control unchanged and an empty status
    // word.
    return row;
}

double MCCaptureController::requestedDurationSeconds(const SVideoCaptureDlgOptions& options)
{
    double fSeconds = GTimeUtils::ConvertTimeToSeconds(options.fCaptureDuration, options.eCaptureDurationUnits);
    if (options.bStartCollectionOnCapture)
    {
        // Without a manager or a record the dialog's duration stands. A record's duration replaces
        // it before the check below, so a record holding 0 gives 2.0, not the dialog's value.
        ZIDIBrain* pManager = DevUZABrain(false);
        if (const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr)
            fSeconds = pRecord->m_fMaxDuration;
    }
    // A duration that is no positive number gives the shortest capture.
    return std::isfinite(fSeconds) && fSeconds > 0 ? fSeconds : 2.0;
}

std::string MCCaptureController::composeStatusText(const SStatusParts& parts)
{
    std::string sText = "Status: " + GTextUtils::ConvertUTF16WideStringToUTF8String(parts.m_sStatusWord) + "\n";
    // A missing summary drops its whole line, while one that is present but empty still prints its
    // label.
    if (parts.m_sVideoSummary)
        sText += "Video: " + *parts.m_sVideoSummary + "\n";
    if (parts.m_sAudioSummary)
        sText += "Audio: " + *parts.m_sAudioSummary + "\n";
    if (parts.m_bCamera)
    {
        const SCameraSize requested = parts.m_RequestedSize;
        const SCameraSize current = parts.m_CurrentResolution;
        sText += Printf("Requested Resolution: %0.0f x %0.0f.\n", requested.m_fWidth, requested.m_fHeight);
        // A current resolution of 0 x 0 counts as not known and adds no line. With 1280 x 720
        // requested, a current 640 x 480 adds one and 1280 x 720 does not.
        if ((current.m_fWidth != 0 || current.m_fHeight != 0) &&
            (current.m_fWidth != requested.m_fWidth || current.m_fHeight != requested.m_fHeight))
            sText += Printf("Actual Video Resolution: %0.0f x %0.0f (this may differ because of video compression "
                            "settings or limitations of the camera hardware)\n",
                            current.m_fWidth, current.m_fHeight);
    }
    return sText;
}

std::string MCCaptureController::claimCaptureFile(const std::string& sFolder, const std::string& sBase,
                                                  const std::string& sDate, const std::string& sExtension,
                                                  int32_t* pCounter)
{
    while (*pCounter < kMaxFileCounter)
    {
        char counter[16];
        std::snprintf(counter, sizeof counter, "_%02d", static_cast<int>(*pCounter));
        // The folder is joined as given, so it must end with its separator. Counter 0 adds no
        // suffix, 1 adds "_01" and 100 adds "_100".
        const std::string sPath =
            sFolder + sBase + "_" + sDate + (*pCounter == 0 ? std::string() : std::string(counter)) + sExtension;
        // Moves on before the outcome is known, so the caller's next claim starts past this name
        // even after a success.
        ++*pCounter;
        // O_EXCL makes the test for a free name and its creation one step, so two claims can't
        // both get the same file. A link at that path counts as taken.
        const int fd = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::close(fd);
            // The empty file stays on disk to hold the name; the caller gets only its path, with
            // no open descriptor.
            return sPath;
        }
        // Other errors, such as a missing folder, would most likely hit the next names too, so the
        // search ends at once.
        if (errno != EEXIST)
            return std::string();
    }
    // The counter is not reset here, so once it reaches the limit further calls return empty
    // without trying a name.
    return std::string();
}
