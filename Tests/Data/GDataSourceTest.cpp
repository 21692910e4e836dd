/*
 * Checks how data sources answer messages, how filter sources report their inputs and outputs, and
 * how circular definitions are detected. Two small test sources record the calls that Message
 * passes on to their virtual methods, so a test can compare the message sent with the operation
 * that ran. The other tests chain calculated columns, where each column's source names its input
 * columns, and walk those chains upstream through GetDependentIDs and TestForCircularRef.
 */
#include "Data/DataTestSupport.h"

#include "Data/GDataFilterSource.h"
#include "Formula/GCalcColumnSource.h"
#include "Support/StTraceCapture.h"

namespace
{
// A source whose operations answer what the test sets and count their calls.
class ScriptedSource : public GDataSource
{
public:
    ScriptedSource() : GDataSource(kStdObjectTypeSourceTextImport, nullptr) {}
    bool GenerateData(void* pData) override
    {
        // Recorded before answering, so a refused generation is counted too. The pointers are only
        // compared, never followed.
        m_vGenerated.push_back(pData);
        return m_bGenerates;
    }
    bool UserConfigure(void*) override { return m_bConfigures; }
    // Answers false on purpose: the stop message is expected to return 0 all the same.
    bool StopGeneratingData() override { return false; }

    bool m_bGenerates = false;
    bool m_bConfigures = true;
    std::vector<void*> m_vGenerated;
};

class GDataSourceTest : public DataTest
{
protected:
    // Null for a column without a filter source, such as one of plain data; callers that may pass
    // such a column must check.
    GDataFilterSource* SourceOf(GColumn* pColumn)
    {
        return dynamic_cast<GDataFilterSource*>(pColumn->GetDataSourcePtr());
    }
    GColumn* Calculated(const std::vector<GColumn*>& vInputs) { return CalculatedColumn(L"", vInputs); }
};

TEST_F(GDataSourceTest, MessagesCallTheSourcesOperations)
{
    ScriptedSource source;
    EXPECT_GT(source.m_nCreationTime, 0u);
    EXPECT_FALSE(source.OSInitialize());
    int nData = 0;
    // The source's false becomes -1 and its true becomes 0.
    EXPECT_EQ(source.Message(GMsg::kGenerateData, &nData), -1);
    ASSERT_EQ(source.m_vGenerated.size(), 1u);
    EXPECT_EQ(source.m_vGenerated[0], &nData);
    source.m_bGenerates = true;
    EXPECT_EQ(source.Message(GMsg::kGenerateData, nullptr), 0);
    EXPECT_EQ(source.Message(GMsg::kStopGeneratingData, nullptr), 0);
    EXPECT_EQ(source.Message(GMsg::kConfigure, nullptr), 0);

    // User generation passes no data on, and a cancelled configuration generates nothing.
    EXPECT_EQ(source.Message(GMsg::kUserGenerateData, &nData), 0);
    EXPECT_EQ(source.m_vGenerated.back(), nullptr);
    source.m_bConfigures = false;
    EXPECT_EQ(source.Message(GMsg::kUserGenerateData, &nData), -1);
    EXPECT_EQ(source.Message(GMsg::kUserConfigure, nullptr), -1);
    // Three calls in all: two by kGenerateData and one by the confirmed user generation. The
    // cancelled one added nothing.
    EXPECT_EQ(source.m_vGenerated.size(), 3u);
}

TEST_F(GDataSourceTest, InputsAndOutputsOfAFilterSource)
{
    GColumn* pA = AddColumn(L"A");
    GColumn* pB = AddColumn(L"B");
    GColumn* pCalc = Calculated({pA, pB});
    GDataFilterSource* pSource = SourceOf(pCalc);
    EXPECT_EQ(pSource->m_eStdType, kStdObjectTypeSourceCalcColumn);
    // Inputs come first in the order of the definition, then the output column.
    EXPECT_EQ(pSource->GetInputAndOutputIDs(),
              (std::vector<uint64_t>{pA->GetID(), pB->GetID(), pCalc->GetID()}));
    // Has no expectation of its own: the call only has to return for a change record left at its
    // defaults.
    pSource->FilterRangeOfData(SColumnDataChange{});
}

TEST_F(GDataSourceTest, DependentInputsGoOneLevelPastTheSource)
{
    GColumn* pRaw = AddColumn(L"Raw");
    GColumn* pOther = AddColumn(L"Other");
    GColumn* pFirst = Calculated({pRaw});
    GColumn* pSecond = Calculated({pFirst, pOther});
    GColumn* pThird = Calculated({pSecond});

    // The list starts with one ID to show that results are appended and that an ID already present
    // is not added twice.
    std::vector<uint64_t> vIDs{pOther->GetID()};
    SourceOf(pThird)->GetDependentIDs(&vIDs, true);
    // The third column reads the second, and one level further the second reads the first and the
    // other column. The other one is in the list already, and the raw column lies two levels past
    // the source, so neither is added.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pOther->GetID(), pSecond->GetID(), pFirst->GetID()}));
    vIDs.clear();
    // With false, only the source's own inputs are listed.
    SourceOf(pThird)->GetDependentIDs(&vIDs, false);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pSecond->GetID()}));

    GColumn* pNoInputs = Calculated({});
    vIDs.clear();
    SourceOf(pNoInputs)->GetDependentIDs(&vIDs, true);
    EXPECT_TRUE(vIDs.empty());
    // Inputs that are not columns are passed over.
    static_cast<GCalcColumnSource*>(SourceOf(pNoInputs))->m_vInputIDs = {pRaw->GetParentID(), 987654321};
    SourceOf(pNoInputs)->GetDependentIDs(&vIDs, true);
    EXPECT_TRUE(vIDs.empty());
}

TEST_F(GDataSourceTest, CalculatedColumnEquationDropsNaNArguments)
{
    GCalcColumnSource source(Brain());
    EXPECT_EQ(source.m_nBroadcastEnabled, 1);
    EXPECT_TRUE(source.m_bEquationEditable);
    source.SetEquation(L"max(\"X\", #NAN)");
    // The argument goes together with its comma, so the remaining equation is still well formed.
    EXPECT_EQ(source.GetEquation(), L"max(\"X\")");
    // A source tied to no column still answers one output ID, which is 0, and not an empty list.
    EXPECT_EQ(source.GetOutputIDs(), (std::vector<uint64_t>{0}));
}

// A filter source that counts its recomputations and what it hears of destroyed inputs.
class CountingFilterSource : public GDataFilterSource
{
public:
    CountingFilterSource() : GDataFilterSource(kStdObjectTypeSourceCalcColumn, nullptr)
    {
        // A GCalcColumnSource stands at 1 once constructed; this class derives directly from
        // GDataFilterSource and raises the count itself.
        ++m_nBroadcastEnabled;
    }
    std::vector<uint64_t> GetInputIDs() const override { return {1, 2}; }
    std::vector<uint64_t> GetOutputIDs() const override { return {3}; }
    void FilterData(GColumn* pColumn) override { m_vFiltered.push_back(pColumn); }
    void DependentObjectDeleted(uint64_t nID) override { m_vDeleted.push_back(nID); }
    // Overridden only to count: a filter source must answer kGenerateData by filtering, so this is
    // expected to stay at zero.
    bool GenerateData(void*) override
    {
        ++m_nGenerated;
        return false;
    }

    std::vector<GColumn*> m_vFiltered;
    std::vector<uint64_t> m_vDeleted;
    int m_nGenerated = 0;
};

struct SFilterMessage
{
    GMsg::EMessage m_eMessage;
    // Whether a change record goes with the message; otherwise the data pointer is null.
    bool m_bWithData;
    int64_t m_nAnswer;
    std::size_t m_nFiltered;
};

class FilterSourceMessages : public DataTest, public ::testing::WithParamInterface<SFilterMessage>
{
};

// A range change recomputes only when it says which range changed. The two list requests fail with
// -1 when there is no vector to fill, while a destroyed-object message without an ID is answered
// with 0 and does nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FilterSourceMessages,
                         ::testing::Values(SFilterMessage{GMsg::kAllDataChanged, false, 0, 1},
                                           SFilterMessage{GMsg::kLatestRunStored, false, 0, 1},
                                           SFilterMessage{GMsg::kColumnCellsChanged, false, 0, 1},
                                           SFilterMessage{GMsg::kFileSettingsChanged, false, 0, 1},
                                           SFilterMessage{GMsg::kGenerateData, false, 0, 1},
                                           SFilterMessage{GMsg::kRecomputeAfterReading, false, 0, 1},
                                           SFilterMessage{GMsg::kColumnRangeChanged, true, 0, 1},
                                           SFilterMessage{GMsg::kColumnRangeChanged, false, 0, 0},
                                           SFilterMessage{GMsg::kGetInputIDs, false, -1, 0},
                                           SFilterMessage{GMsg::kGetOutputIDs, false, -1, 0},
                                           SFilterMessage{GMsg::kObjectDestroyed, false, 0, 0}));

TEST_P(FilterSourceMessages, RecomputeInsteadOfGenerating)
{
    const SFilterMessage& row = GetParam();
    CountingFilterSource source;
    SColumnDataChange change;
    EXPECT_EQ(source.Message(row.m_eMessage, row.m_bWithData ? &change : nullptr), row.m_nAnswer);
    EXPECT_EQ(source.m_vFiltered.size(), row.m_nFiltered);
    // Null stands in place of a particular column in each of these recomputations.
    for (GColumn* pColumn : source.m_vFiltered)
        EXPECT_EQ(pColumn, nullptr);
    EXPECT_EQ(source.m_nGenerated, 0);
}

TEST_F(GDataSourceTest, FilterSourcesAnswerTheirListsTheirDestroyedInputsAndTheirTrace)
{
    CountingFilterSource source;
    // The 9 must be gone afterwards: these messages replace the list's contents, whereas
    // GetDependentIDs appends to them.
    std::vector<uint64_t> vIDs{9};
    EXPECT_EQ(source.Message(GMsg::kGetInputIDs, &vIDs), 0);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(source.Message(GMsg::kGetOutputIDs, &vIDs), 0);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{3}));
    // The message carries a pointer to the destroyed object's ID, not to the object.
    uint64_t nGone = 2;
    source.Message(GMsg::kObjectDestroyed, &nGone);
    EXPECT_EQ(source.m_vDeleted, (std::vector<uint64_t>{2}));
    EXPECT_EQ(source.Message(GMsg::kStopGeneratingData, nullptr), 0);

    StTraceCapture trace;
    source.Message(GMsg::kDebugTrace, nullptr);
    // Each list is traced with its length first, so "2 1 2" means two inputs, 1 and 2, and "1 3"
    // means one output, 3.
    EXPECT_NE(trace.Text().find(L"    InputIDs: 2 1 2 \r    OutputIDs: 1 3 \r"), cppstring::npos);
}

class CircularDefinitions : public GDataSourceTest
{
protected:
    // Whether the column may take a definition that reads the inputs.
    bool Accepts(GColumn* pColumn, const std::vector<GColumn*>& vInputs)
    {
        // Asks the source of each input whether the column already lies upstream of it. An input
        // without a filter source has nothing upstream and cannot object.
        for (GColumn* pInput : vInputs)
        {
            const GDataFilterSource* pFeeder = SourceOf(pInput);
            // True from TestForCircularRef means that no circle was found.
            if (pFeeder != nullptr && !pFeeder->TestForCircularRef({pColumn->GetID()}))
                return false;
        }
        return true;
    }
};

TEST_F(CircularDefinitions, AColumnUpstreamAtAnyDepthIsCircularASharedInputIsNot)
{
    GColumn* pRaw = AddColumn(L"Raw");
    GColumn* pFirst = Calculated({pRaw});
    GColumn* pSecond = Calculated({pFirst});
    GColumn* pThird = Calculated({pSecond});
    GColumn* pSibling = Calculated({pRaw});
    EXPECT_FALSE(Accepts(pRaw, {pThird}));
    EXPECT_FALSE(Accepts(pFirst, {pThird}));
    // Both columns read the raw column in the end, but the sibling itself is not upstream of the
    // third, so sharing an input is allowed.
    EXPECT_TRUE(Accepts(pSibling, {pThird}));
    // The raw column has no source to ask, so this helper accepts it even as its own input.
    EXPECT_TRUE(Accepts(pRaw, {pRaw}));
    EXPECT_TRUE(SourceOf(Calculated({}))->TestForCircularRef({pRaw->GetID()}));

    // The caller's list is not changed.
    std::vector<uint64_t> vList{pRaw->GetID()};
    SourceOf(pThird)->TestForCircularRef(vList);
    EXPECT_EQ(vList.size(), 1u);
}

TEST_F(CircularDefinitions, AChainAlreadyCircularEndsAndAnswersForTheColumnUnderTest)
{
    // A damaged document: two calculated columns read each other, and a third reads them.
    GColumn* pRaw = AddColumn(L"Raw");
    GColumn* pA = Calculated({pRaw});
    GColumn* pB = Calculated({pA});
    // Written straight into the input list to close the loop: A reads B, and B reads A. The raw
    // column stays in the list so that something real still lies upstream of the loop.
    static_cast<GCalcColumnSource*>(SourceOf(pA))->m_vInputIDs = {pB->GetID(), pRaw->GetID()};
    GColumn* pTop = Calculated({pB});
    GColumn* pFresh = AddColumn(L"Fresh");
    // The walk from the top column goes to B, A and B again, so it has to notice columns already
    // visited in order to end. The loop alone is no reason to refuse: the fresh column is not part
    // of it, while the raw column and A are found upstream.
    EXPECT_TRUE(Accepts(pFresh, {pTop}));
    EXPECT_FALSE(Accepts(pRaw, {pTop}));
    EXPECT_FALSE(Accepts(pA, {pTop}));
}
} // namespace
