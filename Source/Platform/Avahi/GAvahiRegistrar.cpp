/*
 * Advertises services through the Avahi daemon, whose client runs on a background poll thread. The
 * first Register starts that thread and connects the client; each registration then gets its own
 * entry group and a heap-allocated SService that doubles as the group's callback data. The poll's
 * lock guards the client, the groups and the service map against that thread. A service must
 * outlive its group, so the group is always freed first.
 */
#include "Platform/Avahi/GAvahiRegistrar.h"

#include "Base/GUtils.h"
#include "Base/GTextUtils.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>

std::unique_ptr<QBXServiceRegistrar> NewPlatformServiceRegistrar()
{
    return std::make_unique<GAvahiRegistrar>();
}

namespace
{
// Avahi writes DNS-SD types without the final dot.
std::string AvahiType(const std::string& sType)
{
    // "_http._tcp." becomes "_http._tcp"; a type without the final dot is unchanged.
    return !sType.empty() && sType.back() == '.' ? sType.substr(0, sType.size() - 1) : sType;
}

// Length-prefixed entries; the one zero byte of an empty record is no entry at all.
std::vector<std::string> TxtEntries(const std::vector<uint8_t>& vTxt)
{
    std::vector<std::string> vEntries;
    std::size_t i = 0;
    while (i < vTxt.size())
    {
        const std::size_t nLength = vTxt[i++];
        // A zero length adds nothing and moves on to the next length byte. A length that runs past
        // the end moves i beyond the data, which ends the loop with the entries read so far.
        if (nLength == 0 || i + nLength > vTxt.size())
        {
            i += nLength;
            continue;
        }
        vEntries.emplace_back(reinterpret_cast<const char*>(vTxt.data() + i), nLength);
        i += nLength;
    }
    return vEntries;
}
} // namespace

GAvahiRegistrar::GAvahiRegistrar() = default;

GAvahiRegistrar::~GAvahiRegistrar()
{
    // Stopping the poll ends its thread, so no callback can run during the cleanup below and no
    // lock is needed.
    if (m_pPoll != nullptr)
        avahi_threaded_poll_stop(m_pPoll);
    for (auto& [nHandle, pService] : m_Services)
    {
        // Groups go before the client, because avahi_client_free releases any groups still
        // attached and they would otherwise be freed twice.
        if (pService->m_pGroup != nullptr)
            avahi_entry_group_free(pService->m_pGroup);
        delete pService;
    }
    m_Services.clear();
    if (m_pClient != nullptr)
        avahi_client_free(m_pClient);
    // The poll goes last, since the client relies on it until it is freed.
    if (m_pPoll != nullptr)
        avahi_threaded_poll_free(m_pPoll);
}

int32_t GAvahiRegistrar::EnsureClient()
{
    if (m_pClient != nullptr)
        return 0;
    int nError = 0;
    // Without the AVAHI_CLIENT_NO_FAIL flag, a daemon that is not running makes this fail at once.
    // m_pClient then stays null, so the next Register tries again.
    m_pClient = avahi_client_new(avahi_threaded_poll_get(m_pPoll), AvahiClientFlags(0), nullptr, nullptr, &nError);
    if (m_pClient == nullptr)
    {
        GUtils::Trace(L"*** The service advertisement has no daemon: " +
                          GTextUtils::ConvertUTF8StringToUTF16WideString(avahi_strerror(nError)),
                      __FILE__, __func__, __LINE__);
        // The fallback keeps a failure from being returned as 0, which callers take as success.
        return nError != 0 ? nError : AVAHI_ERR_FAILURE;
    }
    return 0;
}

int32_t GAvahiRegistrar::AddAndCommit(SService& service)
{
    AvahiStringList* pList = nullptr;
    // avahi_string_list_add puts each entry at the head, so walking backwards keeps the original
    // order: adding b and then a gives a, b.
    for (auto it = service.m_vTxt.rbegin(); it != service.m_vTxt.rend(); ++it)
        pList = avahi_string_list_add(pList, it->c_str());
    int nError = avahi_entry_group_add_service_strlst(service.m_pGroup, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                      AvahiPublishFlags(0), service.m_sName.c_str(),
                                                      service.m_sType.c_str(), nullptr, nullptr, service.m_nPort, pList);
    avahi_string_list_free(pList);
    // Nothing is advertised until the group is committed, and that happens only if the service was
    // accepted.
    if (nError == 0)
        nError = avahi_entry_group_commit(service.m_pGroup);
    return nError;
}

void GAvahiRegistrar::OnGroupEvent(AvahiEntryGroup* pGroup, int nState, void* pUserData)
{
    // Called on the poll thread, which already holds the poll's lock, so this must not take it
    // again.
    auto* pService = static_cast<SService*>(pUserData);
    if (pService == nullptr || nState != AVAHI_ENTRY_GROUP_COLLISION)
        return;
    // Another computer holds the name: take Avahi's alternative and register again.
    char* pAlternative = avahi_alternative_service_name(pService->m_sName.c_str());
    if (pAlternative == nullptr)
        return;
    // The new name is kept, so a second collision builds on it: "Scope" becomes "Scope #2", then
    // "Scope #3".
    pService->m_sName = pAlternative;
    avahi_free(pAlternative);
    // The reset drops the entries under the old name, so the same group can be filled and
    // committed again.
    avahi_entry_group_reset(pGroup);
    // The callback can run before avahi_entry_group_new has returned, so the pointer is taken from
    // the argument.
    pService->m_pGroup = pGroup;
    AddAndCommit(*pService);
}

int32_t GAvahiRegistrar::Register(const std::string& sName, const std::string& sType, uint16_t nPort,
                                  const std::vector<uint8_t>& vTxt, uint64_t* pHandle)
{
    if (m_pPoll == nullptr)
    {
        m_pPoll = avahi_threaded_poll_new();
        if (m_pPoll == nullptr)
            return AVAHI_ERR_NO_MEMORY;
        if (avahi_threaded_poll_start(m_pPoll) < 0)
        {
            // Clearing the pointer lets a later Register start afresh and keeps the destructor and
            // Deregister away from the freed poll.
            avahi_threaded_poll_free(m_pPoll);
            m_pPoll = nullptr;
            return AVAHI_ERR_FAILURE;
        }
    }
    // From here on the poll thread is held off, so no group event can see a half-built service.
    avahi_threaded_poll_lock(m_pPoll);
    int32_t nError = EnsureClient();
    SService* pService = nullptr;
    if (nError == 0)
    {
        pService = new SService;
        pService->m_pOwner = this;
        pService->m_sName = sName;
        pService->m_sType = AvahiType(sType);
        pService->m_nPort = nPort;
        pService->m_vTxt = TxtEntries(vTxt);
        pService->m_pGroup = avahi_entry_group_new(
            m_pClient, [](AvahiEntryGroup* g, AvahiEntryGroupState s, void* p) { OnGroupEvent(g, s, p); }, pService);
        nError = pService->m_pGroup != nullptr ? AddAndCommit(*pService) : avahi_client_errno(m_pClient);
        if (nError != 0)
        {
            // The group holds pService as its callback data, so it is freed before the service is
            // deleted.
            if (pService->m_pGroup != nullptr)
                avahi_entry_group_free(pService->m_pGroup);
            delete pService;
            pService = nullptr;
        }
    }
    if (pService != nullptr)
    {
        // Only a successful registration uses up a handle. Numbering starts at 1 and handles are
        // not reused after Deregister.
        const uint64_t nHandle = m_nNextHandle++;
        m_Services[nHandle] = pService;
        if (pHandle != nullptr)
            *pHandle = nHandle;
    }
    avahi_threaded_poll_unlock(m_pPoll);
    return nError;
}

void GAvahiRegistrar::Deregister(uint64_t nHandle)
{
    // No poll means that nothing was ever registered.
    if (m_pPoll == nullptr)
        return;
    avahi_threaded_poll_lock(m_pPoll);
    const auto it = m_Services.find(nHandle);
    if (it != m_Services.end())
    {
        // Freeing the group withdraws the advertisement and ends its callbacks, after which the
        // service can be deleted. An unknown or already removed handle is ignored.
        if (it->second->m_pGroup != nullptr)
            avahi_entry_group_free(it->second->m_pGroup);
        delete it->second;
        m_Services.erase(it);
    }
    avahi_threaded_poll_unlock(m_pPoll);
}
