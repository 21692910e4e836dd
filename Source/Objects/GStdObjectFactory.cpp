/*
 * Keeps one process-wide table of maker functions by object type, with a mutex held for each
 * access.
 */
#include "Objects/GStdObjectFactory.h"

#include <map>
#include <mutex>

namespace
{
struct SMakerTable
{
    std::mutex m_Mutex;
    std::map<EStdObjectType, GStdObjectFactory::Maker> m_Makers;
};

SMakerTable& Table()
{
    // Built on first use, so registering from another file's static initialiser works.
    static SMakerTable table;
    return table;
}
} // namespace

void GStdObjectFactory::Register(EStdObjectType eType, Maker pMaker)
{
    SMakerTable& table = Table();
    std::lock_guard<std::mutex> lock(table.m_Mutex);
    table.m_Makers[eType] = pMaker;
}

GStdObject* GStdObjectFactory::Create(EStdObjectType eType, GStdObject* pParent)
{
    Maker pMaker = nullptr;
    {
        SMakerTable& table = Table();
        std::lock_guard<std::mutex> lock(table.m_Mutex);
        auto it = table.m_Makers.find(eType);
        if (it != table.m_Makers.end())
            pMaker = it->second;
    }
    // The lock is already released, so a maker can call Create itself without deadlock.
    return pMaker != nullptr ? pMaker(pParent) : nullptr;
}
