/*
 * Checks how menus are built and what choosing an item does, from single strings up to a whole
 * menu bar. The first tests call MCMenuUtils directly with tables of hot key texts, action codes
 * and character lists. The MenuBarTest ones write a menu description to a temporary folder, let
 * the shared controller build its bar from it, and read back the menus or the log of a scripted
 * core. Because that controller lasts from test to test, the fixture installs a known layout
 * before each one and takes it away afterwards.
 */
#include "Shell/MCMenuUtils.h"

#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/EKeyboardEvent.h"
#include "Shell/MCUndoManagerFacade.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

std::string Narrow(const cppstring& sText)
{
    return ScriptedCoreLink::Narrow(sText);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Flattens one level of a menu into strings, so that a whole menu can be compared in one
// expectation. A separator becomes "-" and a submenu appears only as its title; its items need a
// second call on m_pSubmenu.
std::vector<std::string> Titles(const MCMenu& menu)
{
    std::vector<std::string> vTitles;
    for (const MCMenuItem& item : menu.m_vItems)
        vTitles.push_back(item.m_bSeparator ? "-" : Narrow(item.m_sTitle));
    return vTitles;
}

struct SHotKeyCase
{
    const wchar_t* m_pText;
    cppstring m_sKey;
    uint32_t m_nMask;
};

class HotKeyTextTest : public testing::TestWithParam<SHotKeyCase>
{
};

TEST_P(HotKeyTextTest, PiecesGiveTheKeyAndTheModifiers)
{
    // Both outputs start with values that no row expects, so the rows with an empty key and a zero
    // mask, such as "F11" alone, pass only if ParseHotKey writes both even when it has nothing to
    // report.
    cppstring sKey = L"old";
    uint32_t nMask = 99;
    MCMenuUtils::ParseHotKey(GetParam().m_pText, &sKey, &nMask);
    EXPECT_EQ(sKey, GetParam().m_sKey);
    EXPECT_EQ(nMask, GetParam().m_nMask);
}

// Shift is left out of the mask and shows as the letter's case: "Cmd+Shift+S" gives "S", while
// "Cmd+S" and "Cmd+s" both give "s". For the named arrow, page and function keys the mask goes
// with the key, not the text: "Opt+RgAr" expects Command, "Opt+PgUp" the numeric pad bit alone.
// The empty piece in "Cmd++Return" is passed over, and the unlisted word is just lowered to
// "return". Cases are named by index because gtest names may not hold characters such as "+".
INSTANTIATE_TEST_SUITE_P(
    Texts, HotKeyTextTest,
    testing::Values(
        SHotKeyCase{L"Cmd+Shift+S", L"S", kKeyModifierCommand},
        SHotKeyCase{L"Cmd+s", L"s", kKeyModifierCommand}, SHotKeyCase{L"Cmd+S", L"s", kKeyModifierCommand},
        SHotKeyCase{L"Cmd+PLUS", L"+", kKeyModifierCommand},
        SHotKeyCase{L"Cmd+LfAr", cppstring(1, static_cast<wchar_t>(kKeyEquivalentLeftArrow)),
                    kKeyModifierCommand},
        SHotKeyCase{L"Opt+RgAr", cppstring(1, static_cast<wchar_t>(kKeyEquivalentRightArrow)),
                    kKeyModifierCommand},
        SHotKeyCase{L"Opt+PgUp", cppstring(1, static_cast<wchar_t>(kKeyEquivalentPageUp)),
                    kKeyModifierNumericPad},
        SHotKeyCase{L"Cmd+PgDn", cppstring(1, static_cast<wchar_t>(kKeyEquivalentPageDown)),
                    kKeyModifierNumericPad},
        SHotKeyCase{L"F11", L"", 0},
        SHotKeyCase{L"Cmd+F5", cppstring(1, static_cast<wchar_t>(kKeyEquivalentF5)), kKeyModifierFunctionKey},
        SHotKeyCase{L"Cmd+Del", cppstring(1, static_cast<wchar_t>(kKeyEquivalentBackspace)),
                    kKeyModifierCommand},
        SHotKeyCase{L"Ctrl+Opt+Cmd+K", L"k", kKeyModifierControl | kKeyModifierOption | kKeyModifierCommand},
        SHotKeyCase{L"Cmd++Return", L"return", kKeyModifierCommand}, SHotKeyCase{L"", L"", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MCMenuUtils, ActionsComeFromTheCodeByExactComparison)
{
    // A misspelt code in a menu file therefore raises no error here: its item simply turns into a
    // general command.
    const std::vector<std::pair<const wchar_t*, EMenuAction>> vCases = {
        {L"Undo", EMenuAction::kUndo},
        {L"TxIt", EMenuAction::kAddFontTrait},
        {L"FSSm", EMenuAction::kModifyFont},
        // The codes the other platform's layout serves.
        {L"Quit", EMenuAction::kHandleAppQuit},
        {L"HKXR", EMenuAction::kShowHelpBook},
        // No case folding, no prefixes; everything else is a command.
        {L"undo", EMenuAction::kHandleMenuCommand},
        {L"Und", EMenuAction::kHandleMenuCommand},
        {L"Tabl", EMenuAction::kHandleMenuCommand},
        {L"", EMenuAction::kHandleMenuCommand},
    };
    for (const auto& [pCode, eAction] : vCases)
        EXPECT_EQ(MCMenuUtils::selectorForMenuResourceID(pCode), eAction) << Narrow(pCode);
}

// One menu to build and what should come out of it. A display text such as "#2#Greek" opens a
// submenu and uses up no character, so m_vDisplays is longer than m_vCharacters by the number of
// such texts: five against four in the first case.
struct STemplateCase
{
    const char* m_pName;
    std::vector<cppstring> m_vDisplays;
    std::vector<cppstring> m_vCharacters;
    // Top-level titles ("Greek>" for a submenu), then each submenu's titles.
    std::vector<std::string> m_vTop;
    std::vector<std::vector<std::string>> m_vSubmenus;
    // Code points in the order a depth-first walk meets them, with a submenu's items in place
    // among its parent's.
    std::vector<int64_t> m_vTags;
};

class InsertCharacterTemplateTest : public testing::TestWithParam<STemplateCase>
{
};

// Appends to both vectors without clearing them, so the caller passes empty ones. A submenu's
// titles are recorded before its own submenus are entered. The leading "*" item leaves no tag,
// since only kInsertCharacter items count.
void CollectTags(const MCMenu& menu, std::vector<int64_t>* pTags,
                 std::vector<std::vector<std::string>>* pSubmenus)
{
    for (const MCMenuItem& item : menu.m_vItems)
    {
        if (item.m_pSubmenu)
        {
            pSubmenus->push_back(Titles(*item.m_pSubmenu));
            CollectTags(*item.m_pSubmenu, pTags, pSubmenus);
        }
        else if (item.m_eAction == EMenuAction::kInsertCharacter)
            pTags->push_back(item.m_nTag);
    }
}

TEST_P(InsertCharacterTemplateTest, DisplayTextsBecomeItemsAndCountedSubmenus)
{
    // With "#" as the marker, the first case runs like this: "deg" takes U+00B0, "#2#Greek" opens
    // a submenu for the next two texts, "alpha" and "beta" take U+03B1 and U+03B2 inside it, and
    // "plus" is back at the top level with U+00B1. The tags then read 0xB0, 0x3B1, 0x3B2, 0xB1.
    const MCMenu menu =
        MCMenuUtils::BuildInsertCharacterMenu(L"#", GetParam().m_vDisplays, GetParam().m_vCharacters);
    EXPECT_EQ(Titles(menu), GetParam().m_vTop);
    std::vector<int64_t> vTags;
    std::vector<std::vector<std::string>> vSubmenus;
    CollectTags(menu, &vTags, &vSubmenus);
    EXPECT_EQ(vSubmenus, GetParam().m_vSubmenus);
    EXPECT_EQ(vTags, GetParam().m_vTags);
}

// The last row shows that the "*" item is there even when both lists are empty. The names have to
// be unique and made of letters, digits or underscores, because gtest builds the test names from
// them.
INSTANTIATE_TEST_SUITE_P(
    Templates, InsertCharacterTemplateTest,
    testing::Values(STemplateCase{"SubmenuOfTwoBetweenPlainItems",
                                  {L"deg", L"#2#Greek", L"alpha", L"beta", L"plus"},
                                  {L"\u00B0", L"\u03B1", L"\u03B2", L"\u00B1"},
                                  {"*", "deg", "Greek", "plus"},
                                  {{"alpha", "beta"}},
                                  {0xB0, 0x3B1, 0x3B2, 0xB1}},
                    // A character beyond the first plane is one code point, not half of a pair.
                    STemplateCase{"CharacterBeyondTheFirstPlane",
                                  {L"x-bar", L"script l"},
                                  {L"\U0001D465", L"\u2113"},
                                  {"*", "x-bar", "script l"},
                                  {},
                                  {0x1D465, 0x2113}},
                    STemplateCase{"NoTexts", {}, {}, {"*"}, {}, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// The menu bar from menu files written for each test, over a layout that has only Help.
class MenuBarTest : public TallyscopeTest
{
protected:
    // The layout has to be in place before Build(), because _setupMenuBar() adds to the main menu
    // it finds. The item already inside Help lets a test tell merging from replacing.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        MCMenu layout;
        MCMenuItem help;
        help.m_sTitle = Text(L"IDSX_MENU_HELP");
        help.m_pSubmenu = std::make_unique<MCMenu>(help.m_sTitle);
        MCMenuItem about;
        about.m_sTitle = L"Layout's own";
        help.m_pSubmenu->Insert(std::move(about));
        layout.Insert(std::move(help));
        Controller().init();
        Controller().setMainMenu(std::move(layout));
    }
    // Takes this test's menus out of the shared controller while the base fixture is still up, so
    // that they do not reach the next test.
    void TearDown() override
    {
        Controller()._cleanUpUSBNotifications();
        Controller().setDynamicMenus(nullptr);
        Controller().setMainMenu(MCMenu());
        TallyscopeTest::TearDown();
    }
    // Puts sBody inside the root element, so a test writes only the parts it is about, then has
    // the controller read the result.
    void Build(const std::string& sBody)
    {
        const std::string sFolder = TempFile("support/");
        fs::create_directories(sFolder);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before _setupMenuBar() reads it.
        std::ofstream(sFolder + "Menus.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menus>\n"
                                             << sBody << "\n</Menus>\n";
        // Has to be a named local: an unnamed temporary would be destroyed at the semicolon,
        // before the controller looks for the folder.
        StEnvironmentVariable support("TALLYSCOPE_RESOURCES", sFolder);
        Controller()._setupMenuBar();
    }
};
} // namespace

TEST_F(MenuBarTest, NewMenusGoInAheadOfHelpInFileOrderAndHelpMergesByTitle)
{
    Build(R"(<MenuBar>
  <MENUPOPUP MenuName="IDSX_MENU_FILE" MenuResourceID="APPL"><MENUITEM MenuName="IDSX_MENU_FILE_NEW" MenuResourceID="FNew"/></MENUPOPUP>
  <MENUPOPUP MenuName="IDSX_MENU_FILE" MenuResourceID="FILE">
    <MENUITEM MenuName="IDSX_MENU_FILE_NEW" MenuResourceID="FNew" MenuHotKey="Cmd+N"/>
    <MENUITEM_SEPARATOR />
  </MENUPOPUP>
  <MENUPOPUP MenuName="IDSX_MENU_EDIT" MenuResourceID="EDIT">
    <MENUITEM MenuName="IDSX_MENU_EDIT_PASTE" MenuResourceID="EPst"/>
    <MENUPOPUP MenuName="IDSX_MENU_EDIT_INSERT_CHARACTER" MenuResourceID="TxIn"><MENUITEM MenuName="IDSX_MENU_EDIT_INSERT_CHARACTER_01" MenuResourceID="IC01"/></MENUPOPUP>
  </MENUPOPUP>
  <MENUPOPUP MenuName="IDSX_MENU_PAGE" MenuResourceID="PAGE"/>
  <MENUPOPUP MenuName="IDSX_MENU_HELP" MenuResourceID="HELP"><MENUITEM MenuName="IDSX_MENU_HELP_APP" MenuResourceID="HKXR" MenuHotKey="F1"/></MENUPOPUP>
</MenuBar>)");
    const MCMenu& bar = Controller().mainMenu();
    EXPECT_EQ(Titles(bar),
              (std::vector<std::string>{Narrow(Text(L"IDSX_MENU_FILE")), Narrow(Text(L"IDSX_MENU_EDIT")),
                                        Narrow(Text(L"IDSX_MENU_PAGE")), Narrow(Text(L"IDSX_MENU_HELP"))}));
    // The application menu's description added nothing; no menu ends in a separator.
    const MCMenu& file = *bar.m_vItems[0].m_pSubmenu;
    // The description lists FNew and a separator, and the separator is dropped because nothing
    // follows it. The assertion stops the test before the lines below index an empty menu.
    ASSERT_EQ(file.Count(), 1);
    EXPECT_EQ(file.m_vItems[0].m_sKeyEquivalent, L"n");
    EXPECT_EQ(file.m_vItems[0].m_nModifierMask, kKeyModifierCommand);
    EXPECT_EQ(file.m_vItems[0].m_eAction, EMenuAction::kHandleMenuCommand);
    // FNew has no action of its own, so the item has to carry the code along; the action alone
    // would not tell one command from another.
    EXPECT_EQ(file.m_vItems[0].m_pRepresentedObject->m_sCommandKey, L"FNew");
    // Only Edit announces its actions; its Insert Character submenu is the characters, without "*".
    const MCMenu& edit = *bar.m_vItems[1].m_pSubmenu;
    EXPECT_TRUE(edit.m_bAnnouncesActions);
    EXPECT_FALSE(file.m_bAnnouncesActions);
    ASSERT_TRUE(edit.m_vItems[1].m_pSubmenu);
    // The description's single IC01 item is not what comes first here; the titles start with the
    // first display text from the resource strings.
    EXPECT_EQ(Titles(*edit.m_vItems[1].m_pSubmenu).front(), Narrow(Text(L"IDSX_INSERT_SYMBOL_DISPLAY01")));
    // A popup without children still gets a submenu object, only an empty one.
    EXPECT_TRUE(bar.m_vItems[2].m_pSubmenu->m_vItems.empty());
    EXPECT_EQ(Titles(*bar.m_vItems[3].m_pSubmenu),
              (std::vector<std::string>{"Layout's own", Narrow(Text(L"IDSX_MENU_HELP_APP"))}));
    EXPECT_EQ(bar.m_vItems[3].m_pSubmenu->m_vItems[1].m_eAction, EMenuAction::kShowHelpBook);
    // File, Edit and Page take 0 to 2, so Help now sits at 3, and a further menu inserted at that
    // index would again land just ahead of it.
    EXPECT_EQ(Controller().newTopLevelMenuIndex(), 3);
}

TEST_F(MenuBarTest, AMenuFileWithoutMenusEndsInTheAssertionReport)
{
    // The controller has started GLib's threads: a plain fork could inherit one of their locks held.
    const std::string sStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Here the file can be read but describes no menu bar. The empty pattern accepts whatever is
    // written to stderr, so only the exit code is checked.
    EXPECT_EXIT(Build("<Accelerators/>"), testing::ExitedWithCode(1), "");
    // Here no Menus.xml is written to the folder at all. The variable is set inside the statement,
    // so it changes only in the child process that is expected to exit.
    EXPECT_EXIT(
        {
            StEnvironmentVariable support("TALLYSCOPE_RESOURCES", TempFile("nowhere/"));
            Controller()._setupMenuBar();
        },
        testing::ExitedWithCode(1), "");
    // The style is a setting of the whole test program, so the earlier value goes back for the
    // tests that follow.
    GTEST_FLAG_SET(death_test_style, sStyle.c_str());
}

TEST_F(MenuBarTest, APasteFromTheEditMenuEndsATablesCellEditFirst)
{
    StScriptedCore core;
    MCMenuItem paste;
    paste.m_sTitle = Text(L"IDSX_MENU_EDIT_PASTE");
    paste.m_eAction = EMenuAction::kPaste;
    MCMenu edit;
    edit.m_bAnnouncesActions = true;
    std::vector<EKeyboardEvent> vCommands;
    // The event is copied out during the call, so the check after the loop does not depend on what
    // pData pointed to.
    core->m_OnAppMessage = [&](GMsg::EMessage eMessage, void* pData)
    {
        if (eMessage == GMsg::kKeyboardEvent)
            vCommands.push_back(*static_cast<EKeyboardEvent*>(pData));
    };
    // Only a cell edit is ended: the escape key would clear a table's selection.
    for (const auto& [bTable, bEditing] : {std::pair{true, true}, {true, false}, {false, true}})
    {
        // Empties the log so that each round is compared on its own. The answers are set after it,
        // not before, so that clearing cannot undo them.
        core->Clear();
        core->m_Answers.m_bTable = bTable;
        core->m_Answers.m_bEditing = bEditing;
        Controller().menuItemChosen(edit, paste);
        std::vector<std::string> vExpected = {"deliver", "app 15"};
        // The extra message has to come first: the cell edit must be over before the paste is
        // delivered. With a table being edited the log reads "app 612", "deliver", "app 15"; in
        // the other rounds it has only the last two.
        if (bTable && bEditing)
            vExpected.insert(vExpected.begin(), "app 612");
        EXPECT_EQ(core->m_vLog, vExpected) << bTable << bEditing;
    }
    // vCommands is not cleared between rounds, so a single entry means that just one of the three
    // sent a key event.
    EXPECT_EQ(vCommands, std::vector<EKeyboardEvent>{kKeyCancel});
    // Other menus' pastes are not announced.
    core->Clear();
    core->m_Answers.m_bTable = true;
    core->m_Answers.m_bEditing = true;
    // The answers are those of the round that did end an edit, so the menu, which lacks
    // m_bAnnouncesActions, is all that makes the difference.
    Controller().menuItemChosen(MCMenu(), paste);
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"deliver", "app 15"}));
}

TEST_F(MenuBarTest, TheUndoFacadeFollowsTheCoresStacksAndDropsTheMenuManagerWithIt)
{
    Build(
        R"(<MenuBar><MENUPOPUP MenuName="IDSX_MENU_EDIT" MenuResourceID="EDIT"><MENUITEM MenuName="IDSX_MENU_EDIT_UNDO" MenuResourceID="Undo"/></MENUPOPUP></MenuBar>)");
    StScriptedCore core;
    MCUndoManagerFacade& facade = Controller().undoManagerForDocument();
    // The same object has to come back on each call, since the test goes on using this reference
    // after the menu manager is gone.
    EXPECT_EQ(&facade, &Controller().undoManagerForDocument());
    EXPECT_TRUE(facade.canUndo());
    EXPECT_EQ(facade.undoMenuItemTitle(), L"Title of Undo");
    EXPECT_EQ(facade.redoMenuItemTitle(), L"Title of Redo");
    facade.undo();
    facade.redo();
    EXPECT_EQ(core->m_vLog, (std::vector<std::string>{"app 581", "app 583"}));
    // The scripted core is still alive here, so canUndo() turns false because of the missing menu
    // manager and not for want of a core.
    Controller().setDynamicMenus(nullptr);
    EXPECT_EQ(facade.dynamicMenus(), nullptr);
    EXPECT_FALSE(facade.canUndo());
}

TEST_F(MenuBarTest, TheFieldEditorsMenusTakeTheirDescriptionsItemsAndTheCharacters)
{
    Build(R"(<MenuBar><MENUPOPUP MenuName="IDSX_MENU_FILE" MenuResourceID="FILE"/></MenuBar>
<RMBMENUGROUP>
  <MENUPOPUP MenuName="IDSX_RMB_TEXT">
    <MENUITEM MenuName="IDSX_MENU_OPTIONS_TEXT_OPTIONS" MenuResourceID="TxOp"/>
    <MENUPOPUP MenuName="IDSX_MENU_EDIT_FONT_STYLE" MenuResourceID="TxSt">
      <MENUITEM MenuName="IDSX_MENU_EDIT_BOLD" MenuResourceID="TxBd"/>
    </MENUPOPUP>
    <MENUITEM MenuName="IDSX_MENU_EDIT_CUT" MenuResourceID="ECut"/>
    <MENUITEM_SEPARATOR />
    <MENUITEM MenuName="IDSX_MENU_HELP_TEXT" MenuResourceID="TeHe"/>
    <MENUITEM MenuName="IDSX_INSERT_CHARACTER" MenuResourceID="TxIn"/>
  </MENUPOPUP>
  <MENUPOPUP MenuName="IDSX_RMB_TEXT_ANNOTATION">
    <MENUITEM MenuName="IDSX_MENU_OPTIONS_ANNOTATION" MenuResourceID="AnOp"/>
    <MENUITEM_SEPARATOR />
    <MENUITEM MenuName="IDSX_INSERT_CHARACTER" MenuResourceID="TxIn"/>
  </MENUPOPUP>
</RMBMENUGROUP>)");
    MCWindowController controller;
    MCMenu editor;
    for (const wchar_t* pTitle : {L"Cut", L"Copy", L"Writing Direction"})
    {
        MCMenuItem item;
        item.m_sTitle = pTitle;
        editor.Insert(std::move(item));
    }
    // The editor's menu has to be handed over first, because _setupTextContextMenus() builds both
    // context menus around its items.
    controller.setTextObjectEditorMenu(std::move(editor));
    controller._setupTextContextMenus();
    const std::string sCharacters = Narrow(Text(L"IDSX_INSERT_CHARACTER"));
    // The description's items before ECut go above the editor's own Cut and Copy, and those after
    // it go below. Cut appears once, "Writing Direction" is gone, and a separator is added ahead
    // of the characters though the description has none there.
    EXPECT_EQ(Titles(controller.textObjectEditorContextMenu()),
              (std::vector<std::string>{Narrow(Text(L"IDSX_MENU_OPTIONS_TEXT_OPTIONS")),
                                        Narrow(Text(L"IDSX_MENU_EDIT_FONT_STYLE")), "Cut", "Copy", "-",
                                        Narrow(Text(L"IDSX_MENU_HELP_TEXT")), "-", sCharacters}));
    // The annotation's first two items go in at the top, its separator before the characters is its own.
    EXPECT_EQ(Titles(controller.textAnnotationEditorContextMenu()),
              (std::vector<std::string>{Narrow(Text(L"IDSX_MENU_OPTIONS_ANNOTATION")), "-", "Cut", "Copy",
                                        "-", sCharacters}));
    // The characters come last in the menu, so back() reaches their submenu. Its first title shows
    // that the "*" item was left out here too.
    const MCMenu& characters = *controller.textAnnotationEditorContextMenu().m_vItems.back().m_pSubmenu;
    EXPECT_EQ(Titles(characters).front(), Narrow(Text(L"IDSX_INSERT_SYMBOL_DISPLAY01")));
}
