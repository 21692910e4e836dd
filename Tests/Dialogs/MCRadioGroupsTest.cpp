// Radio groups as the window builds them: the headless host reads every layout's groups as the toolkit
// makes them, and in the real windows (under Xvfb) a group over objects that differ shows no choice, so
// that OK untouched leaves the saved document as it was.
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GFFTSource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/GPage.h"
#include "Pages/GUIText.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/Base/BaseTest.h"
#include "Support/GtkTest.h"
#include "Support/LayoutRadioGroups.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIThermometer.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// The name is the id that the layout file gives the widget. A widget without one returns null,
// which becomes an empty string here since std::string must not be built from null.
std::string OutletOf(gpointer pWidget)
{
    const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(pWidget));
    return pName != nullptr ? pName : "";
}

// The radio that stands for no choice is known by the style class its layout gives it, so it may
// have any name.
bool IsNoChoice(GtkWidget* pWidget)
{
    return gtk_style_context_has_class(gtk_widget_get_style_context(pWidget), "nochoice");
}

// What the toolkit built of one radio: the names of its group and whether it is on.
struct SBuiltRadio
{
    // The toolkit counts a radio as a member of its own group, so a radio on its own has a set of
    // one name, never an empty one.
    std::set<std::string> m_Group;
    bool m_bOn = false;
    bool m_bNoChoice = false;
    bool m_bVisible = false;
};

// Keyed by the widget's name, so a layout's radios need names that differ; two with the same name
// would leave a single entry and throw out the count that the layout test makes.
std::map<std::string, SBuiltRadio> BuiltRadios(GtkBuilder* pBuilder)
{
    std::map<std::string, SBuiltRadio> radios;
    GSList* pObjects = gtk_builder_get_objects(pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
    {
        if (!GTK_IS_RADIO_BUTTON(p->data))
            continue;
        SBuiltRadio radio;
        // This list belongs to the toolkit and must not be freed, unlike the list of objects,
        // which the caller frees below.
        for (GSList* q = gtk_radio_button_get_group(GTK_RADIO_BUTTON(p->data)); q != nullptr; q = q->next)
            radio.m_Group.insert(OutletOf(q->data));
        radio.m_bOn = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(p->data)) != FALSE;
        radio.m_bNoChoice = IsNoChoice(GTK_WIDGET(p->data));
        radio.m_bVisible = gtk_widget_get_visible(GTK_WIDGET(p->data)) != FALSE;
        radios[OutletOf(p->data)] = radio;
    }
    // Frees the list alone; the objects in it still belong to the builder.
    g_slist_free(pObjects);
    return radios;
}

// Top-level windows are held by the toolkit itself, so dropping the builder would leave them
// alive; they are destroyed by hand. The builder goes last because it keeps the objects valid
// while the loop walks over them, and the caller must not use it afterwards.
void DestroyWindows(GtkBuilder* pBuilder)
{
    GSList* pObjects = gtk_builder_get_objects(pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        if (GTK_IS_WINDOW(p->data) && gtk_widget_get_parent(GTK_WIDGET(p->data)) == nullptr)
            gtk_widget_destroy(GTK_WIDGET(p->data));
    g_slist_free(pObjects);
    g_object_unref(pBuilder);
}

// Adds nothing to TallyscopeTest but a suite name of its own.
class MCRadioGroupsLayoutTest : public TallyscopeTest
{
};

// Each layout is read twice, by LayoutRadioGroups from the file and by the toolkit through its
// builder, and the two readings are compared radio by radio. Headless tests lean on the first
// reading, so a difference here would mean that they run on groups the real window does not have.
TEST_F(MCRadioGroupsLayoutTest, TheHostReadsEveryLayoutsGroupsAsTheToolkitBuildsThem)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // The folder name is appended without a separator, so the support folder's path has to end
    // with one.
    const std::filesystem::path folder =
        GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) + "Interface";
    int nLayoutsWithRadios = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ui")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<LayoutRadioGroups::SGroup> vGroups =
            LayoutRadioGroups::OfFile(entry.path().string());
        GtkBuilder* pBuilder = MCNibLoader::loadFile(entry.path().string());
        ASSERT_NE(pBuilder, nullptr);
        const std::map<std::string, SBuiltRadio> built = BuiltRadios(pBuilder);
        std::size_t nRead = 0;
        for (const LayoutRadioGroups::SGroup& group : vGroups)
        {
            // Compared as sets, because the toolkit's list need not have the order of the file.
            const std::set<std::string> members(group.m_vMembers.begin(), group.m_vMembers.end());
            for (const std::string& sMember : group.m_vMembers)
            {
                SCOPED_TRACE(sMember);
                const auto it = built.find(sMember);
                // Fatal, as the lines below read through the iterator.
                ASSERT_NE(it, built.end());
                EXPECT_EQ(it->second.m_Group, members);
                // Checks both directions at once: the named radio must be on and every other
                // member off.
                EXPECT_EQ(it->second.m_bOn, sMember == group.m_sOn);
                EXPECT_EQ(it->second.m_bNoChoice, sMember == group.m_sNoChoice);
                // The radio of no choice is never seen, and a group that has one opens on it.
                if (it->second.m_bNoChoice)
                {
                    EXPECT_FALSE(it->second.m_bVisible);
                    EXPECT_EQ(group.m_sOn, sMember);
                }
            }
            nRead += group.m_vMembers.size();
        }
        // The loop above finds radios that the host read and the toolkit did not build; this count
        // finds the reverse. If the host read groups of 2 and 3 while 6 radios were built, 5
        // against 6 would show that one was missed.
        EXPECT_EQ(nRead, built.size()) << "every radio of the layout is in a group the host read";
        nLayoutsWithRadios += built.empty() ? 0 : 1;
        DestroyWindows(pBuilder);
    }
    // Guards against a wrong or nearly empty folder, where the loop would compare little or
    // nothing and still pass.
    EXPECT_GT(nLayoutsWithRadios, 20);
}

// The headless host keeps one radio of a group on as the toolkit does, unless the group has its hidden
// radio of no choice.
TEST(GHeadlessRadioGroupTest, TheRadioThatIsOnStaysOnUnlessTheGroupCanShowNoChoice)
{
    // The same steps run on both kinds of group, and the expected values differ only where the
    // hidden radio makes a difference: at the start, and when the radio that is on is switched
    // off.
    for (const bool bNoChoice : {false, true})
    {
        SCOPED_TRACE(bNoChoice ? "with a radio of no choice" : "without one");
        GHeadlessControlStore store;
        // One radio is added before the group is declared and the other after it, and both must
        // take part in it. The third, "none", is only named in the group and never added as a
        // control.
        GHeadlessControl& a = store.Add("a", EControlKind::kRadioButton);
        store.AddRadioGroup({"a", "b", "none"}, bNoChoice ? "none" : "a", bNoChoice ? "none" : "");
        GHeadlessControl& b = store.Add("b", EControlKind::kRadioButton);
        // The group opens on "a", or on "none" when it has that radio, and then both visible
        // radios are off.
        EXPECT_EQ(a.State(), bNoChoice ? GControlPeer::kStateOff : GControlPeer::kStateOn);
        EXPECT_EQ(b.State(), GControlPeer::kStateOff);
        b.Click();
        EXPECT_EQ(a.State(), GControlPeer::kStateOff);
        EXPECT_EQ(b.State(), GControlPeer::kStateOn);
        // Switching off the radio that is on has no effect in a plain group, which must keep one
        // on. With a radio of no choice the group can fall back on that one, so "b" does go off.
        b.SetState(GControlPeer::kStateOff);
        EXPECT_EQ(b.State(), bNoChoice ? GControlPeer::kStateOff : GControlPeer::kStateOn);
        // The two passes arrive here in different states, with "b" on in one and neither on in the
        // other, and must end in the same one.
        a.SetIntValue(1);
        EXPECT_EQ(a.State(), GControlPeer::kStateOn);
        EXPECT_EQ(b.State(), GControlPeer::kStateOff);
        // A radio outside the group keeps its own state.
        GHeadlessControl& other = store.Add("other", EControlKind::kRadioButton);
        other.SetState(GControlPeer::kStateOn);
        other.SetState(GControlPeer::kStateOff);
        EXPECT_EQ(other.State(), GControlPeer::kStateOff);
        // The group is looked at again to show that the changes to the outside radio did not reach
        // it.
        EXPECT_EQ(a.State(), GControlPeer::kStateOn);
    }
}

// Two objects of a kind that differ in one choice of a radio group, edited together in the real window.
struct SDifferingRow
{
    // Becomes the name of the test through the generator at the end, so it has to be unique and
    // made of letters, digits or underscores.
    const char* m_pName;
    // The group's visible radios.
    std::vector<std::string> m_vRadios;
    // Makes the two objects, and answers what opens their options dialog and tells whether OK was taken.
    std::function<std::function<bool()>(GPage*)> m_Make;
};

// Runs once per row of kDifferingRows. The row makes two objects on the page or in the data world
// and returns a function that opens their dialog; the test saves the document before and after
// calling it and compares the two files.
class MCRadioGroupsWindowTest : public PageFixture<GPage>, public testing::WithParamInterface<SDifferingRow>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkTest::RecordAlerts(&m_vAlerts, 0);
    }
    // Runs after a skipped set-up too, hence the null checks. Data sets made by the column rows
    // are removed here, while the brain still exists, and the alert handler goes first because it
    // writes into a member of this fixture.
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        if (Brain() != nullptr && Brain()->m_pDataWorld != nullptr)
            Brain()->m_pDataWorld->DestroyAllChildren();
        PageFixture<GPage>::TearDown();
    }
    // The document as saved to disk, but for the time of the save, which a minute's turn changes.
    std::string Saved(const char* pName)
    {
        // Compression is switched off so that the file holds plain text, in which the expression
        // below can find the element with the time.
        const StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        const cppstring sPath = TempPath(GTextUtils::ConvertUTF8StringToUTF16WideString(pName));
        GFileRef target(sPath);
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        std::ifstream in(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath), std::ios::binary);
        // Read in binary and as a whole, so the comparison covers every byte apart from the time.
        const std::string sBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The pattern stops at the next "<", so it takes out one element's content and not
        // everything up to the last closing tag. Being static, it is compiled once for all rows.
        static const std::regex modified("<ModifiedDateTime>[^<]*</ModifiedDateTime>");
        return std::regex_replace(sBytes, modified, "<ModifiedDateTime/>");
    }

    std::vector<std::string> m_vAlerts;
};

// If the window showed one object's choice as the common one, an untouched OK would write it to
// both, and the second save would differ from the first.
TEST_P(MCRadioGroupsWindowTest, OKUntouchedShowsNoChoiceAndLeavesTheSavedDocumentAsItWas)
{
    const SDifferingRow& row = GetParam();
    // The objects are made before the first save, so that both files contain them; the function
    // returned here opens the dialog only when it is called further down.
    const std::function<bool()> open = row.m_Make(Page());
    const std::string sBefore = Saved("before.vavu");
    std::vector<std::string> vOn;
    bool bShown = false;
    // Queued before open() is called, since that call runs the window to its end. The locals
    // captured by reference are still in scope then.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            bShown = pWindow != nullptr;
            for (const std::string& sRadio : row.m_vRadios)
            {
                // A radio that cannot be found is added to the list by name, because otherwise a
                // misspelt outlet would look just like a radio that is off and the test would
                // pass.
                GtkWidget* pRadio = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, sRadio) : nullptr;
                if (pRadio == nullptr)
                    vOn.push_back(sRadio + " (missing)");
                else if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pRadio)))
                    vOn.push_back(sRadio);
            }
            // OK comes last, so the radios are read in the state in which the window opened.
            GtkWidget* pOK = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, "mOKButton") : nullptr;
            if (pOK != nullptr)
                gtk_button_clicked(GTK_BUTTON(pOK));
        });
    EXPECT_TRUE(open());
    EXPECT_TRUE(bShown);
    EXPECT_EQ(vOn, std::vector<std::string>{}) << "the group shows no choice";
    EXPECT_EQ(Saved("after.vavu"), sBefore);
    EXPECT_EQ(m_vAlerts, std::vector<std::string>{});
}

using Editor = bool (GPage::*)(const std::vector<GUIObject*>&);

// Two page objects of the kind that differ as the row says, and the page's editor of their options.
template <class T>
std::function<bool()> TwoOf(GPage* pPage, EStdObjectType eType, Editor edit,
                            const std::function<void(T&, int)>& differ)
{
    // The returned function keeps a copy of these plain pointers, so it may be called only while
    // the page and its objects exist.
    std::vector<GUIObject*> vObjects;
    for (int i = 0; i < 2; ++i)
    {
        GStdObject* pObject = GDocument::FactoryCreate(eType, pPage);
        pPage->InsertObject(pObject, 0, false);
        // The index tells the caller which of the two objects it is setting up, 0 or 1. The cast
        // is used unchecked, so the type T has to be the class that eType creates.
        differ(*dynamic_cast<T*>(pObject), i);
        vObjects.push_back(dynamic_cast<GUIObject*>(pObject));
    }
    return [pPage, edit, vObjects] { return (pPage->*edit)(vObjects); };
}

// Two columns of one data set whose display options differ as the row says; the opener edits both.
std::function<bool()> TwoColumns(bool bCalculated, bool bBins,
                                 const std::function<void(SColumnOptions&, int)>& differ)
{
    GDataSet* pSet = GetAppBrain()->m_pDataWorld->AddNewDataSet(L"Run");
    // Each the column of an FFT graph's source.
    std::vector<std::shared_ptr<GFFTSource>> vSources;
    // The columns are passed on by ID and not by pointer, which is what EditColumns takes.
    std::vector<uint64_t> vIDs;
    for (int i = 0; i < 2; ++i)
    {
        const cppstring sName = i == 0 ? L"A" : L"B";
        // A calculated column gets a constant formula, so it needs no other column to refer to.
        GColumn* pColumn =
            bCalculated ? pSet->AddNewCalcColumn(sName, L"", L"", L"2*3") : pSet->AddNewColumn(sName);
        // The column stores just the ID of its source, so something else has to keep the source
        // alive; that is what the vector of shared pointers does.
        if (bBins)
            pColumn->m_nDataSourceID = vSources.emplace_back(std::make_shared<GFFTSource>(nullptr))->GetID();
        // As the dialog of that column alone would set it.
        SColumnOptions options;
        differ(options, i);
        pColumn->SetDisplayOptions(options);
        // A calculated column hears its source, as the column dialog makes it.
        if (GStdObject* pCalculation = GStdObject::GetStdObjectPtr(pColumn->m_nDataSourceID); bCalculated)
            pCalculation->RegisterListener(pColumn->GetID());
        vIDs.push_back(pColumn->GetID());
    }
    // vSources is not used in the body but is captured on purpose: the copy keeps the FFT sources
    // alive until the dialog has run, when this function's own vector is long gone.
    return [vIDs, vSources]
    {
        // OK records an undo step.
        const std::size_t nUndoSteps = GetAppBrain()->m_UndoStack.size();
        GetAppBrain()->m_pDataWorld->EditColumns(&vIDs);
        // The number of undo steps tells how the dialog ended. Both columns are edited together,
        // so OK must add one step and not one for each column.
        return GetAppBrain()->m_UndoStack.size() == nUndoSteps + 1;
    };
}

// Every row sets the pair apart by the index: the first object takes one side of the choice and
// the second the other. The radios listed are the visible ones of the group, all of which must be
// off when the window opens.
const SDifferingRow kDifferingRows[] = {
    {"DigitalMetersAlarmingAboveAndBelow",
     {"mMeterAlarmAbove", "mMeterAlarmBelow"},
     [](GPage* pPage)
     {
         return TwoOf<GUIDigitalMeter>(pPage, kStdObjectTypePageDigitalMeter, &GPage::EditDigitalMeterOptions,
                                       [](GUIDigitalMeter& meter, int i)
                                       {
                                           // The options are read, changed and written back, so
                                           // that the two objects keep the rest of their settings
                                           // in common and differ in the one choice.
                                           SGUIDigitalMeterDlgOptions r =
                                               meter.GetSGUIDigitalMeterDlgOptions();
                                           // Switched on for both meters, so the alarm itself is
                                           // no difference between them.
                                           r.m_bAlarmEnabled = true;
                                           r.m_bAlarmAbove = i == 0;
                                           meter.SetSGUIDigitalMeterDlgOptions(r);
                                       });
     }},
    {"ThermometersWithSecondAxesInCelsiusAndFahrenheit",
     {"mThermometerOptionsSecondaxisnone", "mThermometerOptionsSecondaxisf",
      "mThermometerOptionsSecondaxisc"},
     [](GPage* pPage)
     {
         return TwoOf<GUIThermometer>(pPage, kStdObjectTypePageThermometer, &GPage::EditThermometerOptions,
                                      [](GUIThermometer& thermometer, int i)
                                      {
                                          SGUIThermometerDlgOptions r =
                                              thermometer.GetSGUIThermometerDlgOptions();
                                          // The group has three radios, and the third, for no
                                          // second axis, fits neither thermometer; it must be off
                                          // as well.
                                          r.m_eSecondAxisUnits =
                                              i == 0 ? kAxisUnitsCelsius : kAxisUnitsFahrenheit;
                                          thermometer.SetSGUIThermometerDlgOptions(r);
                                      });
     }},
    {"AnnotationsCentredAndRightAligned",
     {"mTextannotationLeft", "mTextannotationCenter", "mTextannotationRight"},
     [](GPage* pPage)
     {
         return TwoOf<GUITextAnnotation>(
             pPage, kStdObjectTypePageTextAnnotation, &GPage::EditTextAnnotationOptions,
             [](GUITextAnnotation& annotation, int i)
             {
                 SGUITextAnnotationDlgOptions r = annotation.GetSGUITextAnnotationDlgOptions();
                 // 1 is centred and 2 right-aligned. Neither object is left-aligned, yet that
                 // radio is listed too, so a group that fell back on its first radio would be
                 // caught.
                 r.m_nJustification = i == 0 ? 1 : 2;
                 annotation.SetSGUITextAnnotationDlgOptions(r);
             });
     }},
    {"TextsCentredAndRightAligned",
     {"mTextOptionsLeft", "mTextOptionsCenter", "mTextOptionsRight"},
     [](GPage* pPage)
     {
         return TwoOf<GUIText>(pPage, kStdObjectTypePageText, &GPage::EditTextOptions,
                               [](GUIText& text, int i)
                               {
                                   SGUITextDlgOptions r = text.GetSGUITextDlgOptions();
                                   r.m_nJustification = i == 0 ? 1 : 2;
                                   text.SetSGUITextDlgOptions(r);
                               });
     }},
    {"AnimatedDisplaysOfSymmetricAndAsymmetricSpace",
     {"mAnimatedmeterSymmetricSpace", "mAnimatedmeterAsymmetricSpace"},
     [](GPage* pPage)
     {
         return TwoOf<GUIAnimatedMeter>(
             pPage, kStdObjectTypePageAnimatedMeter, &GPage::EditAnimatedMeterOptions,
             [](GUIAnimatedMeter& meter, int i)
             {
                 SGUIAnimatedMeterDlgOptions r = meter.GetSGUIAnimatedMeterDlgOptions();
                 // Set together with the value, for both meters alike, so that only the symmetry
                 // differs between them.
                 r.m_bSymmetricSpaceChanged = true;
                 r.m_bSymmetricSpace = i == 0;
                 meter.SetSGUIAnimatedMeterDlgOptions(r);
             });
     }},
    {"ManualColumnsInDecimalPlacesAndSignificantFigures",
     {"mColumnOptionsDispPrecDecimalPlacesRadio", "mColumnOptionsDispPrecSigFigsRadio"},
     [](GPage*)
     {
         // Neither calculated nor from an FFT source: these are the plain columns of manual data.
         return TwoColumns(false, false,
                           [](SColumnOptions& r, int i)
                           {
                               r.m_bDecimalPlacesSet = true;
                               // Column A is given decimal places and column B significant
                               // figures, each with the flag that marks the choice as set.
                               r.m_bDecimalPlaces = i == 0;
                           });
     }},
    {"CalculatedColumnsWithFixedAndPercentageErrorBars",
     {"mColumnOptionsErrorBarPercentageRadio", "mColumnOptionsErrorBarFixedValueRadio"},
     [](GPage*)
     {
         return TwoColumns(true, false,
                           [](SColumnOptions& r, int i)
                           {
                               r.m_bErrorFixedSet = true;
                               // Column A gets the fixed error and column B the percentage.
                               r.m_bErrorFixed = i == 0;
                           });
     }},
    {"FFTColumnsInDecimalPlacesAndSignificantFigures",
     {"mFftHistColumnOptionsDecimalPlaces", "mFftHistColumnOptionsSigFigs"},
     [](GPage*)
     {
         // Both with fixed places: these columns take the first one's automatic decimals.
         return TwoColumns(false, true,
                           [](SColumnOptions& r, int i)
                           {
                               r.m_bDecimalPlacesSet = true;
                               r.m_bDecimalPlaces = i == 0;
                               r.m_bAutomaticDecimalsSet = true;
                               r.m_bAutomaticDecimals = false;
                           });
     }},
};

// Makes one test of each row and names it after the row, so a failure tells which dialog it came
// from.
INSTANTIATE_TEST_SUITE_P(Rows, MCRadioGroupsWindowTest, testing::ValuesIn(kDifferingRows),
                         [](const testing::TestParamInfo<SDifferingRow>& info)
                         { return info.param.m_pName; });
} // namespace
