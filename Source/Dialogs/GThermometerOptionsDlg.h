#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUIThermometerDlgOptions;

// The options of one or several thermometers: the column and its units, hiding its name, a linear or
// logarithmic scale and its range, and a second axis in degrees Fahrenheit or Celsius. Each scale keeps
// the range last shown in it; a range typed into a field the thermometers left empty applies on OK.
class GThermometerOptionsDlg : public GXPlatformDlg
{
public:
    GThermometerOptionsDlg() = default;
    ~GThermometerOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIThermometerDlgOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void OnColumnName();
    void OnHideColumnName();
    void OnLog();
    void OnEditMin();
    void OnEditMax();
    void OnSecondAxisF();
    void OnSecondAxisC();
    void OnSecondAxisNone();

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIThermometerDlgOptions* m_pRecord = nullptr;
    // Fahrenheit, Celsius, none.
    std::vector<GControlID> m_vSecondAxisGroup;
    double m_fLinearMin = 0.0;
    double m_fLinearMax = 0.0;
    double m_fLogMin = 0.0;
    double m_fLogMax = 0.0;
    // Which scale the fields show.
    bool m_bShowsLog = false;

private:
    void ShowUnits(const cppstring& sUnits);
    bool Refuse(const wchar_t* pKey, GControlID nFocus);
    bool CheckRange();
};
