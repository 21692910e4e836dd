/*
 * Finds the system's serial ports in the tty class folder of sysfs and makes a record of each one
 * that passes the filters. The filters drop consoles, pseudo-terminals, names with no device
 * behind them and empty 8250 slots. For the rest, a walk up the device tree looks for the USB
 * adapter's IDs and location. The root prefix is shared by the whole process and read at listing
 * time, so it must be set before that. The caller owns the array and its records until it releases
 * them together.
 */
#include "Platform/Serial/QBXSerialPorts.h"

#include "Platform/USB/QBXUSBLocation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
std::string& SystemRoot()
{
    static std::string s_sRoot;
    return s_sRoot;
}

std::string ReadFirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string sLine;
    std::getline(in, sLine);
    return sLine;
}

// The ID files hold hexadecimal digits without a prefix: "0403" gives 1027. A missing file, an
// empty line or text that is no number gives 0.
uint32_t ReadHex(const fs::path& path)
{
    const std::string sText = ReadFirstLine(path);
    try
    {
        return sText.empty() ? 0 : static_cast<uint32_t>(std::stoul(sText, nullptr, 16));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

bool IsConsoleOrPseudoTerminal(const std::string& sName)
{
    // "tty" is compared whole, since as a prefix it would also drop real ports such as ttyS0 and
    // ttyUSB0.
    return sName == "console" || sName == "tty" || sName == "ptmx" || sName.rfind("pty", 0) == 0 ||
           sName.rfind("ttyp", 0) == 0;
}

// An 8250 port whose UART type is 0 is a placeholder the driver made for an address with no chip.
bool IsEmpty8250Port(const fs::path& ttyFolder)
{
    std::error_code error;
    const fs::path driver = fs::read_symlink(ttyFolder / "device" / "driver", error);
    if (error || driver.filename() != "serial8250")
        return false;
    return ReadFirstLine(ttyFolder / "type") == "0";
}

// The nearest USB device above the port: the folder with "idVendor" and "idProduct".
void FindUSBParent(const fs::path& ttyFolder, QBX_IOKitSerialPortSpec* pSpec)
{
    std::error_code error;
    // The links are resolved first, because the walk needs the parents in the device tree, not
    // those of the class folder.
    fs::path folder = fs::canonical(ttyFolder / "device", error);
    if (error)
        return;
    // An interface folder such as "1-2:1.0" has no ID files, so the walk goes on to its parent
    // "1-2", which has them.
    for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path())
    {
        if (fs::exists(folder / "idVendor", error) && fs::exists(folder / "idProduct", error))
        {
            pSpec->nVendorID = ReadHex(folder / "idVendor");
            pSpec->nProductID = ReadHex(folder / "idProduct");
            pSpec->nLocationID = QBX_LocationFromUSBDeviceName(folder.filename().string());
            return;
        }
    }
}
} // namespace

void QBX_SetSerialSystemRoot(const std::string& sRoot)
{
    SystemRoot() = sRoot;
}

const std::string& QBX_GetSerialSystemRoot()
{
    return SystemRoot();
}

int32_t QBX_GetSerialPortSpecs(QBX_SerialPortSpecArray** ppArray)
{
    if (ppArray == nullptr)
        return -50;
    *ppArray = new QBX_SerialPortSpecArray;
    const fs::path classFolder = fs::path(SystemRoot() + "/sys/class/tty");
    std::error_code error;
    std::vector<std::string> vNames;
    // Errors end the walk instead of throwing, so a missing class folder gives an empty array and
    // status 0.
    for (fs::directory_iterator it(classFolder, error), end; !error && it != end; it.increment(error))
        vNames.push_back(it->path().filename().string());
    // A folder is read in no set order. The sort is by text, so ttyUSB10 comes before ttyUSB2.
    std::sort(vNames.begin(), vNames.end());
    for (const std::string& sName : vNames)
    {
        const fs::path ttyFolder = classFolder / sName;
        if (IsConsoleOrPseudoTerminal(sName) || !fs::exists(ttyFolder / "device", error) ||
            IsEmpty8250Port(ttyFolder))
            continue;
        auto* pSpec = new QBX_IOKitSerialPortSpec;
        pSpec->sShortName = sName;
        pSpec->sCalloutPath = SystemRoot() + "/dev/" + sName;
        FindUSBParent(ttyFolder, pSpec);
        (*ppArray)->push_back(pSpec);
    }
    return 0;
}

int32_t QBX_ReleaseSerialPortSpecArray(QBX_SerialPortSpecArray* pArray)
{
    if (pArray == nullptr)
        return -50;
    for (QBX_IOKitSerialPortSpec* pSpec : *pArray)
        delete pSpec;
    delete pArray;
    return 0;
}

UTermios_SerialPort* QBX_PosixSerialPortFromPortSpec(const QBX_IOKitSerialPortSpec* pSpec)
{
    if (pSpec == nullptr || pSpec->sCalloutPath.empty())
        return nullptr;
    return UTermios_MakePort(pSpec->sCalloutPath.c_str());
}

int32_t QBX_ReleasePosixSerialPort(UTermios_SerialPort* pPort)
{
    if (pPort == nullptr)
        return -50;
    UTermios_ReleasePort(pPort);
    return 0;
}
