#include "Collection/ZIDICollectHandler.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"

namespace
{
cppstring NameWithSourceID(const wchar_t* pBase, const ZIDISource* pSource)
{
    return cppstring(pBase) +
           GTextUtils::LongToCPPString(pSource != nullptr ? static_cast<int64_t>(pSource->GetID()) : 0);
}
} // namespace

cppstring ZIDICollectHandler::SharedDataMutexName(const ZIDISource* pSource)
{
    return NameWithSourceID(L"DataCollectionProtectionMutex", pSource);
}

cppstring ZIDICollectHandler::DeferredCommandsMutexName(const ZIDISource* pSource)
{
    return NameWithSourceID(L"DeferredCommandsMutex", pSource);
}

ZIDICollectHandler::ZIDICollectHandler(ZIDISource* pSource)
    : m_pSource(pSource), m_hSharedDataMutex(GQBXThread::OSCreateMutex(SharedDataMutexName(pSource))),
      m_hDeferredCommandsMutex(GQBXThread::OSCreateMutex(DeferredCommandsMutexName(pSource)))
{
}

ZIDICollectHandler::~ZIDICollectHandler()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->StopWorkerThreads(0);
    GQBXThread::OSDestroyMutex(&m_hSharedDataMutex);
    GQBXThread::OSDestroyMutex(&m_hDeferredCommandsMutex);
}

cppstring ZIDICollectHandler::CheckConfigForCollect(GCollectionRecord* pRecord, bool)
{
    if (pRecord == nullptr || m_pSource == nullptr)
        return cppstring();
    const wchar_t* pKey = nullptr;
    if (pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pKey = L"IDSX_FULLSPECTRUM_ERROR";
    else if (pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents)
        pKey = L"IDSX_DIGRT_ERROR_NO_DIGIN_PROBE";
    if (pKey == nullptr)
        return cppstring();
    return GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(pKey),
        QBXResourceStrings::StringValueForKey(L"IDSX_CHECK_CONFIG_COLLECT_SOURCE_SUB"),
        m_pSource->GetDescription(false));
}

bool ZIDICollectHandler::ResponsibleForAutoID()
{
    return true;
}

bool ZIDICollectHandler::IsBuiltinCollectHandler()
{
    return false;
}
