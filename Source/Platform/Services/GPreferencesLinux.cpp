// The preferences' platform half: a key file, "preferences.ini" in "$XDG_CONFIG_HOME/Tallyscope/", in which
// a section is a group; read at start-up, written whole at every flush.
#include "App/Services/GPreferences.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GUserFolders.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/Preferences/GPreferenceStore.h"
#include "Platform/UI/QBXStringConversion.h"

#include <glib.h>

#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace
{
void TraceLocaleException(int nLine)
{
    GUtils::Trace(L"Locale exception!", __FILE__, "GPreferences::OSSetupLocale", nLine);
}

// The version of this build, as at most 62 bytes of UTF-8 text (the buffer holds 63 with its end).
constexpr std::size_t kVersionBufferSize = 63;

std::string PreferenceFilePath()
{
    const std::string sConfig = GUserFolders::ConfigHome();
    return sConfig.empty() ? std::string() : sConfig + "Tallyscope/preferences.ini";
}

void ReportDamagedFile(GPreferenceStore::ELoad eLoad, const std::string& sReason, const std::string& sAside,
                       const std::string& sPath)
{
    const bool bSetAside = eLoad == GPreferenceStore::ELoad::kDamagedSetAside;
    GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(
                      "*** Preferences file " + sPath + " could not be read (" + sReason + "); " +
                      (bSetAside ? "set aside as " + sAside : std::string("it could not be set aside"))),
                  __FILE__, __func__, __LINE__);
    cppstring sText = QBXResourceStrings::StringValueForKey(
        bSetAside ? L"IDSX_PREFERENCES_FILE_SET_ASIDE" : L"IDSX_PREFERENCES_FILE_NOT_SET_ASIDE");
    GTextUtils::StringReplace(&sText, QBXResourceStrings::StringValueForKey(L"IDSX_PREFERENCES_FILE_SUB"),
                              GTextUtils::ConvertUTF8StringToUTF16WideString(bSetAside ? sAside : sPath));
    GUtils::MessageBox(sText);
}

// Like the system's own preference service, one store per process; the path is worked out at each use, so
// a changed configuration folder is seen.
GPreferenceStore& Store(bool bReadAfresh)
{
    static std::unique_ptr<GPreferenceStore> pStore;
    const std::string sPath = PreferenceFilePath();
    const bool bNewPath = !pStore || pStore->GetPath() != sPath;
    if (bNewPath)
        pStore = std::make_unique<GPreferenceStore>(sPath);
    // A damaged file that could not be set aside was reported once and is left alone for the run.
    if (bNewPath || (bReadAfresh && pStore->IsWritable()))
    {
        std::string sReason;
        std::string sAside;
        const GPreferenceStore::ELoad eLoad = pStore->Load(&sReason, &sAside);
        if (eLoad != GPreferenceStore::ELoad::kRead)
            ReportDamagedFile(eLoad, sReason, sAside, sPath);
    }
    return *pStore;
}

std::string Group(EPrefsSection eSection)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(GPreferences::GetPrefsSectionString(eSection));
}

std::string Key(const cppstring& sKey)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sKey);
}

constexpr char kFileAddressStart[] = "file://";

// A path keeps the file system's bytes. A name that is not UTF-8 cannot be text of the key file, so such a
// path is stored as a file address, which escapes those bytes; the path reads back byte for byte.
std::string StoredPathText(const cppstring& sPath)
{
    const std::string sBytes = GCodecvtUTF8::WideToFileName(sPath);
    if (g_utf8_validate(sBytes.data(), static_cast<gssize>(sBytes.size()), nullptr))
        return sBytes;
    gchar* pAddress = g_filename_to_uri(sBytes.c_str(), nullptr, nullptr);
    if (pAddress == nullptr)
    {
        // Not absolute: only the readable part can be kept.
        gchar* pValid = g_utf8_make_valid(sBytes.c_str(), static_cast<gssize>(sBytes.size()));
        std::string sValid = pValid;
        g_free(pValid);
        return sValid;
    }
    std::string sAddress = pAddress;
    g_free(pAddress);
    return sAddress;
}

cppstring PathFromStoredText(const std::string& sText)
{
    if (sText.rfind(kFileAddressStart, 0) == 0)
    {
        gchar* pBytes = g_filename_from_uri(sText.c_str(), nullptr, nullptr);
        if (pBytes != nullptr)
        {
            const cppstring sPath = GCodecvtUTF8::FileNameToWide(pBytes);
            g_free(pBytes);
            return sPath;
        }
    }
    return GCodecvtUTF8::FileNameToWide(sText);
}

void TraceNotStored(const cppstring& sKey, int nLine)
{
    GUtils::Trace(L"*** Preference not stored, its text is not Unicode: " + sKey, __FILE__,
                  "GPreferences::OSWritePreference", nLine);
}
} // namespace

void GPreferences::OSInitializePreferences()
{
    Store(true);
}

bool GPreferences::OSReadPreference(cppstring* pValue, EPrefsSection eSection, const cppstring& sKey,
                                    bool* pbUserChangeable)
{
    // No system-wide settings override the user's here.
    if (pbUserChangeable != nullptr)
        *pbUserChangeable = true;
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L""))
        return false;
    std::string sValue;
    if (!Store(false).GetString(Group(eSection), Key(sKey), &sValue))
        return false;
    *pValue = GTextUtils::ConvertUTF8StringToUTF16WideString(sValue);
    return true;
}

void GPreferences::OSWritePreference(EPrefsSection eSection, const cppstring& sKey, const cppstring& sValue)
{
    // A text with a value that is no character would make the whole file unreadable; the old value stays.
    const std::optional<std::string> sText = QBXStringConversion::stringWithCppString(sValue);
    if (!sText || !Store(false).SetString(Group(eSection), Key(sKey), *sText))
        TraceNotStored(sKey, __LINE__);
}

bool GPreferences::OSReadFileRefPreference(EPrefsSection eSection, const cppstring& sKey, GFileRef* pFileRef,
                                           bool* pbUserChangeable)
{
    if (pbUserChangeable != nullptr)
        *pbUserChangeable = true;
    std::string sValue;
    if (Store(false).GetString(Group(eSection), Key(sKey), &sValue) && pFileRef != nullptr)
        pFileRef->OSAssignCFTypeRef(PathFromStoredText(sValue));
    return true;
}

void GPreferences::OSWriteFileRefPreference(EPrefsSection eSection, const cppstring& sKey,
                                            const GFileRef* pFileRef)
{
    if (pFileRef != nullptr &&
        !Store(false).SetString(Group(eSection), Key(sKey), StoredPathText(pFileRef->GetFilePath())))
        TraceNotStored(sKey, __LINE__);
}

void GPreferences::OSRemovePreference(EPrefsSection eSection, const cppstring& sKey)
{
    Store(false).Remove(Group(eSection), Key(sKey));
}

bool GPreferences::OSFlushPreferences()
{
    GPreferenceStore& store = Store(false);
    std::string sReason;
    if (store.Flush(&sReason))
        return true;
    // Quitting writes the preferences too: the failure goes to the log, never to an alert.
    GUtils::Trace(L"*** Preferences not written to " + GCodecvtUTF8::FileNameToWide(store.GetPath()) + L": " +
                      GTextUtils::ConvertUTF8StringToUTF16WideString(sReason),
                  __FILE__, __func__, __LINE__);
    return false;
}

cppstring GPreferences::OSGetApplicationDataFolderPath()
{
    const std::string sData = GUserFolders::DataHome();
    return sData.empty() ? cppstring() : GTextUtils::ConvertUTF8StringToUTF16WideString(sData + "Tallyscope");
}

void GPreferences::OSGetDefaultOpenFolder(GFileRef* pFolder)
{
    if (!GUtils::AssertPreamble(pFolder != nullptr, __FILE__, __func__, __LINE__, L""))
        return;
    pFolder->Assign(OSGetApplicationDataFolderPath() + L"/" +
                    QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_STARTUP_FOLDER") + L"/");
    pFolder->m_bIsFolder = true;
}

void GPreferences::OSGetDefaultSaveFolder(GFileRef* pFolder)
{
    if (pFolder != nullptr)
        pFolder->Assign(GTextUtils::ConvertUTF8StringToUTF16WideString(GUserFolders::Documents()));
}

void GPreferences::OSGetDefaultStartupFileRef(GFileRef* pFile)
{
    if (!GUtils::AssertPreamble(pFile != nullptr, __FILE__, __func__, __LINE__, L""))
        return;
    pFile->Assign(OSGetApplicationDataFolderPath() + L"/" +
                  QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_STARTUP_FOLDER") + L"/" +
                  QBXResourceStrings::StringValueForKey(L"IDSX_STARTUP_FILENAME"));
}

bool GPreferences::OSIsGelAnalysisAvailable() const
{
    return true;
}

void GPreferences::OSSetupLocale()
{
    try
    {
        m_NumberLocale = std::locale::classic();
        SetDecimalPointChar();
    }
    catch (const std::runtime_error&)
    {
        TraceLocaleException(__LINE__);
    }
    catch (...)
    {
        TraceLocaleException(__LINE__);
    }
}

cppstring GPreferences::OSInitVersion()
{
#ifdef TALLYSCOPE_VERSION
    const char* pVersion = TALLYSCOPE_VERSION;
#else
    const char* pVersion = "";
#endif
    const std::size_t nLength = std::strlen(pVersion);
    if (nLength >= kVersionBufferSize)
        return cppstring();
    // The version is plain ASCII (digits and periods).
    cppstring sVersion;
    for (std::size_t i = 0; i < nLength; ++i)
        sVersion.push_back(static_cast<wchar_t>(static_cast<unsigned char>(pVersion[i])));
    return sVersion;
}

bool GPlatformSettings::Read(const std::string& sKey, std::string* pValue)
{
    return Store(false).GetString(kGroup, sKey, pValue);
}

bool GPlatformSettings::Write(const std::string& sKey, const std::string& sValue)
{
    GPreferenceStore& store = Store(false);
    return store.SetString(kGroup, sKey, sValue) && store.Flush();
}

bool GPlatformSettings::BoolForKey(const std::string& sKey)
{
    std::string sValue;
    if (!Store(false).GetString(kGroup, sKey, &sValue))
        return false;
    return g_ascii_strcasecmp(sValue.c_str(), "true") == 0 || sValue == "1";
}
