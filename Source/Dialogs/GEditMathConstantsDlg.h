#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <vector>

struct SMathConstant;

inline const GControlID IDC_EDIT_MATH_CONSTANTS_SCROLL = ControlIDForOutlet("mEditMathConstantsSc");
inline const GControlID IDC_EDIT_MATH_CONSTANTS_ADD = ControlIDForOutlet("mEditMathConstantsAddButton");

// The document's math constants, five rows at a time over the caller's copy of the list, which is edited
// in place: names, values, units, places, increments and the editable flag; constants added and deleted.
class GEditMathConstantsDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kRows = 5;
    static constexpr int32_t kHelpPage = 118;
    enum EColumn : std::size_t
    {
        kName,
        kValue,
        kUnits,
        kInsertSymbol,
        kPlaces,
        kIncrement,
        kEditable,
        kDelete,
        kColumns
    };

    GEditMathConstantsDlg();
    void Initialize(GControlHost* pDialog, std::vector<SMathConstant>* pConstants);
    void OnAdd();
    void OnDelete(std::size_t nRow);
    void OnNumPlaces(std::size_t nRow);
    void OnEditName(std::size_t nRow);
    void OnEditValue(std::size_t nRow);
    void OnUnits(std::size_t nRow);
    void OnIncrement(std::size_t nRow);
    void OnEditable(std::size_t nRow);
    void ScrollChanged();
    static bool IsNameOK(const cppstring& sName);
    bool OnOK() override;
    void OnHelp() override;

    std::vector<SMathConstant>* m_pConstants = nullptr;
    std::size_t m_nScrollOffset = 0;
    std::array<std::array<GControlID, kColumns>, kRows> m_vRows{};

private:
    void SetScrollBar();
    void SetConstantsDisplay();
    void GetNameAndPlacesFromControls();
    SMathConstant* RowConstant(std::size_t nRow) const;
    bool IsFocused(std::size_t nRow, EColumn eColumn) const;
};

class GEditMathConstantsDlgHost : public GModalDialogLogic
{
public:
    GEditMathConstantsDlgHost(GControlHost* pWindow, std::vector<SMathConstant>* pConstants)
    {
        m_Dialog.Initialize(pWindow, pConstants);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GEditMathConstantsDlg m_Dialog;
};
