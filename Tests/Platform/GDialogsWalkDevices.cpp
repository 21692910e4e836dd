/*
 * Brings simulated devices online through the shared acquisition manager and fills the records
 * that the device dialogs open with. A set-up struct builds its simulation, adds a source to the
 * source server and opens it in its constructor; its destructor takes the sources down again.
 * Answer puts such a struct behind a pointer to its source, so releasing the last copy ends the
 * connection. The record fillers look the source up again through the manager and therefore need a
 * set-up that is still held.
 */
#include "Platform/GDialogsWalkDevices.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/Types/GPortRef.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GStdObject.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHBIOBackend.h"
#include "Support/Simulated/GSimulatedStuntman.h"
#include "Support/Simulated/SimulatedBenchlink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace GDialogsWalkDevices
{
namespace
{
// The set-ups use this answer directly. Code that has to cope with there being no manager asks
// with false and tests for null instead.
ZIDIBrain* Manager()
{
    return DevUZABrain(true);
}

GSourceServer* Server()
{
    return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
}

// Sources go before the simulations they talk to.
void DestroySources()
{
    // Without a manager there is nothing to stop or destroy, but the message queue is still
    // emptied.
    if (ZIDIBrain* pManager = DevUZABrain(false))
    {
        // Collection stops first, so that no run is still reading from a source while it is
        // destroyed.
        pManager->StopCollection();
        pManager->DestroyAllRUDSources();
    }
    // Comes last, so that messages posted during the teardown are not delivered in the next
    // set-up.
    GMessenger::ClearPendingMessages();
}

// Answers the first online source of the type whose object really is a TSource. IDs that lead to
// null or to another class are passed over; null means no match or no manager.
template <class TSource> TSource* FirstOnline(EStdObjectType eType)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return nullptr;
    for (const uint64_t nID : pManager->GetOnlineRUDSourceIDs(eType))
        if (auto* pSource = dynamic_cast<TSource*>(ZIDIBrain::GetSourceByID(nID, false)))
            return pSource;
    return nullptr;
}

class StBenchlink
{
public:
    static constexpr uint32_t kLocation = 0x01500000;

    StBenchlink()
    {
        // A page is made only when the document has none. The page and the three document settings
        // below stay after the destructor, which takes down the sources only.
        GDocument* pDocument = GetAppBrain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_bForceAutomatic = true;
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        m_Unit.SetAutoID(1, 2);
        m_Unit.SetField(1, SimulatedBenchlink::EField::kAnalog);
        GPortRef port = PlugBenchlinkUSB(&m_Backend, &m_Unit, kLocation);
        m_pSource = new ZIDIBenchlinkSource(nullptr);
        Server()->AddNewSource(m_pSource);
        m_pSource->InitDevice(&port);
        // Set before connecting, so that it already holds when the source comes online.
        Manager()->m_bAutoSetupAfterConnect = true;
        EXPECT_EQ(Manager()->ConnectRUDSource(m_pSource->GetID()), 0);
        // What the connection posted is handled before the run is planned on the collection
        // record.
        GMessenger::DeliverAllPendingMessages();
        PlanRemoteLoggableRun(Manager()->GetCollectionRecord(true));
        EXPECT_TRUE(m_pSource->IsRemoteSetupOK());
    }
    // The body runs before the members are destroyed, so the sources still have a unit and a
    // backend to talk to while they go.
    ~StBenchlink() { DestroySources(); }
    StBenchlink(const StBenchlink&) = delete;
    StBenchlink& operator=(const StBenchlink&) = delete;

    ZIDIBenchlinkSource* m_pSource = nullptr;

private:
    // The unit goes before its far end.
    GFakeUSBBackend m_Backend;
    // Members are destroyed in reverse order of declaration, so the unit has to stay below the
    // backend.
    SimulatedBenchlink m_Unit;
};

class StStuntman
{
public:
    StStuntman()
    {
        // This list is static and would carry ports over from an earlier set-up, so it is emptied
        // here and again in the destructor.
        ZIDIStuntmanSource::kvBluetoothPortRefs.clear();
        // The altimeter and the X accelerometer, then a run of the force alone.
        m_Unit.AddStoredRun(0x08 | 0x20, 50, 100, 0);
        // The first argument has one bit per channel: 0x08 | 0x20 is 0x28, bits 3 and 5, the same
        // channels that are connected below; 0x80 is bit 7.
        m_Unit.AddStoredRun(0x80, 20, 100, 0);
        m_pSource = new ZIDIStuntmanSource(Server());
        Server()->AddNewSource(m_pSource);
        GPortRef port = GSimulatedStuntman::PortRef();
        EXPECT_EQ(m_pSource->OpenDevice(&port), 0);
        for (const uint64_t nChannel : {3, 5})
            EXPECT_TRUE(Manager()->ConnectSensorToChannel(
                m_pSource->GetID(), nChannel, ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(nChannel),
                0, false));
        Manager()->HandlePrimaryColumns(false, false);
        EXPECT_EQ(m_pSource->RUDTestConnection(), 0);
        GMessenger::DeliverAllPendingMessages();
        EXPECT_TRUE(m_pSource->IsRemoteSetupOK());
    }
    ~StStuntman()
    {
        DestroySources();
        ZIDIStuntmanSource::kvBluetoothPortRefs.clear();
    }
    StStuntman(const StStuntman&) = delete;
    StStuntman& operator=(const StStuntman&) = delete;

    ZIDIStuntmanSource* m_pSource = nullptr;

private:
    GSimulatedStuntman m_Unit;
};

class StHandheld
{
public:
    StHandheld()
    {
        GTrekpadDevice::ForgetFoundDevices();
        // Kept so that the destructor can put back what was there, null included. A library handle
        // that already exists is used as it is.
        m_hOldLibrary = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
        if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
            ZIDITrekpadBaseSource::m_HBIOLibraryHandle = HBIO_Init();
        m_pUnit = m_Backend.Plug(5, "first");
        // The search has to follow the plugging in, or it would not find the unit.
        GTrekpadDevice::GetAllPhysicallyConnectedDevices(kTrekpadDeviceOriginal);
        // The first source reads the unit's folder names.
        m_pSource = new ZIDITrekpadOneSource(Server());
        Server()->AddNewSource(m_pSource);
        const std::string sData = GTextUtils::ConvertUTF16WideStringToUTF8String(
                                      ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksData) +
                                  "/";
        EXPECT_TRUE(m_pUnit->Files()->MakeFolder(sData));
        EXPECT_TRUE(m_pUnit->Files()->MakeFolder(sData + "Run"));
        EXPECT_TRUE(m_pUnit->Files()->WriteFile(sData + "Run/data.tmbl", "x"));
        GPortRef port(kPortTypeUSB, L"first", L"first", 0, 0, nullptr, 0);
        // No live-readout worker: the dialogs read on the main thread.
        Manager()->m_bUserLiveReadouts = false;
        EXPECT_EQ(m_pSource->InitDevice(&port), 0);
        EXPECT_EQ(m_pSource->OpenDevice(&port), 0);
        GMessenger::DeliverAllPendingMessages();
    }
    ~StHandheld()
    {
        // The sources go while the library handle is still the one they were opened with; only
        // then are the found devices forgotten and the old handle put back.
        DestroySources();
        GTrekpadDevice::ForgetFoundDevices();
        ZIDITrekpadBaseSource::m_HBIOLibraryHandle = m_hOldLibrary;
    }
    StHandheld(const StHandheld&) = delete;
    StHandheld& operator=(const StHandheld&) = delete;

    ZIDITrekpadOneSource* m_pSource = nullptr;

private:
    GSimulatedHBIOBackend m_Backend;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    void* m_hOldLibrary = nullptr;
};

// Owns the simulation; points at its source.
template <class TDevice> std::shared_ptr<void> Answer()
{
    // The answer shares ownership of the whole struct but holds the address of its source. A void
    // pointer keeps no type, so it must be cast back to the exact type of m_pSource, for the
    // handheld ZIDITrekpadOneSource and not a base class.
    auto pDevice = std::make_shared<TDevice>();
    return std::shared_ptr<void>(pDevice, pDevice->m_pSource);
}
} // namespace

std::shared_ptr<void> ConnectedBenchlink()
{
    return Answer<StBenchlink>();
}

std::shared_ptr<void> ConnectedStuntman()
{
    return Answer<StStuntman>();
}

std::shared_ptr<void> ConnectedHandheld()
{
    return Answer<StHandheld>();
}

ZIDIStuntmanSource* TheStuntman()
{
    return FirstOnline<ZIDIStuntmanSource>(kStdObjectTypeSourceRUDStuntman);
}

ZIDITrekpadSource* TheHandheld()
{
    return FirstOnline<ZIDITrekpadSource>(kStdObjectTypeSourceRUDTrekpad);
}

// Appends one entry per stored run to parallel vectors, so index i means the same run in each and
// the record should come in empty. Without a unit, or when the runs can't be listed, only the
// memory size is set.
void FillFromTheStuntmansRuns(SStuntmanRetrieveRemoteData& record)
{
    record.m_nMemorySize = ZIDIStuntmanSource::kRunMemoryBytes;
    ZIDIStuntmanSource* pSource = TheStuntman();
    std::vector<uint32_t> vRunIDs;
    std::vector<uint64_t> vPoints;
    std::vector<uint64_t> vHeaderIDs;
    std::vector<std::vector<int>> vIndexes;
    std::vector<double> vIntervals;
    if (pSource == nullptr ||
        !pSource->EnumerateRemoteRuns(&vRunIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs))
        return;
    // A run with channels {3, 5} gives true for the altimeter and X, and false for Y, Z and the
    // force.
    const auto has = [](const std::vector<int>& v, int nChannel)
    { return std::find(v.begin(), v.end(), nChannel) != v.end(); };
    for (std::size_t i = 0; i < vRunIDs.size(); ++i)
    {
        record.m_vPoints.push_back(vPoints[i]);
        record.m_vForce.push_back(has(vIndexes[i], ZIDIStuntmanSource::kForceChannel));
        record.m_vAccX.push_back(has(vIndexes[i], 5));
        record.m_vAccY.push_back(has(vIndexes[i], 4));
        record.m_vAccZ.push_back(has(vIndexes[i], 6));
        record.m_vAltimeter.push_back(has(vIndexes[i], 3));
        record.m_vBytes.push_back(
            ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(vPoints[i], vIndexes[i]));
    }
    record.m_sUnitName = pSource->GetPortRef().m_sDisplayName;
    // Every run starts out marked both for retrieving and for deleting.
    record.m_vDelete.assign(vRunIDs.size(), true);
    record.m_vRetrieve.assign(vRunIDs.size(), true);
}

std::wstring WithTheStuntmanOffline(const std::wstring& sDocument)
{
    // The closing quote is part of the search text, so a type number can't match the beginning of
    // a longer one.
    const std::wstring sOnline = L"PortType=\"" + std::to_wstring(kPortTypeBluetooth) + L"\"";
    const std::wstring sOffline = L"PortType=\"" + std::to_wstring(kPortTypeNone) + L"\"";
    const std::wstring sAddress =
        GTextUtils::ConvertUTF8StringToUTF16WideString(GSimulatedStuntman::kAddress);
    std::wistringstream lines(sDocument);
    std::wstring sAfter;
    std::wstring sLine;
    // Only a line holding the port type, the RUDPortRef tag and the simulated unit's address is
    // changed, so other devices keep their ports. Each line gets its line feed back, which also
    // adds one to a document that ended without.
    while (std::getline(lines, sLine))
    {
        if (const std::size_t nAt = sLine.find(sOnline); nAt != std::wstring::npos &&
                                                         sLine.find(L"<RUDPortRef>") != std::wstring::npos &&
                                                         sLine.find(sAddress) != std::wstring::npos)
            sLine.replace(nAt, sOnline.size(), sOffline);
        sAfter += sLine + L"\n";
    }
    return sAfter;
}

void BrowseTheHandheldsData(STrekpadFileTransport& record)
{
    record.m_nMode = STrekpadFileTransport::kModeBrowse;
    // Null when no handheld is online.
    record.m_pSource = TheHandheld();
    record.m_sFolder = L"/" + ZIDITrekpadSource::ksTrekpadData + L"/";
}
} // namespace GDialogsWalkDevices
