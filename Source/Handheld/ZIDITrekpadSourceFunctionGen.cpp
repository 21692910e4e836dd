// The full-size unit's two-channel signal generator: the channel records, the play commands and the window
// that drives them.
#include "Handheld/ZIDITrekpadSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Handheld/GTrekpadDevice.h"

namespace
{
// These command bytes go to FGenCommand. Set and get carry data, while the four play commands
// travel with no parameters and expect no reply.
constexpr uint8_t kCmdSetParams = 64;
constexpr uint8_t kCmdGetParams = 65;
constexpr uint8_t kCmdStart = 66;
constexpr uint8_t kCmdPause = 67;
constexpr uint8_t kCmdResume = 68;
constexpr uint8_t kCmdStop = 69;
// Serves as both the length sent by a set and the reply room offered by a get, so both follow the
// record if its size changes.
constexpr int32_t kRecordBytes = sizeof(tagHBIOSetFgenChannelParams);
constexpr uint8_t kRepairedGain = 5;
constexpr double kRepairedFrequency = 440.0;

void Trace(const cppstring& sText)
{
    GUtils::Trace(sText, "Source/ZIDITrekpadSource", "FunctionGenerator", __LINE__);
}

// A unit's own status (1 to 255): it answered, and refused. The layer's failures are negative.
bool IsUnitsAnswer(int32_t nStatus)
{
    // Zero is success and so is not counted here: 1 and 255 give true, while 0, 256 and -1 give
    // false.
    return nStatus > 0 && nStatus < 256;
}
} // namespace

// The minimum version comes from the string resources and is inclusive: a unit at exactly that
// version qualifies.
bool ZIDITrekpadSource::TPSupportsFunctionGenerator()
{
    const GVersion required(QBXResourceStrings::StringValueForKey(L"IDSX_TP_FGEN_MIN_VERSION"));
    return m_SystemVersion == required || m_SystemVersion > required;
}

// Sends one command under the function generator lock and returns zero, the unit's status or a
// negative layer error. pName is used only in the trace. On entry *pReplyBytes must hold the room
// in pReply; afterwards it holds the length received.
int32_t ZIDITrekpadSource::FGenCommand(const wchar_t* pName, uint8_t nCmd, const uint8_t* pParams,
                                       int32_t nParamBytes, uint8_t* pReply, int32_t* pReplyBytes)
{
    GTrekpadDevice* pDevice = GetTrekpadDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No handheld device"))
        return kHBIOErrorNotAvailable;
    if (!pDevice->LockFuncGenDevice(1))
    {
        Trace(L"*** Could not acquire lock on fgen handle (" + cppstring(pName) + L")");
        return kHBIOErrorLock;
    }
    // Stands in when the caller passes no length, so the play commands offer zero bytes of reply
    // room.
    int32_t nNoReply = 0;
    const int32_t nStatus = HBIO_Device_SendCmdAndGetResponse(
        GetHBIOFuncGenDeviceHandle(false), nCmd, pParams, nParamBytes, pReply,
        pReplyBytes != nullptr ? pReplyBytes : &nNoReply, static_cast<int32_t>(kFGenTimeoutMs));
    // The lock is released before the status is looked at, so success and failure both free it. A
    // return added between lock and unlock would leave it held.
    pDevice->UnlockFuncGenDevice();
    return nStatus;
}

void ZIDITrekpadSource::FGenFailed(const wchar_t* pName)
{
    // Callers test the port before sending, but it is tested again here: if it is gone by now, the
    // failure is neither traced nor handled.
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return;
    Trace(L"*** Could not send command (" + cppstring(pName) + L"). Device communication failed.");
    HandleTroubleCommunicating();
}

// Shared path of the four play commands. The play state moves to eTarget before the command is
// sent, and nothing here moves it back on failure.
bool ZIDITrekpadSource::FGenPlay(EFGenPlayState eTarget, uint8_t nCmd, const wchar_t* pName)
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    // The result is not needed, because FGenCommand repeats the device test and returns
    // kHBIOErrorNotAvailable.
    GUtils::AssertPreamble(GetTrekpadDevice() != nullptr, __FILE__, __func__, __LINE__,
                           L"No handheld device");
    m_FGenPlayState.ChangeState(eTarget);
    if (FGenCommand(pName, nCmd, nullptr, 0, nullptr, nullptr) == 0)
        return true;
    FGenFailed(pName);
    return false;
}

bool ZIDITrekpadSource::TPFGenStart()
{
    return FGenPlay(kFGenPlayStatePlaying, kCmdStart, L"fgen-start");
}

bool ZIDITrekpadSource::TPFGenPause()
{
    return FGenPlay(kFGenPlayStatePaused, kCmdPause, L"fgen-pause");
}

// Has the same target state as a start; only the command byte tells the unit to carry on instead.
bool ZIDITrekpadSource::TPFGenResume()
{
    return FGenPlay(kFGenPlayStatePlaying, kCmdResume, L"fgen-resume");
}

bool ZIDITrekpadSource::TPFGenStop()
{
    return FGenPlay(kFGenPlayStateStopped, kCmdStop, L"fgen-stop");
}

bool ZIDITrekpadSource::TPFGenSetParams(const SFuncGenParams& params, unsigned long nChannel, bool bSendPhase)
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    GUtils::AssertPreamble(GetTrekpadDevice() != nullptr, __FILE__, __func__, __LINE__,
                           L"No handheld device");
    // The caller's record is const, so the phase is replaced in a copy. Without bSendPhase the
    // marker kPhaseUnchanged goes out in place of the caller's phase.
    SFuncGenParams sent = params;
    if (!bSendPhase)
        sent.phase = SFuncGenParams::kPhaseUnchanged;
    tagHBIOSetFgenChannelParams record{};
    sent.ConvertTo(&record);
    // Byte 0 carries the channel and is written after ConvertTo, so nothing the conversion stores
    // there can replace it. Only the low eight bits survive: 256 would go out as 0.
    record.m_Bytes[0] = static_cast<uint8_t>(nChannel);
    uint8_t reply[1] = {};
    int32_t nReply = sizeof reply;
    const int32_t nStatus =
        FGenCommand(L"fgen-set-params", kCmdSetParams, record.m_Bytes, kRecordBytes, reply, &nReply);
    if (nStatus == 0)
        return true;
    // A refusal shows that the link works, so it is traced without the communication trouble
    // handling. A status of 3 ends here, while a negative one goes on to FGenFailed.
    if (IsUnitsAnswer(nStatus))
    {
        Trace(L"*** fgen-set-params channel=" + GTextUtils::LongToCPPString(static_cast<int64_t>(nChannel)) +
              L", err-resp=" + GTextUtils::LongToCPPString(nStatus) + L" (refused)");
        return false;
    }
    FGenFailed(L"fgen-set-params");
    return false;
}

bool ZIDITrekpadSource::TPFGenGetParams(SFuncGenParams* pParams, unsigned long nChannel)
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    GUtils::AssertPreamble(GetTrekpadDevice() != nullptr && pParams != nullptr, __FILE__, __func__, __LINE__,
                           L"No handheld device or record");
    const uint8_t channel[1] = {static_cast<uint8_t>(nChannel)};
    tagHBIOSetFgenChannelParams record{};
    // Goes in as the room available and comes back as the count received, which the short reply
    // test below relies on.
    int32_t nReply = kRecordBytes;
    if (pParams == nullptr ||
        FGenCommand(L"fgen-get-params", kCmdGetParams, channel, 1, record.m_Bytes, &nReply) != 0)
    {
        FGenFailed(L"fgen-get-params");
        return false;
    }
    // What a short reply leaves out reads as zero, which the repairs below make sensible.
    if (nReply < kRecordBytes)
        Trace(L"*** fgen-get-params channel=" + GTextUtils::LongToCPPString(static_cast<int64_t>(nChannel)) +
              L", short reply of " + GTextUtils::LongToCPPString(nReply) + L" bytes");
    pParams->ConvertFrom(record);
    // What no window sets is taken as its nearest sensible setting.
    if (pParams->waveform >= SFuncGenParams::kWaveformSilent)
        pParams->waveform = 0;
    // Zero gain and zero frequency are replaced separately: a reply with gain 0 and frequency
    // 1000.0 yields gain 5 and keeps 1000.0.
    if (pParams->gain == 0)
        pParams->gain = kRepairedGain;
    if (pParams->frequency == 0.0)
        pParams->frequency = kRepairedFrequency;
    return true;
}

// Creates the window on first request and returns the same one until it is destroyed. With bCreate
// false the result may be null, so callers must check.
GFunctionGeneratorWindow* ZIDITrekpadSource::TPGetFGenWindow(bool bCreate)
{
    if (m_pFGenWindow == nullptr && bCreate)
        m_pFGenWindow = new GFunctionGeneratorWindow(this);
    return m_pFGenWindow;
}

void ZIDITrekpadSource::TPDestroyFGenWindow()
{
    delete m_pFGenWindow;
    // Clearing the pointer lets the next TPGetFGenWindow build a new window instead of returning
    // the deleted one, and makes a repeated destroy harmless.
    m_pFGenWindow = nullptr;
}
