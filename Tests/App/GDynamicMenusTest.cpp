/*
 * Tests how GDynamicMenus turns a menu file into menus, toolbars, hot keys and context menus, and
 * how these are found again. Tests with menus of their own write a small Menus.xml into a
 * temporary support folder, point an environment variable at it, load it and compare the resulting
 * tree. The last two use the menu file that the program comes with: one loads it, the other walks
 * its plain XML and matches it against the list of command codes. Expected labels are looked up by
 * their string key, so a change of wording breaks no test.
 */
#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GXMLElement.h"
#include "Base/GXMLUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every command code (GDynamicMenusCodesTest.cpp).
const std::vector<const cppstring*>& AllCommandCodes();

namespace
{
namespace fs = std::filesystem;

// The file holds string keys while the loaded items hold the resolved text, so expected labels
// have to go through this lookup.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Uses the program's own conversion, so a test can check that an item carries the number of its
// code without writing that number down.
uint32_t Number(const cppstring& sCode)
{
    return GDynamicMenus::OSGetResourceIDFromKey(sCode);
}

// Points the support folder somewhere else while it lives.
class StSupportFolder : public StEnvironmentVariable
{
public:
    explicit StSupportFolder(const std::string& sFolder)
        : StEnvironmentVariable("TALLYSCOPE_RESOURCES", sFolder)
    {
    }
};

// Menu files written for one test each, loaded from a support folder of their own.
class GDynamicMenusTest : public TallyscopeTest
{
protected:
    // Ends in a slash, so file names can be appended directly.
    std::string SupportFolder() const { return TempFile("support/"); }

    // Writes the menu file (after the declaration, inside one root) and loads it.
    bool Load(const std::string& sBody, bool bWithDeclaration = true, bool bDataServerSupported = false,
              GDynamicMenus* pMenus = nullptr)
    {
        // Does not fail when the folder is already there, so one test may load several times.
        fs::create_directories(SupportFolder());
        // The data server's web application is installed in a data folder of the machine.
        const std::string sPackage = TempFile("data-dirs/Quorbel/rz101.wpkg");
        // This folder switches the data server on for the load. The other branch has to remove it,
        // because an earlier load in the same test may have made it.
        if (bDataServerSupported)
            fs::create_directories(sPackage);
        else
            fs::remove_all(sPackage);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. Opening it truncates, so a second load replaces the first file and does not
        // extend it.
        std::ofstream(SupportFolder() + "Menus.xml")
            << (bWithDeclaration ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "") << "<Menus>\n"
            << sBody << "\n</Menus>\n";
        // Both settings last until this function returns. The file is read under them, and
        // whatever a test asks later runs with the usual folders again.
        StSupportFolder support(SupportFolder());
        // Points the search for data folders at the test's own, so a data server installed on the
        // machine cannot change the result.
        StEnvironmentVariable dataFolders("XDG_DATA_DIRS", TempFile("data-dirs"));
        // Loads into the fixture's menus unless the caller brings its own. Loads into one object
        // add up, so a test that compares several files needs a new object for each.
        return (pMenus != nullptr ? pMenus : &m_Menus)->LoadMenuFromXML();
    }

    // The index is not checked: it must be smaller than the number of menus, or the iterator runs
    // past the end of the list.
    const SMenuItem* TopMenu(std::size_t nIndex) const
    {
        auto it = m_Menus.GetTopLevelMenus().begin();
        std::advance(it, nIndex);
        return *it;
    }

    // Has the same rule for the index as TopMenu. Separators count as children and items left out
    // on loading do not.
    static const SMenuItem* Child(const SMenuItem* pItem, std::size_t nIndex)
    {
        auto it = pItem->m_Children.begin();
        std::advance(it, nIndex);
        return *it;
    }

    // Each test gets a new fixture object, so nothing loaded by another test is in here.
    GDynamicMenus m_Menus;
};

// Labels of a list of items.
std::vector<cppstring> Labels(const std::list<SMenuItem*>& lItems)
{
    // Goes one level deep: a submenu gives its own label and not those of its children. The order
    // is kept, so comparing the result checks the order too.
    std::vector<cppstring> vLabels;
    for (const SMenuItem* pItem : lItems)
        vLabels.push_back(pItem->m_sLabel);
    return vLabels;
}

// A File menu whose New item carries the attributes under test.
std::string FileMenuWithNew(const std::string& sAttributes)
{
    // Open carries no condition and is the neighbour that must remain. The accelerator inside New
    // shows whether an excluded item is still read. The attributes go in as they are, so they must
    // be well formed or empty.
    return "<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\" MenuResourceID=\"FILE\">"
           "<MENUITEM MenuName=\"IDSX_MENU_FILE_NEW\" MenuResourceID=\"FNew\" " +
           sAttributes +
           "><ACCEL AccelKey=\"N\" AccelCtrl=\"1\"/></MENUITEM>"
           "<MENUITEM MenuName=\"IDSX_MENU_FILE_OPEN\" MenuResourceID=\"FOpN\"/>"
           "</MENUPOPUP></MenuBar>";
}

struct SUsageCase
{
    // Becomes part of the test's name, so it has to be unique and may hold just letters, digits
    // and underscores.
    const char* m_pName;
    const char* m_pAttributes;
    bool m_bLoaded;
};

class GDynamicMenusUsageTest : public GDynamicMenusTest, public ::testing::WithParamInterface<SUsageCase>
{
};

std::string UsageCaseName(const ::testing::TestParamInfo<SUsageCase>& info)
{
    return info.param.m_pName;
}
} // namespace

// ---- The usage test

TEST_P(GDynamicMenusUsageTest, ItemIsLoadedOnlyWhenThisPlatformProductAndReleaseWantIt)
{
    const SUsageCase& c = GetParam();
    // Loading has to succeed in each case: leaving an item out is not an error.
    ASSERT_TRUE(Load(FileMenuWithNew(c.m_pAttributes)));
    const SMenuItem* pFile = TopMenu(0);
    const std::vector<cppstring> vExpected =
        c.m_bLoaded ? std::vector<cppstring>{Text(L"IDSX_MENU_FILE_NEW"), Text(L"IDSX_MENU_FILE_OPEN")}
                    : std::vector<cppstring>{Text(L"IDSX_MENU_FILE_OPEN")};
    EXPECT_EQ(Labels(pFile->m_Children), vExpected);
    // An excluded item's accelerator is never read.
    EXPECT_EQ(m_Menus.GetHotKeys().size(), c.m_bLoaded ? 1u : 0u);
}

// The value behaves like a number that must equal 1. 0x1 and 01 load the item, while 0, 2, a word
// and an empty value leave it out. A missing attribute sets no condition, and those of other
// platforms and products have no effect even at 0.
INSTANTIATE_TEST_SUITE_P(
    Attributes, GDynamicMenusUsageTest,
    ::testing::Values(
        SUsageCase{"NoAttribute", "", true}, SUsageCase{"LinuxZero", "UseLinux=\"0\"", false},
        SUsageCase{"LinuxOne", "UseLinux=\"1\"", true}, SUsageCase{"LinuxHex", "UseLinux=\"0x1\"", true},
        SUsageCase{"LinuxOctal", "UseLinux=\"01\"", true}, SUsageCase{"LinuxEmpty", "UseLinux=\"\"", false},
        SUsageCase{"LinuxWord", "UseLinux=\"yes\"", false}, SUsageCase{"LinuxTwo", "UseLinux=\"2\"", false},
        SUsageCase{"ProductZero", "Tallyscope=\"0\"", false},
        SUsageCase{"ReleaseZero", "UseReleaseVersion=\"0\"", false},
        SUsageCase{"ReleaseOne", "UseReleaseVersion=\"1\"", true},
        SUsageCase{"OtherPlatformsNotRead", "UseMac=\"0\" UseWindows=\"0\"", true},
        SUsageCase{"OtherProductsNotRead", "Pebblescope=\"0\" UsePM=\"0\"", true},
        SUsageCase{"AllThree", "UseLinux=\"1\" Tallyscope=\"1\" UseReleaseVersion=\"1\"", true}),
    UsageCaseName);

// The child has no condition of its own and is gone all the same: neither its hot key nor its
// label can be found. Help has no children and stays, so an empty popup is kept.
TEST_F(GDynamicMenusTest, ExcludedSubmenuTakesItsChildrenWithIt)
{
    ASSERT_TRUE(Load(
        "<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_DEBUG\" MenuResourceID=\"DEBG\" UseReleaseVersion=\"0\">"
        "<MENUITEM MenuName=\"IDSX_MENU_DEBUG_TRACE\" MenuResourceID=\"DTRC\"><ACCEL AccelKey=\"T\"/>"
        "</MENUITEM></MENUPOPUP>"
        "<MENUPOPUP MenuName=\"IDSX_MENU_HELP\" MenuResourceID=\"HELP\"/></MenuBar>"));
    EXPECT_EQ(Labels(m_Menus.GetTopLevelMenus()), std::vector<cppstring>{Text(L"IDSX_MENU_HELP")});
    EXPECT_TRUE(m_Menus.GetHotKeys().empty());
    EXPECT_EQ(m_Menus.GetMenuElementByName(Text(L"IDSX_MENU_DEBUG_TRACE")), nullptr);
}

// The same code stands in a menu, in the main toolbar and in a context menu, and the rule has to
// hold in all three. The toolbar has a second button, so it holds 0 + 1 or 1 + 1 items where the
// others hold 0 or 1.
TEST_F(GDynamicMenusTest, DataServicesItemNeedsTheDataServer)
{
    const std::string sBody =
        "<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\" MenuResourceID=\"FILE\">"
        "<MENUITEM MenuName=\"IDSX_MENU_FILE_DATA_SERVICES\" MenuResourceID=\"FDSe\"/></MENUPOPUP></MenuBar>"
        "<TOOLBARGROUP><TOOLBAR ToolBarName=\"MainToolBar\"><TOOLBARITEM MenuResourceID=\"FDSe\"/>"
        "<TOOLBARITEM MenuResourceID=\"FOpN\"/></TOOLBAR></TOOLBARGROUP>"
        "<RMBMENUGROUP><MENUPOPUP MenuName=\"IDSX_RMB_PAGE\"><MENUITEM "
        "MenuName=\"IDSX_MENU_FILE_DATA_SERVICES\" "
        "MenuResourceID=\"FDSe\"/></MENUPOPUP></RMBMENUGROUP>";
    for (const bool bSupported : {false, true})
    {
        // A new object for each round, since a second load into the same one would add to the
        // first.
        GDynamicMenus menus;
        ASSERT_TRUE(Load(sBody, true, bSupported, &menus));
        const std::size_t nExpected = bSupported ? 1 : 0;
        EXPECT_EQ(menus.GetTopLevelMenus().front()->m_Children.size(), nExpected) << bSupported;
        EXPECT_EQ(menus.GetMainToolBarList()->size(), nExpected + 1) << bSupported;
        // The context menu itself stays when its single entry is left out, so it is found in both
        // rounds with 0 or 1 children.
        EXPECT_EQ(menus.GetRMBMenuByName(Text(L"IDSX_RMB_PAGE"))->m_Children.size(), nExpected) << bSupported;
    }
}

// ---- What an item holds

TEST_F(GDynamicMenusTest, ItemAttributesBecomeItsLabelKeyNumberAndFlags)
{
    // One entry for each rule about attributes. The checks below find an entry by its index, so
    // the order here and the Child calls have to be changed together.
    ASSERT_TRUE(
        Load("<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_EDIT\" MenuResourceID=\"EDIT\" DynamicMenu=\"1\">"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_UNDO\" AltMenuName=\"IDSX_MENU_EDIT_REDO\" "
             "MenuResourceID=\"Undo\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_CUT\" MenuResourceID=\"ECut\" MenuHidden=\"1\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_COPY\" MenuResourceID=\"ECpy\" MenuHidden=\"1\" "
             "Tallyscope=\"1\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_PASTE\" MenuResourceID=\"EPst\" ToggleMenu=\"1\" "
             "DynamicMenu=\"2\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_CLEAR\" MenuHotKey=\"Ctrl+K\" MacMenuHotKey=\"Cmd+K\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_DELETE\" MenuHotKey=\"Ctrl+D\" LinuxMenuHotKey=\"Delete\"/>"
             "<MENUITEM_SEPARATOR MenuName=\"IDSX_MENU_EDIT_CUT\" MenuResourceID=\"ECut\" ToggleMenu=\"1\"/>"
             "<MENUITEM MenuName=\"IDSX_MENU_EDIT_SELECT_ALL\" MenuResourceID=\"1234\"/>"
             "</MENUPOPUP></MenuBar>"));
    const SMenuItem* pEdit = TopMenu(0);
    EXPECT_TRUE(pEdit->m_bPopup);
    EXPECT_TRUE(pEdit->m_bDynamic);
    EXPECT_EQ(pEdit->m_sCommandKey, GDynamicMenus::ksEdit);
    // Hidden entries and separators are kept as children, which makes 8. The assert also guards
    // the Child calls, which do not check their index.
    ASSERT_EQ(pEdit->m_Children.size(), 8u);

    const SMenuItem* pUndo = Child(pEdit, 0);
    // AltMenuName takes the place of MenuName, so the label is that of Redo while the code stays
    // Undo.
    EXPECT_EQ(pUndo->m_sLabel, Text(L"IDSX_MENU_EDIT_REDO"));
    EXPECT_EQ(pUndo->m_sCommandKey, L"Undo");
    EXPECT_EQ(pUndo->m_nCommand, Number(L"Undo"));
    EXPECT_FALSE(pUndo->m_bPopup || pUndo->m_bHidden || pUndo->m_bToggle || pUndo->m_bDynamic ||
                 pUndo->m_bSeparator);
    EXPECT_TRUE(Child(pEdit, 1)->m_bHidden);
    // The product's own attribute shows an item that is hidden elsewhere.
    EXPECT_FALSE(Child(pEdit, 2)->m_bHidden);
    EXPECT_TRUE(Child(pEdit, 3)->m_bToggle);
    // The file says 2 here and 1 on the Edit menu above: a flag is set by 1 and not by any other
    // number.
    EXPECT_FALSE(Child(pEdit, 3)->m_bDynamic);
    // The other platform's hot key is never read; this one's replaces the common one.
    EXPECT_EQ(Child(pEdit, 4)->m_sHotKey, L"Ctrl+K");
    // Without a MenuResourceID an item gets number 0 and an empty key, and the load goes on.
    EXPECT_EQ(Child(pEdit, 4)->m_nCommand, 0u);
    EXPECT_TRUE(Child(pEdit, 4)->m_sCommandKey.empty());
    EXPECT_EQ(Child(pEdit, 5)->m_sHotKey, L"Delete");
    // A separator's attributes are not read.
    const SMenuItem* pSeparator = Child(pEdit, 6);
    EXPECT_TRUE(pSeparator->m_bSeparator);
    EXPECT_TRUE(pSeparator->m_sLabel.empty());
    EXPECT_TRUE(pSeparator->m_sCommandKey.empty());
    EXPECT_FALSE(pSeparator->m_bToggle);
    // An ID that is already a number is taken at its value and not converted as a code of letters
    // is.
    EXPECT_EQ(Child(pEdit, 7)->m_nCommand, 1234u);
}

// An unknown key does not stop the load. It costs one alert and one trace line, and the raw key
// then serves as the label, so the menu can still be seen and found.
TEST_F(GDynamicMenusTest, LabelKeyMissingFromTheStringsBecomesTheLabelAfterItIsReported)
{
    StAlertRecorder alerts;
    std::wostringstream traces;
    GUtils::m_pAltTraceDest = &traces;
    ASSERT_TRUE(
        Load("<MenuBar><MENUPOPUP MenuName=\"IDSX_NO_SUCH_LABEL\" MenuResourceID=\"FILE\"/></MenuBar>"));
    GUtils::m_pAltTraceDest = nullptr;
    EXPECT_EQ(TopMenu(0)->m_sLabel, L"IDSX_NO_SUCH_LABEL");
    EXPECT_NE(traces.str().find(L"Bad Key: IDSX_NO_SUCH_LABEL"), std::wstring::npos);
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
}

// ---- Accelerators

TEST_F(GDynamicMenusTest, AcceleratorsInsideItemsTakeTheItemsNumberAndEveryChildOfTheGroupIsOne)
{
    // Five accelerators are written and three are loaded. The one directly under the popup and the
    // element named Other inside the item are dropped, whereas in the ACCELERATORS group the
    // element's name does not matter.
    ASSERT_TRUE(Load(
        "<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\" MenuResourceID=\"FILE\">"
        "<ACCEL AccelKey=\"F\" MenuResourceID=\"Quit\"/>"
        "<MENUITEM MenuName=\"IDSX_MENU_FILE_SAVE\" MenuResourceID=\"FSav\">"
        "<ACCEL AccelKey=\"S\" MenuResourceID=\"Quit\" AccelCtrl=\"1\" AccelShift=\"1\"/><Other "
        "AccelKey=\"X\"/>"
        "</MENUITEM></MENUPOPUP></MenuBar>"
        "<ACCELERATORS><ACCEL AccelKey=\"Delete\" MenuResourceID=\"Dele\" AccelVirtkey=\"1\" "
        "AccelNoInvert=\"0\"/>"
        "<ANYTHING AccelKey=\"F1\" MenuResourceID=\"HKXR\" AccelAlt=\"1\" AccelCtrl=\"2\"/></ACCELERATORS>"));
    const std::list<SHotKeyItem*>& lKeys = m_Menus.GetHotKeys();
    ASSERT_EQ(lKeys.size(), 3u);
    auto it = lKeys.begin();
    const SHotKeyItem* pSave = *it++;
    EXPECT_EQ(pSave->m_sKey, L"S");
    // The accelerator itself names Quit, yet it gets the number of Save, the item around it.
    EXPECT_EQ(pSave->m_nCommand, Number(GDynamicMenus::ksFileSave));
    EXPECT_TRUE(pSave->m_bControl && pSave->m_bShift);
    EXPECT_FALSE(pSave->m_bAlt || pSave->m_bVirtualKey);
    // Left out, AccelNoInvert counts as set. The next entry has to say 0 to clear it.
    EXPECT_TRUE(pSave->m_bNoInvert);
    const SHotKeyItem* pDelete = *it++;
    // In the group there is no item around the accelerator, so its own MenuResourceID gives the
    // number.
    EXPECT_EQ(pDelete->m_nCommand, Number(GDynamicMenus::ksEditDelete));
    EXPECT_TRUE(pDelete->m_bVirtualKey);
    EXPECT_FALSE(pDelete->m_bNoInvert);
    const SHotKeyItem* pHelp = *it++;
    EXPECT_EQ(pHelp->m_sKey, L"F1");
    EXPECT_EQ(pHelp->m_nCommand, Number(GDynamicMenus::ksHelpApp));
    EXPECT_TRUE(pHelp->m_bAlt);
    // AccelCtrl is 2 in the file, which does not count as set.
    EXPECT_FALSE(pHelp->m_bControl);
}

// ---- Toolbars

TEST_F(GDynamicMenusTest, ToolbarsAreFoundByNameWithTheirItemsInOrder)
{
    ASSERT_TRUE(
        Load("<TOOLBARGROUP>"
             "<TOOLBAR ToolBarName=\"MainToolBar\">"
             "<TOOLBARITEM MenuResourceID=\"FOpN\" ToolBarLabel=\"IDSX_TOOLBAR_FILE_OPEN\" "
             "ToolTip=\"IDSX_TOOLTIP_FILE_OPEN\" "
             "ToolbarIconFile=\"open.svg\"/>"
             "<TOOLBARITEM_SEPARATOR />"
             "<TOOLBARITEM MenuResourceID=\"GraM\" Conditional=\"1\"/>"
             "<TOOLBARITEM MenuResourceID=\"Heat\" UseLinux=\"0\"/>"
             "<SOMETHING MenuResourceID=\"Zoom\"/>"
             "</TOOLBAR>"
             "<TOOLBAR><TOOLBARITEM MenuResourceID=\"Zoom\"/></TOOLBAR>"
             "<TOOLBAR ToolBarName=\"MainToolBar\"><TOOLBARITEM MenuResourceID=\"ZOut\"/></TOOLBAR>"
             "<TOOLBAR ToolBarName=\"SecondaryToolBar\"><TOOLBARITEM MenuResourceID=\"ZOut\"/></TOOLBAR>"
             "</TOOLBARGROUP>"));
    // The unnamed list is skipped; of two lists with one name the first is found.
    EXPECT_EQ(m_Menus.GetToolBarLists().size(), 3u);
    const std::list<SToolBarItem*>* pMain = m_Menus.GetMainToolBarList();
    ASSERT_NE(pMain, nullptr);
    // Compares addresses: the main toolbar and the application toolbar are one and the same list,
    // found under the name MainToolBar.
    EXPECT_EQ(pMain, m_Menus.GetApplicationToolBarList());
    EXPECT_EQ(pMain, m_Menus.GetToolBarList(L"MainToolBar"));
    // Five children are written, and the one with UseLinux at 0 is left out, which makes four.
    // This also covers the four steps of the iterator below.
    ASSERT_EQ(pMain->size(), 4u);
    auto it = pMain->begin();
    const SToolBarItem* pOpen = *it++;
    EXPECT_EQ(pOpen->m_nCommand, Number(GDynamicMenus::ksFileOpen));
    EXPECT_EQ(pOpen->m_sLabel, Text(L"IDSX_TOOLBAR_FILE_OPEN"));
    EXPECT_EQ(pOpen->m_sToolTip, Text(L"IDSX_TOOLTIP_FILE_OPEN"));
    // The tooltip is kept twice, as resolved text and as the key it came from.
    EXPECT_EQ(pOpen->m_sToolTipKey, L"IDSX_TOOLTIP_FILE_OPEN");
    EXPECT_EQ(pOpen->m_sIconFile, L"open.svg");
    EXPECT_TRUE(pOpen->m_SmallBitmaps.empty() && pOpen->m_LargeBitmaps.empty());
    EXPECT_FALSE(pOpen->m_bConditional || pOpen->m_bSeparator);
    EXPECT_TRUE((*it++)->m_bSeparator);
    EXPECT_TRUE((*it++)->m_bConditional);
    // A child of another element name becomes an item whose attributes are not read.
    EXPECT_EQ((*it++)->m_nCommand, 0u);
    ASSERT_NE(m_Menus.GetSecondaryToolBarList(), nullptr);
    // A toolbar that the file does not have gives null and not an empty list, so callers have to
    // check for it.
    EXPECT_EQ(m_Menus.GetVariableToolBarList(), nullptr);
    EXPECT_EQ(m_Menus.GetPebblescopeToolBarList(), nullptr);
    EXPECT_EQ(m_Menus.GetPebblescopeCompatibilityToolBarList(), nullptr);
    EXPECT_EQ(m_Menus.GetPlotmillToolBarList(), nullptr);
    // Names are compared with their case.
    EXPECT_EQ(m_Menus.GetToolBarList(L"maintoolbar"), nullptr);
    EXPECT_TRUE(m_Menus.GetSmallBitMapListFromKey(GDynamicMenus::ksFileOpen).empty());
}

// ---- Loading the file

TEST_F(GDynamicMenusTest, MissingOrUnreadableFileIsReportedAndLoadsNothing)
{
    struct SCase
    {
        const char* m_pName;
        std::function<void(const std::string&)> m_Prepare;
        bool m_bLoaded;
        // Null where no alert may be raised, otherwise the key of the whole message text.
        const wchar_t* m_pMessageKey;
    };
    const SCase cases[] =
        {
            {"missing", [](const std::string&) {}, false, L"IDSX_CANT_OPEN_MENUS_FILE"},
            {"not XML",
             [](const std::string& sFile)
             { std::ofstream(sFile) << "<?xml version=\"1.0\"?>\n<Menus></Menus> junk"; },
             false, L"IDSX_ERROR_PARSING_MENUS_FILE"},
            {"empty", [](const std::string& sFile) { std::ofstream(sFile) << ""; }, false,
             L"IDSX_ERROR_PARSING_MENUS_FILE"},
            {"no declaration",
             [](const std::string& sFile) {
                 // This parses but gives one top-level element. A usual file gives two, since the
                 // declaration counts as an element beside the root.
                 std::ofstream(sFile)
                     << "<Menus><MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\"/></MenuBar></Menus>";
             },
             true, nullptr},
            {"two roots",
             [](const std::string& sFile)
             {
                 // Three top-level elements here: the declaration and two roots. As without a
                 // declaration, the load reports success and yet takes no menus from the file.
                 std::ofstream(sFile)
                     << "<?xml version=\"1.0\"?>\n<Menus><MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\"/>"
                        "</MenuBar></Menus><Menus/>";
             },
             true, nullptr},
            // A folder in the file's place reads as nothing at all, which does not parse.
            {"a folder", [](const std::string& sFile) { fs::create_directories(sFile); }, false,
             L"IDSX_ERROR_PARSING_MENUS_FILE"},
        };
    for (const SCase& c : cases)
    {
        // The difference of the addresses is the index in the array, so the folders are case-0 to
        // case-5 and no case can find another's file. This works because c is a reference into the
        // array and not a copy.
        const std::string sFolder = TempFile(std::string("case-") + std::to_string(&c - cases) + "/");
        fs::create_directories(sFolder);
        const std::string sFile = sFolder + "Menus.xml";
        c.m_Prepare(sFile);
        StSupportFolder support(sFolder);
        StAlertRecorder alerts;
        GDynamicMenus menus;
        EXPECT_EQ(menus.LoadMenuFromXML(), c.m_bLoaded) << c.m_pName;
        // Holds for the two cases that load as well as for the failures: a true result does not
        // mean that there are menus.
        EXPECT_TRUE(menus.GetTopLevelMenus().empty()) << c.m_pName;
        if (c.m_pMessageKey == nullptr)
        {
            EXPECT_TRUE(alerts.m_vAlerts.empty()) << c.m_pName;
            continue;
        }
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u) << c.m_pName;
        const SAlertRequest& shown = alerts.m_vAlerts[0];
        // An alert splits its text into a message and further information. Joined again with a
        // blank, the two must give the resource text; without information the message alone must.
        EXPECT_EQ(shown.m_sMessage + (shown.m_sInformation.empty() ? L"" : L" " + shown.m_sInformation),
                  Text(c.m_pMessageKey))
            << c.m_pName;
    }
}

// A load does not clear what is already there. One menu and one hot key in the file give 1 + 1 = 2
// of each.
TEST_F(GDynamicMenusTest, SecondLoadAppendsASecondCopy)
{
    const std::string sBody = FileMenuWithNew("");
    ASSERT_TRUE(Load(sBody));
    ASSERT_TRUE(Load(sBody));
    EXPECT_EQ(m_Menus.GetTopLevelMenus().size(), 2u);
    EXPECT_EQ(m_Menus.GetHotKeys().size(), 2u);
}

// File, Edit and Help come from the two MenuBar groups in the order of the file, and a plain
// MENUITEM is accepted at the top level. An unknown element leaves nothing here, whereas in a
// toolbar it becomes an empty item.
TEST_F(GDynamicMenusTest, OtherTopLevelGroupsAreIgnoredAndRepeatedGroupsAddUp)
{
    ASSERT_TRUE(
        Load("<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_FILE\"/></MenuBar><Unknown><MENUPOPUP/></Unknown>"
             "<MenuBar><MENUPOPUP MenuName=\"IDSX_MENU_EDIT\"/><MENUITEM MenuName=\"IDSX_MENU_HELP\"/>"
             "<SOMETHING MenuName=\"IDSX_MENU_DATA\"/></MenuBar>"));
    EXPECT_EQ(
        Labels(m_Menus.GetTopLevelMenus()),
        (std::vector<cppstring>{Text(L"IDSX_MENU_FILE"), Text(L"IDSX_MENU_EDIT"), Text(L"IDSX_MENU_HELP")}));
}

// ---- Lookups

namespace
{
// The tests below count on these positions: File 0, Edit 1 and Page 2 in the menu bar, and within
// Page the entries Previous 0, separator 1, Align 2, Next 3 and Go To 4. CSV export stands both
// under File and under Align, so that a search has two possible matches.
const char* const kLookupMenus =
    "<MenuBar>"
    "<MENUPOPUP MenuName=\"IDSX_MENU_FILE\" MenuResourceID=\"FILE\">"
    "<MENUITEM MenuName=\"IDSX_MENU_FILE_NEW\" MenuResourceID=\"FNew\"/>"
    "<MENUPOPUP MenuName=\"IDSX_MENU_FILE_EXPORT\" MenuResourceID=\"ExSb\">"
    "<MENUITEM MenuName=\"IDSX_MENU_FILE_EXPORT_TEXT\" MenuResourceID=\"ExTx\"/>"
    "<MENUITEM MenuName=\"IDSX_MENU_FILE_EXPORT_CSV\" MenuResourceID=\"ExCS\"/>"
    "</MENUPOPUP></MENUPOPUP>"
    "<MENUPOPUP MenuName=\"IDSX_MENU_EDIT\" MenuResourceID=\"EDIT\"/>"
    "<MENUPOPUP MenuName=\"IDSX_MENU_PAGE\" MenuResourceID=\"PAGE\">"
    "<MENUITEM MenuName=\"IDSX_MENU_PAGE_PREVIOUS\" MenuResourceID=\"PrPg\"/>"
    "<MENUITEM_SEPARATOR />"
    "<MENUPOPUP MenuName=\"IDSX_MENU_PAGE_ALIGN\" MenuResourceID=\"Alig\">"
    "<MENUITEM MenuName=\"IDSX_MENU_PAGE_ALIGN_TOP\" MenuResourceID=\"Top_\"/>"
    "<MENUITEM MenuName=\"IDSX_MENU_FILE_EXPORT_CSV\" MenuResourceID=\"ExCS\"/>"
    "</MENUPOPUP>"
    "<MENUITEM MenuName=\"IDSX_MENU_PAGE_NEXT\" MenuResourceID=\"NxPg\"/>"
    "<MENUITEM MenuName=\"IDSX_MENU_PAGE_GO_TO\" MenuResourceID=\"Goto\"/>"
    "</MENUPOPUP></MenuBar>"
    "<RMBMENUGROUP>"
    "<MENUPOPUP MenuName=\"IDSX_RMB_PAGE\"><MENUITEM MenuName=\"IDSX_MENU_PAGE_OPTIONS\" "
    "MenuResourceID=\"PgOp\"/>"
    "<MENUITEM MenuName=\"IDSX_MENU_PAGE_NEXT\" MenuResourceID=\"NxPg\"/></MENUPOPUP>"
    "<MENUPOPUP><MENUITEM MenuName=\"IDSX_MENU_EDIT_CUT\"/></MENUPOPUP>"
    "<MENUPOPUP MenuName=\"IDSX_RMB_TABLE\" UseLinux=\"0\"/>"
    "<MENUITEM MenuName=\"IDSX_RMB_OVAL\" MenuResourceID=\"OvOp\"/>"
    "</RMBMENUGROUP>";
} // namespace

TEST_F(GDynamicMenusTest, FindMenuItemSearchesDepthFirstAndRecordsThePath)
{
    ASSERT_TRUE(Load(kLookupMenus));
    // The cast is needed because TopMenu returns a const item. The searches below change nothing
    // in the menu.
    SMenuItem* pPage = const_cast<SMenuItem*>(TopMenu(2));
    std::vector<int> vPath;
    EXPECT_TRUE(GDynamicMenus::FindMenuItem(Text(L"IDSX_MENU_PAGE_ALIGN_TOP"), pPage, &vPath));
    // Align is child 2 of Page, with the separator counted, and Align Top is child 0 of Align.
    EXPECT_EQ(vPath, (std::vector<int>{2, 0}));
    // A match with the start item itself takes no step, so the 7 put in beforehand has to stay as
    // it is.
    vPath = {7};
    EXPECT_TRUE(GDynamicMenus::FindMenuItem(Text(L"IDSX_MENU_PAGE"), pPage, &vPath));
    EXPECT_EQ(vPath, (std::vector<int>{7}));
    // Cleared first, so an empty path after the failed search shows that the steps tried on the
    // way down were taken back.
    vPath.clear();
    EXPECT_FALSE(GDynamicMenus::FindMenuItem(L"nothing", pPage, &vPath));
    EXPECT_TRUE(vPath.empty());
    EXPECT_FALSE(GDynamicMenus::FindMenuItem(L"nothing", nullptr, &vPath));
    // The form without a path returns the item itself, or null when there is no menu to search.
    EXPECT_EQ(GDynamicMenus::FindMenuItem(Text(L"IDSX_MENU_PAGE_NEXT"), pPage)->m_sCommandKey, L"NxPg");
    EXPECT_EQ(GDynamicMenus::FindMenuItem(Text(L"IDSX_MENU_PAGE_NEXT"), nullptr), nullptr);
    // The first match in the menus' order wins.
    EXPECT_EQ(m_Menus.GetMenuElementByName(Text(L"IDSX_MENU_FILE_EXPORT_CSV")),
              Child(Child(TopMenu(0), 1), 1));
}

TEST_F(GDynamicMenusTest, MenuPositionIsTheIndexPathFromTheTopLevelOrAContextMenu)
{
    ASSERT_TRUE(Load(kLookupMenus));
    struct SCase
    {
        const wchar_t* m_pLabelKey;
        // Null searches the menu bar; otherwise the search stays inside the context menu of this
        // name.
        const wchar_t* m_pContextMenuKey;
        bool m_bFound;
        std::vector<int> m_vPath;
    };
    // Text export is at {0, 1, 0}: File, Export, first entry. Next is at {2, 3} in the menu bar
    // but at {1} in the page's context menu, where the path starts inside that menu. Page Options
    // is in that context menu alone, so the menu bar has no match, and the table's menu was left
    // out on loading, so a search there fails as well.
    const SCase cases[] = {
        {L"IDSX_MENU_PAGE", nullptr, true, {2}},
        {L"IDSX_MENU_FILE_EXPORT_TEXT", nullptr, true, {0, 1, 0}},
        {L"IDSX_MENU_PAGE_NEXT", nullptr, true, {2, 3}},
        {L"IDSX_MENU_PAGE_NEXT", L"IDSX_RMB_PAGE", true, {1}},
        {L"IDSX_MENU_PAGE_OPTIONS", nullptr, false, {9, 9}},
        {L"IDSX_MENU_PAGE_OPTIONS", L"IDSX_RMB_TABLE", false, {9, 9}},
        {L"IDSX_MENU_HELP", nullptr, false, {9, 9}},
    };
    for (const SCase& c : cases)
    {
        // Filled beforehand, so a found path shows that old steps are replaced, and a failed
        // search shows that the caller's path is left alone.
        std::vector<int> vPath = {9, 9};
        const cppstring sContextMenu =
            c.m_pContextMenuKey != nullptr ? Text(c.m_pContextMenuKey) : cppstring();
        EXPECT_EQ(m_Menus.GetMenuPosition(Text(c.m_pLabelKey), &vPath,
                                          c.m_pContextMenuKey != nullptr ? &sContextMenu : nullptr),
                  c.m_bFound)
            << c.m_pLabelKey;
        EXPECT_EQ(vPath, c.m_vPath) << c.m_pLabelKey;
    }
    // The label exists, but with no path to fill the answer is still false.
    EXPECT_FALSE(m_Menus.GetMenuPosition(Text(L"IDSX_MENU_PAGE"), nullptr));
}

TEST_F(GDynamicMenusTest, SubMenuListGivesTheEntriesOfTheNamedItem)
{
    ASSERT_TRUE(Load(kLookupMenus));
    // Old entries in the lists show that a call replaces the contents and does not add to them.
    std::vector<cppstring> vLabels = {L"old"};
    std::vector<int> vCommands = {1};
    std::vector<cppstring> vKeys = {L"old"};
    m_Menus.GetSubMenuList(Text(L"IDSX_MENU_FILE_EXPORT"), &vLabels, &vCommands, &vKeys);
    EXPECT_EQ(vLabels, (std::vector<cppstring>{Text(L"IDSX_MENU_FILE_EXPORT_TEXT"),
                                               Text(L"IDSX_MENU_FILE_EXPORT_CSV")}));
    // The three lists run in parallel: the same index gives one entry's label, number and key.
    EXPECT_EQ(vCommands, (std::vector<int>{int(Number(L"ExTx")), int(Number(L"ExCS"))}));
    EXPECT_EQ(vKeys, (std::vector<cppstring>{L"ExTx", L"ExCS"}));
    // An unknown label empties the lists too, so a caller cannot take old entries for the result.
    m_Menus.GetSubMenuList(L"nothing", &vLabels, &vCommands, &vKeys);
    EXPECT_TRUE(vLabels.empty() && vCommands.empty() && vKeys.empty());
    // A null list ends the process with exit code 1 and a message that names the method.
    // GoogleTest runs this statement in a child process, so the test itself goes on.
    EXPECT_EXIT(m_Menus.GetSubMenuList(Text(L"IDSX_MENU_FILE"), &vLabels, nullptr, &vKeys),
                ::testing::ExitedWithCode(1), "GetSubMenuList");
}

TEST_F(GDynamicMenusTest, ContextMenusAreFoundByTheirTextNotTheirKey)
{
    ASSERT_TRUE(Load(kLookupMenus));
    // Without a name it is skipped, excluded it is absent, and an item without children is a menu too.
    EXPECT_EQ(Labels(m_Menus.GetRMBMenus()),
              (std::vector<cppstring>{Text(L"IDSX_RMB_PAGE"), Text(L"IDSX_RMB_OVAL")}));
    const SMenuItem* pPage = m_Menus.GetRMBMenuByName(Text(L"IDSX_RMB_PAGE"));
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->m_Children.size(), 2u);
    // Asked with the raw key, the lookup finds nothing, so callers have to resolve the key first.
    EXPECT_EQ(m_Menus.GetRMBMenuByName(L"IDSX_RMB_PAGE"), nullptr);
    EXPECT_EQ(m_Menus.GetRMBMenuByName(Text(L"IDSX_RMB_TABLE")), nullptr);
}

// ---- The shipped menu file

namespace
{
// Every element of the file that names a command, with its code.
void CollectCommands(const GXMLElement* pElement, std::vector<cppstring>* pCodes,
                     std::set<cppstring>* pRMBNames)
{
    cppstring sValue;
    // Depth first, an element before its children, and repeats are kept. The platform attributes
    // are not looked at, so items that a load would leave out are collected too.
    if (pElement->GetAttributeValue(L"MenuResourceID", &sValue))
        pCodes->push_back(sValue);
    for (const GXMLElement* pChild : pElement->GetChildren())
    {
        // Takes names from the direct children of the group alone, because a submenu deeper down
        // is not a context menu in its own right.
        if (pElement->GetName() == L"RMBMENUGROUP" && pChild->GetAttributeValue(L"MenuName", &sValue))
            pRMBNames->insert(sValue);
        CollectCommands(pChild, pCodes, pRMBNames);
    }
}

// The names of the context menus that page objects ask for.
const wchar_t* const kPageObjectMenus[] = {
    L"IDSX_RMB_PAGE",
    L"IDSX_RMB_GRAPH_CARTESIAN",
    L"IDSX_RMB_GRAPH_FFT",
    L"IDSX_RMB_GRAPH_HISTOGRAM",
    L"IDSX_RMB_TABLE",
    L"IDSX_RMB_METER",
    L"IDSX_RMB_THERMOMETER",
    L"IDSX_RMB_GAUGE",
    L"IDSX_RMB_ANIMATEDMETER",
    L"IDSX_RMB_CONSTANT",
    L"IDSX_RMB_TEXT",
    L"IDSX_RMB_TEXT_ANNOTATION",
    L"IDSX_RMB_RECTANGLE",
    L"IDSX_RMB_OVAL",
    L"IDSX_RMB_ARROWHEAD",
    L"IDSX_RMB_MOVIE",
    L"IDSX_RMB_PICTURE",
    L"IDSX_RMB_HELPER_EXAMINE",
    L"IDSX_RMB_HELPER_INTEGRAL",
    L"IDSX_RMB_HELPER_GCPEAKSUMMARY",
    L"IDSX_RMB_HELPER_INTERPCALC",
    L"IDSX_RMB_HELPER_STATISTICS",
    L"IDSX_RMB_HELPER_EVENT_MARKER",
    L"IDSX_RMB_HELPER_LINEARFIT",
    L"IDSX_RMB_HELPER_CURVEFIT",
    L"IDSX_RMB_HELPER_LEGEND",
    L"IDSX_RMB_HELPER_PHOTODISTANCE",
};

// Walks the loaded tree and not the XML, so items left out on loading are missing from the result.
// An item without a key is passed over, but its children are still visited.
void CollectLoadedCodes(const std::list<SMenuItem*>& lItems, std::set<cppstring>* pCodes)
{
    for (const SMenuItem* pItem : lItems)
    {
        if (!pItem->m_sCommandKey.empty())
            pCodes->insert(pItem->m_sCommandKey);
        CollectLoadedCodes(pItem->m_Children, pCodes);
    }
}
} // namespace

// No support folder is set here, so the load uses the program's own menu file.
TEST_F(GDynamicMenusTest, ShippedMenuFileLoadsUnderThisPlatformsRules)
{
    StAlertRecorder alerts;
    std::wostringstream traces;
    GUtils::m_pAltTraceDest = &traces;
    GDynamicMenus menus;
    const bool bLoaded = menus.LoadMenuFromXML();
    // Cleared before the assert, since a failed assert returns at once and would leave this shared
    // pointer aimed at a local stream that is gone.
    GUtils::m_pAltTraceDest = nullptr;
    ASSERT_TRUE(bLoaded);
    // Bad Key is what the trace says when a label's key is missing from the strings, so no label
    // in the loaded file may lack its text.
    EXPECT_EQ(traces.str().find(L"Bad Key"), std::wstring::npos) << traces.str();
    EXPECT_TRUE(alerts.m_vAlerts.empty());

    const std::vector<cppstring> vTopLevel = {
        Text(L"IDSX_MENU_FILE"),    Text(L"IDSX_MENU_EDIT"),    Text(L"IDSX_MENU_EXPERIMENT"),
        Text(L"IDSX_MENU_DATA"),    Text(L"IDSX_MENU_ANALYZE"), Text(L"IDSX_MENU_INSERT"),
        Text(L"IDSX_MENU_OPTIONS"), Text(L"IDSX_MENU_PAGE"),    Text(L"IDSX_MENU_HELP")};
    EXPECT_EQ(Labels(menus.GetTopLevelMenus()), vTopLevel);
    ASSERT_NE(menus.GetMainToolBarList(), nullptr);
    EXPECT_FALSE(menus.GetMainToolBarList()->empty());
    for (const wchar_t* pName : kPageObjectMenus)
        EXPECT_NE(menus.GetRMBMenuByName(Text(pName)), nullptr) << pName;
    EXPECT_FALSE(menus.GetHotKeys().empty());
    // Separators are written so that the reader sees their names.
    const SMenuItem* pFile = menus.GetTopLevelMenus().front();
    EXPECT_TRUE(std::any_of(pFile->m_Children.begin(), pFile->m_Children.end(),
                            [](const SMenuItem* pItem) { return pItem->m_bSeparator; }));

    // What this platform keeps out and what only it has.
    std::set<cppstring> loaded;
    // Menu bar and context menus go into one set. A code listed as absent may not turn up in
    // either, and one listed as present may stand in either.
    CollectLoadedCodes(menus.GetTopLevelMenus(), &loaded);
    CollectLoadedCodes(menus.GetRMBMenus(), &loaded);
    // Embossed printing has no dialog or printer here.
    for (const cppstring& sAbsent :
         {GDynamicMenus::ksDebug, GDynamicMenus::ksDebugTrace, GDynamicMenus::ksPageLionFullscreen,
          GDynamicMenus::ksFileAccessibilityEmbossGraph,
          GDynamicMenus::ksFileAccessibilityEmbossingOptions})
        EXPECT_EQ(loaded.count(sAbsent), 0u) << GTextUtils::ConvertUTF16WideStringToUTF8String(sAbsent);
    for (const cppstring& sPresent :
         {GDynamicMenus::ksFileExit, GDynamicMenus::ksFilePreferences, GDynamicMenus::ksHelpAboutApp,
          GDynamicMenus::ksPageFullScreen, GDynamicMenus::ksFileAccessibilitySettings,
          GDynamicMenus::ksFileAccessibilityTimer,
          // The program's resources hold the web application the data server serves.
          GDynamicMenus::ksFileDataServices})
        EXPECT_EQ(loaded.count(sPresent), 1u) << GTextUtils::ConvertUTF16WideStringToUTF8String(sPresent);
}

// Checks the file in both directions, so a misspelled code in it and a command that it never
// mentions both fail. It is read as plain XML, and entries meant for other platforms count as
// well.
TEST_F(GDynamicMenusTest, ShippedMenuFileNamesEveryCommandByItsCode)
{
    GFileRef file;
    ASSERT_TRUE(GDynamicMenus::OSGetMenuFileRef(&file));
    ASSERT_TRUE(file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText));
    GXMLElementList vElements;
    ASSERT_TRUE(GXMLUtils::ReadDocument(file.GetIStream(), &vElements));
    // The declaration comes first and the root second, which is why the codes are collected from
    // index 1.
    ASSERT_EQ(vElements.size(), 2u);
    EXPECT_EQ(vElements[0]->GetName(), L"?xml");
    std::vector<cppstring> vCodes;
    std::set<cppstring> rmbNames;
    CollectCommands(vElements[1], &vCodes, &rmbNames);
    // The elements are the test's to delete once they have been read. Codes and names were copied
    // out before, so nothing below touches the tree.
    for (GXMLElement* pElement : vElements)
        delete pElement;

    // Each code named in the file is a command, and every command is in the file.
    const std::set<cppstring> named(vCodes.begin(), vCodes.end());
    std::set<cppstring> commands;
    for (const cppstring* pCode : AllCommandCodes())
        commands.insert(*pCode);
    // Counted after repeats have dropped out, so two commands that share a code fail here just as
    // a removed one does. The number has to change with the list of commands.
    EXPECT_EQ(commands.size(), 329u);
    for (const cppstring& sCode : named)
        EXPECT_EQ(commands.count(sCode), 1u)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(sCode) << " is no command";
    // But one: the text's code heads no submenu here and carries out nothing, so no item offers it (the
    // text's options are the one item of their own code).
    for (const cppstring& sCode : commands)
    {
        const bool bOffered = sCode != GDynamicMenus::ksOptionsText;
        // The exception is checked as strictly as the rule: ksOptionsText must be found 0 times,
        // so an item that starts to offer it fails the test.
        EXPECT_EQ(named.count(sCode), bOffered ? 1u : 0u)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(sCode)
            << (bOffered ? " is not in the menu file" : " is offered");
    }
    // Here the names are looked for as raw keys in the file; the test before looks for the same
    // menus by their text after loading.
    for (const wchar_t* pName : kPageObjectMenus)
        EXPECT_EQ(rmbNames.count(pName), 1u) << pName;
}
