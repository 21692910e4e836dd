/*
 * Saves a page to its tagged text form, reads it back, and repairs links between its objects after
 * the read. Writing emits the page's own settings and then has the children write themselves to
 * the same stream. Reading goes tag by tag: an object tag makes an object that reads its own
 * element, a settings tag fills a member, and other tags go to the base class. A group tag reads
 * recursively and shares m_vGroupList with object creation, which collects the graphs to link. The
 * link repair has to wait until the page's objects are there, since it judges links by who is
 * present.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace
{
// The page-object elements and the kind each one makes.
struct SObjectElement
{
    ETagType m_eTag;
    EStdObjectType m_eType;
};

// Searched before the switch in ProcessTag, so a tag listed here makes an object and does not
// reach the switch. A new kind of page object needs a row here as well as support in the factory.
constexpr SObjectElement kObjectElements[] = {
    {kTagPageGraphCartesian, kStdObjectTypePageGraphCartesian},
    {kTagPageGraphHistogram, kStdObjectTypePageGraphHistogram},
    {kTagPageGraphFFT, kStdObjectTypePageGraphFFT},
    {kTagPageOval, kStdObjectTypePageOval},
    {kTagPageRectangle, kStdObjectTypePageRectangle},
    {kTagPagePicture, kStdObjectTypePageQTPicture},
    {kTagPageMovie, kStdObjectTypePageQTMovie},
    {kTagPageMeter, kStdObjectTypePageDigitalMeter},
    {kTagPageThermometer, kStdObjectTypePageThermometer},
    {kTagPageGauge, kStdObjectTypePageGauge},
    {kTagPageText, kStdObjectTypePageText},
    {kTagPageTable, kStdObjectTypePageTable},
    {kTagPageHelperLegend, kStdObjectTypePageHelperLegend},
    {kTagPageHelperPhotoDistance, kStdObjectTypePageHelperPhotoDistance},
    {kTagPageHelperDataIntegral, kStdObjectTypePageHelperDataIntegral},
    {kTagPageHelperDataGCPeakIntegral, kStdObjectTypePageHelperDataGCPeakIntegral},
    {kTagPageHelperGCPeakIntegralSummary, kStdObjectTypePageHelperGCPeakIntegralSummary},
    {kTagPageHelperDataInterpCalc, kStdObjectTypePageHelperDataInterpCalc},
    {kTagPageHelperPointsTangent, kStdObjectTypePageHelperPointsTangent},
    {kTagPageHelperDataStatistics, kStdObjectTypePageHelperDataStatistics},
    {kTagPageHelperDataCurveFit, kStdObjectTypePageHelperDataCurveFit},
    {kTagPageHelperDataEventMarker, kStdObjectTypePageHelperDataEventMarker},
    {kTagPageTextAnnotation, kStdObjectTypePageTextAnnotation},
    {kTagPageArrowhead, kStdObjectTypePageArrowhead},
    {kTagPageAnimatedMeter, kStdObjectTypePageAnimatedMeter},
    {kTagPageConstant, kStdObjectTypePageConstant},
};

void WriteInline(std::wostream* pOut, ETagType eTag, const cppstring& sContent)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << sContent;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// The stream's default number form, whatever the user's number format.
std::wostringstream Numbers()
{
    // A new stream starts with the global locale, which could write 0.25 with a comma. The default
    // form keeps six significant digits, so 0.1234567 is written as 0.123457.
    std::wostringstream text;
    text.imbue(std::locale::classic());
    return text;
}

// The space after the digit belongs to the written form of the element.
cppstring Flag(bool bOn, const cppstring& sSpace)
{
    return cppstring(bOn ? L"1" : L"0") + sSpace;
}

bool ReadFlag(GFileIO& reader, ETagType eTag)
{
    // Exactly 1 means on; 0, 2 or other numbers mean off.
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
}

// A spacing that would rule the page with lines closer than a point, or is no number at all, reads as 0.
double ReadSpacing(const cppstring& sContent)
{
    const double fSpacing = GTextUtils::CPPStringToReal(sContent);
    // The finite test is needed for infinity, which would pass the minimum. The result 0 means no
    // usable spacing: drawing rules no lines for it, and the tag reader may replace it with a
    // default.
    return std::isfinite(fSpacing) && fSpacing >= GPage::kfMinGraphPaperSpacing ? fSpacing : 0.0;
}

// The flag and four integers of the replay-window element; what cannot be read counts as 0. Each is kept
// to the 32 bits a screen place has, so that spans and products of them cannot overflow 64 bits.
std::vector<int64_t> ReadIntegers(const cppstring& sContent, std::size_t nCount)
{
    // Starts with zeros at full length, so the caller can index up to nCount - 1 however short the
    // text is: "1 10 20" with a count of 5 gives 1, 10, 20, 0, 0.
    std::vector<int64_t> vValues(nCount, 0);
    std::wistringstream in(sContent);
    for (std::size_t i = 0; i < nCount; ++i)
    {
        cppstring sWord;
        if (!(in >> sWord))
            break;
        // Read as words and clamped, so 3000000000 becomes 2147483647 and the words after it are
        // still read.
        vValues[i] = std::clamp<int64_t>(GTextUtils::CPPStringToLong(sWord), INT32_MIN, INT32_MAX);
    }
    return vValues;
}

cppstring Escaped(const cppstring& sText)
{
    return GTextUtils::ReplaceCharactersWithCharacterEscapes(sText, true);
}

// Needed again after reading, because scaling to the current screen can leave the 32-bit range: a
// left of 2000000000 on a screen twice as wide gives 4000000000, which becomes 2147483647.
int32_t Clamped(int64_t nValue)
{
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX));
}

// May be null, so callers test the result before using it.
GReplayWindow* ReplayWindow()
{
    return GApplicationServices::Get().GetReplayWindow();
}
} // namespace

void GPage::WriteToVODEStream(std::wostream* pOut)
{
    // A page whose write flag is off leaves no trace in the stream, its children included, because
    // the return comes before the start tag.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, kTagPage, true);
    // The base class writes inside the page element, so its tags come back through ProcessTag and
    // reach the base class by the default case.
    GStdObject::WriteToVODEStream(pOut);
    WriteInline(pOut, kTagPageTitle, Escaped(m_sTitle));
    WriteInline(pOut, kTagPageColor, GFileIO::ConvertSColorToString(m_PageColor));
    WriteInline(pOut, kTagPageDisplayPageInfo, Flag(m_bDisplayPageInfo, sSpace));
    WriteInline(pOut, kTagPagePageInfo, Escaped(m_sPageInfo));
    // The flag has to be written before the spacing: on reading, a spacing of 0 is replaced with a
    // default if the flag is already on.
    WriteInline(pOut, kTagPageGraphPaper, Flag(m_bGraphPaper, sSpace));
    std::wostringstream spacing = Numbers();
    spacing << m_fGraphPaperLineSpacing << sSpace;
    WriteInline(pOut, kTagPageGraphPaperLineSpacing, spacing.str());
    WriteInline(pOut, kTagPageGraphPaperLineColor, GFileIO::ConvertSColorToString(m_GraphPaperLineColor));

    GDeviceRect replay = m_ReplayWindowRect;
    // A bottom of 0 stands for no stored place, and the replay window's present position is saved
    // instead. Without a replay window the stored rectangle is written as it is.
    if (replay.bottom == 0)
    {
        if (GReplayWindow* pReplay = ReplayWindow())
            replay = pReplay->GetWindowPosition();
    }
    std::wostringstream position = Numbers();
    // Five words in the order ProcessTag takes them apart: shown flag, left, top, right, bottom.
    // The separators matter because the reader splits at white space.
    position << (m_bReplayWindowShown ? 1 : 0) << sSpace << replay.left << sSpace << replay.top << sSpace
             << replay.right << sSpace << replay.bottom;
    WriteInline(pOut, kTagPageReplayWindowPosition, position.str());

    // The stream itself is the message's payload. This must stay between the page's tags, so that
    // the children are read back as part of this page.
    MessageToAllChildren(GMsg::kWriteYourself, pOut, true);
    GFileIO::WriteEndTag(pOut, kTagPage, true);
}

// Returns true when the tag's element has been dealt with. False tells the caller that it was not
// taken here.
bool GPage::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Stays in scope until the function returns, so it also spans the nested object and group
    // reads.
    StBroadcastHold hold(this);
    for (const SObjectElement& element : kObjectElements)
    {
        if (element.m_eTag == eTag)
        {
            // A kind without a class is left to the reader, which skips its element.
            return CreateGUIObjectFromFile(element.m_eType, reader) != nullptr;
        }
    }
    switch (eTag)
    {
    case kTagPageTitle:
        m_sTitle = GTextUtils::ReplaceCharacterEscapesWithCharacters(reader.GetTagContent(eTag));
        return true;
    case kTagPageColor:
        m_PageColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagPageGraphPaperLineColor:
        m_GraphPaperLineColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagPageDisplayPageInfo:
        m_bDisplayPageInfo = ReadFlag(reader, eTag);
        return true;
    case kTagPageGraphPaper:
        m_bGraphPaper = ReadFlag(reader, eTag);
        return true;
    case kTagPagePageInfo:
        // The escapes are resolved first, so that line ends which were written as escapes are
        // converted as well.
        m_sPageInfo = GTextUtils::OSConvertReturnLineFeed(
            GTextUtils::ReplaceCharacterEscapesWithCharacters(reader.GetTagContent(eTag)));
        return true;
    case kTagPageGraphPaperLineSpacing:
        m_fGraphPaperLineSpacing = ReadSpacing(reader.GetTagContent(eTag));
        // Relies on the graph paper flag having been read already. With the flag on, a spacing of
        // 0 becomes 0.25; with it off, 0 stays.
        if (m_fGraphPaperLineSpacing == 0.0 && m_bGraphPaper)
            m_fGraphPaperLineSpacing = 0.25;
        return true;
    case kTagPageReplayWindowPosition:
    {
        const std::vector<int64_t> v = ReadIntegers(reader.GetTagContent(eTag), 5);
        m_bReplayWindowShown = v[0] == 1;
        int64_t nLeft = v[1];
        int64_t nTop = v[2];
        // The size is taken before scaling and added back afterwards, so the window moves with the
        // screen but keeps its width and height.
        const int64_t nWidth = v[3] - v[1];
        const int64_t nHeight = v[4] - v[2];
        // Only the document carries the document type; the tag spares this floor the document's type
        // information.
        GStdObject* pParent = GetParent();
        GDocument* pDocument = pParent != nullptr && pParent->m_eStdType == kStdObjectTypeDocument
                                   ? static_cast<GDocument*>(pParent)
                                   : nullptr;
        if (pDocument != nullptr)
        {
            // The saved place refers to the screen the document was saved on. With a saved width
            // of 1000 and a present one of 2000, a window from 100 to 400 gets left 200 and, its
            // width of 300 kept, right 500. A saved width or height of 0 would divide by zero, so
            // the place is then left unscaled.
            const GDeviceRect& saved = pDocument->m_ScreenResolution;
            const int64_t nSavedWidth = saved.right - static_cast<int64_t>(saved.left);
            const int64_t nSavedHeight = saved.bottom - static_cast<int64_t>(saved.top);
            // In 64 bits: a damaged file's numbers cannot overflow the product.
            if (nSavedWidth != 0 && nSavedHeight != 0)
            {
                nLeft = nLeft * GDrawing::gPixelMonitorRect.Width() / nSavedWidth;
                nTop = nTop * GDrawing::gPixelMonitorRect.Height() / nSavedHeight;
            }
        }
        m_ReplayWindowRect =
            GDeviceRect(Clamped(nLeft), Clamped(nTop), Clamped(nLeft + nWidth), Clamped(nTop + nHeight));
        // There is one replay window for the whole program, so just the first page moves it; later
        // pages merely store their rectangle. The test holds whether or not this page has been
        // added to the document yet.
        bool bFirstPage =
            pDocument == nullptr || pDocument->GetNumChildren() == 0 ||
            (pDocument->GetNumChildren() == 1 && pDocument->GetChildPtrByID(GetID()) != nullptr);
        if (bFirstPage)
        {
            if (GReplayWindow* pReplay = ReplayWindow())
                pReplay->RestoreWindowPosition(m_ReplayWindowRect);
        }
        return true;
    }
    case kTagPageGroup:
    {
        // Graphs read outside a group are also put on this list, so it must be emptied before the
        // group's own members are collected.
        m_vGroupList.clear();
        // The group's end tag ends this inner read; the page's own end tag is still to come.
        ReadFromFile(reader);
        for (uint64_t nID : m_vGroupList)
        {
            // Each graph gets the whole list, its own ID included. The lookup by ID and the cast
            // pass over entries that are no longer graphs of this page.
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GetChildPtrByID(nID)))
                pGraph->SetXLinkIDs(m_vGroupList);
        }
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

// Makes one object and lets it read its own element from the reader. The order is fixed: the
// object reads, fixes itself up and joins the page before messages are posted to its ID. Null
// means nothing was read, which ProcessTag reports as a tag not taken.
GUIObject* GPage::CreateGUIObjectFromFile(EStdObjectType eType, GFileIO& reader)
{
    GStdObject* pCreated = GDocument::FactoryCreate(eType, this);
    GUIObject* pObject = dynamic_cast<GUIObject*>(pCreated);
    if (pCreated != nullptr)
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"The factory made no page object");
    if (pObject == nullptr)
    {
        // A kind this program does not show yet; the rest of the page still reads.
        delete pCreated;
        GUtils::Trace(L"A page object of a kind without a class: " + GStdObject::GetStdTypeName(eType),
                      __FILE__, __func__, __LINE__);
        return nullptr;
    }
    // Bounds come from the element; an element without them leaves the object without any.
    pObject->SetXBounds(GRealRect());
    pObject->ReadFromFile(reader);
    pObject->PostFileReadFix();
    InsertObject(pObject, 0, false);
    switch (eType)
    {
    case kStdObjectTypePageHelperPointsTangent:
    case kStdObjectTypePageHelperDataIntegral:
    case kStdObjectTypePageHelperDataGCPeakIntegral:
    case kStdObjectTypePageHelperDataStatistics:
    case kStdObjectTypePageHelperDataEventMarker:
        // Addressed by ID, not by pointer, because the message is posted for later.
        GMessenger::PostAsyncMessage(pObject->GetID(), GMsg::kRecalculate, "GPage", __func__, __LINE__);
        break;
    case kStdObjectTypePageGraphCartesian:
        // Feeds the group case of ProcessTag, which links the collected graphs once the group has
        // been read.
        m_vGroupList.push_back(pObject->GetID());
        break;
    case kStdObjectTypePageHelperDataCurveFit:
        GMessenger::PostAsyncMessage(pObject->GetID(), GMsg::kCurveFitAfterRead, "GPage", __func__, __LINE__);
        break;
    default:
        break;
    }
    // An object without bounds is put at the page origin in its default size, so a default of 200
    // by 100 gives (0, 0, 200, 100). The pending flag records that it still needs a proper place.
    if (pObject->GetXBounds().IsEmpty())
    {
        const auto [fWidth, fHeight] = pObject->GetDefaultSize();
        pObject->SetXBounds(GRealRect(0, 0, fWidth, fHeight));
        m_bArrangePending = true;
        Refresh();
    }
    return pObject;
}

// Call this after the page's objects have been read. A link may name an object that comes later in
// the file, and an earlier call would drop it as bad. Subordinate links are settled before the
// arrowheads are judged.
void GPage::RepairLinksAfterRead()
{
    DetachBadSubordinateLinks();
    DropOrphanArrowheads();
}

// Works in three passes: resolve each link to an index, look for rings, then drop the links that
// got a reason. Dropping comes last, so the reasons given rest on the links as they were read.
void GPage::DetachBadSubordinateLinks()
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    const std::size_t n = vObjects.size();
    // Spares a search of the whole page for each link. If two objects had the same ID, the first
    // would keep the entry.
    std::unordered_map<uint64_t, std::size_t> indexOfID;
    for (std::size_t i = 0; i < n; ++i)
        indexOfID.emplace(vObjects[i]->GetID(), i);
    constexpr std::size_t kNone = ~std::size_t(0);
    // Each object's parent among the page's objects, where its link names one.
    std::vector<std::size_t> vParent(n, kNone);
    std::vector<const wchar_t*> vWhy(n, nullptr);
    for (std::size_t i = 0; i < n; ++i)
    {
        const uint64_t nLink = vObjects[i]->m_subordinateToID;
        // An ID of 0 means the object is subordinate to nothing, which is no fault.
        if (nLink == 0)
            continue;
        const auto it = indexOfID.find(nLink);
        if (it == indexOfID.end())
            vWhy[i] = L"no page object of its page";
        else if (it->second == i)
            vWhy[i] = L"the object itself";
        else
            vParent[i] = it->second;
    }
    // Each chain of parents is walked once: an object met again on the walk closes a ring of every object
    // from it on, none of which has a parent to stand on.
    enum EWalk : uint8_t
    {
        kUnseen,
        kOnWalk,
        kDone
    };
    std::vector<EWalk> vState(n, kUnseen);
    std::vector<std::size_t> vWalk;
    for (std::size_t nStart = 0; nStart < n; ++nStart)
    {
        vWalk.clear();
        std::size_t k = nStart;
        // The walk stops at an object without a usable parent, at one settled by an earlier walk,
        // or at one of its own. Marking objects as done keeps the total work proportional to their
        // number.
        while (k != kNone && vState[k] == kUnseen)
        {
            vState[k] = kOnWalk;
            vWalk.push_back(k);
            k = vParent[k];
        }
        if (k != kNone && vState[k] == kOnWalk)
        {
            // Only the ring loses its links, not the tail leading into it. With links A to B, B to
            // C and C to B, the walk is A, B, C and meets B again, so B and C are marked while A
            // keeps its link to B.
            for (auto it = std::find(vWalk.begin(), vWalk.end(), k); it != vWalk.end(); ++it)
                vWhy[*it] = L"a ring of links";
        }
        for (std::size_t nWalked : vWalk)
            vState[nWalked] = kDone;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        if (vWhy[i] == nullptr)
            continue;
        vObjects[i]->DropSubordinateLink(vWhy[i]);
        vObjects[i]->Refresh();
    }
}

void GPage::DropOrphanArrowheads()
{
    // IDs are gathered first and deleted afterwards, so the list being walked does not change
    // under the loop.
    std::vector<uint64_t> vOrphans;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject);
        if (pArrowhead != nullptr && !pArrowhead->HasCallOut())
            vOrphans.push_back(pArrowhead->GetID());
    }
    // The page's object list is fetched anew in each round, so it holds no pointer to an arrowhead
    // deleted in the round before. Listeners are removed before the deletion, while the arrowhead
    // still exists.
    for (uint64_t nID : vOrphans)
    {
        GUtils::Trace(L"*** An arrowhead without its call-out or annotated object is left out: " +
                          GTextUtils::LongToCPPString(static_cast<int64_t>(nID)),
                      __FILE__, __func__, __LINE__);
        // A call-out that is still there may name it among its listeners.
        for (GUIObject* pObject : GetGUIObjectPtrVector())
            pObject->RemoveListener(nID);
        GStdObject::DeleteObject(this, nID);
    }
    if (!vOrphans.empty())
        Refresh();
}
