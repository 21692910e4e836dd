/*
 * Shows a single image on a page and keeps the analysis points marked on it aligned with the
 * picture. XLoadImage is the shared core: it fills in the natural sizes and m_bFileFound, which
 * layout and drawing then read. Control reaches it from Message, through ReloadImage or
 * InsertPicture, and from SetSGUIQTPictureDlgOptions. The image must be loaded before the areas
 * are laid out, and laid out before its rectangle is handed to the analysis on insertion. Drawing
 * repeats the layout, so a change of status or bounds shows at the next draw.
 */
#include "Video/GUIQuickTimePicture.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXBitmap.h"
#include "Pages/Types/GXColor.h"
#include "Video/GVideoAnalysis.h"
#include "Video/SPictureInsertion.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
constexpr double kfSystemPointsPerUnit = 72.0;
constexpr double kfDefaultMaxImageWidth = 800.0;

// The kinds of area the picture registers: the content and the two bars.
struct SPictureArea
{
    const wchar_t* m_pKey;
    int32_t m_nPriority;
    int32_t m_nCursor;
    int32_t m_nAction;
    bool m_bControl;
};
// Only the fixed properties stand here. The rectangles are filled in by ResizeElementAreas, and
// the numbers become the enum types in the constructor.
constexpr SPictureArea kPictureAreas[] = {
    {GUIQuickTime::kGXE_PictureContent, 2, 53, 9, false},
    {GUIQuickTimePicture::kGXE_PictureVAControl, 2, 53, 9, true},
    {GUIQuickTimePicture::kGXE_PictureTopControl, 2, 53, -2, true},
};

// Can be null, so the caller tests the result before using it.
GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}
} // namespace

GUIQuickTimePicture::GUIQuickTimePicture(GStdObject* pParent) : GUIQuickTime(kStdObjectTypePageQTPicture, pParent)
{
    // InitVAMembers sets this flag to false, which is why ResetVA has to set it again after the
    // base reset.
    m_pVideoAnalysis->m_bMultiplePointsPerFrame = true;
    for (const SPictureArea& entry : kPictureAreas)
    {
        GXElementArea area;
        area.m_nPriority = entry.m_nPriority;
        area.m_eCursorType = static_cast<ECursorType>(entry.m_nCursor);
        area.m_eAction = static_cast<EActionToTake>(entry.m_nAction);
        area.m_bControl = entry.m_bControl;
        m_ElementAreas[entry.m_pKey] = area;
    }
}

GUIQuickTimePicture::~GUIQuickTimePicture() = default;

void GUIQuickTimePicture::WriteToVODEStream(std::wostream* pOut)
{
    // A null stream or a cleared write flag writes nothing at all, not even an empty element.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIQuickTime::WriteToVODEStream(pOut);
}

bool GUIQuickTimePicture::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold is a local object, so it lasts until the base class has finished with the tag and
    // ends on every way out.
    StBroadcastHold hold(this);
    return GUIQuickTime::ProcessTag(reader, eTag);
}

void GUIQuickTimePicture::DebugTrace()
{
    GUIQuickTime::DebugTrace();
    GUtils::Trace(L"", nullptr, nullptr, 0);
}

double GUIQuickTimePicture::GetMinPixelWidthLogical()
{
    // The minimum is fixed in pixels and divided by the monitor's resolution, so its length on the
    // page shrinks as the resolution grows.
    return kMinPicturePixelWidth / GDrawing::gMonitorDPI;
}

double GUIQuickTimePicture::GetMinPixelHeightLogical()
{
    return kMinPicturePixelHeight / GDrawing::gMonitorDPI;
}

void GUIQuickTimePicture::ResetVA()
{
    GUIQuickTime::ResetVA();
    // Must follow the base call, which would otherwise have the last word on the flag.
    m_pVideoAnalysis->m_bMultiplePointsPerFrame = true;
}

cppstring GUIQuickTimePicture::GetCantFindFileErrorString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_PICTURE_CANTFINDIMAGE");
}

cppstring GUIQuickTimePicture::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_PICTURE");
}

void GUIQuickTimePicture::WriteOutTopControllerStatusTag(std::wostream* pOut)
{
    // Only the standard kind needs the pair of elements below; the other kinds are written by the
    // base class.
    if (GetVideoAnalysisKind() != kVideoAnalysisStandard)
    {
        GUIQuickTime::WriteOutTopControllerStatusTag(pOut);
        return;
    }
    // The standard kind hides the top bar from older readers and keeps its real status in the newer element.
    std::wostringstream status;
    // Formatted in a stream of its own, so format flags set on the output stream do not affect the
    // number.
    status << m_nTopControllerStatus;
    GFileIO::WriteStartTag(pOut, kTagQTTopMovieControllerVisible, false);
    *pOut << L"2";
    GFileIO::WriteEndTag(pOut, kTagQTTopMovieControllerVisible, false);
    GFileIO::WriteStartTag(pOut, kTagQTTopMovieControllerVisible_3_5, false);
    *pOut << status.str();
    GFileIO::WriteEndTag(pOut, kTagQTTopMovieControllerVisible_3_5, false);
}

// ---- The image

bool GUIQuickTimePicture::XLoadImage(long* /*pError*/, bool bEstablishBounds)
{
    // Set before the outcome is known. XDrawSelf uses it to tell an image that failed to load,
    // which shows the message, from one not tried yet, which draws nothing.
    m_bImageLoadAttempted = true;
    const GFileRef file = FindMediaFile();
    // A file found elsewhere re-points the picture; a missing one keeps the path it was saved with, so the
    // document still finds it once the file is back.
    if (file.OSIsFileExists())
        AdoptMediaFile(file);
    // The bitmap object is made even for a missing file, so the size reads below have an object to
    // ask.
    m_pImage = std::make_unique<GXBitmap>(file);
    // A file that is there but holds no readable image shows the same text as a missing one.
    m_bFileFound = file.OSIsFileExists() && m_pImage->m_nWidth > 0 && m_pImage->m_nHeight > 0;
    // The pixel counts stay those of the file even when the size on the page is reduced below, so
    // GetImageRectInContent still works from the file's own proportions.
    m_nNaturalPixelWidth = m_pImage->m_nWidth;
    m_nNaturalPixelHeight = m_pImage->m_nHeight;
    // Pixels become page units at 72 to the unit: 720 pixels give 10.0, whatever the monitor's
    // resolution.
    m_fNaturalWidth = static_cast<float>(m_nNaturalPixelWidth / kfSystemPointsPerUnit);
    m_fNaturalHeight = static_cast<float>(m_nNaturalPixelHeight / kfSystemPointsPerUnit);
    if (bEstablishBounds)
    {
        const double fMaxWidth =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MOVEIMAGE_MAX_WIDTH", kfDefaultMaxImageWidth);
        // Only a larger width is reduced. With a maximum of 800, an image of 1600 by 1200 pixels
        // gets f = 0.5, so its natural size goes from about 22.2 by 16.7 units to 11.1 by 8.3. The
        // same factor on both sides keeps the shape; height alone does not trigger it.
        if (m_nNaturalPixelWidth > fMaxWidth)
        {
            const double f = fMaxWidth / m_nNaturalPixelWidth;
            m_fNaturalWidth *= f;
            m_fNaturalHeight *= f;
        }
        // Runs after the reduction, because it takes the bounds from the natural size.
        CalculateSizeOfXObject();
    }
    return true;
}

void GUIQuickTimePicture::CalculateSizeOfXObject()
{
    // One handle width is added on each side. With handles of 0.1, an image of 4 by 3 gives bounds
    // of 4.2 by 3.2, with the top-left corner unmoved.
    const double rhw = GetResizeHandleWidth();
    GRealRect bounds = GetXBounds();
    bounds.bottom = bounds.top + m_fNaturalHeight + 2 * rhw;
    bounds.right = bounds.left + m_fNaturalWidth + 2 * rhw;
    SetXBounds(bounds);
}

void GUIQuickTimePicture::UpdateControllers()
{
    m_backgroundColor = GXColor::GetStandardColor(static_cast<EColor>(kDefaultBackgroundColor));
    // Status 1 asks for a bar; other values add none. A bar that already reports itself visible is
    // not added again, which matters because this runs on each layout and draw.
    if (m_nVAStatus == 1 && !IsVAControlVisible())
    {
        AddVAControls();
        m_bVAControlsShown = true;
    }
    if (m_nTopControllerStatus == 1 && !IsTopMovieControlVisible())
        AddTopControls();
}

void GUIQuickTimePicture::ResizeElementAreas(GXDrawingContext* pContext)
{
    // The bars come first, since the rectangles below are set only for bars that are visible.
    UpdateControllers();
    GUIQuickTime::ResizeElementAreas(pContext);
    const GRealRect interior = GetXInteriorBounds();
    // The right margin belongs to the analysis bar and the top margin to the top bar. For an
    // interior from (0, 0) to (10, 8) with margins of 1 at the top, 2 at the right and 0 at the
    // bottom, the content is (0, 1) to (8, 8), the analysis bar (8, 0) to (10, 8) and the top bar
    // (0, 0) to (8, 1). The top-right corner thus goes to the analysis bar.
    const GRealRect& m = m_BarMargins;
    const GRealRect content(interior.left, interior.top + m.top, interior.right - m.right,
                            interior.bottom - m.bottom);
    GRealRect& contentArea = m_ElementAreas[kGXE_PictureContent].m_Rect;
    // Compared before the assignment, because contentArea refers to the stored rectangle and would
    // equal the new one afterwards.
    const bool bContentChanged = !(contentArea == content);
    contentArea = content;
    // Follows the assignment so that the analysis is matched to the new content area, not the
    // former one.
    SynchVAToImage();
    // Arrowheads kept out of the image while it had its old place may go to their anchors now.
    if (bContentChanged)
        MoveArrowheadsToAnchors();
    if (IsVAControlVisible())
        m_ElementAreas[kGXE_PictureVAControl].m_Rect =
            GRealRect(interior.right - m.right, interior.top, interior.right, interior.bottom - m.bottom);
    if (IsTopMovieControlVisible())
        m_ElementAreas[kGXE_PictureTopControl].m_Rect =
            GRealRect(interior.left, interior.top, interior.right - m.right, interior.top + m.top);
}

GRealRect GUIQuickTimePicture::GetImageRectInContent(const GRealRect& content) const
{
    // A DV image is shown at 4:3.
    const double fAspect = m_bCorrectForAspectRatio ? 4.0 / 3.0
                           : m_nNaturalPixelWidth > 0 && m_nNaturalPixelHeight > 0
                               ? double(m_nNaturalPixelWidth) / m_nNaturalPixelHeight
                               : 0.0;
    // Example: a content of 10 by 8 with handles of 0.2 leaves a room of 9.8 by 7.8. At 4:3 the
    // height would allow a width of 10.4, so the width of 9.8 decides, the height becomes 7.35 and
    // the image sits 0.225 below the room's top.
    GRealRect room = content;
    room.IndentByMargin(GetResizeHandleWidth() / 2);
    // Without a known shape, or with no room inside the handles, the whole content is used.
    // Written as negated comparisons, the test also catches NaN and keeps the division by fAspect
    // below from meeting zero.
    if (!(fAspect > 0) || !(room.Width() > 0) || !(room.Height() > 0))
        return content;
    const double fWidth = std::min(room.Width(), fAspect * room.Height());
    const double fHeight = fWidth / fAspect;
    const double fLeft = room.left + (room.Width() - fWidth) / 2;
    const double fTop = room.top + (room.Height() - fHeight) / 2;
    return GRealRect(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
}

void GUIQuickTimePicture::XDrawSelf(GXDrawingContext* pContext)
{
    UpdateControllers();
    // The layout must be current before GetImageRect is asked for the place to draw in.
    ResizeElementAreas(pContext);
    if (!m_bFileFound)
    {
        if (m_bImageLoadAttempted)
            DisplayFileNotFoundMsg(pContext, GetCantFindFileErrorString());
        return;
    }
    // The bars are drawn after the bitmap and so lie over it where they meet.
    if (m_pImage != nullptr)
        m_pImage->OSDrawBitmap(pContext, GetImageRect(), 0);
    DrawControllers(pContext);
}

void GUIQuickTimePicture::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    if (!m_bFileFound)
        return;
    // The points go to the overlay and not into XDrawSelf, so they are drawn apart from the image.
    XDrawVAPointsToOverlay(pContext, 0.0, 0.0);
    GUIQuickTime::XDrawAfterCachedBitmap(pContext);
}

// ---- Messages

void GUIQuickTimePicture::ReloadImage()
{
    // Loads without establishing bounds, so the size the object has on the page survives the
    // reload.
    XLoadImage(nullptr, false);
    const GRealRect bounds = GetXBounds();
    // The bounds read are the content area the analysis was saved with.
    m_pVideoAnalysis->SetOldVAMovieRect(GetImageRectInContentPoints(bounds));
    // The object grows by one handle width to the right and downwards, while the local bounds keep
    // the size from before. The background area takes that smaller rectangle.
    const double rhw = GetResizeHandleWidth();
    SetXBounds(GRealRect(bounds.left, bounds.top, bounds.right + rhw, bounds.bottom + rhw));
    m_ElementAreas[kGXE_Background].m_Rect = bounds;
    // A one-time set-up: the flag is cleared so that a later reload leaves an origin the user has
    // placed alone.
    if (m_bVANeedsSetup)
    {
        m_pVideoAnalysis->InitVAOriginAndOldRectSize();
        m_bVANeedsSetup = false;
    }
}

int64_t GUIQuickTimePicture::InsertPicture(const SPictureInsertion* pRecord)
{
    const int32_t nKind = pRecord != nullptr ? pRecord->m_eAnalysisType : kVideoAnalysisNone;
    GFileRef chosen;
    bool bChosen = false;
    if (pRecord != nullptr && pRecord->m_pFileRef != nullptr)
    {
        // A file named in the record is used without asking; otherwise the user chooses, and
        // cancelling leaves bChosen false.
        chosen.Assign(*pRecord->m_pFileRef);
        bChosen = true;
    }
    else
        bChosen = OSUserSelectImageFile(&chosen);
    // The analysis takes the asked kind whether or not a file comes.
    ReplaceVAWithType(nKind);
    // Leaves before any path or image is touched, so the picture keeps what it had apart from the
    // analysis kind.
    if (!bChosen || RefuseUnreadableFile(chosen.GetFilePath()))
        return -1;
    m_sFilePath = chosen.GetFilePath();
    // The relative path belonged to the former file and could lead FindMediaFile back to it.
    m_sRelativePath.clear();
    XLoadImage(nullptr, true);
    // Needs the pixel counts that XLoadImage has just stored.
    if (CheckForDVAspectRatio(m_nNaturalPixelWidth, m_nNaturalPixelHeight))
    {
        CorrectTo4_3AspectRatio();
        m_bCorrectForAspectRatio = true;
    }
    // The content area must fit the new bounds before the image's rectangle is recorded as the
    // analysis's reference.
    ResizeElementAreas(nullptr);
    m_pVideoAnalysis->SetOldVAMovieRect(GetImageRectInContentPoints(GetMovieRect()));
    if (nKind != kVideoAnalysisNone)
    {
        m_nVAStatus = 1;
        AddVAControls();
        m_bVAControlsShown = true;
        // A gel analysis opens with the top bar; the other kinds store 2, a status for which
        // UpdateControllers adds no bar.
        if (nKind == kVideoAnalysisGel)
        {
            m_nTopControllerStatus = 1;
            AddTopControls();
        }
        else
            m_nTopControllerStatus = 2;
    }
    // A new analysis starts at the image's bottom-left corner.
    if (nKind != kVideoAnalysisNone || m_bVANeedsSetup)
    {
        m_pVideoAnalysis->InitVAOriginAndOldRectSize();
        m_bVANeedsSetup = false;
    }
    if (pRecord != nullptr && pRecord->m_bGel)
    {
        if (GPage* pPage = CurrentPage())
            GMessenger::PostAsyncMessage(pPage->GetID(), GMsg::kAutoArrange, __FILE__, __func__, __LINE__);
    }
    return 0;
}

int64_t GUIQuickTimePicture::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kPasted:
        // Reset before the reload, because the reload records the image's rectangle in the
        // analysis and may run its first set-up.
        ResetVA();
        ReloadImage();
        return 0;
    case GMsg::kDocumentOpened:
    case GMsg::kNewDefaultExperimentMade:
    case GMsg::kDocumentRestoredFromUndo:
        ReloadImage();
        // An opened or restored document has saved series whose settings must be read back; a new
        // default experiment skips this step.
        if (eMessage != GMsg::kNewDefaultExperimentMade && m_pVideoAnalysis != nullptr)
            m_pVideoAnalysis->DocumentRead();
        return 0;
    case GMsg::kSetUpNewObject:
        // The data is cast unchecked, so a sender must pass an SPictureInsertion or null. Null
        // means no analysis and a file chosen by the user.
        return InsertPicture(static_cast<const SPictureInsertion*>(pData));
    default:
        return GUIQuickTime::Message(eMessage, pData);
    }
}

// ---- Options

SGUIQTPictureDlgOptions GUIQuickTimePicture::GetDefaultSGUIQTPictureDlgOptions()
{
    return SGUIQTPictureDlgOptions{};
}

SGUIQTPictureDlgOptions GUIQuickTimePicture::GetSGUIQTPictureDlgOptions() const
{
    SGUIQTPictureDlgOptions options = GetDefaultSGUIQTPictureDlgOptions();
    options.m_sFileName = m_sFilePath;
    options.m_nVideoAnalysisKind = GetVideoAnalysisKind();
    options.m_bHasVideoAnalysis = options.m_nVideoAnalysisKind != kVideoAnalysisNone;
    // This is a request, not a state, so a dialog opens with it unset.
    options.m_bRestoreVertical = false;
    return options;
}

void GUIQuickTimePicture::SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options)
{
    BeginSettingOptions();
    // Reloading sets new bounds, so it is kept to a file that really differs; an unchanged name
    // leaves the size on the page alone.
    if (options.m_bFileNameKnown && options.m_sFileName != m_sFilePath)
    {
        m_sFilePath = options.m_sFileName;
        m_sRelativePath.clear();
        XLoadImage(nullptr, true);
    }
    // The replacement discards the present analysis, so it happens only when the kind changes. The
    // new one then needs its origin and reference size set.
    if (options.m_nVideoAnalysisKind != GetVideoAnalysisKind())
    {
        ReplaceVAWithType(options.m_nVideoAnalysisKind);
        m_pVideoAnalysis->InitVAOriginAndOldRectSize();
        m_nVAStatus = 1;
        if (options.m_nVideoAnalysisKind == kVideoAnalysisGel)
            m_nTopControllerStatus = 1;
    }
    // Through the document's rotation parameter, so that it and the points agree.
    if (options.m_bRestoreVertical && m_pVideoAnalysis->m_fRotationAngle != 0.0)
        BroadcastRotation(0.0);
    EndSettingOptions();
}
