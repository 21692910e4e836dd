/*
 * Runs one page of a document: it takes commands as messages, carries them out or passes them to
 * the objects on the page, and answers queries about those objects. Message tries two tables of
 * option commands, then a switch, then ranges of message codes, and last the base class and the
 * children. The queries walk the child list afresh at each call and return results in child order;
 * the selection is just the m_bSelected flag of each object. Analysis commands go through
 * HandleGraphMessages, which settles toggles, records undo and then addresses the graphs by ID.
 */
#include "Pages/GPage.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GGraphMatch.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIObject.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <algorithm>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The options message of each kind, and the kind it edits.
struct SOptionsMessage
{
    GMsg::EMessage m_eMessage;
    EStdObjectType m_eType;
};

// Message searches this table ahead of its switch, so an entry here takes the command before a
// case for the same code could. These commands accept an object in pData, which then replaces the
// selection.
constexpr SOptionsMessage kOptionsMessages[] = {
    {GMsg::kEditGraphCartesianOptions, kStdObjectTypePageGraphCartesian},
    {GMsg::kEditGraphHistogramOptions, kStdObjectTypePageGraphHistogram},
    {GMsg::kEditGraphFFTOptions, kStdObjectTypePageGraphFFT},
    {GMsg::kEditOvalOptions, kStdObjectTypePageOval},
    {GMsg::kEditRectOptions, kStdObjectTypePageRectangle},
    {GMsg::kEditPictureOptions, kStdObjectTypePageQTPicture},
    {GMsg::kEditMovieOptions, kStdObjectTypePageQTMovie},
    {GMsg::kEditTableOptions, kStdObjectTypePageTable},
    {GMsg::kEditTextOptions, kStdObjectTypePageText},
    {GMsg::kEditConstantOptions, kStdObjectTypePageConstant},
    {GMsg::kEditTextAnnotationOptions, kStdObjectTypePageTextAnnotation},
    {GMsg::kEditDigitalMeterOptions, kStdObjectTypePageDigitalMeter},
    {GMsg::kEditThermometerOptions, kStdObjectTypePageThermometer},
    {GMsg::kEditGaugeOptions, kStdObjectTypePageGauge},
    {GMsg::kEditAnimatedMeterOptions, kStdObjectTypePageAnimatedMeter},
};

// Helper options: the editor gets the selected helpers of its kind.
constexpr SOptionsMessage kHelperOptionsMessages[] = {
    {GMsg::kEditExamineOptions, kStdObjectTypePageHelperPointsTangent},
    {GMsg::kEditLegendOptions, kStdObjectTypePageHelperLegend},
    {GMsg::kEditPhotoDistanceOptions, kStdObjectTypePageHelperPhotoDistance},
    {GMsg::kEditEventMarkerOptions, kStdObjectTypePageHelperDataEventMarker},
    {GMsg::kEditStatisticsOptions, kStdObjectTypePageHelperDataStatistics},
    {GMsg::kEditIntegralOptions, kStdObjectTypePageHelperDataIntegral},
    {GMsg::kEditPeakSummaryOptions, kStdObjectTypePageHelperGCPeakIntegralSummary},
    {GMsg::kEditInterpolationOptions, kStdObjectTypePageHelperDataInterpCalc},
};

// The undo label of an analysis command; none for the commands that record their own.
const wchar_t* AnalysisUndoLabel(GMsg::EMessage eMessage)
{
    // The on, off and toggle forms of a command share one label. A null result, as for kCurveFit,
    // makes HandleGraphMessages record nothing.
    switch (eMessage)
    {
    case GMsg::kExamineOn:
    case GMsg::kExamineOff:
    case GMsg::kExamineToggle:
        return L"IDSX_EXAMINE";
    case GMsg::kTangentOn:
    case GMsg::kTangentOff:
    case GMsg::kTangentToggle:
        return L"IDSX_TANGENT";
    case GMsg::kNewIntegral:
    case GMsg::kNewInterpolation:
    case GMsg::kNewStatistics:
    case GMsg::kNewLinearFit:
        return L"IDSX_NEWHELPER";
    case GMsg::kLegendOn:
    case GMsg::kLegendOff:
    case GMsg::kLegendToggle:
        return L"IDSX_LEGEND_UNDO_TEXT";
    case GMsg::kInterpolateOn:
    case GMsg::kInterpolateOff:
    case GMsg::kInterpolateToggle:
        return L"IDSX_INTERPOLATE";
    case GMsg::kZoomIn:
    case GMsg::kZoomOut:
        return L"IDSX_ZOOM";
    case GMsg::kAutoscale:
        return L"IDSX_AUTOSCALE";
    default:
        return nullptr;
    }
}
} // namespace

void GPage::AssertPage(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    // The fixed text stands in the place of the source file name; the caller's function and line
    // locate the failure.
    GUtils::AssertPreamble(bCondition, "GPage", pFunction, nLine, pMessage);
}

void GPage::RecordPageUndo(const wchar_t* pLabelKey, bool bWithData)
{
    // Without a document nothing is recorded and the caller simply goes on. Call this before
    // changing the page, as the callers here do, so that the recorded state is the old one.
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.RecordComboUndo(Text(pLabelKey), bWithData, false);
}

GPage::GPage(GStdObject* pParent) : GStdObject(kStdObjectTypePage, pParent), m_DrawingContext(true)
{
    SetSPageDlgOptions(GetDefaultSPageDlgOptions());
    // The bounds come from GDrawing's client rectangle and converters, so GDrawing must be set up
    // before a page is built.
    SetXBounds(GDrawing::ConvertClientRectToReal(GDrawing::gPixelMaxClientRect));
    m_bDrawPrediction = false;
    OS_XInitOSUIObject();
    // Both timers report back through Message, as kRefreshTimer and kShowTooltip, so they must not
    // outlive the page.
    m_RefreshTimer.Initialize(100, this, GMsg::kRefreshTimer, nullptr);
    m_TooltipTimer.Initialize(500, this, GMsg::kShowTooltip, nullptr);
}

GPage::~GPage()
{
    s_nMousePositionHolderID = 0;
    // The page objects go first, while the page view still holds theirs.
    DestroyAllChildren();
    OS_XDestroyOSUIObject();
}

// ---- Options and display

SPageDlgOptions GPage::GetDefaultSPageDlgOptions()
{
    // The display flags and the line spacing are not set here; they keep the values
    // SPageDlgOptions starts with.
    SPageDlgOptions options;
    options.m_sTitle = Text(L"IDSX_BLANK");
    options.m_PageColor = GXColor::GetStandardColor(EColor(29));
    options.m_sPageInfo = Text(L"IDSX_BLANK");
    options.m_GraphPaperLineColor = GXColor::GetStandardColor(EColor(30));
    return options;
}

void GPage::SetSPageDlgOptions(const SPageDlgOptions& options)
{
    // The same seven fields are listed in GetSPageDlgOptions. A new option has to be added to
    // both, or it is lost when options are read, edited and set again. Nothing here redraws the
    // page.
    m_sTitle = options.m_sTitle;
    m_PageColor = options.m_PageColor;
    m_bDisplayPageInfo = options.m_bDisplayPageInfo;
    m_sPageInfo = options.m_sPageInfo;
    m_bGraphPaper = options.m_bGraphPaper;
    m_fGraphPaperLineSpacing = options.m_fGraphPaperLineSpacing;
    m_GraphPaperLineColor = options.m_GraphPaperLineColor;
}

SPageDlgOptions GPage::GetSPageDlgOptions() const
{
    SPageDlgOptions options;
    options.m_sTitle = m_sTitle;
    options.m_PageColor = m_PageColor;
    options.m_bDisplayPageInfo = m_bDisplayPageInfo;
    options.m_sPageInfo = m_sPageInfo;
    options.m_bGraphPaper = m_bGraphPaper;
    options.m_fGraphPaperLineSpacing = m_fGraphPaperLineSpacing;
    options.m_GraphPaperLineColor = m_GraphPaperLineColor;
    return options;
}

void GPage::Refresh()
{
    // The flags are set before the invalidation, so the drawing it causes already finds every page
    // element marked as changed. The message kInvalidateCurrentPage, by contrast, invalidates
    // without marking anything.
    for (GStdObject* pChild : GetChildPtrList())
    {
        if (GXPageElement* pElement = dynamic_cast<GXPageElement*>(pChild))
            pElement->m_bStateChanged = true;
    }
    OS_XInvalidate();
}

void GPage::Show()
{
    // The page is marked visible before the platform half shows it, and the refresh comes last so
    // that it covers the info text as well.
    SetVisible(true);
    OSShow();
    ShowInfoText();
    Refresh();
}

void GPage::Hide()
{
    // The tables are dealt with first, while the page still counts as visible.
    AllTablesToRestoredSize(false);
    SetVisible(false);
    OSHide();
}

void GPage::ChangePageBounds(const GRealRect& bounds)
{
    GUtils::Trace(L" GPage::ChangePageBounds", __FILE__, __func__, __LINE__);
    // Equal bounds are skipped, so repeating kPageBoundsForScreen on a page that already has the
    // screen size does not set them again.
    if (!(bounds == GetXBounds()))
        SetXBounds(bounds);
}

void GPage::OnTooltipTimer()
{
    // Stopping the timer first makes it one-shot: each start leads to one tooltip at the stored
    // point.
    m_TooltipTimer.OSStopTimer();
    OS_XShowTooltip(m_sTooltipText, m_TooltipPoint, 0);
}

void GPage::UpdateObjectsForPageChange(void* pNewPage)
{
    // The pointer is only compared, not dereferenced. A page that is not the new current one
    // leaves the replay window alone.
    if (pNewPage != static_cast<void*>(this))
        return;
    GReplayWindow* pReplay = GApplicationServices::Get().GetReplayWindow();
    if (pReplay == nullptr)
        return;
    for (GStdObject* pChild : GetListOfChildPtrsByType(kStdObjectTypePageQTMovie))
    {
        const auto* pMovie = dynamic_cast<const GUIQuickTime*>(pChild);
        // An ID of 0 means the movie has no replay data set. The first movie in child order with
        // another ID decides, and later ones are ignored.
        if (pMovie != nullptr && pMovie->m_nReplayDataSetID != 0)
        {
            pReplay->SetReplayDataSetID(pMovie->m_nReplayDataSetID);
            pReplay->RebuildDataSetMenu();
            break;
        }
    }
    // A bottom of 0 marks a position not stored yet, so the page adopts the place where the window
    // is now. Otherwise it uses the one saved at kCurrentPageWillChange.
    if (m_ReplayWindowRect.bottom == 0)
        m_ReplayWindowRect = pReplay->GetWindowPosition();
    MakeReplayDialogPositionFitPage();
    // The position is set before the window is shown, and restored after it is hidden, so the
    // window is not seen jumping. The hidden window gets its position too, ready for the next time
    // it appears.
    if (m_bReplayWindowShown)
    {
        pReplay->SetWindowPosition(m_ReplayWindowRect);
        pReplay->ShowWindow();
    }
    else
    {
        pReplay->HideWindow();
        pReplay->RestoreWindowPosition(m_ReplayWindowRect);
    }
}

// ---- Messages

int64_t GPage::Message(GMsg::EMessage eMessage, void* pData)
{
    // The type behind pData depends on the message and is cast unchecked: a GUIObject for option
    // commands, a bool for kIsDrawPrediction, a list of page IDs for the auto-created deletions.
    // The sender has to match it exactly.
    for (const SOptionsMessage& entry : kOptionsMessages)
    {
        if (entry.m_eMessage == eMessage)
        {
            EditOptionsWithDataCheck(entry.m_eType, pData);
            return 0;
        }
    }
    for (const SOptionsMessage& entry : kHelperOptionsMessages)
    {
        if (entry.m_eMessage == eMessage)
        {
            // Helper commands do not look at pData; the selection alone decides, and the list may
            // be empty.
            EditPageObjectOptions(entry.m_eType, GetListOfSelected(entry.m_eType));
            return 0;
        }
    }

    switch (eMessage)
    {
    case GMsg::kEditCut:
    case GMsg::kEditCopy:
    case GMsg::kEditPaste:
    case GMsg::kEditClear:
    case GMsg::kEditDelete:
    case GMsg::kEditDeleteObject:
    case GMsg::kEditBold:
    case GMsg::kEditItalic:
    case GMsg::kEditUnderline:
    case GMsg::kEditFontColor:
    case GMsg::kEditFontSize:
    case GMsg::kEditInsertCharacter:
    {
        // When the page is not the target itself, the current target gets the command first, and
        // the page acts only if the answer is not 1. The value returned is the target's answer
        // even when the page then did the work.
        if (IsPageTarget())
            return HandleEditCommand(eMessage, pData);
        GStdObject* pTarget = GetCurrentTargetPtr();
        const int64_t nResult = pTarget != nullptr ? pTarget->Message(eMessage, pData) : 0;
        if (nResult != 1)
            HandleEditCommand(eMessage, pData);
        return nResult;
    }
    case GMsg::kEditDeleteSelected:
        DoEditDelete(false);
        return 0;
    case GMsg::kEditSelectAll:
    case GMsg::kEditDeselectAll:
    {
        std::vector<GUIObject*> vSelected = GetListOfSelected(kStdObjectTypeNone);
        int64_t nResult = 0;
        // A single selected object may use the command for its own contents, and an answer of 1
        // ends it there. With none or several selected, or if that object declines, the command
        // applies to all objects on the page.
        if (vSelected.size() == 1)
        {
            GPage::AssertPage(vSelected.front() != nullptr, __func__, __LINE__, L"Not a page object");
            if (vSelected.front()->IsEnabledForMessage(eMessage))
            {
                nResult = MessageToAllSelectedObjects(eMessage, pData, false);
                if (nResult == 1)
                    return 1;
            }
        }
        SelectAll(eMessage == GMsg::kEditSelectAll);
        return nResult;
    }
    case GMsg::kEditStrikeThrough:
    case GMsg::kEditRestoreStruck:
        // One undo step is recorded before the objects are called, so it covers whatever they
        // change.
        GPage::RecordPageUndo(
            eMessage == GMsg::kEditStrikeThrough ? L"IDSX_EDITSTRIKETHROUGH" : L"IDSX_EDITRESTORE", true);
        return MessageToAllSelectedObjects(eMessage, pData, false);
    case GMsg::kShowTooltip:
        OnTooltipTimer();
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kEnsureTable:
        // Repeating the message adds nothing once the page has a table.
        if (GetListOfChildPtrsByType(kStdObjectTypePageTable).empty())
            CreateNewUIObject(GMsg::kNewTable, nullptr);
        return 0;
    case GMsg::kToAllPageObjects:
    case GMsg::kToAllPageObjects2:
    case GMsg::kToAllPageObjects3:
        return MessageToAllChildren(eMessage, pData, false);
    case GMsg::kEditGraphXOptions:
        // The static cast must first restore the GUIObject pointer that was sent, since
        // dynamic_cast cannot start from void. Null, or an object that is not a Cartesian graph,
        // arrives as null.
        EditGraphXOptions(dynamic_cast<GUIGraphCartesian*>(static_cast<GUIObject*>(pData)));
        return 0;
    case GMsg::kEditGraphYOptions:
        EditGraphYOptions(dynamic_cast<GUIGraphCartesian*>(static_cast<GUIObject*>(pData)), false);
        return 0;
    case GMsg::kEventMarkerAdded:
        MessageToAllChildren(eMessage, pData, false);
        return 0;
    case GMsg::kAddEventTag:
        GPage::RecordPageUndo(L"IDSX_EXPADDEVENTTAG", true);
        MessageToAllChildren(eMessage, pData, false);
        return 0;
    case GMsg::kGraphMatch:
        GGraphMatch::OnGraphMatch();
        return 0;
    case GMsg::kCurrentPageWillChange:
    {
        GApplicationServices& services = GApplicationServices::Get();
        // Only the page still current saves the window's position; UpdateObjectsForPageChange puts
        // it back when the page becomes current again.
        if (services.GetCurrentPage() == this && services.GetReplayWindow() != nullptr)
            m_ReplayWindowRect = services.GetReplayWindow()->GetWindowPosition();
        return 0;
    }
    case GMsg::kCurrentPageChanged:
        // The replay window is brought up to date before the children hear of the change.
        UpdateObjectsForPageChange(pData);
        return MessageToAllChildren(eMessage, pData, false);
    case GMsg::kEditLinearFitOptions:
    case GMsg::kEditCurveFitOptions:
    {
        // Both commands edit the fits of the first selected fit's method; method 1 when none is selected.
        const std::vector<GUIObject*> vFits = GetListOfSelected(kStdObjectTypePageHelperDataCurveFit);
        const auto* pFirst =
            vFits.empty() ? nullptr : dynamic_cast<const GUIHelperDataCurveFit*>(vFits.front());
        EditSelectedObjectsOfType(kStdObjectTypePageHelperDataCurveFit,
                                  eMessage == GMsg::kEditLinearFitOptions,
                                  pFirst == nullptr || pFirst->m_nFitMethod == 1);
        return 0;
    }
    case GMsg::kNewDefaultObjects:
        // Without data the new objects are made for ID 0.
        NewDefaultUIObjects(pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0);
        return 0;
    case GMsg::kSelectNext:
    case GMsg::kSelectPrevious:
        SelectNextOrPreviousObject(eMessage == GMsg::kSelectNext);
        return 0;
    case GMsg::kEditPageOptions:
        EditPageOptions();
        return 0;
    case GMsg::kLinkXAxes:
        LinkObjects(GetAllSelectedGraphs(true));
        return 0;
    case GMsg::kLinkYRanges:
        YLinkObjects(GetAllSelectedYLinkableObjects(true));
        return 0;
    case GMsg::kUnlink:
        UnlinkObjects(GetAllSelectedYLinkableObjects(false));
        return 0;
    case GMsg::kLockSelected:
    case GMsg::kUnlockSelected:
        LockUnlockSelectedObjects(eMessage == GMsg::kLockSelected);
        return 0;
    case GMsg::kAutoArrange:
        AutoArrange();
        return 0;
    case GMsg::kDeleteEmptyAutoCreated:
    case GMsg::kDeleteAutoCreatedText:
    {
        GPage::AssertPage(pData != nullptr, __func__, __LINE__, L"No list of pages");
        if (pData == nullptr)
            return 0;
        const bool bDeleted = eMessage == GMsg::kDeleteEmptyAutoCreated ? DeleteEmptyAutoCreatedObjects()
                                                                        : DeleteAutoCreatedText();
        // A page adds its ID only if it deleted something, so one list sent to several pages
        // collects those that changed.
        if (bDeleted)
            static_cast<std::vector<uint64_t>*>(pData)->push_back(GetID());
        return 0;
    }
    case GMsg::kGraphsWithBase:
    {
        GPage::AssertPage(pData != nullptr, __func__, __LINE__, L"No record");
        if (pData == nullptr)
            return 0;
        auto* pRecord = static_cast<SGraphsWithBase*>(pData);
        const std::vector<uint64_t> vGraphs = GetCartesianGraphsWithBase(pRecord->m_nColumnID);
        // The IDs are appended, so one record can gather the graphs of several pages.
        pRecord->m_vGraphIDs.insert(pRecord->m_vGraphIDs.end(), vGraphs.begin(), vGraphs.end());
        return 0;
    }
    case GMsg::kSetTableActive:
        OnSetTableActive();
        return 0;
    case GMsg::kPageBoundsForPrinting:
        // The page takes the printer's bounds until kPageBoundsForScreen gives it back the same
        // client bounds the constructor used.
        ChangePageBounds(GDrawing::gRealPrinterRect);
        return 0;
    case GMsg::kPageBoundsForScreen:
        ChangePageBounds(GDrawing::ConvertClientRectToReal(GDrawing::gPixelMaxClientRect));
        return 0;
    case GMsg::kDeselectAll:
        SelectAll(false);
        return 0;
    case GMsg::kFitToNewScreen:
        if (pData != nullptr)
            HandleSizeObjectsToNewScreen(static_cast<GRealRect*>(pData));
        return 0;
    case GMsg::kDrawPredictionOn:
    case GMsg::kDrawPredictionOff:
        // Only the flag changes; a redraw has to be requested separately.
        m_bDrawPrediction = eMessage == GMsg::kDrawPredictionOn;
        return 0;
    case GMsg::kIsDrawPrediction:
        if (pData != nullptr)
            *static_cast<bool*>(pData) = m_bDrawPrediction;
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kRefreshEverything:
        // The children get null in place of pData. They are told before the refresh, so the
        // drawing shows their updated state.
        MessageToAllChildren(eMessage, nullptr, false);
        Refresh();
        return 0;
    case GMsg::kShowPage:
        Show();
        return 0;
    case GMsg::kHidePage:
        Hide();
        return 0;
    case GMsg::kKeyboardEvent:
        return HandleKeyboardEvent(eMessage, pData, static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
    case GMsg::kRefreshTimer:
        OSTimerRefreshPage();
        return 0;
    case GMsg::kInvalidateCurrentPage:
        OS_XInvalidate();
        return 0;
    default:
        break;
    }
    // These range tests depend on the order of the values in EMessage. A code inserted between
    // kExamineOn and kCurveFit would be sent to the graphs unless a case above takes it.
    if ((eMessage >= GMsg::kExamineOn && eMessage <= GMsg::kCurveFit) || eMessage == GMsg::kManualModelFit ||
        (eMessage >= GMsg::kInterpolateOn && eMessage <= GMsg::kAutoscale))
        return HandleGraphMessages(eMessage, pData);
    if (eMessage >= GMsg::kAlignTops && eMessage <= GMsg::kSameHeight)
    {
        AlignObjects(eMessage);
        return 0;
    }
    if (eMessage >= GMsg::kLayerToFront && eMessage <= GMsg::kLayerToBack)
    {
        LayerObjects(eMessage, true);
        return 0;
    }

    // The base class comes first, and any result but 0 ends the search. A 0 counts as not handled,
    // and the children are then asked.
    const int64_t nResult = GStdObject::Message(eMessage, pData);
    if (nResult != 0)
        return nResult;
    return MessageToAllChildren(eMessage, pData, false);
}

int64_t GPage::DispatchMessage(uint64_t nID, GMsg::EMessage eMessage, void* pData)
{
    if (nID == GetID())
        return Message(eMessage, pData);
    // The search goes below the direct children, so objects nested in other objects can be
    // reached. An unknown ID gives 0, the same answer as a message nobody handled.
    GStdObject* pObject = GetDeepChildPtrByID(nID);
    return pObject != nullptr ? pObject->Message(eMessage, pData) : 0;
}

int64_t GPage::MessageToAllSelectedObjects(GMsg::EMessage eMessage, void* pData, bool bToAll)
{
    int64_t nResult = 0;
    // The IDs are collected first and each object is looked up again just before its call, so one
    // deleted by an earlier call is skipped instead of being reached through a stale pointer.
    for (uint64_t nID : GetSelectedObjectIDs())
    {
        GStdObject* pObject = GetChildPtrByID(nID);
        if (pObject == nullptr)
            continue;
        nResult = pObject->Message(eMessage, pData);
        // For answers 0, 1, 0 the result is 1 without bToAll, as the third object is not called;
        // with bToAll it is 0, the last object's answer.
        if (!bToAll && nResult != 0)
            break;
    }
    return nResult;
}

GMsg::EMessage GPage::ReturnAnalyzeMessage(GMsg::EMessage eToggle)
{
    // One graph with the flag set is enough to switch off. If one of two selected graphs shows its
    // legend, the toggle becomes kLegendOff for both, and the next toggle turns both on. Without a
    // selected graph all graphs on the page are consulted.
    auto anyShows = [this, eToggle](bool GUIGraph::*pFlag)
    {
        for (uint64_t nID :
             GetSelectedIDsByTypeVector({kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                         kStdObjectTypePageGraphFFT},
                                        true))
        {
            const auto* pGraph = dynamic_cast<const GUIGraph*>(GetChildPtrByID(nID));
            GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"Not a graph");
            // Graphs that cannot show a tangent have no say in the tangent toggle.
            if (pGraph == nullptr || (eToggle == GMsg::kTangentToggle && !pGraph->IsShowTangentPossible()))
                continue;
            if (pGraph->*pFlag)
                return true;
        }
        return false;
    };
    switch (eToggle)
    {
    case GMsg::kExamineToggle:
        return anyShows(&GUIGraph::m_bShowExamine) ? GMsg::kExamineOff : GMsg::kExamineOn;
    case GMsg::kTangentToggle:
        return anyShows(&GUIGraph::m_bShowTangent) ? GMsg::kTangentOff : GMsg::kTangentOn;
    case GMsg::kLegendToggle:
        return anyShows(&GUIGraph::m_bShowLegend) ? GMsg::kLegendOff : GMsg::kLegendOn;
    case GMsg::kInterpolateToggle:
        return anyShows(&GUIGraph::m_bShowInterpolate) ? GMsg::kInterpolateOff : GMsg::kInterpolateOn;
    default:
        return eToggle;
    }
}

int64_t GPage::HandleGraphMessages(GMsg::EMessage eMessage, void* pData)
{
    // The toggle is settled once, before the loop, so all graphs get the same on or off command
    // rather than each flipping its own state.
    eMessage = ReturnAnalyzeMessage(eMessage);
    std::vector<EStdObjectType> vKinds{kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram};
    // New statistics are not offered to FFT graphs.
    if (eMessage != GMsg::kNewStatistics)
        vKinds.push_back(kStdObjectTypePageGraphFFT);
    const std::vector<uint64_t> vGraphs = GetSelectedIDsByTypeVector(vKinds, true);
    if (vGraphs.empty())
        return 0;
    // Recorded only after the test for an empty list, so a command that finds no graph leaves no
    // undo step.
    if (const wchar_t* pLabel = AnalysisUndoLabel(eMessage))
        GPage::RecordPageUndo(pLabel, false);
    const bool bStopAtFirst =
        eMessage == GMsg::kCurveFit || eMessage == GMsg::kManualModelFit || eMessage == GMsg::kKeyboardEvent;
    int64_t nResult = 0;
    for (uint64_t nID : vGraphs)
    {
        // For curve and model fits the first graph that answers 1 ends the loop: if the second of
        // three does, the third is not asked. For other commands every graph is called and the
        // last answer is returned.
        nResult = GMessenger::DispatchMessage(nID, eMessage, pData);
        if (bStopAtFirst && nResult == 1)
            break;
    }
    Refresh();
    // Tagged children are deleted here, after the loop, not while the graphs are still being
    // called.
    DeleteTaggedChildren();
    // This tests the settled message, so a toggle that became kExamineOff reaches the tables as
    // well.
    if (eMessage == GMsg::kExamineOff)
    {
        for (uint64_t nTable : GetObjectIDsOfType(kStdObjectTypePageTable))
            GMessenger::DispatchMessage(nTable, GMsg::kExamineOff, nullptr);
    }
    return nResult;
}

// ---- Option editing

void GPage::EditOptionsWithDataCheck(EStdObjectType eType, void* pData)
{
    std::vector<GUIObject*> vObjects;
    // An object given by the sender is used alone, selected or not, and its kind is not compared
    // with eType.
    if (pData != nullptr)
        vObjects.push_back(static_cast<GUIObject*>(pData));
    else
        vObjects = GetListOfSelected(eType);
    EditPageObjectOptions(eType, vObjects);
}

// ---- Object queries

std::vector<GUIObject*> GPage::GetGUIObjectPtrVector() const
{
    // The pointers stay owned by the page and are good only until a child is deleted. Code that
    // may delete objects works with IDs instead.
    std::vector<GUIObject*> vObjects;
    for (GStdObject* pChild : GetChildPtrList())
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(pChild);
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"A page child that is not a page object");
        if (pObject != nullptr)
            vObjects.push_back(pObject);
    }
    return vObjects;
}

namespace
{
// The order of the input is kept, so the IDs come out in child order.
template <class Keep> std::vector<uint64_t> IDsWhere(const std::vector<GUIObject*>& vObjects, Keep keep)
{
    std::vector<uint64_t> vIDs;
    for (GUIObject* pObject : vObjects)
    {
        if (keep(pObject))
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
}

bool OfType(const GUIObject* pObject, EStdObjectType eType)
{
    // kStdObjectTypeNone is a wildcard that accepts every object. InTypes has no such wildcard,
    // and an empty list of types accepts none.
    return eType == kStdObjectTypeNone || pObject->m_eStdType == eType;
}

bool InTypes(const GUIObject* pObject, const std::vector<EStdObjectType>& vTypes)
{
    return std::find(vTypes.begin(), vTypes.end(), pObject->m_eStdType) != vTypes.end();
}
} // namespace

std::vector<uint64_t> GPage::GetObjectIDsOfType(EStdObjectType eType) const
{
    return IDsWhere(GetGUIObjectPtrVector(), [eType](GUIObject* p) { return OfType(p, eType); });
}

std::vector<uint64_t> GPage::GetObjectIDsByTypeVector(const std::vector<EStdObjectType>& vTypes) const
{
    return IDsWhere(GetGUIObjectPtrVector(), [&vTypes](GUIObject* p) { return InTypes(p, vTypes); });
}

std::vector<uint64_t> GPage::GetSelectedIDsOfType(EStdObjectType eType) const
{
    return IDsWhere(GetGUIObjectPtrVector(),
                    [eType](GUIObject* p) { return p->m_bSelected && OfType(p, eType); });
}

std::vector<uint64_t> GPage::GetSelectedIDsByTypeVector(const std::vector<EStdObjectType>& vTypes,
                                                        bool /*bFlag*/) const
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    std::vector<uint64_t> vIDs =
        IDsWhere(vObjects, [&vTypes](GUIObject* p) { return p->m_bSelected && InTypes(p, vTypes); });
    // If no object of these kinds is selected, all of them are returned. With two unselected
    // graphs and a selected text, a request for graphs gives both graphs, so an empty result means
    // the page has none of the kinds.
    if (vIDs.empty())
        vIDs = IDsWhere(vObjects, [&vTypes](GUIObject* p) { return InTypes(p, vTypes); });
    return vIDs;
}

std::vector<GUIObject*> GPage::GetListOfSelected(EStdObjectType eType) const
{
    std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    // Unlike GetSelectedIDsByTypeVector this does not fall back to unselected objects, so the list
    // may be empty.
    std::erase_if(vObjects, [eType](GUIObject* p) { return !p->m_bSelected || !OfType(p, eType); });
    return vObjects;
}

std::vector<uint64_t> GPage::GetSelectedObjectIDs() const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetChildPtrList())
    {
        // Children that are not page objects are passed over silently here, without the assertion
        // in GetGUIObjectPtrVector.
        const GUIObject* pObject = dynamic_cast<const GUIObject*>(pChild);
        if (pObject != nullptr && pObject->m_bSelected)
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GPage::GetSelectedUnlockedObjectIDs() const
{
    // Together with GetSelectedLockedObjectIDs this splits the selection into two lists without
    // overlap.
    return IDsWhere(GetGUIObjectPtrVector(), [](GUIObject* p) { return p->m_bSelected && !p->m_bLocked; });
}

std::vector<uint64_t> GPage::GetSelectedLockedObjectIDs() const
{
    return IDsWhere(GetGUIObjectPtrVector(), [](GUIObject* p) { return p->m_bSelected && p->m_bLocked; });
}

std::vector<uint64_t> GPage::GetUnlockedObjectIDs() const
{
    return IDsWhere(GetGUIObjectPtrVector(), [](GUIObject* p) { return !p->m_bLocked; });
}

std::vector<uint64_t> GPage::GetLockedObjectIDs() const
{
    return IDsWhere(GetGUIObjectPtrVector(), [](GUIObject* p) { return p->m_bLocked; });
}

std::vector<uint64_t> GPage::GetEditActiveObjectIDs() const
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : GetChildPtrList())
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(pChild);
        // Being edited is asked of the object itself and does not depend on whether it is
        // selected.
        if (pObject != nullptr && pObject->IsEditActive())
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
}

GUITable* GPage::GetFirstSelectedTable() const
{
    for (GStdObject* pChild : GetChildPtrList())
    {
        auto* pTable = dynamic_cast<GUITable*>(pChild);
        // First means first in child order, not the table that was selected first.
        if (pTable != nullptr && pTable->m_bSelected)
            return pTable;
    }
    return nullptr;
}

namespace
{
template <class Kind> std::vector<uint64_t> ChildrenOfClass(const GStdObject& page)
{
    std::vector<uint64_t> vIDs;
    for (GStdObject* pChild : page.GetChildPtrList())
    {
        // The test is by class, not by type code, so objects of derived classes are included; a
        // new class derived from GUIGraph is found without extending a list of types.
        if (dynamic_cast<Kind*>(pChild) != nullptr)
            vIDs.push_back(pChild->GetID());
    }
    return vIDs;
}
} // namespace

std::vector<uint64_t> GPage::GetAllGraphs() const
{
    return ChildrenOfClass<GUIGraph>(*this);
}

std::vector<uint64_t> GPage::GetAllTables() const
{
    return ChildrenOfClass<GUITable>(*this);
}

std::vector<uint64_t> GPage::GetAllMeters() const
{
    return ChildrenOfClass<GUIMeter>(*this);
}

std::vector<uint64_t> GPage::GetObjectIDsUnderPoint(const SRealPoint& point) const
{
    // The point is in page units and is tested against the whole bounding rectangle. Overlapping
    // objects are all returned.
    return IDsWhere(GetGUIObjectPtrVector(),
                    [&point](GUIObject* p) { return p->GetXBounds().IsInside(point); });
}

GRealRect GPage::GetObjectsUnionRect() const
{
    const std::vector<GUIObject*> vObjects = GetGUIObjectPtrVector();
    if (vObjects.empty())
        return GRealRect(0, 0, 0, 0);
    // Starting from a real object's bounds keeps the zero rectangle of an empty page out of the
    // result. Uniting the first object with itself in the loop changes nothing.
    GRealRect united = vObjects.front()->GetXBounds();
    for (GUIObject* pObject : vObjects)
        united = united.Union(pObject->GetXBounds());
    return united;
}

void GPage::GetJAWSStrings(std::vector<cppstring>* pTexts, std::vector<bool>* pSelected) const
{
    GPage::AssertPage(pTexts != nullptr, __func__, __LINE__, L"No list of texts");
    if (pTexts == nullptr)
        return;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        // Texts are appended without clearing the lists. Entry i of both lists describes the same
        // object only if they had equal lengths at the start.
        pTexts->push_back(pObject->GetJAWSText());
        if (pSelected != nullptr)
            pSelected->push_back(pObject->m_bSelected);
    }
}
