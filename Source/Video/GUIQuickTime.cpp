/*
 * Holds what a picture and a movie on a page have in common: the media file's paths, the bars
 * around the image, and a video analysis laid over it. Messages, file tags and dialog options
 * change this state, and most changes to the analysis pass through ResetVA, ReplaceVAWithType or
 * VAEnable. The analysis keeps its origin and scale relative to the image, so a new size must be
 * followed by a call that hands it the new image rectangle. Before a save the media file is copied
 * beside the document, after which the elements are written with the resulting path.
 */
#include "Video/GUIQuickTime.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Video/GVideoAnalysis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

GUIQuickTime::GUIQuickTime(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
    // The analysis must exist before ResetVA, which uses it without a test, as do
    // GetVideoAnalysisKind and most of the other methods. Code that replaces it must therefore put
    // a new one in its place at once.
    m_pVideoAnalysis.reset(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard));
    m_pVideoAnalysis->DefineStates();
    ResetVA();
}

GUIQuickTime::~GUIQuickTime()
{
    // The bars go first (with their classes), then the analysis.
    m_pVideoAnalysis.reset();
}

void GUIQuickTime::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // Forgets the copies recorded by CopyMediaBesideDocument, so that a later round of copying
    // decides afresh instead of reusing destinations from this one.
    smCopiedFiles.clear();
    const ETagType eElement = m_eStdType == kStdObjectTypePageQTMovie ? kTagPageMovie : kTagPagePicture;
    GFileIO::WriteStartTag(pOut, eElement, true);
    GUIObject::WriteToVODEStream(pOut);
    WriteQuickTimeElements(pOut);
    WriteOwnElements(pOut);
    GFileIO::WriteEndTag(pOut, eElement, true);
}

void GUIQuickTime::ValidateObjectIDs()
{
    GUIObject::ValidateObjectIDs();
    if (m_pVideoAnalysis != nullptr)
        m_pVideoAnalysis->DropForeignLinkages();
}

int64_t GUIQuickTime::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == kMsgCollectMediaFiles)
    {
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No list of files");
        // The path is added even when it is empty, so whoever collects the list has to expect
        // empty entries.
        if (pData != nullptr)
            static_cast<std::vector<cppstring>*>(pData)->push_back(m_sFilePath);
        return 0;
    }
    if (eMessage == kMsgVAPopUpMenuOpening)
    {
        m_pVideoAnalysis->m_bPopUpMark = false;
        return 0;
    }
    if (eMessage == kMsgForceRelayout)
    {
        ForceRelayout();
        return 0;
    }
    switch (eMessage)
    {
    case GMsg::kEditDelete:
        // The selected point is all the command deletes: taken, the page leaves the object alone.
        if (!m_pVideoAnalysis->m_bPointSelected)
            return 0;
        // The undo step is recorded before the point is deleted, while the state to return to
        // still exists.
        GApplicationServices::Get().RecordComboUndo(
            QBXResourceStrings::StringValueForKey(L"IDSX_VAMOVIEDELETEPOINT"), true, false);
        m_pVideoAnalysis->DeleteVASelectedPoint();
        return 1;
    case GMsg::kDocumentAboutToBeSaved:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No document file");
        if (pData != nullptr)
            CopyMediaBesideDocument(*static_cast<const GFileRef*>(pData));
        return 0;
    case GMsg::kFileSettingsChanged:
        return 0;
    case GMsg::kLiveReadoutPrefChanged:
    {
        // The base class handles the change while the controls are still there; they are removed
        // afterwards, and the sender gets the base class's result.
        const int64_t nResult = GUIObject::Message(eMessage, pData);
        RemoveTopControls();
        RemoveVAControls();
        RemoveMovieControls();
        return nResult;
    }
    case GMsg::kLatestRunStoredDataSet:
        if (pData != nullptr)
        {
            const auto* pPair = static_cast<const SStdIDPair*>(pData);
            if (pPair->m_nOldID == m_nReplayDataSetID)
                m_nReplayDataSetID = pPair->m_nNewID;
        }
        return 0;
    // Old IDs can sit in three places: the base object, the analysis and the replay data set. Each
    // is brought over to the new ID here. An ID of 0 is left out for the data set because 0 is
    // what ResetVA stores when there is none.
    case GMsg::kReplaceOldID:
    {
        GUIObject::Message(eMessage, pData);
        if (pData != nullptr)
        {
            const auto& pair = *static_cast<const SStdIDPair*>(pData);
            m_pVideoAnalysis->ChangeOldIDToNewID(pair);
            // The analysis's data set, copied with the object, is the copy's to keep in step with.
            if (pair.m_nOldID != 0 && pair.m_nOldID == m_nReplayDataSetID)
                m_nReplayDataSetID = pair.m_nNewID;
        }
        return 0;
    }
    case GMsg::kKeyboardEvent:
        return pData != nullptr && OnXKeyboardEvent(*static_cast<const EKeyboardEvent*>(pData)) ? 1 : 0;
    case GMsg::kMathConstantsChanged:
        TakeRotationFromParameter();
        return 0;
    default:
        break;
    }
    if (eMessage != GMsg::kSetUpNewObject && eMessage != GMsg::kSetUpNewObjectFromFile)
        return GUIObject::Message(eMessage, pData);
    // A path that comes with the message is taken as it is, and no panel opens. Without one, an
    // object being set up from a file fails with -1, while a new object asks the user and fails in
    // the same way if no file is chosen.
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

namespace
{
// The classic locale keeps the decimal point a full stop and leaves out digit grouping, whatever
// the user's settings. Seventeen significant digits are enough for a double to read back as the
// same value; 0.1 goes out as 0.10000000000000001.
std::wostringstream Numbers()
{
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text.precision(17);
    return text;
}

template <typename T> void WriteValue(std::wostream* pOut, ETagType eTag, T value)
{
    // The number is formatted in a stream of its own, so the locale and precision set on the
    // output stream do not reach the file's numbers.
    std::wostringstream text = Numbers();
    text << value;
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << text.str();
    GFileIO::WriteEndTag(pOut, eTag, false);
}

void WriteText(std::wostream* pOut, ETagType eTag, const cppstring& sText)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << sText;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// The status elements keep 0 to 2; anything else reads as "not yet known".
int32_t ReadStatus(const cppstring& sContent)
{
    const long n = GTextUtils::CPPStringToLong(sContent);
    return n >= 0 && n <= 2 ? static_cast<int32_t>(n) : 0;
}

// Upper limit for each margin that ReadFour returns.
constexpr double kfLargestMargin = 10000.0;

// A stored path is the platform's letter and the path; the letter alone is an empty path.
cppstring ReadPath(const cppstring& sContent)
{
    return sContent.size() <= 1 ? cppstring() : GTextUtils::TranslatePathFromFile(sContent);
}

// The result has four values whatever the content: missing words stay 0, negative and non-finite
// numbers become 0, and large ones are cut to the limit. "12 20000" gives 12, 10000, 0, 0.
std::vector<double> ReadFour(const cppstring& sContent)
{
    std::vector<double> v(4, 0.0);
    std::wistringstream in(sContent);
    for (double& f : v)
    {
        // Taking words rather than numbers from the stream keeps one unreadable word from stopping
        // the extraction of those after it.
        cppstring sWord;
        if (!(in >> sWord))
            break;
        // Margins are sizes within a page: a damaged one never gives bounds the drawing layer refuses.
        f = GTextUtils::CPPStringToReal(sWord);
        f = std::isfinite(f) ? std::clamp(f, 0.0, kfLargestMargin) : 0.0;
    }
    return v;
}
} // namespace

void GUIQuickTime::WriteQuickTimeElements(std::wostream* pOut)
{
    const GDocument* pDocument = GApplicationServices::Get().GetDocument();
    WriteText(pOut, kTagQTAbsolutePath, GTextUtils::TranslatePathToFile(m_sFilePath));
    // From the file being written: a first save or Save As makes it the document's own only afterwards.
    const cppstring sDocument = pDocument != nullptr ? pDocument->GetPathOfFileWritten() : cppstring();
    // Without a document path or a media path there is nothing to be relative to, and an empty
    // path is written.
    const cppstring sRelative = sDocument.empty() || m_sFilePath.empty()
                                    ? cppstring()
                                    : GFileRef::GetRelativePath(sDocument, m_sFilePath);
    WriteText(pOut, kTagQTRelativePath, GTextUtils::TranslatePathToFile(sRelative));
    WriteValue(pOut, kTagQTDeinterlaceMovie, m_bDeinterlace ? 1 : 0);
    WriteValue(pOut, kTagQTCorrectForAspectRatio, m_bCorrectForAspectRatio ? 1 : 0);
    WriteValue(pOut, kTagQTMovieDataSet, m_nReplayDataSetID);
    WriteValue(pOut, kTagQTMovieTimeOffset, GetMovieStartOffset());
    WriteValue(pOut, kTagQTMovieReplaySpeed, GetMoviePlaybackRate());
    // Both bar statuses go out before the margins below. When the margins are read, a movie bar
    // status of 0 makes the reader work out the statuses from them, so a status already read has
    // to be in place by then.
    WriteValue(pOut, kTagQTMovieControllerVisible, m_nMovieControllerStatus);
    WriteOutTopControllerStatusTag(pOut);
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    // Left, top, right and bottom, each followed by a space. The left is written as 0, and a bar
    // that is not visible counts as 0 even if its margin is still set: a bottom bar of 20 alone
    // gives 0, 0, 0, 20.
    std::wostringstream margins = Numbers();
    margins << 0.0 << sSpace << (IsTopMovieControlVisible() ? m_BarMargins.top : 0.0) << sSpace
            << (IsVAControlVisible() ? m_BarMargins.right : 0.0) << sSpace
            << (IsMovieControlVisible() ? m_BarMargins.bottom : 0.0) << sSpace;
    WriteText(pOut, kTagQTMovieControlOffsets, margins.str());
    WriteValue(pOut, kTagQTMovieVAEnabled, IsVAControlVisible() ? 1 : 0);
    WriteValue(pOut, kTagQTMovieCurrentMovieTime, std::max(0.0, GetMovieTimeInTimeValueForFile()));
    // A kind of none has to be written too. The constructor makes a standard analysis, and without
    // these elements the object would come back with that one.
    if (m_bVideoAnalysisUsed || m_nVAStatus == 1 || !m_pVideoAnalysis->m_vPointSeries.empty() ||
        GetVideoAnalysisKind() == kVideoAnalysisNone)
        VAWriteToVODEStream(pOut);
    WriteText(pOut, kTagAnimateMeterLinkIDs,
              GUtils::ConvertIDVectorToString(m_vLinkedAnimatedMeterIDs, true, false));
    // Clamped before the cast, since -1 would turn into 4294967295 as an unsigned number.
    WriteValue(pOut, kTagVAFrameAdvanceInterval, static_cast<uint32_t>(std::max(m_nFrameAdvanceInterval, 0)));
}

void GUIQuickTime::VAWriteToVODEStream(std::wostream* pOut)
{
    // The analysis follows the image at each drawing; written between a change of size and the next
    // drawing, it is first brought to the content that the bounds written give.
    const GRealRect laidOut = GetXInteriorBounds();
    // An interior without width and height means that the object has not been laid out yet. The
    // analysis then keeps the rectangle it has.
    if (laidOut.Width() != 0 || laidOut.Height() != 0)
        m_pVideoAnalysis->SynchVAOriginAndScaleToNewRect(GetImageRectInContentPoints(ContentOfBounds()));
    // This element must come before the type. Reading it sets the kind to standard, so in the
    // reverse order a gel analysis would be turned back into a standard one.
    WriteValue(pOut, kTagVAMovieData, m_bVideoAnalysisUsed || m_nVAStatus == 1 ? 1 : 0);
    WriteValue(pOut, kTagVAType, GetVideoAnalysisKind());
    m_pVideoAnalysis->WriteToVODEStream(pOut);
}

void GUIQuickTime::WriteOutTopControllerStatusTag(std::wostream* pOut)
{
    // The same status goes out under two tags; ProcessTag accepts either and stores both in the
    // one field.
    WriteValue(pOut, kTagQTTopMovieControllerVisible, m_nTopControllerStatus);
    WriteValue(pOut, kTagQTTopMovieControllerVisible_3_5, m_nTopControllerStatus);
}

bool GUIQuickTime::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    // The content is fetched by the case that takes the tag, not in advance. For a tag not handled
    // here it must stay unread, because the analysis and then the base class are offered the same
    // tag.
    auto content = [&]() { return reader.GetTagContent(eTag); };
    switch (eTag)
    {
    case kTagQTAbsolutePath:
        m_sFilePath = ReadPath(content());
        return true;
    case kTagQTRelativePath:
        m_sRelativePath = ReadPath(content());
        return true;
    case kTagQTDeinterlaceMovie:
        // Just the value 1 has an effect; another value leaves the flag as it was instead of
        // clearing it. The aspect ratio flag below works the same way.
        if (GTextUtils::CPPStringToLong(content()) == 1)
            m_bDeinterlace = true;
        return true;
    case kTagQTCorrectForAspectRatio:
        if (GTextUtils::CPPStringToLong(content()) == 1)
            m_bCorrectForAspectRatio = true;
        return true;
    case kTagQTMovieDataSet:
        m_nReplayDataSetID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(content()));
        return true;
    case kTagQTMovieTimeOffset:
        SetMovieStartOffset(GTextUtils::CPPStringToReal(content()));
        return true;
    case kTagQTMovieControlOffsets:
    {
        const std::vector<double> v = ReadFour(content());
        m_BarMargins = GRealRect(v[0], v[1], v[2], v[3]);
        // With no movie bar status known, the margins tell which bars were showing: a bottom
        // margin stands for the movie bar and a top margin for the top bar.
        if (m_nMovieControllerStatus == 0)
        {
            if (m_BarMargins.bottom != 0.0)
                m_nMovieControllerStatus = 1;
            if (m_BarMargins.top != 0.0)
                m_nTopControllerStatus = 1;
        }
        // The margins must still be set at this point, because the call takes them off the bounds.
        AdjustObjectBoundsAndControlRect();
        // The bars make their margins again as they are added.
        m_BarMargins = GRealRect(0, 0, 0, 0);
        return true;
    }
    case kTagQTMovieReplaySpeed:
    {
        // A rate that is no positive number keeps the one the object has.
        const double fRate = GTextUtils::CPPStringToReal(content());
        if (std::isfinite(fRate) && fRate > 0.0)
            SetMoviePlaybackRate(fRate);
        return true;
    }
    case kTagQTMovieVAEnabled:
        m_nVAStatus = GTextUtils::CPPStringToLong(content()) == 1 ? 1 : 2;
        return true;
    case kTagQTMovieCurrentMovieTime:
        SetMovieTimeInTimeValueFromFile(std::max(0.0, GTextUtils::CPPStringToReal(content())));
        return true;
    case kTagQTMovieControllerVisible:
        m_nMovieControllerStatus = ReadStatus(content());
        return true;
    case kTagQTTopMovieControllerVisible:
    case kTagQTTopMovieControllerVisible_3_5:
        m_nTopControllerStatus = ReadStatus(content());
        return true;
    case kTagVAMovieData:
        // A value of 1 says the analysis was in use and needs no setting up. The kind is standard
        // for now, until a type element says otherwise.
        m_bVANeedsSetup = GTextUtils::CPPStringToLong(content()) != 1;
        SetVideoAnalysisType(kVideoAnalysisStandard);
        return true;
    case kTagVAType:
    {
        const long nType = GTextUtils::CPPStringToLong(content());
        // The data set read before belongs to the document, whatever analysis replaces the first one; a
        // kind the program does not know reads as none.
        const uint64_t nDataSet = m_nReplayDataSetID;
        const bool bKnown = nType == kVideoAnalysisStandard || nType == kVideoAnalysisGel;
        // The replacement ends in ResetVA, which clears the data set ID when the kind changes;
        // this is why the ID is saved above and put back below.
        ReplaceVAWithType(bKnown ? static_cast<int32_t>(nType) : kVideoAnalysisNone);
        m_nReplayDataSetID = nDataSet;
        // For a kind of none, the setup flag keeps what the analysis data element decided.
        if (nType == kVideoAnalysisStandard || nType == kVideoAnalysisGel)
            m_bVANeedsSetup = false;
        return true;
    }
    case kTagVAFrameAdvanceInterval:
        m_nFrameAdvanceInterval = static_cast<int32_t>(GTextUtils::CPPStringToLong(content()));
        return true;
    case kTagAnimateMeterLinkIDs:
        m_vLinkedAnimatedMeterIDs = GUtils::ConvertStringToIDVector(content());
        return true;
    default:
        break;
    }
    // The analysis is asked before the base class, so a tag that both know goes to the analysis.
    if (m_pVideoAnalysis->ProcessTag(reader, eTag))
        return true;
    return GUIObject::ProcessTag(reader, eTag);
}

void GUIQuickTime::DebugTrace()
{
    GUIObject::DebugTrace();
    GUtils::Trace(L"", nullptr, nullptr, 0);
}

// ---- Sizes

GRealRect GUIQuickTime::IgnoreInConstraint()
{
    // Each side is its bar margin plus half a resize handle. With a handle of 8 and a right bar of
    // 50, the right side is 54 and a side without a bar is 4.
    const double h = GetResizeHandleWidth() / 2.0;
    const GRealRect& m = m_BarMargins;
    return GRealRect(m.left + h, m.top + h, m.right + h, m.bottom + h);
}

GXPageElement::Size GUIQuickTime::GetMinimumSize()
{
    return {GetMinPixelWidthLogical() + m_BarMargins.right,
            m_BarMargins.top + m_BarMargins.bottom + GetMinPixelHeightLogical()};
}

// The interior runs between the handles' centres, half a handle inside the bounds all round. It is taken
// from the bounds, not from the areas of the last drawing: an object on a page not shown is fitted to a new
// page size without being laid out again.
GRealRect GUIQuickTime::InteriorOfBounds() const
{
    const GRealRect bounds = GetXBounds();
    const double h = GetResizeHandleWidth() / 2;
    // Bounds 200 wide with a handle of 8 give an interior from 4 to 196. The lower limit keeps
    // tiny bounds from turning over: a width of 5 gives 4 to 4, which is empty but not negative.
    return GRealRect(h, h, std::max(h, bounds.Width() - h), std::max(h, bounds.Height() - h));
}

GRealRect GUIQuickTime::ContentOfBounds() const
{
    const GRealRect interior = InteriorOfBounds();
    const GRealRect& m = m_BarMargins;
    // The bars are taken off the top, right and bottom; the left margin plays no part. An interior
    // from 4 to 196 with a right bar of 50 leaves content from 4 to 146.
    return GRealRect(interior.left, interior.top + m.top, std::max(interior.left, interior.right - m.right),
                     std::max(interior.top + m.top, interior.bottom - m.bottom));
}

GRealRect GUIQuickTime::GetAdjustedXBoundsForFileSave() const
{
    GRealRect bounds = GetXBounds();
    // Before its first layout (read and written again unseen) the object has no interior yet, and its
    // bounds are still those read.
    const GRealRect laidOut = GetXInteriorBounds();
    if (laidOut.Width() == 0 && laidOut.Height() == 0)
        return bounds;
    // The top left corner stays and the size becomes the interior's, one handle less each way: 200
    // by 100 with a handle of 8 is saved as 192 by 92. The bars are still included;
    // AdjustObjectBoundsAndControlRect takes them off when the margins are read.
    const GRealRect interior = InteriorOfBounds();
    bounds.right = bounds.left + interior.Width();
    bounds.bottom = bounds.top + interior.Height();
    return bounds;
}

void GUIQuickTime::ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIObject::ResizeInternalObjects(oldBounds, newBounds);
    // The image rectangle comes from the object's current bounds, not from newBounds, so the new
    // bounds must already be in force when this line runs.
    if (m_pVideoAnalysis != nullptr)
        m_pVideoAnalysis->SynchVAOriginAndScaleToNewRect(GetImageRectInContentPoints(ContentOfBounds()));
}

void GUIQuickTime::ResizeMovieRect(const GRealRect& r)
{
    const double rhw = GetResizeHandleWidth();
    GRealRect bounds = GetXBounds();
    // Just the size of the given rectangle counts, and the object's top left corner stays. A width
    // of 640 with a right bar of 50 and a handle of 8 makes the object 640 + 50 + 16 = 706 wide.
    bounds.right = bounds.left + r.Width() + m_BarMargins.right + 2 * rhw;
    bounds.bottom = bounds.top + r.Height() + m_BarMargins.top + m_BarMargins.bottom + 2 * rhw;
    SetXBounds(bounds);
}

void GUIQuickTime::CorrectTo4_3AspectRatio()
{
    // The height is kept and the width follows from it: a natural height of 480 gives 640 by 480,
    // whatever the natural width.
    ResizeMovieRect(GRealRect(0, 0, 4.0 / 3.0 * m_fNaturalHeight, m_fNaturalHeight));
}

void GUIQuickTime::Undo4_3AspectRatioCorrection()
{
    ResizeMovieRect(GRealRect(0, 0, m_fNaturalWidth, m_fNaturalHeight));
}

bool GUIQuickTime::CheckForDVAspectRatio(int32_t nPixelWidth, int32_t /*nPixelHeight*/)
{
    // The width alone decides, so frames of 720 by 480 and 720 by 576 both match a configured
    // width of 720.
    constexpr double kfDVFrameWidth = 720.0;
    return nPixelWidth == static_cast<int32_t>(QBXResourceStrings::GetRealFromStringsFile(
                              L"IDSX_VIDEOCAPTURE_RESOLUTION_FOR_DV", kfDVFrameWidth));
}

namespace
{
// Its larger side against the smallest width, its smaller side against the smallest height.
bool ReachesTheSmallestContent(double fWidth, double fHeight, double fMinWidth, double fMinHeight)
{
    // Comparing the larger and smaller sides lets upright images pass. Against a smallest size of
    // 100 by 60, an image of 80 by 120 reaches it, since 120 is at least 100 and 80 at least 60.
    return fMinWidth <= std::max(fWidth, fHeight) && fMinHeight <= std::min(fWidth, fHeight);
}
} // namespace

GXPageElement::Size GUIQuickTime::InitialImageSize(double fWidth, double fHeight)
{
    const double fMinWidth = GetMinPixelWidthLogical();
    const double fMinHeight = GetMinPixelHeightLogical();
    if (ReachesTheSmallestContent(fWidth, fHeight, fMinWidth, fMinHeight))
        return {fWidth, fHeight};
    // The side that falls shortest sets one factor for both, so the proportions stay. An image of
    // 50 by 40 against 100 by 60 has ratios 0.5 and 0.67, giving a factor of 2 and a size of 100
    // by 80. A ratio of 0 is replaced by 1, which avoids a division by zero.
    double fRatioX = fMinWidth > 0 ? fWidth / fMinWidth : 0.0;
    double fRatioY = fMinHeight > 0 ? fHeight / fMinHeight : 0.0;
    if (fRatioX == 0.0)
        fRatioX = 1.0;
    if (fRatioY == 0.0)
        fRatioY = 1.0;
    const double f = 1.0 / std::min(fRatioX, fRatioY);
    return {fWidth * f, fHeight * f};
}

void GUIQuickTime::EstablishInitialBounds(double fWidth, double fHeight)
{
    const double rhw = GetResizeHandleWidth();
    // The arguments are used for the test, but an image that is large enough gets bounds from the
    // natural size fields. Those must therefore be filled in before this is called. A smaller
    // image goes through Resize with its enlarged size.
    if (ReachesTheSmallestContent(fWidth, fHeight, GetMinPixelWidthLogical(), GetMinPixelHeightLogical()))
    {
        GRealRect bounds = GetXBounds();
        bounds.right = bounds.left + 2 * rhw + m_fNaturalWidth;
        bounds.bottom = bounds.top + 2 * rhw + m_fNaturalHeight;
        SetXBounds(bounds);
        return;
    }
    const auto [fShownWidth, fShownHeight] = InitialImageSize(fWidth, fHeight);
    Resize(fShownWidth + 2 * rhw, fShownHeight + 2 * rhw);
}

void GUIQuickTime::AdjustObjectBoundsAndControlRect()
{
    GRealRect bounds = GetXBounds();
    // Takes the bars off bounds that were saved with them. Bounds of 400 by 300 with margins of 20
    // at the top, 50 at the right and 30 at the bottom become 350 by 250. Calling this twice with
    // the same margins would shrink the object twice.
    bounds.left += m_BarMargins.left;
    bounds.bottom -= m_BarMargins.top + m_BarMargins.bottom;
    bounds.right -= m_BarMargins.right;
    // Margins wider than a damaged document's bounds leave an empty object, never a turned-over one.
    bounds.right = std::max(bounds.right, bounds.left);
    bounds.bottom = std::max(bounds.bottom, bounds.top);
    SetXBounds(bounds);
}

void GUIQuickTime::ClearData()
{
    m_nNaturalPixelWidth = 0;
    m_nNaturalPixelHeight = 0;
    m_fNaturalWidth = 0.0;
    m_fNaturalHeight = 0.0;
}

void GUIQuickTime::InvalidatePictureContent()
{
    ++m_nContentInvalidations;
    XInvalidateArea(kGXE_PictureContent);
}

void GUIQuickTime::AsyncForceRelayout()
{
    // The request is posted and comes back through Message, so the layout runs after the current
    // call instead of in the middle of it. It is addressed by the object's ID, not by a pointer.
    GMessenger::PostAsyncMessage(GetID(), kMsgForceRelayout, __FILE__, __func__, __LINE__);
}

// ---- Arrowheads pinned to the image

bool GUIQuickTime::XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point)
{
    GUtils::AssertPreamble(pArrowhead != nullptr, __FILE__, __func__, __LINE__, L"No arrowhead");
    if (pArrowhead == nullptr)
        return false;
    const SRealPoint p = XConvertPageToObjectPoint(point);
    const GRealRect bounds = GetXBounds();
    // Written as a negated test so that NaN sizes are refused along with zero and negative ones,
    // before the division below.
    if (!(bounds.Width() > 0 && bounds.Height() > 0))
        return false;
    // The anchor is a fraction of the bounds and so survives a resize: 50 across an object 200
    // wide is 0.25, which lands at 100 once the width is 400. XSetArrowheadPositionFromAnchor does
    // the reverse.
    pArrowhead->m_anchor = SRealPoint{p.x / bounds.Width(), p.y / bounds.Height()};
    return true;
}

void GUIQuickTime::XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead)
{
    GUtils::AssertPreamble(pArrowhead != nullptr, __FILE__, __func__, __LINE__, L"No arrowhead");
    if (pArrowhead == nullptr)
        return;
    const GRealRect bounds = GetXBounds();
    CentreArrowheadOnItsPoint(pArrowhead, SRealPoint{bounds.left + bounds.Width() * pArrowhead->m_anchor.x,
                                                     bounds.top + bounds.Height() * pArrowhead->m_anchor.y});
}

GRealRect GUIQuickTime::XGetLegalRectForArrowheads()
{
    return XConvertObjectToPageRect(GetMovieRect());
}

// ---- The analysis

void GUIQuickTime::AdoptVideoAnalysis(std::unique_ptr<GVideoAnalysis> pAnalysis)
{
    GUtils::AssertPreamble(pAnalysis != nullptr, __FILE__, __func__, __LINE__, L"No analysis");
    if (pAnalysis == nullptr)
        return;
    // Ownership passes to this object and the former analysis is destroyed here, so pointers to it
    // must not be kept across this call. The new one is told its owner, and the local copy of the
    // kind is brought into step.
    m_pVideoAnalysis = std::move(pAnalysis);
    m_pVideoAnalysis->SetOwner(this);
    m_nVideoAnalysisKind = m_pVideoAnalysis->m_eAnalysisType;
}

int32_t GUIQuickTime::GetVideoAnalysisKind() const
{
    return m_pVideoAnalysis->m_eAnalysisType;
}

void GUIQuickTime::SetVideoAnalysisType(int32_t nType)
{
    // Passes the kind on to the present analysis and keeps a copy. Exchanging the analysis for one
    // of another class is the work of ReplaceVAWithType.
    m_pVideoAnalysis->SetVideoAnalysisType(static_cast<EVideoAnalysisType>(nType));
    m_nVideoAnalysisKind = nType;
}

// Besides resetting the analysis, this sets its status to 2, the value ProcessTag stores for a
// disabled one, and forgets the replay data set. A caller that wants to keep either must save it
// first, as ReplaceVAWithType does.
void GUIQuickTime::ResetVA()
{
    m_pVideoAnalysis->Reset();
    m_pVideoAnalysis->SetOwner(this);
    m_nVAStatus = 2;
    m_nReplayDataSetID = 0;
}

void GUIQuickTime::ReplaceVAWithType(int32_t nType)
{
    if (m_pVideoAnalysis->m_eAnalysisType == nType)
    {
        // With the kind unchanged the analysis object stays and is merely reset. Two of its
        // settings, the status and the data set ID are carried across the reset by hand; a further
        // setting that should survive needs the same treatment.
        const bool bTimeZero = m_pVideoAnalysis->m_bFirstPointDefinesTimeZero;
        const bool bSeveral = m_pVideoAnalysis->m_bMultiplePointsPerFrame;
        const int32_t nStatus = m_nVAStatus;
        const uint64_t nDataSet = m_nReplayDataSetID;
        ResetVA();
        m_nReplayDataSetID = nDataSet;
        m_pVideoAnalysis->SetUseEarliestVAPointAsTimeZero(bTimeZero);
        m_pVideoAnalysis->m_bMultiplePointsPerFrame = bSeveral;
        m_nVAStatus = nStatus;
    }
    else
    {
        // A new kind starts with nothing carried over, so the data set ID is 0 afterwards. The
        // states are defined before the reset, in the same order as in the constructor.
        m_pVideoAnalysis.reset(GVideoAnalysis::CreateInstanceOfType(static_cast<EVideoAnalysisType>(nType)));
        m_pVideoAnalysis->DefineStates();
        ResetVA();
    }
    m_pVideoAnalysis->SetOwner(this);
    SetVideoAnalysisType(nType);
    // Set last because ResetVA has just stored 2: a gel analysis starts out enabled.
    if (nType == kVideoAnalysisGel)
        m_nVAStatus = 1;
}

void GUIQuickTime::VAEnable()
{
    // The first call sets everything up and is recorded for undo before anything changes. Later
    // calls find the flag set and just bring the controls back.
    if (!m_bVideoAnalysisUsed)
    {
        GApplicationServices::Get().RecordComboUndo(
            QBXResourceStrings::StringValueForKey(L"IDSX_VA_ENABLE_VIDEO_ANALYSIS"), true, false);
        SetVideoAnalysisType(kVideoAnalysisStandard);
        m_nVAStatus = 1;
        AddVAControls();
        m_pVideoAnalysis->InitVAOriginAndOldRectSize();
        // Series that are already there, such as those read from a document, are kept; a first one
        // is added when there are none.
        if (m_pVideoAnalysis->m_vPointSeries.empty())
            m_pVideoAnalysis->AddVAPointSeries();
        CreateUserParameter(0.0);
        m_bVideoAnalysisUsed = true;
    }
    else
        AddVAControls();
    Refresh();
}

cppstring GUIQuickTime::GetExamineText() const
{
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    if (pWorld == nullptr || m_pVideoAnalysis->m_vPointSeries.empty())
        return cppstring();
    // The first series stands for the whole analysis: its two columns supply the precision and
    // number format of the text. If either column does not exist the text is empty.
    const VAPointSeries& series = m_pVideoAnalysis->m_vPointSeries.front();
    const GColumn* pX = pWorld->GetColumn(series.m_nXColumnID);
    const GColumn* pY = pWorld->GetColumn(series.m_nYColumnID);
    if (pX == nullptr || pY == nullptr)
        return cppstring();
    const SRealPoint examine = m_pVideoAnalysis->m_MousePosition;
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT");
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_X"),
        GTextUtils::RealToCPPString(examine.x, pX->m_nPrecision, pX->m_bForceScientific));
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_EXAMINE_POINT_SUB_Y"),
        GTextUtils::RealToCPPString(examine.y, pY->m_nPrecision, pY->m_bForceScientific));
    return sText;
}

// ---- Text in place of the image

void GUIQuickTime::DisplayFileNotFoundMsg(GXDrawingContext* pContext, const cppstring& sTemplate)
{
    const cppstring sName = m_sFilePath.empty() ? cppstring() : GFileRef(m_sFilePath).GetFileName();
    DisplayErrorMsg(pContext, GTextUtils::StringReplace(sTemplate,
                                                        QBXResourceStrings::StringValueForKey(
                                                            L"IDSX_MOVIE_OR_PICTURE_CANTFINDPATH_SUB"),
                                                        sName));
}

void GUIQuickTime::DisplayErrorMsg(GXDrawingContext* pContext, const cppstring& sText)
{
    const GRealRect interior = GetXInteriorBounds();
    const GRealRect box(0, 0, interior.Width(), interior.Height());
    {
        // The block ends the pen's life before the text pen is made on the same drawing context.
        GXStPen pen(pContext, GXColor::GetStandardColor(static_cast<EColor>(46)), 0.0, kTickStyleSolid,
                    GXColor::GetStandardColor(static_cast<EColor>(41)), kFillStyleFilled);
        pen.OSRectangle(box);
    }
    GFontSpec font = GetFontSpec(pContext);
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    GXStTextPen text(pContext, &font);
    text.OSDrawInRect(sText, interior, interior);
}

SGUIQTPictureDlgOptions GUIQuickTime::GetSGUIQTPictureDlgOptions() const
{
    SGUIQTPictureDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_nVideoAnalysisKind = GetVideoAnalysisKind();
    options.m_bHasVideoAnalysis = HasVideoAnalysis();
    return options;
}

void GUIQuickTime::SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options)
{
    BeginSettingOptions();
    // A name that is not known leaves the object's path alone, which keeps an undecided dialog
    // field from overwriting it.
    if (options.m_bFileNameKnown)
        m_sFilePath = options.m_sFileName;
    // A kind of none is passed over, so these options cannot turn an existing analysis off.
    if (options.m_nVideoAnalysisKind != kVideoAnalysisNone)
        SetVideoAnalysisType(options.m_nVideoAnalysisKind);
    EndSettingOptions();
}

SGUIQTMovieDlgOptions GUIQuickTime::GetSGUIQTMovieDlgOptions() const
{
    SGUIQTMovieDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_fPlaybackRate = m_fPlaybackRate;
    // The dialog gets at least 1, although the object may hold 0 or, from a file, a negative
    // number.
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

void GUIQuickTime::StopReplayAtSource()
{
    const GReplayWindow* pReplay = GApplicationServices::Get().GetReplayWindow();
    // A replay whose start message is still waiting in the queue counts as running. Without that
    // test it would begin just after this method had found nothing to stop.
    if (pReplay == nullptr ||
        (!pReplay->IsReplaying() && !GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted)))
        return;
    GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
    GMessenger::AppMessage(GMsg::kFinishReplay, nullptr);
}

bool GUIQuickTime::RefuseUnreadableFile(const cppstring& sPath)
{
    // The file is opened and closed again purely to learn whether it can be read. The result is
    // true, with a message shown, when the file exists but cannot be opened; a missing file gives
    // false.
    const int fd = GFileRef::OSOpenRegularFileForReading(GCodecvtUTF8::WideToFileName(sPath).c_str());
    if (fd >= 0)
    {
        ::close(fd);
        return false;
    }
    // A file that is not there has a message of its own.
    if (!GFileRef(sPath).OSIsFileExists())
        return false;
    GUtils::MessageBox(GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN_FAILED"),
        QBXResourceStrings::StringValueForKey(L"IDSX_FILE_OPEN_FAILED_NAME"), sPath));
    return true;
}

void GUIQuickTime::DisplayMovieLoadErrorMessage(long nError, const char* /*pFile*/, const char* /*pFunction*/,
                                                unsigned /*nLine*/)
{
    // The text has three places: %s0 for the kind of failure, %s1 for the error number and %s2 for
    // advice about the format, which stays empty when the file was not found.
    const cppstring sFirst = QBXResourceStrings::StringValueForKey(
        nError == kMovieFileNotFound ? L"IDSX_IMAGE_FILENOTFOUND" : L"IDSX_MOVIE_LOAD_FILE");
    const cppstring sSecond = nError == kMovieFileNotFound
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
    // Removes every occurrence. AddLinkedAnimatedMeterID keeps duplicates out, but a list read
    // from a file is taken as it comes.
    std::erase(m_vLinkedAnimatedMeterIDs, nID);
}

bool GUIQuickTime::IsLinkedAnimatedMeterID(uint64_t nID) const
{
    return std::find(m_vLinkedAnimatedMeterIDs.begin(), m_vLinkedAnimatedMeterIDs.end(), nID) !=
           m_vLinkedAnimatedMeterIDs.end();
}

// ---- The image and its photo distances

bool GUIQuickTime::HasVideoAnalysis() const
{
    return GetVideoAnalysisKind() != kVideoAnalysisNone;
}

GRealRect GUIQuickTime::GetMovieRect() const
{
    // Until a layout has given the picture area a size, the whole object stands in for it,
    // measured from its own top left corner.
    const auto area = m_ElementAreas.find(kGXE_PictureContent);
    if (area != m_ElementAreas.end() && area->second.m_Rect.Width() > 0 && area->second.m_Rect.Height() > 0)
        return area->second.m_Rect;
    const GRealRect bounds = GetXBounds();
    return GRealRect(0, 0, bounds.Width(), bounds.Height());
}

GRealRect GUIQuickTime::GetImageRectInContentPoints(const GRealRect& content) const
{
    GRealRect image = GetImageRectInContent(content);
    // Moves the image from object coordinates to ones that start at the content's corner: with
    // content at 4, 24, an image at 14, 24 ends up at 10, 0.
    image.Offset(-content.left, -content.top);
    return image;
}

void GUIQuickTime::SynchVAToImage()
{
    // Uses the picture area of the last layout when there is one, whereas ResizeInternalObjects
    // and VAWriteToVODEStream work from the bounds because the layout may be out of date there.
    if (m_pVideoAnalysis != nullptr)
        m_pVideoAnalysis->SynchVAOriginAndScaleToNewRect(GetImageRectInContentPoints(GetMovieRect()));
}

// ---- What the video analysis asks

SRealPoint GUIQuickTime::GetContentOffset() const
{
    const GRealRect content = GetMovieRect();
    return SRealPoint{content.left, content.top};
}

long GUIQuickTime::GetCellIndex(unsigned long nColumnID, double fTime) const
{
    GApplicationServices& services = GApplicationServices::Get();
    const GColumn* pColumn =
        services.GetDataWorld() != nullptr ? services.GetDataWorld()->GetColumn(nColumnID) : nullptr;
    if (pColumn == nullptr)
        return -1;
    // Times match within a thousandth of a frame, about 0.000033 s at 30 frames per second, so
    // rounding in stored times does no harm while neighbouring frames stay apart. The first
    // matching row is returned, or -1 when there is none.
    const double fTolerance = 0.001 / GetEffectiveMovieFPS();
    for (std::size_t i = 0; i < pColumn->GetNumCells(); ++i)
    {
        // Struck and invalid numbers count too; a cell without a number has no time to match.
        double fValue = 0.0;
        if (pColumn->GetValidCellValue(i, &fValue, false) &&
            GUtils::RealEquivalence(fTolerance, fValue, fTime))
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
    // Sizes are compared first, which settles most cases without reading the files. The second
    // error test belongs to the second size query, since the first has already been checked by
    // then.
    if (error || nSize != std::filesystem::file_size(NativePath(sB), error) || error)
        return false;
    std::ifstream a(NativePath(sA), std::ios::binary);
    std::ifstream b(NativePath(sB), std::ios::binary);
    if (!a || !b)
        return false;
    // With both ends given, a file that turns out shorter than the other compares unequal instead
    // of being read past its end.
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}
} // namespace

GFileRef GUIQuickTime::FindMediaFile() const
{
    const GDocument* pDocument = GApplicationServices::Get().GetDocument();
    // Without a document an empty reference takes its place, and both the relative and the full
    // path are handed over for the search.
    return GFileRef::OSGetFileRef(pDocument != nullptr ? pDocument->m_FileRef : GFileRef(), m_sRelativePath,
                                  m_sFilePath);
}

void GUIQuickTime::AdoptMediaFile(const GFileRef& file)
{
    if (file.GetFilePath() == m_sFilePath)
        return;
    m_sFilePath = file.GetFilePath();
    // The relative path described the former file and would lead back to it, so it goes when the
    // path changes. The early return above keeps it when the file is the same.
    m_sRelativePath.clear();
}

void GUIQuickTime::CopyMediaBesideDocument(const GFileRef& document)
{
    // A document without a folder has nowhere to put a copy.
    if (m_sFilePath.empty() || document.GetFileFolder().empty())
        return;
    // An autosave copies nothing and leaves the path unchanged.
    const GDocument::EFileSaveContext eContext = GDocument::GetCurrentSaveContext();
    if (eContext == GDocument::kSaveContextAutoSave)
        return;
    const GFileRef source(m_sFilePath);
    // The file name is appended directly, so the folder has to end with its separator.
    GFileRef destination(document.GetFileFolder() + source.GetFileName());
    // Media already beside the document needs no copy; this is also what a repeated save finds
    // after the path was changed below.
    if (source.GetFileFolder() == destination.GetFileFolder())
        return;

    // Objects that show the same source share one copy within a save. The record is trusted just
    // as long as the copied file still exists.
    const auto copied = smCopiedFiles.find(m_sFilePath);
    if (copied != smCopiedFiles.end() && GFileRef(copied->second).OSIsFileExists())
        destination.Assign(copied->second);
    else
    {
        // A name counts as taken if another source got it during this save, or if a file with
        // different contents has it on disk. With two sources named run.mov from different
        // folders, the first gets that name and the second a unique one.
        const bool bTakenInThisSave =
            std::any_of(smCopiedFiles.begin(), smCopiedFiles.end(),
                        [&](const auto& entry) { return entry.second == destination.GetFilePath(); });
        const bool bTakenOnDisk = destination.OSIsFileExists();
        if (bTakenInThisSave ||
            (bTakenOnDisk && !SameContents(source.GetFilePath(), destination.GetFilePath())))
            destination = GFileRef::GetUniqueFileRef(destination.GetFilePath());
        // A destination that exists at this point with the same contents serves as the copy, and
        // nothing is written. If copying fails the user is told, and the object keeps its old path
        // with no copy recorded.
        if (!destination.OSIsFileExists() && !source.OSCopyFile(&destination))
        {
            cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_CANT_COPY_QT_FILE");
            sText = GTextUtils::StringReplace(
                sText, QBXResourceStrings::StringValueForKey(L"IDSX_CANT_COPY_QT_FILE_SUB"),
                destination.GetFilePath());
            GUtils::MessageBox(sText);
            return;
        }
        smCopiedFiles[m_sFilePath] = destination.GetFilePath();
    }
    // For a handheld transfer the copy is made and recorded, but the object goes on using its own
    // source file.
    if (eContext != GDocument::kSaveContextHandheldTransfer)
        m_sFilePath = destination.GetFilePath();
}
