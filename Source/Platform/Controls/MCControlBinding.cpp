/*
 * Connects a text field and two value controls to one GXControlBinding. The binding creates the
 * router with itself as host; each control event then calls a router method, which forwards it
 * while the host pointer is set. Destroying the router disconnects the handlers.
 */
#include "Platform/Controls/MCControlBinding.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GXControlBinding.h"
#include "Platform/Controls/GFindView.h"

namespace
{
GControlPeer* FindBoundView(GControlHost* pDialog, GControlID nID)
{
    // ID 0 stands for a control the binding does not have; skipping FindView avoids logging it as
    // not found.
    return nID != 0 ? FindView(pDialog, nID) : nullptr;
}
} // namespace

MCControlBinding::MCControlBinding(GControlPeer* pTextField, GControlPeer* pFirstControl,
                                   GControlPeer* pSecondControl, GXControlBinding* pHostBinding)
    : c1(pFirstControl), c2(pSecondControl), c3(pTextField), hostBinding(pHostBinding)
{
    if (c3 != nullptr)
    {
        // The handlers capture a raw this, so they must be disconnected before this object goes.
        c3->ConnectTextChanged([this] { controlTextDidChange(); });
        c3->ConnectEditingEnded([this] { controlTextDidEndEditing(); });
    }
    if (c1 != nullptr)
        c1->ConnectAction([this] { c1Action(); });
    if (c2 != nullptr)
        c2->ConnectAction([this] { c2Action(); });
}

MCControlBinding::~MCControlBinding()
{
    // Cleared first, so an event raised while the handlers are being removed is dropped by the
    // null checks in the event methods.
    hostBinding = nullptr;
    // The controls are held as raw pointers and are used here, so they must still exist when the
    // router is destroyed.
    if (c3 != nullptr)
    {
        c3->ConnectTextChanged(nullptr);
        c3->ConnectEditingEnded(nullptr);
    }
    if (c1 != nullptr)
        c1->ConnectAction(nullptr);
    if (c2 != nullptr)
        c2->ConnectAction(nullptr);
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
