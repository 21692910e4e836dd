#pragma once

#include "Platform/UI/MCMenu.h"
#include "ShellDialogs/MCTabbedDlg.h"

#include <map>
#include <string>
#include <vector>

class GCalcColumnOptsDlgHost;
struct SCalcColumnMultiDlgOptions;

// The calculated-column dialog ("CalculatedColumnOptsDlg" layout): the definition page with the formula's
// pull-downs of functions, columns and constants, and the column-options page. Each pull-down's menu is
// built again every time it opens, from the entries the definition panel gives; editing opens on the page
// of the last edit.
class MCCalculatedColumnOptsDlg : public MCTabbedDlg
{
public:
    explicit MCCalculatedColumnOptsDlg(GtkBuilder* pBuilder);
    ~MCCalculatedColumnOptsDlg() override;

    void setupDialog(SCalcColumnMultiDlgOptions* pRecord);
    GCalcColumnOptsDlgHost* dialogHost() const;
    // Tags 1 to 3 give the name, short-name or units field the focus.
    void handlePopupNotification(const std::string& sOutlet, int32_t nTag) override;
    // A field the logic focuses (the bad one of a refused OK) comes forward with its page.
    bool MakeFirstResponder(GControlPeer& control) override;

    // A pull-down is about to open: the definition panel fills it.
    void refreshDynamicFormulaPopup(const std::string& sOutlet);
    bool BuildNestedMenuForPopup(GControlPeer& popup, const std::vector<cppstring>& vTexts) override;
    // The items of a pull-down's menu from the panel's texts: a text holding the separator is a submenu
    // header (separator, item count, separator, title) and takes no tag; every other text is an item whose
    // tag is its index among those; "&#64;" shows as the separator in top-level items. A header without the
    // count (separator and title) holds the texts up to the next header.
    static MCMenu NestedMenu(const std::vector<cppstring>& vTexts, const cppstring& sSeparator);
    // The pull-down's chosen item, by its tag.
    void onSelectFromPulldown(const std::string& sOutlet, int64_t nTag);

    static constexpr const char* kNibName = "CalculatedColumnOptsDlg";

private:
    struct SPulldown
    {
        MCMenu m_Menu;
        GtkWidget* m_pMenu = nullptr;
    };
    std::map<std::string, SPulldown> m_Pulldowns;
};
