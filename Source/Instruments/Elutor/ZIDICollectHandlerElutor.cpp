/*
 * Ties a chromatograph run to the computer's collection: RUN goes to the instrument after the
 * inherited preparation, and STOP after the inherited stop. A flag set at the preparation links
 * the two, so a stop with no RUN before it sends nothing.
 */
#include "Instruments/Elutor/ZIDICollectHandlerElutor.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"

ZIDICollectHandlerElutor::ZIDICollectHandlerElutor(ZIDIElutorSource* pSource)
    : ZIDICollectHandlerHopper(pSource)
{
}

GElutorDevice* ZIDICollectHandlerElutor::ElutorDevice() const
{
    return dynamic_cast<GElutorDevice*>(Device());
}

int64_t ZIDICollectHandlerElutor::PrepareForStart()
{
    const int64_t nStatus = ZIDICollectHandlerHopper::PrepareForStart();
    GElutorDevice* pDevice = ElutorDevice();
    // Without a chromatograph an error of the base is passed on, and -1 takes the place of its
    // success.
    if (pDevice == nullptr)
        return nStatus != 0 ? nStatus : -1;
    const int64_t nRun = pDevice->WriteGCCommand(k_sElutorRunFromHandler);
    // Set before nRun is looked at, so a RUN that was reported as failed is still followed by a
    // STOP.
    m_bRunCommandSent = true;
    if (nStatus != 0)
        return nStatus;
    if (nRun == 0)
        return 0;
    GUtils::Trace(L"The chromatograph did not take RUN: " + std::to_wstring(nRun), __FILE__, __func__,
                  __LINE__);
    // The manager starts nothing after a preparation of -1, whatever the library said.
    return -1;
}

void ZIDICollectHandlerElutor::StopCollection()
{
    ZIDICollectHandlerHopper::StopCollection();
    GElutorDevice* pDevice = ElutorDevice();
    if (pDevice == nullptr || !m_bRunCommandSent)
        return;
    // Cleared before the write, so a STOP that fails is neither repeated nor reported again by a
    // later stop.
    m_bRunCommandSent = false;
    const int64_t nStop = pDevice->WriteGCCommand(k_sElutorStop);
    if (nStop == 0)
        return;
    GUtils::Trace(L"The chromatograph did not take STOP: " + std::to_wstring(nStop), __FILE__, __func__,
                  __LINE__);
    GUtils::MessageBox(
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STOP_FAILED"),
                                  L"%DEVICE%", m_pSource->GetDescription(false), cppstring(), cppstring()));
}
