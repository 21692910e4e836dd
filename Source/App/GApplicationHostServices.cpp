#include "App/GApplicationHostServices.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/HBIO/HBIO.h"

namespace
{
constexpr int32_t kPlatformWindows = 2;
} // namespace

GApplicationHostServices& GApplicationHostServices::Instance()
{
    static GApplicationHostServices host;
    return host;
}

bool GApplicationHostServices::IsApplicationRunning() const
{
    return GetAppBrain() != nullptr;
}

cppstring GApplicationHostServices::GetApplicationVersion() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pPreferences == nullptr)
        return cppstring();
    return pBrain->m_pPreferences->m_sVersion;
}

const std::locale& GApplicationHostServices::GetNumberLocale() const
{
    return GetAppPrefs()->GetNumberLocale();
}

wchar_t GApplicationHostServices::GetDecimalPointChar() const
{
    return GetAppBrain() ? GetAppPrefs()->GetDecimalPointChar() : L'.';
}

bool GApplicationHostServices::IsPlatformWindows() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr && pBrain->m_pPreferences != nullptr &&
           pBrain->m_pPreferences->m_nPlatform == kPlatformWindows;
}

bool GApplicationHostServices::IsLargeText() const
{
    return GetAppPrefs()->m_bLargeText;
}

bool GApplicationHostServices::IsColorFamilySame() const
{
    return GetAppPrefs()->m_bColorFamilySame;
}

void GApplicationHostServices::SetDeviceLibraryTraceThreshold(int32_t nThreshold)
{
    // The interface I/O library gets its threshold only while it is open.
    if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
        return;
    HBIO_Diags_SetDebugTraceThreshold(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, nThreshold);
}

void GApplicationHostServices::OpenURL(const cppstring& sURL, bool bIsFile)
{
    GDialogs::OSOpenURL(sURL, bIsFile);
}

void GApplicationHostServices::TraceObjectTree()
{
    GMessenger::AppMessage(GMsg::kDebugTrace, nullptr);
}

void GApplicationHostServices::EmergencyExit()
{
    GApplicationBrain::OSEmergencyExit();
}

GProgressMonitor* GApplicationHostServices::CreateProgressMonitor(const cppstring& sInformation,
                                                                  uint32_t nMaximum)
{
    auto* pMonitor = new GProgressMonitor(false);
    pMonitor->m_sInformationText = sInformation;
    pMonitor->ShowMonitor();
    pMonitor->m_nMaxValue = nMaximum;
    pMonitor->OSUpdateMaxValue();
    return pMonitor;
}

void GApplicationHostServices::UpdateProgressMonitor(GProgressMonitor* pMonitor, uint32_t nProgress,
                                                     const cppstring& sStatus)
{
    if (pMonitor == nullptr)
        return;
    pMonitor->SetMonitorProgress(nProgress);
    pMonitor->m_sStatusText = sStatus;
    pMonitor->OSUpdateMonitor();
}

void GApplicationHostServices::DestroyProgressMonitor(GProgressMonitor* pMonitor)
{
    delete pMonitor;
}
