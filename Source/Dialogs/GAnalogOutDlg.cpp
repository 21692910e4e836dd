/*
 * Lets the user choose a waveform, frequency and amplitude for an analog output and checks them
 * against the Benchlink limits. Initialize fills the controls from the caller's record and ends
 * with OnWaveform, which decides the fields that can be edited; the host calls OnWaveform again
 * when the waveform list reports an action. OnOK reads the controls, refuses bad values through
 * Refuse and stores the others in the record as it goes, so a refusal leaves the earlier fields
 * already stored.
 */
#include "Dialogs/GAnalogOutDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/SAnalogOut.h"
#include "Dialogs/Framework/GDialogs.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"

#include <cmath>
#include <vector>

namespace
{
constexpr EHelpPage kHelpPageAnalogOut = static_cast<EHelpPage>(79);
// These IDs are visible in this file only, which is why the host's OnControlAction is defined here
// and not in the header.
const GControlID IDC_ANALOG_WAVEFORM = ControlIDForOutlet("mAnalogOutWaveformCombo");
const GControlID IDC_ANALOG_FREQUENCY = ControlIDForOutlet("mAnalogOutFrequencyEt");
const GControlID IDC_ANALOG_FREQ_RANGE = ControlIDForOutlet("mAnalogOutFreqRangeStatic");
const GControlID IDC_ANALOG_AMPLITUDE = ControlIDForOutlet("mAnalogOutAmplitudeEt");
const GControlID IDC_ANALOG_AMP_RANGE = ControlIDForOutlet("mAnalogOutAmpRangeStatic");
const GControlID IDC_ANALOG_CREATE_CONSTANTS = ControlIDForOutlet("mAnalogOutCreateUserConstantsCheck");

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

cppstring Formatted(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false);
}

// The resource text under pSubKey is the placeholder to look for inside the text under pKey; the
// formatted number takes its place.
cppstring Replaced(const wchar_t* pKey, const wchar_t* pSubKey, double fValue)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pSubKey), Formatted(fValue), L"", L"");
}

// Text that is no number is no value, which the dialog refuses.
double FieldValue(GControlHost* pDialog, GControlID nID)
{
    return GDialogs::GetInterpretedRealNumber(pDialog, nID, true, true);
}

// The message shown, the field focused with its whole text selected; false.
bool Refuse(GControlHost* pDialog, GControlID nField, const cppstring& sMessage)
{
    GUtils::MessageBox(sMessage);
    GDialogs::OSSetFocus(pDialog, nField);
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nField, &sText);
    // The text is read back only for its length: "12.5" gives a selection from 0 to 4, so the next
    // key typed replaces the refused value.
    GDialogs::OSEditSetSelectionIndex(pDialog, nField, 0, static_cast<int32_t>(sText.size()));
    return false;
}
} // namespace

void GAnalogOutDlg::Initialize(GControlHost* pDialog, SAnalogOut* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    std::vector<cppstring> vWaveforms;
    // The names are fetched by index from the first key to the last, so these strings must stay
    // next to each other and in waveform order: an entry's position in the list is the value kept
    // in m_nWaveform.
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_ANALOG_WAVE7");
    for (uint64_t n = QBXResourceStrings::GetStringIndexByKey(L"IDSX_ANALOG_WAVE1"); n <= nLast; ++n)
        vWaveforms.push_back(QBXResourceStrings::GetStringByIndex(n));
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_ANALOG_WAVEFORM, vWaveforms, cppstring(), pRecord->m_nWaveform,
                                          false);
    GDialogs::OSSetControlText(pDialog, IDC_ANALOG_FREQUENCY, Formatted(pRecord->m_fFrequency));
    // The range text holds two placeholders. The low limit is put in first, and that result is the
    // input for the high one.
    const cppstring sFrequencies = Replaced(L"IDSX_ANALOG_OUT_FREQRANGE", L"IDSX_ANALOG_OUT_FREQRANGE_LOW",
                                            Benchlink::kfMinAnalogOutFrequency);
    GDialogs::OSSetControlText(pDialog, IDC_ANALOG_FREQ_RANGE,
                               GTextUtils::StringReplace(sFrequencies, Text(L"IDSX_ANALOG_OUT_FREQRANGE_HIGH"),
                                                         Formatted(Benchlink::kfMaxAnalogOutFrequency), L"", L""));
    GDialogs::OSSetControlText(pDialog, IDC_ANALOG_AMPLITUDE, Formatted(pRecord->m_fAmplitude));
    const cppstring sVolts = Replaced(L"IDSX_ANALOG_OUT_VOLTRANGE", L"IDSX_ANALOG_OUT_VOLTRANGE_LOW",
                                      Benchlink::kfMinAnalogOutVoltage);
    GDialogs::OSSetControlText(pDialog, IDC_ANALOG_AMP_RANGE,
                               GTextUtils::StringReplace(sVolts, Text(L"IDSX_ANALOG_OUT_VOLTRANGE_HIGH"),
                                                         Formatted(Benchlink::kfMaxAnalogOutVoltage), L"", L""));
    GDialogs::OSTriStateSetState(pDialog, IDC_ANALOG_CREATE_CONSTANTS, true, pRecord->m_bCreateConstants);
    // Runs after the list has its selection, and adjusts the fields just filled to the waveform.
    OnWaveform();
}

void GAnalogOutDlg::OnWaveform()
{
    // Everything is enabled first so that each case needs to disable only what it does not use,
    // whatever the previous waveform had switched off.
    for (GControlID nID : {IDC_ANALOG_FREQUENCY, IDC_ANALOG_AMPLITUDE, IDC_ANALOG_CREATE_CONSTANTS})
        GDialogs::OSEnableControl(m_pDialogController, nID, true);
    int32_t nWaveform = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ANALOG_WAVEFORM, &nWaveform, false);
    switch (nWaveform)
    {
    // Waveform 0 allows no editing: the amplitude is shown as 0, the fields are disabled and the
    // constants box is cleared.
    case 0:
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_FREQUENCY, Formatted(m_pRecord->m_fFrequency));
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_AMPLITUDE, L"0");
        for (GControlID nID : {IDC_ANALOG_FREQUENCY, IDC_ANALOG_AMPLITUDE, IDC_ANALOG_CREATE_CONSTANTS})
            GDialogs::OSEnableControl(m_pDialogController, nID, false);
        GDialogs::OSTriStateSetState(m_pDialogController, IDC_ANALOG_CREATE_CONSTANTS, true, false);
        break;
    // Waveform 1 has an amplitude but no frequency, so that field shows 0 and is locked.
    case 1:
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_FREQUENCY, L"0");
        GDialogs::OSEnableControl(m_pDialogController, IDC_ANALOG_FREQUENCY, false);
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_AMPLITUDE, Formatted(m_pRecord->m_fAmplitude));
        break;
    // The other waveforms use both values. They come from the record, which replaces the 0 that
    // waveform 0 or 1 may have put in a field.
    default:
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_FREQUENCY, Formatted(m_pRecord->m_fFrequency));
        GDialogs::OSSetControlText(m_pDialogController, IDC_ANALOG_AMPLITUDE, Formatted(m_pRecord->m_fAmplitude));
        break;
    }
}

bool GAnalogOutDlg::OnOK()
{
    int32_t nWaveform = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ANALOG_WAVEFORM, &nWaveform, false);
    m_pRecord->m_nWaveform = nWaveform;
    bool bKnown = true;
    bool bCreate = false;
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_ANALOG_CREATE_CONSTANTS, &bKnown, &bCreate);
    m_pRecord->m_bCreateConstants = bCreate;

    const double fFrequency = FieldValue(m_pDialogController, IDC_ANALOG_FREQUENCY);
    // Frequency limits apply from waveform 2 up, as 0 and 1 lock the field. The cast also takes in
    // a missing selection: -1 becomes 4294967295, so the frequency is checked then too.
    if (static_cast<uint32_t>(nWaveform) >= 2)
    {
        // This test has to precede the limits: a NaN compares false with both of them and would
        // pass as a valid frequency.
        if (!std::isfinite(fFrequency))
            return Refuse(m_pDialogController, IDC_ANALOG_FREQUENCY, Text(L"IDSX_ANALOG_OUT_BAD_FREQ"));
        if (fFrequency < Benchlink::kfMinAnalogOutFrequency)
            return Refuse(m_pDialogController, IDC_ANALOG_FREQUENCY,
                          Replaced(L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL", L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL_SUB",
                                   Benchlink::kfMinAnalogOutFrequency));
        if (fFrequency > Benchlink::kfMaxAnalogOutFrequency)
            return Refuse(m_pDialogController, IDC_ANALOG_FREQUENCY,
                          Replaced(L"IDSX_ANALOG_OUT_FREQ_TOO_BIG", L"IDSX_ANALOG_OUT_FREQ_TOO_BIG_SUB",
                                   Benchlink::kfMaxAnalogOutFrequency));
    }
    m_pRecord->m_fFrequency = fFrequency;
    const double fAmplitude = FieldValue(m_pDialogController, IDC_ANALOG_AMPLITUDE);
    // Unlike the frequency, the amplitude is checked for every waveform, including the 0 that
    // waveform 0 puts in the field.
    if (!std::isfinite(fAmplitude))
        return Refuse(m_pDialogController, IDC_ANALOG_AMPLITUDE, Text(L"IDSX_ANALOG_OUT_BAD_AMPLITUDE"));
    if (fAmplitude < Benchlink::kfMinAnalogOutVoltage)
        return Refuse(m_pDialogController, IDC_ANALOG_AMPLITUDE,
                      Replaced(L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL_SUB",
                               Benchlink::kfMinAnalogOutVoltage));
    if (fAmplitude > Benchlink::kfMaxAnalogOutVoltage)
        return Refuse(m_pDialogController, IDC_ANALOG_AMPLITUDE,
                      Replaced(L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG_SUB",
                               Benchlink::kfMaxAnalogOutVoltage));
    m_pRecord->m_fAmplitude = fAmplitude;
    return true;
}

void GAnalogOutDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageAnalogOut);
}

void GAnalogOutDlgHost::OnControlAction(const std::string& sOutlet)
{
    // The waveform list is the one control that acts at once; the edit fields are read on OK.
    if (sOutlet == OutletNameForControlID(IDC_ANALOG_WAVEFORM))
        m_Dialog.OnWaveform();
}
