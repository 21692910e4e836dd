#pragma once

#include <map>
#include <string>

// The addresses and credentials of the export's web services come from the user's services file
// (Tallyscope/services.ini in $XDG_CONFIG_HOME, then in each of $XDG_CONFIG_DIRS), never from the program
// or its preferences. A file that others may read or write is refused with a trace.
class GExportServiceSettings
{
public:
    GExportServiceSettings() = delete;

    static constexpr const char* kLabNotebookGroup = "LabNotebook";
    static constexpr const char* kCloudDriveGroup = "CloudDrive";

    // Platform half: the keys and values of the group in the first acceptable file that has it; false when
    // none has it. The caller wipes the values it no longer needs.
    static bool OSReadGroup(const std::string& sGroup, std::map<std::string, std::string>* pValues);
};
