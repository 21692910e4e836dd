/*
 * Lists the system's cameras by reading the video4linux folder of sysfs below a settable root.
 * Entries are filtered by name and index, turned into device records and sorted by node number; a
 * second function arranges that list by media type. Only the root is kept between calls, so a new
 * root counts from the next listing.
 */
#include "Platform/Capture/GCaptureDevice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
std::string& SystemRoot()
{
    static std::string s_sRoot;
    return s_sRoot;
}

std::string ReadFirstLine(const fs::path& file)
{
    // A missing or unreadable file gives an empty string, which the callers take as no value.
    std::ifstream in(file);
    std::string sLine;
    if (in)
        std::getline(in, sLine);
    while (!sLine.empty() && (sLine.back() == '\n' || sLine.back() == '\r' || sLine.back() == ' '))
        sLine.pop_back();
    return sLine;
}

// The number after "video", or -1 for any other entry.
int NodeNumber(const std::string& sName)
{
    constexpr std::string_view kPrefix = "video";
    if (sName.size() <= kPrefix.size() || sName.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    int nNumber = 0;
    for (size_t i = kPrefix.size(); i < sName.size(); ++i)
    {
        // The limit is tested before multiplying, so the largest result is 100000 * 10 + 9 =
        // 1000009 and int cannot overflow. "video12" goes 1, then 12; "video1a" gives -1.
        if (sName[i] < '0' || sName[i] > '9' || nNumber > 100000)
            return -1;
        nNumber = nNumber * 10 + (sName[i] - '0');
    }
    return nNumber;
}
} // namespace

void GCaptureSetSystemRoot(const std::string& sRoot)
{
    SystemRoot() = sRoot;
}

const std::string& GCaptureGetSystemRoot()
{
    return SystemRoot();
}

std::vector<SCaptureDevice> GCaptureListVideoDevices()
{
    const fs::path folder = fs::path(SystemRoot() + "/sys/class/video4linux");
    std::vector<std::pair<int, SCaptureDevice>> vFound;
    std::error_code error;
    // With the error_code forms a missing folder gives an empty list instead of an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string sName = it->path().filename().string();
        const int nNumber = NodeNumber(sName);
        if (nNumber < 0)
            continue;
        // A camera's second node carries its metadata, not pictures.
        const std::string sIndex = ReadFirstLine(it->path() / "index");
        if (!sIndex.empty() && sIndex != "0")
            continue;
        SCaptureDevice device;
        device.m_sUniqueID = sName;
        device.m_sDisplayName = ReadFirstLine(it->path() / "name");
        if (device.m_sDisplayName.empty())
            device.m_sDisplayName = sName;
        device.m_sPath = SystemRoot() + "/dev/" + sName;
        vFound.emplace_back(nNumber, std::move(device));
    }
    // Directory order is unspecified, and sorted as text video10 would come before video2.
    std::sort(vFound.begin(), vFound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SCaptureDevice> vDevices;
    for (auto& found : vFound)
        vDevices.push_back(std::move(found.second));
    return vDevices;
}

std::vector<SCaptureDevice> qbxVideoInputDevices()
{
    const std::vector<SCaptureDevice> vAll = GCaptureListVideoDevices();
    std::vector<SCaptureDevice> vOrdered;
    // One pass per type keeps the number order within it; a device of another type is dropped.
    for (const char* pType : {kCaptureMediaTypeVideo, kCaptureMediaTypeMuxed})
        for (const SCaptureDevice& device : vAll)
            if (device.m_sMediaType == pType)
                vOrdered.push_back(device);
    return vOrdered;
}
