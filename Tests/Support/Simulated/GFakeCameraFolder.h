#pragma once

#include "Platform/Capture/GCaptureDevice.h"

#include <filesystem>
#include <fstream>
#include <string>

// A folder standing in for the system's root while it lives: capture nodes under
// sys/class/video4linux, plugged and unplugged on demand.
class GFakeCameraFolder
{
public:
    explicit GFakeCameraFolder(std::string sRoot) : m_sRoot(std::move(sRoot))
    {
        std::filesystem::create_directories(m_sRoot + "/sys/class/video4linux");
        GCaptureSetSystemRoot(m_sRoot);
    }
    ~GFakeCameraFolder() { GCaptureSetSystemRoot(""); }
    GFakeCameraFolder(const GFakeCameraFolder&) = delete;
    GFakeCameraFolder& operator=(const GFakeCameraFolder&) = delete;

    // A node with its card name and, when given, its index among the camera's nodes.
    void Plug(const std::string& sNode, const std::string& sName, const std::string& sIndex = "0") const
    {
        const std::filesystem::path node = Folder() / sNode;
        std::filesystem::create_directories(node);
        if (!sName.empty())
            std::ofstream(node / "name") << sName << "\n";
        if (!sIndex.empty())
            std::ofstream(node / "index") << sIndex << "\n";
    }
    void Unplug(const std::string& sNode) const { std::filesystem::remove_all(Folder() / sNode); }
    const std::string& Root() const { return m_sRoot; }

private:
    std::filesystem::path Folder() const { return m_sRoot + "/sys/class/video4linux"; }
    std::string m_sRoot;
};
