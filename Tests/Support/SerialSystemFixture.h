/*
 * Builds a small copy of the sysfs layout in the test's temporary folder and points the serial
 * port code at it for the length of one test. SetUp makes the bare folders before it sets the
 * root; the test then fills them through AddTty and AddUSBParent.
 */
#pragma once

#include "Platform/Serial/QBXSerialPorts.h"
#include "Support/TallyscopeTest.h"

#include <filesystem>
#include <fstream>
#include <string>

// A folder standing in for the system's root: ttys under sys/class/tty, nodes under dev.
class SerialSystemFixture : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_sRoot = TempFolder() + "root";
        std::filesystem::create_directories(m_sRoot + "/sys/class/tty");
        std::filesystem::create_directories(m_sRoot + "/dev");
        QBX_SetSerialSystemRoot(m_sRoot);
    }
    void TearDown() override
    {
        QBX_SetSerialSystemRoot("");
        TallyscopeTest::TearDown();
    }

    // A tty; with a device folder (relative to sys/devices) it gets the "device" link.
    void AddTty(const std::string& sName, const std::string& sDevice = "platform/port",
                const std::string& sDriver = "", const std::string& sType = "")
    {
        const std::filesystem::path tty = m_sRoot + "/sys/class/tty/" + sName;
        std::filesystem::create_directories(tty);
        if (!sDevice.empty())
        {
            const std::filesystem::path device = m_sRoot + "/sys/devices/" + sDevice;
            std::filesystem::create_directories(device);
            // The target comes first and the link second. Creating a link that exists throws, so a
            // tty with a device can be added only once.
            std::filesystem::create_directory_symlink(device, tty / "device");
            // A driver is looked at only together with a device folder. Two ttys may share a
            // device folder, but only one of the calls may name a driver, as the "driver" link
            // lies in the shared folder.
            if (!sDriver.empty())
            {
                std::filesystem::create_directories(m_sRoot + "/sys/bus/drivers/" + sDriver);
                std::filesystem::create_directory_symlink(m_sRoot + "/sys/bus/drivers/" + sDriver,
                                                          device / "driver");
            }
        }
        if (!sType.empty())
            std::ofstream(tty / "type") << sType << "\n";
    }
    void AddUSBParent(const std::string& sFolder, const std::string& sVendor, const std::string& sProduct)
    {
        // For a tty to lie below this parent, its sDevice must begin with sFolder: "usb1/1-1" here
        // and "usb1/1-1/1-1:1.0" there. Either may be added first.
        const std::filesystem::path folder = m_sRoot + "/sys/devices/" + sFolder;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "idVendor") << sVendor << "\n";
        std::ofstream(folder / "idProduct") << sProduct << "\n";
    }

    std::string m_sRoot;
};
