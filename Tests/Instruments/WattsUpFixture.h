/*
 * Joins the layers between a source and a simulated meter, so that tests exercise the real serial
 * path. Attach builds them from the far end inwards: the meter on the pseudo-terminal, the serial
 * node and USB device that lead to it, then the source registered with the source server and
 * opened. SetUp creates neither meter nor source, so a test calls Attach before it uses m_pSource
 * or Count. TearDown takes the source down before the meter, and the static device table is
 * cleared on both sides so that no entry passes between tests.
 */
#pragma once

// A Watts Up meter behind an FTDI adapter whose serial node is a pseudo-terminal, a simulated meter at its
// far end, with a source whose device is open on it.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Objects/GMessenger.h"
#include "Platform/USB/MUSBX.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedWattsUp.h"
#include "Transports/FTDI/GFTDISerialDevice.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

class WattsUpSourceTest : public SerialSystemFixture
{
protected:
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        GFTDISerialDevice::s_DB.clear();
    }
    void TearDown() override
    {
        // A test that never called Attach has no source, hence the check.
        if (m_pSource != nullptr)
            m_pSource->RUDDestroyCollectHandler();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_pMeter.reset();
        GFTDISerialDevice::s_DB.clear();
        SerialSystemFixture::TearDown();
    }
    // The meter's adapter plugged in with its node, and a source whose device is open on it.
    ZIDIWattsUpSource* Attach()
    {
        m_pMeter = std::make_unique<GSimulatedWattsUp>(m_Peer);
        const std::string sUSB = "pci0/usb1/1-4";
        AddUSBParent(sUSB, "0403", "6001");
        AddTty("ttyUSB4", sUSB + "/1-4:1.0/ttyUSB4");
        // Opening the node under the test's root ends up at the pseudo-terminal, whose other end
        // the meter holds.
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB4");
        // The plugged device and the port's name are both made from this location and have to
        // agree.
        constexpr uint32_t kLocation = 0x01400000;
        m_Backend.Plug(
            GFakeUSBBackend::Device(GFTDISerialDevice::kVendorID, GFTDISerialDevice::kProductID, kLocation));
        cppstring sName;
        MUSBX::USBRefToString(kLocation, sName);
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIWattsUpSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeUSB, sName, sName, GFTDISerialDevice::kVendorID, GFTDISerialDevice::kProductID,
                      nullptr, 0);
        EXPECT_EQ(m_pSource->InitDevice(&port), 0);
        EXPECT_EQ(m_pSource->GetDevice()->Open(&port), 0);
        m_pSource->ConfigureSerialDevice(m_pSource->GetDevice());
        return m_pSource;
    }
    size_t Count(const std::string& sCommand) const
    {
        // The list is kept in a local so that begin and end belong to the same vector. Only whole
        // commands are counted, not prefixes.
        const std::vector<std::string> v = m_pMeter->Commands();
        return static_cast<size_t>(std::count(v.begin(), v.end(), sCommand));
    }

    // Declared ahead of the meter that is built on it, so it is destroyed after it.
    GPtyPeer m_Peer;
    GFakeUSBBackend m_Backend;
    std::unique_ptr<GSimulatedWattsUp> m_pMeter;
    ZIDIWattsUpSource* m_pSource = nullptr;
};
