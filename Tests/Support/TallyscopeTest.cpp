#include "Support/TallyscopeTest.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Shell/TallyscopeAppController.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

std::locale MakeCommaDecimalLocale()
{
    std::locale narrow(std::locale::classic(), new CommaDecimalNumpunct);
    return std::locale(narrow, new CommaDecimalWideNumpunct);
}

namespace
{
constexpr const char* kUserFolderVariables[][2] = {
    {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},        {"XDG_DATA_HOME", "data"},
    {"XDG_STATE_HOME", "state"},   {"XDG_DOCUMENTS_DIR", "documents"},
};

std::string MakeTemporaryFolder(const char* pPrefix)
{
    std::string sTemplate =
        (std::filesystem::temp_directory_path() / (std::string(pPrefix) + "XXXXXX")).string();
    if (mkdtemp(sTemplate.data()) == nullptr)
        return std::string();
    return sTemplate + "/";
}
} // namespace

StTestUserFolders::StTestUserFolders() : m_sRoot(MakeTemporaryFolder("tallyscope-home-"))
{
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
    std::error_code err;
    if (!m_sRoot.empty())
        std::filesystem::remove_all(m_sRoot, err);
}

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
    QBXResourceStrings::stringToReal.erase(m_sKey);
    if (!sText)
        QBXResourceStrings::stringIndices.erase(m_sKey);
    else if (m_nOldIndex)
        QBXResourceStrings::stringData[*m_nOldIndex] = *sText;
    else
    {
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

namespace
{
GApplicationBrain* StartBrain(std::wstring* pStartupTrace)
{
    std::wostringstream startupTrace;
    GUtils::m_pAltTraceDest = &startupTrace;
    auto* pBrain = new GApplicationBrain();
    GUtils::m_pAltTraceDest = nullptr;
    if (pStartupTrace != nullptr)
        *pStartupTrace = startupTrace.str();
    return pBrain;
}
} // namespace

void TallyscopeTest::SetUp()
{
    m_pUserFolders.emplace();
    m_pBrain = GetAppBrain();
    if (!m_pBrain)
    {
        // A fresh window-less document window for each test's application.
        TallyscopeAppController::appController().setMainWindowController(nullptr);
        // The start-up's step lines are the test's business only when it starts the application again.
        m_pBrain = StartBrain(nullptr);
        m_bOwnsBrain = true;
    }
    UseClassicDecimalSeparator();
    // The strings files of Resources/ (the support folder), loaded once per process.
    if (QBXResourceStrings::stringData.empty())
        QBXResourceStrings::OSInitResourceStrings();

    m_sTempFolder = MakeTemporaryFolder("tallyscope-test-");
    ASSERT_FALSE(m_sTempFolder.empty()) << "cannot make a temporary folder";
}

void TallyscopeTest::TearDown()
{
    if (!m_sTempFolder.empty())
    {
        std::error_code err;
        std::filesystem::remove_all(m_sTempFolder, err);
        m_sTempFolder.clear();
    }
    if (GetAppBrain() == m_pBrain && m_pBrain)
        UseClassicDecimalSeparator();
    if (m_bOwnsBrain)
        delete m_pBrain;
    m_pBrain = nullptr;
    m_bOwnsBrain = false;
    m_pUserFolders.reset();
}

GApplicationBrain* TallyscopeTest::TakeBrain()
{
    GApplicationBrain* pBrain = m_pBrain;
    m_pBrain = nullptr;
    m_bOwnsBrain = false;
    return pBrain;
}

GApplicationBrain* TallyscopeTest::RestartBrain(std::wstring* pStartupTrace)
{
    if (m_bOwnsBrain)
        delete m_pBrain;
    m_pBrain = StartBrain(pStartupTrace);
    m_bOwnsBrain = true;
    return m_pBrain;
}

GPreferences* TallyscopeTest::Prefs() const
{
    return m_pBrain ? m_pBrain->m_pPreferences : nullptr;
}

void TallyscopeTest::UseCommaDecimalSeparator()
{
    Prefs()->m_NumberLocale = MakeCommaDecimalLocale();
    Prefs()->SetDecimalPointChar();
}

void TallyscopeTest::UseClassicDecimalSeparator()
{
    Prefs()->m_NumberLocale = std::locale::classic();
    Prefs()->SetDecimalPointChar();
}

std::string TallyscopeTest::TempFile(std::string_view sName) const
{
    return m_sTempFolder + std::string(sName);
}

cppstring TallyscopeTest::TempPath(std::wstring_view sName) const
{
    // The folder comes from TMPDIR or /tmp, as UTF-8 bytes.
    std::wstring sFolder;
    GCodecvtUTF8().UTF8ToUTF16(sFolder, m_sTempFolder);
    return cppstring(sFolder + std::wstring(sName));
}

std::string TallyscopeTest::ResourcesFolder()
{
    return TALLYSCOPE_RESOURCES_DIR;
}

std::string TallyscopeTest::SharedDataFolder()
{
    return TALLYSCOPE_SHARED_DATA_DIR;
}

std::string TallyscopeTest::ReadFileBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TallyscopeTest::WriteFileBytes(const std::string& sPath, std::string_view sBytes)
{
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
}
