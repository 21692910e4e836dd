#pragma once

#include <string>

// Other copies of the program of this user: each running copy holds the lock of its own folder under the
// instances folder (GInstanceFolder), so a held lock in a folder not this copy's is another copy.
class GRunningCopies
{
public:
    GRunningCopies() = delete;

    // In the user's instances folder.
    static bool IsAnotherCopyRunning();
    // In the given base folder, this copy's folder left out.
    static bool IsAnotherCopyRunningIn(const std::string& sBase, const std::string& sOwnFolder);
};
