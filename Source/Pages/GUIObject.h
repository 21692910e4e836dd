#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Objects/GStdObject.h"
#include "Pages/GFontSpec.h"
#include "Pages/GXPageElement.h"
#include "Pages/SPM4PagePositionInfo.h"

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

class GPage;
class GUIArrowhead;
class GUIGraph2D;
class GXDrawingContext;
struct SXMouseState;

// The base of every object that lies on a page. An object of the tree (a child of its page) and a page
// element at once, it adds selection, focus and in-place editing, a background, the lock and auto-created
// flags, a font, the tie of a subordinate object (helper, annotation, arrowhead) to the object it belongs
// to, and the lists of objects whose axes are linked to it. Subordinates are siblings of their object under
// the page, tied to it by ID and by listening to it; links are kept by ID too.
//
// A concrete page-object class sets its options between BeginSettingOptions and EndSettingOptions, creates
// its element areas and raises the broadcast gate by one as its last step; this base does not.
class GUIObject : public GStdObject, public GXPageElement
{
public:
    GUIObject(EStdObjectType eType, GStdObject* pParent);
    ~GUIObject() override;

    // -- Object tree.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void SetVisible(bool bVisible) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DebugTrace() override;

    // -- Page element.
    GUIObject* AsPageObject() override { return this; }
    bool XIsSelected() const override;
    bool XIsTransparent() override;

    // -- Page object, with the base's answers.
    // Copies the common settings of another page object.
    virtual void Copy(GStdObject* pSource);
    // Kinds copy their options from the most recently created object of their own kind.
    virtual void CopyFromMostRecentlyCreated(GUIObject* pObject);
    virtual bool IsEditActive();
    // The object this one is subordinate to, when it is a two-dimensional graph.
    virtual GUIGraph2D* GetGraph();
    virtual bool IsMoveSubordinateWithParent();
    virtual bool XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point);
    virtual void XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead);
    virtual GRealRect XGetLegalRectForArrowheads();
    // The arrowheads of its call-outs go to their anchors, after its bounds changed.
    void MoveArrowheadsToAnchors();
    // The arrowhead centred on the page point its anchor names, when that point lies in the legal
    // rectangle; an anchor outside it (an older document's, or one the axes scrolled away) leaves the
    // arrowhead where it was drawn, instead of sending it off the page.
    void CentreArrowheadOnItsPoint(GUIArrowhead* pArrowhead, const SRealPoint& point);
    // A new text annotation at the first free step of a diagonal walk inside this object, with its first
    // arrowhead, selected and about to be edited.
    void AddTextAnnotationWithOffset();
    // Scales the subordinate offsets from the old bounds to the new.
    virtual void ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds);
    virtual void Move(double dx, double dy);
    // Sets width and height, not below the minimum size; the top-left corner stays.
    virtual void Resize(double fWidth, double fHeight);
    virtual bool IsCountForUnionBounds();
    // Insets (top, left, bottom, right) left out when the aspect ratio is kept.
    virtual GRealRect IgnoreInConstraint();
    virtual bool ConstraintAspectByDefault();
    virtual Size GetDefaultSize();
    virtual bool IsResizable();
    virtual Size RecalculateBestSize();
    // Draws again from scratch at the next drawing.
    virtual void Refresh();
    virtual bool IsBackgroundTransparent();
    virtual bool IsCopyText(unsigned long nCount);
    virtual bool IsCopyBitmap(unsigned long nCount);
    virtual cppstring GetSelectedTabText();
    // Opens the options of the selected objects of this kind.
    virtual void HandleDoubleClick(const SXMouseState& state);
    virtual bool IsDeactivateEditDuringUndo();
    virtual bool IsYLinkable();
    virtual bool IsEmpty();
    // The screen-reader text: type name, colon, the bounds in client pixels, a bar.
    virtual cppstring GetJAWSText();
    virtual cppstring GetStdTypeNameForJAWS();
    virtual bool IsAutoarrangeable();
    virtual bool IsSubordinate();
    virtual double GetYLinkMin();
    virtual void SetYLinkMin(double fValue);
    virtual double GetYLinkMax();
    virtual void SetYLinkMax(double fValue);
    virtual bool IsYLinkLog();
    virtual void SetYLinkLog(bool bLog);
    virtual void HandleOptionsDlgChanges();
    virtual void UserCreated();
    // Drops stored IDs of objects that no longer exist.
    virtual void ValidateObjectIDs();
    virtual void PostFileReadFix();
    virtual void SetFontSizeForDrawing();
    virtual void ResetFontSizeAfterDrawing();
    // Places a new object at the current page's next-object point and advances the point.
    virtual void InitLocation();
    virtual bool IsColumnUsedInYLinkedAxis(unsigned long nColumnID);

    // The element of a kind that stores nothing beyond the common block: the container with the block.
    void WriteBaseElement(std::wostream* pOut, ETagType eElement);

    // -- Selection, focus and in-place editing.
    void SetupCopyFromMostRecentlyCreated();
    void SetSelected(bool bSelected);
    void SetFocused(bool bFocused);
    void SetBackgroundTransparent(bool bTransparent);
    // Takes the focus and starts editing the area of that key.
    void Activate(const cppstring& sAreaKey);
    // Ends a running edit, keeping (true) or dropping the edited value; the focus stays.
    void Deactivate(bool bKeep);
    GPage* GetPage() const;
    bool IsThisOrParentSelected();
    bool IsOnCurrentPage();
    int GetHandleSizeInPixels();
    // The font to draw with: without a context the object's font; in a context of a page under 400 device
    // units high the size shrinks in proportion.
    GFontSpec GetFontSpec(const GXDrawingContext* pContext);
    // The object whose ID is the subordinate-to ID, when it is a page object.
    GUIObject* GetSubordinateToPtr();
    // A damaged subordinate link, which names what the text says, is dropped with a trace: the object
    // stands on its own.
    void DropSubordinateLink(const wchar_t* pWhatItNames);

    // -- Subordinates. Lists are in the page's child order.
    std::vector<GStdObject*> GetSubordinateObjects(EStdObjectType eType);
    std::vector<uint64_t> GetSubordinateObjectIDs(EStdObjectType eType);
    // Subordinates whose object stopped broadcasting to them.
    std::vector<GStdObject*> GetDetachedSubordinateObjects();
    // Inserts each level's subordinates at the front, before what earlier levels found.
    void GetDeepSubordinateObjects(std::vector<GStdObject*>* pObjects);
    void GetDeepSubordinateIDs(std::vector<uint64_t>* pIDs);
    // Extends the list by the subordinates of every listed object, transitively; may list an ID twice.
    static void AddAllSubordinateObjects(std::vector<uint64_t>* pIDs);
    void AddSubordinateObject(GUIObject* pChild);
    // Detaches the subordinate and tags it for deletion.
    void TagSubordinate(unsigned long nID);
    void TagAllSubordinates();
    void SelectSubordinateObjects(bool bSelect);
    // Lifts the subordinates out of the page's child list while the page re-layers, and puts them back
    // behind their objects.
    void BuildTempSubordinateList();
    void CollapseTempSubordinateList(std::list<GStdObject*>* pDisplayList);

    // -- Axis links. X links are kept as stored; Y links are pruned whenever they are read.
    std::vector<uint64_t> GetXLinkIDs() const;
    std::vector<uint64_t> GetYLinkIDs();
    // Replaces the list, leaving out the own ID, and listens to every ID.
    void SetXLinkIDs(const std::vector<uint64_t>& vIDs);
    void SetYLinkIDs(const std::vector<uint64_t>& vIDs);
    // Links the objects together with everything already linked to them.
    void AddXLinkIDs(const std::vector<uint64_t>& vIDs);
    void AddXLinkIDs(unsigned long nID);
    void AddYLinkIDs(const std::vector<uint64_t>& vIDs);
    void AddYLinkIDs(unsigned long nID);
    // Drops the IDs from the list and stops broadcasting to them, listed or not.
    void RemoveXLinkIDs(const std::vector<uint64_t>& vIDs);
    void RemoveXLinkIDs(unsigned long nID);
    void RemoveYLinkIDs(const std::vector<uint64_t>& vIDs);
    void RemoveYLinkIDs(unsigned long nID);
    // Removes this object from every object it is linked to.
    void UnlinkX();
    void UnlinkY();
    // The whole group connected through links, depth first from this object.
    void GetAllXLinks(std::vector<uint64_t>* pGroup);
    void GetAllYLinks(std::vector<uint64_t>* pGroup);
    bool IsColumnInYLinks(unsigned long nColumnID);

    // -- Fields, in order.
    Size m_bestSize{0.0, 0.0};
    bool m_bSelected = false;
    bool m_bFocused = false;
    bool m_bEditActive = false;
    GFontSpec m_fontSpec;
    bool m_bBackgroundTransparent = false;
    SColor m_backgroundColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)};
    bool m_bAddNewData = false;
    bool m_bLocked = false;
    uint64_t m_subordinateToID = 0;
    std::list<GStdObject*> m_tempSubordinateList; // not owned
    bool m_bAutoCreated = false;
    SPM4PagePositionInfo m_pagePositionInfo;
    std::vector<uint64_t> m_xLinkIDs;
    std::vector<uint64_t> m_yLinkIDs;

private:
    // The object of a stored ID when it is a page object; a dangling ID is traced and skipped.
    static GUIObject* LinkedObject(uint64_t nID, const char* pFunction);
    // What X and Y links share, on the list of the kind.
    void SetLinkIDs(std::vector<uint64_t>& vLinks, const std::vector<uint64_t>& vIDs);
    void AddLinkIDs(const std::vector<uint64_t>& vIDs, bool bY);
    void RemoveLinkIDs(std::vector<uint64_t>& vLinks, const std::vector<uint64_t>& vIDs);
    void GetAllLinks(std::vector<uint64_t>* pGroup, bool bY);
    void Unlink(bool bY);
};
