// What the sensor-setup windows show and do apart from their widgets, over the real core with offline
// sources: the nested sensor menus, a channel's content and menu, the validation of its items, the drop
// rules, the rounded rectangle of the drop highlight and the handheld's models.
#include "ShellDialogs/MCInterfaceSensorMenus.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GMainWindow.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDIInterface.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Sensors/ZIDISensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace MCInterfaceSensorMenus;

// "F[S1=a,S2=b] S3=c": a family with its sensors in brackets, a sensor with its ID name.
std::string Describe(const std::vector<SNestedItem>& vItems)
{
    // The recursion writes a family's sensors with blanks and then turns those blanks into commas,
    // so a blank in the result parts top-level items alone. For F with S1 and S2 the inner call
    // gives "S1=a S2=b", which becomes "F[S1=a,S2=b]". A title with a blank inside a family would
    // get a comma too, so the cases use titles without one.
    std::string s;
    for (const SNestedItem& item : vItems)
    {
        if (!s.empty())
            s += ' ';
        // Each wide character is narrowed to one char by the iterator copy, which keeps plain
        // ASCII titles and ID names intact but would mangle others.
        s += std::string(item.m_sTitle.begin(), item.m_sTitle.end());
        if (item.HasAction())
            s += "=" + std::string(item.m_sIDName.begin(), item.m_sIDName.end());
        else
        {
            std::string sub = Describe(item.m_vSubmenu);
            std::replace(sub.begin(), sub.end(), ' ', ',');
            s += "[" + sub + "]";
        }
    }
    return s;
}

// A row of one text stands for a sensor at the top level; a longer row has the family title first
// and its sensors after it. The IDs form one flat list across the rows.
struct SNestedCase
{
    const char* m_pName;
    std::vector<std::vector<cppstring>> m_vRows;
    std::vector<cppstring> m_vIDs;
    const char* m_pExpected;
};

TEST(MCInterfaceSensorMenusTest, NestedMenusComeFromRowsWithTheIDNamesInTheOrderOfTheSensorTexts)
{
    // A family title uses up no ID: in the first case F is passed over, S1 and S2 take a and b,
    // and S3 in the next row takes c. In the short-list case "S2=" and not "S2[]" is expected, so
    // an item whose ID name is empty must still report an action.
    const SNestedCase kCases[] = {
        {"family then sensor", {{L"F", L"S1", L"S2"}, {L"S3"}}, {L"a", L"b", L"c"}, "F[S1=a,S2=b] S3=c"},
        {"sensors only", {{L"S1"}, {L"S2"}}, {L"a", L"b"}, "S1=a S2=b"},
        {"two families", {{L"F", L"S1"}, {L"G", L"S2", L"S3"}}, {L"a", L"b", L"c"}, "F[S1=a] G[S2=b,S3=c]"},
        {"an empty row is skipped", {{}, {L"S1"}}, {L"a"}, "S1=a"},
        {"a short ID list leaves the rest empty", {{L"S1"}, {L"S2"}}, {L"a"}, "S1=a S2="},
        {"nothing", {}, {}, ""},
    };
    for (const SNestedCase& c : kCases)
        EXPECT_EQ(Describe(BuildNestedPopupFromMatrix(c.m_vRows, c.m_vIDs)), c.m_pExpected) << c.m_pName;
}

// The title item, index 0, has no flag: it is enabled and keeps its state; item i follows flag i - 1.
TEST(MCInterfaceSensorMenusTest, AMenuItemFollowsTheFlagBeforeItsIndexAndTheTitleItemReadsNone)
{
    // Three flags serve the indexes 1 to 3. Index 2 reads flag 1 of both lists, so it is disabled
    // and its check mark goes from off to on. Indexes 4 and 9 lie past the flags: they are
    // disabled and keep the mark they had, which is why both a true and a false starting mark are
    // tried.
    const std::vector<bool> vEnabled{true, false, true};
    const std::vector<bool> vMarked{false, true, true};
    const struct
    {
        int64_t m_nIndex;
        bool m_bCheckedBefore;
        bool m_bEnabled;
        bool m_bCheckedAfter;
    } kCases[] = {
        {0, true, true, true},   {0, false, true, false}, {1, true, true, false}, {2, false, false, true},
        {3, false, true, true},  {4, true, false, true},  {9, false, false, false},
    };
    for (const auto& c : kCases)
    {
        // The mark is passed in and out: the call may overwrite it or leave it alone, so it has to
        // start from the case's value each time.
        bool bChecked = c.m_bCheckedBefore;
        EXPECT_EQ(ValidateMenuItem(c.m_nIndex, vEnabled, vMarked, &bChecked), c.m_bEnabled) << c.m_nIndex;
        EXPECT_EQ(bChecked, c.m_bCheckedAfter) << c.m_nIndex;
    }
}

// The fixture adds nothing of its own, but googletest wants all tests of a suite to share one
// fixture class, so a test that needs TallyscopeTest cannot join the plain TEST suite above.
class MCInterfaceMenuRowsTest : public TallyscopeTest
{
};

// A check box belongs to the choices under a header, up to the next separator, to the switches and to a
// marked entry; never to a header or another action.
TEST_F(MCInterfaceMenuRowsTest, OnlyChoicesSwitchesAndMarkedEntriesAreCheckable)
{
    // The rows are built from the same resource strings by key, so headers, switches and
    // separators are matched by their text whatever wording the resources hold.
    const auto T = [](const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); };
    SChannelMenu menu;
    // The order of the rows is part of the test. The units header opens a group in which the
    // unmarked °F is checkable, and the separator closes it, so the sensor info row after it is
    // not. Reverse is checkable without a mark because it is a switch.
    const struct
    {
        cppstring m_sText;
        bool m_bMarked;
        bool m_bCheckable;
    } kRows[] = {
        {T(L"IDSX_SENSOR_MENU_CALIBRATE"), false, false},
        {T(L"IDSX_SENSOR_MENU_REVERSE"), false, true},
        {T(L"IDSX_SENSOR_MENU_ZERO"), true, true},
        {T(L"IDSX_MENU_SEPARATOR"), false, false},
        {T(L"IDSX_SENSOR_MENU_CURRENT_UNITS"), false, false},
        {L"   °C", true, true},
        {L"   °F", false, true},
        {T(L"IDSX_MENU_SEPARATOR"), false, false},
        {T(L"IDSX_SENSOR_MENU_SENSOR_INFO"), false, false},
        {T(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"), false, false},
        {T(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"), false, false},
        {L"   Calibration 1", false, true},
    };
    // Text, enabled flag and mark of one row sit at the same index of three separate lists, so the
    // three must grow together.
    for (const auto& row : kRows)
    {
        menu.m_vItems.push_back(row.m_sText);
        menu.m_vEnabled.push_back(true);
        menu.m_vMarked.push_back(row.m_bMarked);
    }
    const std::vector<SMenuRow> vRows = MenuRows(menu);
    // This has to stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(vRows.size(), std::size(kRows));
    for (std::size_t i = 0; i < vRows.size(); ++i)
        EXPECT_EQ(vRows[i].m_bCheckable, kRows[i].m_bCheckable)
            << i << " " << GTextUtils::ConvertUTF16WideStringToUTF8String(kRows[i].m_sText);
}

// Turns a path into one line of text so that a case can state it whole. Each operation ends with a
// blank except the closing Z, so a full rounded path ends in "Z" and a plain rectangle in a blank,
// and the expected strings must match that.
std::string Ops(const std::vector<SPathOp>& vOps)
{
    std::string s;
    for (const SPathOp& op : vOps)
    {
        // A number printed with %g takes at most 13 characters, so the longest form, five numbers
        // and their marks, stays below 96.
        char text[96];
        switch (op.m_eKind)
        {
        case SPathOp::kMove:
            std::snprintf(text, sizeof text, "M%g,%g ", op.m_x1, op.m_y1);
            break;
        case SPathOp::kArcTo:
            std::snprintf(text, sizeof text, "A%g,%g>%g,%g r%g ", op.m_x1, op.m_y1, op.m_x2, op.m_y2, op.m_fRadius);
            break;
        case SPathOp::kRect:
            std::snprintf(text, sizeof text, "R%g,%g,%g,%g ", op.m_x1, op.m_y1, op.m_x2, op.m_y2);
            break;
        case SPathOp::kClose:
            std::snprintf(text, sizeof text, "Z");
            break;
        }
        s += text;
    }
    return s;
}

TEST(MCInterfaceSensorMenusTest, TheRoundedRectangleKeepsItsCornersWithinHalfTheShorterSide)
{
    // The radius is cut to half the shorter side: 10 by 4 with radius 4 gives 2, while 20 by 10
    // keeps its 4. The path starts in the middle of the edge at y + h, for the second case at 1 +
    // 20 / 2 = 11 and 2 + 10 = 12, and each arc names its corner and then the next one. A radius
    // of zero or less gives the plain rectangle, and a width of zero or a negative height gives no
    // path.
    const struct
    {
        double x, y, w, h;
        float r;
        const char* m_pExpected;
    } kCases[] = {
        {0, 0, 10, 4, 4, "M5,4 A0,4>0,0 r2 A0,0>10,0 r2 A10,0>10,4 r2 A10,4>0,4 r2 Z"},
        {1, 2, 20, 10, 4, "M11,12 A1,12>1,2 r4 A1,2>21,2 r4 A21,2>21,12 r4 A21,12>1,12 r4 Z"},
        {0, 0, 10, 4, 0, "R0,0,10,4 "},
        {0, 0, 10, 4, -1, "R0,0,10,4 "},
        {0, 0, 0, 4, 4, ""},
        {0, 0, 10, -1, 4, ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Ops(RoundedRect(c.x, c.y, c.w, c.h, c.r)), c.m_pExpected) << c.w << "x" << c.h << " r" << c.r;
}

TEST(MCInterfaceSensorMenusTest, TheHandheldModelAndTheWaveformPictureFollowTheirTables)
{
    // The types 47 and 0 stand for those outside the table: no picture, the box shown and page 99,
    // the same box and page as type 49. The picture names are compared exactly, lower case
    // included.
    const struct
    {
        int32_t m_nType;
        const char* m_pPicture;
        bool m_bBox;
        int32_t m_nHelp;
    } kModels[] = {
        {48, "TrekpadMini", false, 100}, {49, "trekpad2", true, 99}, {50, "TrekpadStream", false, 101},
        {47, "", true, 99},              {0, "", true, 99},
    };
    for (const auto& c : kModels)
    {
        const SHandheldModel model = HandheldModel(c.m_nType);
        EXPECT_EQ(model.m_sPicture, c.m_pPicture) << c.m_nType;
        EXPECT_EQ(model.m_bInternalSensorsShown, c.m_bBox) << c.m_nType;
        EXPECT_EQ(model.m_nHelpPage, c.m_nHelp) << c.m_nType;
    }
    // The names belong to the values 1 to 6; the empty ends pin that 0 and 7 have no picture. The
    // loop's bound must stay equal to the number of entries.
    const char* const kWaves[] = {"", "analogOutDC", "analogOutRampUp", "analogOutRampDown",
                                  "analogOutTriangle", "analogOutSquare", "analogOutSine", ""};
    for (int32_t n = 0; n < 8; ++n)
        EXPECT_EQ(WaveformPicture(n), kWaves[n]) << n;
    // The tables above yield mere names, so a few of them are looked up here to show that an image
    // stands behind each.
    for (const char* pPicture : {"TrekpadMini", "trekpad2", "TrekpadStream", "analogOutTriangle", "sensor_Voltage",
                                 "sensor_NULL", "sensor_oo_full"})
        EXPECT_TRUE(HasImage(pPicture)) << pPicture;
}

class MCInterfaceChannelTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        RemoveRecorder();
    }
    // Runs after a failed ASSERT as well, so the collecting flag and the offline sources are taken
    // off the manager before the base class tears down.
    void TearDown() override
    {
        Manager()->m_bCollecting = false;
        Manager()->DestroyAllRUDSources();
        DocumentFileTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    // An empty channel reads as an empty name, which lets a table write L"" for it and compare it
    // like a sensor.
    static cppstring SensorOn(uint64_t nSource, uint64_t nChannel)
    {
        const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(nSource, nChannel);
        return pSensor != nullptr ? pSensor->m_SensorRecord.IDName : cppstring();
    }
};

TEST_F(MCInterfaceChannelTest, AChannelShowsItsSensorsPictureNameUnitsAndMenuAndAnEmptyOneOffersSensors)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    const SChannelContent empty = ChannelContent(nSource, 1, 0);
    EXPECT_FALSE(empty.m_bHasSensor);
    EXPECT_TRUE(empty.m_sPicture.empty());
    EXPECT_TRUE(empty.m_sName.empty());
    const std::vector<SMenuRow> vEmptyRows = MenuRows(empty.m_Menu);
    EXPECT_TRUE(std::any_of(vEmptyRows.begin(), vEmptyRows.end(),
                            [](const SMenuRow& row) { return row.m_eKind == SMenuRow::kChooseSensor; }));
    // Without a sensor there is no readout at all, which differs from a readout with an empty
    // text.
    EXPECT_FALSE(LiveReadout(nSource, 1).has_value());

    const struct
    {
        const wchar_t* m_pIDName;
        const char* m_pPicture;
    } kSensors[] = {{L"TMP", "sensor_TMP"}, {L"VP", "sensor_Voltage"}};
    // The second sensor is dragged onto the channel the first still occupies, so the pass also
    // shows that content and picture follow a replacement. The sensor pointer is fetched anew
    // after each drag for that reason.
    for (const auto& c : kSensors)
    {
        ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 1, c.m_pIDName));
        const SChannelContent content = ChannelContent(nSource, 1, 0);
        const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(nSource, 1);
        ASSERT_NE(pSensor, nullptr);
        EXPECT_TRUE(content.m_bHasSensor);
        EXPECT_EQ(content.m_sPicture, c.m_pPicture);
        EXPECT_EQ(content.m_sName, pSensor->m_SensorRecord.LocalName);
        EXPECT_EQ(content.m_sReadout, pSensor->GetDisplayedUnits());
        EXPECT_FALSE(content.m_Menu.m_vItems.empty());
        // A readout ends with the units.
        const std::optional<cppstring> sReadout = LiveReadout(nSource, 1);
        ASSERT_TRUE(sReadout.has_value());
        const cppstring sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") + pSensor->GetDisplayedUnits();
        // The smaller of the two sizes keeps the start of substr in range: a readout of 2
        // characters against units of 3 starts at 2 - 2 = 0 and fails the comparison, where 2 - 3
        // would wrap round and throw.
        EXPECT_EQ(sReadout->substr(sReadout->size() - std::min(sReadout->size(), sUnits.size())), sUnits);
    }
    // A source that is gone shows nothing and offers nothing.
    const SChannelContent gone = ChannelContent(nSource + 1000, 1, 0);
    EXPECT_FALSE(gone.m_bHasSensor);
    EXPECT_TRUE(gone.m_Menu.m_vItems.empty());
}

TEST_F(MCInterfaceChannelTest, TheMenuFollowsTheInterfaceKindAndAWirelessLinkNamesItsRange)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 1, L"CON"));
    const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(nSource, 1);
    ASSERT_NE(pSensor, nullptr);
    ZUZECalibrationRecord calibration;
    ASSERT_TRUE(pSensor->GetCurrentCalibrationRecord(&calibration));
    // An empty range would let the case of kind 4 expect a bare " ()" after the name, so the test
    // stops here without one.
    ASSERT_FALSE(calibration.RangeDesc.empty());

    // The expected menus come straight from the interface for the same source and channel, so the
    // cases below check which menu each kind selects and not the wording of its items.
    SChannelMenu calibrations;
    ZIDIInterface::GetCalibrationMenuForChannel(nSource, 1, &calibrations.m_vItems, &calibrations.m_vEnabled,
                                                &calibrations.m_vMarked, &calibrations.m_nDefaultItem);
    SChannelMenu units;
    ZIDIInterface::GetChangeUnitsMenuForChannel(nSource, 1, &units.m_vItems, &units.m_vEnabled, &units.m_vMarked);
    // Kinds 0 and 4 show the calibrations, kind 1 the units, kinds 2 and 5 no menu. Kind 4 alone
    // adds the range of the current calibration in brackets to the sensor's name.
    const struct
    {
        int32_t m_nType;
        std::vector<cppstring> m_vItems;
        cppstring m_sName;
    } kCases[] = {
        {0, calibrations.m_vItems, pSensor->m_SensorRecord.LocalName},
        {4, calibrations.m_vItems, pSensor->m_SensorRecord.LocalName + L" (" + calibration.RangeDesc + L")"},
        {1, units.m_vItems, pSensor->m_SensorRecord.LocalName},
        {2, {}, pSensor->m_SensorRecord.LocalName},
        {5, {}, pSensor->m_SensorRecord.LocalName},
    };
    for (const auto& c : kCases)
    {
        const SChannelContent content = ChannelContent(nSource, 1, c.m_nType);
        EXPECT_EQ(content.m_Menu.m_vItems, c.m_vItems) << c.m_nType;
        EXPECT_EQ(content.m_sName, c.m_sName) << c.m_nType;
    }
}

TEST_F(MCInterfaceChannelTest, ADigitalOutputNeverShowsALiveReadout)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 5, L"SWB"));
    // Makes sure the sensor really sits on channel 5. An empty channel has no readout either, so
    // without this the last expectation could hold for the wrong reason.
    ASSERT_EQ(SensorOn(nSource, 5), L"SWB");
    EXPECT_TRUE(ChannelContent(nSource, 5, 0).m_bHasSensor);
    EXPECT_FALSE(LiveReadout(nSource, 5).has_value());
}

TEST_F(MCInterfaceChannelTest, ADropIsRefusedWhileCollectingWithoutATextAndForTheSensorAlreadyThere)
{
    const uint64_t nSource = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    // Each case names the sensor it starts from, so the cases do not lean on their order. No text
    // at all (nullopt) and an empty text are separate cases, and both are refused.
    const struct
    {
        const char* m_pName;
        const wchar_t* m_pBefore;
        bool m_bCollecting;
        std::optional<cppstring> m_sDragged;
        bool m_bTaken;
        const wchar_t* m_pAfter;
    } kCases[] = {
        {"a new sensor on an empty channel", L"", false, cppstring(L"TMP"), true, L"TMP"},
        {"another sensor replaces it", L"TMP", false, cppstring(L"VP"), true, L"VP"},
        {"the same sensor again", L"VP", false, cppstring(L"VP"), false, L"VP"},
        {"nothing dragged", L"VP", false, std::nullopt, false, L"VP"},
        {"an empty text on an empty channel", L"", false, cppstring(), false, L""},
        {"while collecting", L"VP", true, cppstring(L"TMP"), false, L"VP"},
    };
    for (const auto& c : kCases)
    {
        Manager()->m_bCollecting = false;
        // The channel is touched only when it differs from the wanted start. An empty start has no
        // sensor to drag, so it is reached by removing the present one.
        if (SensorOn(nSource, 1) != c.m_pBefore)
        {
            if (*c.m_pBefore == L'\0')
                ASSERT_TRUE(Manager()->UserRemoveSensor(nSource, 1)) << c.m_pName;
            else
                ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(nSource, 1, c.m_pBefore)) << c.m_pName;
        }
        ASSERT_EQ(SensorOn(nSource, 1), c.m_pBefore) << c.m_pName;
        // The flag is raised around the drop alone, so that preparing the channel and reading it
        // back happen with collecting off.
        Manager()->m_bCollecting = c.m_bCollecting;
        EXPECT_EQ(PerformDrop(nSource, 1, c.m_sDragged), c.m_bTaken) << c.m_pName;
        Manager()->m_bCollecting = false;
        EXPECT_EQ(SensorOn(nSource, 1), c.m_pAfter) << c.m_pName;
    }
}

TEST(MCInterfaceSensorMenusTest, EveryObserverHearsEachPopUpAboutToOpenUntilItLeaves)
{
    std::vector<int32_t> vFirst;
    std::vector<int32_t> vSecond;
    // Both observers share this one function and differ only in the pointer they register, so a
    // removal has to go by that pointer.
    const PopupObserver record = [](void* p, int32_t nTag) { static_cast<std::vector<int32_t>*>(p)->push_back(nTag); };
    AddPopupObserver(&vFirst, record);
    AddPopupObserver(&vSecond, record);
    PostWillPopUp(5);
    // The tag 5 reaches both lists, 2 only the first and 7 neither. Both observers must be removed
    // before the test returns, since the registered pointers lead to local vectors.
    RemovePopupObserver(&vSecond);
    PostWillPopUp(2);
    RemovePopupObserver(&vFirst);
    PostWillPopUp(7);
    EXPECT_EQ(vFirst, (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(vSecond, (std::vector<int32_t>{5}));
}
} // namespace
