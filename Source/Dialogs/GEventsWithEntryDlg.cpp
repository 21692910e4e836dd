#include "Dialogs/GEventsWithEntryDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GNumericFormatValidator.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Objects/GStdObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Enough significant digits for any double to read back exactly.
constexpr int32_t kMaxDigits = 17;
const GControlID IDC_EWE_INFO_TEXT = ControlIDForOutlet("mEventswithentryInfoText");

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

const GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// The whole text is one whole number: the integer reading alone also takes "12.5" as 12.
bool IsWholeNumber(const cppstring& sText)
{
    if (!GTextUtils::IsStringLong(sText, nullptr))
        return false;
    std::size_t n = sText.find_first_not_of(L" \t");
    if (n != cppstring::npos && (sText[n] == L'+' || sText[n] == L'-'))
        ++n;
    const std::size_t nEnd = sText.find_last_not_of(L" \t");
    for (; n != cppstring::npos && n <= nEnd; ++n)
        if (sText[n] < L'0' || sText[n] > L'9')
            return false;
    return true;
}

// The shortest text in the user's number format that reads back as the same number, so that a small
// or a precise entry keeps every digit it was typed with.
cppstring ShortestText(double fValue)
{
    // Whole digits are never cut into an exponent while the number can be written without one.
    const double fMagnitude = std::fabs(fValue);
    int32_t nFirst = fMagnitude >= 1.0 ? static_cast<int32_t>(std::floor(std::log10(fMagnitude))) + 1 : 1;
    nFirst = std::min(nFirst, kMaxDigits);
    for (int32_t nDigits = nFirst; nDigits < kMaxDigits; ++nDigits)
    {
        const cppstring sText = GTextUtils::RealToCPPStringRoundedToSigDigits(fValue, nDigits);
        if (GTextUtils::CPPStringToReal(sText) == fValue)
            return sText;
    }
    return GTextUtils::RealToCPPStringRoundedToSigDigits(fValue, kMaxDigits);
}
} // namespace

GEventsWithEntryDlg::GEventsWithEntryDlg()
    : m_vNameIDs{ControlIDForOutlet("mEventswithentryColumnName1Static"),
                 ControlIDForOutlet("mEventswithentryColumnName2Static"),
                 ControlIDForOutlet("mEventswithentryColumnName3Static")},
      m_vValueIDs{ControlIDForOutlet("mEventswithentryColumnValue1Et"),
                  ControlIDForOutlet("mEventswithentryColumnValue2Et"),
                  ControlIDForOutlet("mEventswithentryColumnValue3Et")},
      m_vUnitsIDs{ControlIDForOutlet("mEventswithentryColumnUnits1Static"),
                  ControlIDForOutlet("mEventswithentryColumnUnits2Static"),
                  ControlIDForOutlet("mEventswithentryColumnUnits3Static")}
{
}

void GEventsWithEntryDlg::Initialize(GControlHost* pDialog, SEventEntryOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(
        pDialog, IDC_EWE_INFO_TEXT,
        Key(pRecord->m_bGelAnalysis ? L"IDSX_EWE_GELANALYSIS_INFO_TEXT" : L"IDSX_EWE_DEFAULT_INFO_TEXT"));
    m_vValidation.clear();
    for (std::size_t i = 0; i < SEventEntryOptions::kMaxColumns; ++i)
    {
        if (i >= pRecord->m_nNumColumns)
        {
            GDialogs::OSShowControl(pDialog, m_vNameIDs[i], false);
            GDialogs::OSShowControl(pDialog, m_vValueIDs[i], false);
            GDialogs::OSShowControl(pDialog, m_vUnitsIDs[i], false);
            continue;
        }
        GDialogs::OSSetControlText(pDialog, m_vNameIDs[i], pRecord->m_vNames[i]);
        GDialogs::OSSetControlText(pDialog, m_vValueIDs[i], pRecord->m_vValues[i]);
        GDialogs::OSSetControlText(pDialog, m_vUnitsIDs[i], pRecord->m_vUnits[i]);
        SEWEValidationParameters parameters;
        if (pRecord->m_bGelAnalysis)
            parameters.m_eType = kValidateWholeNumber;
        else if (const GColumn* pColumn = ColumnOf(pRecord->m_vColumnIDs[i]))
        {
            parameters.m_eType = GNumericFormatValidator::GetNumericFormatTypeForValidation(pColumn);
            parameters.m_bTimeOfDay = pColumn->IsTimeOfDayDataType();
            parameters.m_bExponentAllowed = !parameters.m_bTimeOfDay;
            parameters.m_bNegativeAllowed = !parameters.m_bTimeOfDay;
        }
        m_vValidation.push_back(parameters);
    }
    if (pRecord->m_nNumColumns > 0)
    {
        GDialogs::OSSetFocus(pDialog, m_vValueIDs[0]);
        OnEventEntryValue(0);
    }
}

void GEventsWithEntryDlg::OnEventEntryValue(unsigned long nColumn)
{
    if (nColumn >= m_vValidation.size())
        return;
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, m_vValueIDs[nColumn], &bFocused);
    if (!bFocused)
        return;
    const SEWEValidationParameters& parameters = m_vValidation[nColumn];
    bool bOK = true;
    if (parameters.m_eType != kValidateNone)
    {
        cppstring sText;
        GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, m_vValueIDs[nColumn], parameters.m_eType,
                                                &sText, parameters.m_bExponentAllowed,
                                                parameters.m_bNegativeAllowed);
        if (parameters.m_bTimeOfDay)
            bOK = !sText.empty();
        else if (parameters.m_eType == kValidateWholeNumber)
            bOK = IsWholeNumber(sText);
        else if (parameters.m_eType == kValidateRealNumber)
            bOK = std::isfinite(GDialogs::GetInterpretedRealNumber(sText, parameters.m_bExponentAllowed,
                                                                   parameters.m_bNegativeAllowed));
    }
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bOK);
}

bool GEventsWithEntryDlg::Refuse(unsigned long nColumn, const wchar_t* pConflictKey,
                                 const wchar_t* pAdviceKey)
{
    GUtils::MessageBox(Key(pConflictKey) + Key(pAdviceKey));
    GDialogs::OSSetFocus(m_pDialogController, m_vValueIDs[nColumn]);
    return false;
}

bool GEventsWithEntryDlg::OnOK()
{
    if (m_pRecord == nullptr || m_pRecord->m_nNumColumns == 0)
        return true;
    for (unsigned long i = 0; i < m_vValidation.size(); ++i)
    {
        const SEWEValidationParameters& parameters = m_vValidation[i];
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, m_vValueIDs[i], &sText);
        if (parameters.m_eType == kValidateWholeNumber && !parameters.m_bTimeOfDay)
        {
            if (!IsWholeNumber(sText))
                return Refuse(i, L"IDSX_EWE_NUMERIC_TYPE_CONFLICT",
                              L"IDSX_EWE_DATATYPE_CORRECT_ENTRY_ADVICE");
            m_pRecord->m_vValues[i] = sText;
        }
        else if (parameters.m_eType == kValidateRealNumber || parameters.m_bTimeOfDay)
        {
            double fValue = std::nan("");
            const wchar_t* pConflict = L"IDSX_EWE_NUMERIC_TYPE_CONFLICT";
            if (parameters.m_bTimeOfDay)
            {
                pConflict = L"IDSX_EWE_DATETIME_TYPE_CONFLICT";
                const GColumn* pColumn = ColumnOf(m_pRecord->m_vColumnIDs[i]);
                if (pColumn != nullptr &&
                    GNumericFormatValidator::GetNumericValidator()->ValidatePartialOrComplete(
                        sText, parameters.m_eType, nullptr, false, parameters.m_bExponentAllowed,
                        parameters.m_bNegativeAllowed) == kMatchWhole)
                    fValue = pColumn->ParseFormattedText(sText, std::nan(""), nullptr, nullptr);
            }
            else
            {
                fValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
            }
            if (!std::isfinite(fValue))
                return Refuse(i, pConflict, L"IDSX_EWE_DATATYPE_CONFLICT_WARNING");
            m_pRecord->m_vValues[i] = ShortestText(fValue);
        }
        else
        {
            m_pRecord->m_vValues[i] = sText;
        }
    }
    return true;
}

void GEventsWithEntryDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(m_pRecord != nullptr && m_pRecord->m_bGelAnalysis ? kHelpPageGelAnalysis
                                                                                   : kHelpPageEventEntry);
}

void GEventsWithEntryDlgHost::OnControlAction(const std::string& sOutlet)
{
    for (unsigned long i = 0; i < m_Dialog.m_vValueIDs.size(); ++i)
        if (IsOutlet(sOutlet, m_Dialog.m_vValueIDs[i]))
            m_Dialog.OnEventEntryValue(i);
}
