#include "Platform/Controls/MCControlBinding.h"

#include "Dialogs/GControlPeer.h"
#include "Dialogs/GXControlBinding.h"
#include "Platform/Controls/GFindView.h"

namespace
{
GControlPeer* FindBoundView(GControlHost* pDialog, GControlID nID)
{
    return nID != 0 ? FindView(pDialog, nID) : nullptr;
}
} // namespace

MCControlBinding::MCControlBinding(GControlPeer* pTextField, GControlPeer* pFirstControl,
                                   GControlPeer* pSecondControl, GXControlBinding* pHostBinding)
    : c1(pFirstControl), c2(pSecondControl), c3(pTextField), hostBinding(pHostBinding)
{
    // The handlers reach the binding through its ID, so a control outliving this object calls nothing.
    const uint64_t nUID = pHostBinding->m_nUniqueID;
    auto Forward = [nUID](void (MCControlBinding::*pAction)())
    {
        return [nUID, pAction]
        {
            GXControlBinding* pBinding = GXControlBinding::GetBindingWithUID(nUID);
            if (pBinding != nullptr && pBinding->m_pPlatformMember != nullptr)
                (pBinding->m_pPlatformMember.get()->*pAction)();
        };
    };
    if (c3 != nullptr)
    {
        c3->ConnectTextChanged(Forward(&MCControlBinding::controlTextDidChange));
        c3->ConnectEditingEnded(Forward(&MCControlBinding::controlTextDidEndEditing));
    }
    if (c1 != nullptr)
        c1->ConnectAction(Forward(&MCControlBinding::c1Action));
    if (c2 != nullptr)
        c2->ConnectAction(Forward(&MCControlBinding::c2Action));
}

MCControlBinding::~MCControlBinding()
{
    hostBinding = nullptr;
}

void MCControlBinding::c1Action()
{
    if (hostBinding != nullptr)
        hostBinding->OnStepper();
}

void MCControlBinding::c2Action()
{
    if (hostBinding != nullptr)
        hostBinding->OnSlider();
}

void MCControlBinding::controlTextDidChange()
{
    if (hostBinding != nullptr)
        hostBinding->OnEditChange();
}

void MCControlBinding::controlTextDidEndEditing()
{
    if (hostBinding != nullptr)
        hostBinding->OnEditDidEnd();
}

void GXControlBinding::OSCreatePlatformMember()
{
    m_pPlatformMember = std::make_unique<MCControlBinding>(FindBoundView(m_pDialog, m_nTextFieldID),
                                                           FindBoundView(m_pDialog, m_nStepperID),
                                                           FindBoundView(m_pDialog, m_nSliderID), this);
}

void GXControlBinding::OSDestroyPlatformMember()
{
    m_pPlatformMember.reset();
}
