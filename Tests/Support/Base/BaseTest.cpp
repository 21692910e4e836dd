/*
 * Gives each test a private environment and takes it away again. Setup redirects the user's
 * folders, installs a host, chooses the number locale, loads the resource strings and makes a
 * temporary folder; teardown removes that folder, then the host, then the redirection. The
 * resource tables are shared by the whole process and stay loaded between tests, so a temporary
 * change to a text is made in place and undone by its object's destructor.
 */
#include "Support/Base/BaseTest.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/QBXResourceStrings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::locale MakeCommaDecimalLocale()
{
    // One constructor call replaces a single facet, and the narrow and wide punctuation are
    // separate facets, hence two steps. The locale owns the facets through their reference counts,
    // so nothing here deletes them.
    std::locale narrow(std::locale::classic(), new CommaDecimalNumpunct);
    return std::locale(narrow, new CommaDecimalWideNumpunct);
}

std::string MakeTemporaryFolder(const char* pPrefix)
{
    // mkdtemp overwrites the six X's in place, so they must come last in a writable buffer; the
    // slash is added only afterwards.
    std::string sTemplate =
        (std::filesystem::temp_directory_path() / (std::string(pPrefix) + "XXXXXX")).string();
    if (mkdtemp(sTemplate.data()) == nullptr)
        return std::string();
    return sTemplate + "/";
}

namespace
{
constexpr const char* kUserFolderVariables[][2] = {
    {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},        {"XDG_DATA_HOME", "data"},
    {"XDG_STATE_HOME", "state"},   {"XDG_DOCUMENTS_DIR", "documents"},
};
} // namespace

StTestUserFolders::StTestUserFolders() : m_sRoot(MakeTemporaryFolder("tallyscope-home-"))
{
    // The ASSERT macros cannot be used in a constructor, so a failure is recorded and construction
    // goes on.
    EXPECT_FALSE(m_sRoot.empty()) << "cannot make a temporary folder";
    for (const auto& variable : kUserFolderVariables)
        m_vVariables.push_back(std::make_unique<StEnvironmentVariable>(variable[0], m_sRoot + variable[1]));
    // Nothing of the desktop's buses: keeping the computer awake asks them, and a test gives its own.
    for (const char* pBus : {"DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"})
        m_vVariables.push_back(
            std::make_unique<StEnvironmentVariable>(pBus, "unix:path=" + m_sRoot + "no-bus"));
}

StTestUserFolders::~StTestUserFolders()
{
    // The old values come back in the reverse order they were replaced.
    while (!m_vVariables.empty())
        m_vVariables.pop_back();
    // With an error code, a failed removal is reported through err instead of thrown out of the
    // destructor.
    std::error_code err;
    if (!m_sRoot.empty())
        std::filesystem::remove_all(m_sRoot, err);
}

// A text is found in two steps: stringIndices gives the key's position in stringData. An existing
// key has its text replaced at the same position, a new key gets a new position, and an absent
// text removes only the key. Objects for the same key must end in reverse order, since each
// restores what it found.
StResourceText::StResourceText(const wchar_t* pKey, std::optional<cppstring> sText) : m_sKey(pKey)
{
    if (QBXResourceStrings::stringData.empty())
        QBXResourceStrings::OSInitResourceStrings();
    const auto it = QBXResourceStrings::stringIndices.find(m_sKey);
    if (it != QBXResourceStrings::stringIndices.end())
    {
        m_nOldIndex = it->second;
        m_sOldText = QBXResourceStrings::stringData[it->second];
    }
    // Drops the number cached from the old text.
    QBXResourceStrings::stringToReal.erase(m_sKey);
    if (!sText)
        QBXResourceStrings::stringIndices.erase(m_sKey);
    else if (m_nOldIndex)
        QBXResourceStrings::stringData[*m_nOldIndex] = *sText;
    else
    {
        // The size before the append is the new text's position: with 100 texts loaded, the key
        // gets 100.
        QBXResourceStrings::stringIndices[m_sKey] = QBXResourceStrings::stringData.size();
        QBXResourceStrings::stringData.push_back(*sText);
    }
}

StResourceText::~StResourceText()
{
    QBXResourceStrings::stringToReal.erase(m_sKey);
    if (m_nOldIndex)
    {
        QBXResourceStrings::stringIndices[m_sKey] = *m_nOldIndex;
        QBXResourceStrings::stringData[*m_nOldIndex] = m_sOldText;
    }
    else
        QBXResourceStrings::stringIndices.erase(m_sKey);
}

wchar_t TestHostServices::GetDecimalPointChar() const
{
    // The narrow decimal point, sign-extended as a plain char would be, as the preferences take it.
    const char cPoint = std::use_facet<std::numpunct<char>>(m_NumberLocale).decimal_point();
    // The byte 0xA0 becomes -96 before widening, even where plain char is unsigned.
    return static_cast<wchar_t>(static_cast<signed char>(cPoint));
}

void BaseTest::SetUp()
{
    m_pUserFolders.emplace();
    // Must come before the locale is chosen, because SetNumberLocale writes into m_pHost. An
    // override that leaves m_pHost null must override SetNumberLocale too.
    SetUpHost();
    UseClassicDecimalSeparator();
    // The strings files of Resources/ (the support folder), loaded once per process.
    if (QBXResourceStrings::stringData.empty())
        QBXResourceStrings::OSInitResourceStrings();

    m_sTempFolder = MakeTemporaryFolder("tallyscope-test-");
    // After a fatal failure here the test body is skipped but TearDown still runs, which is why it
    // checks for an empty name.
    ASSERT_FALSE(m_sTempFolder.empty()) << "cannot make a temporary folder";
}

void BaseTest::TearDown()
{
    if (!m_sTempFolder.empty())
    {
        std::error_code err;
        std::filesystem::remove_all(m_sTempFolder, err);
        m_sTempFolder.clear();
    }
    TearDownHost();
    m_pUserFolders.reset();
}

void BaseTest::SetUpHost()
{
    m_pHost = std::make_unique<TestHostServices>();
    GHostServices::Set(m_pHost.get());
}

void BaseTest::TearDownHost()
{
    // Unregisters the host before it is destroyed, but leaves alone a different one that has since
    // been set.
    if (&GHostServices::Get() == m_pHost.get())
        GHostServices::Set(nullptr);
    m_pHost.reset();
}

void BaseTest::SetNumberLocale(const std::locale& locale)
{
    m_pHost->m_NumberLocale = locale;
}

void BaseTest::UseCommaDecimalSeparator()
{
    SetNumberLocale(MakeCommaDecimalLocale());
}

void BaseTest::UseClassicDecimalSeparator()
{
    SetNumberLocale(std::locale::classic());
}

std::string BaseTest::TempFile(std::string_view sName) const
{
    return m_sTempFolder + std::string(sName);
}

cppstring BaseTest::TempPath(std::wstring_view sName) const
{
    // The folder comes from TMPDIR or /tmp, as UTF-8 bytes.
    std::wstring sFolder;
    GCodecvtUTF8().UTF8ToUTF16(sFolder, m_sTempFolder);
    return cppstring(sFolder + std::wstring(sName));
}

std::string BaseTest::ResourcesFolder()
{
    return TALLYSCOPE_RESOURCES_DIR;
}

std::string BaseTest::SharedDataFolder()
{
    return TALLYSCOPE_SHARED_DATA_DIR;
}

std::string BaseTest::ReadFileBytes(const std::string& sPath)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BaseTest::WriteFileBytes(const std::string& sPath, std::string_view sBytes)
{
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
}
