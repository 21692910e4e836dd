#pragma once

#include "Support/Base/StEnvironmentVariable.h"

#include <memory>
#include <string>

// While it lives, the program's resources are the shipped ones with a help book that holds a page for every
// entry of the help map, as a copy that includes its help pages has: a folder of its own whose entries stand
// for the shipped resources, and its help book folder. The folder goes with it.
class StHelpBook
{
public:
    StHelpBook();
    ~StHelpBook();
    StHelpBook(const StHelpBook&) = delete;
    StHelpBook& operator=(const StHelpBook&) = delete;

    // The help book's folder, as the help's addresses name it.
    const std::string& Folder() const { return m_sBook; }

private:
    std::string m_sResources;
    std::string m_sBook;
    std::unique_ptr<StEnvironmentVariable> m_pResources;
};
