// The USB layer with simulated units of the one-channel family beside the stack beneath it, and the kinds of
// unit a list of names asks for.
#include "Platform/ZipIO/ZipIOSimulatedBus.h"

#include "Platform/USB/QBXUSBNotification.h"
#include "Platform/ZipIO/ZipIO.h"
#include "Platform/ZipIO/ZipIOSimulatedKind.h"
#include "Platform/ZipIO/ZipIOSimulation.h"
#include "Support/Simulated/GFakeUSBBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr uint32_t kVendor = 0x1234;
constexpr uint32_t kProbe = 2;

// Asks whichever backend is installed at the moment, so the same call shows the units while the
// bus lives and only the stack beneath afterwards. The locations are sorted so that the tests
// don't depend on the order of enumeration.
std::vector<uint32_t> Listed(uint32_t nProductID, bool bHID)
{
    std::vector<SUSBDeviceInfo> vDevices;
    QBX_GetUSBBackend()->Enumerate(kVendor, nProductID, bHID, &vDevices);
    std::vector<uint32_t> vLocations;
    for (const SUSBDeviceInfo& info : vDevices)
        vLocations.push_back(info.nLocationID);
    std::sort(vLocations.begin(), vLocations.end());
    return vLocations;
}

// Empties one of the record's two queues, in the order of its events. Zero marks an empty queue,
// so no location can be 0. What was drained is gone: a second call gives only what has happened
// since.
std::vector<uint32_t> Drained(QBX_USBNotificationRecord* pRecord, bool bAdded)
{
    std::vector<uint32_t> v;
    for (uint32_t n = 0; (n = bAdded ? QBX_GetDeviceAdded(pRecord) : QBX_GetDeviceRemoved(pRecord)) != 0;)
        v.push_back(n);
    return v;
}

// The inner block is the bus's lifetime. Making the bus puts it in front as the current backend,
// and leaving the block must bring back the backend that was there before.
TEST(ZipIOSimulatedBusTest, UnitsAreListedAndReportedBesideTheStackBeneathAndLeaveWithTheLayer)
{
    GFakeUSBBackend beneath;
    beneath.Plug(GFakeUSBBackend::Device(kVendor, kProbe, 0x01100000, true));
    std::shared_ptr<ZipIOSimulatedUnit> pUnit = ZipIOSimulatedKind::Find("temperature")->MakeUnit();
    QBX_USBNotificationRecord* pRecord = nullptr;
    {
        ZipIOSimulatedBus bus;
        EXPECT_EQ(QBX_GetUSBBackend(), &bus);
        bus.Plug(pUnit, kVendor, 0x0E100000);
        EXPECT_EQ(Listed(kProbe, true), (std::vector<uint32_t>{0x01100000, 0x0E100000}));
        EXPECT_TRUE(Listed(kProbe, false).empty()) << "a HID device only";
        EXPECT_TRUE(Listed(3, true).empty()) << "of its own product only";

        // A registration hears of both attached devices, then of what comes and goes on either side.
        ASSERT_EQ(QBX_RegisterForUSBNotification(kVendor, kProbe, true, &pRecord), 0);
        EXPECT_EQ(Drained(pRecord, true), (std::vector<uint32_t>{0x01100000, 0x0E100000}));
        // The two plugs go to different sides, yet the drained list keeps their order in time:
        // 0x0E200000 comes before 0x01200000, which sorting would have turned round.
        bus.Plug(ZipIOSimulatedKind::Find("temperature")->MakeUnit(), kVendor, 0x0E200000);
        beneath.Plug(GFakeUSBBackend::Device(kVendor, kProbe, 0x01200000, true));
        EXPECT_EQ(Drained(pRecord, true), (std::vector<uint32_t>{0x0E200000, 0x01200000}));

        // The unit answers behind its device's name until it is pulled; its handle fails from then on.
        ZIPIO_HANDLE hSensor = ZipIO_Sensor_Open("0xe100000", kVendor, kProbe, 0);
        ASSERT_NE(hSensor, nullptr);
        ASSERT_EQ(ZipIO_Sensor_Unlock(hSensor), 0);
        EXPECT_GT(ZipIO_Sensor_GetMeasurementPeriod(hSensor, 1000), 0.0);
        // The handle is still open here. Pulling the unit doesn't free it: a measurement period
        // below zero reports the failure, and the handle still has to be closed.
        bus.Unplug(0x0E100000);
        EXPECT_EQ(Drained(pRecord, false), std::vector<uint32_t>{0x0E100000});
        EXPECT_LT(ZipIO_Sensor_GetMeasurementPeriod(hSensor, 1000), 0.0);
        EXPECT_EQ(ZipIO_Sensor_Open("0xe100000", kVendor, kProbe, 0), nullptr);
        ZipIO_Sensor_Close(hSensor);
        EXPECT_EQ(Listed(kProbe, true), (std::vector<uint32_t>{0x01100000, 0x01200000, 0x0E200000}));
        // The record goes before the block ends, while the bus it was registered through still
        // exists.
        QBX_DestroyUSBNotificationThread(pRecord);
    }
    // The stack beneath is the layer again, without the units.
    EXPECT_EQ(QBX_GetUSBBackend(), &beneath);
    EXPECT_EQ(Listed(kProbe, true), (std::vector<uint32_t>{0x01100000, 0x01200000}));
    EXPECT_EQ(ZipIO_Sensor_Open("0xe200000", kVendor, kProbe, 0), nullptr);
}

struct SNamesCase
{
    const char* pList;
    std::vector<std::string> vKinds;
    // Names in the list that match no kind, in the order met.
    std::vector<std::string> vUnknown;
};

class ZipIOSimulatedKindNamesTest : public testing::TestWithParam<SNamesCase>
{
};

TEST_P(ZipIOSimulatedKindNamesTest, AListNamesItsKindsInOrderAndKeepsTheNamesOfNone)
{
    std::vector<std::string> vUnknown;
    std::vector<std::string> vKinds;
    for (const ZipIOSimulatedKind* pKind : ZipIOSimulatedKind::ParseNames(GetParam().pList, &vUnknown))
        vKinds.push_back(pKind->Name());
    EXPECT_EQ(vKinds, GetParam().vKinds);
    EXPECT_EQ(vUnknown, GetParam().vUnknown);
}

// In the last list commas, spaces and the tab all separate names, and the gap between two commas
// adds nothing. "temperature" comes back twice because duplicates are kept, while "thermometer"
// lands among the unknown. "Motion" finds "motion", so case doesn't matter.
INSTANTIATE_TEST_SUITE_P(Lists, ZipIOSimulatedKindNamesTest,
                         testing::Values(SNamesCase{"temperature", {"temperature"}, {}},
                                         SNamesCase{"", {}, {}},
                                         SNamesCase{"Motion, interface", {"motion", "interface"}, {}},
                                         SNamesCase{" temperature,,thermometer\ttemperature ",
                                                    {"temperature", "temperature"},
                                                    {"thermometer"}}));

} // namespace
