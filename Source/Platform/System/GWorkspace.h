#pragma once

#include "Base/QBXTypes.h"

#include <functional>
#include <string>

// The desktop's workspace: opens an address (a "file://" page, a web address) with the application the
// user's desktop chooses for it. Tests put a recorder in the desktop's place.
class GWorkspace
{
public:
    GWorkspace() = delete;

    // Answers whether the address was handed to an application; the reason when not.
    using OpenHandler = std::function<bool(const std::string& sURI, std::string* pError)>;

    static bool OpenURI(const std::string& sURI, std::string* pError);
    // A file or folder by its absolute path (the file system's bytes).
    static bool OpenPath(const std::string& sPath, std::string* pError);
    // Null gives the desktop back.
    static void SetOpenHandler(OpenHandler handler);
    // A file by its path or an address, for the user: what cannot be opened is logged and told to the
    // user ("IDSX_OPEN_URL_ERROR"), so that a command that opens a page never ends without a word.
    static void OpenForUser(const cppstring& sTarget, bool bIsFile);
};
