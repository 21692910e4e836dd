// The capture utility's private files: a folder of the user's cache that only the user can enter, and
// names claimed there so that no other process can put a file or a link in their place.
#include "Base/GTextUtils.h"
#include "Platform/Base/GUserFolders.h"
#include "Video/GVideoCaptureDlg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

cppstring GVideoCaptureDlg::OSCaptureFolder(cppstring* pError)
{
    const std::string sCache = GUserFolders::CacheHome();
    const std::string sFolder = sCache.empty() ? std::string() : sCache + "Tallyscope/VideoCapture";
    std::string sReason;
    if (sFolder.empty())
        sReason = "no cache folder";
    else if (!GUserFolders::MakeFolders(sFolder, &sReason))
        sReason = sFolder + ": " + sReason;
    else
    {
        // A folder that another user made, or a link put in its place, is never used.
        struct stat info
        {
        };
        if (lstat(sFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
            sReason = sFolder + ": not a folder of this user";
        else if ((info.st_mode & 0777) != 0700 && chmod(sFolder.c_str(), 0700) != 0)
            sReason = sFolder + ": " + std::strerror(errno);
        else
            return GTextUtils::ConvertUTF8StringToUTF16WideString(sFolder + "/");
    }
    if (pError != nullptr)
        *pError = GTextUtils::ConvertUTF8StringToUTF16WideString(sReason);
    return cppstring();
}

cppstring GVideoCaptureDlg::OSClaimCaptureFile(const cppstring& sFolder, const cppstring& sBase,
                                               const cppstring& sExtension)
{
    for (int32_t nCounter = 0; nCounter < kMaxCaptureFileCounter; ++nCounter)
    {
        const cppstring sPath =
            sFolder + sBase + (nCounter == 0 ? cppstring() : GTextUtils::LongToCPPString(nCounter)) + sExtension;
        const std::string sNarrow = GTextUtils::ConvertUTF16WideStringToUTF8String(sPath);
        const int fd = open(sNarrow.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            close(fd);
            return sPath;
        }
        if (errno != EEXIST)
            return cppstring();
    }
    return cppstring();
}
