#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// A character device for a test to point a link at: a node made at the path with the numbers of the
// system's device, else the system's device itself, but only for a user who may not replace what is in
// "/dev" (a fault that renamed a file over the link's target would replace the machine's device as root).
// Empty when neither is safe.
inline std::string MakeTestDeviceNode(const std::string& sNodePath, const char* pSystemDevice)
{
    struct stat info
    {
    };
    if (::stat(pSystemDevice, &info) != 0 || !S_ISCHR(info.st_mode))
        return std::string();
    if (::mknod(sNodePath.c_str(), S_IFCHR | 0666, info.st_rdev) == 0)
        return sNodePath;
    return ::geteuid() != 0 ? std::string(pSystemDevice) : std::string();
}
