// The acquisition manager's platform half: the count of attached USB devices on the scripted USB stack,
// the firmware-update window's sequence and the Bluetooth LE central.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Lumo/BLECentral.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/TallyscopeTest.h"

namespace
{
// The tests add 1 to one of these two values at a time to get a device that differs in just that
// respect.
constexpr uint32_t kVendor = 0x08F7;
constexpr uint32_t kProduct = 0x0008;

class USBCountTest : public TallyscopeTest
{
protected:
    // GoogleTest builds a new fixture for each test, so each starts with its own scripted stack
    // and the first count can be zero.
    GFakeUSBBackend m_USB;
};

TEST_F(USBCountTest, OnlyAttachedNonHIDDevicesOfTheVendorAndProductAreCounted)
{
    EXPECT_EQ(ZIDIBrain::OSCountUSBDevices(kVendor, kProduct), 0u) << "nothing attached";
    // The three devices plugged first each miss on one point only: product, HID or vendor. One
    // wrongly counted would show as a nonzero result.
    m_USB.Plug(GFakeUSBBackend::Device(kVendor, kProduct + 1, 0x01100000));
    m_USB.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01200000, true));
    m_USB.Plug(GFakeUSBBackend::Device(kVendor + 1, kProduct, 0x01300000));
    EXPECT_EQ(ZIDIBrain::OSCountUSBDevices(kVendor, kProduct), 0u)
        << "another product, a HID device, a vendor";
    m_USB.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01400000));
    m_USB.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01500000));
    EXPECT_EQ(ZIDIBrain::OSCountUSBDevices(kVendor, kProduct), 2u);
    // The device is named by the value it was plugged with, so the one plugged with 0x01500000
    // stays and the count drops from 2 to 1.
    m_USB.Unplug(0x01400000);
    EXPECT_EQ(ZIDIBrain::OSCountUSBDevices(kVendor, kProduct), 1u);
}

TEST_F(USBCountTest, TheBluetoothCentralIsTheProcessesOne)
{
    Lumo::BLECentral* pCentral = ZIDIBrain::OSInitBLE();
    ASSERT_NE(pCentral, nullptr);
    // A second call hands back the same object, which is also the shared central.
    EXPECT_EQ(ZIDIBrain::OSInitBLE(), pCentral);
    EXPECT_EQ(Lumo::BLECentral::SharedCentral(), pCentral);
}
TEST_F(USBCountTest, TheFirmwareWindowKeepsTheFirstOfTwoAndEachDevicesRowTakesOnlyItsStatuses)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    ASSERT_NE(pManager, nullptr);
    // Called before a window exists, this must neither crash nor create one.
    pManager->OSAddDeviceForUpdating(7);
    EXPECT_FALSE(pManager->m_pFirmwareUpdateWindow) << "no window, no row";
    pManager->OSCreateFirmwareUpdateWindow();
    ASSERT_TRUE(pManager->m_pFirmwareUpdateWindow);
    // Borrowed from the manager and valid only until the window is destroyed, so it is not used
    // after that call.
    const GFirmwareUpdateWindow* pFirst = pManager->m_pFirmwareUpdateWindow.get();
    pManager->OSAddDeviceForUpdating(7);
    pManager->OSAddDeviceForUpdating(9);
    pManager->OSCreateFirmwareUpdateWindow();
    ASSERT_EQ(pManager->m_pFirmwareUpdateWindow.get(), pFirst) << "a second create keeps the first";
    ASSERT_EQ(pFirst->m_vRows.size(), 2u);

    SFirmwareUpdateStatus status;
    // Device 9 was added second, so its status belongs in row 1. Device 11 has no row, and its
    // status must be dropped without adding one.
    status.m_nSourceID = 9;
    pManager->OSDeviceUpdateStatus(status);
    status.m_nSourceID = 11;
    pManager->OSDeviceUpdateStatus(status);
    EXPECT_TRUE(pFirst->m_vRows[0].m_vShown.empty());
    EXPECT_EQ(pFirst->m_vRows[1].m_vShown.size(), 1u);
    // Closing is allowed at once: nothing waits for the user.
    EXPECT_FALSE(pFirst->m_bClosingAllowed);
    pManager->OSWaitForUserToCloseUpdateWindow();
    EXPECT_TRUE(pFirst->m_bClosingAllowed);
    pManager->OSDestroyFirmwareUpdateWindow();
    EXPECT_FALSE(pManager->m_pFirmwareUpdateWindow);
    // The two rows can still be read from the manager after the window is gone.
    EXPECT_EQ(pManager->m_vLastFirmwareUpdateRows.size(), 2u);
}
} // namespace
