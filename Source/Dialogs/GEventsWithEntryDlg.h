#pragma once

#include "Dialogs/Framework/EValidateNumericType.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SEventEntryOptions;

// How one entry column's values are typed and checked.
struct SEWEValidationParameters
{
    EValidateNumericType m_eType = kValidateNone;
    bool m_bTimeOfDay = false;
    bool m_bExponentAllowed = false;
    bool m_bNegativeAllowed = false;
};

// The values of one kept event (or one gel band): each is checked against the kind of data its column
// holds and handed back as text.
class GEventsWithEntryDlg : public GXPlatformDlg
{
public:
    GEventsWithEntryDlg();
    ~GEventsWithEntryDlg() override = default;

    void Initialize(GControlHost* pDialog, SEventEntryOptions* pRecord);
    void OnEventEntryValue(unsigned long nColumn);
    bool OnOK() override;
    void OnHelp() override;

    SEventEntryOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vNameIDs;
    std::vector<GControlID> m_vValueIDs;
    std::vector<GControlID> m_vUnitsIDs;
    std::vector<SEWEValidationParameters> m_vValidation;

private:
    bool Refuse(unsigned long nColumn, const wchar_t* pConflictKey, const wchar_t* pAdviceKey);
};

// The window's orders: each value field's change reaches its column's check.
class GEventsWithEntryDlgHost : public GModalDialogLogic
{
public:
    GEventsWithEntryDlgHost(GControlHost* pWindow, SEventEntryOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GEventsWithEntryDlg m_Dialog;
};
