/*
 * Adapts the base device to the motion detector: command exchanges run under one lock, raw reads
 * leave the arrival time alone, and raw values are scaled with an adjustable offset.
 */
#include "Transports/Hopper/GMonocleDevice.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

GMonocleDevice::GMonocleDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GHopperBaseDevice(kStdObjectTypeDeviceIOMonocle, pParent, pPortRef)
{
    if (!OSInitialize())
        GUtils::Trace(L"Error - GMonocleDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
}

int64_t GMonocleDevice::SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength,
                                              void* pResponse, uint32_t* pResponseLength, int32_t nTimeoutMs,
                                              bool* pExitFlag)
{
    // Held for the whole exchange, so no other holder of the device lock comes between command and
    // response; without the lock nothing is sent.
    if (!LockDevice(1))
        return -1;
    const int64_t nResult = GHopperBaseDevice::SendCmdAndGetResponse(nCmd, pParams, nParamLength, pResponse,
                                                                     pResponseLength, nTimeoutMs, pExitFlag);
    UnlockDevice();
    return nResult;
}

std::vector<int32_t> GMonocleDevice::ReadRawMeasurements(int32_t nMaxCount)
{
    return ReadRaw(nMaxCount, false);
}

double GMonocleDevice::ConvertToVoltage(int32_t nRaw, int32_t /*nProbeType*/, bool /*bCalibrated*/)
{
    // Looked up on the first conversion and then kept for the life of the process. With the
    // default, raw 1000000 becomes 1.0 + 0.027 = 1.027.
    static const double s_fAdjust = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_ADJUST", 0.027);
    return nRaw * 0.000001 + s_fAdjust;
}
