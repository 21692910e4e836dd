/*
 * Checks the main window's toolbar from the menu file's entries to what the user sees. The fixture
 * turns short codes into entries, hands them to a controller and scripts the core's answers, so a
 * test changes that scripted state, calls an update and reads the items and views again.
 * Arrangements go to a map in the fixture through the toolbar's static configuration store, which
 * lets a second controller start from what the first one kept. The separator counter is static as
 * well, so both are set up anew for each test.
 */
#include "Shell/MCWindowController.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Platform/UI/MCarbonUtils.h"
#include "Shell/ScriptedCoreLink.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Ids = std::vector<std::string>;

// Expected texts are looked up by key, so the tests don't repeat the wording of the resources.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

std::string Narrow(const cppstring& sText)
{
    return ScriptedCoreLink::Narrow(sText);
}

// Entries as the menu file gives them: a code, or "-" for a separator; "?" marks a conditional one.
class ToolbarTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The counter outlives a test. Without this reset the first separator would not be
        // "Separator#0" after a test that had made some.
        MCToolbarItemRecord::separatorCounter() = 0;
        // The store's functions hold this fixture's address, so they must be replaced before the
        // fixture goes.
        MCToolbar::setConfigurationStore(
            {[this](const cppstring& sToolbar, std::vector<cppstring>* pIds)
             {
                 // With nothing kept for this toolbar the list is left as it was and the answer is
                 // false, which leaves the toolbar to its defaults.
                 const auto it = m_Kept.find(sToolbar);
                 if (it == m_Kept.end())
                     return false;
                 *pIds = it->second;
                 return true;
             },
             [this](const cppstring& sToolbar, const std::vector<cppstring>& vIds)
             {
                 // Saves are counted as well as kept, because saving an equal arrangement again
                 // would not show in the map.
                 m_Kept[sToolbar] = vIds;
                 ++m_nSaves;
             }});
    }
    void TearDown() override
    {
        // The static store lets go of this fixture's map before the fixture is destroyed.
        MCToolbar::setConfigurationStore({});
        TallyscopeTest::TearDown();
    }

    // Replaces the entries and hands them to the controller. The list holds pointers into the
    // vector, so both are emptied together, and a second call makes pointers from the first one
    // stale.
    void Entries(const std::vector<std::string>& vCodes)
    {
        m_vEntries.clear();
        m_lEntries.clear();
        for (const std::string& sCode : vCodes)
        {
            SToolBarItem entry;
            if (sCode == "-")
                entry.m_bSeparator = true;
            else
            {
                // A conditional code such as "ADMa?" is cut to its first four characters, "ADMa";
                // a plain one is used whole. The code must not be empty, since its last character
                // is read.
                const bool bConditional = sCode.back() == '?';
                const cppstring sFour = Wide(bConditional ? sCode.substr(0, 4) : sCode);
                // The command is the code's characters turned into a number, the same conversion
                // the tests use when they build a sender's tag.
                entry.m_nCommand = static_cast<uint32_t>(MCarbonUtils::ConvertCharCodeToInt(sFour));
                entry.m_bConditional = bConditional;
                entry.m_sLabel = L"Label " + sFour;
                entry.m_sToolTip = L"Tip " + sFour;
                // Only "FOpN" gets the icon that the tests expect to have a large counterpart; the
                // others show what happens without one.
                entry.m_sIconFile = sFour == L"FOpN" ? L"open_24" : L"none_24";
            }
            m_vEntries.push_back(entry);
        }
        // The pointers are taken only when the vector is complete, because growing it may move the
        // entries.
        for (SToolBarItem& entry : m_vEntries)
            m_lEntries.push_back(&entry);
        m_Controller.setToolbarList(&m_lEntries);
    }
    // Widens character by character, which is enough for the plain ASCII codes used here.
    static cppstring Wide(const std::string& s) { return cppstring(s.begin(), s.end()); }

    // The toolbar shown, then made to hold exactly these items.
    void Arrange(const std::vector<std::string>& vIds)
    {
        // Showing the toolbar fills it first, so whatever it brought is removed before the wanted
        // items go in.
        if (!m_Controller.toolbar())
            m_Controller.showToolbar();
        MCToolbar& toolbar = *m_Controller.toolbar();
        while (!toolbar.items().empty())
            toolbar.removeItemAtIndex(0);
        // Each item is inserted at the current end, which keeps the order given. "|" stands for
        // the toolbar's own separator and not for a numbered one such as "Separator#0".
        for (const std::string& sId : vIds)
            toolbar.insertItemWithItemIdentifier(
                sId == "|" ? MCToolbar::ksSeparatorItemIdentifier : Wide(sId), toolbar.items().size());
    }
    // Needs a toolbar that is shown, as the pointer is used unchecked. The result uses the same
    // "|" as Arrange, so the two can be compared directly.
    Ids Shown() const
    {
        Ids vIds;
        for (const cppstring& s : m_Controller.toolbar()->arrangement())
            vIds.push_back(s == MCToolbar::ksSeparatorItemIdentifier ? "|" : Narrow(s));
        return vIds;
    }

    // Declared before the controller, so the scripted core exists when the controller is built and
    // is still there when it is destroyed.
    StScriptedCore m_Core;
    MCWindowController m_Controller;
    std::vector<SToolBarItem> m_vEntries;
    std::list<SToolBarItem*> m_lEntries;
    std::map<cppstring, std::vector<cppstring>> m_Kept;
    int m_nSaves = 0;
};
} // namespace

TEST_F(ToolbarTest, RecordsCarryTheCodeAsIdentifierAndTagAndNumberTheSeparators)
{
    Entries({"FOpN", "-", "Coll", "Keep", "Page", "ADMa?", "-", "ESwi"});
    const std::vector<MCToolbarItemRecord>& vRecords = m_Controller.toolbarItems();
    ASSERT_EQ(vRecords.size(), 8u);
    struct SRow
    {
        const char* m_pIdentifier;
        bool m_bCustom;
        int32_t m_nPriority;
    };
    // The expected rows stand in the order of the entries. Separators take numbers from the
    // counter in that order, 0 and then 1.
    const SRow kRows[] = {{"FOpN", false, 0},        {"Separator#0", false, 0}, {"Coll", true, 1000},
                          {"Keep", false, 1000},     {"Page", true, 0},         {"ADMa", true, 0},
                          {"Separator#1", false, 0}, {"ESwi", false, 0}};
    for (size_t i = 0; i < vRecords.size(); ++i)
    {
        EXPECT_EQ(Narrow(vRecords[i].itemIdentifier()), kRows[i].m_pIdentifier);
        EXPECT_EQ(vRecords[i].isCustomViewItem, kRows[i].m_bCustom) << kRows[i].m_pIdentifier;
        // A record may have no item; its tag and priority are then not compared.
        if (vRecords[i].toolbarItem)
        {
            EXPECT_EQ(vRecords[i].toolbarItem->m_nTag, m_vEntries[i].m_nCommand);
            EXPECT_EQ(vRecords[i].toolbarItem->m_nVisibilityPriority, kRows[i].m_nPriority)
                << kRows[i].m_pIdentifier;
        }
    }
    EXPECT_EQ(vRecords[0].largeIconName, L"open_32");
    EXPECT_EQ(vRecords[0].toolbarItem->m_sToolTip, L"Tip FOpN");

    // Defaults leave out the conditional and the specially optional items; separators become the
    // toolbar's own, while the allowed list names them and ends with the toolbar's own items.
    MCToolbar toolbar(L"T", &m_Controller);
    // "ESwi" is left out, but the separator before it stays, so the defaults end with a separator.
    EXPECT_EQ(m_Controller.toolbarDefaultItemIdentifiers(toolbar),
              (std::vector<cppstring>{L"FOpN", MCToolbar::ksSeparatorItemIdentifier, L"Coll", L"Keep",
                                      L"Page", MCToolbar::ksSeparatorItemIdentifier}));
    // "ESwi" can be chosen by the user, while the conditional "ADMa" is missing here too: it comes
    // in through the controller's conditions instead.
    EXPECT_EQ(m_Controller.toolbarAllowedItemIdentifiers(toolbar),
              (std::vector<cppstring>{
                  L"FOpN", L"Separator#0", L"Coll", L"Keep", L"Page", L"Separator#1", L"ESwi",
                  MCToolbar::ksSeparatorItemIdentifier, MCToolbar::ksFlexibleSpaceItemIdentifier,
                  MCToolbar::ksCustomizeToolbarItemIdentifier, MCToolbar::ksSpaceItemIdentifier}));
}

TEST_F(ToolbarTest, SizesLabelsAndImagesFollowThePreferences)
{
    Entries({"FOpN", "FSav", "Coll"});
    m_Controller.showToolbar();
    MCToolbar* pToolbar = m_Controller.toolbar();
    ASSERT_NE(pToolbar, nullptr);
    EXPECT_EQ(pToolbar->identifier(), L"MainWindowToolbar");
    EXPECT_TRUE(pToolbar->allowsUserCustomization());
    EXPECT_EQ(pToolbar->sizeMode(), MCToolbar::ESizeMode::kSmall);
    EXPECT_EQ(pToolbar->displayMode(), MCToolbar::EDisplayMode::kIconOnly);
    EXPECT_EQ(Shown(), (Ids{"FOpN", "FSav", "Coll"}));
    MCToolbarItemRecord* pOpen = m_Controller.toolbarItemRecord(L"FOpN");
    EXPECT_TRUE(pOpen->inMainToolbar);
    EXPECT_EQ(pOpen->toolbarItem->m_sImageName, L"open_24");

    // Large: every icon with a regular image takes it; one without keeps its own.
    m_Core->m_Menus.m_bLargeToolbars = true;
    // The scripted preference is set before the call, so the controller and the core agree on the
    // size during the refresh.
    m_Controller.setLargeToolbar(true);
    EXPECT_EQ(pToolbar->sizeMode(), MCToolbar::ESizeMode::kRegular);
    EXPECT_EQ(pOpen->toolbarItem->m_sImageName, L"open_32");
    EXPECT_EQ(m_Controller.toolbarItemRecord(L"FSav")->toolbarItem->m_sImageName, L"none_24");
    EXPECT_EQ(m_Controller.collectButtonView().image(), L"Start_32");
    // The collect button's frame follows its image size: 64 by 32 here, 48 by 24 with the small
    // images.
    EXPECT_EQ(m_Controller.collectButtonView().m_FrameSize, (SRealPoint{64, 32}));

    m_Controller.hideToolbar();
    EXPECT_EQ(m_Controller.toolbar(), nullptr);
    // The label preference changes while no toolbar exists, so the new display mode has to be read
    // when the toolbar is shown. The old pointer is not used again after hiding; the test asks for
    // the toolbar anew.
    m_Core->m_Menus.m_bToolbarLabels = true;
    m_Controller.showToolbar();
    EXPECT_EQ(m_Controller.toolbar()->displayMode(), MCToolbar::EDisplayMode::kIconAndLabel);
}

TEST_F(ToolbarTest, CollectShowsTheStopImageAnEmptyLabelAndTheStopTipWhileCollecting)
{
    Entries({"FNew", "Coll", "ADMa?"});
    m_Controller.showToolbar();
    m_Core->m_Menus.m_bCollecting = true;
    m_Core->m_Menus.m_Disabled.insert(L"ADMa");
    m_Controller.updateToolbar();
    // The reference is taken once and read after both updates, so the item has to be updated in
    // place and not exchanged for a new one.
    const MCToolbarItem& collect = *m_Controller.toolbarItemRecord(L"Coll")->toolbarItem;
    EXPECT_EQ(collect.m_eView, EToolbarItemView::kCollectButton);
    EXPECT_EQ(m_Controller.collectButtonView().image(), L"Stop_24");
    EXPECT_EQ(m_Controller.collectButtonView().m_FrameSize, (SRealPoint{48, 24}));
    EXPECT_EQ(collect.m_sLabel, L"");
    EXPECT_EQ(collect.m_sToolTip, Text(L"IDSX_STOP_COLLECT_TOOLTIP"));
    EXPECT_TRUE(collect.m_bHasMenuForm);
    // The menu form carries the item's own tag, so choosing it there stands for the same command.
    EXPECT_EQ(collect.m_nMenuFormTag, collect.m_nTag);
    m_Core->m_Menus.m_bCollecting = false;
    // Collecting ends and the command is refused at the same time: the start image, label and tip
    // come back, but the view is disabled.
    m_Core->m_Menus.m_Disabled.insert(L"Coll");
    m_Controller.updateToolbar();
    EXPECT_EQ(m_Controller.collectButtonView().image(), L"Start_24");
    EXPECT_EQ(collect.m_sLabel, Text(L"IDSX_COLLECT"));
    EXPECT_EQ(collect.m_sMenuFormTitle, Text(L"IDSX_COLLECT"));
    EXPECT_EQ(collect.m_sToolTip, Text(L"IDSX_START_COLLECT_TOOLTIP"));
    EXPECT_FALSE(m_Controller.collectButtonView().isEnabled());
    // The redraw took "FNew" out and put it back in its place.
    EXPECT_EQ(Shown(), (Ids{"FNew", "Coll"}));
}

namespace
{
// One insertion: the toolbar before, the item to show and the toolbar after.
struct SInsertCase
{
    const char* m_pName;
    Ids m_vBefore;
    const char* m_pIdentifier;
    Ids m_vAfter;
};

// Places are relative to the neighbours present. Heat: Collect is at 3, so it goes in at 2, before
// "xCfg"; with Collect at 0 there is no item before it and Heat goes to the end. Zero without
// setup: three items and no separator give 3 - 1 = 2, four items with one give 4 - 2 = 2. The
// spectrometer takes the place of setup, else that of the separator before Collect, else that of
// Collect itself.
const SInsertCase kInsertCases[] = {
    {"KeepAfterCollect",
     {"FNew", "|", "xCfg", "Coll", "RpDs"},
     "Keep",
     {"FNew", "|", "xCfg", "Coll", "Keep", "RpDs"}},
    {"KeepAtTheEndWithoutCollect", {"FNew", "RpDs"}, "Keep", {"FNew", "RpDs", "Keep"}},
    {"HeatBeforeTheItemBeforeCollect",
     {"FNew", "|", "xCfg", "Coll"},
     "Heat",
     {"FNew", "|", "Heat", "xCfg", "Coll"}},
    {"HeatAtTheEndWhenCollectIsFirst", {"Coll", "FNew"}, "Heat", {"Coll", "FNew", "Heat"}},
    {"ZeroAfterSetupAndGraphMatch",
     {"FNew", "xCfg", "GraM", "Coll"},
     "ZERO",
     {"FNew", "xCfg", "GraM", "ZERO", "Coll"}},
    {"ZeroBeforeTheLastWithoutSeparator", {"FNew", "Coll", "RpDs"}, "ZERO", {"FNew", "Coll", "ZERO", "RpDs"}},
    {"ZeroTwoFromTheEndWithSeparator",
     {"FNew", "|", "Coll", "RpDs"},
     "ZERO",
     {"FNew", "|", "ZERO", "Coll", "RpDs"}},
    {"GraphMatchAfterSetup", {"FNew", "xCfg", "Coll"}, "GraM", {"FNew", "xCfg", "GraM", "Coll"}},
    {"SpectrometerAtSetup", {"FNew", "xCfg", "Coll"}, "OOTb", {"FNew", "OOTb", "xCfg", "Coll"}},
    {"SpectrometerBeforeTheSeparatorOfCollect", {"FNew", "|", "Coll"}, "OOTb", {"FNew", "OOTb", "|", "Coll"}},
    {"SpectrometerAtCollectWithoutSeparator", {"FNew", "Coll"}, "OOTb", {"FNew", "OOTb", "Coll"}},
    {"OtherAtTheEnd", {"FNew", "Coll"}, "ADMa", {"FNew", "Coll", "ADMa"}},
};

class ConditionalInsertTest : public ToolbarTest, public ::testing::WithParamInterface<SInsertCase>
{
};
} // namespace

TEST_P(ConditionalInsertTest, ItemGoesWhereTheToolbarsNeighboursSay)
{
    const SInsertCase& c = GetParam();
    // The entries cover each code that the cases arrange or insert, conditional or not, so one
    // list serves the whole table.
    Entries({"FNew", "-", "xCfg", "Coll", "Keep", "ZERO", "Heat?", "OOTb?", "RpDs", "GraM?", "ADMa?"});
    Arrange(c.m_vBefore);
    m_Controller.showConditionalToolbarItemWithIdentifier(Wide(c.m_pIdentifier));
    EXPECT_EQ(Shown(), c.m_vAfter);
}

INSTANTIATE_TEST_SUITE_P(Places, ConditionalInsertTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(ToolbarTest, ConditionalItemsComeAndGoWithTheStateAndARemovedOneComesBack)
{
    Entries({"FNew", "-", "xCfg", "Coll", "Keep", "ZERO", "Heat?", "RpDs"});
    m_Controller.showToolbar();
    m_Controller.hideOrShowConditionalToolbarItems();
    // Keep and Zero are in the defaults but follow their conditions.
    EXPECT_EQ(Shown(), (Ids{"FNew", "|", "xCfg", "Coll", "RpDs"}));
    // A reference into the scripted state, so the assignments below reach the core without being
    // handed over again.
    auto& conditions = m_Core->m_Menus.m_Toolbar;
    conditions.m_bKeep = true;
    conditions.m_bHeatPulser = true;
    m_Controller.hideOrShowConditionalToolbarItems();
    // Heat goes in at 2, before "xCfg", and Keep right after Collect.
    EXPECT_EQ(Shown(), (Ids{"FNew", "|", "Heat", "xCfg", "Coll", "Keep", "RpDs"}));
    conditions.m_bKeep = false;
    m_Controller.hideOrShowConditionalToolbarItems();
    EXPECT_EQ(Shown(), (Ids{"FNew", "|", "Heat", "xCfg", "Coll", "RpDs"}));
    // The user takes Keep out while it shows; it is back the next time it should show.
    conditions.m_bKeep = true;
    m_Controller.hideOrShowConditionalToolbarItems();
    // The index is signed, so the cast needs an item that is there; the update just before put
    // Keep back.
    m_Controller.toolbar()->removeItemAtIndex(
        static_cast<size_t>(m_Controller.indexOfToolbarItemWithIdentifier(L"Keep")));
    // The removal must reach the record, since the next update could otherwise take Keep for still
    // being shown.
    EXPECT_FALSE(m_Controller.toolbarItemRecord(L"Keep")->inMainToolbar);
    m_Controller.hideOrShowConditionalToolbarItems();
    EXPECT_EQ(m_Controller.indexOfToolbarItemWithIdentifier(L"Keep"), 5);
    // Without a document nothing changes.
    m_Core->m_Answers.m_bDocument = false;
    // Cleared conditions would take out both Keep and Heat. Keep staying at 5 shows that neither
    // went, as Heat stands before it and its removal would move Keep to 4.
    conditions = SToolbarConditions();
    m_Controller.hideOrShowConditionalToolbarItems();
    EXPECT_EQ(m_Controller.indexOfToolbarItemWithIdentifier(L"Keep"), 5);
}

TEST_F(ToolbarTest, ItemsPerformTheirCommandsAndTheDataMarkPassesItsSixtyFourBitTime)
{
    Entries({"FNew", "Coll", "ADMa?"});
    std::vector<std::pair<int, uint64_t>> vMarks;
    m_Core->m_OnDispatch = [&](GMsg::EMessage eMessage, void* pData)
    {
        // The stamp is copied while the message is being handled. The first number tells a message
        // without data from one whose stamp is 0.
        if (eMessage == GMsg::kAddDataMarker)
            vMarks.emplace_back(pData != nullptr, pData != nullptr ? *static_cast<uint64_t*>(pData) : 0);
    };
    // Past the 49 days that 32 bits of milliseconds hold.
    const uint64_t nStamp = (uint64_t(1) << 32) + 1234;
    // Cut to 32 bits this stamp would arrive as 1234, so a narrowing anywhere on the way fails the
    // comparison below.
    SToolbarSender mark;
    mark.m_nTag = MCarbonUtils::ConvertCharCodeToInt(L"ADMa");
    mark.m_nLastTimestamp = nStamp;
    m_Controller.toolbarItemAction(mark);
    EXPECT_EQ(vMarks, (std::vector<std::pair<int, uint64_t>>{{1, nStamp}}));
    // Empties the log so that only what the collect command causes is compared.
    m_Core->Clear();
    SToolbarSender collect;
    collect.m_nTag = MCarbonUtils::ConvertCharCodeToInt(L"Coll");
    m_Controller.toolbarItemAction(collect);
    EXPECT_EQ(m_Core->m_vLog, (std::vector<std::string>{"deliver", "app 598", "app 278"}));
    // Unlike the data mark, this command's last message carries no data.
    EXPECT_EQ(m_Core->m_vData.back(), nullptr);

    // Items are enabled by their command's rule, and not at all without a document.
    const MCToolbarItem& item = *m_Controller.toolbarItemRecord(L"FNew")->toolbarItem;
    // The rule is asked again at each call: the same item is allowed, refused and, with the
    // refusal lifted but the document gone, refused again.
    EXPECT_TRUE(m_Controller.validateUserInterfaceItem(item));
    m_Core->m_Menus.m_Disabled.insert(L"FNew");
    EXPECT_FALSE(m_Controller.validateUserInterfaceItem(item));
    m_Core->m_Menus.m_Disabled.clear();
    m_Core->m_Answers.m_bDocument = false;
    EXPECT_FALSE(m_Controller.validateUserInterfaceItem(item));
}

TEST_F(ToolbarTest, TheAcquisitionManagerKeepsTheWholeDataMarkTime)
{
    ZIDIBrain* pManager = DevUZABrain(true);
    ASSERT_NE(pManager, nullptr);
    // A running collection whose time column reached 2 s and that started 1 s before a stamp above 32 bits.
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pTime = pLatest->AddNewColumn(L"Time");
    // The match tag is what marks this column as the time column.
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    pTime->m_eCollectionTimeUnit = kTimeUnitSeconds;
    for (double fTime : {0.0, 1.0, 2.0})
        pTime->AddValueCell(fTime);
    pLatest->AddNewColumn(L"Reading");
    uint64_t nStamp = (uint64_t(1) << 33) + 7;
    // The run started 1000 ms before the stamp. That is 1 s, the time in the second cell, so the
    // marker belongs to element 1. The stamp lies above 32 bits, so its upper part must survive
    // for the difference to be right.
    pManager->m_nCollectionStartStamp = nStamp - 1000;
    pManager->m_bCollecting = true;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kAddDataMarker, &nStamp);
    EXPECT_TRUE(pLatest->GetMetadata().DoesElementMarkerExist(1)) << "the whole stamp, 1 s into the run";
    // Set again so that the second message meets a running collection whatever the first one did
    // to the flag.
    pManager->m_bCollecting = true;
    // Without a stamp the mark falls on the run's start, time 0, which is element 0.
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kAddDataMarker, nullptr);
    EXPECT_TRUE(pLatest->GetMetadata().DoesElementMarkerExist(0)) << "no stamp is the run's start";
    // The manager is not left collecting when the fixture is torn down.
    pManager->m_bCollecting = false;
}

TEST_F(ToolbarTest, ThePageSelectorListsThePagesAndTheNextPageButtonWrapsAround)
{
    Entries({"Page"});
    auto& s = m_Core->m_Menus;
    s.m_vPages = {{L"1", 20, 0}};
    m_Controller.showToolbar();
    m_Controller.updatePageSelectorToolbarItem();
    MCToolbarPageSelectorView& view = m_Controller.litePageSelectorView();
    // With a single page there is nothing to choose and nothing to step to, so both controls are
    // off.
    EXPECT_FALSE(view.isPopUpEnabled());
    EXPECT_FALSE(view.isLiteButtonEnabled());
    const MCToolbarItem& page = *m_Controller.toolbarItemRecord(L"Page")->toolbarItem;
    EXPECT_EQ(page.m_MinSize.x, 80);
    EXPECT_EQ(page.m_MaxSize.x, 115);

    s.m_vPages = {{L"1", 20, 0}, {L"2", 21, 0}, {L"3: Fit", 22, 0}};
    // The current page is an index from 0, so 2 is the third page.
    s.m_nCurrentPage = 2;
    m_Controller.updatePageSelectorToolbarItem();
    EXPECT_TRUE(view.isPopUpEnabled());
    EXPECT_EQ(view.selectedIndex(), 2);
    ASSERT_EQ(view.pagePopUp().Count(), 3);
    EXPECT_EQ(view.pagePopUp().m_vItems[2].m_sTitle, L"3: Fit");
    // The tag is the page's index, 2, and not its ID, 22.
    EXPECT_EQ(view.pagePopUp().m_vItems[2].m_nTag, 2);
    // A title changed since: the pop-up reads it as it opens.
    s.m_vPages[1].m_sName = L"2: Data";
    view.handlePagePopupWillPopup();
    EXPECT_EQ(view.pagePopUp().m_vItems[1].m_sTitle, L"2: Data");

    // Starts at a value that is no page index, so a message that never comes is noticed.
    int32_t nGoneTo = -1;
    m_Core->m_OnAppMessage = [&](GMsg::EMessage eMessage, void* pData)
    {
        if (eMessage == GMsg::kGoToPage)
            nGoneTo = *static_cast<int32_t*>(pData);
    };
    // From index 2 of three pages the next is 0. The script only records the message and does not
    // switch pages, so the test sets the current page itself before the second step.
    m_Controller.pageIterateItemAction();
    EXPECT_EQ(nGoneTo, 0);
    s.m_nCurrentPage = 0;
    m_Controller.pageIterateItemAction();
    EXPECT_EQ(nGoneTo, 1);
}

TEST_F(ToolbarTest, AChosenPageWhoseSwitchIsRefusedIsPutBackAtTheNextUpdate)
{
    Entries({"Page"});
    m_Core->m_Menus.m_vPages = {{L"1", 20, 0}, {L"2", 21, 0}};
    m_Controller.showToolbar();
    m_Controller.updatePageSelectorToolbarItem();
    MCToolbarPageSelectorView& view = m_Controller.litePageSelectorView();
    int nRedraws = 0;
    // Attached after the first update, so the redraws of the initial filling are not counted.
    view.m_OnChanged = [&] { ++nRedraws; };
    // The platform's list shows the user's choice; the document stays on the first page.
    view.selectItemAtIndex(1);
    // The document's page has not changed, so comparing only the document's state with the last
    // update would miss this. The view's own selection has to be compared too.
    m_Controller.updatePageSelectorToolbarItem();
    EXPECT_EQ(view.selectedIndex(), 0);
    EXPECT_EQ(nRedraws, 1);
}

TEST_F(ToolbarTest, TheUsersArrangementIsKeptAndComesBackWithTheNextToolbar)
{
    Entries({"FOpN", "FSav", "-", "Coll", "RpDs"});
    m_Controller.showToolbar();
    MCToolbar& toolbar = *m_Controller.toolbar();
    // RpDs moves to the front, which puts FSav at 2, where the next line removes it. The flexible
    // space then goes in at 1: RpDs, flexible space, FOpN, separator, Coll.
    toolbar.moveItem(4, 0);
    toolbar.removeItemAtIndex(2);
    toolbar.insertItemWithItemIdentifier(MCToolbar::ksFlexibleSpaceItemIdentifier, 1);
    // A copy, because the toolbar is hidden before the arrangement is needed again.
    const std::vector<cppstring> vArranged = toolbar.arrangement();
    // No call here asks for a save: the changes themselves must have written the arrangement to
    // the store.
    EXPECT_EQ(m_Kept[L"MainWindowToolbar"], vArranged);
    m_Controller.hideToolbar();

    // A new controller, as after a restart, over the same menu file; an item no longer allowed is dropped.
    m_Kept[L"MainWindowToolbar"].push_back(L"Gone");
    MCWindowController restarted;
    restarted.setToolbarList(&m_lEntries);
    restarted.showToolbar();
    EXPECT_EQ(restarted.toolbar()->arrangement(), vArranged);
    // FSav is among the defaults, so its absence shows that the kept arrangement wins over them.
    EXPECT_FALSE(restarted.toolbarItemRecord(L"FSav")->inMainToolbar);
    EXPECT_TRUE(restarted.toolbarItemRecord(L"RpDs")->inMainToolbar);
}

namespace
{
// Everything the toolbar and its views show, one line per item.
std::string ShownState(MCWindowController& controller)
{
    // One text for the whole state lets a single comparison cover it and shows the differing line
    // on failure. A property that is not written here is not compared, so a new visible one has to
    // be added. The toolbar must be shown.
    std::string sState;
    // Sizes are cut to whole points, so a difference below one point does not show.
    const auto Size = [](const SRealPoint& size)
    { return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)); };
    for (const auto& pItem : controller.toolbar()->items())
    {
        const MCToolbarItem& item = *pItem;
        sState += Narrow(item.itemIdentifier()) + " '" + Narrow(item.m_sLabel) + "' '" +
                  Narrow(item.m_sToolTip) + "' " + Narrow(item.m_sImageName) +
                  (item.m_bEnabled ? " on" : " off") + " view " + std::to_string(int(item.m_eView)) + " " +
                  Size(item.m_MinSize) + "-" + Size(item.m_MaxSize) + " priority " +
                  std::to_string(item.m_nVisibilityPriority) + " menu '" + Narrow(item.m_sMenuFormTitle) +
                  "'\n";
    }
    const MCToolbarCollectButtonView& collect = controller.collectButtonView();
    sState += "collect " + Narrow(collect.image()) + (collect.isEnabled() ? " on " : " off ") +
              Size(collect.m_FrameSize) + " " + Size(collect.m_ButtonFrameSize) + " size mode " +
              std::to_string(collect.m_nSizeMode) + "\n";
    // Both page selectors are written, since an update has to keep the two in step whichever one
    // is in the toolbar.
    for (MCToolbarPageSelectorView* pView :
         {&controller.pageSelectorView(), &controller.litePageSelectorView()})
    {
        sState += std::string("pages") + (pView->isPopUpEnabled() ? " on" : " off") +
                  (pView->isLiteButtonEnabled() ? " on" : " off") + " at " +
                  std::to_string(pView->selectedIndex()) + ":";
        // The entry ID is part of the text, so a page replaced by another with the same title
        // still counts as a difference. An item without an entry ID would throw here.
        for (const MCMenuItem& page : pView->pagePopUp().m_vItems)
            sState += " '" + Narrow(page.m_sTitle) + "' " + std::to_string(page.m_nTag) + " " +
                      std::to_string(page.m_vEntryIDs.at(0));
        sState += "\n";
    }
    return sState;
}

// A plain function pointer is enough, as the lambdas capture nothing and get the state and
// controller as arguments.
struct SChangeCase
{
    const char* m_pName;
    void (*m_Change)(ScriptedCoreLink::SMenuState& state, MCWindowController& controller);
};

// Each applied on top of the ones before it.
const SChangeCase kChangeCases[] = {
    {"APageAdded",
     [](auto& s, auto&) {
         s.m_vPages.push_back({L"3", 32, 0});
     }},
    {"APageRenamed", [](auto& s, auto&) { s.m_vPages[1].m_sName = L"2: Data"; }},
    {"AnotherCurrentPage", [](auto& s, auto&) { s.m_nCurrentPage = 2; }},
    {"APageRemoved",
     [](auto& s, auto&)
     {
         s.m_vPages.erase(s.m_vPages.begin());
         // Page "3" was current at index 2. With the first page gone it is at 1, so the current
         // page is the same one in a new place.
         s.m_nCurrentPage = 1;
     }},
    {"AnotherPageInTheSamePlace", [](auto& s, auto&) { s.m_vPages[0].m_nID = 40; }},
    {"CollectionStarted", [](auto& s, auto&) { s.m_bCollecting = true; }},
    {"CollectRefused", [](auto& s, auto&) { s.m_Disabled.insert(L"Coll"); }},
    {"DataMarkShown", [](auto& s, auto&) { s.m_Toolbar.m_bShowDataMark = true; }},
    {"DataMarkRefused", [](auto& s, auto&) { s.m_Disabled.insert(L"ADMa"); }},
    {"AnItemRefused", [](auto& s, auto&) { s.m_Disabled.insert(L"RpDs"); }},
    {"CollectionStopped",
     [](auto& s, auto&)
     {
         s.m_bCollecting = false;
         // Lifts the three refusals made by earlier steps, Coll, ADMa and RpDs, together.
         s.m_Disabled.clear();
     }},
    {"EventsWithEntry", [](auto& s, auto&) { s.m_Toolbar.m_bKeep = true; }},
    {"ZeroAndGraphMatchShown",
     [](auto& s, auto&)
     {
         s.m_Toolbar.m_bShowZero = true;
         s.m_Toolbar.m_bShowGraphMatch = true;
     }},
    {"HeatPulserAndSpectrometer",
     [](auto& s, auto&)
     {
         s.m_Toolbar.m_bHeatPulser = true;
         s.m_Toolbar.m_bSpectrometer = true;
     }},
    {"TimeBasedAgain", [](auto& s, auto&) { s.m_Toolbar.m_bKeep = false; }},
    {"LargeToolbars",
     [](auto& s, auto& controller)
     {
         // As the preference's refresh message does.
         s.m_bLargeToolbars = true;
         controller.setLargeToolbar(true);
     }},
    {"OnePageLeft",
     [](auto& s, auto&)
     {
         s.m_vPages.resize(1);
         // The current index was 1, which no longer exists with one page left.
         s.m_nCurrentPage = 0;
     }},
};
} // namespace

// The display updates come every few milliseconds while a run waits for its trigger: one that finds
// nothing changed must not have the platform show the toolbar anew, and one after a change must leave the
// toolbar exactly as a toolbar built afresh from the same state.
TEST_F(ToolbarTest, AnUpdateRedrawsOnlyAfterAChangeAndThenShowsWhatAFreshToolbarShows)
{
    Entries(
        {"FNew", "-", "xCfg", "Coll", "Keep", "ZERO", "Heat?", "OOTb?", "GraM?", "ADMa?", "Page", "RpDs"});
    auto& state = m_Core->m_Menus;
    state.m_vPages = {{L"1", 30, 0}, {L"2", 31, 0}};
    m_Controller.showToolbar();
    int nRedraws = 0;
    // The toolbar and both selector views count into the same number, so a redraw of any of them
    // is seen.
    m_Controller.toolbar()->m_OnChanged = [&] { ++nRedraws; };
    m_Controller.pageSelectorView().m_OnChanged = [&] { ++nRedraws; };
    m_Controller.litePageSelectorView().m_OnChanged = [&] { ++nRedraws; };
    // One update settles what showing the toolbar left open; after it, a repeated update has
    // nothing to do.
    m_Controller.updateToolbar();
    // Runs three updates in a row on unchanged state. Saves are checked along with redraws,
    // because taking an item out and putting it back could leave the same picture and still write
    // the store.
    const auto Unchanged = [&](const char* pAfter)
    {
        nRedraws = 0;
        m_nSaves = 0;
        for (int i = 0; i < 3; ++i)
            m_Controller.updateToolbar();
        EXPECT_EQ(nRedraws, 0) << "an unchanged update after " << pAfter;
        EXPECT_EQ(m_nSaves, 0) << "an unchanged update after " << pAfter;
    };
    Unchanged("the first");

    for (const SChangeCase& c : kChangeCases)
    {
        SCOPED_TRACE(c.m_pName);
        // Reset before the change, since a change that calls the controller, such as
        // LargeToolbars, may redraw before the update does.
        nRedraws = 0;
        c.m_Change(state, m_Controller);
        m_Controller.updateToolbar();
        EXPECT_GT(nRedraws, 0);

        // The second controller makes its own separator records, and the reset lets them start at
        // 0 like the first one's.
        MCToolbarItemRecord::separatorCounter() = 0;
        MCWindowController fresh;
        fresh.setToolbarList(&m_lEntries);
        fresh.showToolbar();
        fresh.updateToolbar();
        // The fresh toolbar starts from the arrangement the first one kept, as after a restart.
        EXPECT_EQ(ShownState(m_Controller), ShownState(fresh));
        // The check runs after the comparison, so a state that is right but redrawn at each update
        // still fails.
        Unchanged(c.m_pName);
    }
    // Keep is gone because a later step cleared its condition. Heat stands before ZERO because
    // ZERO was already the item before Collect when Heat came, and the spectrometer took the place
    // of "xCfg".
    EXPECT_EQ(Shown(),
              (Ids{"FNew", "|", "OOTb", "xCfg", "GraM", "Heat", "ZERO", "Coll", "Page", "RpDs", "ADMa"}));
}
