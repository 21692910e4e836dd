/*
 * Checks the naming rules of the data world: how unique data set names are formed, which names its
 * list methods offer, when a rename is refused, and what a moved column is called. The separator
 * and the quote are kept out of names because lookups split qualified names at the separator. Each
 * test builds its own tree, and an alert recorder stands in where the user would be told
 * something. Expected lists are compared in tree order.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Data/DataTestSupport.h"

namespace
{
class GDataWorldNamesTest : public DataTest
{
};

struct SUniqueSetCase
{
    // Added as data sets in this order before the unique name is requested.
    std::vector<const wchar_t*> m_vTaken;
    // An empty base asks for the default name, "Data Set".
    const wchar_t* m_pBase;
    const wchar_t* m_pExpected;
};

class GDataWorldUniqueSetNames : public GDataWorldNamesTest,
                                 public ::testing::WithParamInterface<SUniqueSetCase>
{
};

TEST_P(GDataWorldUniqueSetNames, TakenNamesCountOnFromTwoWithoutSeparatorsOrQuotes)
{
    for (const wchar_t* pTaken : GetParam().m_vTaken)
        AddDataSet(pTaken);
    EXPECT_EQ(m_pWorld->GetUniqueDataSetName(GetParam().m_pBase), GetParam().m_pExpected);
}

// The number is appended to the whole base, so a taken "Run 2" leads to "Run 2 2", not "Run 3".
// Characters are removed before the comparison: Run "A" becomes Run A, which is taken, and ends as
// Run A 2. Letter case counts, so "run" does not block "Run".
INSTANTIATE_TEST_SUITE_P(Cases, GDataWorldUniqueSetNames,
                         ::testing::Values(SUniqueSetCase{{}, L"", L"Data Set"},
                                           SUniqueSetCase{{L"Data Set"}, L"", L"Data Set 2"},
                                           SUniqueSetCase{{L"Data Set", L"Data Set 2"}, L"", L"Data Set 3"},
                                           SUniqueSetCase{{L"Run 2"}, L"Run 2", L"Run 2 2"},
                                           SUniqueSetCase{{L"Run 2"}, L"Run", L"Run"},
                                           SUniqueSetCase{{}, L"Run|1", L"Run1"},
                                           SUniqueSetCase{{}, L"Run \"A\"|", L"Run A"},
                                           SUniqueSetCase{{L"Run A"}, L"Run \"A\"", L"Run A 2"},
                                           SUniqueSetCase{{L"run"}, L"Run", L"Run"}));

TEST_F(GDataWorldNamesTest, EveryWayOfAddingADataSetStoresNoSeparatorOrQuote)
{
    // Just the quotes and the separator go. The spaces on both sides of the separator stay, which
    // gives the two spaces in the result.
    EXPECT_EQ(m_pWorld->AddNewDataSet(L"Lab \"B\" | 2")->GetName(), L"Lab B  2");
    auto* pRead = new GDataSet(m_pWorld);
    // Writing the field directly skips the clean-up, as reading a stored name would. Adding the
    // object must then clean the name and make it unique, which gives the extra " 2".
    pRead->m_sName = L"Lab \"B\" | 2";
    EXPECT_EQ(m_pWorld->AddNewDataSet(pRead), pRead);
    EXPECT_EQ(pRead->GetName(), L"Lab B  2 2");
    EXPECT_EQ(m_pWorld->GetChildPtrList().back(), pRead);
    // The text before the '|' has to match the cleaned name. The set exists but holds no such
    // object, so the result is null.
    EXPECT_EQ(m_pWorld->GetDataObject(L"Lab B  2 2|Nothing"), nullptr);
    EXPECT_EQ(m_pWorld->AddNewDataSet()->GetName(), L"Data Set");
    // Returns an ID. "Data Set" was taken by the call before, so the new set becomes "Data Set 2",
    // and it has no columns.
    EXPECT_NE(m_pWorld->GetDataSet(m_pWorld->NewEmptyDataSet()), nullptr);
    EXPECT_EQ(m_pWorld->GetDataSet(L"Data Set 2")->GetNumChildren(), 0u);
}

TEST_F(GDataWorldNamesTest, DataSetNameListsFollowVisibilityKindAndCollection)
{
    // The data sets differ in one property or another that the lists select by: a time column,
    // visibility, the latest mark, missing columns and FFT.
    GDataSet* pPlain = m_pWorld->AddNewDataSet(L"Plain");
    pPlain->AddNewColumn(L"Time")->m_sMatchTag = GColumn::k_sIdentifierTime;
    GDataSet* pHiddenByUser = m_pWorld->AddNewDataSet(L"Put away");
    pHiddenByUser->AddNewColumn(L"X");
    // Hidden with SetVisible, which is separate from m_bShownInDataBrowser: the set stays in the
    // exposed list and becomes the one that can be shown again.
    pHiddenByUser->SetVisible(false);
    GDataSet* pLatest = m_pWorld->AddNewDataSet(L"Latest");
    pLatest->AddNewColumn(L"X");
    pLatest->m_bLatest = true;
    m_pWorld->AddNewDataSet(L"Columnless");
    GDataSet* pFFT = m_pWorld->AddNewDataSet(L"FFT");
    pFFT->AddNewColumn(L"Frequency");
    pFFT->m_bFFT = true;
    // Exists in the tree but must not appear in the lists, so the exposed count stays at 5.
    GDataSet::GetOrCreateCurveFitDataSet();

    using Names = std::vector<cppstring>;
    EXPECT_EQ(m_pWorld->GetExposedDataSetNames(),
              (Names{L"Plain", L"Put away", L"Latest", L"Columnless", L"FFT"}));
    EXPECT_EQ(m_pWorld->GetNumExposedDataSets(), 5u);
    EXPECT_EQ(m_pWorld->GetShowableDataSetNames(), (Names{L"Put away"}));
    EXPECT_EQ(m_pWorld->GetDataSetNamesWithTime(), (Names{L"Plain"}));
    EXPECT_EQ(m_pWorld->GetHideableDataSetNames(), (Names{L"Plain", L"Latest", L"Columnless", L"FFT"}));
    // Sorting needs columns, so Columnless is left out, and so is the FFT set. A set the user has
    // hidden can still be sorted.
    EXPECT_EQ(m_pWorld->GetSortableDataSetNames(), (Names{L"Plain", L"Put away", L"Latest"}));

    // During collection the latest set may be neither hidden nor sorted, so it drops out of both
    // lists while the others stay.
    DevUZABrain(true)->m_bCollecting = true;
    EXPECT_EQ(m_pWorld->GetHideableDataSetNames(), (Names{L"Plain", L"Columnless", L"FFT"}));
    EXPECT_EQ(m_pWorld->GetSortableDataSetNames(), (Names{L"Plain", L"Put away"}));
    // Turned off again so that the flag does not stay set after the test.
    DevUZABrain(true)->m_bCollecting = false;
}

TEST_F(GDataWorldNamesTest, SoleDeletableDataSetIsWithheldWhileNoLatestOneRemains)
{
    struct SCase
    {
        const char* m_pWhat;
        bool m_bWithLatest;
        bool m_bSecond;
        bool m_bAllowLast;
        std::vector<cppstring> m_vExpected;
    };
    // A single candidate is withheld unless the caller allows the last one to go or a latest set
    // would remain. The latest set itself is not offered. With two candidates both are listed.
    const SCase cases[] = {
        {"one", false, false, false, {}},
        {"one, allowed", false, false, true, {L"Run 1"}},
        {"one beside a latest run", true, false, false, {L"Run 1"}},
        {"two", false, true, false, {L"Run 1", L"Run 2"}},
    };
    for (const SCase& c : cases)
    {
        m_pWorld->AddNewDataSet(L"Run 1");
        if (c.m_bSecond)
            m_pWorld->AddNewDataSet(L"Run 2");
        if (c.m_bWithLatest)
            m_pWorld->AddNewDataSet(L"Latest")->m_bLatest = true;
        // Present in each case to show that an FFT set is not offered and does not count as a
        // remaining data set.
        GDataSet* pFFT = m_pWorld->AddNewDataSet(L"FFT");
        pFFT->m_bFFT = true;
        EXPECT_EQ(m_pWorld->GetDeletableDataSetNames(c.m_bAllowLast), c.m_vExpected) << c.m_pWhat;
        // Without this, the next case's "Run 1" would be renamed to "Run 1 2" and the expected
        // names would not match.
        m_pWorld->DestroyDataWorld();
    }
}

TEST_F(GDataWorldNamesTest, ColumnNameListsForDialogs)
{
    GDataSet* pRun1 = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime1 = pRun1->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* pForce = pRun1->AddNewColumn(L"Force", L"F", L"N", false, true);
    // Singles out Force for the calls below that leave out columns the user may not delete.
    pForce->m_bAllowUserDelete = false;
    using Names = std::vector<cppstring>;
    // With one data set the bare names are enough. Once a second run exists, the same call puts
    // the data set name in front.
    EXPECT_EQ(m_pWorld->GetSelectableColumnNames(), (Names{L"Time", L"Force"}));

    GDataSet* pRun2 = m_pWorld->AddNewDataSet(L"Run 2");
    pRun2->AddNewColumn(L"Time", L"t", L"min", false, true);
    GColumn* pSpeed = pRun2->AddNewColumn(L"Speed");
    GDataSet* pHidden = m_pWorld->AddNewDataSet(L"Hidden");
    GColumn* pSecret = pHidden->AddNewColumn(L"Secret");
    pHidden->m_bShownInDataBrowser = false;
    GDataSet* pFFT = m_pWorld->AddNewDataSet(L"FFT");
    pFFT->AddNewColumn(L"Amplitude");
    pFFT->m_bFFT = true;

    EXPECT_EQ(m_pWorld->GetSelectableColumnNames(),
              (Names{L"Run 1|Time", L"Run 1|Force", L"Run 2|Time", L"Run 2|Speed"}));
    // Time occurs in both runs but is listed once, at its first position. The ID list below
    // returns the column of Run 1 for it.
    EXPECT_EQ(m_pWorld->GetUniqueColumnNames(false, false, false),
              (Names{L"Time", L"Force", L"Speed", L"Amplitude"}));
    EXPECT_EQ(m_pWorld->GetUniqueColumnNameIDs(false, false, false),
              (std::vector<uint64_t>{pTime1->GetID(), pForce->GetID(), pSpeed->GetID(),
                                     pFFT->GetColumn(L"Amplitude")->GetID()}));
    // The first flag adds the hidden set's Secret and the second appends units. With units, "Time
    // (s)" and "Time (min)" are different names, so both are listed.
    EXPECT_EQ(m_pWorld->GetUniqueColumnNames(true, true, false),
              (Names{L"Time (s)", L"Force (N)", L"Time (min)", L"Speed", L"Secret", L"Amplitude"}));
    // The third flag drops Force, which the user may not delete. Without units the two Time
    // columns merge again.
    EXPECT_EQ(m_pWorld->GetUniqueColumnNames(true, false, true),
              (Names{L"Time", L"Speed", L"Secret", L"Amplitude"}));
    EXPECT_EQ(m_pWorld->GetUniqueColumnNameIDs(true, false, true).back(),
              pFFT->GetColumn(L"Amplitude")->GetID());
    // Leaves out the hidden set as well as the FFT set. The flag appends units, which again
    // separates the two Time columns.
    EXPECT_EQ(m_pWorld->GetUniqueNonFFTHistogramColumnNames(false), (Names{L"Time", L"Force", L"Speed"}));
    EXPECT_EQ(m_pWorld->GetUniqueNonFFTHistogramColumnNames(true),
              (Names{L"Time (s)", L"Force (N)", L"Time (min)", L"Speed"}));
    (void)pSecret;
}

struct SRenameCase
{
    const char* m_pWhat;
    // True renames the data set "Run 1", false its column "Time".
    bool m_bDataSet;
    const wchar_t* m_pNewName;
    bool m_bChanged;
    // The message shown; none when null.
    const wchar_t* m_pMessageKey;
};

class GDataWorldRenaming : public GDataWorldNamesTest, public ::testing::WithParamInterface<SRenameCase>
{
};

TEST_P(GDataWorldRenaming, RefusalsAreExplainedAndARenameIsOneUndoStep)
{
    GDataSet* pRun1 = m_pWorld->AddNewDataSet(L"Run 1");
    m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pTime = pRun1->AddNewColumn(L"Time");
    pRun1->AddNewFunctionModel(L"Fit");
    // The cast gives both branches of the conditional a common type; the column pointer then
    // converts by itself.
    GStdObject* pObject = GetParam().m_bDataSet ? static_cast<GStdObject*>(pRun1) : pTime;
    const cppstring sOld = GetParam().m_bDataSet ? pRun1->GetName() : pTime->GetName();
    MessageCounter listener;
    // Registered before the rename so that the listener receives its messages.
    pObject->RegisterListener(listener.GetID());
    // Must be in place before the rename, since a refusal may raise an alert.
    StScriptedAlertRecorder alerts;

    EXPECT_EQ(m_pWorld->ChangeObjectName(GetParam().m_pNewName, pObject), GetParam().m_bChanged);
    const cppstring sNow = GetParam().m_bDataSet ? pRun1->GetName() : pTime->GetName();
    EXPECT_EQ(sNow, GetParam().m_bChanged ? cppstring(GetParam().m_pNewName) : sOld);
    if (GetParam().m_pMessageKey != nullptr)
        EXPECT_EQ(alerts.m_vTexts, (std::vector<cppstring>{Text(GetParam().m_pMessageKey)}));
    else
        EXPECT_TRUE(alerts.m_vTexts.empty());
    if (GetParam().m_bChanged)
    {
        EXPECT_EQ(UndoLabels(),
                  (std::vector<cppstring>{
                      Text(GetParam().m_bDataSet ? L"IDSX_EDITCURRENTDATASET" : L"IDSX_EDITCURRENTCOLUMN")}));
        // One successful rename reaches a listener as two kNameChanged messages.
        EXPECT_EQ(listener.Count(GMsg::kNameChanged), 2u);
    }
    else
    {
        EXPECT_TRUE(UndoLabels().empty());
        EXPECT_EQ(listener.Count(GMsg::kNameChanged), 0u);
    }
}

// An unchanged name returns false without a message, as there is nothing to explain. Names must be
// unique among siblings, whatever their type: a model blocks a column's name, but another data
// set's name does not. Tests are named by index because the descriptions contain spaces and an
// apostrophe, which GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDataWorldRenaming,
    ::testing::Values(SRenameCase{"separator", true, L"Run|3", false, L"IDSX_ILLEGAL_CHARACTER_ERROR"},
                      SRenameCase{"quote", false, L"Time \"s\"", false, L"IDSX_ILLEGAL_CHARACTER_ERROR"},
                      SRenameCase{"empty", true, L"", false, L"IDSX_EMPTY_NAME_ERROR"},
                      SRenameCase{"same set name", true, L"Run 1", false, nullptr},
                      SRenameCase{"same column name", false, L"Time", false, nullptr},
                      SRenameCase{"taken set name", true, L"Run 2", false, L"IDSX_DUPLICATE_NAME_ERROR"},
                      SRenameCase{"taken by a model", false, L"Fit", false, L"IDSX_DUPLICATE_NAME_ERROR"},
                      SRenameCase{"other set's name for a column", false, L"Run 2", true, nullptr},
                      SRenameCase{"new set name", true, L"Cart", true, nullptr},
                      SRenameCase{"new column name", false, L"Clock", true, nullptr}),
    [](const ::testing::TestParamInfo<SRenameCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(GDataWorldNamesTest, RenamingNothingOrAnObjectOutsideTheDataFails)
{
    StScriptedAlertRecorder alerts;
    EXPECT_FALSE(m_pWorld->ChangeObjectName(L"Name", nullptr));
    // Neither a data set nor a data object. Like null, it is refused silently: the result is false
    // and no alert appears.
    GStdObject other(kStdObjectTypeNone, nullptr);
    EXPECT_FALSE(m_pWorld->ChangeObjectName(L"Name", &other));
    EXPECT_TRUE(alerts.m_vTexts.empty());
}

TEST_F(GDataWorldNamesTest, MovedColumnGoesToTheEndOfTheOtherSetUnderAFreeName)
{
    GDataSet* pFrom = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pFrom->AddNewColumn(L"Time");
    GColumn* pForce = pFrom->AddNewColumn(L"Force");
    GDataSet* pTo = m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pOtherTime = pTo->AddNewColumn(L"Time");
    StScriptedAlertRecorder alerts;

    // The arguments are the column, the source set and the target set. The same object moves: its
    // parent changes and it becomes the last child of the target.
    m_pWorld->MoveColumn(L"Force", L"Run 1", L"Run 2");
    EXPECT_EQ(pTo->GetChildPtrList().back(), pForce);
    EXPECT_EQ(pForce->m_pParent, pTo);
    EXPECT_EQ(pFrom->GetChildIDVector(), (std::vector<uint64_t>{pTime->GetID()}));
    EXPECT_TRUE(alerts.m_vTexts.empty());

    // The target already has a Time, so the moved column is renamed to "Time 2" and the user is
    // told once.
    m_pWorld->MoveColumn(L"Time", L"Run 1", L"Run 2");
    EXPECT_EQ(pTime->GetName(), L"Time 2");
    EXPECT_EQ(pTo->GetChildIDVector(),
              (std::vector<uint64_t>{pOtherTime->GetID(), pForce->GetID(), pTime->GetID()}));
    ASSERT_EQ(alerts.m_vTexts.size(), 1u);
    // "Time 2" has six characters, so this compares the end of the message and leaves its wording
    // open. An empty or shorter text would make substr throw.
    EXPECT_EQ(alerts.m_vTexts[0].substr(alerts.m_vTexts[0].size() - 6), L"Time 2");

    // Moving a column to its own set or naming an unknown column changes nothing. Run 2 keeps its
    // three columns, and Run 1 stays empty after its two have left.
    m_pWorld->MoveColumn(L"Time", L"Run 2", L"Run 2");
    m_pWorld->MoveColumn(L"Nothing", L"Run 2", L"Run 1");
    EXPECT_EQ(pTo->GetNumChildren(), 3u);
    EXPECT_EQ(pFrom->GetNumChildren(), 0u);
    // Moving a column through this call records no undo step, even when it renames the column.
    EXPECT_TRUE(UndoLabels().empty());
}
} // namespace
