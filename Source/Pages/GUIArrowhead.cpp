/*
 * Keeps an arrowhead at a point of the annotated object and draws it as a filled triangle in the
 * annotation's edge colour. The anchor is the master: a user's drag turns the new centre into an
 * anchor through the annotated object, and layout, axis and option messages have that object turn
 * the anchor back into bounds. The annotation and the annotated object are looked up by id at each
 * use, so either may be absent. Writing and reading mirror each other tag by tag, with the common
 * fields left to GUIObject.
 */
#include "Pages/GUIArrowhead.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GVersion.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnChangeUnits.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GXStPen.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, "GUIArrowhead", pFunction, nLine, pMessage);
}

// Sides of the head, and their angle either side of the leader line.
constexpr double kfHeadSide = 0.1;
// Each side is turned by this much from the line, so the opening at the tip is twice it, 45
// degrees.
constexpr double kfHeadHalfAngle = std::numbers::pi / 8;

bool IsFinite(const GRealRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// A number of the anchor's content; missing, unreadable and non-finite numbers read as 0.
double ReadAnchorNumber(std::wistream& in)
{
    double fValue = 0;
    // After a failure the stream's error state is cleared and one word skipped, so that the next
    // number can still be read: "? 2.5" gives 0 and then 2.5.
    if (!(in >> fValue) || !std::isfinite(fValue))
    {
        in.clear();
        std::wstring sSkipped;
        in >> sSkipped;
        return 0;
    }
    return fValue;
}
} // namespace

GUIArrowhead::GUIArrowhead(GStdObject* pParent) : GUIObject(kStdObjectTypePageArrowhead, pParent)
{
    // The GUIObject constructor has already placed the object on the current page; its top left
    // corner is kept and the size cut to kfNewSize.
    const GRealRect initial = GetXBounds();
    SetXBounds(GRealRect(initial.left, initial.top, initial.left + kfNewSize, initial.top + kfNewSize));
    SGUIArrowheadDlgOptions options;
    options.m_bRightYAxisKnown = true;
    options.m_bRightYAxis = false;
    options.m_bPointerTypeKnown = true;
    options.m_nPointerType = 0;
    SetSGUIArrowheadDlgOptions(options);
    SetBackgroundTransparent(true);
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIArrowhead::~GUIArrowhead()
{
    // Editing is ended here, while the object is still a whole arrowhead; ~GUIObject does no more
    // than refresh.
    Deactivate(true);
}

SGUIArrowheadDlgOptions GUIArrowhead::GetDefaultSGUIArrowheadDlgOptions()
{
    SGUIArrowheadDlgOptions options;
    options.m_bRightYAxisAvailable = true;
    options.m_bAttachedToGraph = false;
    return options;
}

SGUIArrowheadDlgOptions GUIArrowhead::GetSGUIArrowheadDlgOptions()
{
    SGUIArrowheadDlgOptions options;
    options.m_bRightYAxisKnown = true;
    options.m_bRightYAxis = m_bRightYAxis;
    options.m_bPointerTypeKnown = true;
    options.m_nPointerType = m_pointerType;
    // A right axis can be offered only by a graph, so for any other annotated object, or none,
    // both answers are false.
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GetGrandParent(true));
    options.m_bAttachedToGraph = pGraph != nullptr;
    options.m_bRightYAxisAvailable = pGraph != nullptr && pGraph->HasRightYAxis();
    return options;
}

void GUIArrowhead::SetSGUIArrowheadDlgOptions(const SGUIArrowheadDlgOptions& options)
{
    BeginSettingOptions();
    // A value whose known flag is off leaves the field as it is, so a caller can change one option
    // without touching the other.
    if (options.m_bRightYAxisKnown)
        m_bRightYAxis = options.m_bRightYAxis;
    if (options.m_bPointerTypeKnown)
        m_pointerType = options.m_nPointerType;
    EndSettingOptions();
}

void GUIArrowhead::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject);
    Assert(pArrowhead != nullptr, "CopyFromMostRecentlyCreated", __LINE__, L"Not an arrowhead");
    // Just the two dialog options are taken over; the anchor and the bounds stay this arrowhead's
    // own.
    if (pArrowhead != nullptr)
        SetSGUIArrowheadDlgOptions(pArrowhead->GetSGUIArrowheadDlgOptions());
}

bool GUIArrowhead::IsDocumentBeforeBlackArrows()
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDocument() == nullptr)
        return false;
    const GVersion version(services.GetDocument()->GetReadersFileVersion());
    // The change version itself still counts as before the change, since the test is "not
    // greater".
    return !(version == GVersion()) &&
           !(version > GVersion(QBXResourceStrings::StringValueForKey(L"IDSX_VERSION_BLACKARROWS_CHANGE")));
}

GUIObject* GUIArrowhead::GetGrandParent(bool bRequired)
{
    // Two steps up: this object's m_subordinateToID leads to the annotation, and the annotation's
    // own m_subordinateToID to the object it annotates. A broken link at either step gives null.
    auto* pAnnotation = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(m_subordinateToID));
    GUIObject* pGrandParent =
        pAnnotation != nullptr
            ? dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(pAnnotation->m_subordinateToID))
            : nullptr;
    if (bRequired && pGrandParent == nullptr)
        GUtils::Trace(L"*** An arrowhead without its call-out or annotated object: " +
                          GTextUtils::LongToCPPString(static_cast<int64_t>(GetID())),
                      __FILE__, __func__, __LINE__);
    return pGrandParent;
}

bool GUIArrowhead::HasCallOut()
{
    // Stricter than GetGrandParent, which accepts any page object as the middle link; here it must
    // be a text annotation.
    return dynamic_cast<GUITextAnnotation*>(GStdObject::GetStdObjectPtr(m_subordinateToID)) != nullptr &&
           GetGrandParent(false) != nullptr;
}

void GUIArrowhead::DebugTrace()
{
    GUIObject::DebugTrace();
    GUtils::Trace(cppstring(L"NOT IMPLEMENTED") + kOSNewlineChar, nullptr, nullptr, -1);
}

int64_t GUIArrowhead::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kGraphLayoutChanged:
    case GMsg::kAxisRangeChanged:
    case GMsg::kUserMovedOrResized:
    case GMsg::kOptionsChanged:
    case GMsg::kRepositionArrowheads:
        // The annotated object does the placing, because it knows what the anchor's numbers mean.
        // The anchor itself does not change here.
        if (GUIObject* pGrandParent = GetGrandParent(true))
            pGrandParent->XSetArrowheadPositionFromAnchor(this);
        return 0;
    case GMsg::kColumnUnitsChanged:
    {
        const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
        Assert(pChange != nullptr, "Message", __LINE__, L"No units change");
        // A units change concerns y alone; the bounds are not moved by this message.
        if (pChange != nullptr)
            m_anchor.y = pChange->Change(m_anchor.y);
        return 0;
    }
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

void GUIArrowhead::SetXBounds(const GRealRect& bounds)
{
    // A NaN or infinite edge would spoil later centre and size calculations, so the old bounds
    // stay.
    if (!IsFinite(bounds))
        return;
    if (GApplicationServices::Get().GetApplicationObject() != nullptr)
    {
        if (GUIObject* pGrandParent = GetGrandParent(false))
        {
            const GRealRect legal = pGrandParent->XGetLegalRectForArrowheads();
            // Refused just when the centre goes from inside to outside. With a legal range of 0 to
            // 4, a move from 3 to 5 is refused, but one from 6 to 5 is allowed, so an arrowhead
            // already outside can be brought back.
            if (!legal.IsInside(bounds.Center()) && legal.IsInside(GetXBounds().Center()))
                return;
        }
    }
    GXPageElement::SetXBounds(bounds);
}

void GUIArrowhead::SetFittedBounds(const GRealRect& bounds)
{
    // Calls the base class directly, past the legal rectangle test in SetXBounds.
    if (IsFinite(bounds))
        GXPageElement::SetXBounds(bounds);
}

void GUIArrowhead::XUserChangedBounds(const GRealRect& /*oldBounds*/, const GRealRect& newBounds)
{
    // Storing the anchor is what makes a drag last; otherwise the next layout message would put
    // the arrowhead back at its old point.
    if (GUIObject* pGrandParent = GetGrandParent(true))
        pGrandParent->XSetArrowheadAnchorFromLogicalPoint(this, newBounds.Center());
}

cppstring GUIArrowhead::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_ARROWHEAD");
}

void GUIArrowhead::ResizeElementAreas(GXDrawingContext* pContext)
{
    GXPageElement::ResizeElementAreas(pContext);
}

void GUIArrowhead::XDrawSelf(GXDrawingContext* pContext)
{
    if (!IsVisible() || m_pointerType != kPointerArrow)
        return;
    // An orphan draws nothing, at every drawing, without a word.
    GUIObject* pGrandParent = GetGrandParent(false);
    if (pGrandParent == nullptr)
        return;
    const GRealRect legal = pGrandParent->XGetLegalRectForArrowheads();
    GRealRect b = GetXBounds();
    const auto [fMinWidth, fMinHeight] = GetMinimumSize();
    if (b.Width() != fMinWidth || b.Height() != fMinHeight)
    {
        // A new arrowhead of 0.2 is scaled by 0.33 / 0.2 = 1.65. An empty rectangle would divide
        // by zero, so it is rebuilt around its centre instead.
        if (b.Width() > 0 && b.Height() > 0)
            b.Scale(fMinWidth / b.Width(), fMinHeight / b.Height());
        else
            b = GRealRect(b.Center().x - fMinWidth / 2, b.Center().y - fMinHeight / 2,
                          b.Center().x + fMinWidth / 2, b.Center().y + fMinHeight / 2);
        SetXBounds(b);
        // Read back because SetXBounds may have refused the change, and the drawing must use the
        // bounds that really hold.
        b = GetXBounds();
    }
    // For a graph the test point comes from the anchor's data coordinates, so a head whose data
    // lies outside the legal rectangle is not drawn, even if its bounds still lie inside.
    SRealPoint target = b.Center();
    if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pGrandParent))
        target =
            pGraph->XConvertObjectToPagePoint(pGraph->XConvertDataToLogicalPoint(m_anchor, m_bRightYAxis));
    if (!legal.IsInside(target))
        return;
    auto* pAnnotation = dynamic_cast<GUITextAnnotation*>(GStdObject::GetStdObjectPtr(m_subordinateToID));
    if (pAnnotation == nullptr)
        return;
    GXStPen pen(pContext, pAnnotation->m_edgeColor, pAnnotation->m_edgeThickness / 72.0, kTickStyleSolid,
                pAnnotation->m_edgeColor, kFillStyleFilled);
    const SRealPoint p0 = b.Center();
    const SRealPoint s = pAnnotation->GetStartOfLine(p0);
    const double fTheta = GUtils::GetAngleFromPointAToB(s, p0);
    // Both back corners lie behind the tip p0. For a line running along +x, fTheta is 0 and the
    // angles are 157.5 and 202.5 degrees, which puts the corners about 0.092 back and 0.038 to
    // either side.
    const double a = fTheta + std::numbers::pi - kfHeadHalfAngle;
    const double c = a + 2 * kfHeadHalfAngle;
    const SRealPoint p1{p0.x + kfHeadSide * std::cos(a), p0.y + kfHeadSide * std::sin(a)};
    const SRealPoint p2{p0.x + kfHeadSide * std::cos(c), p0.y + kfHeadSide * std::sin(c)};
    // The geometry is worked out in page coordinates and each point converted just before drawing.
    const SRealPoint e0 = XConvertPageToObjectPoint(p0);
    pen.OSMoveTo(e0);
    pen.OSPolygon({e0, XConvertPageToObjectPoint(p1), XConvertPageToObjectPoint(p2)});
}

void GUIArrowhead::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, kTagPageArrowhead, true);
    GUIObject::WriteToVODEStream(pOut);
    std::wostringstream anchor;
    // The classic locale keeps the decimal point a point whatever the user's settings; ProcessTag
    // reads with the same locale.
    anchor.imbue(std::locale::classic());
    // At the document stream's precision, so that the arrowhead comes back where it was.
    anchor.precision(pOut->precision());
    anchor << m_anchor.x << L' ' << m_anchor.y;
    GFileIO::WriteValueElement(pOut, kTagArrowAnchorPoint, anchor.str());
    // A fixed 0, which ProcessTag reads past without storing.
    GFileIO::WriteValueElement(pOut, kTagArrowMoveWithParent, L"0" + sSpace);
    GFileIO::WriteValueElement(pOut, kTagArrowRightYAxis, cppstring(m_bRightYAxis ? L"1" : L"0") + sSpace);
    GFileIO::WriteValueElement(pOut, kTagArrowPointerType,
                               GTextUtils::LongToCPPString(m_pointerType) + sSpace);
    GFileIO::WriteEndTag(pOut, kTagPageArrowhead, true);
}

bool GUIArrowhead::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lives until the function returns, so it also covers the call to GUIObject::ProcessTag.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagBackgroundTransparent:
        // The content is read to get past it, but its value is ignored: an arrowhead stays
        // transparent whatever the document says.
        reader.GetTagContent(eTag);
        SetBackgroundTransparent(true);
        return true;
    case kTagArrowAnchorPoint:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        in.imbue(std::locale::classic());
        m_anchor.x = ReadAnchorNumber(in);
        m_anchor.y = ReadAnchorNumber(in);
        // Documents before the black arrows carry no pointer type and had heads.
        if (IsDocumentBeforeBlackArrows())
            m_pointerType = kPointerArrow;
        // WriteToVODEStream puts the pointer type after the anchor, so a type that is present is
        // read later and wins over the one set here.
        return true;
    }
    case kTagArrowMoveWithParent:
        reader.GetTagContent(eTag);
        return true;
    case kTagArrowRightYAxis:
        // Only 1 means the right axis; any other number reads as false.
        m_bRightYAxis = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagArrowPointerType:
        m_pointerType = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
