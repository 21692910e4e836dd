#include "Video/GUIQuickTime.h"

#include "App/GApplicationBrain.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/GDialogs.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Video/GVideoAnalysis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

GUIQuickTime::GUIQuickTime(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIQuickTime::~GUIQuickTime() = default;

void GUIQuickTime::WriteToVODEStream(std::wostream* pOut)
{
    smCopiedFiles.clear();
    WriteBaseElement(pOut, m_eStdType == kStdObjectTypePageQTMovie ? kTagPageMovie : kTagPagePicture);
}

int64_t GUIQuickTime::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kMathConstantsChanged)
        TakeRotationFromParameter();
    if (eMessage == GMsg::kDocumentAboutToBeSaved)
    {
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No document file");
        if (pData != nullptr)
            CopyMediaBesideDocument(*static_cast<const GFileRef*>(pData));
        return 0;
    }
    if (eMessage != GMsg::kSetUpNewObject && eMessage != GMsg::kSetUpNewObjectFromFile)
        return GUIObject::Message(eMessage, pData);
    if (pData != nullptr)
    {
        m_sFilePath = *static_cast<const cppstring*>(pData);
        return 0;
    }
    if (eMessage == GMsg::kSetUpNewObjectFromFile)
        return -1;
    const std::optional<cppstring> chosen = GPanelResponder::RunPanel(SPanelRequest{});
    if (!chosen)
        return -1;
    m_sFilePath = *chosen;
    return 0;
}

SGUIQTPictureDlgOptions GUIQuickTime::GetSGUIQTPictureDlgOptions() const
{
    SGUIQTPictureDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_bHasVideoAnalysis = m_bHasVideoAnalysis;
    options.m_nVideoAnalysisKind = m_bHasVideoAnalysis ? m_nVideoAnalysisKind : -1;
    return options;
}

void GUIQuickTime::SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options)
{
    BeginSettingOptions();
    if (options.m_bFileNameKnown)
        m_sFilePath = options.m_sFileName;
    if (options.m_nVideoAnalysisKind != -1)
        m_nVideoAnalysisKind = options.m_nVideoAnalysisKind;
    EndSettingOptions();
}

SGUIQTMovieDlgOptions GUIQuickTime::GetSGUIQTMovieDlgOptions() const
{
    SGUIQTMovieDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_fPlaybackRate = m_fPlaybackRate;
    options.m_nFrameAdvanceInterval = static_cast<uint32_t>(std::max(m_nFrameAdvanceInterval, int32_t(1)));
    return options;
}

void GUIQuickTime::SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options)
{
    BeginSettingOptions();
    if (options.m_bFileNameKnown)
        m_sFilePath = options.m_sFileName;
    if (options.m_bPlaybackRateKnown)
        m_fPlaybackRate = options.m_fPlaybackRate;
    m_nFrameAdvanceInterval = static_cast<int32_t>(options.m_nFrameAdvanceInterval);
    EndSettingOptions();
}

void GUIQuickTime::DisplayMovieLoadErrorMessage(long nError, const char* /*pFile*/, const char* /*pFunction*/,
                                                unsigned /*nLine*/)
{
    constexpr long kFileNotFound = -2042;
    const cppstring sFirst = QBXResourceStrings::StringValueForKey(
        nError == kFileNotFound ? L"IDSX_IMAGE_FILENOTFOUND" : L"IDSX_MOVIE_LOAD_FILE");
    const cppstring sSecond = nError == kFileNotFound
                                  ? cppstring()
                                  : QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_FORMAT_UNSUPPORTED");
    cppstring sMessage = QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_LOAD_LONG_ADVICE_MESSAGE");
    sMessage = GTextUtils::StringReplace(sMessage, L"%s0", sFirst);
    sMessage = GTextUtils::StringReplace(sMessage, L"%s1", GTextUtils::LongToCPPString(nError));
    sMessage = GTextUtils::StringReplace(sMessage, L"%s2", sSecond);
    GUtils::MessageBox(sMessage);
}

void GUIQuickTime::AddLinkedAnimatedMeterID(uint64_t nID)
{
    if (!IsLinkedAnimatedMeterID(nID))
        m_vLinkedAnimatedMeterIDs.push_back(nID);
}

void GUIQuickTime::RemoveLinkedAnimatedMeterID(uint64_t nID)
{
    std::erase(m_vLinkedAnimatedMeterIDs, nID);
}

bool GUIQuickTime::IsLinkedAnimatedMeterID(uint64_t nID) const
{
    return std::find(m_vLinkedAnimatedMeterIDs.begin(), m_vLinkedAnimatedMeterIDs.end(), nID) !=
           m_vLinkedAnimatedMeterIDs.end();
}

// ---- The image and its photo distances

GRealRect GUIQuickTime::GetMovieRect() const
{
    const auto area = m_ElementAreas.find(kGXE_PictureContent);
    if (area != m_ElementAreas.end() && area->second.m_Rect.Width() > 0 && area->second.m_Rect.Height() > 0)
        return area->second.m_Rect;
    const GRealRect bounds = GetXBounds();
    return GRealRect(0, 0, bounds.Width(), bounds.Height());
}

// ---- What the video analysis asks

SRealPoint GUIQuickTime::GetContentOffset() const
{
    const GRealRect content = GetMovieRect();
    return SRealPoint{content.left, content.top};
}

long GUIQuickTime::GetCellIndex(unsigned long nColumnID, double fTime) const
{
    GApplicationBrain* pApp = GetAppBrain();
    const GColumn* pColumn =
        pApp != nullptr && pApp->m_pDataWorld != nullptr ? pApp->m_pDataWorld->GetColumn(nColumnID) : nullptr;
    if (pColumn == nullptr)
        return -1;
    const double fTolerance = 0.001 / GetEffectiveMovieFPS();
    for (std::size_t i = 0; i < pColumn->GetNumCells(); ++i)
    {
        // Struck and invalid numbers count too; a cell without a number has no time to match.
        double fValue = 0.0;
        if (pColumn->GetValidCellValue(i, &fValue, false) && GUtils::RealEquivalence(fTolerance, fValue, fTime))
            return static_cast<long>(i);
    }
    return -1;
}

namespace
{
std::filesystem::path NativePath(const cppstring& sPath)
{
    return std::filesystem::path(GCodecvtUTF8::WideToFileName(sPath));
}

// Whether the two files hold the same bytes: an earlier copy of the source counts as the source.
bool SameContents(const cppstring& sA, const cppstring& sB)
{
    std::error_code error;
    const auto nSize = std::filesystem::file_size(NativePath(sA), error);
    if (error || nSize != std::filesystem::file_size(NativePath(sB), error) || error)
        return false;
    std::ifstream a(NativePath(sA), std::ios::binary);
    std::ifstream b(NativePath(sB), std::ios::binary);
    if (!a || !b)
        return false;
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}
} // namespace

void GUIQuickTime::CopyMediaBesideDocument(const GFileRef& document)
{
    // A document without a folder has nowhere to put a copy.
    if (m_sFilePath.empty() || document.GetFileFolder().empty())
        return;
    const GDocument::EFileSaveContext eContext = GDocument::GetCurrentSaveContext();
    if (eContext == GDocument::kSaveContextAutoSave)
        return;
    const GFileRef source(m_sFilePath);
    GFileRef destination(document.GetFileFolder() + source.GetFileName());
    if (source.GetFileFolder() == destination.GetFileFolder())
        return;

    const auto copied = smCopiedFiles.find(m_sFilePath);
    if (copied != smCopiedFiles.end() && GFileRef(copied->second).OSIsFileExists())
        destination.Assign(copied->second);
    else
    {
        const bool bTakenInThisSave =
            std::any_of(smCopiedFiles.begin(), smCopiedFiles.end(),
                        [&](const auto& entry) { return entry.second == destination.GetFilePath(); });
        const bool bTakenOnDisk = destination.OSIsFileExists();
        if (bTakenInThisSave || (bTakenOnDisk && !SameContents(source.GetFilePath(), destination.GetFilePath())))
            destination = GFileRef::GetUniqueFileRef(destination.GetFilePath());
        if (!destination.OSIsFileExists() && !source.OSCopyFile(&destination))
        {
            cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_CANT_COPY_QT_FILE");
            sText = GTextUtils::StringReplace(sText, QBXResourceStrings::StringValueForKey(L"IDSX_CANT_COPY_QT_FILE_SUB"),
                                              destination.GetFilePath());
            GUtils::MessageBox(sText);
            return;
        }
        smCopiedFiles[m_sFilePath] = destination.GetFilePath();
    }
    if (eContext != GDocument::kSaveContextHandheldTransfer)
        m_sFilePath = destination.GetFilePath();
}
