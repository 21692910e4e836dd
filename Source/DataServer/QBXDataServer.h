#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The one data server of the application: its sharing settings, which the preferences keep, and its start
// and stop. The embedded HTTP server and its advertisement come with a class derived from this one; until
// then the server cannot start.
class QBXDataServer
{
public:
    // Answers of StartServerOperation.
    enum EStartStatus : int32_t
    {
        kStarted = 0,
        kHTTPServerDidNotStart = 1,
        kAdvertisementFailed = 2,
        kWebApplicationMissing = 3,
    };

    QBXDataServer();
    virtual ~QBXDataServer();

    QBXDataServer(const QBXDataServer&) = delete;
    QBXDataServer& operator=(const QBXDataServer&) = delete;

    // Starts the server and its advertisement; 0, or the status that stopped it.
    virtual int32_t StartServerOperation();
    virtual int32_t StopServerOperation();

    // The one server, made on first use.
    static QBXDataServer* GetSharedServer();
    // Stops a running server, deletes it and forgets it.
    static void DestroySharedServer();
    // Whether the web application that the server serves is installed.
    static bool IsDataServerSupported();

    // The folder name of the web application's package.
    static constexpr const wchar_t* kWebApplicationPackage = L"rz101";

    bool m_bRunning = false;
    int32_t m_nActualPort = 0;
    int32_t m_nManualPort = 8080;
    bool m_bStartAtLaunch = false;
    bool m_bUseDynamicPort = false;
    bool m_bAllowRemoteControl = true;
    // The DNS-SD service type the server is advertised under; empty until the application sets it.
    cppstring m_sServiceType;

private:
    static QBXDataServer* s_pSharedServer;
};
