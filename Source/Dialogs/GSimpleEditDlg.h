#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>

class GControlHost;
struct SSimpleEdit;

inline const GControlID IDC_SIMPLE_EDIT_EDIT = ControlIDForOutlet("mEditField");

// The one-line entry dialog: the record's title on the window, its text in the field, given back at OK.
class GSimpleEditDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SSimpleEdit* pRecord);
    bool OnOK() override;
    void OnControlAction(const std::string& /*sOutlet*/) {}

private:
    SSimpleEdit* m_pRecord = nullptr;
};
