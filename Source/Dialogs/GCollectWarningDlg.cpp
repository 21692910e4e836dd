/*
 * Turns a press of one of three buttons into a choice in the caller's record and ends the dialog.
 * Initialize keeps the record and enables the append button only when the record offers it.
 * OnControlAction writes the choice and notes the end, which EndedByAction then reports.
 */
#include "Dialogs/GCollectWarningDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCollectWarning.h"

#include <cstring>

namespace
{
// The choices of the three buttons.
constexpr int32_t kChoiceStore = 0;
constexpr int32_t kChoiceErase = 1;
constexpr int32_t kChoiceAppend = 2;
} // namespace

void GCollectWarningDlg::Initialize(GControlHost* pDialog, SCollectWarning* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    GDialogs::OSEnableControl(pDialog, IDC_COLLECT_WARNING_APPEND,
                              pRecord != nullptr && pRecord->m_bOfferAppend);
}

void GCollectWarningDlgHost::OnControlAction(const std::string& sOutlet)
{
    const std::pair<GControlID, int32_t> vButtons[] = {
        {IDC_COLLECT_WARNING_STORE, kChoiceStore},
        {IDC_COLLECT_WARNING_CONTINUE, kChoiceErase},
        {IDC_COLLECT_WARNING_APPEND, kChoiceAppend},
    };
    for (const auto& [nID, nChoice] : vButtons)
    {
        if (!IsOutlet(sOutlet, nID))
            continue;
        // A disabled button cannot be pressed.
        bool bEnabled = true;
        GDialogs::OSIsControlEnabled(m_Dialog.m_pDialogController, nID, &bEnabled);
        // Without a record there is nowhere to put the choice, so the press is ignored and the
        // dialog stays open.
        if (!bEnabled || m_Dialog.m_pRecord == nullptr)
            return;
        m_Dialog.m_pRecord->m_nChoice = nChoice;
        m_bEnded = m_Dialog.OnOK();
    }
}

bool GCollectWarningDlgHost::EndedByAction(long* pResult) const
{
    // pResult is optional, and it is written only once a button has ended the dialog.
    if (m_bEnded && pResult != nullptr)
        *pResult = 1;
    return m_bEnded;
}
