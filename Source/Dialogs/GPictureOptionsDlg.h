#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

class GControlHost;
struct SGUIQTPictureDlgOptions;

inline const GControlID IDC_QTPICTURE_FILENAME = ControlIDForOutlet("mFilenameStatic");
inline const GControlID IDC_QTPICTURE_CHECK_RESTORE_VERTICAL = ControlIDForOutlet("mRestoreVerticalCheckbox");
inline const GControlID IDC_QTPICTURE_RADIO_NO_ANALYSIS = ControlIDForOutlet("mNoAnalysisRadio");
inline const GControlID IDC_QTPICTURE_RADIO_STD_ANALYSIS = ControlIDForOutlet("mStdAnalysisRadio");
inline const GControlID IDC_QTPICTURE_RADIO_GEL_ANALYSIS = ControlIDForOutlet("mGelAnalysisRadio");
// The browse button has no ID of its own; its action is OnBrowseForFile.
inline const GControlID IDC_QTPICTURE_BROWSE_BUTTON = ControlIDForOutlet("mBrowseForFileButton");

// The options of one or several pictures: the file, the kind of analysis done on it (fixed once chosen)
// and a one-off request to undo the analysis's rotation.
class GPictureOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUIQTPictureDlgOptions* pRecord);
    void OnNoAnalysis();
    void OnStdAnalysis();
    void OnGelAnalysis();
    void OnBrowseForFile();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

private:
    bool IsChecked(GControlID nID) const;
    SGUIQTPictureDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vAnalysisGroup;
};
