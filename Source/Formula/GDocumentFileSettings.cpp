// The document's file settings, kept with the math engine's angle mode and smoothing widths.
#include "Objects/GDocument.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GMathEngine.h"
#include "Objects/GMessenger.h"

#include <algorithm>

namespace
{
// The limits are the first and last entries of the engine's table, which must therefore run in
// ascending order. A count between two entries passes through as it is and is not moved to the
// nearest one.
int32_t ClampPoints(int32_t nPoints)
{
    return std::clamp(nPoints, GMathEngine::gSmoothingPoints[0],
                      GMathEngine::gSmoothingPoints[GMathEngine::kNumSmoothingPts - 1]);
}
} // namespace

void GDocument::ResetFileSettings()
{
    GMathEngine::kbRadians = true;
    m_sRequiredVersion.clear();
    m_nNumDerivativePoints = GMathEngine::gSmoothingPoints[2];
    m_nNumSmoothingPoints = GMathEngine::gSmoothingPoints[2];
    m_bShowZeroOnToolbar = false;
    m_bShowDataMarkOnToolbar = false;
    m_bShowGraphMatchOnToolbar = false;
    m_bGraphMatchUseConstant = true;
    m_bGraphMatchUseLinear = true;
    m_bGraphMatchUseQuadratic = true;
    m_nGraphMatchNumSections = 0;
    m_bSensorConflictEnabled = true;
}

// The angle mode comes from the engine's static, the rest from the document's own fields. The
// required version and the two automatic toolbar flags are not part of the snapshot.
SFileSettings GDocument::GetFileSettings() const
{
    SFileSettings settings;
    settings.m_bRadians = GMathEngine::kbRadians;
    settings.m_nNumDerivativePoints = m_nNumDerivativePoints;
    settings.m_nNumSmoothingPoints = m_nNumSmoothingPoints;
    settings.m_bShowZeroOnToolbar = m_bShowZeroOnToolbar;
    settings.m_bShowDataMarkOnToolbar = m_bShowDataMarkOnToolbar;
    settings.m_bSensorConflictEnabled = m_bSensorConflictEnabled;
    settings.m_bShowGraphMatchOnToolbar = m_bShowGraphMatchOnToolbar;
    settings.m_bGraphMatchUseConstant = m_bGraphMatchUseConstant;
    settings.m_bGraphMatchUseLinear = m_bGraphMatchUseLinear;
    settings.m_bGraphMatchUseQuadratic = m_bGraphMatchUseQuadratic;
    settings.m_nGraphMatchNumSections = m_nGraphMatchNumSections;
    return settings;
}

void GDocument::DoFileSettings()
{
    // Kept unchanged through the dialog, which edits the copy: it is the baseline for the dirty
    // check and the data of the last message.
    SFileSettings oldSettings = GetFileSettings();
    SFileSettings settings = oldSettings;
    if (!GDialogs::OSFileSettings(&settings))
        return;
    // Accepting without a change leaves the dirty state alone, but the assignments and both
    // messages below still run.
    if (!(settings == oldSettings))
        SetDirty(true);
    GMathEngine::kbRadians = settings.m_bRadians;
    // The two counts go through their setters so that they are clamped to the table's range.
    SetNumDerivativePoints(settings.m_nNumDerivativePoints);
    SetNumSmoothingPoints(settings.m_nNumSmoothingPoints);
    m_bShowZeroOnToolbar = settings.m_bShowZeroOnToolbar;
    m_bShowDataMarkOnToolbar = settings.m_bShowDataMarkOnToolbar;
    m_bShowGraphMatchOnToolbar = settings.m_bShowGraphMatchOnToolbar;
    m_bSensorConflictEnabled = settings.m_bSensorConflictEnabled;
    m_bGraphMatchUseConstant = settings.m_bGraphMatchUseConstant;
    m_bGraphMatchUseLinear = settings.m_bGraphMatchUseLinear;
    m_bGraphMatchUseQuadratic = settings.m_bGraphMatchUseQuadratic;
    m_nGraphMatchNumSections = settings.m_nGraphMatchNumSections;
    // Accepting the dialog makes the toolbar choices explicit, even when they are the same as
    // before.
    m_bZeroOnToolbarAutomatic = false;
    m_bDataMarkOnToolbarAutomatic = false;
    // Sent after the fields are written, so that receivers read the new values. The second message
    // points to a local, which a receiver must not keep beyond the call.
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
    GMessenger::AppMessage(GMsg::kFileSettingsChanged, &oldSettings);
}

bool GDocument::IsRadians() const
{
    return GMathEngine::kbRadians;
}

// Changes the engine's static directly, without marking the document dirty or sending a message.
void GDocument::SetRadians(bool bRadians)
{
    GMathEngine::kbRadians = bRadians;
}

void GDocument::SetNumDerivativePoints(int32_t nPoints)
{
    m_nNumDerivativePoints = ClampPoints(nPoints);
}

void GDocument::SetNumSmoothingPoints(int32_t nPoints)
{
    m_nNumSmoothingPoints = ClampPoints(nPoints);
}
