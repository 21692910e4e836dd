/*
 * Answers a source's hardware calls from members that a test fills, and logs what it was asked in
 * others. With m_pUnits set, the port's location picks a unit from that table, and a location not
 * found there counts as unplugged; with it null, the connection test succeeds. Collection runs
 * through a ZIDISimulatedCollectHandler that reads this source's sampling device. The live
 * auto-IDs and the command log are guarded by m_ThreadedMutex, because a collection worker may use
 * them while the test does.
 */
#include "Support/Simulated/ZIDISimulatedSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/ZIDICollectHandler.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GSimulatedFirmwareUpdater.h"
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"

#include <algorithm>
#include <sstream>
#include <string>

ZIDISimulatedSource::ZIDISimulatedSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDISource(eType, pParent)
{
    // A source made directly has a usable port from the start; StSimulatedSourceFactory clears it
    // again.
    m_PortRef = GPortRef(kPortTypeUSB, L"simulated", L"Simulated interface", 0, 0, nullptr, 0);
}

// The clean-up happens here because this class's members and overrides still exist: in the base
// destructor virtual calls would no longer reach them, and a worker still running would read
// members already gone.
ZIDISimulatedSource::~ZIDISimulatedSource()
{
    FinishFirmwareUpdate();
    TurnOffHeatPulsers();
    RUDDestroyCollectHandler();
}

int64_t ZIDISimulatedSource::InitDevice(GPortRef* pPortRef)
{
    // With a table of units the new port is remembered and the old device deleted before the
    // look-up, so a failed call leaves no device from an earlier port behind.
    if (m_pUnits != nullptr)
    {
        if (pPortRef != nullptr)
            m_PortRef = *pPortRef;
        DeleteDevice();
        if (m_pUnits->count(m_PortRef.m_sLocation) == 0)
            return -1;
    }
    // With m_bMakeNoDevice set the call still reports success, so callers can meet a source that
    // initialised but has no device.
    if (!m_bMakeNoDevice)
        m_pDevice = new GSimulatedSamplingDevice(pPortRef != nullptr ? pPortRef : &m_PortRef, this);
    return 0;
}

int64_t ZIDISimulatedSource::RUDTestConnection()
{
    if (m_pUnits == nullptr)
        return 0;
    const auto it = m_pUnits->find(m_PortRef.m_sLocation);
    if (it == m_pUnits->end())
        return -1;
    SUnit& unit = it->second;
    // Each silent test uses up one count: with 2, the first two calls fail and the third goes on
    // to the version.
    if (unit.m_nSilentTests > 0)
    {
        --unit.m_nSilentTests;
        return -1;
    }
    // The version is stored even when it is -1.0, the value that makes the test fail.
    m_fFirmwareVersion = unit.m_fFirmwareVersion;
    return unit.m_fFirmwareVersion == -1.0 ? -1 : 0;
}

cppstring ZIDISimulatedSource::GetDeviceID()
{
    if (m_pUnits != nullptr)
    {
        const auto it = m_pUnits->find(m_PortRef.m_sLocation);
        // A missing unit or one with an empty identity falls back to the base class's ID.
        if (it != m_pUnits->end() && !it->second.m_sIdentity.empty())
            return it->second.m_sIdentity;
    }
    return ZIDISource::GetDeviceID();
}

bool ZIDISimulatedSource::IsTryCreationAgain()
{
    if (m_pUnits == nullptr)
        return true;
    const auto it = m_pUnits->find(m_PortRef.m_sLocation);
    // A missing unit asks for another try; only a unit that is present can decline it.
    return it == m_pUnits->end() || it->second.m_bTryCreationAgain;
}

// The cast is unchecked, so m_pDevice must be null or a GSimulatedDevice. GetSamplingDevice checks
// the type and gives null for another kind.
GSimulatedDevice* ZIDISimulatedSource::GetSimulatedDevice() const
{
    return static_cast<GSimulatedDevice*>(m_pDevice);
}

void ZIDISimulatedSource::RUDZeroSensor(uint64_t nChannelIndex)
{
    m_vZeroedChannels.push_back(nChannelIndex);
}

void ZIDISimulatedSource::CalibrationChanged(ZIDISensor* pSensor)
{
    // A null sensor is logged as 0, so the number of entries still equals the number of calls.
    m_vCalibrationChanges.push_back(pSensor != nullptr ? pSensor->GetID() : 0);
}

// Answers from m_AutoIDs, not from the live map that AutoIDAllChannels reads. On failure *pAutoID
// is left untouched.
bool ZIDISimulatedSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    if (m_bFailAutoIDQueries)
        return false;
    const auto it = m_AutoIDs.find(nChannelIndex);
    if (it == m_AutoIDs.end() || pAutoID == nullptr)
        return false;
    *pAutoID = it->second;
    return true;
}

int64_t ZIDISimulatedSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                         int64_t nTimeoutMs)
{
    // The timeout is logged before anything can fail, and a negative one is logged as the default
    // it stands for, so failed reads show up too.
    m_vReadTimeouts.push_back(nTimeoutMs < 0 ? kDefaultDDSReadTimeoutMs : nTimeoutMs);
    if (m_nReadResult != 0)
        return m_nReadResult;
    const auto it = m_Memory.find(nChannelIndex);
    if (it == m_Memory.end() || pBlock == nullptr)
        return -1;
    // The caller's buffer must have room for a whole Block.
    std::copy(it->second.begin(), it->second.end(), pBlock);
    return 0;
}

int64_t ZIDISimulatedSource::RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                          GProgressMonitor* pMonitor, int64_t nTimeoutMs)
{
    // The timeout and monitor are logged for each call, but the block only when there is one;
    // after a null block the logs differ in length.
    m_vWriteTimeouts.push_back(nTimeoutMs < 0 ? kDefaultDDSWriteTimeoutMs : nTimeoutMs);
    m_vWriteMonitors.push_back(pMonitor);
    if (pBlock == nullptr)
        return -1;
    Block block;
    std::copy(pBlock, pBlock + block.size(), block.begin());
    // The block is logged as the caller sent it, before the result is decided and before any
    // stamping, so refused writes are seen as well.
    m_vWrittenBlocks.push_back(block);
    if (m_nWriteResult != 0)
        return m_nWriteResult;
    // The year and week bytes change the contents, so the checksum in byte 127 has to be computed
    // after them. Memory then differs from the logged block in these three bytes at most.
    if (m_bStampWrites)
    {
        block[5] = m_nStampYear;
        block[6] = m_nStampWeek;
        block[127] = ZIDISensor::CalculateDDSDataChecksum(block.data());
    }
    // A stale write reports success but keeps the old memory, so reading back gives what was there
    // before.
    if (!m_bStaleWrites)
        m_Memory[nChannelIndex] = block;
    return 0;
}

cppstring ZIDISimulatedSource::GetShortChannelName(uint64_t nChannelIndex)
{
    return L"CH" + std::to_wstring(nChannelIndex);
}

// Takes the first that applies: m_fFastestDeltaT when not negative, so 0 counts as set; then
// m_fDeltaT when above 0; then the delta asked for. With -1 and 0.01 in the members, a request for
// 0.5 gives 0.01.
double ZIDISimulatedSource::GetFastestPossibleDeltaT(double fDeltaT, bool, bool)
{
    if (m_fFastestDeltaT >= 0)
        return m_fFastestDeltaT;
    return m_fDeltaT > 0 ? m_fDeltaT : fDeltaT;
}

double ZIDISimulatedSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return m_fDeltaT > 0 ? m_fDeltaT : record.m_fDeltaT;
}

GSimulatedSamplingDevice* ZIDISimulatedSource::GetSamplingDevice() const
{
    return dynamic_cast<GSimulatedSamplingDevice*>(m_pDevice);
}

void ZIDISimulatedSource::RUDCreateCollectHandler()
{
    // The former handler goes first, so its worker has ended before a new one is made.
    RUDDestroyCollectHandler();
    auto* pHandler = new ZIDISimulatedCollectHandler(this);
    // The limit is copied at creation; a later change of m_nHandlerDeadAfterMs reaches only the
    // next handler.
    pHandler->m_nDeadAfterMs = m_nHandlerDeadAfterMs;
    RUDAddCollectHandler(pHandler);
}

bool ZIDISimulatedSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    const GSimulatedSamplingDevice* pDevice = GetSamplingDevice();
    // Channels below the first are refused before the unsigned subtraction, which would wrap:
    // channel 0 with a first channel of 1 would become a huge index.
    if (pDevice == nullptr || pValue == nullptr || nChannelIndex < m_nFirstChannel)
        return false;
    *pValue = pDevice->ValueNow(nChannelIndex - m_nFirstChannel);
    return true;
}

// Changes the live map alone, as when a sensor is swapped during a run: QueryChannelForID keeps
// giving the old ID. PlugIn sets both maps.
void ZIDISimulatedSource::SetAutoID(uint64_t nChannelIndex, int32_t nAutoID)
{
    std::lock_guard<std::mutex> lock(m_ThreadedMutex);
    m_LiveAutoIDs[nChannelIndex] = nAutoID;
}

void ZIDISimulatedSource::PlugIn(uint64_t nChannelIndex, int32_t nAutoID)
{
    m_AutoIDs[nChannelIndex] = nAutoID;
    SetAutoID(nChannelIndex, nAutoID);
}

void ZIDISimulatedSource::Unplug(uint64_t nChannelIndex)
{
    m_AutoIDs.erase(nChannelIndex);
    // The lock covers the live map, which a worker may be walking in AutoIDAllChannels.
    std::lock_guard<std::mutex> lock(m_ThreadedMutex);
    m_LiveAutoIDs.erase(nChannelIndex);
}

void ZIDISimulatedSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool)
{
    if (pvSensors == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_ThreadedMutex);
    // The list is replaced, not added to, and holds only channels with an entry in the live map.
    pvSensors->clear();
    for (const auto& [nChannel, nAutoID] : m_LiveAutoIDs)
    {
        ZUZEChannelSensor sensor;
        sensor.m_nChannel = nChannel;
        sensor.m_nAutoIDValue = nAutoID;
        // The name depends on whether the channel is digital as well as on the ID, so both are
        // passed.
        sensor.m_sSensorIDName = ZIDISensorMap::GetSensorIDNameFromAutoID(
            nAutoID, IsChannelIndexDigital(static_cast<unsigned long>(nChannel)));
        pvSensors->push_back(sensor);
    }
}

// Commands are only recorded, not carried out. The thread's ID is kept with each, so a test can
// tell whether the worker or the caller ran it. The vector behind m_pCommandLogCopy is filled
// under the same lock and must exist as long as the pointer is set.
void ZIDISimulatedSource::ProcessDeferredCommand(const SDeferredCommand& command)
{
    std::lock_guard<std::mutex> lock(m_ThreadedMutex);
    m_vLoggedCommands.push_back(SLoggedCommand{command.m_nKind, command.m_nValue, std::this_thread::get_id(),
                                               command.m_nChannelIndex});
    if (m_pCommandLogCopy != nullptr)
        m_pCommandLogCopy->push_back(m_vLoggedCommands.back());
}

// Returns a copy made under the lock, so the caller can walk it while a worker goes on logging.
std::vector<ZIDISimulatedSource::SLoggedCommand> ZIDISimulatedSource::LoggedCommands() const
{
    std::lock_guard<std::mutex> lock(m_ThreadedMutex);
    return m_vLoggedCommands;
}

void ZIDISimulatedSource::Stop(ZIDICollectHandler*)
{
    // With no sampling device, or a closed one, there is nothing to halt and no command is sent.
    if (GSimulatedSamplingDevice* pDevice = GetSamplingDevice(); pDevice != nullptr && pDevice->IsOpen())
        RUDCommandToInterface(std::string(GSimulatedSamplingDevice::kHaltCommand), 0);
}

// Coefficients 0 and 1 of the linear equation leave the raw value as it is: 2.5 V reads as 2.5.
// The sensor is not registered anywhere, so the caller has to take care of it.
ZIDISensor* ZIDISimulatedSource::MakeIdentitySensor(const ZIDISource* pSource, uint64_t nChannel)
{
    ZUZECalibrationRecord cal;
    cal.IDName = L"CAL";
    cal.EquationType = kEquationLinear;
    cal.Coefficients = {0, 1};
    cal.Units = L"V";
    cal.PrettyUnits = L"V";
    cal.ColumnName = L"Potential";
    ZUZESensorRecord record;
    record.IDName = L"SIM";
    record.ProbeType = kProbeTypeAnalog5V;
    record.Calibrations = {cal};
    record.DefaultCalIDName = cal.IDName;
    return new ZIDISensor(record, pSource->GetID(), nChannel, cal);
}

ZIDISensor* ZIDISimulatedSource::ConnectIdentitySensor(const ZIDISource* pSource, uint64_t nChannel)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    ZIDISensor* pSensor = MakeIdentitySensor(pSource, nChannel);
    pSensor->m_pParent = pManager;
    // The sensor is inserted before columns are added for it, and its parent is set before both.
    pManager->InsertSensor(pSensor);
    pManager->AddColumnsForSensor(pSensor, true, false, true);
    return pSensor;
}

GFirmwareUpdater* ZIDISimulatedSource::InstantiateFirmwareUpdater()
{
    return new GSimulatedFirmwareUpdater(this);
}

// The prepared answers reach the status members only here, so a test that changes them sees no
// effect until the next check.
void ZIDISimulatedSource::CheckRemoteDataAvailable()
{
    ++m_nRemoteDataChecks;
    m_bRemoteDataStatusKnown = m_bRemoteStatusAnswered;
    m_bRemoteDataPresent = m_bRemoteDataAnswer;
}

// Writes the descriptions as text, a version line and then each column through its stream
// operator, which is the form DoRetrieveRemoteData parses. A test can pass a bad version or alter
// the stored text to make the run unreadable. Use the returned reference before the next StoreRun
// or ClearRemoteData, which may move or drop the run.
ZIDISimulatedSource::SStoredRun& ZIDISimulatedSource::StoreRun(const cppstring& sName,
                                                               const std::vector<SRemoteColumnInfo>& vColumns,
                                                               std::vector<std::vector<double>> vData,
                                                               const cppstring& sVersion)
{
    std::wostringstream out;
    out << sVersion << L"\n";
    for (const SRemoteColumnInfo& info : vColumns)
        out << info;
    SStoredRun& run = m_vStoredRuns.emplace_back();
    run.m_sName = sName;
    run.m_sDescriptions = out.str();
    run.m_vData = std::move(vData);
    // The device is asked afresh, as after it was plugged in again.
    m_bRemoteDataAnswer = true;
    m_bRemoteDataStatusKnown = false;
    return run;
}

// Parses each stored run by itself: an unreadable one adds its name to the error text and is left
// out, while the others are still delivered. The prepared m_sRetrieveError is added last, even
// when all runs were read.
void ZIDISimulatedSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText)
{
    for (const SStoredRun& stored : m_vStoredRuns)
    {
        std::wistringstream in(stored.m_sDescriptions);
        cppstring sVersion;
        GTextUtils::OSGetLine(&in, &sVersion);
        SOneRunOfRemoteData run;
        // A version that is not accepted leaves bRead false, so no column is read and the run
        // counts as unreadable.
        bool bRead = ZIDIBrain::IsRemoteVersionValid(GTextUtils::CPPStringToReal(sVersion));
        // Looking ahead tells a clean end from a broken column: text left after the last column
        // causes one more read, and if that fails the whole run is rejected.
        while (bRead && in.peek() != std::wistringstream::traits_type::eof())
        {
            SRemoteColumnInfo info;
            bRead = static_cast<bool>(in >> info);
            run.m_vColumns.push_back(info);
        }
        if (!bRead)
        {
            *pErrorText += stored.m_sName + L" could not be read. ";
            continue;
        }
        // The data is copied, so the stored runs can be retrieved again until they are cleared.
        run.m_vData = stored.m_vData;
        run.m_sName = stored.m_sName;
        run.m_nStartTime = stored.m_nStartTime;
        run.m_File.Assign(stored.m_sFilePath);
        pRuns->push_back(std::move(run));
    }
    *pErrorText += m_sRetrieveError;
}

void ZIDISimulatedSource::ClearRemoteData()
{
    ++m_nRemoteClears;
    m_vStoredRuns.clear();
    // Both the prepared answer and the current status turn false; otherwise the next check would
    // report data that is gone.
    m_bRemoteDataAnswer = false;
    m_bRemoteDataPresent = false;
}
