/*
 * Supplies the behaviour shared by objects on a page: where a new one lands, how selection, focus
 * and editing follow one another, how annotations and arrowheads hang off an object, and how
 * messages are answered. Many methods are plain defaults for derived classes to replace. Selecting
 * an object may give it focus, and deselecting it drops focus and editing together. Focus is
 * announced through the current page, and objects that receive the announcement clear their own
 * flag in Message. Ties to other objects are held as ids, which kReplaceOldID rewrites.
 */
#include "Pages/GUIObject.h"

#include "Base/GUtils.h"
#include "Base/SStdIDPair.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/SXMouseState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}
} // namespace

GUIObject::GUIObject(EStdObjectType eType, GStdObject* pParent)
    : GStdObject(eType, pParent), GXPageElement(pParent)
{
    m_bVisible = true;
    // The base's own answer runs here, as the object is still being built.
    InitLocation();
}

GUIObject::~GUIObject()
{
    // Nothing is redrawn when the application object is gone or when the object is hosted by a
    // dialog.
    if (GApplicationServices::Get().GetApplicationObject() != nullptr && m_pHostDialog == nullptr)
        Refresh();
}

// ---- Base answers

bool GUIObject::XIsSelected() const
{
    return m_bSelected;
}

bool GUIObject::XIsTransparent()
{
    return IsBackgroundTransparent();
}

void GUIObject::CopyFromMostRecentlyCreated(GUIObject* /*pObject*/)
{
}

bool GUIObject::IsEditActive()
{
    return m_bEditActive;
}

GUIGraph2D* GUIObject::GetGraph()
{
    // Null when the object is not subordinate, and also when it is subordinate to something other
    // than a graph.
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

bool GUIObject::IsMoveSubordinateWithParent()
{
    return true;
}

bool GUIObject::XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point)
{
    Assert(pArrowhead != nullptr, "XSetArrowheadAnchorFromLogicalPoint", __LINE__, L"No arrowhead");
    if (pArrowhead == nullptr)
        return false;
    const GRealRect legal = XGetLegalRectForArrowheads();
    // A rectangle without width or height would divide by zero below; the anchor keeps its old
    // value and the caller gets false.
    if (legal.Width() == 0 || legal.Height() == 0)
        return false;
    // Stored as fractions, so the anchor follows the object when it is moved or resized. With
    // legal.left 2 and a width of 4, a point at x = 3 gives 0.25.
    pArrowhead->m_anchor =
        SRealPoint{(point.x - legal.left) / legal.Width(), (point.y - legal.top) / legal.Height()};
    return true;
}

void GUIObject::XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead)
{
    Assert(pArrowhead != nullptr, "XSetArrowheadPositionFromAnchor", __LINE__, L"No arrowhead");
    if (pArrowhead == nullptr)
        return;
    // The inverse of XSetArrowheadAnchorFromLogicalPoint: left 2, width 4 and an anchor of 0.25
    // lead back to x = 3.
    const GRealRect legal = XGetLegalRectForArrowheads();
    CentreArrowheadOnItsPoint(pArrowhead, SRealPoint{legal.left + legal.Width() * pArrowhead->m_anchor.x,
                                                     legal.top + legal.Height() * pArrowhead->m_anchor.y});
}

void GUIObject::CentreArrowheadOnItsPoint(GUIArrowhead* pArrowhead, const SRealPoint& point)
{
    // A point outside the legal rectangle leaves the arrowhead where it is, instead of pulling it
    // to the nearest edge.
    if (pArrowhead == nullptr || !XGetLegalRectForArrowheads().IsInside(point))
        return;
    const GRealRect b = pArrowhead->GetXBounds();
    pArrowhead->SetXBounds(GRealRect(point.x - b.Width() / 2, point.y - b.Height() / 2,
                                     point.x + b.Width() / 2, point.y + b.Height() / 2));
}

void GUIObject::MoveArrowheadsToAnchors()
{
    // Arrowheads are not subordinate to this object directly but to its annotations, hence the two
    // levels.
    for (GStdObject* pAnnotation : GetSubordinateObjects(kStdObjectTypePageTextAnnotation))
    {
        auto* pCallOut = dynamic_cast<GUIObject*>(pAnnotation);
        if (pCallOut == nullptr)
            continue;
        for (GStdObject* pObject : pCallOut->GetSubordinateObjects(kStdObjectTypePageArrowhead))
            if (auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject))
                XSetArrowheadPositionFromAnchor(pArrowhead);
    }
}

void GUIObject::AddTextAnnotationWithOffset()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    GStdObject* pCreated =
        pPage != nullptr ? GDocument::FactoryCreate(kStdObjectTypePageTextAnnotation, pPage) : nullptr;
    auto* pAnnotation = dynamic_cast<GUITextAnnotation*>(pCreated);
    Assert(pAnnotation != nullptr, "AddTextAnnotationWithOffset", __LINE__, L"No text annotation");
    if (pAnnotation == nullptr)
    {
        // The page has not been given the object yet, so it must be deleted here; deleting null
        // does nothing.
        delete pCreated;
        return;
    }
    pPage->InsertObject(pAnnotation, 0, false);

    // The first free step of a diagonal walk inside this object.
    const GRealRect B = GetXBounds();
    const double d = GUIGraph::gHelperOffset;
    int k = 2;
    SRealPoint P{B.left, B.top};
    // Collected before the new annotation is added, so that it cannot count its own place as
    // taken.
    const std::vector<GStdObject*> vSubordinates = GetSubordinateObjects(kStdObjectTypeNone);
    auto taken = [&vSubordinates](const SRealPoint& p)
    {
        for (GStdObject* pObject : vSubordinates)
        {
            auto* pSubordinate = dynamic_cast<GUIObject*>(pObject);
            Assert(pSubordinate != nullptr, "AddTextAnnotationWithOffset", __LINE__, L"Not a page object");
            if (pSubordinate == nullptr)
                continue;
            const GRealRect b = pSubordinate->GetXBounds();
            // A spot is taken when both edges of the top left corner are close to it; overlapping
            // areas do not matter.
            if (std::fabs(b.left - p.x) < GUIGraph::gHelperPlaceTolerance &&
                std::fabs(b.top - p.y) < GUIGraph::gHelperPlaceTolerance)
                return true;
        }
        return false;
    };
    // Each restart moves one step right; far enough right, every spot is past the object and free.
    for (;;)
    {
        // The first try is one step d right and down from the top left corner, and each later one
        // a step further along the diagonal.
        SRealPoint Q{P.x + d, P.y + d};
        if (Q.x > B.right || Q.y > B.bottom)
        {
            ++k;
            // The first restart has k = 3 and begins at 3d across and 2.5d down; the next, k = 4,
            // at 4d across and 2d down. The half step for odd k keeps neighbouring diagonals from
            // lining up.
            Q = SRealPoint{B.left + k * d, B.top + 2 * d};
            if (k % 2 != 0)
                Q.y += d / 2;
        }
        P = Q;
        if (!taken(P))
            break;
    }

    AddSubordinateObject(pAnnotation);
    const GRealRect a = pAnnotation->GetXBounds();
    pAnnotation->SetXBounds(GRealRect(P.x, P.y, P.x + a.Width(), P.y + a.Height()));
    // Taken from the same P and B as the bounds just set, so that offset and position agree.
    pAnnotation->m_SubordinateOffset = SRealPoint{P.x - B.left, P.y - B.top};
    pAnnotation->SetSelected(true);
    pAnnotation->CreateNewArrowhead(0);
    // The editing that follows starts with the placeholder text selected, so that typing replaces it.
    pAnnotation->m_selectionStart = 0;
    pAnnotation->m_selectionEnd = static_cast<int64_t>(pAnnotation->m_styledText.m_sText.size());
    // Posted by id instead of called directly, so the selection range set above is in place when
    // editing starts.
    GMessenger::PostAsyncMessage(pAnnotation->GetID(), GMsg::kStartLocalEditing, "GUIObject",
                                 "AddTextAnnotationWithOffset", __LINE__);
    Refresh();
}

GRealRect GUIObject::XGetLegalRectForArrowheads()
{
    return GetXBounds();
}

bool GUIObject::IsCountForUnionBounds()
{
    return true;
}

GRealRect GUIObject::IgnoreInConstraint()
{
    return GRealRect();
}

bool GUIObject::ConstraintAspectByDefault()
{
    return false;
}

GXPageElement::Size GUIObject::GetDefaultSize()
{
    return {2.0, 1.0};
}

bool GUIObject::IsResizable()
{
    return true;
}

GXPageElement::Size GUIObject::RecalculateBestSize()
{
    return m_bestSize;
}

void GUIObject::Refresh()
{
    m_bStateChanged = true;
    OS_XInvalidate();
}

bool GUIObject::IsBackgroundTransparent()
{
    return m_bBackgroundTransparent;
}

bool GUIObject::IsCopyText(unsigned long /*nCount*/)
{
    return false;
}

bool GUIObject::IsCopyBitmap(unsigned long /*nCount*/)
{
    return true;
}

cppstring GUIObject::GetSelectedTabText()
{
    return cppstring();
}

bool GUIObject::IsDeactivateEditDuringUndo()
{
    return true;
}

bool GUIObject::IsYLinkable()
{
    return false;
}

bool GUIObject::IsEmpty()
{
    return false;
}

cppstring GUIObject::GetStdTypeNameForJAWS()
{
    return GetStdTypeName(m_eStdType);
}

bool GUIObject::IsAutoarrangeable()
{
    return true;
}

bool GUIObject::IsSubordinate()
{
    // An id of 0 stands for no owner.
    return m_subordinateToID != 0;
}

double GUIObject::GetYLinkMin()
{
    // NaN stands for no limit to share. Comparisons with it are false, so callers need std::isnan
    // to detect it.
    return std::numeric_limits<double>::quiet_NaN();
}

void GUIObject::SetYLinkMin(double /*fValue*/)
{
}

double GUIObject::GetYLinkMax()
{
    return std::numeric_limits<double>::quiet_NaN();
}

void GUIObject::SetYLinkMax(double /*fValue*/)
{
}

bool GUIObject::IsYLinkLog()
{
    return false;
}

void GUIObject::SetYLinkLog(bool /*bLog*/)
{
}

void GUIObject::HandleOptionsDlgChanges()
{
    Refresh();
}

void GUIObject::UserCreated()
{
}

void GUIObject::PostFileReadFix()
{
}

void GUIObject::SetFontSizeForDrawing()
{
}

void GUIObject::ResetFontSizeAfterDrawing()
{
}

bool GUIObject::IsColumnUsedInYLinkedAxis(unsigned long /*nColumnID*/)
{
    return false;
}

// ---- Placement, moving and resizing

void GUIObject::InitLocation()
{
    // The current page takes every new object, even one made for another page.
    GPage* pPage = CurrentPage();
    // Without a page the object keeps the bounds its base class gave it.
    if (pPage == nullptr)
        return;
    const GRealRect page = pPage->GetXBounds();
    const auto [fWidth, fHeight] = GetDefaultSize();
    SRealPoint& next = pPage->m_NextObjectPoint;
    GRealRect rect(next.x, next.y, next.x + fWidth, next.y + fHeight);
    // An object that would cross the right or bottom edge starts again near the top left: on a
    // page ending at 8, a width of 2 at x = 6.5 reaches 8.5 and goes back to 0.3.
    if (rect.right > page.right || rect.bottom > page.bottom)
        rect = GRealRect(0.3, 0.3, 0.3 + fWidth, 0.3 + fHeight);
    // Still too far means that the page is smaller than the object, so the rectangle is cut to the
    // page.
    if (rect.right > page.right)
        rect.right = page.right;
    if (rect.bottom > page.bottom)
        rect.bottom = page.bottom;
    SetXBounds(rect);
    // Counted from where the object really went, so objects step down by 0.3 and the steps begin
    // afresh after a return to the corner.
    next = SRealPoint{rect.left + 0.3, rect.top + 0.3};
}

void GUIObject::Move(double dx, double dy)
{
    GRealRect bounds = GetXBounds();
    bounds.Offset(dx, dy);
    // Goes through SetXBounds, so a class that refuses some bounds, as GUIArrowhead does, can
    // leave the object unmoved.
    SetXBounds(bounds);
}

void GUIObject::Resize(double fWidth, double fHeight)
{
    const auto [fMinWidth, fMinHeight] = GetMinimumSize();
    const GRealRect bounds = GetXBounds();
    // The top left corner stays put, and a size below the minimum is raised to it: 0.1 asked of an
    // arrowhead gives 0.33.
    SetXBounds(GRealRect(bounds.left, bounds.top, bounds.left + std::max(fWidth, fMinWidth),
                         bounds.top + std::max(fHeight, fMinHeight)));
}

void GUIObject::Copy(GStdObject* pSource)
{
    GUIObject* pFrom = dynamic_cast<GUIObject*>(pSource);
    Assert(pFrom != nullptr, __func__, __LINE__, L"Copy");
    if (pFrom == nullptr)
        return;
    SetSelected(pFrom->m_bSelected);
    SetFocused(pFrom->m_bFocused);
    // The copy points at the source's owner. It must be set before the bounds, since
    // GUIArrowhead::SetXBounds finds its legal rectangle through this id.
    m_subordinateToID = pFrom->m_subordinateToID;
    m_backgroundColor = pFrom->m_backgroundColor;
    const bool bTransparent = pFrom->IsBackgroundTransparent();
    // The changed flag is raised only for a real difference, as in SetBackgroundTransparent.
    if (bTransparent != m_bBackgroundTransparent)
    {
        m_bBackgroundTransparent = bTransparent;
        m_bTransparencyChanged = true;
    }
    m_bAddNewData = pFrom->m_bAddNewData;
    m_bLocked = pFrom->m_bLocked;
    m_bAutoCreated = pFrom->m_bAutoCreated;
    m_SubordinateOffset = pFrom->m_SubordinateOffset;
    SetXBounds(pFrom->GetXBounds());
}

void GUIObject::SetupCopyFromMostRecentlyCreated()
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDocument() == nullptr)
        return;
    const uint64_t nRecent = services.GetDocument()->GetMostRecentIDByType(GetID(), m_eStdType);
    // A missing object or one of the wrong kind gives null, and the new object then keeps its
    // defaults.
    if (GUIObject* pRecent = dynamic_cast<GUIObject*>(GetStdObjectPtr(nRecent)))
        CopyFromMostRecentlyCreated(pRecent);
}

// ---- Selection, focus and editing

void GUIObject::SetSelected(bool bSelected)
{
    // Selecting twice must not repeat the notification, the refresh or the request for focus.
    if (bSelected == m_bSelected)
        return;
    m_bSelected = bSelected;
    if (bSelected)
    {
        GPage* pPage = GetPage();
        // Focus comes only to the sole selected object; as part of a larger selection it is
        // selected without focus.
        if (pPage != nullptr && pPage->GetSelectedObjectIDs() == std::vector<uint64_t>{GetID()})
            SetFocused(true);
    }
    else
    {
        // Editing ends before the flags are cleared, and the typed changes are kept.
        if (m_bEditActive)
            DeactivateLocalEdit(true);
        m_bFocused = false;
        m_bEditActive = false;
    }
    OS_XSelectionStateChanged(bSelected);
    Refresh();
}

void GUIObject::SetFocused(bool bFocused)
{
    if (bFocused)
    {
        if (GPage* pPage = CurrentPage())
        {
            // The page is told before this object's flag is set. The pointer is passed so that the
            // kObjectTakesFocus case can tell this object from the rest.
            pPage->Message(GMsg::kObjectTakesFocus, static_cast<void*>(this));
            OS_XSetFocused(true);
        }
    }
    // Set even when there is no current page, in which case nobody else is told.
    m_bFocused = bFocused;
}

void GUIObject::SetBackgroundTransparent(bool bTransparent)
{
    if (bTransparent == m_bBackgroundTransparent)
        return;
    m_bBackgroundTransparent = bTransparent;
    m_bTransparencyChanged = true;
}

void GUIObject::SetVisible(bool bVisible)
{
    if (bVisible == IsVisible())
        return;
    GStdObject::SetVisible(bVisible);
    OS_XVisibilityChanged(bVisible);
    Refresh();
}

void GUIObject::Activate(const cppstring& sAreaKey)
{
    uint64_t nID = GetID();
    // Sent before the new editing starts. The kEndLocalEditing case clears m_bEditActive, so that
    // flag may be set only afterwards.
    GMessenger::AppMessage(GMsg::kEndLocalEditing, &nID);
    SetFocused(true);
    // An object that declines to edit keeps the focus but is not marked as editing.
    if (ActivateLocalEdit(sAreaKey))
        m_bEditActive = true;
}

void GUIObject::Deactivate(bool bKeep)
{
    // The flag guards the call, so a second Deactivate, such as the one in ~GUIArrowhead, does
    // nothing.
    if (m_bEditActive)
        DeactivateLocalEdit(bKeep);
    m_bEditActive = false;
}

// ---- Where the object is

GPage* GUIObject::GetPage() const
{
    // The search begins at the parent and passes through any nesting, so an object inside another
    // still finds its page.
    for (GStdObject* pAncestor = GetParent(); pAncestor != nullptr; pAncestor = pAncestor->GetParent())
    {
        if (pAncestor->m_eStdType == kStdObjectTypePage)
            return dynamic_cast<GPage*>(pAncestor);
    }
    return nullptr;
}

bool GUIObject::IsThisOrParentSelected()
{
    for (GStdObject* pObject = this; pObject != nullptr; pObject = pObject->GetParent())
    {
        GUIObject* pPageObject = dynamic_cast<GUIObject*>(pObject);
        // The climb ends at the first ancestor that is not a page object; nothing above it is
        // asked.
        if (pPageObject == nullptr)
            return false;
        if (pPageObject->m_bSelected)
            return true;
    }
    return false;
}

bool GUIObject::IsOnCurrentPage()
{
    GPage* pPage = GetPage();
    return pPage != nullptr && GApplicationServices::Get().GetApplicationObject() != nullptr &&
           pPage == CurrentPage();
}

int GUIObject::GetHandleSizeInPixels()
{
    const int nSize = GDrawing::ConvertRealPageDimensionToClient(0.07, true);
    // Keeps handles large enough to hit when zoomed out: 5 pixels or less become 6.
    return nSize <= 5 ? 6 : nSize;
}

GFontSpec GUIObject::GetFontSpec(const GXDrawingContext* pContext)
{
    // Works on a copy, so shrinking for one drawing does not change the stored size.
    GFontSpec font = m_fontSpec;
    GPage* pPage = CurrentPage();
    // Without a page to measure there is nothing to shrink for.
    if (pContext == nullptr || pPage == nullptr)
        return font;
    const GRealRect page = pContext->OSConvertRectToSystemRectAsRealRect(pPage->GetXBounds());
    const double fScale = page.Height() / 400.0;
    // Shrinks in proportion below a height of 400 and does not enlarge above it. At 200 the scale
    // is 0.5, and size 11 gives 5.5 + 0.5 = 6.
    if (fScale < 1.0)
        font.m_nFontSize = static_cast<int32_t>(fScale * font.m_nFontSize + 0.5);
    return font;
}

GUIObject* GUIObject::GetSubordinateToPtr()
{
    return dynamic_cast<GUIObject*>(GetStdObjectPtr(m_subordinateToID));
}

void GUIObject::HandleDoubleClick(const SXMouseState& /*state*/)
{
    GPage* pPage = CurrentPage();
    Assert(GApplicationServices::Get().GetApplicationObject() != nullptr && pPage != nullptr, __func__,
           __LINE__, L"HandleDoubleClick");
    if (pPage != nullptr)
        pPage->EditSelectedObjectsOfType(m_eStdType, false, false);
}

// ---- Messages

bool GUIObject::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // A subordinate object cannot be copied by itself. An id that no longer leads to a page object
    // does not block copying.
    if (eMessage == GMsg::kEditCopy && GetSubordinateToPtr() != nullptr)
        return false;
    // An object on no page takes no command.
    GPage* pPage = GetPage();
    return pPage != nullptr && pPage->IsEnabledForMessage(eMessage);
}

// The type behind pData depends on the message: a stream for kWriteYourself, an SStdIDPair for
// kReplaceOldID, a bool for kSelectSubordinates and a cppstring for kStartLocalEditingOfArea. The
// casts are unchecked, so a sender must pass exactly that type.
int64_t GUIObject::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kGetNonPageRefIDs:
        GetNonPageRefIDs(pData);
        return 0;
    case GMsg::kClearAutoCreated:
        if (m_bSelected)
            m_bAutoCreated = false;
        return 0;
    case GMsg::kDeleteYourself:
        // Applies to direct children of a page; an object with another parent leaves the switch
        // and goes to GStdObject::Message.
        if (GPage* pPage = dynamic_cast<GPage*>(GetParent()))
        {
            // The page deletes this object now; nothing of it may be touched afterwards.
            pPage->DeleteGUIObjects(std::vector<uint64_t>{GetID()});
            return 0;
        }
        break;
    case GMsg::kCheckHeldObjectIDs:
        ValidateObjectIDs();
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kSelectObject:
        SetSelected(true);
        return 0;
    case GMsg::kObjectTakesFocus:
        // SetFocused sends the same GUIObject pointer as void*. With two base classes, a pointer
        // cast from another type could hold a different address and fail this comparison.
        if (pData != static_cast<void*>(this))
            m_bFocused = false;
        return 0;
    case GMsg::kKeepInsidePage:
        ConstrainToPage();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kReplaceOldID:
    {
        // The base class replaces its own references first; the owner and the link lists belong to
        // this class and follow.
        GStdObject::Message(eMessage, pData);
        Assert(pData != nullptr, __func__, __LINE__, L"Message");
        if (pData == nullptr)
            return 0;
        const SStdIDPair& pair = *static_cast<const SStdIDPair*>(pData);
        // Zero means no owner, so it must not match and tie a free object to the new id.
        if (pair.m_nOldID != 0 && pair.m_nOldID == m_subordinateToID)
            m_subordinateToID = pair.m_nNewID;
        for (std::vector<uint64_t>* pList : {&m_xLinkIDs, &m_yLinkIDs})
            std::replace(pList->begin(), pList->end(), pair.m_nOldID, pair.m_nNewID);
        return 0;
    }
    case GMsg::kSelectSubordinates:
        if (pData != nullptr)
            SelectSubordinateObjects(*static_cast<const bool*>(pData));
        return 0;
    case GMsg::kRefreshEverything:
        Refresh();
        return 0;
    case GMsg::kStartLocalEditing:
        Activate(cppstring());
        return 0;
    case GMsg::kEndLocalEditing:
        // Keeps the changes, just as Deactivate(true) would.
        if (m_bEditActive)
            DeactivateLocalEdit(true);
        m_bEditActive = false;
        return 0;
    case GMsg::kForgetMousePosition:
        m_MousePosition = SRealPoint{-1.0, -1.0};
        XHandleMousePositionChange();
        return 0;
    case GMsg::kStartLocalEditingOfArea:
        if (pData != nullptr)
            Activate(*static_cast<const cppstring*>(pData));
        return 0;
    default:
        break;
    }
    // Receives the messages not handled above, and kDeleteYourself when the parent is no page.
    return GStdObject::Message(eMessage, pData);
}
