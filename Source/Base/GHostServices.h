#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <locale>

class GProgressMonitor;
struct SAppError;

// What the ground floor asks of the application while it runs. The application sets its own at start-up;
// until then (and in the ground floor's own tests) the default answers as a fresh install with no
// application object: the classic number format, no device library, nothing shown beyond the alerts.
// Any thread may ask; the host is set on the main thread before other threads start.
class GHostServices
{
public:
    virtual ~GHostServices();

    // The host set, or the default.
    static GHostServices& Get();
    // Null puts the default back.
    static void Set(GHostServices* pHost);
    static GHostServices& Default();

    // -- Base utilities
    // Whether the application object exists.
    virtual bool IsApplicationRunning() const;
    virtual cppstring GetApplicationName() const;
    // The preferences' version text; empty without preferences.
    virtual cppstring GetApplicationVersion() const;
    // The preferences' number locale and its decimal point.
    virtual const std::locale& GetNumberLocale() const;
    virtual wchar_t GetDecimalPointChar() const;
    // Whether the preferences name Windows as the platform (its file-name rules apply).
    virtual bool IsPlatformWindows() const;
    virtual bool IsLargeText() const;
    // Whether new columns take their data set's colour family (the preference "ColorFamilySame"; on by
    // default) rather than one colour each from a single list.
    virtual bool IsColorFamilySame() const;
    // How much the interface I/O library traces while it is open.
    virtual void SetDeviceLibraryTraceThreshold(int32_t nThreshold);
    // The application-error alert: OK, or the second button, which opens the report as a file.
    virtual void ShowAppError(const SAppError& error);
    // Opens a file or an address with the desktop's default application.
    virtual void OpenURL(const cppstring& sURL, bool bIsFile);
    // The object tree's dump into the traces, for a failure's report.
    virtual void TraceObjectTree();
    // Ends the process at once after a fatal failure, without static destructors or exit handlers.
    [[noreturn]] virtual void EmergencyExit();
    // --

    // -- Document streams
    // The progress window of a long read, shown with its information line and its maximum; null shows
    // none. The reader reports through UpdateProgressMonitor and gives it back to DestroyProgressMonitor.
    virtual GProgressMonitor* CreateProgressMonitor(const cppstring& sInformation, uint32_t nMaximum);
    virtual void UpdateProgressMonitor(GProgressMonitor* pMonitor, uint32_t nProgress,
                                       const cppstring& sStatus);
    virtual void DestroyProgressMonitor(GProgressMonitor* pMonitor);
};
