/*
 * Keeps one real value in step with a text field, a stepper and a slider. A user's change enters
 * through one of the On handlers, becomes m_fValue if it lies in the range, is written to the
 * controls and is then reported to the target. Writes made by the binding itself run under
 * m_bUpdating, which makes the handlers ignore notifications those writes cause. Bindings are also
 * registered by ID in a shared map, so that one can be found from its number.
 */
#include "Dialogs/Framework/GXControlBinding.h"

#include "Base/GUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Controls/MCControlBinding.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::map<uint64_t, GXControlBinding*> GXControlBinding::sCurrentBindingsMap;

namespace
{
// Rounded half away from zero, and kept inside the controls' integer range.
int32_t ToPosition(double fPosition)
{
    // Casting a non-finite or out-of-range double to int32_t is undefined, hence the checks on
    // both sides of the rounding.
    if (!std::isfinite(fPosition))
        return 0;
    const double fRounded = std::round(fPosition);
    if (fRounded >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (fRounded <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(fRounded);
}
} // namespace

GXControlBinding::GXControlBinding(GControlHost* pDialog, uint64_t nUniqueID, GControlID nTextFieldID,
                                   GControlID nStepperID, GControlID nSliderID)
    : m_nTextFieldID(nTextFieldID), m_nStepperID(nStepperID), m_nSliderID(nSliderID), m_nUniqueID(nUniqueID),
      m_pDialog(pDialog)
{
    // IDs must be unique among living bindings: a second one with the same ID takes over the
    // entry, and destroying either sets it to null.
    sCurrentBindingsMap[m_nUniqueID] = this;
    OSCreatePlatformMember();
}

GXControlBinding::~GXControlBinding()
{
    OSDestroyPlatformMember();
    sCurrentBindingsMap[m_nUniqueID] = nullptr;
    m_pDialog = nullptr;
}

GXControlBinding* GXControlBinding::GetBindingWithUID(uint64_t nUniqueID)
{
    // An unknown ID and a destroyed binding both give null; find adds no entry for the asking.
    const auto it = sCurrentBindingsMap.find(nUniqueID);
    return it != sCurrentBindingsMap.end() ? it->second : nullptr;
}

bool GXControlBinding::HasValidStep() const
{
    return std::isfinite(m_fStep) && m_fStep > 0.0 && m_fMax != m_fMin;
}

template <typename F> void GXControlBinding::Updating(F write)
{
    // Not meant to nest: an inner write would clear the flag while the outer one still runs, which
    // the assertions in the setters check.
    m_bUpdating = true;
    write();
    m_bUpdating = false;
}

void GXControlBinding::SetMinMax(double fMin, double fMax, double fStep)
{
    m_fMin = fMin;
    m_fMax = fMax;
    m_fStep = fStep;
    // Whole steps only: 0 to 1 by 0.3 gives 3. The clamp turns a reversed range into 0 steps and
    // keeps the cast within int32_t.
    const int32_t nSteps = HasValidStep()
                               ? static_cast<int32_t>(std::trunc(std::clamp((m_fMax - m_fMin) / m_fStep, 0.0,
                                                                            static_cast<double>(INT32_MAX))))
                               : 0;
    GDialogs::OSSetStepperRange(m_pDialog, m_nStepperID, 0, nSteps);
    double fValue = m_fValue;
    if (m_fMin > fValue)
        fValue = m_fMin;
    if (fValue > m_fMax)
        fValue = m_fMax;
    SetValue(fValue);
}

void GXControlBinding::SetValue(double fValue)
{
    // Written as a negated conjunction so that NaN, which fails both comparisons, is refused too;
    // the old value and the controls stay.
    if (!(m_fMin <= fValue && fValue <= m_fMax))
        return;
    m_fValue = fValue;
    SetTextEdit(fValue);
    SetStepper(fValue);
    SetSlider(fValue);
}

void GXControlBinding::SetTextEdit(double fValue)
{
    GUtils::AssertPreamble(!m_bUpdating, __FILE__, __func__, __LINE__, cppstring());
    const cppstring sText = GTextUtils::RealToCPPString(fValue, m_nDigits, m_eFloatStyle, false);
    if (m_nTextFieldID != 0)
        Updating([&] { GDialogs::OSSetControlText(m_pDialog, m_nTextFieldID, sText); });
}

void GXControlBinding::SetStepper(double fValue)
{
    GUtils::AssertPreamble(!m_bUpdating, __FILE__, __func__, __LINE__, cppstring());
    if (m_nStepperID == 0)
        return;
    const int32_t nPosition = HasValidStep() ? ToPosition((fValue - m_fMin) / m_fStep) : 0;
    Updating([&] { GDialogs::OSSetStepperValue(m_pDialog, m_nStepperID, nPosition); });
}

void GXControlBinding::SetSlider(double fValue)
{
    GUtils::AssertPreamble(!m_bUpdating, __FILE__, __func__, __LINE__, cppstring());
    if (m_nSliderID == 0)
        return;
    // The slider runs from 0 to 100: in a range of 0 to 10, 2.5 becomes 25.
    const int32_t nPosition =
        m_fMax != m_fMin ? ToPosition((fValue - m_fMin) * 100.0 / (m_fMax - m_fMin)) : 0;
    Updating([&] { GDialogs::OSSetNewSliderValue(m_pDialog, m_nSliderID, nPosition); });
}

void GXControlBinding::SetNumberTextStyle(EFloatStyle eStyle, int32_t nDigits)
{
    m_eFloatStyle = eStyle;
    m_nDigits = nDigits;
    SetTextEdit(m_fValue);
}

void GXControlBinding::SetEnabledState(bool bEnabled)
{
    GDialogs::OSEnableControl(m_pDialog, m_nTextFieldID, bEnabled);
    GDialogs::OSEnableControl(m_pDialog, m_nStepperID, bEnabled);
    if (m_nSliderID != 0)
        GDialogs::OSEnableControl(m_pDialog, m_nSliderID, bEnabled);
}

void GXControlBinding::OnEditChange()
{
    if (m_bUpdating)
        return;
    // Text that is no number is out of every range: it changes nothing, as a number out of range does.
    const double fNumber = GDialogs::GetInterpretedRealNumber(m_pDialog, m_nTextFieldID, true, true);
    if (!(m_fMin <= fNumber && fNumber <= m_fMax))
        return;
    // The text field is left alone, since rewriting it would disturb the typing; OnEditDidEnd
    // formats it.
    m_fValue = fNumber;
    SetStepper(fNumber);
    SetSlider(fNumber);
    if (m_pTarget != nullptr)
        m_pTarget->OnValueChanged(this, m_fValue, kValueChangeTextChanged);
}

void GXControlBinding::OnEditDidEnd()
{
    if (m_bUpdating)
        return;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialog, m_nTextFieldID, &sText);
    // Puts the last accepted value back in the field, replacing text that was out of range or no
    // number.
    SetValue(m_fValue);
    if (m_pTarget != nullptr)
        m_pTarget->OnValueChanged(this, m_fValue, kValueChangeTextEditEnded);
}

void GXControlBinding::OnStepper()
{
    if (m_bUpdating)
        return;
    int32_t nPosition = 0;
    GDialogs::OSGetStepperValue(m_pDialog, m_nStepperID, &nPosition);
    // The inverse of SetStepper: position 10 with step 0.25 and minimum 0 gives 2.5.
    SetValue(nPosition * m_fStep + m_fMin);
    if (m_pTarget != nullptr)
        m_pTarget->OnValueChanged(this, m_fValue, kValueChangeStepper);
}

void GXControlBinding::OnSlider()
{
    if (m_bUpdating)
        return;
    int32_t nPosition = 0;
    GDialogs::OSGetNewSliderValue(m_pDialog, m_nSliderID, &nPosition);
    SetValue((m_fMax - m_fMin) * (nPosition / 100.0) + m_fMin);
    if (m_pTarget != nullptr)
        m_pTarget->OnValueChanged(this, m_fValue, kValueChangeSlider);
}
