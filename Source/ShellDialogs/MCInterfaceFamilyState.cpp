/*
 * Looks a source up by its ID on each call and copies what the windows need into a small struct,
 * so no source pointer outlives a call here. Both snapshot functions go through SourceFor and
 * start from the struct's defaults, which is what a missing source returns. The firmware request
 * is different: it goes out as a message carrying the ID, without a lookup first.
 */
#include "ShellDialogs/MCInterfaceFamilyState.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

namespace MCInterfaceFamilyState
{
namespace
{
// The application object is tested before DevUZABrain is called; either one missing gives null,
// which the callers treat like an unknown source.
ZIDISource* SourceFor(uint64_t nSourceID)
{
    if (GetAppBrain() == nullptr || DevUZABrain(false) == nullptr)
        return nullptr;
    return ZIDIBrain::GetSourceByID(nSourceID, false);
}
} // namespace

SOlderInterface OlderInterface(uint64_t nSourceID)
{
    SOlderInterface state;
    if (const auto* pSource = dynamic_cast<const ZIDIBenchlinkSource*>(SourceFor(nSourceID)))
    {
        state.m_bIsOlderInterface = true;
        state.m_bEnhancedTiming = pSource->m_bEnhancedTiming;
        state.m_nWaveform = pSource->m_AnalogOut.m_nWaveform;
    }
    return state;
}

SHandheld Handheld(uint64_t nSourceID)
{
    SHandheld state;
    ZIDISource* pSource = SourceFor(nSourceID);
    if (pSource == nullptr)
        return state;
    state.m_nObjectType = static_cast<int32_t>(GStdObject::GetStdObjectType(pSource->GetID()));
    state.m_bIsTrekpadSource = dynamic_cast<ZIDITrekpadSource*>(pSource) != nullptr;
    if (state.m_bIsTrekpadSource)
        state.m_sHBIOVersion = ZIDITrekpadBaseSource::GetHBIOVersionString();
    return state;
}

bool IsAnalogChannelIndex(int32_t nChannel)
{
    return nChannel >= 1 && nChannel <= 4;
}

void UpdateFirmware(uint64_t nSourceID)
{
    uint64_t nID = nSourceID;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kUpdateSourceFirmware, &nID);
}
} // namespace MCInterfaceFamilyState
