/*
 * Creates, attaches and arranges what a 2D graph carries for data analysis: statistics and
 * integral helpers, curve fits, peak integrals with their summary, event markers and drawn
 * prediction columns. A typical action picks a trace, by dialog if there are several, makes a
 * helper on the current page and hands it to AddHelperDataObjectWithOffset, which ties it to the
 * trace's data object. Objects refer to each other by 64-bit ID and are looked up and cast again
 * at each use, with 0 meaning none. Ownership is the point to watch: a helper that the graph has
 * not taken must be deleted here. Where an undo is recorded here, that happens before the document
 * is altered, and the peak dialog's Cancel path depends on it.
 */
#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "FileFormat/TextImport/KPWUtility.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for no value: a fit coefficient that is missing, a base cell not yet read, or a stored
// helper position that has been used up.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives null both for ID 0 and for an object that is not a column, so callers need just one test.
// A function model plotted as a trace, for example, yields null here.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// The wider lookup: GColumn converts to GQBXData, so this serves where a helper can be attached to
// any data object and not just to a column.
GQBXData* DataObjectOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// Returns -1 when there is no document, so callers can compare the result with an application type
// without testing the document first.
int32_t CreatorApp()
{
    GApplicationServices& services = GApplicationServices::Get();
    return services.GetDocument() != nullptr ? services.GetDocument()->m_nCreatorApp : -1;
}

// Takes a resource key, not the text itself. Call it before changing anything, so that the
// recorded state is the one to return to.
void RecordUndo(const wchar_t* pKey)
{
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(pKey), true, false);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Returns exactly one name per ID, in the same order, with an empty string for an ID that names no
// data object. ChooseOneTrace depends on this to use a dialog row as an index into the IDs, so
// entries must not be skipped.
std::vector<cppstring> FullNames(const std::vector<uint64_t>& vIDs)
{
    std::vector<cppstring> vNames;
    for (uint64_t nID : vIDs)
    {
        const GQBXData* pData = DataObjectOf(nID);
        vNames.push_back(pData != nullptr ? pData->GetFullName() : cppstring());
    }
    return vNames;
}

// A single choice among the traces, the first checked at opening; the chosen trace, or 0 on Cancel. One
// trace is chosen without asking.
uint64_t ChooseOneTrace(const std::vector<uint64_t>& vTraces, const wchar_t* pTitle,
                        const wchar_t* pInstructions)
{
    if (vTraces.empty())
        return 0;
    if (vTraces.size() == 1)
        return vTraces.front();
    SSelectNamesOptions options;
    options.m_vNames = FullNames(vTraces);
    options.m_bSingleSelection = true;
    options.m_sTitle = Text(pTitle);
    options.m_sInstructions = Text(pInstructions);
    options.m_vSelectedIndices = {0};
    // The dialog writes the choice back into m_vSelectedIndices. An empty choice or an index past
    // the list counts as Cancel, which keeps the lookup below in range. With traces {12, 15, 19}
    // and index 2 the result is 19.
    if (!GDialogs::OSSelectNamesDialog(&options) || options.m_vSelectedIndices.empty() ||
        options.m_vSelectedIndices.front() >= vTraces.size())
        return 0;
    return vTraces[options.m_vSelectedIndices.front()];
}

// T must be a class that the object made for eType really has, since the cast decides between a
// pointer and null. Without a page the factory is not called. Until the result is attached to the
// graph, the caller has to delete it if it gives up.
template <class T> T* CreateOnPage(EStdObjectType eType, GPage* pPage)
{
    return pPage != nullptr ? dynamic_cast<T*>(GDocument::FactoryCreate(eType, pPage)) : nullptr;
}
} // namespace

// ---- Helpers on chosen traces

std::vector<uint64_t> GUIGraph2D::CreateNewHelperData(EStdObjectType eType)
{
    std::vector<uint64_t> vCreated;
    const std::vector<uint64_t> vTraces = GetTraceColumnIDs(true);
    if (vTraces.empty())
        return vCreated;
    // From here on names carry the choice, not IDs: after OK the list is read back from m_vNames
    // and each name is resolved through the data world. With a single trace the dialog is skipped
    // and its name is used directly.
    std::vector<cppstring> vChosen = FullNames(vTraces);
    if (vTraces.size() > 1)
    {
        SSelectNamesOptions options;
        options.m_vNames = vChosen;
        options.m_bSingleSelection = false;
        const wchar_t* pTitle = L"IDSX_SELECT_COLUMNS";
        const wchar_t* pInstructions = L"IDSX_SELECT_COLUMNS_INSTRUCTIONS";
        // Only the wording depends on the type; a type without a case keeps the general title and
        // instructions set above.
        switch (eType)
        {
        case kStdObjectTypePageHelperDataIntegral:
            pTitle = L"IDSX_SELECT_INTEGRAL_COLUMNS";
            pInstructions = L"IDSX_SELECT_INTEGRAL_COLUMNS_INSTRUCTIONS";
            break;
        case kStdObjectTypePageHelperDataCurveFit:
            pTitle = L"IDSX_SELECT_LINEARFIT_COLUMNS";
            pInstructions = L"IDSX_SELECT_LINEARFIT_COLUMNS_INSTRUCTIONS";
            break;
        case kStdObjectTypePageHelperDataStatistics:
            pTitle = L"IDSX_SELECT_STATISTICS_COLUMNS";
            pInstructions = L"IDSX_SELECT_STATISTICS_COLUMNS_INSTRUCTIONS";
            break;
        default:
            break;
        }
        options.m_sTitle = Text(pTitle);
        options.m_sInstructions = Text(pInstructions);
        // The latest run's traces are checked; without one, the first row.
        for (std::size_t i = 0; i < vTraces.size(); ++i)
        {
            const GColumn* pColumn = ColumnOf(vTraces[i]);
            const auto* pSet =
                pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->GetParent()) : nullptr;
            // The index pushed here is a row of m_vNames, which matches vTraces because FullNames
            // keeps order and length.
            if (pSet != nullptr && pSet->m_bLatest)
                options.m_vSelectedIndices.push_back(i);
        }
        if (options.m_vSelectedIndices.empty())
            options.m_vSelectedIndices.push_back(0);
        // Cancel leaves before the factory has made anything, so the empty result needs no
        // cleaning up.
        if (!GDialogs::OSSelectNamesDialog(&options))
            return vCreated;
        vChosen = options.m_vNames;
    }
    GDataWorld* pWorld = DataWorld();
    for (const cppstring& sName : vChosen)
    {
        // A name that resolves to no data object is passed over, so the returned list can be
        // shorter than the list of chosen names.
        GQBXData* pData = pWorld != nullptr ? pWorld->GetDataObject(sName) : nullptr;
        if (pData == nullptr)
            continue;
        GStdObject* pObject =
            CurrentPage() != nullptr ? GDocument::FactoryCreate(eType, CurrentPage()) : nullptr;
        auto* pHelper = dynamic_cast<GUIHelperData*>(pObject);
        GUtils::AssertPreamble(pHelper != nullptr, "Source/GUIGraph2D", "CreateNewHelperData", 4625, L"");
        if (pHelper == nullptr)
        {
            // pObject is either an object of an unexpected type, which is owned here, or null when
            // there is no current page; delete accepts both.
            delete pObject;
            continue;
        }
        AddHelperDataObjectWithOffset(pHelper, pData);
        // A curve fit needs this extra step to start out as a straight-line fit. It runs after the
        // helper has been attached to its trace.
        if (auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(pHelper))
            pFit->InitializeLinearFit();
        vCreated.push_back(pHelper->GetID());
    }
    return vCreated;
}

// Builds an interpolation helper on top of the graph's first curve fit and takes the trace from
// that fit. Without a fit it does nothing. The options dialog comes last, when the helper is
// already on the graph, so Cancel has to take it off again.
void GUIGraph2D::CreateNewInterpCalc()
{
    const std::vector<GStdObject*> vFits = GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit);
    if (vFits.empty())
        return;
    GPage* pPage = CurrentPage();
    auto* pCalc = CreateOnPage<GUIHelperData>(kStdObjectTypePageHelperDataInterpCalc, pPage);
    GUtils::AssertPreamble(pCalc != nullptr, "Source/GUIGraph2D", "CreateNewInterpCalc", 4513, L"");
    if (pCalc == nullptr)
        return;
    pCalc->SetCurveFitHelperID(vFits.front()->GetID());
    // The fit is read back through the ID just stored in the new helper, so the checks below test
    // the very link the helper will go on using.
    const auto* pFit =
        dynamic_cast<const GUIHelperDataCurveFit*>(GetStdObjectPtr(pCalc->m_nCurveFitHelperID));
    GUtils::AssertPreamble(pFit != nullptr, "Source/GUIGraph2D", "CreateNewInterpCalc", 4522, L"");
    GColumn* pColumn = pFit != nullptr ? ColumnOf(pFit->m_nTraceColumnID) : nullptr;
    GUtils::AssertPreamble(pColumn != nullptr, "Source/GUIGraph2D", "CreateNewInterpCalc", 4524, L"");
    if (pColumn == nullptr)
    {
        // The helper has not been attached to the graph yet, so a plain delete is enough here.
        // After AddHelperDataObjectWithOffset it is removed through DeleteObject with its page
        // instead.
        delete pCalc;
        return;
    }
    // The column's live value is the starting point that the options dialog then works from, so it
    // must be set before the dialog opens.
    pCalc->m_fInterpValue = pColumn->m_fLiveValue;
    AddHelperDataObjectWithOffset(pCalc, pColumn);
    // pPage cannot be null here, because CreateOnPage returns null without a page and the function
    // has then already left. On Cancel the top undo entry is dropped together with the helper.
    if (!pPage->EditHelperDataInterpCalcOptions({pCalc}, false))
    {
        GStdObject::DeleteObject(pPage, pCalc->GetID());
        GApplicationServices::Get().ClearTopUndo();
    }
}

// ---- Peak integration

void GUIGraph2D::DoGCPeakIntegration()
{
    // The trace's existing peaks are taken off the graph and lent to the dialog. OK attaches the
    // peaks in the returned list and builds a new summary; Cancel deletes them all and lets the
    // undo restore the earlier state.
    const uint64_t nColumnID =
        ChooseOneTrace(GetTraceColumnIDs(true), L"IDSX_SELECT_PEAKINTEGRATION_COLUMN_TITLE",
                       L"IDSX_SELECT_PEAKINTEGRATION_COLUMN_INSTRUCTIONS");
    if (nColumnID == 0)
        return;
    // Must come before the first peak is detached: the Cancel path posts an undo and counts on it
    // to bring back the peaks and the summary removed below.
    RecordUndo(L"IDSX_GCPEAKINTEGRATION");

    SGUIHelperGCPeakIntegralSummaryDlgOptions options;
    options.m_Appearance.m_nFontSize = 12;
    options.m_nPrecision = 1;
    options.m_bDecimalPlaces = true;
    options.m_nGraphID = GetID();
    options.m_nColumnID = nColumnID;
    // Remembers the lent peaks by ID, so that after the dialog each one is looked up again and not
    // reached through an old pointer.
    std::vector<uint64_t> vDetached;
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral))
    {
        auto* pPeak = dynamic_cast<GUIHelperData*>(pObject);
        // Peaks that belong to other traces stay on the graph untouched.
        if (pPeak == nullptr || pPeak->m_nTraceColumnID != nColumnID)
            continue;
        options.m_vPeaks.push_back(pPeak);
        vDetached.push_back(pPeak->GetID());
        // Detaching has to cut each tie: this graph's listener entry, the parent's child and
        // listener entries, and the peak's own link to its graph. From then on no parent holds the
        // peak, and this function must either attach it again or delete it.
        RemoveListener(pPeak->GetID());
        if (GStdObject* pParent = GetParent())
        {
            pParent->RemoveChild(pPeak->GetID());
            pParent->RemoveListener(pPeak->GetID());
        }
        pPeak->m_subordinateToID = 0;
        pPeak->SetVisible(false);
    }
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypePageHelperGCPeakIntegralSummary))
    {
        auto* pSummary = dynamic_cast<GUIHelper*>(pObject);
        if (pSummary == nullptr)
            continue;
        const std::vector<uint64_t> vPeaks = pSummary->GetPeakIDs();
        // A summary goes only if each of its peaks was detached above. With {5, 6} detached, a
        // summary of {5, 6} is removed and one of {5, 9} stays. A summary with no peaks goes too,
        // since all_of is true for an empty list.
        const bool bOnlyDetached =
            std::all_of(vPeaks.begin(), vPeaks.end(),
                        [&](uint64_t nID)
                        { return std::find(vDetached.begin(), vDetached.end(), nID) != vDetached.end(); });
        if (!bOnlyDetached)
            continue;
        // The graph takes back the height that the summary occupied. With the graph's bottom at
        // 300 and a summary from 310 to 370, the bottom moves to 360. This must happen while the
        // summary still exists to be measured.
        GRealRect bounds = GetXBounds();
        bounds.bottom += pSummary->GetXBounds().bottom - pSummary->GetXBounds().top;
        SetXBounds(bounds);
        uint64_t nSummaryID = pSummary->GetID();
        // Both messages carry the address of this local ID, so they have to be sent directly and
        // not posted for later. The closing notice goes out while the summary still exists.
        GMessenger::AppMessage(GMsg::kHelperClosed, &nSummaryID);
        pSummary->SetTagged(true);
        GMessenger::AppMessage(GMsg::kEditDeleteObject, &nSummaryID);
    }
    m_bStateChanged = true;
    OS_XInvalidate();

    // The dialog works on the lent peaks through options.m_vPeaks and may return a different list,
    // with peaks missing or new ones added.
    const bool bOK = GDialogs::OSGCPeakIntegrationDialog(&options);
    // The peaks the dialog no longer lists belong to no one: they go, and after Cancel every peak it
    // handed back with them, before the undo brings the document's own peaks back.
    std::vector<uint64_t> vGone;
    for (uint64_t nID : vDetached)
    {
        // After Cancel bKept is false for each peak. After OK, with {5, 6, 7} lent and {5, 7, 8}
        // returned, only 6 goes; 8 is new and is attached further down.
        const bool bKept =
            bOK && std::any_of(options.m_vPeaks.begin(), options.m_vPeaks.end(),
                               [nID](const GUIHelperData* p) { return p != nullptr && p->GetID() == nID; });
        if (!bKept)
            vGone.push_back(nID);
    }
    if (!bOK)
    {
        for (const GUIHelperData* pPeak : options.m_vPeaks)
        {
            // A lent peak that is still in the dialog's list is already in vGone. The search keeps
            // each ID there once, so that no peak is deleted twice.
            if (pPeak != nullptr && std::find(vGone.begin(), vGone.end(), pPeak->GetID()) == vGone.end())
                vGone.push_back(pPeak->GetID());
        }
        // The pointers in this list are about to dangle, since the loop below deletes the objects
        // behind them.
        options.m_vPeaks.clear();
    }
    for (uint64_t nID : vGone)
        delete GetStdObjectPtr(nID);
    if (!bOK)
    {
        // The undo brings back the peaks and the summary as they were, once the dialog has gone.
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUndo, __FILE__, __func__, __LINE__);
        return;
    }
    GQBXData* pColumn = DataObjectOf(nColumnID);
    GUtils::AssertPreamble(pColumn != nullptr, "Source/GUIGraph2D", "DoGCPeakIntegration", 7505, L"");
    std::vector<uint64_t> vPeakIDs;
    for (GUIHelperData* pPeak : options.m_vPeaks)
    {
        if (pPeak == nullptr)
            continue;
        // Undoes the detaching for peaks that came back and attaches new ones for the first time.
        // Visibility was switched off above and has to be switched on again.
        AddHelperDataObjectWithOffset(pPeak, pColumn);
        pPeak->SetVisible(true);
        vPeakIDs.push_back(pPeak->GetID());
    }
    // With no peaks left there is nothing to sum up, and the trace's former summary has already
    // been removed.
    if (vPeakIDs.empty())
        return;
    auto* pSummary = CreateOnPage<GUIHelper>(kStdObjectTypePageHelperGCPeakIntegralSummary, CurrentPage());
    GUtils::AssertPreamble(pSummary != nullptr, "Source/GUIGraph2D", "DoGCPeakIntegration", 7522, L"");
    if (pSummary == nullptr)
        return;
    // The summary refers to its peaks by ID, so it is filled only after they are back on the
    // graph. It then gets its peaks, its place on the graph and its bounds, in that order, before
    // the refresh.
    pSummary->SetPeakIDs(vPeakIDs);
    AddSubordinateObject(pSummary);
    pSummary->SetInitialBounds();
    pSummary->Refresh();
}

// Turns the leftmost and rightmost IDs stored in each peak into live links between peaks, then
// recalculates. The peaks must already be on the graph, because both the loop and the links work
// on existing objects.
void GUIGraph2D::ConnectGCPeakIntegrals()
{
    // A stored link goes only to a peak of the same trace; one naming no such peak (a damaged or edited
    // document) leaves the peak its own end of the group.
    auto linked = [](uint64_t nID, const GUIHelperDataGCPeakIntegral& peak) -> GUIHelperDataGCPeakIntegral*
    {
        // No stored peak, or the peak's own ID, is the ordinary case of a peak that ends its own
        // group, so it returns without a trace message.
        if (nID == GUIHelperDataGCPeakIntegral::kNoPeakID || nID == peak.GetID())
            return nullptr;
        auto* pOther = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetStdObjectPtr(nID));
        if (pOther == nullptr || pOther->m_nTraceColumnID != peak.m_nTraceColumnID)
        {
            GUtils::Trace(L"*** Peak " + std::to_wstring(peak.GetID()) + L" names group peak " +
                              std::to_wstring(nID) + L", which is no peak of its trace; it stays its own end.",
                          __FILE__, __func__, __LINE__);
            return nullptr;
        }
        return pOther;
    };
    // The peaks' trace is read once for the whole pass, and each summary rebuilds once, not at every
    // peak's change.
    const StHelperPointsPass pass;
    // The list is fetched once and used for both loops, so that the summaries put on hold are the
    // same ones released at the end.
    const std::vector<GStdObject*> vSummaries = GetSubordinateObjects(kStdObjectTypePageHelperGCPeakIntegralSummary);
    for (GStdObject* pObject : vSummaries)
    {
        if (auto* pSummary = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(pObject))
            pSummary->HoldRebuilds(true);
    }
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral))
    {
        auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(pObject);
        if (pPeak == nullptr)
            continue;
        // The two ends are independent: either may be missing, and its setter is then not called.
        // For a group 5, 6, 7, peak 6 stores 7 as its right end and 5 as its left end.
        if (GUIHelperDataGCPeakIntegral* pRight = linked(pPeak->m_nStoredRightmostID, *pPeak))
            pPeak->SetGroupRightmost(pRight);
        if (GUIHelperDataGCPeakIntegral* pLeft = linked(pPeak->m_nStoredLeftmostID, *pPeak))
            pPeak->SetGroupLeftmost(pLeft);
        // Runs only after both ends are set, so that the calculation sees the whole group.
        pPeak->UpdateCalculation();
        pPeak->m_bStateChanged = true;
        pPeak->OS_XInvalidate();
    }
    for (GStdObject* pObject : vSummaries)
    {
        if (auto* pSummary = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(pObject))
        {
            // The hold is lifted before the rebuild is asked for, so that this one rebuild is not
            // held back as well.
            pSummary->HoldRebuilds(false);
            pSummary->RebuildContent(false);
        }
        else if (auto* pHelper = dynamic_cast<GUIHelper*>(pObject))
            pHelper->RebuildContent(false);
    }
}

// Gives the x range a helper should work on, low end first. A selection wins outright; otherwise
// it is the part of the visible axis that the trace's data covers. An axis from 0 to 100 with data
// from 20 to 150 gives {20, 100}.
std::pair<double, double> GUIGraph2D::GetHelperDataRange(unsigned long nTraceID)
{
    // A selection's left edge may be the larger value, so the ends are put in order. The range is
    // returned as selected, without clipping it to the data.
    if (m_bHasSelection)
        return {std::min(m_SelectionRect.left, m_SelectionRect.right),
                std::max(m_SelectionRect.left, m_SelectionRect.right)};
    // The axis limits may be stored in descending order, hence min and max. If no data range can
    // be found below, these limits are the result.
    double fLow = std::min(m_fBaseMin, m_fBaseMax);
    double fHigh = std::max(m_fBaseMin, m_fBaseMax);
    const GDataWorld* pWorld = DataWorld();
    SRealPoint xRange;
    SRealPoint yRange;
    const SStdIDPair trace{GetBaseIDFromTraceID(nTraceID), nTraceID};
    if (pWorld != nullptr &&
        pWorld->GetValidColumnMinMax({trace}, &xRange, &yRange, false, false, false, GetID()))
    {
        // xRange holds a range, not a position: x is the smallest base value and y the largest.
        fLow = std::max(fLow, xRange.x);
        fHigh = std::min(fHigh, xRange.y);
    }
    return {fLow, fHigh};
}

// ---- Curve fits

bool GUIGraph2D::DoCurveFit(bool bCurveFit)
{
    // Returning false means that no trace was available or chosen. Once the dialog has been shown
    // the result is true, even after Cancel.
    const uint64_t nTraceID = ChooseOneTrace(GetTraceColumnIDs(true), L"IDSX_SELECT_CURVEFIT_COLUMN_TITLE",
                                             L"IDSX_SELECT_CURVEFIT_COLUMN_INSTRUCTIONS");
    if (nTraceID == 0)
        return false;
    GApplicationServices& services = GApplicationServices::Get();
    GDocument* pDocument = services.GetDocument();
    SCurveFitDialogOptions options;
    options.m_nGraphID = GetID();
    options.m_nTraceID = nTraceID;
    // The right-axis test counts only while the graph really plots two y axes.
    options.m_bRightAxis = m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(nTraceID));
    if (const GPreferences* pPrefs = services.GetPreferences())
        options.m_bAllowAutomaticFit = pPrefs->m_bAllowAutomaticCurveFit;
    if (pDocument != nullptr)
    {
        // The custom fits travel to the dialog as copies and are written back afterwards.
        options.m_vCustomFitNames = pDocument->m_vCustomCurveFitDescriptions;
        options.m_vCustomFitEquations = pDocument->m_vCustomCurveFits;
    }
    GColumn* pBase = ColumnOf(GetBaseIDFromTraceID(static_cast<unsigned long>(nTraceID)));
    GUtils::AssertPreamble(pBase != nullptr, "Source/GUIGraph2D", "DoCurveFit", 7236, L"");
    options.m_fBaseDelta = pBase != nullptr ? pBase->GetDelta() : 0.0;

    const bool bOK = GDialogs::OSCurveFitDialog(&options, bCurveFit);
    if (pDocument != nullptr)
    {
        // Written back even after Cancel, so changes to the list of custom fits outlive a
        // dismissed dialog. The equations decide the length: with three equations and two names,
        // the third name is added as an empty string.
        pDocument->m_vCustomCurveFitDescriptions = options.m_vCustomFitNames;
        pDocument->m_vCustomCurveFits = options.m_vCustomFitEquations;
        // The two lists go together.
        pDocument->m_vCustomCurveFitDescriptions.resize(pDocument->m_vCustomCurveFits.size());
    }
    // Without OK the helper stays among the temporary objects, which go with the dialog's preview graph.
    GUIHelperDataCurveFit* pHelper = bOK ? options.m_pFitHelper : nullptr;
    // After OK this function owns the helper until the graph takes it over.
    if (bOK && pHelper != nullptr)
    {
        const SColor black = GXColor::GetStandardColor(kColorBlack);
        pHelper->SetColor(black);
        GPage* pPage = CurrentPage();
        GUtils::AssertPreamble(pPage != nullptr, "Source/GUIGraph2D", "DoCurveFit", 7258, L"");
        if (pPage != nullptr)
        {
            RecordUndo(L"IDSX_NEWHELPER");
            GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pHelper->m_nFitModelID);
            // Creating a column from the fit and showing the fit on the graph are separate
            // options; either can happen without the other.
            if (pModel != nullptr && options.m_bCreateColumn && pBase != nullptr)
                AddFitColumn(*pModel, *pBase, options.m_bPlotColumn);
            // The helper's own trace comes first; the trace chosen at the start is used only if
            // the helper names none.
            GQBXData* pData =
                DataObjectOf(pHelper->m_nTraceColumnID != 0 ? pHelper->m_nTraceColumnID : nTraceID);
            GUtils::AssertPreamble(!options.m_bShowCurveFit || pData != nullptr, "Source/GUIGraph2D",
                                   "DoCurveFit", 7355, L"");
            if (options.m_bShowCurveFit && pData != nullptr)
            {
                AddHelperDataObjectWithOffset(pHelper, pData);
                if (pModel != nullptr)
                {
                    AppendTraceID(static_cast<unsigned long>(pModel->GetID()),
                                  static_cast<unsigned long>(pBase->GetID()));
                    pModel->m_Color = black;
                }
                // Marks the handover to the graph. The delete below then acts on null and does
                // nothing; on the paths that skip this line it removes the helper.
                pHelper = nullptr;
            }
        }
    }
    // A helper the graph did not take is not kept.
    delete pHelper;
    m_bStateChanged = true;
    OS_XInvalidate();
    return true;
}

// Rewrites the model's formula as a calculated column. The formula is parsed, its variable becomes
// a reference to the base column, its coefficients become new document constants, and the tree is
// turned back into text. For a*x + b with coefficients {2, 5} over column 31, the result refers to
// column 31 and to two new constants worth 2 and 5.
void GUIGraph2D::AddFitColumn(const GFunctionModel& model, GColumn& base, bool bPlot)
{
    SCalcColumnMultiDlgOptions options = GColumn::GetDefaultCalcColumnMultiDlgOptions();
    GTreeNode* pTree =
        GParser::ParseStringWithVariableSub(model.GetFunctionString(false, false), model.m_sVariableName);
    // A formula that does not parse ends the work before any constant or column has been added to
    // the document.
    if (pTree == nullptr)
        return;
    const std::vector<double> vParameters = model.m_vCoefficients;
    std::vector<GTreeNode*> vVariables;
    GTreeNode::GetMultiNodesOfType(kNodeVariable, pTree, &vVariables);
    // Columns are referred to by ID between a fixed prefix and suffix, the form GCalcColumnSource
    // defines.
    const cppstring sBaseRef = GCalcColumnSource::ksPrependToColumnID +
                               GTextUtils::Size_tToCPPString(base.GetID()) +
                               GCalcColumnSource::ksAppendToColumnID;
    for (GTreeNode* pNode : vVariables)
    {
        // Name, type and value are changed together so that the node is a column reference
        // throughout. The value is a double, which holds whole IDs exactly up to 2 to the power of
        // 53.
        pNode->m_sName = GTextUtils::ConvertUTF16WideStringToUTF8String(sBaseRef);
        pNode->m_eNodeType = kNodeColumn;
        pNode->m_fValue = static_cast<double>(base.GetID());
    }
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    // Relies on the coefficient node types being consecutive in the enum and in the same order as
    // m_vCoefficients: t is both the offset from kNodeCoefficient and the index of the value.
    for (int t = 0; t <= kNodeLastCoefficient - kNodeCoefficient && pDocument != nullptr; ++t)
    {
        std::vector<GTreeNode*> vNodes;
        GTreeNode::GetMultiNodesOfType(static_cast<ENodeType>(kNodeCoefficient + t), pTree, &vNodes);
        // A coefficient that the formula does not use adds no constant to the document.
        if (vNodes.empty())
            continue;
        GUtils::AssertPreamble(static_cast<std::size_t>(t) < vParameters.size(), "Source/GUIGraph2D",
                               "AddFitColumn", 7299, L"");
        // A coefficient without a stored value becomes NaN, which keeps the index inside the list.
        const double fValue = static_cast<std::size_t>(t) < vParameters.size() ? vParameters[t] : kNaN;
        // Must be read before the constant is added: the reference is built from this position, on
        // the understanding that new constants go to the end. With four constants present, the new
        // one is number 4, counted from 0.
        const std::size_t nPosition = pDocument->m_vMathConstants.size();
        pDocument->AddMathConstant(GTextUtils::ConvertUTF8StringToUTF16WideString(vNodes.front()->m_sName) +
                                       L"1",
                                   fValue, 1.0, cppstring());
        const std::string sRef = GTextUtils::ConvertUTF16WideStringToUTF8String(
            GCalcColumnSource::ksPrependToConstant + GTextUtils::Size_tToCPPString(nPosition));
        // Each occurrence of the coefficient points to the same constant, so a formula using it
        // twice still adds just one. The constant's name is the coefficient's with 1 appended, so
        // a becomes a1.
        for (GTreeNode* pNode : vNodes)
        {
            pNode->m_sName = sRef;
            pNode->m_eNodeType = kNodeConstant;
            pNode->m_fValue = fValue;
        }
    }
    cppstring sEquation;
    GTreeNode::MakeExpressionString(pTree, &sEquation, true);
    // The tree belongs to this function and can go now, because the equation text is a separate
    // string.
    GTreeNode::DeleteTree(pTree);
    options.m_Definition.m_sEquation = sEquation;
    options.m_Definition.m_bEquationSet = true;

    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraph2D", "AddFitColumn", 7319, L"");
    SDataBrowserState saved;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &saved);
    auto* pSet = dynamic_cast<GDataSet*>(base.GetParent());
    GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraph2D", "AddFitColumn", 7328, L"");
    GColumn* pColumn = pSet != nullptr ? pSet->AddNewCalcColumn(options) : nullptr;
    GUtils::AssertPreamble(pColumn != nullptr, "Source/GUIGraph2D", "AddFitColumn", 7331, L"");
    if (pColumn == nullptr)
        return;
    // Plotted with 0 in place of a base ID, as AddNewPredictionColumn does for its drawn column.
    if (bPlot)
        AppendTraceID(static_cast<unsigned long>(pColumn->GetID()), 0);
    std::vector<uint64_t> vAdded{pColumn->GetID()};
    // The new column is announced first, then the data browser is updated, and only then is the
    // column selected there, so that the browser already knows the entry.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vAdded);
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    SDataBrowserState restored;
    restored.m_vSelectedIDs = {pColumn->GetID()};
    // pSet cannot be null here, since pColumn was obtained from it. Expanding the set makes the
    // selected column visible in the browser.
    restored.m_vExpandedIDs = {pSet->GetID()};
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &restored);
}

// Fills a resource template by replacing placeholders, which are resource strings themselves, so
// template and placeholders must agree in each language. If the ID names no function model, the
// template comes back unfilled; if only the column is missing, its placeholder is replaced by
// nothing.
cppstring GUIGraph2D::GetFitDescription(unsigned long nFunctionModelID)
{
    cppstring sText = Text(L"IDSX_FUNCTION_MODEL_DESCRIPTION");
    const auto* pModel = dynamic_cast<const GFunctionModel*>(GetStdObjectPtr(nFunctionModelID));
    GUtils::AssertPreamble(pModel != nullptr, "Source/GUIGraph2D", "GetFitDescription", 4943, L"");
    if (pModel == nullptr)
        return sText;
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_FUNCTION_MODEL_DESCRIPTION_MODEL_SUB"),
                                      pModel->GetShortName());
    const GColumn* pColumn = ColumnOf(GetColumnIDForFunction(nFunctionModelID));
    GUtils::AssertPreamble(pColumn != nullptr, "Source/GUIGraph2D", "GetFitDescription", 4947, L"");
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_FUNCTION_MODEL_DESCRIPTION_COLUMN_SUB"),
                                      pColumn != nullptr ? pColumn->GetFullName() : cppstring());
    // Stays empty for a fit without weights, which removes the placeholder from the text.
    // Otherwise the weight phrase, a small template of its own, is filled with the column name
    // first and then inserted as a whole.
    cppstring sWeight;
    if (const GColumn* pWeight = ColumnOf(GetWeightColumnIDForFunction(nFunctionModelID)))
        sWeight =
            GTextUtils::StringReplace(Text(L"IDSX_WEIGHT"), Text(L"IDSX_COLUMN_SUB"), pWeight->GetName());
    return GTextUtils::StringReplace(sText, Text(L"IDSX_WEIGHT_SUB"), sWeight);
}

// Takes the fitted curves off the graph by rebuilding the trace list without them. The objects
// themselves are not deleted here.
void GUIGraph2D::RemoveCurveFitObjects()
{
    const GDataSet* pCurveFits = GDataSet::GetCurveFitDataSet(false);
    if (pCurveFits == nullptr)
        return;
    std::vector<uint64_t> vKept;
    for (uint64_t nID : GetTraceIDs(false))
    {
        const GStdObject* pTrace = GetStdObjectPtr(nID);
        const auto* pSet = pTrace != nullptr ? dynamic_cast<const GDataSet*>(pTrace->GetParent()) : nullptr;
        // Kept are traces whose parent is a data set other than the curve-fit set. A trace whose
        // parent is not a data set is dropped as well.
        if (pSet != nullptr && pSet != pCurveFits)
            vKept.push_back(nID);
    }
    // The IDs to keep had to be collected first, because this empties the list they were read
    // from.
    ClearTraceIDPairs();
    AppendTraceIDs(vKept);
}

// ---- Data tags and event markers

void GUIGraph2D::DoAddEventTag()
{
    // In these pairs m_nOldID is the base column and m_nNewID the trace. Only pairs with two real,
    // non-empty columns are collected, and the loops below build on that.
    std::vector<SStdIDPair> vPairs;
    for (const SStdIDPair& pair : GetTraceColumnIDPairs(false))
    {
        const GColumn* pBase = ColumnOf(pair.m_nOldID);
        const GColumn* pTrace = ColumnOf(pair.m_nNewID);
        if (pBase != nullptr && pTrace != nullptr && pBase->GetNumCells() > 0 && pTrace->GetNumCells() > 0)
            vPairs.push_back(pair);
    }
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return;
    // The examine cursor takes precedence over a selection: while it is shown at a finite x, the
    // one row nearest to it is tagged per trace, and the selection is ignored.
    if (m_bShowExamine && std::isfinite(m_ExaminePoint.x))
    {
        for (const SStdIDPair& pair : vPairs)
        {
            SRealPoint point;
            uint64_t nRow = 0;
            if (!pWorld->GetClosestDataPoint(&pair, m_ExaminePoint.x, &point, &nRow, GetStoredTime(), false))
                continue;
            GDataSet* pSet = pWorld->GetDataSetByDataObjectID(pair.m_nNewID);
            if (pSet == nullptr)
                continue;
            GMetadataElement element;
            // A row is passed over only if its tag already covers this column. A tag found there
            // for another column does not stop a new one.
            if (pSet->GetMetadata().FindMetadataElementByRowIndex(nRow, &element, kMetadataTypeAny) &&
                element.ContainsColumnID(pair.m_nNewID))
                continue;
            pSet->AddMetadataElement(nRow, {pair.m_nNewID}, false);
        }
        return;
    }
    if (!m_bHasSelection)
        return;
    for (const SStdIDPair& pair : vPairs)
    {
        // Both columns are looked up again without a null test because the filter at the top let
        // only existing columns through.
        GColumn* pBase = ColumnOf(pair.m_nOldID);
        const GColumn* pTrace = ColumnOf(pair.m_nNewID);
        GDataSet* pSet = pWorld->GetDataSetByDataObjectID(pair.m_nNewID);
        if (pSet == nullptr)
            continue;
        // Columns can differ in length, so only rows present in both are visited: 100 base cells
        // and 80 trace cells give 80 rows.
        const uint64_t nRows = std::min(pBase->GetNumCells(), pTrace->GetNumCells());
        for (uint64_t nRow = 0; nRow < nRows; ++nRow)
        {
            double fBase = kNaN;
            // Rows without a valid base value are left out. With a selection from 2 to 4 and base
            // values 1, 2.5, 3 and 5, rows 1 and 2 are tagged.
            if (pBase->GetValidCellValue(nRow, &fBase, true) &&
                GUtils::IsBetween(m_SelectionRect.left, fBase, m_SelectionRect.right))
                pSet->AddMetadataElement(nRow, {pair.m_nNewID}, false);
        }
    }
}

// A marker is identified by its column together with the key of its metadata element; two columns
// may each carry a marker for the same key. The type is tested too, because other kinds of helper
// share the GUIHelperData class.
bool GUIGraph2D::AlreadyHaveEventMarkerElementforColumnAndKey(const std::vector<GStdObject*>& vObjects,
                                                              unsigned long nColumnID, uint64_t nKey) const
{
    return std::any_of(vObjects.begin(), vObjects.end(),
                       [&](const GStdObject* p)
                       {
                           const auto* pMarker = dynamic_cast<const GUIHelperData*>(p);
                           return pMarker != nullptr &&
                                  pMarker->m_eStdType == kStdObjectTypePageHelperDataEventMarker &&
                                  pMarker->m_nTraceColumnID == nColumnID &&
                                  pMarker->m_nMetadataElementKey == nKey;
                       });
}

// Starts from one metadata element and adds a marker for each of its columns that this graph plots
// and that has none yet. Its counterpart, CreateMetadataHelpersForNewTrace, starts from one column
// and goes through its elements.
void GUIGraph2D::CreateNewHelperDataEventMarker(const GEventMarkerMessageData* pRecord)
{
    if (pRecord == nullptr)
        return;
    GDataWorld* pWorld = DataWorld();
    GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(pRecord->m_nDataSetID) : nullptr;
    GUtils::AssertPreamble(pSet != nullptr, "Source/GUIGraph2D", "CreateNewHelperDataEventMarker", __LINE__,
                           L"");
    if (pSet == nullptr)
        return;
    GMetadataElement element;
    // The record carries only a key, so the element is fetched afresh; if the data set no longer
    // has it, there is nothing to mark.
    if (!pSet->GetMetadata().FindMetadataElementByKey(pRecord->m_nElementKey, &element, kMetadataTypeAny))
        return;
    std::vector<GStdObject*> vMarkers = GetSubordinateObjects(kStdObjectTypePageHelperDataEventMarker);
    for (const GMetadataColumnInfo& info : element.m_vColumnInfos)
    {
        for (const SStdIDPair& pair : GetTraceIDPairs())
        {
            const auto nColumnID = static_cast<unsigned long>(pair.m_nNewID);
            if (pair.m_nNewID != info.m_nColumnID ||
                AlreadyHaveEventMarkerElementforColumnAndKey(vMarkers, nColumnID, pRecord->m_nElementKey))
                continue;
            auto* pMarker =
                CreateOnPage<GUIHelperData>(kStdObjectTypePageHelperDataEventMarker, CurrentPage());
            if (pMarker == nullptr)
                continue;
            pMarker->m_nMetadataElementKey = pRecord->m_nElementKey;
            pMarker->m_nMetadataDataSetID = pSet->GetID();
            AddHelperDataObjectWithOffset(pMarker, DataObjectOf(nColumnID));
            // Adding the new marker to the local list lets the check above cover markers made in
            // this pass as well as those found at the start.
            vMarkers.push_back(pMarker);
        }
    }
}

// Gives a newly plotted column the markers for metadata elements that already exist in its data
// set. A column outside a data set has none to show.
void GUIGraph2D::CreateMetadataHelpersForNewTrace(unsigned long nTraceID)
{
    const GDataWorld* pWorld = DataWorld();
    const GColumn* pColumn = ColumnOf(nTraceID);
    const auto* pSet = pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->GetParent()) : nullptr;
    if (pWorld == nullptr || pSet == nullptr)
        return;
    std::vector<uint64_t> vKeys;
    pSet->GetMetadata().FindAllMetadataElementsForColumnID(nTraceID, &vKeys, kMetadataTypeAny);
    const std::vector<GStdObject*> vMarkers = GetSubordinateObjects(kStdObjectTypePageHelperDataEventMarker);
    std::vector<uint64_t> vNew;
    for (uint64_t nKey : vKeys)
    {
        // Leaves out keys that already have a marker as well as repeats within the list. With keys
        // {3, 5, 3} and a marker present for 5, only 3 is passed on, once.
        if (!AlreadyHaveEventMarkerElementforColumnAndKey(vMarkers, nTraceID, nKey) &&
            std::find(vNew.begin(), vNew.end(), nKey) == vNew.end())
            vNew.push_back(nKey);
    }
    CreateNewHelperDataEventMarkersFromKeyList(nTraceID, vNew);
}

// Makes one marker per key without looking for existing ones, so the caller must pass a list free
// of duplicates, as CreateMetadataHelpersForNewTrace does.
void GUIGraph2D::CreateNewHelperDataEventMarkersFromKeyList(unsigned long nColumnID,
                                                            const std::vector<uint64_t>& vKeys)
{
    if (DataWorld() == nullptr)
        return;
    GQBXData* pColumn = DataObjectOf(nColumnID);
    const GStdObject* pSet = pColumn != nullptr ? pColumn->GetParent() : nullptr;
    for (uint64_t nKey : vKeys)
    {
        auto* pMarker = CreateOnPage<GUIHelperData>(kStdObjectTypePageHelperDataEventMarker, CurrentPage());
        if (pMarker == nullptr)
            continue;
        pMarker->m_nMetadataElementKey = nKey;
        pMarker->m_nMetadataDataSetID = pSet != nullptr ? pSet->GetID() : 0;
        if (pColumn != nullptr)
            AddHelperDataObjectWithOffset(pMarker, pColumn);
        else
            // Made, but with no column to mark it stays off the graph, and so off the page.
            delete pMarker;
    }
}

// ---- Helpers of the sibling analysis application's documents

void GUIGraph2D::AddMissingStatsHelpers()
{
    // Applies only to documents made by the sibling application, and only while the graph is
    // visible.
    if (!IsVisible() || CreatorApp() != kAppTypeSiblingAnalysis4)
        return;
    const std::vector<uint64_t> vLeft = GetLeftYAxisTraceColumnIDs(false);
    // With a single trace on the left axis there is no second trace that could lack a helper.
    if (vLeft.size() < 2)
        return;
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypePageHelperDataStatistics))
    {
        auto* pFirst = dynamic_cast<GUIHelperData*>(pObject);
        // m_bAdded marks a helper as dealt with. It is set on the source here and on each copy
        // below, so a repeated call neither copies the source again nor makes copies of copies.
        if (pFirst == nullptr || pFirst->m_pagePositionInfo.m_bAdded)
            continue;
        pFirst->m_pagePositionInfo.m_bAdded = true;
        for (uint64_t nColumnID : vLeft)
        {
            GColumn* pColumn = ColumnOf(nColumnID);
            const auto* pSet =
                pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->GetParent()) : nullptr;
            // Left out are the trace the source helper already describes, columns outside a data
            // set, and drawn predictions.
            if (nColumnID == pFirst->m_nTraceColumnID || pSet == nullptr || pSet->m_bPrediction)
                continue;
            auto* pHelper =
                CreateOnPage<GUIHelperData>(kStdObjectTypePageHelperDataStatistics, CurrentPage());
            if (pHelper == nullptr)
                continue;
            pHelper->CopyFromMostRecentlyCreated(pFirst);
            // Set after the copy, so that the source helper's trace cannot remain in its place.
            pHelper->m_nTraceColumnID = nColumnID;
            pHelper->m_pagePositionInfo.SetIsPM4HelperForPlacement();
            pHelper->m_pagePositionInfo.m_bAdded = true;
            AddHelperDataObjectWithOffset(pHelper, pColumn);
            pHelper->m_bStateChanged = true;
            pHelper->OS_XInvalidate();
        }
    }
}

// Places the helpers of a sibling application's document, once per graph. A helper with a stored
// point goes to that point; the others are laid out from left to right in rows inside the data
// area.
void GUIGraph2D::PlacePMHelpers()
{
    if (CreatorApp() != kAppTypeSiblingAnalysis4 || m_bHelpersPlaced)
        return;
    const GRealRect R = GetAreaRect(kGXE_Graph2DDataArea);
    const double fH = kfPageAutoArrangeHMargin;
    const double fV = kfPageAutoArrangeVMargin;
    SRealPoint cursor{R.left + fH, R.top + fV};
    // Set before any helper is touched, so that a nested call would return at the test above.
    m_bHelpersPlaced = true;
    for (EStdObjectType eType : kTypesToReposition)
    {
        for (GStdObject* pObject : GetSubordinateObjects(eType))
        {
            auto* pHelper = dynamic_cast<GUIObject*>(pObject);
            if (pHelper == nullptr)
                continue;
            // Adjusts the helper's selection range before its width and height are read for the
            // layout below.
            KPWUtility::SnugHelperSelectionRange(pHelper);
            SPM4PagePositionInfo& info = pHelper->m_pagePositionInfo;
            if (!info.m_bPlaced)
            {
                // The stored point is in data units and is converted through the base and left
                // axes. Both coordinates must be finite; otherwise the helper joins the row
                // layout.
                if (std::isfinite(info.m_Point.x) && std::isfinite(info.m_Point.y))
                    pHelper->m_SubordinateOffset =
                        SRealPoint{m_BaseAxis.XConvertDataToLogical(info.m_Point.x),
                                   m_LeftAxis.XConvertDataToLogical(info.m_Point.y)};
                else
                {
                    const double fW = pHelper->GetXBounds().Width();
                    const double fHeight = pHelper->GetXBounds().Height();
                    // Starts a new row when the helper would pass the right edge. In an area from
                    // 0 to 300 with margins of 10 and helpers 120 wide, the first two stand at x =
                    // 10 and 140; the third would reach 390 and so moves to x = 10 in the next
                    // row.
                    if (cursor.x + fW > R.right)
                        cursor = SRealPoint{R.left + fH, cursor.y + fHeight + fV};
                    pHelper->m_SubordinateOffset = cursor;
                    cursor.x += fW + fH;
                }
            }
            // The stored point is used up and cleared, so it cannot move the helper again. A
            // helper that was already placed keeps its offset and is only redrawn.
            info.m_bPlaced = true;
            info.m_Point = SRealPoint{kNaN, kNaN};
            pHelper->m_bStateChanged = true;
            pHelper->OS_XInvalidate();
        }
    }
    OS_XInvalidate();
    // Posted and not sent, so the refresh is handled later and not in the middle of this call.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kRefresh, __FILE__, __func__, __LINE__);
}

// Works on the whole page, not only on this graph. Visible graphs are skipped, and only helpers of
// the kinds in kTypesToReposition are hidden.
void GUIGraph2D::HideAllHelpersOnHiddenGraphs()
{
    GPage* pPage = CurrentPage();
    if (pPage == nullptr)
        return;
    for (uint64_t nGraphID : pPage->GetAllGraphs())
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nGraphID));
        if (pGraph == nullptr || pGraph->IsVisible())
            continue;
        for (EStdObjectType eType : kTypesToReposition)
        {
            for (GStdObject* pSubordinate : pGraph->GetSubordinateObjects(eType))
            {
                auto* pHelper = dynamic_cast<GUIObject*>(pSubordinate);
                if (pHelper == nullptr)
                    continue;
                pHelper->SetVisible(false);
                pHelper->m_bStateChanged = true;
                pHelper->OS_XInvalidate();
            }
        }
    }
}

// ---- Drawn predictions

unsigned long GUIGraph2D::AddNewPredictionColumn()
{
    // Sets up an empty data set with an x and a y column to draw into, plots the y column and
    // returns its ID. A result of 0 means failure.
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetApplicationObject() != nullptr, "Source/GUIGraph2D",
                           "AddNewPredictionColumn", 8025, L"");
    if (services.GetApplicationObject() == nullptr)
        return 0;
    // Recorded before the data set is created, so that undoing removes the set together with its
    // columns.
    RecordUndo(L"IDSX_DRAWPREDICTION");
    GDataWorld* pWorld = services.GetDataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, "Source/GUIGraph2D", "AddNewPredictionColumn", 8030, L"");
    GDataSet* pSet = pWorld != nullptr ? pWorld->AddNewDataSet(Text(L"IDSX_PREDICTION_DATASET")) : nullptr;
    if (pSet == nullptr)
        return 0;
    pSet->m_bPrediction = true;
    pSet->m_sSourceName = Text(L"IDSX_PREDICTION_SOURCE");
    // Significant figures, three of them, for what the hand draws.
    auto prepare = [](GColumn* pColumn, const cppstring& sUnits)
    {
        pColumn->SetUnits(sUnits);
        pColumn->DeleteAllCells(false);
        // With m_bPrecisionIsDecimal off, the 3 counts significant figures: 12.345 is shown as
        // 12.3, not with three decimal places.
        pColumn->SetPrecision(3);
        pColumn->m_bPrecisionIsDecimal = false;
        pColumn->m_bAutomaticDecimal = false;
    };
    GColumn* pBase = ColumnOf(GetBaseColumnID());
    // The x column takes over the base column's name, units and start time, so that drawn points
    // fit the axis they are drawn on. Without a base column it gets a default name and no units.
    GColumn* pX = pSet->AddNewColumn(pBase != nullptr ? pBase->GetName() : Text(L"IDSX_X"));
    if (pX == nullptr)
        return 0;
    prepare(pX, pBase != nullptr ? pBase->GetUnits() : cppstring());
    if (pBase != nullptr)
    {
        pX->m_nStartTime = pBase->m_nStartTime;
        // The data type is carried over only for time-of-day data, together with the format needed
        // to display it.
        if (pBase->IsTimeOfDayDataType())
        {
            pX->SetDataType(pBase->m_eDataType);
            pX->m_sTimeOfDayFormat = pBase->m_sTimeOfDayFormat;
        }
    }
    const std::vector<uint64_t> vTraces = GetTraceColumnIDs(false);
    // The first trace lends its units to the drawn column; on a graph without traces the units
    // stay empty.
    GColumn* pFirst = vTraces.empty() ? nullptr : ColumnOf(vTraces.front());
    GUtils::AssertPreamble(vTraces.empty() || pFirst != nullptr, "Source/GUIGraph2D",
                           "AddNewPredictionColumn", 8070, L"");
    GColumn* pY = pSet->AddNewColumn(Text(L"IDSX_PREDICTION_LONG_NAME"));
    if (pY == nullptr)
        return 0;
    pY->SetShortName(Text(L"IDSX_PREDICTION_SHORT_NAME"));
    prepare(pY, pFirst != nullptr ? pFirst->GetUnits() : cppstring());
    AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
    std::vector<uint64_t> vAdded{pX->GetID(), pY->GetID()};
    // Announced only once both columns are fully set up and the y column is on the graph, so that
    // receivers find them ready.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vAdded);
    return static_cast<unsigned long>(pY->GetID());
}
