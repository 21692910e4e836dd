/*
 * Shows the options of a picture in a dialog and stores the user's choices in the caller's record
 * on OK. Initialize copies the record into the controls. The radio handlers and the browse handler
 * change only the controls, so the record keeps its old values until OnOK reads the controls back.
 * OnControlAction picks the handler from the name of the outlet that was used.
 */
#include "Dialogs/GPictureOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Video/GUIQuickTime.h"
#include "Video/SGUIQTPictureDlgOptions.h"

namespace
{
constexpr int32_t kPictureOptionsHelpPage = 63;
}

void GPictureOptionsDlg::Initialize(GControlHost* pDialog, SGUIQTPictureDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GPictureOptionsDlg", "Initialize",
                           __LINE__, L"");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The order matters: a button's position less one is its kind of analysis.
    m_vAnalysisGroup = {IDC_QTPICTURE_RADIO_NO_ANALYSIS, IDC_QTPICTURE_RADIO_STD_ANALYSIS,
                        IDC_QTPICTURE_RADIO_GEL_ANALYSIS};
    if (pRecord == nullptr)
        return;
    GDialogs::OSSetDialogTitle(pDialog, QBXResourceStrings::StringValueForKey(L"IDSX_ONQTPICTUREOPTIONS"));
    GDialogs::OSSetControlText(pDialog, IDC_QTPICTURE_FILENAME, pRecord->m_sFileName);
    // The record's m_bRestoreVertical is not loaded into the box; it only travels outward, in
    // OnOK.
    GDialogs::OSShowControl(pDialog, IDC_QTPICTURE_CHECK_RESTORE_VERTICAL, pRecord->m_bHasVideoAnalysis);
    // Kind -1 checks button 0, kind 0 button 1 and kind 1 button 2. The index is made signed
    // before the subtraction so that it can reach -1.
    for (std::size_t i = 0; i < m_vAnalysisGroup.size(); ++i)
        GDialogs::OSSetButtonValue(pDialog, m_vAnalysisGroup[i],
                                   int32_t(i) - 1 == pRecord->m_nVideoAnalysisKind);
    // The disabled buttons are still read by OnOK, so a kind of 1 comes back as 1.
    if (pRecord->m_nVideoAnalysisKind != -1)
        for (GControlID nID : m_vAnalysisGroup)
            GDialogs::OSEnableControl(pDialog, nID, false);
}

void GPictureOptionsDlg::OnNoAnalysis()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vAnalysisGroup, IDC_QTPICTURE_RADIO_NO_ANALYSIS);
}

void GPictureOptionsDlg::OnStdAnalysis()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vAnalysisGroup, IDC_QTPICTURE_RADIO_STD_ANALYSIS);
}

void GPictureOptionsDlg::OnGelAnalysis()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vAnalysisGroup, IDC_QTPICTURE_RADIO_GEL_ANALYSIS);
}

void GPictureOptionsDlg::OnBrowseForFile()
{
    GFileRef file;
    if (GUIQuickTime::OSUserSelectImageFile(&file))
        GDialogs::OSSetControlText(m_pDialogController, IDC_QTPICTURE_FILENAME, file.GetFilePath());
}

bool GPictureOptionsDlg::IsChecked(GControlID nID) const
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

bool GPictureOptionsDlg::OnOK()
{
    GDialogs::OSGetControlText(m_pDialogController, IDC_QTPICTURE_FILENAME, &m_pRecord->m_sFileName);
    m_pRecord->m_bRestoreVertical = IsChecked(IDC_QTPICTURE_CHECK_RESTORE_VERTICAL);
    // There is no branch for the no-analysis button: the kind then keeps its value, which is -1
    // whenever Initialize left the buttons enabled.
    if (IsChecked(IDC_QTPICTURE_RADIO_STD_ANALYSIS))
        m_pRecord->m_nVideoAnalysisKind = 0;
    else if (IsChecked(IDC_QTPICTURE_RADIO_GEL_ANALYSIS))
        m_pRecord->m_nVideoAnalysisKind = 1;
    return true;
}

void GPictureOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kPictureOptionsHelpPage));
}

void GPictureOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_QTPICTURE_RADIO_NO_ANALYSIS))
        OnNoAnalysis();
    else if (IsOutlet(sOutlet, IDC_QTPICTURE_RADIO_STD_ANALYSIS))
        OnStdAnalysis();
    else if (IsOutlet(sOutlet, IDC_QTPICTURE_RADIO_GEL_ANALYSIS))
        OnGelAnalysis();
    else if (IsOutlet(sOutlet, IDC_QTPICTURE_BROWSE_BUTTON))
        OnBrowseForFile();
}
