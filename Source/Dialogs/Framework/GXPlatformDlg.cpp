/*
 * Supplies the default insert-symbol pop-up handling for dialog logics, passing the controller and
 * the caller's IDs on to GDialogs.
 */
#include "Dialogs/Framework/GXPlatformDlg.h"

#include "Dialogs/Framework/GDialogs.h"

#include <climits>

GXPlatformDlg::~GXPlatformDlg()
{
    // The controller owns this object, so the pointer is dropped here and not deleted.
    m_pDialogController = nullptr;
}

void GXPlatformDlg::BuildInsertSymbolPopUp(unsigned long nPopupID, unsigned long nA, unsigned long nB,
                                           unsigned long nC)
{
    GDialogs::SetInsertSymbolStrings(m_pDialogController, nPopupID, nA, nB, nC);
}

void GXPlatformDlg::HandleInsertSymbolPopUp(unsigned long nTextID, unsigned long nSymbolIndex)
{
    // The pop-up's "no selection" arrives as all bits set.
    const int32_t nIndex = nSymbolIndex == ULONG_MAX ? -1 : static_cast<int32_t>(nSymbolIndex);
    GDialogs::HandleInsertSymbol(m_pDialogController, nTextID, nIndex);
}
