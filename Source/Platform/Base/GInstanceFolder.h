#pragma once

#include <string>

// The running copy's own temporary folder, made with mkdtemp under a base folder. A lock file inside it
// stays locked for the life of the process, so no other copy touches it; the folder of a copy that ended
// without removing it (a crash leaves its recovery file there) has a lock that nobody holds.
class GInstanceFolder
{
public:
    GInstanceFolder() = delete;

    // This copy's folder, ending in "/": the one in use while it still exists, else one made under the
    // base now. A base of the user's own must belong to the user; a shared one (the system's temporary
    // folder) may not. Empty, with the reason, when the base cannot hold one.
    static std::string Acquire(const std::string& sBase, bool bSharedBase, std::string* pError);
    // The folder in use, or empty.
    static std::string Current();

    // Among the folders under the base whose lock nobody holds: those without a non-empty file of the name
    // are removed; of the others the newest (by the file's time) is locked by this copy until
    // ReleaseAbandoned, and its folder is the answer. The rest wait for a later start. Empty for none.
    static std::string LockAbandoned(const std::string& sBase, const std::string& sFileName);
    // The folder locked by LockAbandoned is given back; with bRemove it goes first.
    static void ReleaseAbandoned(bool bRemove);

    // Every folder of a copy is named with this prefix and holds the lock file.
    static constexpr const char* kFolderPrefix = "tallyscope-";
    static constexpr const char* kLockFileName = "lock";
};
