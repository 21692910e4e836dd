#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUIGraphFFTOptions;

// The options of one or several FFT graphs: title and colours, legend and peak frequency, the
// transform's options and region, the base column and the columns to transform, and the frequency and
// amplitude axes with limits kept per scale (shown and read plainly).
class GGraphFFTOptionsDlg : public GXPlatformDlg
{
public:
    GGraphFFTOptionsDlg() = default;
    ~GGraphFFTOptionsDlg() override = default;

    void Initialize(GControlHost* pDialog, SGUIGraphFFTOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    void OnGraphTitle();
    void OnTitleColorCombo();
    void OnMajorTickColorCombo();
    void OnMinorTickColorCombo();
    void OnTitleColorPicker();
    void OnMajorTickColorPicker();
    void OnMinorTickColorPicker();
    void OnShowLegend();
    void OnPeakFrequency();
    void OnHighPassFilter();
    void OnWindow();
    void OnSelectedRegion();
    void SetDataBrowser();
    void EnablePeakFrequency();
    void EnableFrequencyAxisMinMax();
    void EnableFFTAxisMinMax();
    void OnFrequencyLogAxis();
    void OnFFTLogAxis();
    void OnFrequencyAxisMin();
    void OnFrequencyAxisMax();
    void OnFFTAxisMin();
    void OnFFTAxisMax();
    // True accepts; a refusal has told the user why and put the focus on the control to mend.
    bool ValidateGraphFFTOptions();

    // Runs the handler of the control's outlet.
    void OnControlAction(const std::string& sOutlet);

    SGUIGraphFFTOptions* m_pRecord = nullptr;
    std::vector<cppstring> m_vBaseNames;
    double m_fFFTLinearMin = 0.0;
    double m_fFFTLinearMax = 0.0;
    double m_fFFTLogMin = 0.0;
    double m_fFFTLogMax = 0.0;
    double m_fFrequencyLinearMin = 0.0;
    double m_fFrequencyLinearMax = 0.0;
    double m_fFrequencyLogMin = 0.0;
    double m_fFrequencyLogMax = 0.0;

private:
    std::vector<uint64_t> ListedDataSets(bool bLeaveOutHistograms) const;
    bool Refuse(const wchar_t* pKey, GControlID nFocus);
    bool CheckRegion();
    bool FinalCheck();
};

class GGraphFFTOptionsDlgHost : public GModalDialogLogic
{
public:
    GGraphFFTOptionsDlgHost(GControlHost* pWindow, SGUIGraphFFTOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override { m_Dialog.OnControlAction(sOutlet); }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GGraphFFTOptionsDlg m_Dialog;
};
