/*
 * Installs a hook that turns device source types, a fixed range less three exceptions, into
 * simulated sources sharing one table of units.
 */
#include "Support/Simulated/StSimulatedSourceFactory.h"

#include "Collection/GSourceServer.h"

StSimulatedSourceFactory::StSimulatedSourceFactory()
{
    GSourceServer::SetFactoryHook(
        [this](EStdObjectType eType, GStdObject* pParent) -> GStdObject*
        {
            const bool bDevice =
                eType >= kStdObjectTypeSourceRUDBenchlink && eType <= kStdObjectTypeSourceRUDWattsUp &&
                eType != static_cast<EStdObjectType>(40) && eType != kStdObjectTypeSourceRUDSWB &&
                eType != kStdObjectTypeSourceRUDTrekpadStreamBluetooth;
            if (!bDevice)
                return nullptr;
            auto* pSource = new ZIDISimulatedSource(eType, pParent);
            // Replaces the port set by the source's constructor; the location looked up in m_Units
            // then comes from the port handed to InitDevice.
            pSource->m_PortRef = GPortRef();
            pSource->m_pUnits = &m_Units;
            ++m_nBuilt;
            return pSource;
        });
}

StSimulatedSourceFactory::~StSimulatedSourceFactory()
{
    GSourceServer::SetFactoryHook(nullptr);
}
