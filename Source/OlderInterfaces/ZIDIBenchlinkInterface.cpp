#include "OlderInterfaces/ZIDIBenchlinkInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

ZIDIBenchlinkInterface::ZIDIBenchlinkInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
    OSAddControls();
    OSUpdateControls();
}

int64_t ZIDIBenchlinkInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kUpdateSensorDisplays)
    {
        OSUpdateSensorDisplays();
        OSUpdateControls();
        return 0;
    }
    return ZIDIInterface::Message(eMessage, pData);
}

void ZIDIBenchlinkInterface::OnEnhancedTimingCheckbox()
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(OSControlHost(), ControlIDForOutlet(kEnhancedTimingOutlet), &bOn);
    OnEnhancedTiming(bOn);
}

void ZIDIBenchlinkInterface::OnEnhancedTiming(bool bOn)
{
    if (auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false)))
        pSource->m_bEnhancedTiming = bOn;
}

void ZIDIBenchlinkInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
