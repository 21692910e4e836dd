/*
 * Finds a drop counter's drops per millilitre, either typed in by the user or measured by counting
 * drops and dividing by the volume entered. In automatic mode OnStart asks the device manager to
 * begin counting and starts a timer; each tick adds the new drops to m_nDropCount and refreshes
 * the reports and the OK button. Changing mode, OK and Cancel all go through StopCounting, which
 * ends the run. The record's rate is written only in OnOK, and Initialize must run first because
 * it supplies the record, radio group and timer set-up.
 */
#include "Dialogs/GCalibrateDropCounterDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Dialogs/Framework/SDropCalib.h"

#include <cmath>

namespace
{
constexpr EHelpPage kHelpPageDropCounterCalibration = static_cast<EHelpPage>(109);
const GControlID IDC_CALIBDROP_MANUAL = ControlIDForOutlet("mCalibdropManual");
const GControlID IDC_CALIBDROP_AUTOMATIC = ControlIDForOutlet("mCalibdropAutomatic");
const GControlID IDC_CALIBDROP_EDIT_DPML = ControlIDForOutlet("mCalibdropEditDpml");
const GControlID IDC_CALIBDROP_LABEL_DPML = ControlIDForOutlet("mCalibdropLabelDpml");
const GControlID IDC_CALIBDROP_LABEL_VOLUME = ControlIDForOutlet("mCalibdropLabelVolume");
const GControlID IDC_CALIBDROP_EDIT_VOLUME = ControlIDForOutlet("mCalibdropEditVolume");
const GControlID IDC_CALIBDROP_REPORT_DROPS = ControlIDForOutlet("mCalibdropReportDrops");
const GControlID IDC_CALIBDROP_REPORT_DPML = ControlIDForOutlet("mCalibdropReportDpml");
const GControlID IDC_CALIBDROP_START = ControlIDForOutlet("mCalibdropStart");
// Outlet i shows the text of key i in the array below. Initialize walks both with a fixed count of
// 5, so a further instruction needs an entry in each array and a new count there.
constexpr const char* kInstructionOutlets[] = {"mCalibdrop0", "mCalibdrop1", "mCalibdrop2", "mCalibdrop3",
                                               "mCalibdrop4"};
constexpr const wchar_t* kInstructionKeys[] = {L"IDSX_CALIBDROP_0", L"IDSX_CALIBDROP_1", L"IDSX_CALIBDROP_2",
                                               L"IDSX_CALIBDROP_3", L"IDSX_CALIBDROP_4"};

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Text that is no number is no value, which the dialog refuses.
double FieldValue(GControlHost* pDialog, GControlID nID)
{
    return GDialogs::GetInterpretedRealNumber(pDialog, nID, true, true);
}

// Accepts finite values above zero. Zero, negatives, NaN and infinity are refused, which keeps
// them out of the division in ComputeDropsPerML and keeps OK disabled where this test controls it.
bool Usable(double fValue)
{
    return std::isfinite(fValue) && fValue > 0;
}
} // namespace

// The timer reports to a separate target object, which gets a plain pointer back to this dialog;
// the dialog owns the target through m_pTimerTarget.
GCalibrateDropCounterDlg::GCalibrateDropCounterDlg() : m_pTimerTarget(std::make_unique<GQBXTimerMessageObj>())
{
    m_pTimerTarget->m_pDialog = this;
}

GCalibrateDropCounterDlg::~GCalibrateDropCounterDlg()
{
    // The timer holds a raw pointer to the target, so it is stopped before the members are
    // destroyed.
    m_Timer.OSStopTimer();
}

void GCalibrateDropCounterDlg::Initialize(GControlHost* pDialog, SDropCalib* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_vRadioGroup = {IDC_CALIBDROP_MANUAL, IDC_CALIBDROP_AUTOMATIC};
    m_nDropCount = 0;
    // Manual is the starting mode. It has to be set before EnableControls below, which reads this
    // button to decide what to enable.
    GDialogs::OSSetButtonValue(pDialog, IDC_CALIBDROP_MANUAL, true);
    GDialogs::OSSetControlText(pDialog, IDC_CALIBDROP_EDIT_VOLUME, GTextUtils::RealToCPPString(0.0, 2, true));
    GDialogs::OSSetControlText(pDialog, IDC_CALIBDROP_EDIT_DPML,
                               GTextUtils::RealToCPPString(pRecord->m_fDropsPerML, 2, true));
    for (std::size_t i = 0; i < 5; ++i)
        GDialogs::OSSetControlText(pDialog, ControlIDForOutlet(kInstructionOutlets[i]), Text(kInstructionKeys[i]));
    GDialogs::OSSetControlText(pDialog, IDC_CALIBDROP_REPORT_DROPS, cppstring());
    GDialogs::OSSetControlText(pDialog, IDC_CALIBDROP_REPORT_DPML, cppstring());
    EnableControls();
    // Only prepares the timer; ticks begin when OnStart starts it.
    m_Timer.Initialize(kCountTickMs, m_pTimerTarget.get(), GMsg::kTimerFired, nullptr);
}

// Derives the enabled state of both modes' controls from the manual radio button and the state of
// the source, so it is called after either has been set. With an open device and manual chosen,
// the automatic button is enabled but its instructions, volume field, reports and Start button are
// not.
void GCalibrateDropCounterDlg::EnableControls()
{
    const ZIDISource* pSource = m_pRecord->m_pSource;
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No drop-counter source");
    bool bManual = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_CALIBDROP_MANUAL, &bManual);
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_EDIT_DPML, bManual);
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_LABEL_DPML, bManual);
    // The null test goes first because the assertion above does not leave the function. An absent
    // source, an offline placeholder or a closed device all make the automatic choice unavailable.
    const bool bConnected = pSource != nullptr && !pSource->IsOfflinePlaceholder() && pSource->IsDeviceOpen();
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_AUTOMATIC, bConnected);
    const bool bAutomatic = bConnected && !bManual;
    for (const char* pOutlet : kInstructionOutlets)
        GDialogs::OSEnableControl(m_pDialogController, ControlIDForOutlet(pOutlet), bAutomatic);
    for (GControlID nID : {IDC_CALIBDROP_LABEL_VOLUME, IDC_CALIBDROP_EDIT_VOLUME, IDC_CALIBDROP_REPORT_DROPS,
                           IDC_CALIBDROP_REPORT_DPML, IDC_CALIBDROP_START})
        GDialogs::OSEnableControl(m_pDialogController, nID, bAutomatic);
}

// Divides the running count by the volume typed: 56 drops and a volume of 2 give 28. An empty,
// zero or otherwise unusable volume gives 0, so the report can be shown before the user has
// entered one.
double GCalibrateDropCounterDlg::ComputeDropsPerML()
{
    const double fVolume = FieldValue(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME);
    return Usable(fVolume) ? static_cast<double>(m_nDropCount) / fVolume : 0.0;
}

void GCalibrateDropCounterDlg::UpdateReportStrings()
{
    // The localised sentence carries a placeholder, itself a resource string, that is replaced by
    // the number; a translation can therefore put the number wherever it needs to.
    GDialogs::OSSetControlText(m_pDialogController, IDC_CALIBDROP_REPORT_DPML,
                               GTextUtils::StringReplace(Text(L"IDSX_DROPSPERML"), Text(L"IDSX_DROPS_SUB"),
                                                         GTextUtils::RealToCPPString(ComputeDropsPerML(), 2, true),
                                                         L"", L""));
    GDialogs::OSSetControlText(m_pDialogController, IDC_CALIBDROP_REPORT_DROPS,
                               GTextUtils::StringReplace(Text(L"IDSX_DROPS"), Text(L"IDSX_DROPS_SUB"),
                                                         GTextUtils::Size_tToCPPString(m_nDropCount), L"", L""));
    // OK needs both a usable volume and at least one drop, because without either the computed
    // rate would be 0.
    GDialogs::OSEnableControl(m_pDialogController, IDOK,
                              Usable(FieldValue(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME)) && m_nDropCount != 0);
}

// May be called at any time, even when nothing is running. m_bCounting limits the request to the
// manager to a run that OnStart began, and clearing it lets the next OnStart go ahead.
void GCalibrateDropCounterDlg::StopCounting()
{
    if (m_bCounting)
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->StopDropCounterCalibration();
    m_bCounting = false;
    m_Timer.OSStopTimer();
}

void GCalibrateDropCounterDlg::OnManual()
{
    // The radio group is switched first because EnableControls, at the end, reads the manual
    // button to choose what to enable.
    GDialogs::HandleRadioGroup(m_pDialogController, m_vRadioGroup, IDC_CALIBDROP_MANUAL);
    StopCounting();
    m_nDropCount = 0;
    GDialogs::OSSetControlText(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME, cppstring());
    GDialogs::OSEnableControl(m_pDialogController, IDOK, true);
    EnableControls();
}

void GCalibrateDropCounterDlg::OnAutomatic()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vRadioGroup, IDC_CALIBDROP_AUTOMATIC);
    StopCounting();
    // Drops from an earlier run must not carry over, as they would be divided by a volume that
    // belongs to the new one.
    m_nDropCount = 0;
    GDialogs::OSSetControlText(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME, cppstring());
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_START, true);
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME, false);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
    UpdateReportStrings();
    EnableControls();
}

void GCalibrateDropCounterDlg::OnEditDPML()
{
    // Rechecked on each edit, so clearing the field or typing 0 disables OK until a positive
    // number is back.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, Usable(FieldValue(m_pDialogController, IDC_CALIBDROP_EDIT_DPML)));
}

void GCalibrateDropCounterDlg::OnStart()
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_START, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME, true);
    GDialogs::OSSetFocus(m_pDialogController, IDC_CALIBDROP_EDIT_VOLUME);
    m_nDropCount = 0;
    ZIDISource* pSource = m_pRecord->m_pSource;
    ZIDIBrain* pManager = DevUZABrain(false);
    // The m_bCounting test keeps a second start from reaching the manager while a run is in
    // progress; a missing source or manager also ends here, with no timer started.
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No drop-counter source") ||
        pManager == nullptr || m_bCounting)
        return;
    pManager->StartDropCounterCalibration(pSource->GetID(), m_pRecord->m_nChannelIndex);
    // Set together with the request to the manager, because StopCounting relies on it to know that
    // there is a run to end.
    m_bCounting = true;
    m_Timer.OSStartTimer();
}

void GCalibrateDropCounterDlg::OnTimerFired()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
    {
        const int64_t nNew = pManager->GetDropCounterNumDrops();
        // Each reading is added to the total, so readings of 3, 0 and 2 make 5. Readings of zero
        // or less are skipped; a negative one cast to uint64_t would wrap to a huge count.
        if (nNew > 0)
            m_nDropCount += static_cast<uint64_t>(nNew);
    }
    UpdateReportStrings();
}

bool GCalibrateDropCounterDlg::OnOK()
{
    bool bManual = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_CALIBDROP_MANUAL, &bManual);
    // In automatic mode the rate is computed again from the count and the volume, not read back
    // from the formatted report, so it keeps its full precision.
    m_pRecord->m_fDropsPerML =
        bManual ? FieldValue(m_pDialogController, IDC_CALIBDROP_EDIT_DPML) : ComputeDropsPerML();
    StopCounting();
    return true;
}

void GCalibrateDropCounterDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageDropCounterCalibration);
}

void GCalibrateDropCounterDlg::OnCancel()
{
    // Ends a running count and leaves the record's rate as it was.
    StopCounting();
}

void GCalibrateDropCounterDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_CALIBDROP_MANUAL))
        m_Dialog.OnManual();
    else if (sOutlet == OutletNameForControlID(IDC_CALIBDROP_AUTOMATIC))
        m_Dialog.OnAutomatic();
    else if (sOutlet == OutletNameForControlID(IDC_CALIBDROP_START))
        m_Dialog.OnStart();
    else if (sOutlet == OutletNameForControlID(IDC_CALIBDROP_EDIT_VOLUME))
        m_Dialog.UpdateReportStrings();
    else if (sOutlet == OutletNameForControlID(IDC_CALIBDROP_EDIT_DPML))
        m_Dialog.OnEditDPML();
}
