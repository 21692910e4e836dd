#include "Platform/System/GNotificationCenter.h"

#include <algorithm>

GNotificationCenter& GNotificationCenter::defaultCenter()
{
    static GNotificationCenter center;
    return center;
}

uint64_t GNotificationCenter::addObserver(const std::string& sName, Observer observer)
{
    m_vObservers.push_back(SObserver{m_nNextToken, sName, std::move(observer)});
    return m_nNextToken++;
}

void GNotificationCenter::removeObserver(uint64_t nToken)
{
    std::erase_if(m_vObservers, [nToken](const SObserver& o) { return o.m_nToken == nToken; });
}

void GNotificationCenter::postNotification(const std::string& sName, const void* pObject,
                                           const UserInfo& info)
{
    // An observer may add or remove observers while it is called: the ones of this moment are called, each
    // only while it is still there.
    std::vector<uint64_t> vTokens;
    for (const SObserver& o : m_vObservers)
    {
        if (o.m_sName == sName)
            vTokens.push_back(o.m_nToken);
    }
    for (uint64_t nToken : vTokens)
    {
        const auto it = std::find_if(m_vObservers.begin(), m_vObservers.end(),
                                     [nToken](const SObserver& o) { return o.m_nToken == nToken; });
        if (it == m_vObservers.end())
            continue;
        const Observer observer = it->m_Observer;
        observer(pObject, info);
    }
}
