/*
 * Carries one number, the limit on stored spectra, between the collection record and its page, and
 * shows the mode list and the devices' messages beside it. Initialize stores both pointers and
 * fills the page at once, so the record must not be null.
 */
#include "Dialogs/GDataCollectFullSpectrumPanel.h"

#include "Base/GTextUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectPanels.h"
#include "Dialogs/GDataCollectionOutlets.h"

void GDataCollectFullSpectrumPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SetControls();
}

void GDataCollectFullSpectrumPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    GDataCollectPanels::SetModePopup(D, IDC_PAGE4_COLLECTION_MODE_COMBO,
                                     L"IDSX_DATA_COLLECT_MODE_FULL_SPECTRUM");
    GDialogs::OSSetControlText(
        D, IDC_FULL_SPECTRUM_COLLECT_INFO_ST,
        GDataCollectPanels::GetDeviceMessages(*m_pRecord, kUserCollectModeFullSpectrum));
    GDialogs::OSSetControlText(D, IDC_FULL_SPECTRUM_COLLECT_STORE_MAX,
                               GTextUtils::Size_tToCPPString(m_pRecord->m_nStoreLatestMax));
}

void GDataCollectFullSpectrumPanel::OnStoreMax()
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_FULL_SPECTRUM_COLLECT_STORE_MAX, &bFocused);
    // Only a focused field is checked, so text set by SetControls does not pass through the typing
    // check.
    if (bFocused)
        GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_FULL_SPECTRUM_COLLECT_STORE_MAX,
                                                kValidateWholeNumber, nullptr, false, false);
}

void GDataCollectFullSpectrumPanel::GetControls()
{
    const int64_t nMax = GDialogs::GetDigitsNumber(m_pDialogController, IDC_FULL_SPECTRUM_COLLECT_STORE_MAX);
    // Zero and negative results are stored as 0; cast directly, a negative one would become a huge
    // count.
    m_pRecord->m_nStoreLatestMax = nMax > 0 ? static_cast<uint64_t>(nMax) : 0;
}
