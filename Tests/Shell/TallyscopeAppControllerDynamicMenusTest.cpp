/*
 * Checks the app controller's dynamic menus against a scripted core. A test sets the scripted menu
 * state, then has the controller validate an item, list and fill a submenu, or act on a chosen
 * entry, and compares the outcome with what it expects. Three tables feed parameterized suites for
 * validation, list contents and choices, while plain tests cover what a table row has no field
 * for, such as the data a message carries. All of them share the state in m_Core->m_Menus, so a
 * script has to run before the step it is meant to affect. Choices are made on a menu opened
 * earlier, and many cases change the state in between.
 */
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Shell/DynamicSubmenu.h"
#include "Shell/ScriptedCoreLink.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using D = GDynamicMenus;
using Log = std::vector<std::string>;
using Script = std::function<void(ScriptedCoreLink::SMenuState&)>;

// The controller is reached through a static accessor, so what a test sets on it, such as the
// dialog count, is not tied to the life of the fixture.
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

std::string Narrow(const cppstring& sText)
{
    return ScriptedCoreLink::Narrow(sText);
}

// A separator is reported as "-", so an expected list also fixes where the separators stand.
std::vector<std::string> Titles(const MCMenu& menu)
{
    std::vector<std::string> vTitles;
    for (const MCMenuItem& item : menu.m_vItems)
        vTitles.push_back(item.m_bSeparator ? "-" : Narrow(item.m_sTitle));
    return vTitles;
}

class DynamicMenusTest : public TallyscopeTest
{
protected:
    // Resets the dialog count even when a test stopped at a failed assertion. A count left at 1
    // would disable the items of the tests that follow.
    void TearDown() override
    {
        Controller().setDialogCount(0);
        TallyscopeTest::TearDown();
    }

    // An item of the menu file with that code, in a menu of that title.
    bool Validate(const cppstring& sCode, bool bDynamic = false, bool bSubmenu = false,
                  const cppstring& sMenuTitle = L"Menu")
    {
        // The record is a member because the item keeps its address: it has to live as long as
        // m_Item does.
        m_Record.m_sCommandKey = sCode;
        m_Record.m_bDynamic = bDynamic;
        // Each call starts with a new item, so a title, check mark or submenu from an earlier call
        // cannot pass for the result of this one. The title "Old" shows whether validation
        // replaced it.
        m_Item = MCMenuItem();
        m_Item.m_sTitle = L"Old";
        m_Item.m_pRepresentedObject = &m_Record;
        if (bSubmenu)
            m_Item.m_pSubmenu = std::make_unique<MCMenu>();
        // The menu is a temporary that carries only a title. The title matters because validation
        // treats the items of the Change Units submenu differently.
        return Controller().validateMenuItem(m_Item, MCMenu(sMenuTitle));
    }

    // The submenu of that dynamic ID, as it opens.
    MCMenu& Open(const cppstring& sID) { return m_Submenu.Open(sID); }

    // Chooses the entry; the log holds what followed the delivery and the end of edits.
    Log Choose(MCMenu& menu, int nIndex)
    {
        // Drops what the opening of the menu or an earlier choice logged, so the result belongs to
        // this choice alone.
        m_Core->Clear();
        // The index counts separators too, and must lie inside the menu: operator[] does not check
        // it.
        const MCMenuItem& entry = menu.m_vItems[static_cast<size_t>(nIndex)];
        Controller().menuItemChosen(menu, entry);
        // A copy is filtered, which leaves the core's own log complete.
        Log vLog = m_Core->m_vLog;
        // remove_if moves the kept entries to the front and erase cuts off the rest: a log of
        // "deliver", "remove 7" and "app 598" becomes just "remove 7".
        vLog.erase(std::remove_if(vLog.begin(), vLog.end(),
                                  [](const std::string& s) { return s == "deliver" || s == "app 598"; }),
                   vLog.end());
        return vLog;
    }

    // Declared before the other members, so it is constructed before them and destroyed after
    // them.
    StScriptedCore m_Core;
    SMenuItem m_Record;
    MCMenuItem m_Item;
    // One submenu object serves all the menus a test opens, and Open hands out a reference. The
    // tests finish with one menu before they open the next.
    DynamicSubmenu m_Submenu;
};

// One row of the validation table: a state, the item to validate in it, and the expected enabling,
// title and check mark.
struct SValidationCase
{
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* m_pName;
    Script m_Script;
    // A pointer needs only the string's address while the table is being built; the text is read
    // when the test runs. A copy would depend on the string having been constructed before this
    // table.
    const cppstring* m_pCode;
    bool m_bDynamic;
    bool m_bSubmenu;
    // The expected return value of validateMenuItem.
    bool m_bEnabled;
    // Null: the title stays "Old".
    const wchar_t* m_pTitleKey;
    // -1: the check mark is not touched.
    int m_nChecked;
};

// Possible and shown are separate flags, so a case can have a tangent switched on in a graph that
// cannot show it now: Graph(false, false, true) must leave the item unchecked.
SGraphDisplayFlags Graph(bool bExamine, bool bTangentPossible, bool bTangent)
{
    SGraphDisplayFlags flags;
    flags.m_bExamine = bExamine;
    flags.m_bTangentPossible = bTangentPossible;
    flags.m_bTangent = bTangent;
    return flags;
}

// Leaves the state as the fixture creates it: idle, with nothing in the lists. Handler cases also
// use it when nothing changes between opening and choice.
const auto kNone = [](ScriptedCoreLink::SMenuState&) {};

// After the code, a row gives in order: dynamic, submenu, expected enabling, title key and check
// mark.
const SValidationCase kValidationCases[] = {
    {"CollectReadsStartWhenIdle", kNone, &D::ksExperimentCollectStop, false, false, true,
     L"IDSX_RUD_START_COLLECTION", -1},
    {"CollectReadsStopWhileCollectingAndKeepsItsRule",
     [](auto& s)
     {
         // The title and the enabling are decided separately: the item reads Stop because data is
         // being collected, and is still disabled because its code is in m_Disabled.
         s.m_bCollecting = true;
         s.m_Disabled.insert(D::ksExperimentCollectStop);
     },
     &D::ksExperimentCollectStop, false, false, false, L"IDSX_RUD_STOP_COLLECTION", -1},
    {"FullScreenReadsExit", [](auto& s) { s.m_bFullscreen = true; }, &D::ksPageLionFullscreen, false, false,
     true, L"IDSX_MAC_LION_EXIT_FULLSCREEN", -1},
    {"DisabledByTheCommandRule", [](auto& s) { s.m_Disabled.insert(D::ksFileSave); }, &D::ksFileSave, false,
     false, false, nullptr, -1},
    {"SubmenuParentAlwaysEnabled", [](auto& s) { s.m_Disabled.insert(D::ksFileImport); }, &D::ksFileImport,
     false, true, true, nullptr, -1},
    {"HandheldFileSubmenuFollowsItsRule", [](auto& s) { s.m_Disabled.insert(D::ksFileTrekpadBrowser); },
     &D::ksFileTrekpadBrowser, false, true, false, nullptr, -1},
    {"DynamicParentWithEmptyListDisabled", kNone, &D::ksExperimentDisconnect, true, false, false, nullptr,
     -1},
    {"DynamicParentWithEntriesEnabled",
     [](auto& s) {
         // An entry is a title, an ID and a second number, which is 0 except in the calibrate
         // cases. One source is enough to enable the parent.
         s.m_vSources = {{L"Hopper 1", 7, 0}};
     },
     &D::ksExperimentDisconnect, true, false, true, nullptr, -1},
    {"DynamicParentEmptyWhileCollecting",
     [](auto& s)
     {
         // The source is there on purpose: the list would have an entry, so the disabled result
         // comes from the collection alone.
         s.m_vSources = {{L"Hopper 1", 7, 0}};
         s.m_bCollecting = true;
     },
     &D::ksExperimentDisconnect, true, false, false, nullptr, -1},
    {"RemoteSetupEnabledWhenIdleWhateverItsList", kNone, &D::ksExperimentRemoteSetup, true, false, true,
     nullptr, -1},
    {"RemoteSetupDisabledWhileCollecting",
     [](auto& s)
     {
         // As the case above is enabled without any remote source, only the collection can account
         // for the disabled result here.
         s.m_vRemoteSources = {{L"Cart", 9, 0}};
         s.m_bCollecting = true;
     },
     &D::ksExperimentRemoteSetup, true, false, false, nullptr, -1},
    {"RemoteRetrieveDisabledDuringFirmwareUpdate", [](auto& s) { s.m_bFirmware = true; },
     &D::ksExperimentRemoteRetrieveGPS, true, false, false, nullptr, -1},
    {"LiveReadoutsChecked", [](auto& s) { s.m_bLiveReadouts = true; }, &D::ksExperimentLiveReadouts, false,
     false, true, nullptr, 1},
    {"ExamineCheckedWhenAnyConsideredGraphShowsIt",
     [](auto& s) {
         // The first graph does not show the examine line and the second does; one of them is
         // enough for the check mark.
         s.m_vGraphs = {Graph(false, true, false), Graph(true, true, false)};
     },
     &D::ksAnalyzeExamine, false, false, true, nullptr, 1},
    {"ExamineUncheckedWhenNoneShowsIt", [](auto& s) { s.m_vGraphs = {Graph(false, true, false)}; },
     &D::ksAnalyzeExamine, false, false, true, nullptr, 0},
    {"TangentUncheckedWhenNotPossibleNow", [](auto& s) { s.m_vGraphs = {Graph(false, false, true)}; },
     &D::ksAnalyzeTangent, false, false, true, nullptr, 0},
    {"GraphMatchChecked", [](auto& s) { s.m_bGraphMatch = true; }, &D::ksAnalyzeGraphMatch, false, false,
     true, nullptr, 1},
};

class ValidationTest : public DynamicMenusTest, public ::testing::WithParamInterface<SValidationCase>
{
};
} // namespace

// Runs once per table row. The script comes first, since validation reads the state at the moment
// it is called.
TEST_P(ValidationTest, EnabledTitledAndCheckedFromTheState)
{
    const SValidationCase& c = GetParam();
    c.m_Script(m_Core->m_Menus);
    m_Item.m_bChecked = false;
    EXPECT_EQ(Validate(*c.m_pCode, c.m_bDynamic, c.m_bSubmenu), c.m_bEnabled);
    // A null key expects "Old", which proves that validation left the title alone.
    EXPECT_EQ(m_Item.m_sTitle, c.m_pTitleKey != nullptr ? Text(c.m_pTitleKey) : cppstring(L"Old"));
    // For -1 nothing is compared; 1 expects the mark and 0 expects none.
    if (c.m_nChecked >= 0)
    {
        EXPECT_EQ(m_Item.m_bChecked, c.m_nChecked == 1);
    }
}

// The lambda names each test after its row, as in
// Steps/ValidationTest.EnabledTitledAndCheckedFromTheState/FullScreenReadsExit, so a failure
// points to the row and not to a number.
INSTANTIATE_TEST_SUITE_P(Steps, ValidationTest, ::testing::ValuesIn(kValidationCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(DynamicMenusTest, DialogDisablesEveryItemAndRunTimeEntriesAreOtherwiseEnabled)
{
    // This item has no represented record, as an entry added at run time. It stays enabled during
    // a collection, and a dialog count of 1 disables it.
    MCMenuItem entry;
    m_Core->m_Menus.m_bCollecting = true;
    EXPECT_TRUE(Controller().validateMenuItem(entry, MCMenu()));
    Controller().setDialogCount(1);
    EXPECT_FALSE(Controller().validateMenuItem(entry, MCMenu()));
    EXPECT_FALSE(Validate(D::ksFileOpen));
    // The count has to be 0 again before the checks below, or the open dialog would decide their
    // results.
    Controller().setDialogCount(0);
    // Items in the Change Units submenu are enabled whatever their code's rule.
    m_Core->m_Menus.m_Disabled.insert(D::ksFileOpen);
    // The two calls use the same code and the same disabled rule and differ only in the menu's
    // title, so the title alone makes the first one true.
    EXPECT_TRUE(Validate(D::ksFileOpen, false, false, Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS")));
    EXPECT_FALSE(Validate(D::ksFileOpen));
    // The texts the menu manager composes.
    EXPECT_TRUE(Validate(D::ksFileSettings));
    // The scripted core words a title as "Title of " and the code, which shows that the text was
    // asked for with this very code.
    EXPECT_EQ(m_Item.m_sTitle, L"Title of " + D::ksFileSettings);
    // Undo and Redo name their steps as the core words them.
    for (const cppstring* pCode : {&D::ksEditUndo, &D::ksEditRedo})
    {
        // Only the title is of interest here, so the returned enabling is ignored.
        Validate(*pCode);
        EXPECT_EQ(m_Item.m_sTitle, L"Title of " + *pCode);
    }
    // A text set here becomes the item's title unchanged.
    m_Core->m_Menus.m_sExtend = L"Extend to 20 s";
    Validate(D::ksExperimentExtendCollection);
    EXPECT_EQ(m_Item.m_sTitle, L"Extend to 20 s");
}

namespace
{
// One row of the list table. An empty m_vTitles expects two things at once: that the controller
// reports nothing to list and that the opened menu stays empty.
struct SListCase
{
    const char* m_pName;
    const cppstring* m_pID;
    Script m_Script;
    std::vector<std::string> m_vTitles;
};

const SListCase kListCases[] = {
    {"RecentFiles",
     &D::ksFileOpenRecent,
     [](auto& s) {
         s.m_vRecent = {L"/a.vavu", L"/b.vavu"};
     },
     {"/a.vavu", "/b.vavu"}},
    {"RecentFilesOffByPreference",
     &D::ksFileOpenRecent,
     [](auto& s)
     {
         // A recent file exists, so the empty result comes from the preference.
         s.m_vRecent = {L"/a.vavu"};
         s.m_bShowRecent = false;
     },
     {}},
    {"DisconnectPutsRemoveAllFirst",
     &D::ksExperimentDisconnect,
     [](auto& s) {
         // "Remove all" and the separator take indices 0 and 1, so the sources start at 2. The
         // handler cases below count on that.
         s.m_vSources = {{L"Hopper 1", 7, 0}, {L"Hopper 2", 8, 0}};
     },
     {"@IDSX_REMOVE_INTERFACE_ALL", "-", "Hopper 1", "Hopper 2"}},
    {"SensorSetupWithoutInterfaces",
     &D::ksExperimentSensorSetup,
     kNone,
     {"@IDSX_MENU_EXPERIMENT_NO_INTERFACES_CONNECTED"}},
    {"SensorSetupListsAlsoWhileCollecting",
     &D::ksExperimentSensorSetup,
     [](auto& s)
     {
         // Unlike the Disconnect list, this one is still filled during a collection. Four fixed
         // entries come first, so the sources start at index 4.
         s.m_vSources = {{L"Hopper 1", 7, 0}};
         s.m_bCollecting = true;
     },
     {"@IDSX_SHOW_INTERFACE_ALL", "@IDSX_HIDE_INTERFACE_ALL", "@IDSX_AUTO_DETECT_SENSORS", "-", "Hopper 1"}},
    {"ConnectHandheldModelZeroThenTwo",
     &D::ksExperimentConnectTrekpad,
     [](auto& s)
     {
         // Two port lists are joined into one menu, model 0 first. "TP two" is the first port of
         // its own list but stands at index 1 of the menu.
         s.m_Ports[EPortList::kTrekpadModel0] = {L"TP one"};
         s.m_Ports[EPortList::kTrekpadModel2] = {L"TP two"};
     },
     {"TP one", "TP two"}},
    {"ConnectEmptyWhileCollecting",
     &D::ksExperimentConnectHopper,
     [](auto& s)
     {
         // The port is there, so the collection is what empties this list.
         s.m_Ports[EPortList::kHopper] = {L"USB 1"};
         s.m_bCollecting = true;
     },
     {}},
    {"RetrieveListsWhileCollecting",
     &D::ksExperimentRemoteRetrieveCartwheel,
     [](auto& s)
     {
         // Retrieving differs from connecting: the same collection leaves this list filled.
         s.m_Ports[EPortList::kRemoteCartwheel] = {L"Cart A"};
         s.m_bCollecting = true;
     },
     {"Cart A"}},
    {"CalibrateEmptyWhileCollecting",
     &D::ksExperimentCalibrate,
     [](auto& s)
     {
         s.m_vCalibrate = {{L"Force", 7, 1}};
         s.m_bCollecting = true;
     },
     {}},
    {"ChangeUnitsEmptyDuringFirmwareUpdate",
     &D::ksExperimentChangeUnits,
     [](auto& s)
     {
         s.m_vChangeUnits = {L"Temp"};
         s.m_bFirmware = true;
     },
     {}},
    {"DeleteColumnOffersTheDeletable",
     &D::ksDataDeleteColumn,
     [](auto& s)
     {
         // "Time" is a column but not a deletable one, so its absence shows which of the two lists
         // the menu is built from.
         s.m_vColumns = {L"Time", L"Force"};
         s.m_vDeletableColumns = {L"Force"};
     },
     {"Force"}},
    {"Pages",
     &D::ksPageGoTo,
     [](auto& s) {
         s.m_vPages = {{L"1", 20, 0}, {L"2: Fit", 21, 0}};
     },
     {"1", "2: Fit"}},
};

class DynamicListTest : public DynamicMenusTest, public ::testing::WithParamInterface<SListCase>
{
};

// "@KEY" stands for the key's text.
std::vector<std::string> Expected(const std::vector<std::string>& vTitles)
{
    std::vector<std::string> vTexts;
    // The key is widened character by character, which suits ASCII keys:
    // "@IDSX_REMOVE_INTERFACE_ALL" is looked up without its "@". Other titles, "-" among them, are
    // kept as they are.
    for (const std::string& s : vTitles)
        vTexts.push_back(s[0] == '@' ? Narrow(Text(cppstring(s.begin() + 1, s.end()).c_str())) : s);
    return vTexts;
}
} // namespace

TEST_P(DynamicListTest, ListEnablesItsParentAndFillsItsSubmenu)
{
    const SListCase& c = GetParam();
    c.m_Script(m_Core->m_Menus);
    std::vector<cppstring> vList;
    // The result must agree with whether the row expects titles. The strings put into vList are
    // not compared; the titles are checked on the opened menu.
    EXPECT_EQ(Controller().returnStringItems(&vList, *c.m_pID), !c.m_vTitles.empty());
    MCMenu& menu = Open(*c.m_pID);
    // An empty list leaves the menu as it was, whose parent is then disabled.
    if (c.m_vTitles.empty())
        EXPECT_TRUE(menu.m_vItems.empty());
    else
        EXPECT_EQ(Titles(menu), Expected(c.m_vTitles));
}

INSTANTIATE_TEST_SUITE_P(Rows, DynamicListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

namespace
{
// One row of the handler table, used in this order: m_Script sets the state, the menu opens,
// m_Between changes the state, the entry is chosen and the log is compared.
struct SHandlerCase
{
    const char* m_pName;
    const cppstring* m_pID;
    Script m_Script;
    // Index in the menu as it was opened, separators included, not in the list that m_Between
    // leaves behind.
    int m_nChosen;
    // What changes between the menu's opening and the choice.
    Script m_Between;
    // An empty log means that the choice must have no effect.
    Log m_vExpected;
};

// The IDs 7 and 8 differ from the positions 0 and 1, so "remove 7" in a log can only come from the
// ID.
const auto kTwoSources = [](ScriptedCoreLink::SMenuState& s) {
    s.m_vSources = {{L"Hopper 1", 7, 0}, {L"Hopper 2", 8, 0}};
};

const auto kTwoDataSets = [](ScriptedCoreLink::SMenuState& s)
{
    // The four lists get the same two sets, so one script serves the show, hide, options, sort and
    // delete menus.
    for (const EDataSetList eList :
         {EDataSetList::kShowable, EDataSetList::kHideable, EDataSetList::kExposed, EDataSetList::kDeletable})
        s.m_DataSets[eList] = {{L"Run 1", 30, 0}, {L"Run 2", 31, 0}};
};

// The Disconnect menu reads "remove all", separator, Hopper 1, Hopper 2, so index 2 must log
// "remove 7". An "app" entry gives only a number and no data; MessagesCarryTheObjectsAsTheyAreNow
// looks at the data of several messages.
const SHandlerCase kHandlerCases[] = {
    {"DisconnectThirdRemovesTheFirst", &D::ksExperimentDisconnect, kTwoSources, 2, kNone, {"remove 7"}},
    {"DisconnectFirstRemovesAll", &D::ksExperimentDisconnect, kTwoSources, 0, kNone, {"RemoveAllInterfaces"}},
    {"DisconnectSourceGoneIsIgnored",
     &D::ksExperimentDisconnect,
     kTwoSources,
     3,
     [](auto& s) {
         // Index 3 was Hopper 2 with ID 8. That ID is gone, and the remaining Hopper 1 must not be
         // removed in its place.
         s.m_vSources = {{L"Hopper 1", 7, 0}};
     },
     {}},
    {"DisconnectOfAShiftedListKeepsItsSource",
     &D::ksExperimentDisconnect,
     kTwoSources,
     3,
     [](auto& s) {
         // Hopper 2 has moved up one place, but its ID 8 is still found. Going by position, index
         // 3 would lie past the end of the new list.
         s.m_vSources = {{L"Hopper 2", 8, 0}};
     },
     {"remove 8"}},
    {"DisconnectAfterCollectionStartedIsIgnored",
     &D::ksExperimentDisconnect,
     kTwoSources,
     2,
     [](auto& s) { s.m_bCollecting = true; },
     {}},
    {"SensorSetupNoInterfacesShowsAll", &D::ksExperimentSensorSetup, kNone, 0, kNone, {"app 566"}},
    {"SensorSetupHideAll", &D::ksExperimentSensorSetup, kTwoSources, 1, kNone, {"HideAllSetups"}},
    {"SensorSetupAutoDetect", &D::ksExperimentSensorSetup, kTwoSources, 2, kNone, {"AutoSetupAll"}},
    {"SensorSetupTogglesTheSourcesWindow", &D::ksExperimentSensorSetup, kTwoSources, 5, kNone, {"toggle 8"}},
    {"ConnectHandheldAtItsPosition",
     &D::ksExperimentConnectTrekpad,
     [](auto& s)
     {
         s.m_Ports[EPortList::kTrekpadModel0] = {L"TP one"};
         s.m_Ports[EPortList::kTrekpadModel2] = {L"TP two"};
     },
     1,
     kNone,
     {"connect 1 kind 47"}},
    {"ConnectAtThePresentPositionOfAGrownList",
     &D::ksExperimentConnectHopper,
     [](auto& s) {
         s.m_Ports[EPortList::kHopper] = {L"USB 1", L"USB 2"};
     },
     1,
     [](auto& s) {
         // "USB 2" was chosen at index 1 and now stands at 2, so 2 is sent. The old index would
         // connect "USB 1".
         s.m_Ports[EPortList::kHopper] = {L"USB 0", L"USB 1", L"USB 2"};
     },
     {"connect 2 kind 35"}},
    {"ConnectGPS",
     &D::ksExperimentConnectGPS,
     [](auto& s) { s.m_Ports[EPortList::kGPS] = {L"GPS 1"}; },
     0,
     kNone,
     {"gps 0"}},
    {"RetrieveOlderInterfaceData",
     &D::ksExperimentRemoteRetrieveBenchlink,
     [](auto& s) { s.m_Ports[EPortList::kBenchlink] = {L"COM1"}; },
     0,
     kNone,
     {"connect 0 kind 34"}},
    {"RemoteSetupSendsTheSource",
     &D::ksExperimentRemoteSetup,
     [](auto& s) {
         s.m_vRemoteSources = {{L"Cart", 9, 0}};
     },
     0,
     kNone,
     {"app 297"}},
    {"CalibrateSendsSourceAndChannel",
     &D::ksExperimentCalibrate,
     [](auto& s) {
         s.m_vCalibrate = {{L"Force", 7, 1}, {L"Temp", 7, 2}};
     },
     1,
     kNone,
     {"obj 4: 345"}},
    {"ShowDataSet", &D::ksDataShowDataSet, kTwoDataSets, 1, kNone, {"app 201"}},
    {"HideDataSet", &D::ksDataHideDataSet, kTwoDataSets, 0, kNone, {"app 200"}},
    {"DataSetOptions", &D::ksDataDataSetOptions, kTwoDataSets, 1, kNone, {"app 71"}},
    {"SortDataSet", &D::ksDataSortDataSet, kTwoDataSets, 0, kNone, {"app 70"}},
    {"DeleteDataSet", &D::ksDataDeleteDataSet, kTwoDataSets, 1, kNone, {"delete Run 2"}},
    {"DeleteOfADataSetDeletedMeanwhileIsIgnored",
     &D::ksDataDeleteDataSet,
     kTwoDataSets,
     0,
     [](auto& s) {
         // Position 0 now holds Run 2. The entry was built for ID 30, which no longer exists, so
         // nothing may be deleted.
         s.m_DataSets[EDataSetList::kDeletable] = {{L"Run 2", 31, 0}};
     },
     {}},
    {"DeleteOfARenamedDataSetUsesItsNameNow",
     &D::ksDataDeleteDataSet,
     kTwoDataSets,
     0,
     [](auto& s) {
         // ID 30 is still there under a new name. As the deletion goes by name, the name has to be
         // looked up at the time of the choice.
         s.m_DataSets[EDataSetList::kDeletable] = {{L"Lab", 30, 0}};
     },
     {"delete Lab"}},
    {"ColumnOptions",
     &D::ksDataColumnOptions,
     [](auto& s) {
         s.m_vColumns = {L"Time", L"Force"};
     },
     1,
     kNone,
     {"app 66"}},
    {"DeleteColumnGoneIsIgnored",
     &D::ksDataDeleteColumn,
     [](auto& s) { s.m_vDeletableColumns = {L"Force"}; },
     0,
     [](auto& s) { s.m_vDeletableColumns = {}; },
     {}},
    {"OpenRecent",
     &D::ksFileOpenRecent,
     [](auto& s) {
         s.m_vRecent = {L"/a.vavu", L"/b.vavu"};
     },
     1,
     kNone,
     {"app 127"}},
    {"OpenRecentNoLongerListedIsIgnored",
     &D::ksFileOpenRecent,
     [](auto& s) { s.m_vRecent = {L"/a.vavu"}; },
     0,
     [](auto& s) { s.m_bShowRecent = false; },
     {}},
    {"GoToThirdPage",
     &D::ksPageGoTo,
     [](auto& s) {
         s.m_vPages = {{L"1", 20, 0}, {L"2", 21, 0}, {L"3", 22, 0}};
     },
     2,
     kNone,
     {"app 434"}},
    {"GoToADeletedPageIsIgnored",
     &D::ksPageGoTo,
     [](auto& s) {
         s.m_vPages = {{L"1", 20, 0}, {L"2", 21, 0}};
     },
     1,
     [](auto& s) {
         // The entry stood for page ID 21, which is gone; page 20 must not be opened instead.
         s.m_vPages = {{L"1", 20, 0}};
     },
     {}},
};

class HandlerTest : public DynamicMenusTest, public ::testing::WithParamInterface<SHandlerCase>
{
};
} // namespace

TEST_P(HandlerTest, ChosenEntryActsOnWhatItWasBuiltFor)
{
    const SHandlerCase& c = GetParam();
    c.m_Script(m_Core->m_Menus);
    MCMenu& menu = Open(*c.m_pID);
    // The menu is not opened again after this, so its entries may no longer match the state.
    c.m_Between(m_Core->m_Menus);
    EXPECT_EQ(Choose(menu, c.m_nChosen), c.m_vExpected);
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerTest, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(DynamicMenusTest, MessagesCarryTheObjectsAsTheyAreNow)
{
    std::vector<std::string> vSeen;
    // The cast has to fit the message: a page index, a file reference, an ID, a name or a list of
    // column IDs. Each is turned into text while the message is being handled, so no pointer is
    // kept.
    m_Core->m_OnAppMessage = [&](GMsg::EMessage eMessage, void* pData)
    {
        if (eMessage == GMsg::kGoToPage)
            vSeen.push_back("page " + std::to_string(*static_cast<int32_t*>(pData)));
        if (eMessage == GMsg::kOpenFile)
            vSeen.push_back("open " + Narrow(static_cast<GFileRef*>(pData)->GetFilePath()));
        if (eMessage == GMsg::kEditDataSet || eMessage == GMsg::kRemoteSetupSource)
            vSeen.push_back("id " + std::to_string(*static_cast<uint64_t*>(pData)));
        if (eMessage == GMsg::kShowDataSet)
            vSeen.push_back("name " + Narrow(*static_cast<cppstring*>(pData)));
        if (eMessage == GMsg::kEditColumns)
            vSeen.push_back("columns " + std::to_string(static_cast<std::vector<uint64_t>*>(pData)->size()));
    };
    auto& s = m_Core->m_Menus;
    s.m_vPages = {{L"1", 20, 0}, {L"2", 21, 0}, {L"3", 22, 0}};
    MCMenu& pages = Open(D::ksPageGoTo);
    // The tag holds the position at opening. The message must carry 3 all the same, so the tag
    // cannot simply be passed on.
    EXPECT_EQ(pages.m_vItems[2].m_nTag, 2);
    // A page added in front moves the chosen one to index 3.
    s.m_vPages.insert(s.m_vPages.begin(), {L"0", 19, 0});
    Choose(pages, 2);

    s.m_vRecent = {L"/a.vavu", L"/b.vavu"};
    Choose(Open(D::ksFileOpenRecent), 1);
    kTwoDataSets(s);
    Choose(Open(D::ksDataDataSetOptions), 1);
    s.m_DataSets[EDataSetList::kShowable] = {{L"Run 1", 30, 0}};
    MCMenu& show = Open(D::ksDataShowDataSet);
    // Renamed while the menu is open: the entry still reads "Run 1", but the message must carry
    // the present name of ID 30.
    s.m_DataSets[EDataSetList::kShowable] = {{L"Renamed", 30, 0}};
    Choose(show, 0);
    s.m_vColumns = {L"Force"};
    // One title can stand for several columns. Both IDs have to be in the message, hence "columns
    // 2" below.
    s.m_ColumnIDs[L"Force"] = {40, 41};
    Choose(Open(D::ksDataColumnOptions), 0);
    // One comparison at the end also checks the order, and fails if a watched message is missing
    // or sent twice.
    EXPECT_EQ(vSeen, (Log{"page 3", "open /b.vavu", "id 31", "name Renamed", "columns 2"}));

    // Both results start at 0, so a message that never arrives fails against 9, or against 7 and
    // 2.
    uint64_t nSourceID = 0;
    int64_t pair[2] = {0, 0};
    m_Core->m_OnAppMessage = nullptr;
    s.m_vRemoteSources = {{L"Cart", 9, 0}};
    MCMenu& remote = Open(D::ksExperimentRemoteSetup);
    m_Core->m_OnAppMessage = [&](GMsg::EMessage eMessage, void* pData)
    {
        if (eMessage == GMsg::kRemoteSetupSource)
            nSourceID = *static_cast<uint64_t*>(pData);
    };
    Choose(remote, 0);
    EXPECT_EQ(nSourceID, 9u);
    s.m_vCalibrate = {{L"Force", 7, 1}, {L"Temp", 7, 2}};
    MCMenu& calibrate = Open(D::ksExperimentCalibrate);
    m_Core->m_OnDispatch = [&](GMsg::EMessage eMessage, void* pData)
    {
        // Other messages may pass through this hook as well, and their data need not be a pair of
        // integers.
        if (eMessage != GMsg::kCalibrateSensor)
            return;
        // The source's ID comes first and the channel second, so "Temp" gives 7 and 2.
        pair[0] = static_cast<int64_t*>(pData)[0];
        pair[1] = static_cast<int64_t*>(pData)[1];
    };
    Choose(calibrate, 1);
    EXPECT_EQ(pair[0], 7);
    EXPECT_EQ(pair[1], 2);
}

TEST_F(DynamicMenusTest, ChangeUnitsSkipsRepeatedTitlesAndChecksTheCurrentUnit)
{
    auto& s = m_Core->m_Menus;
    // "Temp" is listed twice but must give one entry.
    s.m_vChangeUnits = {L"Temp", L"Temp", L"Force"};
    // The number after the units is the index of the current one: 1 marks °F.
    s.m_Units[L"Temp"] = {{L"°C", L"°F", L"K"}, 1};
    s.m_Units[L"Force"] = {{L"N", L"lb"}, 0};
    MCMenu& menu = Open(D::ksExperimentChangeUnits);
    ASSERT_EQ(Titles(menu), (std::vector<std::string>{"Temp", "Force"}));
    // The submenu belongs to its entry in the open menu, so it keeps its three units while the
    // scripted state changes below.
    MCMenu& temp = *menu.m_vItems[0].m_pSubmenu;
    EXPECT_EQ(temp.m_sTitle, L"Temp");
    ASSERT_EQ(temp.Count(), 3);
    EXPECT_FALSE(temp.m_vItems[0].m_bChecked);
    EXPECT_TRUE(temp.m_vItems[1].m_bChecked);
    EXPECT_EQ(Choose(temp, 2), (Log{"units Temp 2"}));
    // A sensor gone since the menu opened, or a unit no longer offered, changes nothing.
    s.m_Units[L"Temp"] = {{L"°C", L"°F"}, 0};
    // Index 2 was K, and only two units are offered now.
    EXPECT_EQ(Choose(temp, 2), Log{});
    s.m_vChangeUnits = {L"Force"};
    // The units of "Temp" are still scripted and index 0 is valid, but the title is no longer in
    // the list, which is enough to ignore the choice.
    EXPECT_EQ(Choose(temp, 0), Log{});
}
