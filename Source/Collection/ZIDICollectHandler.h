#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"

class GCollectionRecord;
class ZIDISource;

// The collection worker of one device source, responsible for a group of its sensors. So far its two
// named mutexes and the answers that choose the collecting sources; the worker thread, shared data and
// deferred commands come with the device families' handlers.
class ZIDICollectHandler
{
public:
    // The shared-data and deferred-command mutexes carry the source's object ID in their names.
    explicit ZIDICollectHandler(ZIDISource* pSource);
    // Stops the manager's worker threads, then destroys the mutexes.
    virtual ~ZIDICollectHandler();
    ZIDICollectHandler(const ZIDICollectHandler&) = delete;
    ZIDICollectHandler& operator=(const ZIDICollectHandler&) = delete;

    // Empty when the settings suit the handler, else the message to show: the base refuses full-spectrum
    // and digital-event collection.
    virtual cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect);
    virtual bool ResponsibleForAutoID();
    virtual bool IsBuiltinCollectHandler();

    ZIDISource* GetSource() const { return m_pSource; }
    static cppstring SharedDataMutexName(const ZIDISource* pSource);
    static cppstring DeferredCommandsMutexName(const ZIDISource* pSource);

protected:
    ZIDISource* m_pSource;
    QBXMutexHandle m_hSharedDataMutex = nullptr;
    QBXMutexHandle m_hDeferredCommandsMutex = nullptr;
};
