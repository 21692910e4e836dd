#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RSTNode;
class RSTRequest;
class RSTResponse;

// The one data server of the application: the root of its REST tree, its sharing settings (which the
// preferences keep), the addresses shown to the user, and the routing of each request into the tree.
// The binding to the embedded HTTP server and to advertisement comes with QBXDataServerXPlatform.
class QBXDataServer
{
public:
    // Answers of StartServerOperation.
    enum EStartStatus : int32_t
    {
        kStarted = 0,
        kHTTPServerDidNotStart = 1,
        // The HTTP server serves but is not advertised.
        kAdvertisementFailed = 2,
        kWebApplicationMissing = 3,
    };

    QBXDataServer();
    virtual ~QBXDataServer();

    QBXDataServer(const QBXDataServer&) = delete;
    QBXDataServer& operator=(const QBXDataServer&) = delete;

    // Starts the server and its advertisement; 0, or the status that describes what did not work.
    virtual int32_t StartServerOperation();
    virtual int32_t StopServerOperation();
    virtual bool IsDNSServiceRegistered();
    virtual int32_t StartBonjourAdvert();
    virtual int32_t StopBonjourAdvert();

    // The one server, made on first use.
    static QBXDataServer* GetSharedServer();
    // Stops a running server, deletes it and forgets it.
    static void DestroySharedServer();
    // Whether the web application that the server serves is installed.
    static bool IsDataServerSupported();

    // Maps the URI to a tree path ("/" to "index.html") and returns the root's answer, owned by the caller.
    RSTResponse* HandleRequest(RSTRequest& request);
    std::shared_ptr<RSTNode> GetRootNode() const { return m_pRootNode; }

    cppstring GetURL1();
    cppstring GetURL2();
    cppstring GetBonjourName();
    void SetTxtEntry(const cppstring& sKey, const cppstring& sValue);
    void RemoveTxtEntry(const cppstring& sKey);
    void ClearTxtEntries();
    // The TXT record in DNS-SD form: length-prefixed "key=value" entries, one zero byte for none.
    std::vector<uint8_t> BuildTxtRecord() const;

    static cppstring OSGetHostName();
    static cppstring OSGetComputerName();
    // The computer's IPv4 addresses (loopback and "vmnet" interfaces left out) as one text.
    static cppstring OSGetIPAddress();
    // Lists (interface name, dotted IPv4 address) pairs in interface order; tests give their own.
    using InterfaceLister = std::function<std::vector<std::pair<std::string, std::string>>()>;
    static void SetInterfaceLister(InterfaceLister lister);

    // The folder name of the web application's package.
    static constexpr const wchar_t* kWebApplicationPackage = L"rz101";

    bool m_bRunning = false;
    int32_t m_nActualPort = 0;
    int32_t m_nManualPort = 8080;
    bool m_bStartAtLaunch = false;
    bool m_bUseDynamicPort = false;
    bool m_bAllowRemoteControl = true;
    // Off: the server listens on 127.0.0.1 only and advertises nothing; on: every IPv4 interface.
    bool m_bServeToNetwork = false;
    bool m_bAlsoAdvertiseAsWebServer = true;
    // The DNS-SD service type the server is advertised under; empty until the application sets it.
    cppstring m_sServiceType;
    std::vector<std::pair<cppstring, cppstring>> m_vTxtEntries;

protected:
    std::shared_ptr<RSTNode> m_pRootNode;

private:
    static QBXDataServer* s_pSharedServer;
};
