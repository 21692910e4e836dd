/*
 * Keeps the fields of an oven temperature program consistent while they are edited and previews
 * the program as a four-point profile. Initialize builds the field bindings from a table and fills
 * them from the record. Later changes arrive in OnValueChanged, which adjusts the dependent fields
 * and calls UpdateGraph. That copies the fields into the record first, because the profile and its
 * times are computed from the record. Without a graph UpdateGraph does nothing, and the number
 * fields reach the record only when GetControls is called.
 */
#include "Dialogs/GDataCollectElutorPanel.h"

#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXControlBinding.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"

#include <algorithm>
#include <cmath>

namespace
{
// The setup of one number field; its place in the table is its EBinding value.
struct SBindingRow
{
    const GControlID* pEdit;
    const GControlID* pStepper;
    double fMin;
    // Below 0: the panel's maximum temperature.
    double fMax;
    double fStep;
    // Digits after the decimal point.
    int32_t nPlaces;
};

// Works as a marker because no real maximum in the table is negative; Initialize replaces it with
// the limit for the firmware.
constexpr double kMaxTemperature = -1;

const std::array<SBindingRow, GDataCollectElutorPanel::kNumBindings>& Rows()
{
    // The order must follow EBinding, since Initialize looks rows up by that number. Pressure
    // starts at 0 here, and OnValueChanged lifts a finished entry to 0.1.
    static const std::array<SBindingRow, GDataCollectElutorPanel::kNumBindings> s_Rows = {{
        {&IDC_GC_START_TEMP_EDIT, &IDC_GC_START_TEMP_STEP, 30, kMaxTemperature, 5, 0},
        {&IDC_GC_HOLD_TIME_EDIT, &IDC_GC_HOLD_TIME_STEP, 0, 999, 1, 0},
        {&IDC_GC_RAMP_RATE_EDIT, &IDC_GC_RAMP_RATE_STEP, 1, 10, 1, 0},
        {&IDC_GC_FINAL_TEMP_EDIT, &IDC_GC_FINAL_TEMP_STEP, 30, kMaxTemperature, 5, 0},
        {&IDC_GC_FINAL_HOLD_TIME_EDIT, &IDC_GC_FINAL_HOLD_TIME_STEP, 0, 999, 1, 0},
        {&IDC_GC_TOTAL_LENGTH_EDIT, &IDC_GC_TOTAL_LENGTH_STEP, 0, 999, 1, 1},
        {&IDC_GC_PRESSURE_EDIT, &IDC_GC_PRESSURE_STEP, 0, 21, 1, 1},
    }};
    return s_Rows;
}

// A ramp rate of 0 or less would never reach the final temperature: it counts as 1 °C per minute.
double Rate(double fRampRate)
{
    // NaN fails the comparison as well and counts as 1, so the division by this rate never meets
    // zero.
    return fRampRate > 0 ? fRampRate : 1.0;
}

bool Within(double fValue, double fMin, double fMax)
{
    // Both limits are included; NaN and the infinities are refused.
    return std::isfinite(fValue) && fValue >= fMin && fValue <= fMax;
}

// Gives the address rather than the value, so that one mapping serves both SetControls, which
// reads, and GetControls, which writes.
double* FieldOf(GCollectionRecord* pRecord, GDataCollectElutorPanel::EBinding eBinding)
{
    switch (eBinding)
    {
    case GDataCollectElutorPanel::kStartTemp:
        return &pRecord->m_fElutorStartTemp;
    case GDataCollectElutorPanel::kHoldTime:
        return &pRecord->m_fElutorHoldTime;
    case GDataCollectElutorPanel::kRampRate:
        return &pRecord->m_fElutorRampRate;
    case GDataCollectElutorPanel::kFinalTemp:
        return &pRecord->m_fElutorFinalTemp;
    case GDataCollectElutorPanel::kFinalHoldTime:
        return &pRecord->m_fElutorFinalHoldTime;
    case GDataCollectElutorPanel::kTotalLength:
        return &pRecord->m_fElutorTotalLength;
    case GDataCollectElutorPanel::kPressure:
    default:
        return &pRecord->m_fElutorPressure;
    }
}
} // namespace

GDataCollectElutorPanel::GDataCollectElutorPanel() = default;

GDataCollectElutorPanel::~GDataCollectElutorPanel() = default;

void GDataCollectElutorPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord,
                                         GStdObject* pGraph)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Null and graphs of another kind both end up as null here, which UpdateGraph takes as no
    // preview.
    m_pGraph = dynamic_cast<GUIGraph2D*>(pGraph);
    m_bGraphNeedsSetup = true;
    // Firmware 79 gives a limit of 120 and firmware 80 gives 160; without a record the lower limit
    // applies.
    const bool bHot = pRecord != nullptr && pRecord->m_nElutorVersion >= kHotFirmwareVersion;
    m_fMaxStartTemp = bHot ? 160.0f : 120.0f;
    m_fMaxFinalTemp = m_fMaxStartTemp;
    for (int n = 0; n < kNumBindings; ++n)
    {
        const SBindingRow& row = Rows()[static_cast<std::size_t>(n)];
        auto pBinding = std::make_unique<GXControlBinding>(pDialog, GStdObject::NextID(kStdObjectTypeNone),
                                                           *row.pEdit, *row.pStepper, 0);
        // The binding reports to this panel, which also owns it, so the pointer stays good for the
        // binding's life.
        pBinding->m_pTarget = this;
        // On firmware 80 the start temperature's -1 becomes 160, while the hold time keeps its own
        // 999.
        const double fMax = row.fMax < 0 ? (n == kStartTemp ? m_fMaxStartTemp : m_fMaxFinalTemp) : row.fMax;
        pBinding->SetMinMax(row.fMin, fMax, row.fStep);
        pBinding->SetNumberTextStyle(kFloatStyleFixed, row.nPlaces);
        m_vBindings[static_cast<std::size_t>(n)] = std::move(pBinding);
    }
    // Index 0 must be standard and index 1 high, as SetControls and OnSensitivityChanged count on
    // these positions.
    GDialogs::OSSetStrings(pDialog, IDC_GC_SENSITIVITY_POPUP,
                           {QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STANDARD_SENSITIVITY"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_HIGH_SENSITIVITY")},
                           cppstring(), 0, false);
    // The argument matters: the overload without one is empty and would leave the fields unfilled.
    SetControls(0);
}

void GDataCollectElutorPanel::SetControls(int32_t /*nUnused*/)
{
    if (m_pRecord == nullptr || !AllFieldsBound())
        return;
    for (int n = 0; n < kNumBindings; ++n)
        m_vBindings[static_cast<std::size_t>(n)]->SetValue(*FieldOf(m_pRecord, static_cast<EBinding>(n)));
    const bool bChoice = m_pRecord->m_nElutorVersion >= kHotFirmwareVersion;
    // Firmware without the choice shows standard whatever the record holds, and the next
    // GetControls stores that.
    GDialogs::OSSetSelection(m_pDialogController, IDC_GC_SENSITIVITY_POPUP,
                             bChoice && m_pRecord->m_nElutorSensitivity != kStandardSensitivity ? 1 : 0,
                             false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_GC_SENSITIVITY_POPUP, bChoice);
    EnableDisableRampRate();
    // Has to come last, since with a graph it reads the fields and the popup back into the record.
    UpdateGraph();
}

void GDataCollectElutorPanel::GetControls()
{
    if (m_pRecord == nullptr || !AllFieldsBound())
        return;
    for (int n = 0; n < kNumBindings; ++n)
        *FieldOf(m_pRecord, static_cast<EBinding>(n)) = Value(static_cast<EBinding>(n));
    // The fields hold minutes and the duration is passed in seconds: 12.5 becomes 750.
    m_pRecord->SetMaxDuration(m_pRecord->m_fElutorTotalLength * 60.0);
    m_pRecord->m_eTimeUnit = kTimeUnitMinutes;
    OnSensitivityChanged();
}

// Brings the other fields into line with the one that changed. The reported value is used for that
// field, the bindings' values for the rest.
void GDataCollectElutorPanel::OnValueChanged(GXControlBinding* pBinding, double fValue,
                                             EValueChangeType eType)
{
    // While text is being typed the other fields stay put; otherwise the "1" of "120" would
    // already pull them along.
    if (eType != kValueChangeTextChanged && AllFieldsBound())
    {
        const double fHold = pBinding == Binding(kHoldTime) ? fValue : Value(kHoldTime);
        const double fRate = pBinding == Binding(kRampRate) ? fValue : Value(kRampRate);
        const double fFinalHold = pBinding == Binding(kFinalHoldTime) ? fValue : Value(kFinalHoldTime);
        double fStart = pBinding == Binding(kStartTemp) ? fValue : Value(kStartTemp);
        double fFinal = pBinding == Binding(kFinalTemp) ? fValue : Value(kFinalTemp);
        // A new total length is absorbed by the final hold alone. With hold 2, rate 10 and 30 to
        // 80 degrees the ramp ends at 7: a total of 12 gives a final hold of 5, while a total of 4
        // gives 0 and is put back to 7.
        if (pBinding == Binding(kTotalLength))
        {
            const double fRampEnd = CalcHoldTimeAndRampTime(Value(kHoldTime), Value(kRampRate),
                                                            Value(kStartTemp), Value(kFinalTemp));
            const double fNewFinalHold = fValue >= fRampEnd ? fValue - fRampEnd : 0.0;
            Binding(kFinalHoldTime)->SetValue(fNewFinalHold);
            Binding(kTotalLength)->SetValue(fRampEnd + fNewFinalHold);
        }
        else
        {
            if (pBinding == Binding(kStartTemp))
            {
                // The edited temperature gives way, not the other one: a start of 100 with a final
                // of 80 becomes 80.
                fStart = std::min(fFinal, fValue);
                Binding(kStartTemp)->SetValue(fStart);
            }
            else if (pBinding == Binding(kFinalTemp))
            {
                fFinal = std::max(fStart, fValue);
                Binding(kFinalTemp)->SetValue(fFinal);
            }
            // Uses the limited temperatures from above, so the ramp never counts as negative time.
            // Hold 2, rate 10, 30 to 80 degrees and final hold 5 make 12.
            Binding(kTotalLength)
                ->SetValue(CalcHoldTimeAndRampTime(fHold, fRate, fStart, fFinal) + fFinalHold);
        }
    }
    // Waits until typing is over, so that the leading "0" of "0.5" is not replaced at once.
    if (pBinding == Binding(kPressure) && fValue < 0.1 && eType != kValueChangeTextChanged)
        pBinding->SetValue(0.1);
    EnableDisableRampRate();
    UpdateGraph();
}

// With equal temperatures there is no ramp and the rate has no effect on the times, so its field
// is disabled.
void GDataCollectElutorPanel::EnableDisableRampRate()
{
    if (m_pRecord == nullptr || Binding(kRampRate) == nullptr || !AllFieldsBound())
        return;
    // NaN compares unequal, so a field without a number leaves the rate enabled.
    Binding(kRampRate)->SetEnabledState(Value(kFinalTemp) != Value(kStartTemp));
}

void GDataCollectElutorPanel::OnSensitivityChanged()
{
    if (m_pRecord == nullptr)
        return;
    // Starts at standard, which stands if the call below stores no selection.
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_GC_SENSITIVITY_POPUP, &nIndex, false);
    m_pRecord->m_nElutorSensitivity = nIndex != 0 ? kHighSensitivity : kStandardSensitivity;
}

void GDataCollectElutorPanel::OnEdit(EBinding eBinding)
{
    if (GXControlBinding* pBinding = Binding(eBinding))
        pBinding->OnEditChange();
    // Repeated here so the rate field follows the temperatures while they are still being typed.
    if (eBinding == kStartTemp || eBinding == kFinalTemp)
        EnableDisableRampRate();
}

void GDataCollectElutorPanel::OnEditValid(EBinding eBinding)
{
    if (GXControlBinding* pBinding = Binding(eBinding))
        pBinding->OnEditDidEnd();
}

void GDataCollectElutorPanel::GetGraphColumns(std::vector<std::vector<double>>* pvColumns,
                                              std::vector<SManualColumnMultiDlgOptions>* pvDescriptions) const
{
    // The two outputs are independent: without a record the columns stay untouched, but the
    // descriptions are still filled.
    if (pvColumns != nullptr && m_pRecord != nullptr)
    {
        const GCollectionRecord& r = *m_pRecord;
        // Reads the record, not the fields. Hold 2, rate 10, 30 to 80 degrees and total 12 give
        // times 0, 2, 7, 12 and temperatures 30, 30, 80, 80.
        const double fRampEnd = CalcHoldTimeAndRampTime();
        *pvColumns = {
            {0.0, r.m_fElutorHoldTime, fRampEnd, r.m_fElutorTotalLength},
            {r.m_fElutorStartTemp, r.m_fElutorStartTemp, r.m_fElutorFinalTemp, r.m_fElutorFinalTemp}};
    }
    if (pvDescriptions == nullptr)
        return;
    auto Described = [](const wchar_t* pName, const wchar_t* pUnits)
    {
        SManualColumnMultiDlgOptions options;
        options.m_Definition.m_bNameSet = true;
        options.m_Definition.m_sName = QBXResourceStrings::StringValueForKey(pName);
        options.m_Definition.m_bUnitsSet = true;
        options.m_Definition.m_sUnits = QBXResourceStrings::StringValueForKey(pUnits);
        return options;
    };
    *pvDescriptions = {Described(L"IDSX_ELUTOR_GRAPH_COLUMN_TIME", L"IDSX_ELUTOR_GRAPH_COLUMN_UNITS"),
                       Described(L"IDSX_ELUTOR_GRAPH_COLUMN_TEMP", L"IDSX_CELSIUS_SHORT")};
}

void GDataCollectElutorPanel::SetupGraph()
{
    if (m_pGraph == nullptr)
        return;
    // Pending autoscaling is dropped before the axes turn manual, so that it cannot override the
    // ranges set below.
    m_pGraph->m_bAutoscalePending = false;
    m_pGraph->m_vPendingAutoscales.clear();
    m_pGraph->SetBaseAutoscale(kAutoscaleManual);
    m_pGraph->m_nLeftAutoscale = kAutoscaleManual;
    m_pGraph->m_nRightAutoscale = kAutoscaleManual;
    m_pGraph->SetTraceMin(20, false, false);
    m_pGraph->SetTraceMax(m_fMaxFinalTemp, false, false);
    m_pGraph->SetBaseMin(0, false);
    m_pGraph->SetBaseMax(m_pRecord != nullptr ? m_pRecord->m_fElutorTotalLength : 0, false);
    m_pGraph->Refresh();
}

void GDataCollectElutorPanel::UpdateGraph()
{
    if (m_pGraph == nullptr)
        return;
    // The flag is cleared only when a graph is present, so one attached after Initialize still
    // gets its axes.
    if (m_bGraphNeedsSetup)
    {
        m_bGraphNeedsSetup = false;
        SetupGraph();
    }
    // Must precede GetGraphColumns, which would otherwise draw the values from before the edit.
    GetControls();
    std::vector<std::vector<double>> vColumns;
    GetGraphColumns(&vColumns);
    auto* pTime = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pGraph->GetBaseColumnID()));
    const std::vector<uint64_t> vTraces = m_pGraph->GetTraceColumnIDs(false);
    auto* pTemp =
        vTraces.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vTraces.front()));
    // The record is already up to date at this point; only the drawing is skipped.
    if (pTime == nullptr || pTemp == nullptr || vColumns.size() < 2)
        return;
    for (uint64_t nRow = 0; nRow < vColumns[0].size(); ++nRow)
    {
        pTime->SetCellValue(nRow, vColumns[0][nRow]);
        pTemp->SetCellValue(nRow, vColumns[1][nRow]);
    }
    // The axis follows each change of the run's length; SetupGraph set it from the record before
    // the fields were read.
    m_pGraph->SetBaseMax(CalcTotalTime(), false);
    // The preview's columns were filled with their gates closed; the graph redraws on the change.
    pTemp->m_nBroadcastEnabled = 1;
    // Set to 1 rather than counted up, so repeated updates leave the same state. Both columns are
    // filled before the explicit announcements go out.
    pTime->m_nBroadcastEnabled = 1;
    pTemp->Broadcast(GMsg::kColumnCellsChanged, pTemp);
    pTime->Broadcast(GMsg::kColumnCellsChanged, pTime);
}

double GDataCollectElutorPanel::CalcHoldTimeAndRampTime() const
{
    if (m_pRecord == nullptr)
        return 0;
    return CalcHoldTimeAndRampTime(m_pRecord->m_fElutorHoldTime, m_pRecord->m_fElutorRampRate,
                                   m_pRecord->m_fElutorStartTemp, m_pRecord->m_fElutorFinalTemp);
}

double GDataCollectElutorPanel::CalcHoldTimeAndRampTime(double fHoldTime, double fRampRate, double fStartTemp,
                                                        double fFinalTemp)
{
    // Hold 3 and 30 to 120 degrees at 5 per minute end at 3 + 90 / 5 = 21. A final temperature
    // below the start would shorten the time.
    return fHoldTime + (fFinalTemp - fStartTemp) / Rate(fRampRate);
}

double GDataCollectElutorPanel::CalcTotalTime() const
{
    return m_pRecord == nullptr ? 0 : CalcHoldTimeAndRampTime() + m_pRecord->m_fElutorFinalHoldTime;
}

// The limits in these checks repeat those of the binding table, so a change to one needs the
// other.
bool GDataCollectElutorPanel::IsStartTempValid(double fValue) const
{
    return Within(fValue, 30, m_fMaxStartTemp);
}

bool GDataCollectElutorPanel::IsHoldTimeValid(double fValue)
{
    return Within(fValue, 0, 999);
}

bool GDataCollectElutorPanel::IsRampRateValid(double fValue)
{
    return Within(fValue, 1, 10);
}

bool GDataCollectElutorPanel::IsFinalTempValid(double fValue) const
{
    return Within(fValue, 30, m_fMaxFinalTemp);
}

bool GDataCollectElutorPanel::IsHoldTimeFinalValid(double fValue)
{
    return Within(fValue, 0, 999);
}

bool GDataCollectElutorPanel::IsTotalLengthValid(double fValue) const
{
    // No upper limit applies here. The ramp's end comes from the record, so the fields must have
    // been read into it first.
    return std::isfinite(fValue) && fValue >= CalcHoldTimeAndRampTime();
}

bool GDataCollectElutorPanel::IsPressureValid(double fValue)
{
    // The lower limit is the 0.1 that OnValueChanged enforces, not the table's 0.
    return Within(fValue, 0.1, 21);
}

double GDataCollectElutorPanel::Value(EBinding eBinding) const
{
    const GXControlBinding* pBinding = Binding(eBinding);
    // NaN stands for a missing field, as 0 would be a valid hold time.
    return pBinding != nullptr ? pBinding->GetValue() : std::nan("");
}

bool GDataCollectElutorPanel::AllFieldsBound() const
{
    // Covers the enum up to the total length; pressure is left out because it plays no part in the
    // times. While Initialize is still creating these six, the methods that need them hold back.
    return std::all_of(m_vBindings.begin(), m_vBindings.begin() + kTotalLength + 1,
                       [](const auto& p) { return p != nullptr; });
}
