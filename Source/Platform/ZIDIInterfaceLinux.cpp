#include "Collection/ZIDIInterface.h"

#include "Platform/Controls/GHeadlessControlStore.h"

ZIDIInterface::~ZIDIInterface()
{
    OSDestroy();
}

GControlHost* ZIDIInterface::OSControlHost()
{
    // The sensor-setup windows have no layouts of their own yet: their controls live in memory.
    if (!m_pWindowlessControls)
    {
        m_pWindowlessControls = std::make_shared<GHeadlessControlStore>();
        m_pWindowlessControls->Add("mIDC_IDENTIFY", EControlKind::kPushButton);
        m_pWindowlessControls->Add("mIDC_UPDATE_FIRMWARE", EControlKind::kPushButton);
    }
    return m_pWindowlessControls.get();
}
