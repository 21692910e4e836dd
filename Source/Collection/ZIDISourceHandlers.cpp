/*
 * Keeps the source's list of collect handlers, in the order they were added, and answers lookups
 * from it by position or by what a handler says of itself. A lookup without a match gives null.
 * The source owns the handlers: they are stopped and deleted here.
 */
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"

#include <algorithm>

void ZIDISource::RUDAddCollectHandler(ZIDICollectHandler* pHandler)
{
    // Null is kept out because the searches below call each handler without a test.
    if (pHandler != nullptr)
        m_vCollectHandlers.push_back(pHandler);
}

ZIDICollectHandler* ZIDISource::RUDGetCollectHandlerPtrByIndex(unsigned long nIndex) const
{
    // The range check also covers an empty list, where index 0 gives null.
    return nIndex < m_vCollectHandlers.size() ? m_vCollectHandlers[nIndex] : nullptr;
}

ZIDICollectHandler* ZIDISource::RUDGetFirstCollectHandlerPtr() const
{
    return RUDGetCollectHandlerPtrByIndex(0);
}

ZIDICollectHandler* ZIDISource::RUDGetFirstNonBuiltinCollectHandlerPtr() const
{
    const auto it =
        std::find_if(m_vCollectHandlers.begin(), m_vCollectHandlers.end(),
                     [](ZIDICollectHandler* pHandler) { return !pHandler->IsBuiltinCollectHandler(); });
    return it != m_vCollectHandlers.end() ? *it : nullptr;
}

ZIDICollectHandler* ZIDISource::RUDGetAutoIDCollectHandlerPtr() const
{
    const auto it =
        std::find_if(m_vCollectHandlers.begin(), m_vCollectHandlers.end(),
                     [](ZIDICollectHandler* pHandler) { return pHandler->ResponsibleForAutoID(); });
    return it != m_vCollectHandlers.end() ? *it : nullptr;
}

void ZIDISource::RUDDestroyCollectHandler()
{
    std::vector<ZIDICollectHandler*> vHandlers;
    // The member list is empty before the first handler is stopped, so a lookup made meanwhile
    // cannot return one being deleted.
    vHandlers.swap(m_vCollectHandlers);
    // A worker still running (live readouts during a set-up) is ended while the whole handler exists:
    // the destructor's own stop comes after the derived parts are gone.
    for (ZIDICollectHandler* pHandler : vHandlers)
    {
        if (pHandler->HasThread())
            pHandler->StopRetrievalThread();
        delete pHandler;
    }
}

cppstring ZIDISource::CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect)
{
    ZIDICollectHandler* pHandler = RUDGetFirstCollectHandlerPtr();
    return pHandler != nullptr ? pHandler->CheckConfigForCollect(pRecord, bAboutToCollect) : cppstring();
}
