#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SLaunchGoogleMaps;

// The web map of GPS data before it is written: latitude and longitude columns, markers and what they
// show, each point's annotation seven rows at a time, and the track line in one colour or coloured by a
// column over an automatic or typed scale.
class GLaunchGoogleMapsDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kRows = 7;
    static constexpr int32_t kHelpPage = 143;

    GLaunchGoogleMapsDlg();
    void Initialize(GControlHost* pDialog, SLaunchGoogleMaps* pRecord);
    void SetDrawLineMinMax();
    void OnMarkerOptions();
    void EnableControls();
    void ResetControls();
    void OnDrawLineAutoscale();
    void OnDrawLineManualScale();
    void OnSingleColor(bool bSingle);
    void Refresh();
    void OnScroll();
    void OnPoints(std::size_t nRow);
    void OnAnnotation();
    void GetColumnIDsFromControls();
    void OnDrawLineColorPicker();
    void OnDrawLineColorCombo();
    bool OnOK() override;
    void OnHelp() override;

    SLaunchGoogleMaps* m_pRecord = nullptr;
    std::vector<cppstring> m_vPointTexts;
    std::vector<GControlID> m_vPointIDs;
    std::vector<cppstring> m_vAllColumnNames;
    std::vector<cppstring> m_vNumericColumnNames;
    std::size_t m_nScrollOffset = 0;
    std::size_t m_nSelectedPoint = 0;
};

class GLaunchGoogleMapsDlgHost : public GModalDialogLogic
{
public:
    GLaunchGoogleMapsDlgHost(GControlHost* pWindow, SLaunchGoogleMaps* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GLaunchGoogleMapsDlg m_Dialog;
};
