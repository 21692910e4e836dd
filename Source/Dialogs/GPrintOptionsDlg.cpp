/*
 * Edits the print options: the footer's contents and a few printing switches. Initialize loads the
 * caller's options into the controls, EnableControls keeps the footer fields in step with the
 * footer box, and OnOK writes the controls back to the options and copies them into the
 * application's preferences. The host reacts to the footer box alone; the other controls are
 * simply read on OK.
 */
#include "Dialogs/GPrintOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"

namespace
{
const GControlID kFooter = ControlIDForOutlet("mFilePrintOptionsFooter");
const GControlID kName = ControlIDForOutlet("mFilePrintOptionsName");
const GControlID kComment = ControlIDForOutlet("mFilePrintOptionsComment");
const GControlID kDate = ControlIDForOutlet("mFilePrintOptionsDate");
const GControlID kPageTitle = ControlIDForOutlet("mFilePrintOptionsPageTitle");
const GControlID kPageNumber = ControlIDForOutlet("mFilePrintOptionsPageNumber");
const GControlID kFileName = ControlIDForOutlet("mFilePrintOptionsFileName");
const GControlID kAlwaysShow = ControlIDForOutlet("mPrintoptionsAlwaysShow");
const GControlID kGridLinesBlack = ControlIDForOutlet("mPrintoptionsGridlinesBlackCheck");
const GControlID kPrintRainbow = ControlIDForOutlet("mPrintoptionsPrintRainbowCheck");
constexpr EHelpPage kPrintingOptionsHelp = EHelpPage(33);

// A graph of the document draws its traces in rainbow colours.
bool AnyRainbowGraph()
{
    GApplicationBrain* pBrain = GetAppBrain();
    const GDocument* pDocument = pBrain != nullptr ? pBrain->m_pDocument : nullptr;
    if (pDocument == nullptr)
        return false;
    // The search covers nested children as well, and the first graph with rainbow drawing on
    // settles the answer.
    for (GStdObject* pObject : pDocument->GetDeepVectorOfChildPtrsByType(kStdObjectTypePageGraphCartesian))
    {
        if (const auto* pGraph = dynamic_cast<const GUIGraph2D*>(pObject);
            pGraph != nullptr && pGraph->m_bDrawRainbow)
            return true;
    }
    return false;
}

bool Button(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}
} // namespace

// Null options are accepted: the controls are then left as they are, and OnOK stores nothing.
void GPrintOptionsDlg::Initialize(GControlHost* pDialog, SPrintOptions* pOptions)
{
    m_pDialogController = pDialog;
    m_pOptions = pOptions;
    if (pOptions == nullptr)
        return;
    GDialogs::OSSetButtonValue(pDialog, kFooter, pOptions->m_bShowFooter);
    GDialogs::OSSetControlText(pDialog, kName, pOptions->m_sFooterName);
    GDialogs::OSSetControlText(pDialog, kComment, pOptions->m_sFooterComment);
    GDialogs::OSSetButtonValue(pDialog, kDate, pOptions->m_bShowFooterDate);
    GDialogs::OSSetButtonValue(pDialog, kPageTitle, pOptions->m_bShowFooterPageTitle);
    GDialogs::OSSetButtonValue(pDialog, kPageNumber, pOptions->m_bShowFooterPageNumber);
    GDialogs::OSSetButtonValue(pDialog, kFileName, pOptions->m_bShowFooterFileName);
    // Reads the footer box from the control, so it must come after the box has been set.
    EnableControls();
    GDialogs::OSSetButtonValue(pDialog, kAlwaysShow, pOptions->m_bAlwaysShowDialog);
    GDialogs::OSSetButtonValue(pDialog, kGridLinesBlack, pOptions->m_bPrintGridLinesBlack);
    GDialogs::OSSetButtonValue(pDialog, kPrintRainbow, pOptions->m_bPrintRainbow);
    // The box appears only if the document has a rainbow graph. Hidden or not, it is loaded above
    // and read in OnOK.
    GDialogs::OSShowControl(pDialog, kPrintRainbow, AnyRainbowGraph());
}

// Runs once from Initialize and again on each action of the footer box. Disabled fields keep their
// contents, and OnOK stores them even with the footer off, so the name and comment are still there
// when it is turned on again.
void GPrintOptionsDlg::EnableControls()
{
    const bool bFooter = Button(m_pDialogController, kFooter);
    for (const GControlID nID : {kName, kComment, kDate, kPageTitle, kPageNumber, kFileName})
        GDialogs::OSEnableControl(m_pDialogController, nID, bFooter);
}

bool GPrintOptionsDlg::OnOK()
{
    // With nothing to edit, OK still succeeds, so the dialog is not held open.
    if (m_pOptions == nullptr)
        return true;
    GControlHost* pDialog = m_pDialogController;
    m_pOptions->m_bShowFooter = Button(pDialog, kFooter);
    GDialogs::OSGetControlText(pDialog, kName, &m_pOptions->m_sFooterName);
    GDialogs::OSGetControlText(pDialog, kComment, &m_pOptions->m_sFooterComment);
    m_pOptions->m_bShowFooterDate = Button(pDialog, kDate);
    m_pOptions->m_bShowFooterPageTitle = Button(pDialog, kPageTitle);
    m_pOptions->m_bShowFooterPageNumber = Button(pDialog, kPageNumber);
    m_pOptions->m_bShowFooterFileName = Button(pDialog, kFileName);
    m_pOptions->m_bAlwaysShowDialog = Button(pDialog, kAlwaysShow);
    m_pOptions->m_bPrintGridLinesBlack = Button(pDialog, kGridLinesBlack);
    m_pOptions->m_bPrintRainbow = Button(pDialog, kPrintRainbow);
    // Into the preferences at once: the footers laid out next use them.
    GApplicationBrain* pBrain = GetAppBrain();
    // The whole set is copied, not just the changed fields. Without an application object or
    // preferences, the result stays in the caller's options only.
    if (pBrain != nullptr && pBrain->m_pPreferences != nullptr)
        pBrain->m_pPreferences->m_PrintOptions = *m_pOptions;
    return true;
}

void GPrintOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kPrintingOptionsHelp);
}

// The footer box is the only control with an immediate effect, as it decides whether the fields
// below it can be edited.
void GPrintOptionsDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(kFooter))
        m_Dialog.EnableControls();
}
