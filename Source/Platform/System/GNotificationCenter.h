#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The program's default notification centre: a notice posted under a name reaches every observer of that
// name, in the order they were added, with the object that posted it and the notice's user information.
// Main thread only.
class GNotificationCenter
{
public:
    using UserInfo = std::map<std::string, const void*>;
    using Observer = std::function<void(const void* pObject, const UserInfo& info)>;

    static GNotificationCenter& defaultCenter();

    // Answers the token that removes the observer again.
    uint64_t addObserver(const std::string& sName, Observer observer);
    void removeObserver(uint64_t nToken);
    void postNotification(const std::string& sName, const void* pObject, const UserInfo& info = {});

private:
    struct SObserver
    {
        uint64_t m_nToken;
        std::string m_sName;
        Observer m_Observer;
    };
    std::vector<SObserver> m_vObservers;
    uint64_t m_nNextToken = 1;
};
