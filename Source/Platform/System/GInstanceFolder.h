#pragma once

#include <string>

// The running copy's own temporary folder. It is made with mkdtemp under a base folder, or taken over from
// a copy that ended without removing its folder (a crash leaves its recovery file there), and a lock file
// inside it stays locked for the life of the process, so no other copy takes it over or removes it.
class GInstanceFolder
{
public:
    GInstanceFolder() = delete;

    // This copy's folder, ending in "/": the one in use while it still exists, else one taken over or made
    // under the base now. A base of the user's own must belong to the user; a shared one (the system's
    // temporary folder) may not. Empty, with the reason, when the base cannot hold one.
    static std::string Acquire(const std::string& sBase, bool bSharedBase, std::string* pError);
    // The folder in use, or empty.
    static std::string Current();

    // Every folder of a copy is named with this prefix and holds the lock file.
    static constexpr const char* kFolderPrefix = "tallyscope-";
    static constexpr const char* kLockFileName = "lock";
};
