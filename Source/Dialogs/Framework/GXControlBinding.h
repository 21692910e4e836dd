#pragma once

#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXControlBindingTarget.h"

#include <cstdint>
#include <map>
#include <memory>

class GControlHost;
class MCControlBinding;

// A text field, a stepper and a slider (each optional, ID 0 for none) of one dialog bound to one real
// number from minimum to maximum: the stepper moves it by the step, the slider covers the range in 100
// parts. Whichever the user works, the others follow and the target is told.
class GXControlBinding
{
public:
    GXControlBinding(GControlHost* pDialog, uint64_t nUniqueID, GControlID nTextFieldID,
                     GControlID nStepperID, GControlID nSliderID);
    ~GXControlBinding();
    GXControlBinding(const GXControlBinding&) = delete;
    GXControlBinding& operator=(const GXControlBinding&) = delete;

    // A step that is not a finite number above 0, or an empty range, leaves the stepper 0 to 0.
    void SetMinMax(double fMin, double fMax, double fStep);
    // Values outside the range are ignored.
    void SetValue(double fValue);
    void SetTextEdit(double fValue);
    void SetStepper(double fValue);
    void SetSlider(double fValue);
    void SetNumberTextStyle(EFloatStyle eStyle, int32_t nDigits);
    void SetEnabledState(bool bEnabled);

    // Null when no binding lives under the ID.
    static GXControlBinding* GetBindingWithUID(uint64_t nUniqueID);

    // The controls' events.
    void OnEditChange();
    void OnEditDidEnd();
    void OnStepper();
    void OnSlider();

    void OSCreatePlatformMember();
    void OSDestroyPlatformMember();

    double GetValue() const { return m_fValue; }

    // -- Fields, in order.
    double m_fMin = 0.0;
    double m_fMax = 100.0;
    double m_fStep = 1.0;
    double m_fValue = 0.0;
    GControlID m_nTextFieldID;
    GControlID m_nStepperID;
    GControlID m_nSliderID;
    uint64_t m_nUniqueID;
    GControlHost* m_pDialog;
    std::unique_ptr<MCControlBinding> m_pPlatformMember;
    GXControlBindingTarget* m_pTarget = nullptr;
    EFloatStyle m_eFloatStyle = kFloatStyleGeneral;
    int32_t m_nDigits = 0;
    bool m_bUpdating = false;

    // Entries of destroyed bindings stay, nulled.
    static std::map<uint64_t, GXControlBinding*> sCurrentBindingsMap;

private:
    bool HasValidStep() const;
    // Writes one control with the updating flag set.
    template <typename F> void Updating(F write);
};
