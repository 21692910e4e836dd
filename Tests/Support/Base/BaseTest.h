#pragma once

#include "Base/GHostServices.h"
#include "Base/QBXTypes.h"
#include "Support/Base/StEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number punctuation with a comma decimal separator and no grouping, whatever locales the machine has.
class CommaDecimalNumpunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return ""; }
};

class CommaDecimalWideNumpunct : public std::numpunct<wchar_t>
{
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return ""; }
};

// The classic locale with comma decimal punctuation for both character widths.
std::locale MakeCommaDecimalLocale();

// A new folder under the system's temporary folder, named from the prefix, ending in "/"; empty on failure.
std::string MakeTemporaryFolder(const char* pPrefix);

// A fresh folder standing in for the user's home: every XDG base folder (configuration, cache, data,
// state) and the documents folder point into it while the object lives; the old values come back and the
// folder goes at the end.
class StTestUserFolders
{
public:
    StTestUserFolders();
    ~StTestUserFolders();
    StTestUserFolders(const StTestUserFolders&) = delete;
    StTestUserFolders& operator=(const StTestUserFolders&) = delete;

    // The folder, ending in "/".
    const std::string& Root() const { return m_sRoot; }
    // "$XDG_CONFIG_HOME/Tallyscope/preferences.ini" and the cache folder's instances of running copies.
    std::string PreferencesFile() const { return m_sRoot + "config/Tallyscope/preferences.ini"; }
    std::string InstancesFolder() const { return m_sRoot + "cache/Tallyscope/instances/"; }
    std::string DataFolder() const { return m_sRoot + "data/Tallyscope/"; }

private:
    std::string m_sRoot;
    std::vector<std::unique_ptr<StEnvironmentVariable>> m_vVariables;
};

// Gives a resource key another text (or, with no text, takes the key out) while the object lives; the
// number read from the key is read afresh. The strings must be loaded.
class StResourceText
{
public:
    StResourceText(const wchar_t* pKey, std::optional<cppstring> sText);
    ~StResourceText();
    StResourceText(const StResourceText&) = delete;
    StResourceText& operator=(const StResourceText&) = delete;

private:
    cppstring m_sKey;
    std::optional<uint64_t> m_nOldIndex;
    cppstring m_sOldText;
};

// The application as the ground floor's tests stand it in: running, with the preferences of a fresh
// install, which a test may change.
class TestHostServices : public GHostServices
{
public:
    bool IsApplicationRunning() const override { return true; }
    cppstring GetApplicationVersion() const override { return m_sVersion; }
    const std::locale& GetNumberLocale() const override { return m_NumberLocale; }
    wchar_t GetDecimalPointChar() const override;
    bool IsPlatformWindows() const override { return m_bPlatformWindows; }
    bool IsLargeText() const override { return m_bLargeText; }

    std::locale m_NumberLocale = std::locale::classic();
    cppstring m_sVersion;
    bool m_bPlatformWindows = false;
    bool m_bLargeText = false;
};

// The small environment of a ground-floor test: the user's folders in a fresh temporary folder, the host
// of a fresh install (classic number locale), the resource strings, and a fresh folder for the test's own
// files. All of it is removed afterwards.
class BaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Switch the number locale; TearDown puts the classic locale back.
    void UseCommaDecimalSeparator();
    void UseClassicDecimalSeparator();
    virtual void SetNumberLocale(const std::locale& locale);

    // The host the fixture sets; a fixture that starts the application answers through its own instead.
    TestHostServices& Host() { return *m_pHost; }

    // The temporary folder, ending in "/", and paths of files in it.
    const std::string& TempFolder() const { return m_sTempFolder; }
    std::string TempFile(std::string_view sName) const;
    cppstring TempPath(std::wstring_view sName) const;

    static std::string ResourcesFolder();
    static std::string SharedDataFolder();

    // Whole-file helpers for checking what was written to disk.
    static std::string ReadFileBytes(const std::string& sPath);
    static void WriteFileBytes(const std::string& sPath, std::string_view sBytes);

    const StTestUserFolders& UserFolders() const { return *m_pUserFolders; }

    // Between the user's folders and the resource strings: sets the host, and takes it away again.
    virtual void SetUpHost();
    virtual void TearDownHost();

private:
    std::optional<StTestUserFolders> m_pUserFolders;
    std::unique_ptr<TestHostServices> m_pHost;
    std::string m_sTempFolder;
};
