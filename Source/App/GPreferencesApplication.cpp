// The preferences the application floor keeps: the data server's and the accessibility object's keys.
#include "App/Services/GPreferences.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "DataServer/QBXDataServer.h"

#include <algorithm>

namespace
{
// A manual port that no stored value can be: the key was absent.
constexpr uint32_t kPortSentinel = 0x50001234;
} // namespace

// Fills the shared data server's settings from the stored keys. A key that is absent leaves the
// server's present value as it is, so the server's defaults have to be in place before this runs.
void GPreferences::ReadDataServicesPreferences()
{
    QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    ReadPreference(GetPrefString(kPrefDataServicesStartAtLaunch), &pServer->m_bStartAtLaunch, kArgumentBool,
                   nullptr);
    ReadPreference(GetPrefString(kPrefDataServicesUseDynamicPort), &pServer->m_bUseDynamicPort, kArgumentBool,
                   nullptr);
    // Starting from the marker lets an absent key be told from a stored 0, which has a meaning of
    // its own below.
    uint32_t nPort = kPortSentinel;
    ReadPreference(GetPrefString(kPrefDataServicesManualPortNumber), &nPort, kArgumentUnsigned, nullptr);
    if (nPort != kPortSentinel)
    {
        pServer->m_nManualPort = static_cast<int32_t>(nPort);
        // A stored port of 0 turns the dynamic port on whatever the UseDynamicPort key said, so
        // this has to come after that key is read.
        if (nPort == 0)
            pServer->m_bUseDynamicPort = true;
    }
    ReadPreference(GetPrefString(kPrefDataServicesAllowRemoteControl), &pServer->m_bAllowRemoteControl,
                   kArgumentBool, nullptr);
    ReadPreference(GetPrefString(kPrefDataServicesServeToNetwork), &pServer->m_bServeToNetwork, kArgumentBool,
                   nullptr);
}

// Each key is written with the same kind that the reader uses, because the kind decides both the
// text form and the type read through the pointer.
void GPreferences::WriteDataServicesPreferences()
{
    const QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    WritePreference(GetPrefString(kPrefDataServicesStartAtLaunch), &pServer->m_bStartAtLaunch, kArgumentBool);
    WritePreference(GetPrefString(kPrefDataServicesUseDynamicPort), &pServer->m_bUseDynamicPort,
                    kArgumentBool);
    // kArgumentUnsigned reads a uint32_t through the pointer, so the signed member is copied
    // first; the reader's cast restores the same 32 bits.
    const auto nPort = static_cast<uint32_t>(pServer->m_nManualPort);
    WritePreference(GetPrefString(kPrefDataServicesManualPortNumber), &nPort, kArgumentUnsigned);
    WritePreference(GetPrefString(kPrefDataServicesAllowRemoteControl), &pServer->m_bAllowRemoteControl,
                    kArgumentBool);
    WritePreference(GetPrefString(kPrefDataServicesServeToNetwork), &pServer->m_bServeToNetwork,
                    kArgumentBool);
}

// The object is handed in, not looked up through the application brain as the writer does, so it
// can be filled before the brain holds it.
void GPreferences::ReadAccessibilityPreferences(GAccessibility* pAccessibility)
{
    GUtils::AssertPreamble(pAccessibility != nullptr, __FILE__, __func__, __LINE__, L"");
    // Starting from the present length means that an absent key looks up the length already in
    // use.
    int64_t nLength = pAccessibility->GetPlaybackLength();
    ReadPreference(GetPrefString(kPrefAccessibilityPlaybackLength), &nLength, kArgumentInteger, nullptr);
    const std::vector<int32_t>& vLengths = pAccessibility->m_PlaybackLengths;
    // A length is taken only if the object offers it. If the lengths were 5, 10 and 20, a stored
    // 10 would give index 1, while a stored 7 would leave the index unchanged.
    const auto it = std::find(vLengths.begin(), vLengths.end(), static_cast<int32_t>(nLength));
    if (it != vLengths.end())
        pAccessibility->m_nPlaybackLengthIndex = static_cast<std::size_t>(it - vLengths.begin());
    ReadPreference(GetPrefString(kPrefAccessibilityPopOnGridLines), &pAccessibility->m_bPopOnGridLines,
                   kArgumentBool, nullptr);
    ReadPreference(GetPrefString(kPrefAccessibilityEmbossingFontName), &pAccessibility->m_EmbossingFontName,
                   kArgumentString, nullptr);
    ReadPreference(GetPrefString(kPrefAccessibilityEmbossingScaleFactor),
                   &pAccessibility->m_fEmbossingScaleFactor, kArgumentReal, nullptr);
    ReadPreference(GetPrefString(kPrefAccessibilityAlwaysShowEmbossingOptsDlg),
                   &pAccessibility->m_bAlwaysShowEmbossingOptions, kArgumentBool, nullptr);
}

void GPreferences::WriteAccessibilityPreferences()
{
    const GAccessibility* pAccessibility =
        GetAppBrain() != nullptr ? GetAppBrain()->m_pAccessibility : nullptr;
    GUtils::AssertPreamble(pAccessibility != nullptr, __FILE__, __func__, __LINE__, L"");
    // The length itself is stored, not its index, so the stored value keeps its meaning if the
    // list of lengths is reordered or extended.
    const int64_t nLength = pAccessibility->GetPlaybackLength();
    WritePreference(GetPrefString(kPrefAccessibilityPlaybackLength), &nLength, kArgumentInteger);
    WritePreference(GetPrefString(kPrefAccessibilityPopOnGridLines), &pAccessibility->m_bPopOnGridLines,
                    kArgumentBool);
    WritePreference(GetPrefString(kPrefAccessibilityEmbossingFontName), &pAccessibility->m_EmbossingFontName,
                    kArgumentString);
    WritePreference(GetPrefString(kPrefAccessibilityEmbossingScaleFactor),
                    &pAccessibility->m_fEmbossingScaleFactor, kArgumentReal);
    WritePreference(GetPrefString(kPrefAccessibilityAlwaysShowEmbossingOptsDlg),
                    &pAccessibility->m_bAlwaysShowEmbossingOptions, kArgumentBool);
}

// May be called only once the application brain and its accessibility object exist; the same holds
// for IsAlwaysShowEmbossingOptions.
cppstring GPreferences::GetEmbossingFontName() const
{
    return GetAppBrain()->m_pAccessibility->m_EmbossingFontName;
}

bool GPreferences::IsAlwaysShowEmbossingOptions() const
{
    return GetAppBrain()->m_pAccessibility->m_bAlwaysShowEmbossingOptions;
}
