#pragma once

#include "DataServer/QBXServiceRegistrar.h"

#include <map>
#include <mutex>
#include <string>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiThreadedPoll;

// Advertises services through the Avahi daemon: one entry group per registration, on a threaded poll. A
// name already taken on the network is replaced by Avahi's alternative and registered again.
class GAvahiRegistrar : public QBXServiceRegistrar
{
public:
    GAvahiRegistrar();
    ~GAvahiRegistrar() override;

    // A negative Avahi error number when there is no daemon (or no system bus) or the service is refused.
    int32_t Register(const std::string& sName, const std::string& sType, uint16_t nPort,
                     const std::vector<uint8_t>& vTxt, uint64_t* pHandle) override;
    void Deregister(uint64_t nHandle) override;

    struct SService
    {
        GAvahiRegistrar* m_pOwner = nullptr;
        AvahiEntryGroup* m_pGroup = nullptr;
        std::string m_sName;
        std::string m_sType;
        uint16_t m_nPort = 0;
        std::vector<std::string> m_vTxt;
    };

private:
    // Under the poll's lock.
    int32_t EnsureClient();
    static int32_t AddAndCommit(SService& service);
    static void OnGroupEvent(AvahiEntryGroup* pGroup, int nState, void* pUserData);

    AvahiThreadedPoll* m_pPoll = nullptr;
    AvahiClient* m_pClient = nullptr;
    std::map<uint64_t, SService*> m_Services;
    uint64_t m_nNextHandle = 1;
};
