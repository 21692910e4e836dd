#include "Support/TallyscopeTest.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/QBXResourceStrings.h"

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

void TallyscopeTest::SetUp()
{
    m_pBrain = GetAppBrain();
    if (!m_pBrain)
    {
        m_pBrain = new GApplicationBrain();
        m_bOwnsBrain = true;
    }
    UseClassicDecimalSeparator();
    // The strings files of Resources/ (the support folder), loaded once per process.
    if (QBXResourceStrings::stringData.empty())
        QBXResourceStrings::OSInitResourceStrings();

    std::string sTemplate = (std::filesystem::temp_directory_path() / "tallyscope-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(sTemplate.data()), nullptr) << "cannot make a temporary folder";
    m_sTempFolder = sTemplate + "/";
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
