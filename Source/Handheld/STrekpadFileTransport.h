#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/GFileRef.h"

#include <vector>

class ZIDITrekpadBaseSource;

// What the handheld file-transfer dialog works on: the caller fills it, the dialog chooses, and the caller
// reads it back and moves the files. Paths are the unit's abstract paths.
struct STrekpadFileTransport
{
    enum EMode : int
    {
        kModeOpen = 0,
        kModeSaveAs = 1,
        kModeDelete = 2,
        kModeImport = 3,
        kModeBrowse = 4,
    };

    int m_nMode = kModeOpen;
    // The unit's source, not owned. The dialog looks it up again by ID before each unit call and clears
    // this when the source is gone or in trouble.
    ZIDITrekpadBaseSource* m_pSource = nullptr;
    // The folder shown, ending with "/".
    cppstring m_sFolder = L"/";
    cppstring m_sFilePath;
    GFileRef m_LocalFile;
    std::vector<cppstring> m_vPaths;
    cppstring m_sChosen;
};
