/*
 * Gives the graph option pages a common way to show and read settings that may be unknown, for
 * instance when several graphs differ. The helpers keep no state: each takes the dialog and a
 * control ID and passes a value along with its known flag, and a popup shows an unknown value as
 * selection -1. Others turn numbers into text and back, fill and read the data browser, and decide
 * whether columns may use a log axis. Columns and data sets are looked up by ID or name at each
 * call, so a deleted object shows up as null and is handled here.
 */
#include "Dialogs/GGraphOptionsControls.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SColor.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GNumericFormatValidator.h"
#include "Graphs/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

void GGraphOptionsControls::SetColor(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID, bool bKnown,
                                     const SColor& color, bool bTickColors)
{
    // The popup is filled before a colour is matched in it. For an unknown colour the selection is
    // cleared and the colour well is left as it was.
    GDialogs::SetColorCombo(pDialog, nPopupID, false, bTickColors);
    if (bKnown)
    {
        GDialogs::OSSetColorButton(pDialog, nWellID, color);
        GDialogs::SetMatchingComboColor(pDialog, nPopupID, color, false, bTickColors);
    }
    else
    {
        GDialogs::OSSetSelection(pDialog, nPopupID, -1, false);
    }
}

// Tick styles work just like autoscale choices, a run of resource strings with the stored number
// as index, so the same helper serves both.
void GGraphOptionsControls::SetTickStyle(GControlHost* pDialog, GControlID nPopupID, bool bKnown, int32_t nStyle)
{
    SetAutoscale(pDialog, nPopupID, L"IDSX_GRAPH_TICK_NONE", L"IDSX_GRAPH_TICK_LAST", bKnown, nStyle);
}

void GGraphOptionsControls::GetSelection(GControlHost* pDialog, GControlID nPopupID, bool* pKnown, int32_t* pIndex)
{
    const int32_t nSelected = Selection(pDialog, nPopupID);
    *pKnown = nSelected >= 0;
    // With nothing selected the flag goes off but the old index stays, so -1 never reaches the
    // record.
    if (nSelected >= 0)
        *pIndex = nSelected;
}

void GGraphOptionsControls::SetAutoscale(GControlHost* pDialog, GControlID nPopupID, const wchar_t* pFirstKey,
                                         const wchar_t* pEndKey, bool bKnown, int32_t nChoice)
{
    GDialogs::SetStrings(pDialog, nPopupID, QBXResourceStrings::GetStringIndexByKey(pFirstKey),
                         QBXResourceStrings::GetStringIndexByKey(pEndKey), {}, -1, false);
    // The stored number is used directly as the position in the list, so the order of the resource
    // strings must agree with the values the records hold. The selection comes after the strings,
    // as it refers to them.
    GDialogs::OSSetSelection(pDialog, nPopupID, bKnown ? nChoice : -1, false);
}

int32_t GGraphOptionsControls::Selection(GControlHost* pDialog, GControlID nPopupID)
{
    // Starts at -1 so that a call that writes nothing reads as no selection.
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pDialog, nPopupID, &nSelected, false);
    return nSelected;
}

void GGraphOptionsControls::TriStateSet(GControlHost* pDialog, GControlID nID, bool bKnown, bool bOn)
{
    GDialogs::OSTriStateSetState(pDialog, nID, bKnown, bOn);
}

void GGraphOptionsControls::TriStateGet(GControlHost* pDialog, GControlID nID, bool* pKnown, bool* pOn)
{
    GDialogs::OSTriStateGetState(pDialog, nID, pKnown, pOn);
}

cppstring GGraphOptionsControls::Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}

void GGraphOptionsControls::SetText(GControlHost* pDialog, GControlID nID, const cppstring& sText)
{
    GDialogs::OSSetControlText(pDialog, nID, sText);
}

void GGraphOptionsControls::Enable(GControlHost* pDialog, GControlID nID, bool bEnabled)
{
    GDialogs::OSEnableControl(pDialog, nID, bEnabled);
}

cppstring GGraphOptionsControls::Formatted(double fValue, const SColumnUserDisplayFormat& format)
{
    cppstring sText;
    GColumn::SGenerateFormattedTextForValue(fValue, &sText, format);
    return sText;
}

double GGraphOptionsControls::Parse(const cppstring& sText, const SColumnUserDisplayFormat& format, double fDefault)
{
    // Text that is no number keeps the value; a number too large for a double stays infinite, for the
    // check to refuse. A plain number's comma is its decimal point, as in every number field; dates, times
    // and places keep their own forms.
    const bool bPlain = format.m_eDataType != kColumnDataTypeDate &&
                        format.m_eDataType != kColumnDataTypeDateAndTime &&
                        format.m_eDataType != kColumnDataTypeTime && format.m_eGeoRole == kGeoRoleNone;
    // Starts as a copy, so a date, time or place reaches the parser unchanged. For a plain number
    // the text is first interpreted, so that "1,5" is parsed as 1.5.
    cppstring sNumber = sText;
    if (bPlain)
        GNumericFormatValidator::InterpretValidatedText(kValidateRealNumber, sText, sNumber, false, true);
    return GColumn::SParseFormattedText(sNumber, format, fDefault, nullptr, nullptr);
}

// SetAngles compares this text with resource strings, so a change of digits or style here also
// changes which angle it can find.
cppstring GGraphOptionsControls::Plain(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

double GGraphOptionsControls::ReadPlain(const cppstring& sText)
{
    // Text that is no number reads as NaN, so that it is never taken for a limit of 0.
    // The field's comma is its decimal point, as in every number field.
    cppstring sToConvert;
    GNumericFormatValidator::InterpretValidatedText(kValidateRealNumber, sText, sToConvert, false, true);
    double fValue = 0.0;
    // A number too large for a double may fail the test yet leave an infinity in fValue, which is
    // returned as such. Other failures give NaN, so a caller testing with isfinite turns both
    // away.
    if (GTextUtils::IsStringRealNumber(sToConvert, &fValue) || std::isinf(fValue))
        return fValue;
    return std::numeric_limits<double>::quiet_NaN();
}

std::vector<uint64_t> GGraphOptionsControls::DataSetsFor(const cppstring& sColumnName)
{
    GApplicationBrain* pBrain = GetAppBrain();
    GDataWorld* pWorld = pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
    if (pWorld == nullptr)
        return {};
    // The list is narrowed when the name occurs in more than one data set. An empty name, or one
    // that is not shared, gives all children of the world, not just the data set that holds the
    // column.
    if (!sColumnName.empty() && pWorld->IsNameInMultipleDataSets(sColumnName))
        return pWorld->GetDataSetsWithNamedChild(sColumnName);
    return pWorld->GetChildIDVector();
}

void GGraphOptionsControls::FillBrowser(GControlHost* pDialog, GControlID nBrowserID,
                                        const std::vector<uint64_t>& vDataSets, bool bIDsKnown,
                                        const std::vector<uint64_t>& vIDs)
{
    std::vector<uint64_t> vChecked;
    std::vector<uint64_t> vExpanded;
    if (bIDsKnown)
        for (uint64_t nID : vIDs)
        {
            GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
            // An ID whose object no longer exists is left out instead of being handed to the
            // browser.
            if (pObject == nullptr)
                continue;
            vChecked.push_back(nID);
            GStdObject* pParent = pObject->GetParent();
            // A data set is opened once however many of its columns are checked. With columns 5
            // and 6 both in data set 2, vChecked is {5, 6} and vExpanded is {2}.
            if (pParent != nullptr && GStdObject::GetStdObjectType(pParent->GetID()) == kStdObjectTypeDataSet &&
                std::find(vExpanded.begin(), vExpanded.end(), pParent->GetID()) == vExpanded.end())
                vExpanded.push_back(pParent->GetID());
        }
    // With no checked column to reveal, every listed data set is opened.
    if (vExpanded.empty())
        vExpanded = vDataSets;
    GDialogs::OSSetDataBrowser(pDialog, nBrowserID, vDataSets, vExpanded, vChecked,
                               kDataBrowserCheckColumnsAndDataSets);
}

std::vector<uint64_t> GGraphOptionsControls::CheckedIDs(GControlHost* pDialog, GControlID nBrowserID)
{
    std::vector<uint64_t> vIDs;
    GDialogs::OSGetDataBrowserCheckedIDs(pDialog, nBrowserID, &vIDs);
    return vIDs;
}

void GGraphOptionsControls::ReadBrowser(GControlHost* pDialog, GControlID nBrowserID, bool* pKnown,
                                        std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vChecked = CheckedIDs(pDialog, nBrowserID);
    // An unknown list stays unknown while the checks still equal the stored IDs. If it is empty
    // and nothing is checked, nothing changes; one check makes it known. The comparison heeds
    // order, and a list already known is replaced even by an empty one.
    if (!*pKnown && vChecked == *pIDs)
        return;
    *pKnown = true;
    *pIDs = std::move(vChecked);
}

// The given limits go to the scale in use and the other scale gets its defaults, so switching
// scales has a usable pair to show. With bLog true and limits 1 and 1000, the log pair becomes 1
// and 1000 and the linear pair the default base limits.
void GGraphOptionsControls::KeepLimits(bool bLog, double fMin, double fMax, double* pLinearMin, double* pLinearMax,
                                       double* pLogMin, double* pLogMax)
{
    *pLinearMin = bLog ? GUIGraph2D::k_fDefaultBaseMin : fMin;
    *pLinearMax = bLog ? GUIGraph2D::k_fDefaultBaseMax : fMax;
    *pLogMin = bLog ? fMin : GUIGraph2D::k_fDefaultLogBaseMin;
    *pLogMax = bLog ? fMax : GUIGraph2D::k_fDefaultLogBaseMax;
}

void GGraphOptionsControls::SetAngles(GControlHost* pDialog, GControlID nPopupID, bool bKnown, double fAngle)
{
    // The two keys are markers around the angle texts and are not listed themselves. If they stood
    // at indexes 100 and 104, the texts 101 to 103 would fill positions 0 to 2.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_XTICK_START_ROTATION") + 1;
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_XTICK_LAST_ROTATION");
    std::vector<cppstring> vTexts;
    int32_t nSelect = -1;
    const cppstring sAngle = Plain(fAngle);
    for (uint64_t n = nFirst; n < nEnd; ++n)
    {
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(n));
        // The angle is matched as text, so it must be written exactly as Plain writes it. The
        // first match wins, and an angle not in the list leaves the popup with no selection.
        if (bKnown && nSelect < 0 && vTexts.back() == sAngle)
            nSelect = static_cast<int32_t>(vTexts.size() - 1);
    }
    GDialogs::OSSetStrings(pDialog, nPopupID, vTexts, {}, -1, false);
    GDialogs::OSSetSelection(pDialog, nPopupID, nSelect, false);
}

// Both tests are needed: the display format must be plain numbers, not dates or times, and the
// column must not hold text. Null gives false, which lets callers pass a failed lookup straight
// in.
bool GGraphOptionsControls::IsPlainNumbers(const GColumn* pColumn)
{
    return pColumn != nullptr && pColumn->GetColumnUserDisplayFormat().m_eDataType == kColumnDataTypeNumbers &&
           !pColumn->IsTextColumn();
}

bool GGraphOptionsControls::ColumnAllowsLog(const cppstring& sNameWithUnits)
{
    GApplicationBrain* pBrain = GetAppBrain();
    const GDataWorld* pWorld = pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
    // Without a data world, or without a column of that name, the answer is no.
    return pWorld != nullptr && IsPlainNumbers(pWorld->GetColumnWithUnits(sNameWithUnits));
}

// An empty list allows a log axis. An ID that leads to no column, because the object is gone or is
// of another type, refuses the log axis when bMissingClears is true and is passed over otherwise;
// a list of nothing but such IDs then gives true.
bool GGraphOptionsControls::TracesAllowLog(const std::vector<uint64_t>& vTraceIDs, bool bMissingClears)
{
    for (uint64_t nID : vTraceIDs)
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
        {
            if (bMissingClears)
                return false;
            continue;
        }
        if (!IsPlainNumbers(pColumn))
            return false;
    }
    return true;
}
