/*
 * Ends a chooser on OK or Cancel: the client is told, then deleted and nulled, so a repeated OK or
 * Cancel finds nobody to tell.
 */
#include "Dialogs/Framework/QBXSimpleChooserUI.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <utility>

QBXSimpleChooserUI::QBXSimpleChooserUI()
    : m_sOkayButtonTitle(QBXResourceStrings::StringValueForKey(L"IDSX_OK")),
      m_sCancelButtonTitle(QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL"))
{
}

QBXSimpleChooserUI::~QBXSimpleChooserUI()
{
    ClearDelegate();
}

void QBXSimpleChooserUI::SetClient(QBXSimpleChooserUIClientProtocol* pClient)
{
    // Setting the present client again must not delete it. Otherwise the new pointer is stored
    // before the old client's destructor runs.
    if (pClient != m_pClient)
        delete std::exchange(m_pClient, pClient);
}

void QBXSimpleChooserUI::OnOkay()
{
    // The rows are read before the dismissal, so the answer does not depend on the table outliving
    // the sheet.
    const std::vector<size_t> vRows = PlatformGetSelectedRowIndices();
    PlatformDismiss();
    if (m_pClient == nullptr)
        return;
    if (!vRows.empty())
        m_pClient->UserSelectedRows(this, vRows);
    ClearDelegate();
}

void QBXSimpleChooserUI::OnCancel()
{
    if (m_pClient != nullptr)
    {
        m_pClient->UserCanceled(this);
        ClearDelegate();
    }
    PlatformDismiss();
}

void QBXSimpleChooserUI::OnHelp()
{
    if (m_pClient == nullptr)
        return;
    const EHelpPage ePage = m_pClient->HelpPage();
    GUtils::AssertPreamble(ePage != 0, __FILE__, __func__, __LINE__, L"OnHelp");
    if (ePage != 0)
        GHelp::OSDisplayHTMLHelpPage(ePage);
}

void QBXSimpleChooserUI::ClearDelegate()
{
    delete std::exchange(m_pClient, nullptr);
}
