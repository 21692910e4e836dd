// What the document answers from the acquisition manager's state.
#include "Objects/GDocument.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"

bool GDocument::IsAutomaticEnabled() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    const GPreferences* pPrefs = pBrain != nullptr ? pBrain->GetPreferences() : nullptr;
    if (m_bStartupReadOnly)
    {
        const ZIDIBrain* pRUDBrain = DevUZABrain(false);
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
