// The curve-fit helper's platform half: its context menu, and the names the fit dialog's equation shows.
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/Views/MCView.h"

bool GUIHelperDataCurveFit::OSIsOKInDialog(const cppstring& sName)
{
    // The dialog's equation has room for a one-letter variable only.
    return sName.size() == 1;
}

SXContextMenu* GUIHelperDataCurveFit::OS_XGetContextualMenuPtr()
{
    const GFunctionModel* pModel = GetFunctionModelPtrFromID(m_nFitModelID);
    if (pModel == nullptr || m_pView == nullptr)
        return nullptr;
    const cppstring sName = QBXResourceStrings::StringValueForKey(
        pModel->m_eFunctionType == kFunctionTypeLinear ? L"IDSX_RMB_HELPER_LINEARFIT"
                                                       : L"IDSX_RMB_HELPER_CURVEFIT");
    // Before the menu file is read there is nothing to hold the description against.
    GUtils::AssertPreamble(!GShellServices::Get().IsContextMenuMissing(sName), __FILE__,
                           "GUIHelperDataCurveFit::OS_XGetContextualMenuPtr", __LINE__, cppstring());
    m_pView->m_ContextMenu.m_sDescription = sName;
    return &m_pView->m_ContextMenu;
}

void GUIHelperDataCurveFit::OS_SetupContextualMenu()
{
    if (auto* pView = dynamic_cast<MCView*>(m_pView))
        pView->setContextualMenu();
}
