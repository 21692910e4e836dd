/*
 * Splits an incoming equation at its first equals sign into a fixed prefix and an editable body,
 * and on OK checks the body and writes it back in normalized form. Initialize must run first,
 * because OnOK works on the dialog and the record it stores. The record is edited in place through
 * a pointer that is not owned, so it has to outlive the dialog. A refused equation yields a
 * message and a false return.
 */
#include "Dialogs/GCustomCurveFitDlg.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/SCustomCurveFit.h"

#include <algorithm>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// What the parser's status says to the user; empty for an accepted equation.
cppstring ProblemText(int32_t nStatus, const cppstring& sEquation, int32_t nErrorPosition,
                      const cppstring& sVariable)
{
    // Empty text means no objection to OnOK, so a status not listed here passes this stage and is
    // left to the parse that follows.
    switch (nStatus)
    {
    case 4:
    case 5:
    {
        // The position is forced into the text before cutting: for "a*x+)" a 4 quotes "a*x+", a -1
        // quotes nothing and a 9 quotes all of it.
        const auto nEnd = static_cast<std::size_t>(
            std::clamp<int32_t>(nErrorPosition, 0, static_cast<int32_t>(sEquation.size())));
        return GTextUtils::StringReplace(Key(L"IDSX_PARSE_TOKEN_ERROR"), Key(L"IDSX_PARSE_TOKEN_ERROR_SUB"),
                                         sEquation.substr(0, nEnd));
    }
    case 6:
        return Key(L"IDSX_FUNCTION_MISSING_COEFFICIENTS");
    case 7:
        return GTextUtils::StringReplace(Key(L"IDSX_NO_VARIABLE"), Key(L"IDSX_NO_VARIABLE_SUB"), sVariable);
    case 8:
        return Key(L"IDSX_TOO_MANY_COEFFICIENTS");
    case QBXAnalysis_StatusTooLong:
        // Beyond the limits, not wrong: the message the calculated columns give.
        return Key(L"IDSX_PARSE_TOO_DEEP");
    default:
        return {};
    }
}
} // namespace

void GCustomCurveFitDlg::Initialize(GControlHost* pDialog, SCustomCurveFit* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const cppstring& sEquation = pRecord->m_sEquation;
    // "y=a*x+b" shows "y=" as fixed text and "a*x+b" for editing. Without an equals sign the
    // prefix is blank and the whole text is editable.
    const std::size_t nEquals = sEquation.find(L'=');
    GDialogs::OSSetControlText(pDialog, IDC_CURVEFIT_CUSTOM_FUNCTIONFORM_TX,
                               nEquals == cppstring::npos ? cppstring()
                                                          : cppstring(sEquation.substr(0, nEquals + 1)));
    GDialogs::OSSetControlText(pDialog, IDC_CURVEFIT_CUSTOM_DEFINE_ED,
                               nEquals == cppstring::npos ? sEquation
                                                          : cppstring(sEquation.substr(nEquals + 1)));
    GDialogs::OSSetControlText(pDialog, IDC_CURVEFIT_CUSTOM_DESCRIPTION_ED, pRecord->m_sDescription);
}

bool GCustomCurveFitDlg::OnOK()
{
    // The typed text goes straight into the record, without the prefix, so the record has changed
    // even when OK is then refused.
    GDialogs::OSGetControlText(m_pDialogController, IDC_CURVEFIT_CUSTOM_DEFINE_ED, &m_pRecord->m_sEquation);
    GDialogs::OSGetControlText(m_pDialogController, IDC_CURVEFIT_CUSTOM_DESCRIPTION_ED,
                               &m_pRecord->m_sDescription);
    int32_t nErrorPosition = -1;
    const int32_t nStatus = GQBXAnalysisWrapper::TestEquation(m_pRecord->m_sEquation, m_pRecord->m_sVariable,
                                                              &nErrorPosition, false);
    const cppstring sProblem =
        ProblemText(nStatus, m_pRecord->m_sEquation, nErrorPosition, m_pRecord->m_sVariable);
    if (!sProblem.empty())
    {
        GUtils::MessageBox(sProblem);
        GDialogs::OSSetFocus(m_pDialogController, IDC_CURVEFIT_CUSTOM_DEFINE_ED);
        return false;
    }
    // The test gives only a status; the rewriting below needs the handle of a parsed equation.
    QBXAnalysis_ParseResult parsed =
        GQBXAnalysisWrapper::Parse(m_pRecord->m_sEquation, m_pRecord->m_sVariable, false);
    GUtils::AssertPreamble(parsed.status == 0, "Source/GCustomCurveFitDlg", "OnOK", __LINE__, L"");
    if (parsed.status != 0)
        return false;
    // Written with "x" in place of the trace's variable. The handle must stay alive until this
    // text is made, and is released right after.
    m_pRecord->m_sEquation =
        GQBXAnalysisWrapper::GetPrettyEquationLocalized(parsed.handle, L"x", true, false);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    return true;
}

void GCustomCurveFitDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageDefineFunction));
}
