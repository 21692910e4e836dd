/*
 * Shows one data set's options and takes the edits back on OK. Initialize copies the record into
 * the controls and keeps a pointer to it; OnOK reads the name, comments and hide box into that
 * same record and then checks the name there. The record must therefore outlive the dialog's use
 * of it, and Initialize has to run before OnOK.
 */
#include "Dialogs/GDataSetOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SDataSetOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/EStdObjectType.h"

namespace
{
constexpr int32_t kHelpPageDataSetOptions = 31;

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

void GDataSetOptionsDlg::Initialize(GControlHost* pDialog, SDataSetOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    GDialogs::OSSetControlText(pDialog, IDC_DATASET_OPTIONS_NAME, pRecord->m_sName);
    GDialogs::OSSetFocus(pDialog, IDC_DATASET_OPTIONS_NAME);
    GDialogs::OSSetControlText(pDialog, IDC_DATASET_OPTIONS_COMMENTS, pRecord->m_sComments);
    // Collection time and source are each hidden together with their label when empty, so a data
    // set with a source but no time shows only the source.
    const bool bTime = !pRecord->m_sCollectionTime.empty();
    GDialogs::OSSetControlText(pDialog, IDC_DATASET_OPTIONS_COLLECTION_TIME, pRecord->m_sCollectionTime);
    GDialogs::OSShowControl(pDialog, IDC_DATASET_OPTIONS_COLLECTION_TIME, bTime);
    GDialogs::OSShowControl(pDialog, IDC_DATASET_OPTIONS_COLLECTION_TIME_STATIC, bTime);
    const bool bSource = !pRecord->m_sSourceName.empty();
    GDialogs::OSSetControlText(pDialog, IDC_DATASET_OPTIONS_SOURCE_NAME, pRecord->m_sSourceName);
    GDialogs::OSShowControl(pDialog, IDC_DATASET_OPTIONS_SOURCE_NAME, bSource);
    GDialogs::OSShowControl(pDialog, IDC_DATASET_OPTIONS_SOURCE_NAME_STATIC, bSource);
    GDialogs::OSSetButtonValue(pDialog, IDC_DATASET_OPTIONS_HIDE, pRecord->m_bHide);
}

bool GDataSetOptionsDlg::OnOK()
{
    GControlHost* D = m_pDialogController;
    SDataSetOptions& r = *m_pRecord;
    GDialogs::OSGetControlText(D, IDC_DATASET_OPTIONS_NAME, &r.m_sName);
    GDialogs::OSGetControlText(D, IDC_DATASET_OPTIONS_COMMENTS, &r.m_sComments);
    GDialogs::OSGetButtonValue(D, IDC_DATASET_OPTIONS_HIDE, &r.m_bHide);
    // Returns false itself, so a failed check can report, refocus the name and refuse the OK in
    // one statement.
    auto Refuse = [D](const wchar_t* pKey)
    {
        GUtils::MessageBox(Key(pKey));
        GDialogs::OSSetFocus(D, IDC_DATASET_OPTIONS_NAME);
        return false;
    };
    if (r.m_sName.empty())
        return Refuse(L"IDSX_EMPTY_NAME_ERROR");
    // The separator of full names and the double quote would make the data set's columns unreachable.
    if (GTextUtils::InvalidDataWorldName(r.m_sName))
        return Refuse(L"IDSX_ILLEGAL_CHARACTER_ERROR");
    // A null object and one of another type both end up null here; the uniqueness test is then
    // skipped and the name accepted.
    const auto* pWorld = dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
    {
        GUtils::Trace(L"*** The data-set options were checked without a data world.", __FILE__, __func__, __LINE__);
        return true;
    }
    // Finding the edited data set itself is no clash: it may keep its own name.
    const GDataSet* pHolder = pWorld->GetDataSet(r.m_sName);
    if (pHolder == nullptr || pHolder == r.m_pDataSet)
        return true;
    // A name held by another data set is not refused outright; the user's answer becomes the
    // result.
    return GUtils::YesNo(Key(L"IDSX_NAMES_MUST_BE_UNIQUE_WARNING"));
}

void GDataSetOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageDataSetOptions));
}
