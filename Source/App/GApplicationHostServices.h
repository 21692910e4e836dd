#pragma once

#include "Base/GHostServices.h"

// The application's answers to the ground floor: its preferences, its dialogs, its device library and
// its object tree. The application object sets it while it lives.
class GApplicationHostServices final : public GHostServices
{
public:
    static GApplicationHostServices& Instance();

    bool IsApplicationRunning() const override;
    cppstring GetApplicationVersion() const override;
    const std::locale& GetNumberLocale() const override;
    wchar_t GetDecimalPointChar() const override;
    bool IsPlatformWindows() const override;
    bool IsLargeText() const override;
    bool IsColorFamilySame() const override;
    void SetDeviceLibraryTraceThreshold(int32_t nThreshold) override;
    void OpenURL(const cppstring& sURL, bool bIsFile) override;
    void TraceObjectTree() override;
    [[noreturn]] void EmergencyExit() override;

    GProgressMonitor* CreateProgressMonitor(const cppstring& sInformation, uint32_t nMaximum) override;
    void UpdateProgressMonitor(GProgressMonitor* pMonitor, uint32_t nProgress,
                               const cppstring& sStatus) override;
    void DestroyProgressMonitor(GProgressMonitor* pMonitor) override;
};
