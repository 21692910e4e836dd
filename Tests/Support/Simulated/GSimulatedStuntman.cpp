/*
 * Plays the unit's end of a Bluetooth link over a socket pair: Connect hands one descriptor to the
 * caller and starts a thread that reads the other. Serve cuts the byte stream into blobs, and
 * Handle applies each accepted command to the unit's state, logs it and sends the answer, followed
 * by samples where a start command calls for them. Tests work from another thread, so state and
 * the command log are guarded by m_Mutex and writes to the link by m_WriteMutex. Neither is
 * recursive, so helpers that lock must be called with that mutex free.
 */
#include "Support/Simulated/GSimulatedStuntman.h"

#include "Base/GTextUtils.h"
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace GBlobProtocol;

namespace
{
// Bounds how long Serve sleeps before it looks at m_bStop again.
constexpr int kPollMs = 10;
} // namespace

GSimulatedStuntman::GSimulatedStuntman()
{
    m_Status[1] = 0x23;
    m_Status[2] = 0x01;
    // Regions get their full size here because SetMemory and the write command never grow one;
    // bytes past the end are dropped.
    m_Regions[-1] = std::vector<uint8_t>(0x6000, 0xFF);
    for (int n = 1; n <= 7; ++n)
        m_Regions[n] = std::vector<uint8_t>(kSensorDDSRecSize, 0xFF);
    // Must follow the sizing of regions 1, 2 and 7, or the records would be written into empty
    // regions and lost.
    SetForceRecords(-12.5f, 5.0f, -50.0f, 20.0f);
    // Comes last, so the layer can't reach the unit before its memory is filled.
    QBX_BT_SetBackend(this);
}

GSimulatedStuntman::~GSimulatedStuntman()
{
    // The order matters: the flag and the shutdown end Serve, the join waits for it, and only then
    // is the descriptor closed, so the thread never polls a closed or reused one.
    m_bStop = true;
    if (m_nSocket >= 0)
        shutdown(m_nSocket, SHUT_RDWR);
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_nSocket >= 0)
        close(m_nSocket);
    QBX_BT_SetBackend(nullptr);
}

std::vector<QBX_BT_Device> GSimulatedStuntman::Devices()
{
    std::vector<QBX_BT_Device> vDevices;
    if (m_bPaired)
        vDevices.push_back({kAddress, kName});
    vDevices.insert(vDevices.end(), m_vExtraDevices.begin(), m_vExtraDevices.end());
    return vDevices;
}

GPortRef GSimulatedStuntman::PortRef()
{
    const cppstring sLocation = GTextUtils::ConvertUTF8StringToUTF16WideString(QBX_BT_LocationFromAddress(kAddress));
    return GPortRef(kPortTypeBluetooth, sLocation, GTextUtils::ConvertUTF8StringToUTF16WideString(kName), sLocation,
                    nullptr, 0);
}

int GSimulatedStuntman::Connect(const std::string& sAddress)
{
    // Logged before any check, so refused attempts show up in m_vConnected too.
    m_vConnected.push_back(sAddress);
    if (sAddress != kAddress || !m_bInRange)
        return -1;
    // A link the computer closed is served no more; the unit takes the next one.
    if (m_nSocket >= 0)
    {
        char c = 0;
        // Peeks without taking data from the serving thread. A result of 0 means the computer
        // closed its end; pending bytes (1) or an idle open link (-1) both mean the unit is still
        // taken. Once Serve has ended, the peek is skipped.
        if (m_bServing && recv(m_nSocket, &c, 1, MSG_PEEK | MSG_DONTWAIT) != 0)
            return -1;
        // Serve leaves its loop on the same end of stream, so this join returns. It has to come
        // before the close and before m_Thread is assigned again, since assigning to a joinable
        // thread terminates the program.
        if (m_Thread.joinable())
            m_Thread.join();
        close(m_nSocket);
        m_nSocket = -1;
    }
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return -1;
    m_nSocket = fds[1];
    // Set before the thread starts, so a second Connect arriving at once already finds the link
    // taken.
    m_bServing = true;
    m_Thread = std::thread(&GSimulatedStuntman::Serve, this);
    return fds[0];
}

void GSimulatedStuntman::Serve()
{
    // Holds bytes between reads: a stream socket keeps no blob boundaries, so one read may bring
    // half a blob or several.
    std::vector<uint8_t> vPending;
    uint8_t buffer[512];
    while (!m_bStop)
    {
        pollfd fd{m_nSocket, POLLIN, 0};
        if (poll(&fd, 1, kPollMs) <= 0)
            continue;
        const ssize_t nRead = recv(m_nSocket, buffer, sizeof buffer, 0);
        // End of stream or an error ends the serving. The socket stays open for Connect or the
        // destructor to close after joining.
        if (nRead <= 0)
            break;
        vPending.insert(vPending.end(), buffer, buffer + nRead);
        while (vPending.size() >= 2 && vPending.size() >= vPending[1])
        {
            // Byte 1 is the blob's whole length. The floor of 5 keeps the command code in byte 4
            // inside the copy and makes every pass consume something; a length of 0 would
            // otherwise loop forever on the same bytes.
            const size_t nLength = std::max<size_t>(vPending[1], 5);
            if (vPending.size() < nLength)
                break;
            uint8_t blob[kMaxBlobLength] = {};
            std::memcpy(blob, vPending.data(), nLength);
            vPending.erase(vPending.begin(), vPending.begin() + static_cast<long>(nLength));
            // Anything that isn't a command, or whose checksum differs, is dropped without an
            // answer or a log entry.
            if (blob[0] == kTypeCommand && CalculateBlobChecksum(blob) == blob[3])
                Handle(blob);
        }
    }
    m_bServing = false;
}

void GSimulatedStuntman::Handle(const uint8_t* pBlob)
{
    const uint8_t nCmd = pBlob[4];
    const uint8_t nCounter = pBlob[2];
    const std::vector<uint8_t> vPayload(pBlob + kCommandHeaderLength, pBlob + pBlob[1]);
    std::vector<uint8_t> vAnswer;
    bool bKnown = true;
    // A refused command is logged but skips the switch, so state stays as it was. Its error answer
    // is written directly, ahead of the checks for silence and held answers, so those faults don't
    // affect it.
    if (nCmd != 0 && nCmd == m_nRefusedCommand)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_vCommands.push_back({nCmd, nCounter, vPayload});
        }
        m_Changed.notify_all();
        Write(ResponseBlob(kFlagFirstBlob | kFlagLastBlob | kFlagDeviceError, nCmd, nCounter, {}));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        switch (nCmd)
        {
        case kCmdGetStatus:
            if (m_nCleanupLeft > 0)
            {
                // Counted down before the percentage is worked out. With 4 steps, successive
                // requests report 24, 49, 74 and 99 with the busy bit set, and the fifth clears
                // the bit. The max guards the division if the step count is set to 0 midway.
                --m_nCleanupLeft;
                m_Status[6] = static_cast<uint8_t>(m_Status[6] | 0x04);
                m_Status[8] = static_cast<uint8_t>(100 - 100 * m_nCleanupLeft / std::max(1, m_nCleanupSteps.load()) - 1);
            }
            else
                m_Status[6] = static_cast<uint8_t>(m_Status[6] & ~0x04);
            vAnswer.assign(m_Status, m_Status + sizeof m_Status);
            break;
        case kCmdStoredRunInformation:
            // A count byte, then the first four record bytes of each run, which are its
            // identifier: three runs give 13 bytes.
            vAnswer.push_back(static_cast<uint8_t>(m_vRuns.size()));
            for (const SStoredRun& run : m_vRuns)
                vAnswer.insert(vAnswer.end(), run.m_vRecord.begin(), run.m_vRecord.begin() + 4);
            break;
        case kCmdDeleteStoredRuns:
            // 0xFF in byte 0 deletes every run; any other value deletes the one whose identifier
            // is in bytes 1 to 4. An unknown identifier gets the error answer and starts no
            // clean-up.
            if (vPayload.size() >= 5 && vPayload[0] == 0xFF)
                m_vRuns.clear();
            else if (vPayload.size() >= 5)
            {
                const uint32_t nID = GetUInt32(&vPayload[1]);
                const auto it = std::find_if(m_vRuns.begin(), m_vRuns.end(),
                                             [nID](const SStoredRun& run) { return GetUInt32(run.m_vRecord.data()) == nID; });
                if (it == m_vRuns.end())
                    bKnown = false;
                else
                    m_vRuns.erase(it);
            }
            if (bKnown)
                m_nCleanupLeft = m_nCleanupSteps;
            break;
        case kCmdSetMeasurementPeriod:
            // A payload that is too short leaves the period alone but is still answered as a
            // success.
            if (vPayload.size() >= 4)
                m_nPeriodTicks = GetUInt32(vPayload.data());
            break;
        case kCmdGetMeasurementPeriod:
            vAnswer.resize(4);
            PutUInt32(vAnswer.data(), m_nPeriodTicks);
            break;
        case kCmdSetLED:
            if (vPayload.size() >= 3)
                std::memcpy(m_LED, vPayload.data(), 3);
            break;
        case kCmdGetLED:
            vAnswer.assign(m_LED, m_LED + 3);
            break;
        case kCmdGetDeviceID:
            vAnswer = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
            break;
        case kCmdSetSensorChannelMask:
            if (!vPayload.empty())
                m_Mask = vPayload[0];
            break;
        case kCmdSetCollectionSetup:
            if (vPayload.size() >= 30)
            {
                // Kept as raw bytes, with the same offsets AddStoredRun fills in, so
                // RecordStoredRun can turn the set-up straight into a run.
                m_vSetup.assign(vPayload.begin(), vPayload.begin() + 30);
                // A live collection's set-up carries the channels the unit streams.
                if ((vPayload[4] & 0x01) == 0)
                    m_Mask = vPayload[18];
            }
            break;
        case kCmdGetCollectionSetup:
        {
            // An absent identifier counts as 0xFFFFFFFF, which asks for the set-up held now; any
            // other value asks for a stored run's record, and an unknown one gets the error
            // answer.
            const uint32_t nID = vPayload.size() >= 4 ? GetUInt32(vPayload.data()) : 0xFFFFFFFF;
            if (nID == 0xFFFFFFFF)
                vAnswer = m_vSetup;
            else
            {
                bKnown = false;
                for (const SStoredRun& run : m_vRuns)
                    if (GetUInt32(run.m_vRecord.data()) == nID)
                    {
                        vAnswer = run.m_vRecord;
                        bKnown = true;
                    }
            }
            break;
        }
        case kCmdReadNonVolatileMemory:
        {
            // The region byte is signed: 0xFF selects region -1, the large one made in the
            // constructor.
            const int nRegion = static_cast<int8_t>(vPayload.at(0));
            const uint32_t nAddress = GetUInt32(&vPayload[1]);
            const uint32_t nCount = GetUInt16(&vPayload[5]);
            const std::vector<uint8_t>& vRegion = Region(nRegion);
            // Reading stops at the region's end, so the answer may be shorter than asked: 32 bytes
            // from 0x5FF0 of region -1 give 16. A region never set up is empty and gives an empty
            // answer.
            for (uint32_t i = 0; i < nCount && nAddress + i < vRegion.size(); ++i)
                vAnswer.push_back(vRegion[nAddress + i]);
            break;
        }
        case kCmdWriteNonVolatileMemory:
        {
            const int nRegion = static_cast<int8_t>(vPayload.at(0));
            const uint32_t nAddress = GetUInt32(&vPayload[1]);
            std::vector<uint8_t>& vRegion = Region(nRegion);
            // Byte 5 holds the count and the data starts at byte 6. The copy ends at whichever
            // comes first: the count, the payload's end or the region's end.
            for (uint32_t i = 0; i < vPayload.at(5) && 6 + i < vPayload.size() && nAddress + i < vRegion.size(); ++i)
                vRegion[nAddress + i] = vPayload[6 + i];
            break;
        }
        case kCmdOverflowAcknowledge:
            // The overflow bit stays set until acknowledged; a test raises it through
            // SetStatusByte.
            m_Status[0] = static_cast<uint8_t>(m_Status[0] & ~0x40);
            break;
        case kCmdStartMeasurements:
        case kCmdStopMeasurements:
        case kCmdInit:
            break;
        default:
            bKnown = false;
            break;
        }
        // Logged under the same lock as the change, so a test that sees the command also sees its
        // effect. The answer may not have been sent yet.
        m_vCommands.push_back({nCmd, nCounter, vPayload});
    }
    // Comes before the silence check, so WaitForCommands also wakes for commands that get no
    // answer.
    m_Changed.notify_all();
    // Silence drops the answer and any samples after it, but the command has already taken effect.
    if (m_bSilent || (nCmd != 0 && nCmd == m_nUnansweredCommand))
        return;
    // Init has its own response form and bypasses Answer, so a pending one-time checksum or error
    // fault waits for a later answer.
    if (nCmd == kCmdInit)
    {
        const std::vector<uint8_t> vInit = InitResponse(nCounter);
        if (m_bHoldAnswers)
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_vHeld.push_back(vInit);
        }
        else
            Write(vInit);
        return;
    }
    if (!bKnown)
    {
        Write(ResponseBlob(kFlagFirstBlob | kFlagLastBlob | kFlagDeviceError, nCmd, nCounter, {}));
        return;
    }
    // The answer goes first, so that with answers not held the computer reads it ahead of the
    // samples.
    Answer(nCmd, nCounter, vAnswer);
    // Twelve bytes or more ask for a stored run: identifier, point count, first point. A shorter
    // start is a live one and sends the samples set by SetSamplesOnStart, if there are any.
    if (nCmd == kCmdStartMeasurements && vPayload.size() >= 12)
    {
        size_t nRun = SIZE_MAX;
        {
            // Released before PlayBack, which locks again. The index stays good in between because
            // runs are removed only in Handle, on this same thread, and new ones are appended.
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (size_t i = 0; i < m_vRuns.size(); ++i)
                if (GetUInt32(m_vRuns[i].m_vRecord.data()) == GetUInt32(vPayload.data()))
                    nRun = i;
        }
        // An unknown identifier has already been answered as a success; no samples follow.
        if (nRun != SIZE_MAX)
            PlayBack(nRun, GetUInt32(&vPayload[4]), GetUInt32(&vPayload[8]));
    }
    else if (nCmd == kCmdStartMeasurements)
    {
        std::vector<std::vector<uint16_t>> vSamples;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            vSamples = m_vSamplesOnStart;
        }
        if (!vSamples.empty())
            SendMeasurements(vSamples);
    }
}

void GSimulatedStuntman::SetSamplesOnStart(const std::vector<std::vector<uint16_t>>& vSamples)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vSamplesOnStart = vSamples;
}

void GSimulatedStuntman::Answer(uint8_t nCmd, uint8_t nSignature, const std::vector<uint8_t>& vPayload)
{
    constexpr size_t kChunk = kMaxBlobLength - kResponseHeaderLength;
    std::vector<uint8_t> vBytes;
    size_t nDone = 0;
    // Runs at least once, so an empty payload still yields one blob, flagged both first and last.
    // A payload of kChunk + 1 bytes yields two: a full one flagged first and a one-byte one
    // flagged last.
    do
    {
        const size_t nChunk = std::min(kChunk, vPayload.size() - nDone);
        uint8_t nFlags = 0;
        if (nDone == 0)
            nFlags |= kFlagFirstBlob;
        if (nDone + nChunk == vPayload.size())
            nFlags |= kFlagLastBlob;
        // The exchange uses the fault up, so just one blob of a split answer carries it.
        if (m_bErrorFlagOnce.exchange(false))
            nFlags |= kFlagDeviceError;
        std::vector<uint8_t> vBlob =
            ResponseBlob(nFlags, nCmd, nSignature,
                         std::vector<uint8_t>(vPayload.begin() + static_cast<long>(nDone),
                                              vPayload.begin() + static_cast<long>(nDone + nChunk)));
        // Spoiled after ResponseBlob has computed it, so the rest of the blob stays correct.
        if (m_bBadChecksumOnce.exchange(false))
            vBlob[3] = static_cast<uint8_t>(vBlob[3] + 1);
        vBytes.insert(vBytes.end(), vBlob.begin(), vBlob.end());
        nDone += nChunk;
    } while (nDone < vPayload.size());
    if (m_bHoldAnswers)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vHeld.push_back(vBytes);
        return;
    }
    Write(vBytes);
}

void GSimulatedStuntman::ReleaseHeldAnswers()
{
    std::vector<std::vector<uint8_t>> vHeld;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Taken out under the lock and written after it, so a slow link doesn't block the unit's
        // state. The answers go out in the order they were held.
        vHeld.swap(m_vHeld);
    }
    m_bHoldAnswers = false;
    for (const std::vector<uint8_t>& v : vHeld)
        Write(v);
}

void GSimulatedStuntman::Write(const std::vector<uint8_t>& vBytes)
{
    // Held for the whole buffer, because send may take just part of it and bytes from the test's
    // thread must not land inside a blob from the serving thread.
    std::lock_guard<std::mutex> lock(m_WriteMutex);
    size_t nDone = 0;
    while (nDone < vBytes.size() && m_nSocket >= 0)
    {
        // MSG_NOSIGNAL turns a write to a link the computer has closed into an error instead of a
        // SIGPIPE that would end the test process. The remaining bytes are then dropped.
        const ssize_t nSent = send(m_nSocket, vBytes.data() + nDone, vBytes.size() - nDone, MSG_NOSIGNAL);
        if (nSent <= 0)
            return;
        nDone += static_cast<size_t>(nSent);
    }
}

void GSimulatedStuntman::SendRaw(const std::vector<uint8_t>& vBytes)
{
    Write(vBytes);
}

std::vector<uint8_t> GSimulatedStuntman::ResponseBlob(uint8_t nFlags, uint8_t nCmd, uint8_t nSignature,
                                                      const std::vector<uint8_t>& vPayload)
{
    std::vector<uint8_t> vBlob(kResponseHeaderLength + vPayload.size());
    vBlob[0] = static_cast<uint8_t>(kTypeResponse | nFlags);
    // The length is one byte, so header and payload together must stay below 256; Answer ensures
    // this by splitting at kMaxBlobLength.
    vBlob[1] = static_cast<uint8_t>(vBlob.size());
    vBlob[4] = nCmd;
    vBlob[5] = nSignature;
    std::copy(vPayload.begin(), vPayload.end(), vBlob.begin() + kResponseHeaderLength);
    // Goes in last, once all the other bytes are final.
    vBlob[3] = CalculateBlobChecksum(vBlob.data());
    return vBlob;
}

std::vector<uint8_t> GSimulatedStuntman::InitResponse(uint8_t nSignature)
{
    std::vector<uint8_t> vBlob(kInitResponseLength);
    vBlob[0] = static_cast<uint8_t>(kTypeResponseAlt | kFlagFirstBlob | kFlagLastBlob);
    vBlob[1] = kInitResponseLength;
    vBlob[4] = kCmdInit;
    vBlob[5] = nSignature;
    std::memcpy(vBlob.data() + kResponseHeaderLength, kBlobInitResponsePayload, kInitPatternLength);
    vBlob[3] = CalculateBlobChecksum(vBlob.data());
    return vBlob;
}

std::vector<uint8_t> GSimulatedStuntman::MeasurementBlob(uint8_t nMask,
                                                         const std::vector<std::vector<uint16_t>>& vSamples)
{
    const size_t nChannels = vSamples.size();
    // The first channel sets the sample count, so the others must have at least as many. The
    // number of channels should match the bits in nMask, which isn't checked here.
    const size_t nSamples = nChannels == 0 ? 0 : vSamples[0].size();
    std::vector<uint8_t> vBlob(kMeasurementHeaderLength + 2 * nChannels * nSamples);
    vBlob[0] = kTypeMeasurement;
    vBlob[1] = static_cast<uint8_t>(vBlob.size());
    vBlob[6] = nMask;
    vBlob[7] = static_cast<uint8_t>(nSamples);
    for (size_t k = 0; k < nSamples; ++k)
        for (size_t j = 0; j < nChannels; ++j)
        {
            // Samples are interleaved by time, low byte first. With two channels, sample 1 of the
            // second channel lies 2 * (1 * 2 + 1) = 6 bytes after the header.
            const size_t nAt = kMeasurementHeaderLength + 2 * (k * nChannels + j);
            vBlob[nAt] = static_cast<uint8_t>(vSamples[j][k]);
            vBlob[nAt + 1] = static_cast<uint8_t>(vSamples[j][k] >> 8);
        }
    vBlob[3] = CalculateBlobChecksum(vBlob.data());
    return vBlob;
}

void GSimulatedStuntman::SendMeasurements(const std::vector<std::vector<uint16_t>>& vSamples)
{
    // Sends a single blob however many samples there are, so the caller must keep them within one
    // blob's length.
    SendRaw(MeasurementBlob(GetMask(), vSamples));
}

std::vector<GSimulatedStuntman::SCommand> GSimulatedStuntman::Commands()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

std::vector<uint8_t> GSimulatedStuntman::CommandCodes()
{
    std::vector<uint8_t> vCodes;
    for (const SCommand& command : Commands())
        vCodes.push_back(command.m_nCode);
    return vCodes;
}

void GSimulatedStuntman::ClearCommands()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCommands.clear();
}

bool GSimulatedStuntman::WaitForCommands(size_t nCount)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Counts commands since the last ClearCommands and returns at once if enough are there
    // already; false after five seconds without them.
    return m_Changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_vCommands.size() >= nCount; });
}

void GSimulatedStuntman::SetStatusByte(size_t nIndex, uint8_t nValue)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The index must be below 39, the size of m_Status.
    m_Status[nIndex] = nValue;
}

uint8_t GSimulatedStuntman::GetMask()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Mask;
}

uint32_t GSimulatedStuntman::GetPeriodTicks()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nPeriodTicks;
}

std::vector<uint8_t> GSimulatedStuntman::GetSetupRecord()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vSetup;
}

std::vector<uint8_t>& GSimulatedStuntman::Region(int nRegion)
{
    // Hands out a reference into the map, so callers hold m_Mutex while they use it. An unknown
    // region is created empty.
    return m_Regions[nRegion];
}

std::vector<uint8_t> GSimulatedStuntman::Memory(int nRegion)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Region(nRegion);
}

void GSimulatedStuntman::SetMemory(int nRegion, uint32_t nAddress, const std::vector<uint8_t>& vBytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint8_t>& vRegion = Region(nRegion);
    for (size_t i = 0; i < vBytes.size() && nAddress + i < vRegion.size(); ++i)
        vRegion[nAddress + i] = vBytes[i];
}

void GSimulatedStuntman::SetForceRecords(float fLowK0, float fLowK1, float fHighK0, float fHighK1)
{
    const auto Record = [](float fK0, float fK1)
    {
        GSensorDDSRec record{};
        record.MemMapVersion = 1;
        record.SensorNumber = 100;
        record.LastValidCalPage = 1;
        // Both pages get the same coefficients, so the calibration read doesn't depend on which
        // page is picked.
        for (int p = 0; p < 2; ++p)
        {
            record.CalibrationPages[p].CalibrationCoefficientA = fK0;
            record.CalibrationPages[p].CalibrationCoefficientB = fK1;
        }
        std::vector<uint8_t> vBytes(kSensorDDSRecSize);
        ZIDISensor::MarshallDDSRec(vBytes.data(), record, false, nullptr);
        return vBytes;
    };
    SetMemory(1, 0, Record(fLowK0, fLowK1));
    SetMemory(2, 0, Record(fHighK0, fHighK1));
    // Region 7 gets an offset of 0 and a slope of 1, which leaves a value unchanged.
    SetMemory(7, 0, Record(0.0f, 1.0f));
}

void GSimulatedStuntman::DamageRegion(int nRegion)
{
    SetMemory(nRegion, 0, std::vector<uint8_t>(kSensorDDSRecSize, 0xFF));
}

uint16_t GSimulatedStuntman::SampleValue(int nDeviceChannel, uint32_t nPoint)
{
    // Tells channel and point apart in a check: channel 2, point 1000 gives 2000 + 3 = 2003. The
    // remainder stays below 1000, so channels never overlap, and channel 7 peaks at 7996, well
    // within 16 bits.
    return static_cast<uint16_t>(1000 * nDeviceChannel + nPoint % 997);
}

uint32_t GSimulatedStuntman::AddStoredRun(uint8_t nMask, uint32_t nPoints, uint32_t nPeriodTicks, uint32_t nHeaderID,
                                          uint32_t nPreTrigger)
{
    SStoredRun run;
    run.m_vRecord.assign(30, 0);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Identifiers count up and aren't reused after a deletion, so a stale one finds no run.
    const uint32_t nID = m_nNextRunID++;
    PutUInt32(run.m_vRecord.data(), nID);
    // Bit 0 marks the record as a stored collection; the set-up command treats a record without it
    // as live.
    run.m_vRecord[4] = 0x01;
    PutUInt32(run.m_vRecord.data() + 10, nPoints);
    PutUInt32(run.m_vRecord.data() + 14, nPreTrigger);
    run.m_vRecord[18] = nMask;
    PutUInt32(run.m_vRecord.data() + 22, nPeriodTicks);
    PutUInt32(run.m_vRecord.data() + 26, nHeaderID);
    // One sample list per set bit, in ascending order: mask 0x05 gives two lists, for channels 0
    // and 2.
    for (int n = 0; n < 8; ++n)
        if ((nMask >> n) & 1)
        {
            std::vector<uint16_t> vValues(nPoints);
            for (uint32_t k = 0; k < nPoints; ++k)
                vValues[k] = SampleValue(n, k);
            run.m_vSamples.push_back(std::move(vValues));
        }
    m_vRuns.push_back(std::move(run));
    return nID;
}

uint32_t GSimulatedStuntman::RecordStoredRun()
{
    // Works on a copy, since GetSetupRecord and AddStoredRun each take the lock themselves.
    const std::vector<uint8_t> vSetup = GetSetupRecord();
    return AddStoredRun(vSetup[18], GetUInt32(vSetup.data() + 10), GetUInt32(vSetup.data() + 22),
                        GetUInt32(vSetup.data() + 26), GetUInt32(vSetup.data() + 14));
}

std::vector<uint32_t> GSimulatedStuntman::StoredRunIDs()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint32_t> vIDs;
    for (const SStoredRun& run : m_vRuns)
        vIDs.push_back(GetUInt32(run.m_vRecord.data()));
    return vIDs;
}

void GSimulatedStuntman::PlayBack(size_t nRun, uint32_t nCount, uint32_t nFirst)
{
    uint8_t nMask = 0;
    std::vector<std::vector<uint16_t>> vSamples;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        nMask = m_vRuns[nRun].m_vRecord[18];
        vSamples = m_vRuns[nRun].m_vSamples;
    }
    if (vSamples.empty())
        return;
    const uint32_t nPoints = static_cast<uint32_t>(vSamples[0].size());
    // Ends at the run's end, the requested end or the test's limit, whichever is lowest. Asking
    // for 20 points from point 10 of a 25-point run sends 15; a start at or past the end sends
    // none.
    const uint32_t nEnd = std::min({nPoints, nFirst + nCount, m_nPlaybackLimit.load()});
    // How many points fit in one blob when each takes two bytes per channel; more channels mean
    // fewer points per blob.
    const auto nPerBlob = static_cast<uint32_t>((kMaxBlobLength - kMeasurementHeaderLength) / 2 / vSamples.size());
    const int nCopies = m_bPlaybackTooMany ? 2 : 1;
    std::vector<uint8_t> vBytes;
    for (uint32_t k = nFirst; k < nEnd; k += nPerBlob)
    {
        const uint32_t nTake = std::min(nPerBlob, nEnd - k);
        std::vector<std::vector<uint16_t>> vPart(vSamples.size());
        for (size_t j = 0; j < vSamples.size(); ++j)
            vPart[j].assign(vSamples[j].begin() + k, vSamples[j].begin() + k + nTake);
        const std::vector<uint8_t> vBlob = MeasurementBlob(nMask, vPart);
        // The extra copy directly follows its original, so with m_bPlaybackTooMany set each
        // stretch of points arrives twice in a row.
        for (int c = 0; c < nCopies; ++c)
            vBytes.insert(vBytes.end(), vBlob.begin(), vBlob.end());
    }
    Write(vBytes);
}
