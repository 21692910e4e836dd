#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"

#include <cstdio>

namespace
{
const cppstring kColumnsCompanionSuffix = L".bin";

cppstring CompanionPath(const cppstring& sRecoveryPath)
{
    return sRecoveryPath + kColumnsCompanionSuffix;
}

// Moves the file into the folder under a name not yet taken there; empty when it could not.
cppstring MoveIntoFolder(const cppstring& sPath, const cppstring& sFolder)
{
    GFileRef source(sPath);
    if (!source.OSIsFileExists())
        return cppstring();
    GFileRef target = GFileRef::GetUniqueFileRef(sFolder + source.GetFileName());
    if (!source.OSCopyFile(&target))
        return cppstring();
    source.OSDeleteFile();
    return target.GetFilePath();
}
} // namespace

bool GApplicationBrain::SaveAutoSaveColumns()
{
    GDataWorld* pWorld = GetRequiredAccessToDataWorld();
    const cppstring sPath = CompanionPath(GetAutoSaveFileRef().GetFilePath());
    bool bNothingToKeep = false;
    const bool bSaved = GFileRef::OSWriteBinaryFileAtomically(sPath,
                                                              [pWorld, &bNothingToKeep](FILE* pFile)
                                                              {
                                                                  if (pWorld->SaveColumnsAsBinaryData(pFile))
                                                                      return true;
                                                                  bNothingToKeep = std::ferror(pFile) == 0 &&
                                                                                   std::ftell(pFile) == 0;
                                                                  return false;
                                                              });
    // Without cells to keep, an older companion would give stale cells to the next recovery.
    if (bNothingToKeep)
        GFileRef(sPath).OSDeleteFile();
    return bSaved;
}

bool GApplicationBrain::RestoreAutoSaveColumns()
{
    const cppstring sRecoveryPath = GetAutoSaveFileRef().GetFilePath();
    FILE* pFile = GFileRef::OSfopenBinary(CompanionPath(sRecoveryPath), false);
    if (pFile == nullptr)
        return true;
    cppstring sStoppedAt;
    const bool bRead = GetRequiredAccessToDataWorld()->ReadColumnsAsBinaryData(pFile, &sStoppedAt);
    std::fclose(pFile);
    if (bRead)
        return true;

    // What could not be read may still be recovered by hand: both files leave the temporary folder,
    // which goes at the end of the run.
    const cppstring sFolder = GUtils::OSGetLogFolder();
    GFileRef(sFolder).OSCreateFolder();
    MoveIntoFolder(sRecoveryPath, sFolder);
    MoveIntoFolder(CompanionPath(sRecoveryPath), sFolder);
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_CELLS_MISSING");
    sText = GTextUtils::StringReplace(sText, L"%COLUMN%", sStoppedAt);
    sText = GTextUtils::StringReplace(sText, L"%FOLDER%", sFolder);
    GUtils::MessageBox(sText);
    return false;
}

bool GApplicationBrain::DeleteAutoSaveFile()
{
    const cppstring sRecoveryPath = GetAutoSaveFileRef().GetFilePath();
    if (sRecoveryPath.empty())
        return true;
    GFileRef recovery(sRecoveryPath);
    GFileRef companion(CompanionPath(sRecoveryPath));
    if (recovery.OSIsFileExists())
        recovery.OSDeleteFile();
    if (companion.OSIsFileExists())
        companion.OSDeleteFile();
    return !recovery.OSIsFileExists() && !companion.OSIsFileExists();
}
