// The program installed into a prefix of its own: it starts from there on a display of its own and takes
// its resources from the prefix, and the prefix's MIME database gives a saved document the program's type.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Support/StVirtualDisplay.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. The array ends with a null pointer, which stops
// the loop that builds the child's environment.
extern char** environ;

namespace
{
namespace fs = std::filesystem;

constexpr const char* kDocumentType = "application/x-tallyscope";
// The installed strings give a new document this name, which the main window's title then shows.
constexpr const char* kInstalledName = "Installed Resources";

// Single quotes make the shell take the text literally. A quote inside closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& sText)
{
    std::string sQuoted = "'";
    for (char c : sText)
        sQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return sQuoted + "'";
}

// A shell command's standard output and standard error, and its exit status.
std::pair<int, std::string> RunCommand(const std::string& sCommand)
{
    std::string sOutput;
    // The pipe carries standard output alone, so standard error is joined to it and a failing
    // command's message reaches the test log.
    FILE* pPipe = popen((sCommand + " 2>&1").c_str(), "r");
    if (pPipe == nullptr)
        return {-1, "cannot start: " + sCommand};
    char buffer[4096];
    std::size_t nRead = 0;
    // Reading goes on until the command closes its end, so it cannot stay blocked on a full pipe
    // while pclose waits for it.
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        sOutput.append(buffer, nRead);
    const int nStatus = pclose(pPipe);
    // A command killed by a signal has no exit status and gives -1. One the shell cannot find
    // gives 127, so both fail a check against 0.
    return {WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, sOutput};
}

// A file that cannot be opened gives an empty string, so a search in the result ends in npos and
// the calling check fails.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WindowName(Display* pDisplay, Window window)
{
    const Atom utf8 = XInternAtom(pDisplay, "UTF8_STRING", False);
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pValue = nullptr;
    std::string sName;
    // The length counts 32-bit units, so 1024 reads up to 4096 bytes of title. A window without
    // the property still gives Success, with no items, and its name stays empty.
    if (XGetWindowProperty(pDisplay, window, XInternAtom(pDisplay, "_NET_WM_NAME", False), 0, 1024, False,
                           utf8, &type, &nFormat, &nItems, &nAfter, &pValue) == Success &&
        pValue != nullptr)
        sName.assign(reinterpret_cast<char*>(pValue), nItems);
    if (pValue != nullptr)
        XFree(pValue);
    return sName;
}

// Whether a window of the tree under the window has a title that holds the text.
bool HasWindowTitled(Display* pDisplay, Window window, const std::string& sText)
{
    // The window itself is tested before its children, and the search goes down depth first until
    // one title matches.
    if (WindowName(pDisplay, window).find(sText) != std::string::npos)
        return true;
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    if (XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren) == 0)
        return false;
    bool bFound = false;
    for (unsigned int i = 0; i < nChildren && !bFound; ++i)
        bFound = HasWindowTitled(pDisplay, pChildren[i], sText);
    // Xlib allocates the child list, and it is freed at every level of the recursion, also when
    // the loop stopped early at a match.
    if (pChildren != nullptr)
        XFree(pChildren);
    return bFound;
}

// The document's text, undone from gzip when it is compressed.
std::string Uncompressed(const fs::path& path)
{
    // zlib hands back a file without a gzip header unchanged, so this reads both forms. One that
    // cannot be opened gives an empty string.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::string();
    std::string sText;
    char buffer[4096];
    int nRead = 0;
    // gzread returns 0 at the end and -1 on an error. Both end the loop, and what was read until
    // then is returned.
    while ((nRead = gzread(file, buffer, sizeof buffer)) > 0)
        sText.append(buffer, static_cast<std::size_t>(nRead));
    gzclose(file);
    return sText;
}

class InstallTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base is set up before the prefix is made and torn down after it is removed, so the
        // folder's life lies within the base's.
        TallyscopeTest::SetUp();
        m_Prefix = MakeTemporaryFolder("tallyscope-install-");
        ASSERT_FALSE(m_Prefix.empty());
    }

    void TearDown() override
    {
        std::error_code error;
        // With an error code the removal does not throw on a file system error, so the base's
        // TearDown still runs.
        fs::remove_all(m_Prefix, error);
        TallyscopeTest::TearDown();
    }

    // The type the desktop's MIME database, with the prefix's data folder first, gives the file.
    std::string FileType(const fs::path& file) const
    {
        // The desktop's own look-up (through GIO), as a GNOME session makes it.
        const auto [nStatus, sOutput] =
            RunCommand("XDG_DATA_DIRS=" + Quoted((m_Prefix / "share").string() + ":/usr/share") +
                       " XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype " + Quoted(file.string()));
        EXPECT_EQ(nStatus, 0) << sOutput;
        // The tool ends its answer with a line break. For application/x-tallyscope the last other
        // character is at 23, so 24 are kept. With no such character, npos + 1 wraps to 0 and the
        // result is empty.
        return sOutput.substr(0, sOutput.find_last_not_of("\n") + 1);
    }

    fs::path m_Prefix;
};

TEST_F(InstallTest, TheInstalledProgramStartsWithItsOwnResourcesAndItsDocumentsHaveItsType)
{
    // This step copies from an existing build tree and builds nothing itself, so the program must
    // have been built before the test runs.
    const auto [nInstalled, sLog] =
        RunCommand(Quoted(CMAKE_COMMAND) + " --install " + Quoted(TALLYSCOPE_BUILD_DIR) + " --prefix " +
                   Quoted(m_Prefix.string()));
    ASSERT_EQ(nInstalled, 0) << sLog;
    const fs::path share = m_Prefix / "share";
    for (const fs::path& file :
         {m_Prefix / "bin/tallyscope", share / "tallyscope/Resources/LocalizableStrings.txt",
          share / "tallyscope/Resources/Interface", share / "icons/hicolor/scalable/apps/tallyscope.svg",
          share / "mime/packages/tallyscope.xml", share / "mime/mime.cache",
          m_Prefix / "lib/udev/rules.d/70-tallyscope-calculators.rules"})
        EXPECT_TRUE(fs::exists(file)) << file;

    const fs::path entry = share / "applications/tallyscope.desktop";
    const auto [nValid, sValidation] = RunCommand("desktop-file-validate " + Quoted(entry.string()));
    EXPECT_EQ(nValid, 0) << sValidation;
    const std::string sEntry = ReadFile(entry);
    // The leading line break ties the key to the start of a line, and the semicolon keeps a longer
    // type with the same beginning from matching.
    EXPECT_NE(sEntry.find("\nMimeType=" + std::string(kDocumentType) + ";"), std::string::npos) << sEntry;
    EXPECT_NE(sEntry.find("\nExec=\"" + (m_Prefix / "bin/tallyscope").string() + "\" %F"), std::string::npos)
        << sEntry;
    EXPECT_NE(ReadFile(share / "applications/mimeinfo.cache").find(kDocumentType), std::string::npos);

    // The installed strings, not the checkout's, name the program's new document.
    const fs::path strings = share / "tallyscope/Resources/LocalizableStrings.txt";
    std::string sStrings = ReadFile(strings);
    const std::string sKey = "\nIDSX_FILE_DEFAULT_NAME\t\"Untitled\"";
    const std::size_t nKey = sStrings.find(sKey);
    ASSERT_NE(nKey, std::string::npos);
    sStrings.replace(nKey, sKey.size(), "\nIDSX_FILE_DEFAULT_NAME\t\"" + std::string(kInstalledName) + "\"");
    // The stream is a temporary that closes at the end of this statement, so the changed strings
    // are on disk before the program starts.
    std::ofstream(strings, std::ios::binary | std::ios::trunc) << sStrings;

    StVirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.IsOpen()) << display.GetError();
    std::vector<char*> vEnvironment;
    for (char** p = environ; *p != nullptr; ++p)
    {
        // The compared prefix is 21 characters long, equals sign included. Dropping the variable
        // keeps a value set for the test run from reaching the installed program.
        if (std::strncmp(*p, "TALLYSCOPE_RESOURCES=", 21) != 0)
            vEnvironment.push_back(*p);
    }
    // posix_spawn finds the end of the environment by this null entry. The other entries point
    // into the test's own environment and are not copies.
    vEnvironment.push_back(nullptr);
    const std::string sProgram = (m_Prefix / "bin/tallyscope").string();
    char* argv[] = {const_cast<char*>(sProgram.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, sProgram.c_str(), nullptr, nullptr, argv, vEnvironment.data()), 0);
    // A null name makes Xlib read DISPLAY, which the child inherits too, so the test looks at the
    // display the program was given.
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);
    bool bShown = false;
    int nStatus = 0;
    bool bEnded = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The wait ends at the title, at the program's own end or after 120 seconds, with a pause of
    // 50 milliseconds between looks.
    while (!bShown && !bEnded && std::chrono::steady_clock::now() < deadline)
    {
        bShown = HasWindowTitled(pDisplay, DefaultRootWindow(pDisplay), kInstalledName);
        // With WNOHANG the result is 0 while the child runs and its id once it has ended. That
        // call also reaps it, so the id must not be signalled or waited for afterwards.
        bEnded = waitpid(pid, &nStatus, WNOHANG) == pid;
        if (!bShown && !bEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(pDisplay);
    if (!bEnded)
    {
        kill(pid, SIGTERM);
        waitpid(pid, &nStatus, 0);
    }
    EXPECT_TRUE(bShown) << "no window titled \"" << kInstalledName << "\"";
    EXPECT_FALSE(bEnded) << "the installed program ended by itself, status " << nStatus;

    // A saved document is compressed and known by its extension; its plain text by its first bytes.
    const fs::path saved = GTextUtils::ConvertUTF16WideStringToUTF8String(TempPath(L"Saved run.vavu"));
    GFileRef target(TempPath(L"Saved run.vavu"));
    ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target,
                                                        cppstring(), false, true));
    // These two bytes open a gzip stream, so the save did compress the document.
    ASSERT_EQ(ReadFile(saved).substr(0, 2), "\x1f\x8b");
    EXPECT_EQ(FileType(saved), kDocumentType);
    // The name has no extension, which leaves the content as the one thing that can give the type.
    const fs::path plain = GTextUtils::ConvertUTF16WideStringToUTF8String(TempPath(L"plain copy"));
    std::ofstream(plain, std::ios::binary) << Uncompressed(saved);
    ASSERT_EQ(ReadFile(plain).substr(0, 10), "<Document>");
    EXPECT_EQ(FileType(plain), kDocumentType);
}
} // namespace
