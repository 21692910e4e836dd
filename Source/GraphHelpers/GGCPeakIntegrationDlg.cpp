/*
 * Runs the marking of peaks on a chromatogram preview: the peaks move from the caller's record
 * into m_vPeaks and the graph at Initialize and back to the record when the dialog ends. Mouse
 * presses set m_pSelected, and m_eState decides which buttons and fields are enabled. Adding and
 * splitting both build a peak through AddPeakFromSelection, which works with the graph's current
 * selection, so that selection must be in place first and is cleared afterwards. Edits in the
 * number and name fields go to the selected peak or, without one, to the last added.
 */
#include "GraphHelpers/GGCPeakIntegrationDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GQBXData.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Gives null unless the graph plots exactly one column and that column is a GQBXData; the
// assertion only reports, so callers still test the result.
GQBXData* TheTrace(GUIGraph2D* pGraph)
{
    const std::vector<uint64_t> vTraces = pGraph->GetTraceColumnIDs(true);
    GUtils::AssertPreamble(vTraces.size() == 1, "Source/GGCPeakIntegrationDlg", "TheTrace", __LINE__,
                           L"Should only be one column for the graph in this dialogue");
    if (vTraces.size() != 1)
        return nullptr;
    return dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(vTraces.front()));
}

GTemporaryObjects* Holder()
{
    GTemporaryObjects* pHolder = GApplicationServices::Get().GetTemporaryObjects();
    GUtils::AssertPreamble(pHolder != nullptr, "Source/GGCPeakIntegrationDlg", "Holder", __LINE__, L"");
    return pHolder;
}

cppstring Fixed(double f, int32_t nPlaces)
{
    return GTextUtils::RealToCPPString(f, nPlaces, kFloatStyleFixed, false);
}
} // namespace

GGCPeakIntegrationDlg::~GGCPeakIntegrationDlg() = default;

// Expects to run once per dialog object: the record's peaks are appended to m_vPeaks, which is not
// emptied first. The controller and graph are stored before SetGraphSelectionState because that
// call uses both.
void GGCPeakIntegrationDlg::Initialize(GControlHost* pController, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord,
                                       GUIGraph2D* pPreviewGraph)
{
    m_pDialogController = pController;
    m_pGraph = pPreviewGraph;
    m_pRecord = pRecord;
    if (m_pGraph != nullptr)
        m_pGraph->m_bSelectionDrawing = false;
    SetGraphSelectionState(kStateNone);
    m_pLastAdded = nullptr;
    GQBXData* pTrace = m_pGraph != nullptr ? TheTrace(m_pGraph) : nullptr;
    if (pTrace != nullptr && m_pRecord != nullptr)
    {
        for (GUIHelperData* pData : m_pRecord->m_vPeaks)
        {
            auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(pData);
            if (pPeak == nullptr)
                continue;
            // Marked before the peak is attached, so the range it brings from the record already
            // counts as set when the graph receives it. New peaks do not get this mark here.
            pPeak->m_bRangeSet = true;
            m_pGraph->AddHelperDataObjectWithOffset(pPeak, pTrace);
            m_vPeaks.push_back(pPeak);
        }
        // The record lets go of its peaks while the dialog works on them; OnOK and OnCancel fill
        // it again from m_vPeaks.
        m_pRecord->m_vPeaks.clear();
    }
    m_pSelected = nullptr;
    UpdatePeakButtons();
}

// ---- State and fields

bool GGCPeakIntegrationDlg::GraphHasSelection() const
{
    // A selection without width does not count: a rectangle from 4.2 to 4.2 leaves nothing to
    // integrate, so Add stays disabled.
    return m_pGraph != nullptr && m_pGraph->m_bHasSelection &&
           m_pGraph->m_SelectionRect.left != m_pGraph->m_SelectionRect.right;
}

// The state is stored before UpdatePeakButtons, which reads it. The number and name fields can be
// edited both after an add and with a peak selected, the two cases where an edit has a peak to go
// to.
void GGCPeakIntegrationDlg::SetGraphSelectionState(EGraphSelectionState eState)
{
    m_eState = eState;
    const bool bEditable = eState != kStateNone;
    GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX, bEditable);
    GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX, bEditable);
    UpdatePeakButtons();
    if (m_pGraph != nullptr)
        m_pGraph->Refresh();
}

// kStateAdded matches neither branch, so the buttons then stay as they were. With nothing
// selected, Add depends on the graph having a selection of some width.
void GGCPeakIntegrationDlg::UpdatePeakButtons()
{
    if (m_eState == kStateSelected)
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_ADD_PEAK_BT, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_DELETE_PEAK_BT, true);
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_SPLIT_PEAK_BT, true);
    }
    else if (m_eState == kStateNone)
    {
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_ADD_PEAK_BT, GraphHasSelection());
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_DELETE_PEAK_BT, false);
        GDialogs::OSEnableControl(m_pDialogController, IDC_GCPEAKINTEGRATION_SPLIT_PEAK_BT, false);
    }
}

// The first match in list order wins. After a split both halves hold the split x as a range end,
// and the shortened left peak comes before the new one in m_vPeaks.
GUIHelperDataGCPeakIntegral* GGCPeakIntegrationDlg::GetPeakForGraphXValue(double x) const
{
    for (GUIHelperDataGCPeakIntegral* pPeak : m_vPeaks)
    {
        if (GUtils::IsBetween(pPeak->m_fRangeStart, x, pPeak->m_fRangeEnd))
            return pPeak;
    }
    return nullptr;
}

// Needs a peak that is not null, and does not restore an earlier selected one: call
// DeselectSelectedPeak first, or the old peak keeps its highlight and dark background.
void GGCPeakIntegrationDlg::SelectPeak(GUIHelperDataGCPeakIntegral* pPeak)
{
    m_pLastAdded = nullptr;
    m_pSelected = pPeak;
    pPeak->m_bHighlighted = true;
    pPeak->m_backgroundColor = GXColor::GetStandardColor(kColorDarkGray);
    SetGraphSelectionState(kStateSelected);
    UpdatePeakFields(pPeak);
}

// Also works with no peak selected, when it just takes the state back to kStateNone, for example
// from kStateAdded.
void GGCPeakIntegrationDlg::DeselectSelectedPeak()
{
    if (m_pSelected != nullptr)
    {
        m_pSelected->m_bHighlighted = false;
        m_pSelected->m_backgroundColor = GXColor::GetStandardColor(kColorWhite);
        // NaN stands for no split position; the next press on a peak supplies a new one.
        m_pSelected->m_fSplitPosition = std::numeric_limits<double>::quiet_NaN();
        m_pSelected = nullptr;
    }
    SetGraphSelectionState(kStateNone);
}

// Integrates every peak in m_vPeaks again at each call, so the total follows changed ranges
// without a stored sum to keep up to date.
double GGCPeakIntegrationDlg::GetTotalArea() const
{
    double fTotal = 0.0;
    for (GUIHelperDataGCPeakIntegral* pPeak : m_vPeaks)
        fTotal += pPeak->CalculateIntegral();
    return fTotal;
}

// Null blanks all five fields. Otherwise the percentage is the peak's share of all listed peaks,
// so a new peak should be in m_vPeaks before this is called. With areas 30 and 90, the first shows
// 30 / 120 * 100 = 25.00.
void GGCPeakIntegrationDlg::UpdatePeakFields(GUIHelperDataGCPeakIntegral* pPeak)
{
    GControlHost* D = m_pDialogController;
    if (pPeak == nullptr)
    {
        for (GControlID nID :
             {IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX, IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX,
              IDC_GCPEAKINTEGRATION_SELECTED_AREA_TX, IDC_GCPEAKINTEGRATION_SELECTED_RETENTION_TIME_TX,
              IDC_GCPEAKINTEGRATION_SELECTED_AREA_PCT_TX})
            GDialogs::OSSetControlText(D, nID, cppstring());
        return;
    }
    const double fArea = pPeak->CalculateIntegral();
    double fTotal = GetTotalArea();
    // Avoids dividing a nonzero area by a zero total; the peak then counts as the whole and shows
    // 100.00.
    if (fTotal == 0)
        fTotal = fArea;
    GDialogs::OSSetControlText(D, IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX, pPeak->m_sCompoundName);
    GDialogs::OSSetControlText(D, IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX,
                               GTextUtils::LongToCPPString(pPeak->m_nPeakNumber));
    GDialogs::OSSetControlText(D, IDC_GCPEAKINTEGRATION_SELECTED_AREA_TX, Fixed(fArea, 2));
    // The retention time shown is the x of the peak's highest point, not the middle of its range.
    GDialogs::OSSetControlText(D, IDC_GCPEAKINTEGRATION_SELECTED_RETENTION_TIME_TX,
                               Fixed(pPeak->GetMaxYValuePoint().x, 3));
    GDialogs::OSSetControlText(D, IDC_GCPEAKINTEGRATION_SELECTED_AREA_PCT_TX, Fixed(fArea / fTotal * 100, 2));
}

// ---- Adding, splitting, deleting

GUIHelperDataGCPeakIntegral* GGCPeakIntegrationDlg::AddPeakFromSelection()
{
    GQBXData* pTrace = m_pGraph != nullptr ? TheTrace(m_pGraph) : nullptr;
    GUIHelperDataGCPeakIntegral* pPeak = nullptr;
    if (pTrace != nullptr)
    {
        // The factory returns the general object type. If the cast fails, the object has not been
        // handed to the graph yet, so it is deleted here.
        GStdObject* pObject = GDocument::FactoryCreate(kStdObjectTypePageHelperDataGCPeakIntegral, nullptr);
        pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(pObject);
        GUtils::AssertPreamble(pPeak != nullptr, "Source/GGCPeakIntegrationDlg", "AddPeakFromSelection", __LINE__,
                               L"");
        if (pPeak == nullptr)
        {
            delete pObject;
            return nullptr;
        }
        // Numbers follow the list's length: with three peaks listed the new one gets 4. The caller
        // adds the peak to m_vPeaks afterwards, so the count does not include it yet.
        pPeak->m_nPeakNumber = static_cast<uint16_t>(m_vPeaks.size() + 1);
        cppstring sName = QBXResourceStrings::StringValueForKey(L"IDSX_GCPEAKINTEGRATION_DEFAULT_COMPOUND_NAME");
        // The number replaces the %d in the localized default name, so the name must be built
        // after the number is set.
        GTextUtils::StringReplace(&sName, L"%d", GTextUtils::Size_tToCPPString(pPeak->m_nPeakNumber));
        pPeak->m_sCompoundName = sName;
        m_pGraph->AddHelperDataObjectWithOffset(pPeak, pTrace);
    }
    // Reached without a trace too, in which case the state still becomes kStateAdded and the
    // result is null.
    SetGraphSelectionState(kStateAdded);
    return pPeak;
}

// The field texts are stored first because they still belong to the selected or previously added
// peak; further down UpdatePeakFields overwrites them and m_pLastAdded moves on to the new peak.
void GGCPeakIntegrationDlg::OnAdd()
{
    OnCompoundNameChanged();
    OnPeakNumberChanged();
    if (!GraphHasSelection())
        return;
    GUIHelperDataGCPeakIntegral* pPeak = AddPeakFromSelection();
    GUtils::AssertPreamble(pPeak != nullptr, "Source/GGCPeakIntegrationDlg", "OnAdd", __LINE__, L"");
    if (pPeak == nullptr)
        return;
    m_pGraph->m_bStateChanged = true;
    m_pGraph->OS_XInvalidate();
    // Listed before the fields are filled, so that the total behind the percentage includes the
    // new peak.
    m_vPeaks.push_back(pPeak);
    UpdatePeakFields(pPeak);
    m_pLastAdded = pPeak;
    // Cleared last, since AddPeakFromSelection needs the selection.
    m_pGraph->SetSelectionRect(GRealRect(), false);
}

// Cuts the selected peak at its split position: S keeps the left part and a new peak N takes the
// right. A peak from 2 to 6 split at 3.5 becomes 2 to 3.5 and 3.5 to 6. The old end is read before
// it is overwritten, as N needs it.
void GGCPeakIntegrationDlg::SplitSelectedPeak()
{
    GUIHelperDataGCPeakIntegral* S = m_pSelected;
    if (S == nullptr || m_pGraph == nullptr)
        return;
    const double t = S->m_fSplitPosition;
    const double e = S->m_fRangeEnd;
    S->m_fRangeEnd = t;
    // The conversion of the full plot bounds supplies the rectangle's vertical extent; its left
    // and right are then replaced by N's range.
    GRealRect selection = m_pGraph->XConvertLogicalToDataRect(m_pGraph->GetXDataBounds(), false);
    selection.left = t;
    selection.right = e;
    m_pGraph->SetSelectionRect(selection, false);
    GUIHelperDataGCPeakIntegral* N = AddPeakFromSelection();
    if (N == nullptr)
        return;
    // N joins S's group. If S was the group's right end, N takes over that role, otherwise N
    // points to the existing right end.
    N->SetGroupLeftmost(S->GetGroupLeftmost());
    if (S->GetGroupRightmost() == S)
        S->SetGroupRightmost(N);
    else
        N->SetGroupRightmost(S->GetGroupRightmost());
    // Other members that still name S as their right end are redirected to N. Without this the
    // group would disagree about its end, and OnDelete finds members by comparing these links.
    for (GUIHelperDataGCPeakIntegral* pPeak : m_vPeaks)
    {
        if (pPeak != S && pPeak->GetGroupRightmost() == S)
            pPeak->SetGroupRightmost(N);
    }
    // Recalculated only after the ranges and group links of both are final.
    S->UpdateCalculation();
    N->UpdateCalculation();
    // N joins the list before S's fields are shown, so the total counts both halves.
    m_vPeaks.push_back(N);
    m_pGraph->m_bStateChanged = true;
    m_pGraph->OS_XInvalidate();
    UpdatePeakFields(S);
    m_pGraph->SetSelectionRect(GRealRect(), false);
}

void GGCPeakIntegrationDlg::OnSplit()
{
    GUtils::AssertPreamble(m_pSelected != nullptr, "Source/GGCPeakIntegrationDlg", "OnSplit", __LINE__, L"");
    if (m_pSelected == nullptr)
        return;
    SplitSelectedPeak();
    SetGraphSelectionState(kStateNone);
}

// Deletes the selected peak and, when its leftmost and rightmost differ, its whole group. Equal
// ends mean a peak on its own.
void GGCPeakIntegrationDlg::OnDelete()
{
    if (m_pSelected == nullptr)
        return;
    GUIHelperDataGCPeakIntegral* L = m_pSelected->GetGroupLeftmost();
    GUIHelperDataGCPeakIntegral* R = m_pSelected->GetGroupRightmost();
    GTemporaryObjects* pHolder = Holder();
    if (pHolder == nullptr)
        return;
    const bool bGroup = L != R;
    // The group's links are read before any of its peaks goes.
    std::vector<GUIHelperDataGCPeakIntegral*> vDoomed;
    // The peaks are gathered first and erased in a second loop, because erasing from m_vPeaks
    // while walking it would invalidate the iterators. A match on either end is enough to belong
    // to the group.
    for (GUIHelperDataGCPeakIntegral* pPeak : m_vPeaks)
    {
        const bool bDelete = pPeak == m_pSelected ||
                             (bGroup && (pPeak->GetGroupLeftmost() == L || pPeak->GetGroupRightmost() == R));
        if (bDelete)
            vDoomed.push_back(pPeak);
        if (!bGroup && pPeak == m_pSelected)
            break;
    }
    for (GUIHelperDataGCPeakIntegral* pPeak : vDoomed)
    {
        // Forgotten before the delete, as the edit handlers would otherwise write through a
        // dangling pointer.
        if (pPeak == m_pLastAdded)
            m_pLastAdded = nullptr;
        m_vPeaks.erase(std::find(m_vPeaks.begin(), m_vPeaks.end(), pPeak));
        // The holder and the graph both know the peak by its ID, so both are told before the
        // object is destroyed.
        pHolder->RemoveChild(pPeak->GetID());
        if (m_pGraph != nullptr)
            m_pGraph->RemoveListener(pPeak->GetID());
        delete pPeak;
    }
    // The selected peak was among those deleted; the pointer is cleared before the state and
    // fields are updated.
    m_pSelected = nullptr;
    SetGraphSelectionState(kStateNone);
    UpdatePeakFields(nullptr);
}

// ---- Fields

void GGCPeakIntegrationDlg::OnPeakNumberChanged()
{
    // An empty field changes nothing, so blanking the fields in UpdatePeakFields cannot erase a
    // number. The cast keeps the low 16 bits: 65537 would be stored as 1.
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX, &sText);
    GUIHelperDataGCPeakIntegral* pPeak = m_pSelected != nullptr ? m_pSelected : m_pLastAdded;
    if (sText.empty() || pPeak == nullptr)
        return;
    pPeak->m_nPeakNumber = static_cast<uint16_t>(GTextUtils::CPPStringToLong(sText));
}

// Picks its peak as the number field does, the selected one before the last added; an empty text
// keeps the old name.
void GGCPeakIntegrationDlg::OnCompoundNameChanged()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX, &sText);
    GUIHelperDataGCPeakIntegral* pPeak = m_pSelected != nullptr ? m_pSelected : m_pLastAdded;
    if (sText.empty() || pPeak == nullptr)
        return;
    pPeak->m_sCompoundName = sText;
}

// ---- Graph

void GGCPeakIntegrationDlg::OnZoomIn()
{
    if (m_pGraph == nullptr)
        return;
    m_pGraph->DoZoomIn(true, false, true);
    GDialogs::OSUpdate(m_pDialogController, IDC_GCINTEGRATION_GRAPH);
}

void GGCPeakIntegrationDlg::OnZoomOut()
{
    if (m_pGraph == nullptr)
        return;
    m_pGraph->DoZoomOut();
    GDialogs::OSUpdate(m_pDialogController, IDC_GCINTEGRATION_GRAPH);
}

void GGCPeakIntegrationDlg::OnAutoscale()
{
    if (m_pGraph == nullptr)
        return;
    GApplicationServices& services = GApplicationServices::Get();
    // Any nonzero document mode is passed on as 1; no document, or mode 0, gives 0.
    const int32_t nMode =
        services.GetDocument() != nullptr && services.GetDocument()->m_nAutoscaleMode != 0 ? 1 : 0;
    m_pGraph->DoAutoscale(nMode, nullptr);
    GDialogs::OSUpdate(m_pDialogController, IDC_GCINTEGRATION_GRAPH);
}

// Acts only on a press of button 1. True means the press was used up by selecting a peak; false
// leaves it to the graph, which can then start a selection.
bool GGCPeakIntegrationDlg::HandleHostedPageElementMouseEventBefore(const SXMouseState& state,
                                                                     GXPageElement* /*pElement*/)
{
    if (m_eState > kStateSelected || state.m_nButton != 1 || !state.m_bButtonDown || m_pGraph == nullptr)
        return false;
    // Only x is compared with the ranges, so a press at any height above or below the curve hits
    // the peak.
    const double x = m_pGraph->XConvertLogicalToDataPoint(state.m_Point, false).x;
    GUIHelperDataGCPeakIntegral* p = GetPeakForGraphXValue(x);
    if (state.m_sAreaKey != kGXE_Graph2DDataArea)
    {
        UpdatePeakFields(nullptr);
        return false;
    }
    // Comes before SelectPeak so that pressing the selected peak again works: deselecting resets
    // its split position to NaN, and the new x is stored after that.
    DeselectSelectedPeak();
    if (p != nullptr)
    {
        SelectPeak(p);
        p->m_fSplitPosition = x;
        return true;
    }
    m_pLastAdded = nullptr;
    return false;
}

// On release the dragged selection is complete, so Add can be enabled now; the press had already
// set the state to kStateNone.
void GGCPeakIntegrationDlg::HandleHostedPageElementMouseEventAfter(const SXMouseState& state,
                                                                    GXPageElement* /*pElement*/)
{
    if (state.m_nButton == 1 && !state.m_bButtonDown && GraphHasSelection())
        UpdatePeakButtons();
}

// ---- Ending

void GGCPeakIntegrationDlg::Cleanup()
{
    // Leaves m_vPeaks filled, since OnOK and OnCancel copy it to the record afterwards. The peaks
    // are detached by ID and not deleted.
    GTemporaryObjects* pHolder = Holder();
    if (pHolder == nullptr)
        return;
    for (GUIHelperDataGCPeakIntegral* pPeak : m_vPeaks)
    {
        pHolder->RemoveChild(pPeak->GetID());
        if (m_pGraph != nullptr)
            m_pGraph->RemoveListener(pPeak->GetID());
    }
}

bool GGCPeakIntegrationDlg::OnOK()
{
    // The pending edits go to the peak they belong to before it is deselected.
    OnPeakNumberChanged();
    OnCompoundNameChanged();
    // Both edit handlers look at m_pSelected, so this must follow them. It also takes away the
    // highlight and split position before the peaks return to the record.
    DeselectSelectedPeak();
    Cleanup();
    if (m_pRecord != nullptr)
        m_pRecord->m_vPeaks.assign(m_vPeaks.begin(), m_vPeaks.end());
    return true;
}

void GGCPeakIntegrationDlg::OnCancel()
{
    Cleanup();
    // Handed back for the caller to dispose of: after Cancel they belong to no page.
    if (m_pRecord != nullptr)
        m_pRecord->m_vPeaks.assign(m_vPeaks.begin(), m_vPeaks.end());
}

void GGCPeakIntegrationDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(158));
}
