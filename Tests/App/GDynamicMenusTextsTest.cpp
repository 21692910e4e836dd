/*
 * Checks the labels and the unit-switching entries that GDynamicMenus produces, using the menus
 * loaded from XML and the live application state behind Brain(). A shared fixture loads the menus
 * for each test and offers helpers that add columns and tables, so a test first arranges state and
 * then asks for a text or triggers a handler. Label cases are table-driven: a row holds a script
 * that changes the state and a function that yields the expected text. Later tests cover the
 * change-units entries for geographic columns and for a spectrometer, including the undo step and
 * the window they bring up. The geographic display format is static state shared between tests, so
 * the fixture resets it.
 */
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace
{
using Codes = GDynamicMenus;

// Expected texts are read from the string resources by key, so a reworded resource does not break
// a test; only the choice of key is checked.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The menus of the program's own menu file.
class GDynamicMenusTextsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first because the helpers rely on Brain() and its document and
        // data world. If the menus fail to load, the fatal assertion keeps the test body from
        // running.
        TallyscopeTest::SetUp();
        ASSERT_TRUE(m_Menus.LoadMenuFromXML());
        GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDecimalDegrees;
    }
    void TearDown() override
    {
        // The format is static and outlives the fixture object, so a test that leaves it at UTM
        // would otherwise pass that on to whatever runs next. It is reset before the base class
        // tears down.
        GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDecimalDegrees;
        TallyscopeTest::TearDown();
    }
    // Looks the code up in the loaded menu tree directly, bypassing GetTextForMenuItem, which
    // gives tests a state-independent label to compare with. A missing code is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    cppstring TreeLabel(const cppstring& sCode) const
    {
        cppstring sLabel;
        cppstring sHotKey;
        bool bFound = false;
        GDynamicMenus::GetMenuTextByID(&m_Menus.GetTopLevelMenus(), sCode, &sLabel, &sHotKey, &bFound);
        EXPECT_TRUE(bFound);
        return sLabel;
    }
    // Each call creates a new data set, so two calls give two columns in separate sets, not two
    // columns side by side in one. The returned pointer lets the caller go on to set a geographic
    // role or add cells.
    GColumn* AddColumn(const cppstring& sUnits)
    {
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
        GColumn* pColumn = pSet->AddNewColumn(L"Reading");
        pColumn->SetUnits(sUnits);
        return pColumn;
    }

    // A table of one column of one cell on the current page, selected, its cell selected or not.
    void AddTable(bool bSelectCell)
    {
        GColumn* pColumn = AddColumn(L"m");
        // This single value is the cell that SelectSingleCell later addresses with index 0.
        pColumn->AddValueCell(1);
        GPage* pPage = Brain()->m_pDocument->GetCurrentPage();
        // A failed ASSERT leaves only this helper, not the calling test, so the test would carry
        // on without a table.
        ASSERT_NE(pPage, nullptr);
        auto* pTable = new GUITable(pPage);
        pPage->InsertObject(pTable, 0, true);
        pTable->SetColumnIDList({pColumn->GetID()}, true);
        pTable->SetSelected(true);
        if (bSelectCell)
            pTable->SelectSingleCell(pColumn->GetID(), 0);
    }

    GDynamicMenus m_Menus;
};

TEST_F(GDynamicMenusTextsTest, FindsItemsInPopupsDepthFirstAndOnlyExactCodes)
{
    EXPECT_EQ(TreeLabel(Codes::ksFileNew), Text(L"IDSX_MENU_FILE_NEW"));
    // The Undo item sits inside the Edit popup and carries its accelerator.
    cppstring sLabel;
    cppstring sHotKey;
    bool bFound = false;
    GDynamicMenus::GetMenuTextByID(&m_Menus.GetTopLevelMenus(), Codes::ksEditUndo, &sLabel, &sHotKey,
                                   &bFound);
    EXPECT_TRUE(bFound);
    EXPECT_FALSE(sHotKey.empty());
    // bFound is still true from the Undo lookup, so the first miss passes only if the lookup
    // itself writes false. The second and third codes differ by one trailing character, one being
    // a beginning of the other, to rule out prefix matching.
    for (const cppstring& sCode : {cppstring(L"file"), cppstring(L"FNe"), cppstring(L"FNewX")})
    {
        GDynamicMenus::GetMenuTextByID(&m_Menus.GetTopLevelMenus(), sCode, &sLabel, &sHotKey, &bFound);
        EXPECT_FALSE(bFound);
    }
}

struct SLabelRow
{
    const char* m_pName;
    const cppstring* m_pCode;
    // Takes the base fixture because the row type is declared before the derived one; scripts that
    // need the helpers cast down. The cast holds because only GDynamicMenusLabelTest runs these
    // rows.
    std::function<void(GApplicationBrain*, GDynamicMenusTextsTest*)> m_Script;
    // A function rather than a string, so the resource lookup waits until the test runs. The rows
    // themselves are built before any fixture has been set up.
    std::function<cppstring()> m_Expected;
};

// The using declarations make the protected helpers public, since the scripts are free lambdas and
// could not call them otherwise.
class GDynamicMenusLabelTest : public GDynamicMenusTextsTest, public ::testing::WithParamInterface<SLabelRow>
{
public:
    using GDynamicMenusTextsTest::AddColumn;
    using GDynamicMenusTextsTest::AddTable;
};

// The script that puts a selected table on the page, its cell selected or not.
std::function<void(GApplicationBrain*, GDynamicMenusTextsTest*)> Table(bool bCell)
{
    // bCell is captured by value because the returned function runs long after this call has
    // ended.
    return [bCell](GApplicationBrain*, GDynamicMenusTextsTest* pTest)
    { static_cast<GDynamicMenusLabelTest*>(pTest)->AddTable(bCell); };
}

TEST_P(GDynamicMenusLabelTest, FollowsTheState)
{
    GetParam().m_Script(Brain(), this);
    EXPECT_EQ(m_Menus.GetTextForMenuItem(*GetParam().m_pCode), GetParam().m_Expected());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, GDynamicMenusLabelTest,
    ::testing::Values(
        SLabelRow{"SettingsNameTheFile", &Codes::ksFileSettings,
                  [](GApplicationBrain* pBrain, GDynamicMenusTextsTest*)
                  { pBrain->m_pDocument->m_FileRef.Assign(L"/tmp/Run 1.vavu"); },
                  [] { return Text(L"IDSX_FILE_SETTINGS_MENU_TEXT") + L"Run 1" + Text(L"IDSX_ELLIPSIS"); }},
        SLabelRow{"UndoWithNoStep", &Codes::ksEditUndo, [](GApplicationBrain*, GDynamicMenusTextsTest*) {},
                  [] { return Text(L"IDSX_CANT_UNDO"); }},
        SLabelRow{"UndoSwitchedOff", &Codes::ksEditUndo,
                  [](GApplicationBrain*, GDynamicMenusTextsTest*) { GetAppPrefs()->m_nUndoLevels = 0; },
                  [] { return Text(L"IDSX_CANT_UNDO_LEVELS_0"); }},
        SLabelRow{"UndoNamesTheTopStep", &Codes::ksEditUndo,
                  [](GApplicationBrain* pBrain, GDynamicMenusTextsTest*)
                  {
                      // Two steps are recorded so that the row can tell the newest from the
                      // oldest: the label has to name Moving, the last one added.
                      pBrain->RecordComboUndo(L"Typing", false, false);
                      pBrain->RecordComboUndo(L"Moving", false, false);
                  },
                  [] { return cppstring(L"Undo Moving"); }},
        SLabelRow{"RedoWithNoStep", &Codes::ksEditRedo, [](GApplicationBrain*, GDynamicMenusTextsTest*) {},
                  [] { return Text(L"IDSX_CANT_REDO"); }},
        SLabelRow{"RedoNamesTheTopStep", &Codes::ksEditRedo,
                  [](GApplicationBrain* pBrain, GDynamicMenusTextsTest*)
                  {
                      // The redo step is pushed straight onto the stack, without undoing anything
                      // first. Its label Typing should come out as "Redo Typing".
                      SUndo step;
                      step.m_sLabel = L"Typing";
                      pBrain->m_RedoStack.push_back(step);
                  },
                  [] { return cppstring(L"Redo Typing"); }},
        SLabelRow{"SwitchWithoutTemperatures", &Codes::ksExperimentSwitch,
                  [](GApplicationBrain*, GDynamicMenusTextsTest*) {},
                  [] { return Text(L"IDSX_MENU_EXPERIMENT_SWITCH"); }},
        SLabelRow{"SwitchFromCelsius", &Codes::ksExperimentSwitch,
                  [](GApplicationBrain*, GDynamicMenusTextsTest* pTest)
                  { static_cast<GDynamicMenusLabelTest*>(pTest)->AddColumn(L"°C"); },
                  [] { return Text(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_FAHRENHEIT"); }},
        SLabelRow{"SwitchFromMixedUnits", &Codes::ksExperimentSwitch,
                  [](GApplicationBrain*, GDynamicMenusTextsTest* pTest)
                  {
                      // With °C alone the entry offers Fahrenheit, as the row above shows. Adding
                      // a K column makes the units mixed, and the entry then offers Celsius.
                      static_cast<GDynamicMenusLabelTest*>(pTest)->AddColumn(L"°C");
                      static_cast<GDynamicMenusLabelTest*>(pTest)->AddColumn(L"K");
                  },
                  [] { return Text(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS"); }},
        SLabelRow{"AudioGraphsNotPlaying", &Codes::ksFileAccessibilityAudioGraphs,
                  [](GApplicationBrain*, GDynamicMenusTextsTest*) {},
                  [] { return Text(L"IDSX_MENU_FILE_ACCESSIBILITY_START_AUDIO_GRAPHS"); }},
        SLabelRow{"ClearKeepsTheMenuLabel", &Codes::ksEditClear,
                  [](GApplicationBrain*, GDynamicMenusTextsTest*) {},
                  [] { return Text(L"IDSX_MENU_EDIT_CLEAR"); }},
        SLabelRow{"ClearOnATableWithoutSelection", &Codes::ksEditClear, Table(false),
                  [] { return Text(L"IDSX_CLEAR"); }},
        SLabelRow{"DeleteOnATableWithoutSelection", &Codes::ksEditDelete, Table(false),
                  [] { return Text(L"IDSX_EDITDELETE"); }},
        SLabelRow{"ClearOnATablesCell", &Codes::ksEditClear, Table(true),
                  [] { return Text(L"IDSX_CLEARCELLS"); }},
        SLabelRow{"DeleteOnATablesCell", &Codes::ksEditDelete, Table(true),
                  [] { return Text(L"IDSX_EDITDELETECELLS"); }}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GDynamicMenusTextsTest, WithoutADocumentEveryLabelIsTheMenusOwn)
{
    // Recorded while the document is still there, so that Undo has a step it could name; the plain
    // menu label is expected all the same.
    Brain()->RecordComboUndo(L"Typing", false, false);
    GDocument* pDocument = Brain()->m_pDocument;
    Brain()->m_pDocument = nullptr;
    for (const cppstring* pCode : {&Codes::ksFileSettings, &Codes::ksEditUndo, &Codes::ksEditRedo,
                                   &Codes::ksExperimentSwitch, &Codes::ksFileAccessibilityAudioGraphs})
        EXPECT_EQ(m_Menus.GetTextForMenuItem(*pCode), TreeLabel(*pCode));
    // The document pointer must be put back before teardown. The loop uses EXPECT, not ASSERT, so
    // a mismatch does not skip this line.
    Brain()->m_pDocument = pDocument;
}

TEST_F(GDynamicMenusTextsTest, GeographicEntryOnceWhateverTheColumns)
{
    // No entry is offered while there are no columns. A latitude and a longitude column together
    // then give one entry, not one each.
    EXPECT_TRUE(GDynamicMenus::GetChangeUnitsSubmenuItems().empty());
    AddColumn(L"°")->m_eGeoRole = kGeoRoleLatitude;
    AddColumn(L"°")->m_eGeoRole = kGeoRoleLongitude;
    EXPECT_EQ(GDynamicMenus::GetChangeUnitsSubmenuItems(),
              std::vector<cppstring>{Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY")});
}

struct SGeoRow
{
    std::size_t m_nChosen;
    EGeoDataDisplayType m_eDisplay;
};

class GDynamicMenusGeoTest : public GDynamicMenusTextsTest, public ::testing::WithParamInterface<SGeoRow>
{
};

// Choosing an index sets the format, adds one labelled undo step and is reflected in the reported
// current choice. The UTM row starts from decimal degrees and the others start from UTM, so a
// handler that did nothing would fail in each row.
TEST_P(GDynamicMenusGeoTest, ChoosingSetsTheDisplayWithOneUndoStep)
{
    AddColumn(L"°")->m_eGeoRole = kGeoRoleLatitude;
    const cppstring sEntry = Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY");
    // Start away from the choice, so that every row changes something.
    GGeoDataUtils::s_eGeoDisplay =
        GetParam().m_eDisplay == kGeoDisplayUTM ? kGeoDisplayDecimalDegrees : kGeoDisplayUTM;
    const std::size_t nSteps = Brain()->m_UndoStack.size();

    GDynamicMenus::HandleChangeUnitsMenu(sEntry, GetParam().m_nChosen);
    EXPECT_EQ(GGeoDataUtils::s_eGeoDisplay, GetParam().m_eDisplay);
    // Fatal on purpose: the next line reads back(), which is undefined on an empty stack.
    ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UNDO"));

    std::size_t nCurrent = 0;
    const std::vector<cppstring> vChoices = GDynamicMenus::GetUnitsForSubMenuItem(sEntry, &nCurrent);
    EXPECT_EQ(vChoices, (std::vector<cppstring>{Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DD"),
                                                Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DM"),
                                                Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UTM")}));
    // Ties the numeric values of the display enum to the positions in the choice list. For the row
    // that chooses 7, the current choice is therefore the one for decimal degrees, not 7.
    EXPECT_EQ(nCurrent, static_cast<std::size_t>(GetParam().m_eDisplay));
}

INSTANTIATE_TEST_SUITE_P(Choices, GDynamicMenusGeoTest,
                         ::testing::Values(SGeoRow{0, kGeoDisplayDecimalDegrees},
                                           SGeoRow{1, kGeoDisplayDegreesMinutes}, SGeoRow{2, kGeoDisplayUTM},
                                           // Any other index means decimal degrees.
                                           SGeoRow{7, kGeoDisplayDecimalDegrees}));

TEST_F(GDynamicMenusTextsTest, AnEntryThatMatchesNothingHasNoChoicesAndChangesNothing)
{
    // Starts at 0, a valid position, so the check below shows that the call itself writes the
    // largest size_t value to mean no current choice.
    std::size_t nCurrent = 0;
    EXPECT_TRUE(GDynamicMenus::GetUnitsForSubMenuItem(L"Nothing", &nCurrent).empty());
    EXPECT_EQ(nCurrent, std::numeric_limits<std::size_t>::max());
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    GDynamicMenus::HandleChangeUnitsMenu(L"Nothing", 0);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
}
} // namespace

namespace
{
// A sensor-setup window that only counts being shown.
class ShownWindow : public GUtilityWindow
{
public:
    // A kind beyond the singletons, so that it has an ID of its own to be found by.
    ShownWindow() : GUtilityWindow(kStdObjectTypeSourceTextImport, nullptr) {}
    // Replaces the base behaviour entirely, so the call is counted and no real window is put up.
    void ShowWindow() override { ++m_nShown; }
    int m_nShown = 0;
};
} // namespace

TEST_F(GDynamicMenusTextsTest, ASpectrometersEntryOffersItsModeAndShowsItsSensorSetupWindow)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    ASSERT_NE(pServer, nullptr);
    auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDSpectrometer);
    pServer->AddNewSource(pSource);
    // The change-units functions identify an entry by its text, so the source's own description
    // serves as the key in the calls below.
    const cppstring sEntry = pSource->GetDescription(false);
    std::size_t nCurrent = 0;
    EXPECT_EQ(GDynamicMenus::GetUnitsForSubMenuItem(sEntry, &nCurrent),
              std::vector<cppstring>{Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_SPEC_MODE")});

    // Without a window nothing happens; with one, it shows.
    GDynamicMenus::HandleChangeUnitsMenu(sEntry, 0);
    ShownWindow window;
    // The source refers to its window by ID, not by pointer, which is why the window needs an ID
    // of its own.
    pSource->m_nSensorSetupWindowID = window.GetID();
    GDynamicMenus::HandleChangeUnitsMenu(sEntry, 0);
    // The window is created after the first HandleChangeUnitsMenu call, so the count of 1 comes
    // from the second call alone.
    EXPECT_EQ(window.m_nShown, 1);
    // The window is a local that is destroyed when the test ends, so the source must not keep its
    // ID.
    pSource->m_nSensorSetupWindowID = 0;
}
