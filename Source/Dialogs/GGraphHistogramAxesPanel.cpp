/*
 * Moves the bin-axis and counts-axis settings between the dialog's controls and a record the panel
 * does not own. Each value in the record has a flag telling whether it is known: SetControls shows
 * the known ones, and GetControls writes values and flags back. In between, OnControlAction raises
 * flags as the user touches controls, and the autoscale handlers also switch their limit fields on
 * or off. Initialize has to run first, since the other methods dereference the stored record.
 */
#include "Dialogs/GGraphHistogramAxesPanel.h"

#include "Base/GTextUtils.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"
#include "Graphs/SGraphRanges.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using C = GGraphOptionsControls;
using R = SGUIGraphHistogramMultiDlgOptions;

// Of the autoscale choices, these two leave the limit fields open for typing; under the others the
// fields are disabled.
bool IsManual(int32_t nChoice)
{
    return nChoice == kAutoscaleManual || nChoice == kAutoscaleLargerOnly;
}

// Read plainly: known exactly when finite. A field left empty for a value the graphs did not share
// leaves it unknown.
void ReadReal(GControlHost* pDialog, GControlID nID, bool* pKnown, double* pValue)
{
    const cppstring sText = C::Text(pDialog, nID);
    // A value already known is read even when its field is now empty, so the flag then follows
    // what ReadPlain returns. A NaN or infinite result is still stored in the value with the flag
    // turned off, so look at the flag before using the value.
    if (!*pKnown && sText.empty())
        return;
    *pValue = C::ReadPlain(sText);
    *pKnown = std::isfinite(*pValue);
}

// A counts limit: cut to a whole number within 32 bits. Text that reads as no number or an infinity
// keeps the limit and its flag, for there is no whole number to cut it to.
void ReadCount(GControlHost* pDialog, GControlID nID, bool* pKnown, int32_t* pValue)
{
    const double fValue = C::ReadPlain(C::Text(pDialog, nID));
    if (!std::isfinite(fValue))
        return;
    // The number is held within these bounds before the cast, because casting a double outside the
    // int32_t range is undefined. Both bounds are exact as doubles. 12.9 becomes 12, -12.9 becomes
    // -12 and 3e9 becomes 2147483647.
    constexpr double fLow = std::numeric_limits<int32_t>::min();
    constexpr double fHigh = std::numeric_limits<int32_t>::max();
    *pValue = static_cast<int32_t>(std::trunc(std::fmin(std::fmax(fValue, fLow), fHigh)));
    *pKnown = true;
}

void ReadLabel(GControlHost* pDialog, GControlID nID, bool* pKnown, cppstring* pLabel)
{
    *pLabel = C::Text(pDialog, nID);
    // An empty text replaces the label but leaves the flag alone. A label the graphs did not share
    // stays unknown, while one the user emptied stays set, because OnControlAction raised its flag
    // at the edit.
    if (!pLabel->empty())
        *pKnown = true;
}
} // namespace

void GGraphHistogramAxesPanel::Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GGraphHistogramAxesPanel::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    const R& r = *m_pRecord;
    if (r.m_bBinSizeSet)
        C::SetText(pDialog, IDC_BINAXIS_BINSIZE, C::Plain(r.m_fBinSize));
    if (r.m_bBinDivideSet)
        C::SetText(pDialog, IDC_BINAXIS_BINSTART, C::Plain(r.m_fBinDivide));
    if (r.m_bBinLabelSet)
        C::SetText(pDialog, IDC_BINAXIS_BINLABEL, r.m_sBinLabel);
    C::SetAutoscale(pDialog, IDC_BINAXIS_AUTOSCALE, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST", r.m_bBinAxisAutoscaleSet,
                    r.m_nBinAxisAutoscale);
    // With the autoscale choice unknown the limits are not shown, even if their own flags are set.
    if (r.m_bBinAxisAutoscaleSet)
    {
        if (r.m_bBinAxisMinSet)
            C::SetText(pDialog, IDC_BINAXIS_MIN, C::Plain(r.m_fBinAxisMin));
        if (r.m_bBinAxisMaxSet)
            C::SetText(pDialog, IDC_BINAXIS_MAX, C::Plain(r.m_fBinAxisMax));
    }
    // Has to follow SetAutoscale, because it reads the choice back from the popup.
    EnableBinAxisMinMax();

    // An empty column name makes DataSetsFor return all children of the data world, so FFT and
    // histogram data sets are sifted out here. The cast gives null for a missing object or one of
    // another type, and those are dropped too.
    std::vector<uint64_t> vSets;
    for (uint64_t nID : C::DataSetsFor({}))
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nID));
        if (pSet != nullptr && !pSet->m_bFFT && !pSet->m_bHistogram)
            vSets.push_back(nID);
    }
    C::FillBrowser(pDialog, IDC_COUNTSAXIS_DATA_BROWSER, vSets, r.m_bInputIDsSet, r.m_inputIDs);

    C::SetAutoscale(pDialog, IDC_COUNTSAXIS_AUTOSCALE, L"IDSX_AUTOSCALE_0", L"IDSX_AUTOSCALE_LAST",
                    r.m_bCountsAxisAutoscaleSet, r.m_nCountsAxisAutoscale);
    if (r.m_bCountsAxisAutoscaleSet)
    {
        if (r.m_bCountsAxisMinSet)
            C::SetText(pDialog, IDC_COUNTSAXIS_MIN, GTextUtils::LongToCPPString(r.m_nCountsAxisMin));
        if (r.m_bCountsAxisMaxSet)
            C::SetText(pDialog, IDC_COUNTSAXIS_MAX, GTextUtils::LongToCPPString(r.m_nCountsAxisMax));
    }
    EnableCountsAxisMinMax();
    if (r.m_bCountsLabelSet)
        C::SetText(pDialog, IDC_COUNTSAXIS_COUNTS_LABEL, r.m_sCountsLabel);
    C::TriStateSet(pDialog, IDC_COUNTSAXIS_STACK_COLUMNS, r.m_bStackColumnsSet, r.m_bStackColumns);
}

void GGraphHistogramAxesPanel::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    ReadReal(pDialog, IDC_BINAXIS_BINSIZE, &r.m_bBinSizeSet, &r.m_fBinSize);
    ReadReal(pDialog, IDC_BINAXIS_BINSTART, &r.m_bBinDivideSet, &r.m_fBinDivide);
    ReadLabel(pDialog, IDC_BINAXIS_BINLABEL, &r.m_bBinLabelSet, &r.m_sBinLabel);
    C::GetSelection(pDialog, IDC_BINAXIS_AUTOSCALE, &r.m_bBinAxisAutoscaleSet, &r.m_nBinAxisAutoscale);
    // GetSelection has just refreshed this flag from the popup. With nothing selected it is false,
    // and the limits in the record stay as they were.
    if (r.m_bBinAxisAutoscaleSet)
    {
        ReadReal(pDialog, IDC_BINAXIS_MIN, &r.m_bBinAxisMinSet, &r.m_fBinAxisMin);
        ReadReal(pDialog, IDC_BINAXIS_MAX, &r.m_bBinAxisMaxSet, &r.m_fBinAxisMax);
    }
    C::ReadBrowser(pDialog, IDC_COUNTSAXIS_DATA_BROWSER, &r.m_bInputIDsSet, &r.m_inputIDs);
    C::GetSelection(pDialog, IDC_COUNTSAXIS_AUTOSCALE, &r.m_bCountsAxisAutoscaleSet, &r.m_nCountsAxisAutoscale);
    if (r.m_bCountsAxisAutoscaleSet)
    {
        ReadCount(pDialog, IDC_COUNTSAXIS_MIN, &r.m_bCountsAxisMinSet, &r.m_nCountsAxisMin);
        ReadCount(pDialog, IDC_COUNTSAXIS_MAX, &r.m_bCountsAxisMaxSet, &r.m_nCountsAxisMax);
    }
    ReadLabel(pDialog, IDC_COUNTSAXIS_COUNTS_LABEL, &r.m_bCountsLabelSet, &r.m_sCountsLabel);
    C::TriStateGet(pDialog, IDC_COUNTSAXIS_STACK_COLUMNS, &r.m_bStackColumnsSet, &r.m_bStackColumns);
}

void GGraphHistogramAxesPanel::EnableBinAxisMinMax()
{
    // The choice comes from the popup, not from the record, whose number is not updated until
    // GetControls runs. The record supplies just the flag.
    const bool bEnabled =
        m_pRecord->m_bBinAxisAutoscaleSet && IsManual(C::Selection(m_pDialogController, IDC_BINAXIS_AUTOSCALE));
    C::Enable(m_pDialogController, IDC_BINAXIS_MIN, bEnabled);
    C::Enable(m_pDialogController, IDC_BINAXIS_MAX, bEnabled);
}

void GGraphHistogramAxesPanel::EnableCountsAxisMinMax()
{
    const bool bEnabled = m_pRecord->m_bCountsAxisAutoscaleSet &&
                          IsManual(C::Selection(m_pDialogController, IDC_COUNTSAXIS_AUTOSCALE));
    C::Enable(m_pDialogController, IDC_COUNTSAXIS_MIN, bEnabled);
    C::Enable(m_pDialogController, IDC_COUNTSAXIS_MAX, bEnabled);
}

void GGraphHistogramAxesPanel::OnBinAxisAutoscale()
{
    // The flag is raised before the enable step, which tests it; in the other order the first
    // choice made on an unknown axis would leave the limits disabled.
    m_pRecord->m_bBinAxisAutoscaleSet = true;
    EnableBinAxisMinMax();
}

void GGraphHistogramAxesPanel::OnCountsAxisAutoscale()
{
    m_pRecord->m_bCountsAxisAutoscaleSet = true;
    EnableCountsAxisMinMax();
}

void GGraphHistogramAxesPanel::OnStackColumns()
{
    // The click updates the flag alone; the on or off value is read from the box in GetControls.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_COUNTSAXIS_STACK_COLUMNS, &m_pRecord->m_bStackColumnsSet);
}

// Raising a flag at an edit lets GetControls tell a field the user emptied from one that was blank
// because the value was unknown. The limit fields and the data browser have no branch here: they
// return false and are picked up by GetControls.
bool GGraphHistogramAxesPanel::OnControlAction(const std::string& sOutlet)
{
    R& r = *m_pRecord;
    if (IsOutlet(sOutlet, IDC_BINAXIS_AUTOSCALE))
        OnBinAxisAutoscale();
    else if (IsOutlet(sOutlet, IDC_COUNTSAXIS_AUTOSCALE))
        OnCountsAxisAutoscale();
    else if (IsOutlet(sOutlet, IDC_COUNTSAXIS_STACK_COLUMNS))
        OnStackColumns();
    else if (IsOutlet(sOutlet, IDC_BINAXIS_BINSIZE))
        r.m_bBinSizeSet = true;
    else if (IsOutlet(sOutlet, IDC_BINAXIS_BINSTART))
        r.m_bBinDivideSet = true;
    else if (IsOutlet(sOutlet, IDC_BINAXIS_BINLABEL))
        r.m_bBinLabelSet = true;
    else if (IsOutlet(sOutlet, IDC_COUNTSAXIS_COUNTS_LABEL))
        r.m_bCountsLabelSet = true;
    else
        return false;
    return true;
}
