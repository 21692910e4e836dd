#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "DataServer/Property/QBXPropertyProvider.h"
#include "Objects/GQBXTimer.h"
#include "Objects/GStdObject.h"
#include "Pages/EKeyboardEvent.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXDrawingContextClient.h"
#include "Pages/GXMouseResponder.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/EDataType.h"
#include "Pages/Types/GDeviceRect.h"
#include "Pages/Types/SPageDlgOptions.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class GUIObject;
class GUIGraphCartesian;
class GUITable;
class GXView;
struct SXContextMenu;
struct SXPageBackgroundPicture;

// The record of message 460: the column, and the IDs of the Cartesian graphs with it as their base.
struct SGraphsWithBase
{
    uint64_t m_nColumnID = 0;
    std::vector<uint64_t> m_vGraphIDs;
};

// One page of the document (object 77), owned by the document. Its children are the page objects, and
// their order is the stacking and drawing order: the first child lies at the back, new, read and pasted
// objects are appended at the end, frontmost. The page routes the page messages of the application to itself,
// to the current target or to its objects, and answers queries about them.
//
// Sources by concern: GPage.cpp (options, messages, queries), GPageSelection.cpp (selection, target,
// keys, deletion), GPageLayering.cpp (alignment, layering, locking), GPageDrawing.cpp (background, mouse,
// tooltips), GPageDocument.cpp (the "Page" element), GPageCreation.cpp (new objects), GPageFitting.cpp,
// GPageLinks.cpp, GPageCommandStates.cpp and GPageDescription.cpp (data server and trace).
class GPage : public GStdObject,
              public GXMouseResponder,
              public GXDrawingContextClient,
              public QBXPropertyProvider
{
public:
    explicit GPage(GStdObject* pParent);
    ~GPage() override;

    // -- Options and display.
    // The graph paper spacings the page options offer, in page units; entry n of the spacing pop-up.
    static constexpr std::size_t kNumGraphPaperLineSpacingStrings = 3;
    static constexpr double gGraphPaperLineSpacingWidths[kNumGraphPaperLineSpacingStrings] = {0.125, 0.25,
                                                                                              0.5};
    static SPageDlgOptions GetDefaultSPageDlgOptions();
    // Every field but the page number.
    void SetSPageDlgOptions(const SPageDlgOptions& options);
    SPageDlgOptions GetSPageDlgOptions() const;
    // Every page object draws again from scratch; the whole page is redisplayed.
    void Refresh();
    void Show();
    void Hide();
    void ChangePageBounds(const GRealRect& bounds);
    void OnTooltipTimer();
    // The replay window follows the movie and the stored place of the new current page.
    void UpdateObjectsForPageChange(void* pNewPage);
    bool IsVisible() const override { return m_bVisible; }
    void SetVisible(bool bVisible) override { m_bVisible = bVisible; }

    // -- Page commands (GPageCommands.cpp).
    int64_t UserCreateNewUIObjectWithUndo(GMsg::EMessage eMessage, void* pData);
    uint64_t CreateNewUIObjectWithUndo(GMsg::EMessage eMessage, void* pData);
    // Annotates the selected graphs and pictures, or all of them when none is selected.
    int64_t HandleNewTextAnnotation();
    // The graph of the page that examines a column of the data set; 0 when none does.
    uint64_t GetExaminedGraphIDForDataSet(uint64_t nDataSetID) const;
    // Shows the information text once, when the options ask for it.
    void ShowInfoText();
    // Keeps the stored replay-window place on the screen.
    bool MakeReplayDialogPositionFitPage();
    bool ToggleReplayVisible();
    void SetReplayShowing(bool bShow);

    // -- Messages. What the page does not handle goes to the base object and then to the page objects in
    // child order until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // To the page itself, or to the page object of that ID anywhere below it.
    int64_t DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData) override;
    int64_t MessageToAllSelectedObjects(GMsg::EMessage eMessage, void* pData, bool bToAll);
    // The analysis commands, to the selected graphs of their kinds or else to every one of them.
    int64_t HandleGraphMessages(GMsg::EMessage eMessage, void* pData);
    // The on or off message of a toggle: off when a concerned graph shows the feature.
    GMsg::EMessage ReturnAnalyzeMessage(GMsg::EMessage eToggle);
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;

    // -- Option editing (GPageEditOptions.cpp). Each editor shows the first object's values, leaves the
    // values the objects disagree on mixed, records one undo step and hands the result to every object.
    void EditOptionsWithDataCheck(EStdObjectType eType, void* pData);
    // The editor of the kind for the objects (all of that kind); kinds without options edit nothing.
    virtual void EditPageObjectOptions(EStdObjectType eType, const std::vector<GUIObject*>& vObjects);
    virtual void EditPageOptions();
    // Opens the options dialog for the selected objects of the type (a double click on an object).
    virtual void EditSelectedObjectsOfType(EStdObjectType eType, bool bLinearFit, bool bFitMethod1);
    bool EditTextOptions(const std::vector<GUIObject*>& vObjects);
    // Cartesian graphs: one record for all, flags cleared where they differ; always true.
    bool EditGraphCartesianOptions(const std::vector<GUIObject*>& vObjects);
    // The axis dialogs of one Cartesian graph; false for a null graph or Cancel.
    bool EditGraphXOptions(GUIGraphCartesian* pGraph);
    bool EditGraphYOptions(GUIGraphCartesian* pGraph, bool bTwoYAxes);
    bool EditGraphHistogramOptions(const std::vector<GUIObject*>& vObjects);
    bool EditGraphFFTOptions(const std::vector<GUIObject*>& vObjects);
    bool EditTextAnnotationOptions(const std::vector<GUIObject*>& vObjects);
    bool EditOvalAndRectOptions(const std::vector<GUIObject*>& vObjects, EStdObjectType eType);
    bool EditRectangleOptions(const std::vector<GUIObject*>& vObjects);
    bool EditOvalOptions(const std::vector<GUIObject*>& vObjects);
    bool EditTableOptions(const std::vector<GUIObject*>& vObjects);
    bool EditDigitalMeterOptions(const std::vector<GUIObject*>& vObjects);
    bool EditThermometerOptions(const std::vector<GUIObject*>& vObjects);
    bool EditGaugeOptions(const std::vector<GUIObject*>& vObjects);
    bool EditAnimatedMeterOptions(const std::vector<GUIObject*>& vObjects);
    bool EditConstantOptions(const std::vector<GUIObject*>& vObjects);
    bool EditQTPictureOptions(const std::vector<GUIObject*>& vObjects);
    bool EditQTMovieOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperExamineOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperLegendOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperDataStatisticsOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperDataIntegralOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperPhotoDistanceOptions(const std::vector<GUIObject*>& vObjects);
    // The creation of a new helper records its own step and asks for none.
    bool EditHelperDataInterpCalcOptions(const std::vector<GUIObject*>& vObjects, bool bRecordUndo);
    bool EditHelperGCPeakIntegralSummaryOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperDataEventMarkerOptions(const std::vector<GUIObject*>& vObjects);
    bool EditHelperDataCurveFitOptions(const std::vector<GUIObject*>& vObjects, bool bLinearFit,
                                       bool bFitMethod1);

    // -- Object queries, over the direct children in child order.
    std::vector<uint64_t> GetObjectIDsOfType(EStdObjectType eType) const;
    std::vector<uint64_t> GetObjectIDsByTypeVector(const std::vector<EStdObjectType>& vTypes) const;
    std::vector<uint64_t> GetSelectedIDsOfType(EStdObjectType eType) const;
    // The selected ones of the kinds, else all of the kinds; the flag has no effect.
    std::vector<uint64_t> GetSelectedIDsByTypeVector(const std::vector<EStdObjectType>& vTypes,
                                                     bool bFlag) const;
    std::vector<GUIObject*> GetListOfSelected(EStdObjectType eType) const;
    std::vector<uint64_t> GetSelectedObjectIDs() const;
    std::vector<uint64_t> GetSelectedUnlockedObjectIDs() const;
    std::vector<uint64_t> GetSelectedLockedObjectIDs() const;
    std::vector<uint64_t> GetUnlockedObjectIDs() const;
    std::vector<uint64_t> GetLockedObjectIDs() const;
    std::vector<uint64_t> GetEditActiveObjectIDs() const;
    GUITable* GetFirstSelectedTable() const;
    std::vector<uint64_t> GetAllGraphs() const;
    std::vector<uint64_t> GetAllTables() const;
    std::vector<uint64_t> GetAllMeters() const;
    std::vector<uint64_t> GetObjectIDsUnderPoint(const SRealPoint& point) const;
    GRealRect GetObjectsUnionRect() const;
    void GetJAWSStrings(std::vector<cppstring>* pTexts, std::vector<bool>* pSelected) const;
    std::size_t GetNumOfType(EStdObjectType eType) const { return GetObjectIDsOfType(eType).size(); }
    std::size_t GetNumSelectedOfType(EStdObjectType eType) const
    {
        return GetSelectedIDsOfType(eType).size();
    }
    std::size_t GetNumSelectedObjects() const { return GetSelectedObjectIDs().size(); }
    std::size_t GetNumSelectedUnlockedObjects() const { return GetSelectedUnlockedObjectIDs().size(); }
    std::size_t GetNumSelectedLockedObjects() const { return GetSelectedLockedObjectIDs().size(); }
    // The children as page objects; one that is not is a fatal assertion (and left out).
    std::vector<GUIObject*> GetGUIObjectPtrVector() const;

    // -- Selection, target, keys and deletion (GPageSelection.cpp).
    void SelectAll(bool bSelect);
    void SelectNextOrPreviousObject(bool bNext);
    GUIObject* GetNextObject() const;
    GUIObject* GetPreviousObject() const;
    void SelectInRect(const GRealRect& rect);
    void SelectObjectsByID(const std::vector<uint64_t>& vIDs);
    // Copying takes the subordinates of the selected objects along; comes with the clipboard.
    void SelectMissingSubordinates();
    GStdObject* GetCurrentTargetPtr() const;
    uint64_t GetCurrentTargetID() const;
    bool IsPageTarget() const;
    int64_t HandleEditCommand(GMsg::EMessage eMessage, void* pData);
    // A key event to the page's target; a key without a command that typed characters hands them to a
    // target that takes them as message 616's text.
    int64_t HandleKeyboardEvent(GMsg::EMessage eMessage, void* pData, uint32_t nTimeStamp,
                                const cppstring& sTyped = cppstring());
    void DoEditDelete(bool bFlag);
    void DeleteSelectedUnlockedObjects();
    // Deletes the page objects with their subordinates at every depth, subordinates first.
    void DeleteGUIObjects(const std::vector<uint64_t>& vIDs);
    void RemoveDanglingSubordinates(std::vector<uint64_t>* pIDs) const;

    // -- The page clipboard (GPageClipboard.cpp): page objects leave and enter as document markup with the
    // data they need; dropped data objects make a table.
    virtual void DoEditCut();
    virtual void DoEditCopy(const std::vector<GUIObject*>& vObjects);
    virtual void DoEditPaste();
    // The objects beyond the page that the objects refer to, each once: with bOwn those that belong to
    // them (a bulk source and its output), else those they show; with bDeleting only those that go when
    // the objects go.
    std::vector<uint64_t> GetAllNonPageRefIDs(const std::vector<GUIObject*>& vObjects, bool bOwn,
                                              bool bDeleting = false) const;
    bool CanAcceptDataType(EDataType eType, const SRealPoint& point) override;
    bool ObjectCanAcceptDataType(uint64_t nID, EDataType eType, const SRealPoint& point);
    bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point) override;
    bool AcceptClipData(EDataType eType, void* pData) override;
    void PageObjectsToClipboard(std::vector<GUIObject*> vObjects);
    bool PageObjectsTextToClipboard(const std::vector<GUIObject*>& vObjects);
    void PageObjectsToTextMarkup(const std::vector<GUIObject*>& vObjects, cppstring* pMarkup);
    static void CopyNonPageObjects(std::wostream* pOut, const std::vector<uint64_t>& vIDs);
    std::vector<uint64_t> GetTaggedOrUntaggedObjects(bool bTagged) const;
    // A rectangle (a page's bounds) as a saved document or pasted markup carries it, to the digits a file
    // keeps: a page of the size given there compares equal.
    static GRealRect BoundsAsWritten(const GRealRect& bounds);

    // -- Alignment, layering and locking (GPageLayering.cpp).
    void AlignObjects(GMsg::EMessage eMessage);
    void LayerObjects(GMsg::EMessage eMessage, bool bWithUndo);
    void BuildDisplayListForLayering();
    static void MoveSelectedToFront(std::list<GStdObject*>* pList);
    static void MoveSelectedToBack(std::list<GStdObject*>* pList);
    static void MoveSelectedForward(std::list<GStdObject*>* pList);
    static void MoveSelectedBackward(std::list<GStdObject*>* pList);
    void XFinishLayering() { OSFinishLayering(); }
    void MoveObjectsToFront(const std::vector<uint64_t>& vIDs) { MoveObjectsToEnd(vIDs, true); }
    void MoveObjectsToBack(const std::vector<uint64_t>& vIDs) { MoveObjectsToEnd(vIDs, false); }
    // Keeps the selection as it was, records no step and does not refresh.
    void MoveObjectsToEnd(const std::vector<uint64_t>& vIDs, bool bFront);
    void LockUnlockSelectedObjects(bool bLock);
    void AutoArrange();

    // -- Automatic arrangement (GPageArrange.cpp). A request only sets the pending flag; the page view
    // arranges once before it draws, however many requests came.
    void UserAutoArrange();
    void DoAutoArrange();
    // Packs the objects at their own sizes from the origin's top-left corner; the rectangle they occupy.
    GRealRect PackObjects(const std::vector<GUIObject*>& vObjects, const GRealRect& origin);
    static GRealRect ProportionalScale(const GRealRect& source, const GRealRect& target);
    static GRealRect VRegionPack(std::size_t nCount, std::size_t nIndex, const GRealRect& region);
    static GRealRect HRegionPack(std::size_t nCount, std::size_t nIndex, const GRealRect& region);
    static GRealRect HRegionPackStackOnly(std::size_t nCount, std::size_t nIndex, const GRealRect& region);
    // The graphs stand in one column of the region; where its cells leave a graph less high than it needs
    // to show its data, in the fewest columns at least kfReadableGraphWidth wide that give them the height
    // (or the most such columns), filled top to bottom, then left to right.
    void PlaceGraphs(const std::vector<GUIObject*>& vGraphs, const GRealRect& region);
    static std::size_t GraphColumns(const std::vector<GUIObject*>& vGraphs, const GRealRect& region);
    static constexpr double kfReadableGraphWidth = 4.0;
    void PlaceTables(const std::vector<GUIObject*>& vTables, const GRealRect& region);
    void PlaceTextAndMeters(const std::vector<GUIObject*>& vObjects, const GRealRect& region);
    void PlaceUnlinkedThermometers(const std::vector<GUIObject*>& vThermometers, const GRealRect& region);
    void PlaceThermometers(const std::vector<GUIObject*>& vThermometers);
    void PlaceGCSummaryHelpers();
    static void SortByID(std::vector<GUIObject*>* pObjects);

    // -- Drawing, mouse and tooltips (GPageDrawing.cpp).
    void XDraw(GXDrawingContext* pContext) override;
    // The bare page: the area filled with the page colour (not when printing), then the graph paper.
    void XDrawBackground(GXDrawingContext* pContext, const GRealRect& area);
    void XMouseEvent(const SXMouseState& state) override;
    GRealRect GetXBounds() const override;
    void SetXBounds(const GRealRect& bounds) override;
    void XMouseDown(const SXMouseState& state, const SRealPoint& pagePoint);
    void XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& pagePoint);
    void XMouseUp(const SXMouseState& state, const SRealPoint& pagePoint);
    void XSetSelectionOnMouseEvent(const SXMouseState& state);
    void XMoveOrResizeInMouseEvent(EActionToTake eAction, const SRealPoint& point,
                                   const SRealPoint& lastPoint, const std::vector<GUIObject*>& vObjects,
                                   bool bConstrainToggle, bool bRecordUndo);
    void SetXTooltipText(const SRealPoint& point, const cppstring& sText);
    void DeselectAllButOneObject(uint64_t nID);
    GUIObject* GetFrontmostObject() const;
    std::vector<GUIObject*> GetObjectsInFrontOf(GUIObject* pObject) const;
    GUIObject* GetObjectUnderPoint(const SRealPoint& point) const;

    // -- The "Page" element (GPageDocument.cpp).
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    GUIObject* CreateGUIObjectFromFile(EStdObjectType eType, GFileIO& reader);
    // Once a read has settled its IDs: what a damaged document or markup left of the links between the
    // page's objects is mended (DetachBadSubordinateLinks, then DropOrphanArrowheads).
    void RepairLinksAfterRead();
    // A subordinate link that names the object itself, no page object of this page, or closes a ring of
    // links is none: the object stands on its own, with a trace.
    void DetachBadSubordinateLinks();
    // The arrowheads whose call-out or annotated object a damaged document left out go, each with a trace.
    void DropOrphanArrowheads();
    // The smallest graph-paper spacing read: one point. Below it a page would be ruled with ever more lines.
    static constexpr double kfMinGraphPaperSpacing = 1.0 / 72;

    // -- Creating page objects (GPageCreation.cpp).
    uint64_t CreateNewUIObject(GMsg::EMessage eMessage, void* pData);
    void NewDefaultUIObjects(uint64_t nDataSetID);
    void OnSetTableActive();
    bool DeleteEmptyAutoCreatedObjects();
    bool DeleteAutoCreatedText();
    void HandleSizeObjectsToNewScreen(GRealRect* pOldExtent);

    // -- Fitting (GPageFitting.cpp).
    GRealRect GetBoundsOfGUIObjects(const std::vector<GUIObject*>& vObjects) const;
    void FitObjectsToRect(const GRealRect& target, const std::vector<GUIObject*>& vObjects);
    // The same after the page area took another size (the window's, the screen's): an object that keeps
    // its aspect also keeps how much larger it would be without it, so that an area that changes and
    // comes back to its size leaves the object as large as it was.
    void FitObjectsToResizedPage(const GRealRect& target, const std::vector<GUIObject*>& vObjects);
    // The same from a page area of the old extent to the page's bounds, by the one scale between them.
    void FitObjectsFromExtentToPage(const GRealRect& oldExtent, const std::vector<GUIObject*>& vObjects);
    static GRealRect RecalcThisChildRect(GRealRect child, GRealRect from, GRealRect to, bool bKeepAspect,
                                         const GRealRect& ignore);
    void FitObjectsIntoPossibleResizedWindow(const GRealRect& oldPage, const std::vector<uint64_t>& vIDs);
    void FitObjectsToPage();
    void ResetIdenticalBounds();
    void OnForceGraphSize();
    void AllTablesToRestoredSize(bool bRedraw);
    void AllTablesRevertToMax();

    // -- Links (GPageLinks.cpp).
    std::vector<uint64_t> GetAllSelectedGraphs(bool bAllIfNone) const;
    std::vector<uint64_t> GetAllSelectedYLinkableObjects(bool bAllIfNone) const;
    void LinkObjects(const std::vector<uint64_t>& vIDs);
    void YLinkObjects(const std::vector<uint64_t>& vIDs);
    void UnlinkObjects(const std::vector<uint64_t>& vIDs);
    std::vector<uint64_t> GetCartesianGraphsWithBase(uint64_t nColumnID) const;

    // -- Data server and trace (GPageDescription.cpp).
    // The page's meters and Cartesian graphs by their client IDs, in reading order; owned by the caller.
    QBXDictionary* BriefDescription() override;
    QBXDictionary* DetailedDescription() override;
    void DebugTrace() override;
    static bool GUIObjectCompFunction(GUIObject* a, GUIObject* b);

    // -- Shared by the page's sources: an assertion from "GPage", and one undo step by its label key
    // without ending local edits (nothing without a document).
    static void AssertPage(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage);
    static void RecordPageUndo(const wchar_t* pLabelKey, bool bWithData);

    // -- Platform half (Source/Platform/Views).
    void OS_XInitOSUIObject();
    void OS_XDestroyOSUIObject();
    // Redisplays the whole page view.
    void OS_XInvalidate();
    // Marks a rectangle of the page view (page coordinates) for redraw.
    void OS_XInvalidateRect(const GRealRect& rect);
    void OS_XUpdateOSPageBounds();
    void OSShow();
    void OSHide();
    void OSTimerRefreshPage() {}
    // Restacks the views of the page objects to the child order.
    void OSFinishLayering();
    void OS_XShowTooltip(const cppstring& sText, const SRealPoint& point, int32_t nPlacement);
    void OS_XHideTooltip();
    void OS_XHandleAlternateButtonDown(const SXMouseState& state);
    // Whether the pasteboard holds page objects.
    static bool OSPageObjectsAvailableInClipboard();
    // Prints the page elements of the IDs one per sheet, in order; IDs of no page element are skipped.
    void OS_XPrintGraphs(const std::vector<uint64_t>& vIDs);
    // The page's context menu, described by the text of "IDSX_RMB_PAGE"; the page view owns it. Null
    // without a view.
    SXContextMenu* OS_XGetContextualMenuPtr();
    // Copies the bare page for the area from a picture of it when that paints exactly the pixels that
    // drawing it would; false when it must be drawn.
    bool OS_XDrawBackgroundFromPicture(GXDrawingContext* pContext, const GRealRect& area);
    static void OSClearClipboard();
    // The markup, and when asked a picture of the objects, beside what the pasteboard holds.
    void OSPageObjectsToClipboard(const std::vector<GUIObject*>& vObjects, const cppstring& sMarkup,
                                  bool bPicture);
    static bool OSPageObjectsMarkupFromClipboard(cppstring* pMarkup);
    static bool OSPageObjectsMarkupToClipboard(const cppstring& sMarkup);
    // A TIFF picture of the visible objects; false without one.
    static bool OSPageObjectsBitmapToClipboard(const std::vector<GUIObject*>& vObjects);
    GXView* GetView() const { return m_pPageView; }
    // --

    GXDrawingContext m_DrawingContext;
    GXView* m_pPageView = nullptr; // owned
    // The bare page as the screen last showed it, with what it was drawn from (the platform's).
    std::shared_ptr<SXPageBackgroundPicture> m_pBackgroundPicture;
    bool m_bReplayWindowShown = false;
    // A bottom of 0 means it was never set.
    GDeviceRect m_ReplayWindowRect{0, 0, 0, 0};
    bool m_bVisible = false;
    GRealRect m_Bounds;
    cppstring m_sTitle;
    SColor m_PageColor;
    bool m_bDisplayPageInfo = false;
    cppstring m_sPageInfo;
    bool m_bGraphPaper = false;
    double m_fGraphPaperLineSpacing = 0.25;
    SColor m_GraphPaperLineColor;
    bool m_bInfoTextPending = true;
    bool m_bDrawPrediction = false;
    // -- Mouse tracking.
    bool m_bMouseDown = false;
    bool m_bFirstMove = false;
    SXMouseState m_SavedMouseState;
    SRealPoint m_LastMousePoint;
    // The page object last given the mouse position (its ID), kNoMousePositionHolder when every object
    // has forgotten its position, 0 when that is not known. Since the broadcast that forgot all positions
    // before it, no other object holds one.
    static constexpr uint64_t kNoMousePositionHolder = ~uint64_t{0};
    static uint64_t s_nMousePositionHolderID;
    // --
    // Cartesian graphs read in one page group.
    std::vector<uint64_t> m_vGroupList;
    bool m_bArrangePending = false;
    // An object that keeps its aspect, as the last refit to a resized page left it: its top-left with the
    // size of its part that keeps the aspect (its bounds less `IgnoreInConstraint`), and how many times
    // wider and higher it would be without its aspect. Valid while that part is the same.
    struct SAspectFit
    {
        GRealRect m_KeptPart;
        double m_fHeldX = 1.0;
        double m_fHeldY = 1.0;
    };
    std::map<uint64_t, SAspectFit> m_mAspectFits;
    // Where the next new page object of default size goes; page objects advance it as they are placed.
    SRealPoint m_NextObjectPoint{1.0, 1.0};
    GQBXTimer m_RefreshTimer;
    SRealPoint m_TooltipPoint{-1.0, -1.0};
    cppstring m_sTooltipText;
    GQBXTimer m_TooltipTimer;
};
