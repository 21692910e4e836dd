#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

class GColumn;
class GUIGraph2D;
struct SGUIHelperDataInterpCalcDlgOptions;

inline const GControlID IDC_INTERPCALC_CURVE_FIT = ControlIDForOutlet("mInterpcalcCurveFit");
inline const GControlID IDC_INTERPCALC_COLUMN_NAMEY = ControlIDForOutlet("mInterpcalcColumnNameY");
inline const GControlID IDC_INTERPCALC_VALUEY = ControlIDForOutlet("mInterpcalcValueY");
inline const GControlID IDC_INTERPCALC_COLUMN_UNITSY = ControlIDForOutlet("mInterpcalcColumnUnitsY");
inline const GControlID IDC_INTERPCALC_COLUMN_NAMEX = ControlIDForOutlet("mInterpcalcColumnNameX");
inline const GControlID IDC_INTERPCALC_VALUEX = ControlIDForOutlet("mInterpcalcValueX");
inline const GControlID IDC_INTERPCALC_COLUMN_UNITSX = ControlIDForOutlet("mInterpcalcColumnUnitsX");
inline const GControlID IDC_INTERPCALC_APPEARANCE_BN = ControlIDForOutlet("mInterpcalcAppearanceButton");

// The interpolation calculator: one of the graph's fits, and a value typed for either axis with the
// other computed through the fit as the user types.
class GHelperInterpCalcOptionsDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPage = 22;

    void Initialize(GControlHost* pDialog, SGUIHelperDataInterpCalcDlgOptions* pRecord);
    void OnCurveFit();
    void OnValueY();
    void OnValueX();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

    // The Y column (the chosen fit's data) and the X column (the graph's base for it); 0 for none.
    uint64_t GetTraceID() const;
    uint64_t GetBaseID() const;
    double GetRealValueFromYControl() const;
    double GetRealValueFromXControl() const;
    // The text in the form of the column: a time of day for a time-of-day column, else a number.
    static double ColumnValueFromString(const cppstring& sText, const GColumn* pColumn);

    SGUIHelperDataInterpCalcDlgOptions* m_pRecord = nullptr;
    // The graph's fits, in the pop-up's order.
    std::vector<uint64_t> m_vFitIDs;
    bool m_bCalculateX = true;
    // Clear while the dialog writes a computed value, so that the write's own action does nothing.
    bool m_bCalculationGuard = true;

private:
    GUIGraph2D* Graph() const;
    uint64_t SelectedFitID() const;
    void ShowColumns();
};
