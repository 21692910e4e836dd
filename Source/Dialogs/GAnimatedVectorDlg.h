#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Video/GArrow.h"

#include <array>
#include <string>

struct SGUIAnimatedMeterDlgOptions;

inline const GControlID IDC_ANIMATEDMETER_ARROWXCOMP = ControlIDForOutlet("mAnimatedmeterArrowxcomp");
inline const GControlID IDC_ANIMATEDMETER_ARROWYCOMP = ControlIDForOutlet("mAnimatedmeterArrowycomp");
inline const GControlID IDC_ANIMATEDMETER_FIXEDARROWX = ControlIDForOutlet("mAnimatedmeterFixedarrowx");
inline const GControlID IDC_ANIMATEDMETER_FIXEDARROWX_ST =
    ControlIDForOutlet("mAnimatedmeterFixedarrowx_StaticText");
inline const GControlID IDC_ANIMATEDMETER_FIXEDARROWY = ControlIDForOutlet("mAnimatedmeterFixedarrowy");
inline const GControlID IDC_ANIMATEDMETER_FIXEDARROWY_ST =
    ControlIDForOutlet("mAnimatedmeterFixedarrowy_StaticText");
inline const GControlID IDC_ANIMATEDMETER_ARROWNAME = ControlIDForOutlet("mAnimatedmeterArrowname");
inline const GControlID IDC_ANIMATEDMETER_ARROWSCALE = ControlIDForOutlet("mAnimatedmeterArrowscale");
inline const GControlID IDC_ANIMATEDMETER_HIDEARROW = ControlIDForOutlet("mAnimatedmeterHidearrow");
inline const GControlID IDC_ANIMATEDMETER_ARROW_COLOR_COMBO =
    ControlIDForOutlet("mAnimatedmeterArrowColorCombo");
inline const GControlID IDC_ANIMATEDMETER_ARROW_COLOR_PICKER =
    ControlIDForOutlet("mAnimatedmeterArrowColorPicker");

// One of the animated display's three vectors: its components (each a column or a fixed value), name,
// scale, colour and whether it is hidden. The vector and its changed flags reach the record only with OK.
class GAnimatedVectorDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 117;

    GAnimatedVectorDlg() = default;
    ~GAnimatedVectorDlg() override = default;

    // The vector number is 1, 2 or 3.
    void Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord, bool bEditingExisting,
                    unsigned long nVector);
    void SetControls() override;
    void GetControls() override;
    void OnSelChangeArrowXComp();
    void OnSelChangeArrowYComp();
    void OnFixedXValue();
    void OnFixedYValue();
    void OnName();
    void OnScaleFactor();
    void OnHideArrowCheckbox();
    void OnArrowColorPicker();
    void OnSelChangeArrowColorCombo();
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIAnimatedMeterDlgOptions* m_pRecord = nullptr;
    GArrow m_Arrow;
    unsigned long m_nVector = 1;
    bool m_bEditingExisting = false;
    // The working copy of the vector's changed flags, in the record's order.
    std::array<bool, 6> m_Changed{};

private:
    GArrow& RecordVector() const;
    void OnComponent(bool bX);
};
