#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Running copies of this program and of its sibling applications, of this user: each running copy holds
// the lock of its own folder under its application's instances folder (GInstanceFolder). A copy that
// ended, even by a crash, holds no lock any more: the kernel gives it back.
class GRunningCopies
{
public:
    GRunningCopies() = delete;

    // The instances folders of this application, its second edition and the smaller sibling, in that
    // order, under the user's cache folder; none without one.
    static std::vector<std::string> ApplicationInstancesFolders();
    // The copies whose folder lock is held under one instances folder (this copy's own counted too).
    static std::size_t CountRunningCopies(const std::string& sInstancesFolder);
    // More than one running copy of the three applications together: this one and at least one more.
    static bool IsAnotherCopyRunning();
    static bool IsAnotherCopyRunningIn(const std::vector<std::string>& vInstancesFolders);
};
