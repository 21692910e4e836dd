// What the document answers from the acquisition manager's state.
#include "Objects/GDocument.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Objects/GApplicationServices.h"

// A document with m_bStartupReadOnly set follows the new-file preference, another one the
// opened-file preference. Missing preferences count as off, and m_bForceAutomatic decides when
// nothing else said yes.
bool GDocument::IsAutomaticEnabled() const
{
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    if (m_bStartupReadOnly)
    {
        const ZIDIBrain* pRUDBrain = DevUZABrain(false);
        // Both flags are negative, so one of them being cleared is enough; without a manager
        // neither counts.
        const bool bSinceLaunch = pRUDBrain != nullptr && (!pRUDBrain->m_bNoDocumentLoadedSinceLaunch ||
                                                           !pRUDBrain->m_bNoNewExperimentSinceLaunch);
        if ((pPrefs != nullptr && pPrefs->m_bAutomaticNewFileEnabled) || bSinceLaunch)
            return true;
        return m_bForceAutomatic;
    }
    if (pPrefs != nullptr && pPrefs->m_bAutomaticOpenedFileEnabled)
        return true;
    return m_bForceAutomatic;
}
