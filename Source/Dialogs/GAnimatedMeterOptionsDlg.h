/*
 * Declares the dialog that edits the options of animated meters, together with the ids of its
 * controls, each built from an outlet name. Initialize takes the host and the options record,
 * which the dialog then reaches through a plain pointer. Control events enter by outlet name
 * through OnControlAction. The four range ends are addressed by one index, shared by Range,
 * OnRange and the two arrays that hold the opening state.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUIAnimatedMeterDlgOptions;

// An inline constant is one object for every source file that includes this header, so its address
// is the same everywhere and can stand in a handler table, as the point and vector dialogs do with
// their ids.
inline const GControlID IDC_ANIMATEDMETER_SYMMETRIC_SPACE =
    ControlIDForOutlet("mAnimatedmeterSymmetricSpace");
inline const GControlID IDC_ANIMATEDMETER_ASYMMETRIC_SPACE =
    ControlIDForOutlet("mAnimatedmeterAsymmetricSpace");
inline const GControlID IDC_ANIMATEDMETER_COLOR_COMBO = ControlIDForOutlet("mAnimatedmeterColorCombo");
inline const GControlID IDC_ANIMATEDMETER_COLOR_PICKER = ControlIDForOutlet("mAnimatedmeterColorPicker");
inline const GControlID IDC_ANIMATEDMETER_FOOTPRINTS = ControlIDForOutlet("mAnimatedmeterFootprints");
inline const GControlID IDC_ANIMATEDMETER_FOOTPRINTINTERVAL =
    ControlIDForOutlet("mAnimatedmeterFootprintinterval");
inline const GControlID IDC_ANIMATEDMETER_TRACE = ControlIDForOutlet("mAnimatedmeterTrace");
inline const GControlID IDC_ANIMATEDMETER_SHOWNAME = ControlIDForOutlet("mAnimatedmeterShowname");
inline const GControlID IDC_ANIMATEDMETER_SHOWCOMPONENTS = ControlIDForOutlet("mAnimatedmeterShowcomponents");
inline const GControlID IDC_ANIMATEDMETER_SHOWXYVALUE = ControlIDForOutlet("mAnimatedmeterShowxyvalue");
inline const GControlID IDC_ANIMATEDMETER_SHOWAXES = ControlIDForOutlet("mAnimatedmeterShowaxes");
inline const GControlID IDC_ANIMATEDMETER_HMIN = ControlIDForOutlet("mAnimatedmeterHmin");
inline const GControlID IDC_ANIMATEDMETER_HMAX = ControlIDForOutlet("mAnimatedmeterHmax");
inline const GControlID IDC_ANIMATEDMETER_VMIN = ControlIDForOutlet("mAnimatedmeterVmin");
inline const GControlID IDC_ANIMATEDMETER_VMAX = ControlIDForOutlet("mAnimatedmeterVmax");
inline const GControlID IDC_ANIMATEDMETER_VMAX_ST = ControlIDForOutlet("mAnimatedmeterVmaxStaticText");
inline const GControlID IDC_ANIMATEDMETER_POINT = ControlIDForOutlet("mAnimatedmeterPointButton");
inline const GControlID IDC_ANIMATEDMETER_ARROW1 = ControlIDForOutlet("mAnimatedmeterArrow1");
inline const GControlID IDC_ANIMATEDMETER_ARROW2 = ControlIDForOutlet("mAnimatedmeterArrow2");
inline const GControlID IDC_ANIMATEDMETER_ARROW3 = ControlIDForOutlet("mAnimatedmeterArrow3");

// The options of one or several animated displays: the space, the ranges, the background, what is drawn,
// and the point and vector dialogs, which write into the same record when they end with OK.
class GAnimatedMeterOptionsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 117;

    GAnimatedMeterOptionsDlg() = default;
    ~GAnimatedMeterOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord);
    void EnableControls();
    void OnSymmetricSpace();
    void OnAsymmetricSpace();
    void OnHMin();
    void OnHMax();
    void OnVMin();
    void OnVMax();
    void OnFootprintInterval();
    void OnShowFootprints();
    void OnTrace();
    void OnShowName();
    void OnShowComponents();
    void OnShowXYValues();
    void OnShowAxes();
    void OnBackgroundColorPicker();
    void OnSelchangeBackgroundColorCombo();
    void OnPoint();
    void OnVector1();
    void OnVector2();
    void OnVector3();
    bool OnOK() override;
    void OnHelp() override;

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    // Null until a record is set. The defaulted destructor does not delete it, so the record must
    // outlive the dialog.
    SGUIAnimatedMeterDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vSpaceGroup;

private:
    // The four range ends in the order hmin, hmax, vmin, vmax.
    struct SRange
    {
        GControlID nField;
        // Flag and value are pointers, so a write through an SRange changes the original and not a
        // copy.
        bool* pFlag;
        double* pValue;
    };
    // The index runs from 0 to 3, so 2 means vmin. The method is const, yet the caller can still
    // write through the pointers it gets.
    SRange Range(std::size_t nEnd) const;
    void OnRange(std::size_t nEnd);
    void OnSpace(bool bSymmetric);
    // GAnimatedVectorDlg::Initialize accepts 1, 2 or 3, so a vector number meant for it counts
    // from 1, unlike the range index, which counts from 0.
    void OnVector(unsigned long nVector);
    bool Refuse(const wchar_t* pKey, GControlID nFocus);
    // The ranges as the dialog opened: an emptied field gives them back.
    bool m_bOpenedFlags[4] = {};
    // Runs parallel to the flags above: index 1 is hmax in both arrays, so the two must be filled
    // and read with the same index.
    double m_fOpenedValues[4] = {};
};
