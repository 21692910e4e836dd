/*
 * Fills the outline's item list from the application's data world on request and empties it again;
 * selection, expansion and scroll position stay untouched.
 */
#include "Shell/MCDataBrowserSource.h"

#include "Data/GDataWorld.h"
#include "Objects/GStdObject.h"

void MCDataBrowserSource::updateContents()
{
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    m_vItemIDs =
        pWorld != nullptr ? pWorld->GetExposedDeepChildIDVector(true, true) : std::vector<uint64_t>();
}

void MCDataBrowserSource::clearContents()
{
    m_vItemIDs.clear();
}
