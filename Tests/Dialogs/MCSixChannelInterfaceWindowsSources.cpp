// The sources' settings the six-channel window tests change, kept apart from their GTK code.
#include "Acquisition/ZIDIBrain.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include <cstdint>

bool SetOlderInterfaceWaveform(uint64_t nSourceID, int32_t nWaveform)
{
    auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(ZIDIBrain::GetSourceByID(nSourceID, false));
    if (pSource == nullptr)
        return false;
    pSource->m_AnalogOut.m_nWaveform = nWaveform;
    return true;
}

#include "Handheld/GFunctionGeneratorWindow.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Platform/Interfaces/MCFunctionGenController.h"

// The handheld source's signal generator window, made when asked, shown in the mode (1 the generator,
// 2 the amplifier, 0 neither); its controller, null without a window.
MCFunctionGenController* ShowGenerator(uint64_t nSourceID, int32_t nMode)
{
    auto* pSource = dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(nSourceID, false));
    GFunctionGeneratorWindow* pWindow = pSource != nullptr ? pSource->TPGetFGenWindow(true) : nullptr;
    if (pWindow == nullptr)
        return nullptr;
    pWindow->OSChangeMode(static_cast<EFGenWindowMode>(nMode));
    return pWindow->Controller();
}
