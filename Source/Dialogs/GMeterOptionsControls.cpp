/*
 * Small helpers for moving names, numbers and limits between dialog controls and a caller's
 * variables. SetChoices and GetChoice form a pair around a known flag, with selection -1 standing
 * for a choice that is not known. The helpers keep no state of their own; they work on the host
 * and pointers passed in, and ColumnNamed looks in the application's data world.
 */
#include "Dialogs/GMeterOptionsControls.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraph2D.h"

#include <cmath>

void GMeterOptionsControls::SetChoices(GControlHost* pDialog, GControlID nPopupID,
                                       const std::vector<cppstring>& vNames, bool bKnown,
                                       const cppstring& sCurrent)
{
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, nPopupID, vNames, bKnown ? sCurrent : cppstring(), -1,
                                          false);
    // Clears the selection explicitly, so that GetChoice reports the choice as unknown again if
    // the user picks nothing.
    if (!bKnown)
        GDialogs::OSSetSelection(pDialog, nPopupID, -1, false);
}

// An index counts as known only inside vNames: with three names, 0 to 2 are known, and -1 or 3 are
// not. For an unknown choice pCurrent is left as it was, so test pKnown before using it. Pass the
// names in the order SetChoices was given.
void GMeterOptionsControls::GetChoice(GControlHost* pDialog, GControlID nPopupID,
                                      const std::vector<cppstring>& vNames, bool* pKnown, cppstring* pCurrent)
{
    const int32_t nSelected = Selection(pDialog, nPopupID);
    *pKnown = nSelected >= 0 && static_cast<std::size_t>(nSelected) < vNames.size();
    if (*pKnown)
        *pCurrent = vNames[static_cast<std::size_t>(nSelected)];
}

int32_t GMeterOptionsControls::Selection(GControlHost* pDialog, GControlID nPopupID)
{
    // Starts at -1 so that the result means no selection unless the call writes an index.
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pDialog, nPopupID, &nSelected, false);
    return nSelected;
}

cppstring GMeterOptionsControls::Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}

void GMeterOptionsControls::SetText(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    GDialogs::OSSetControlText(pDialog, nID, sText);
}

cppstring GMeterOptionsControls::Plain(double fValue)
{
    // NaN and infinity become an empty text, so a field with no usable number looks blank.
    return std::isfinite(fValue) ? GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false)
                                 : cppstring();
}

void GMeterOptionsControls::ReadFontButton(GControlHost* pDialog, GControlID nID)
{
    bool bNameKnown = false;
    bool bSizeKnown = false;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool bBoldKnown = false;
    bool bItalicKnown = false;
    bool bUnderlineKnown = false;
    int32_t nSize = 0;
    cppstring sName;
    GDialogs::OSGetFontButton(pDialog, nID, &bNameKnown, &sName, &bSizeKnown, &nSize, &bBold, &bItalic,
                              &bUnderline, &bBoldKnown, &bItalicKnown, &bUnderlineKnown);
}

// Puts the given limits into the pair for the current scale and resets the other pair to the
// GUIGraph2D defaults. With bLog true and limits 1 and 100, the log pair becomes 1 and 100 and the
// linear pair takes the default trace limits. All four pointers are written, so none may be null.
void GMeterOptionsControls::KeepLimits(bool bLog, double fMin, double fMax, double* pLinearMin,
                                       double* pLinearMax, double* pLogMin, double* pLogMax)
{
    *pLinearMin = bLog ? GUIGraph2D::k_fDefaultTraceMin : fMin;
    *pLinearMax = bLog ? GUIGraph2D::k_fDefaultTraceMax : fMax;
    *pLogMin = bLog ? fMin : GUIGraph2D::k_fDefaultLogTraceMin;
    *pLogMax = bLog ? fMax : GUIGraph2D::k_fDefaultLogTraceMax;
}

GColumn* GMeterOptionsControls::ColumnNamed(const cppstring& sName)
{
    GApplicationBrain* pBrain = GetAppBrain();
    // An empty name, or an application without a data world, gives null instead of a lookup, so
    // callers must check the result. The order of the tests matters, as pBrain is dereferenced in
    // the second.
    if (pBrain == nullptr || pBrain->m_pDataWorld == nullptr || sName.empty())
        return nullptr;
    return pBrain->m_pDataWorld->GetColumn(sName);
}
