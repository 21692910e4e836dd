/*
 * Checks linkages that join tracked point series into one mass-weighted series. A linkage holds
 * its inputs as pairs of column IDs with a mass each; BuildEq turns these into formula text, and
 * UpdateOrCreateResultSeries puts that text into calculated columns, with velocity columns derived
 * from them. The fixture and the linkages share one analysis, whose m_vLinkages list decides which
 * linkages take part when it draws or verifies. The tests follow a linkage from equation to
 * columns, then through edits, lost inputs, wrong result IDs, a write and read, and renumbering.
 */
#include "Video/VAPointSeriesLinkage.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GCalcColumnSource.h"
#include "Support/StTraceCapture.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace
{
// A movie analysis with three tracked series in pixel units: points at 1 s for all, at 2 s for the first
// only.
class VAPointSeriesLinkageTest : public VideoAnalysisTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first because it empties the data world, so the series' columns get
        // the names the equations below spell out: X, X 2, X 3 and the same for Y.
        VideoAnalysisTest::SetUp();
        GVideoAnalysis* p = MakeAnalysis();
        p->m_sScaleUnits = L"m";
        // A click lands in the series added last, so each AddVAPointSeries must stand between the
        // clicks of two series. The clicks at 1 s share row 0; the one at 2 s makes row 1, where
        // the second and third series stay empty.
        ClickAt(1.0, 2, 4);
        ClickAt(2.0, 6, 8);
        p->AddVAPointSeries();
        ClickAt(1.0, 4, 10);
        p->AddVAPointSeries();
        ClickAt(1.0, 1, 1);
    }
    StdIDXYPair Pair(std::size_t n) const
    {
        return StdIDXYPair{Series(n).m_nXColumnID, Series(n).m_nYColumnID};
    }
    // Puts the linkage on the analysis's list but makes no columns: a test may still change names
    // or masses before it calls UpdateOrCreateResultSeries. The list takes the raw pointer, and no
    // test deletes it.
    VAPointSeriesLinkage* Linkage(const std::vector<std::pair<std::size_t, double>>& vInputs,
                                  const cppstring& sName)
    {
        auto* pLinkage = new VAPointSeriesLinkage(m_pAnalysis);
        for (const auto& [n, fMass] : vInputs)
            pLinkage->AddInputSeries(Pair(n), fMass);
        pLinkage->m_sName = sName;
        pLinkage->m_sShortName = sName;
        m_pAnalysis->m_vLinkages.push_back(pLinkage);
        return pLinkage;
    }
    // Gives "none" for a column that is not calculated, which keeps it apart from a calculated
    // column with an empty equation. The column itself must not be null.
    static cppstring Equation(const GColumn* pColumn)
    {
        const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
        return pSource != nullptr ? pSource->GetEquation() : cppstring(L"none");
    }
    // Counts over the whole data world, so a column made in the wrong data set would show up too.
    std::size_t NumColumns() const { return World()->GetColumnIDs().size(); }
};

TEST_F(VAPointSeriesLinkageTest, EquationsWeighTheInputsByTheirMasses)
{
    struct SCase
    {
        double m_fFirst;
        double m_fSecond;
        const wchar_t* m_pX;
    };
    // Masses appear in the text with six significant digits, so 1/3 becomes 0.333333 and 1e7
    // becomes 1e+07. The same rounded text stands above and below the division, which keeps the
    // weights adding up to one.
    const SCase cases[] = {
        {1, 1, L"(\"X\" * 1 + \"X 2\" * 1) / (1 + 1)"},
        {2, 0.5, L"(\"X\" * 2 + \"X 2\" * 0.5) / (2 + 0.5)"},
        {1.0 / 3, 1e7, L"(\"X\" * 0.333333 + \"X 2\" * 1e+07) / (0.333333 + 1e+07)"},
    };
    for (const SCase& c : cases)
    {
        // This linkage is on no list and has no result columns; BuildEq needs only the inputs and
        // the names of their columns.
        VAPointSeriesLinkage linkage(m_pAnalysis);
        linkage.AddInputSeries(Pair(0), c.m_fFirst);
        linkage.AddInputSeries(Pair(1), c.m_fSecond);
        EXPECT_EQ(linkage.BuildEq(VAPointSeriesLinkage::kComponentX), c.m_pX);
    }
    VAPointSeriesLinkage linkage(m_pAnalysis);
    linkage.AddInputSeries(Pair(0), 1);
    linkage.AddInputSeries(Pair(1), 3);
    EXPECT_EQ(linkage.BuildEq(VAPointSeriesLinkage::kComponentY), L"(\"Y\" * 1 + \"Y 2\" * 3) / (1 + 3)");
    // A component that is neither X nor Y gives an empty equation, as does a linkage type without
    // a formula.
    EXPECT_EQ(linkage.BuildEq(static_cast<VAPointSeriesLinkage::ComponentType>(2)), L"");
    linkage.m_eType = kVALinkageOther;
    EXPECT_EQ(linkage.BuildEq(VAPointSeriesLinkage::kComponentX), L"");
    EXPECT_EQ(VAPointSeriesLinkage::DescriptionForType(kVALinkageCenterOfMass), L"Center of Mass");
    EXPECT_EQ(VAPointSeriesLinkage::DescriptionForType(kVALinkageOther), L"Not Implemented");
    // Descriptions are matched by exact case, and text that matches none falls back to the other
    // type.
    EXPECT_EQ(VAPointSeriesLinkage::TypeForDescription(L"center of mass"), kVALinkageOther);
}

TEST_F(VAPointSeriesLinkageTest, ResultColumnsAreNamedAndFollowThePoints)
{
    const std::size_t nBefore = NumColumns();
    VAPointSeriesLinkage* pLinkage = Linkage({{0, 3}, {1, 1}}, L"COM");
    const auto [nX, nY] = pLinkage->UpdateOrCreateResultSeries();
    // Two position columns and a velocity for each of them.
    EXPECT_EQ(NumColumns(), nBefore + 4);
    const GColumn* pX = Col(nX);
    ASSERT_NE(pX, nullptr);
    EXPECT_EQ(pX->GetName(), L"COM X");
    EXPECT_EQ(Col(nY)->GetName(), L"COM Y");
    EXPECT_EQ(pLinkage->ResultDerivativeXColumn()->GetName(), L"COM X Velocity");
    EXPECT_EQ(pLinkage->ResultDerivativeYColumn()->GetShortName(), L"vCOM Y");
    EXPECT_EQ(pX->m_sUnits, L"m");
    // The velocity equation refers to its position column by name, not by ID, so a rename of the
    // position column has to reach this text as well.
    EXPECT_EQ(Equation(pLinkage->ResultDerivativeXColumn()), L"derivative(\"COM X\", \"Time\")");
    EXPECT_EQ(pLinkage->ResultDerivativeXColumn()->m_Color, pX->m_Color);
    // Drawn and queried like a series of the shared data set.
    const std::vector<VAPointSeries> vDrawn = m_pAnalysis->GetPointSeriesForDrawing();
    // The three tracked series come first, which puts the linkage's series at index 3. It borrows
    // the time column of its inputs.
    ASSERT_EQ(vDrawn.size(), 4u);
    EXPECT_EQ(vDrawn[3].m_nXColumnID, nX);
    EXPECT_EQ(vDrawn[3].m_nBaseColumnID, Series(0).m_nBaseColumnID);
    // Mass-weighted at 1 s; no value at 2 s, where the second series has no point.
    m_pAnalysis->FillVAPointsForFrameForPlottablePointSeries(0, 10, 3);
    ASSERT_EQ(m_pAnalysis->GetNumPointLists(), 1u);
    // Row 1 is left out although the first series has a point there, because a weighted mean needs
    // a value from both inputs.
    EXPECT_EQ(m_pAnalysis->GetPointListAtIndex(0).m_vRows, std::vector<uint64_t>{0});
    // (3 * 2 + 1 * 4) / 4 is 2.5 for X, and (3 * 4 + 1 * 10) / 4 is 5.5 for Y. The unequal masses
    // would expose swapped weights.
    EXPECT_DOUBLE_EQ(Cell(nX, 0), (3 * 2 + 1 * 4) / 4.0);
    EXPECT_DOUBLE_EQ(Cell(nY, 0), (3 * 4 + 1 * 10) / 4.0);
    EXPECT_TRUE(std::isnan(Cell(nX, 1)));
}

TEST_F(VAPointSeriesLinkageTest, ATakenNameGivesAllFourColumnsTheDataSetsSuffix)
{
    GDataSet* pSet = World()->GetDataSet(Series(0).m_nDataSetID);
    // Only the Y name is taken. X would be free, yet it gets the suffix too, so that the four
    // columns stay recognizable as one group.
    pSet->AddNewColumn(L"COM Y");
    VAPointSeriesLinkage* pLinkage = Linkage({{0, 1}, {1, 1}}, L"COM");
    pLinkage->m_sShortName = L"C";
    pLinkage->UpdateOrCreateResultSeries();
    EXPECT_EQ(pLinkage->ResultXColumn()->GetName(), L"COM X 2");
    EXPECT_EQ(pLinkage->ResultYColumn()->GetName(), L"COM Y 2");
    EXPECT_EQ(pLinkage->ResultXColumn()->GetShortName(), L"C X 2");
    // The suffix stands before the word Velocity because the velocity's name is built from the
    // finished name of the position column.
    EXPECT_EQ(pLinkage->ResultDerivativeYColumn()->GetName(), L"COM Y 2 Velocity");
    EXPECT_EQ(pLinkage->ResultDerivativeYColumn()->GetShortName(), L"vC Y 2");
    // Updating again keeps the linkage's own names: they do not count as taken.
    pLinkage->UpdateOrCreateResultSeries();
    EXPECT_EQ(pLinkage->ResultXColumn()->GetName(), L"COM X 2");
}

TEST_F(VAPointSeriesLinkageTest, AnEditRewritesTheColumnsAndMakesNoNewOnes)
{
    VAPointSeriesLinkage* pLinkage = Linkage({{0, 1}, {1, 1}}, L"COM");
    const auto [nX, nY] = pLinkage->UpdateOrCreateResultSeries();
    const std::size_t nColumns = NumColumns();
    // Clearing the inputs leaves the result IDs in place. The next update finds its columns
    // through them and rewrites those instead of adding four more.
    pLinkage->ClearAllInputSeries();
    pLinkage->AddInputSeries(Pair(1), 2.0);
    pLinkage->AddInputSeries(Pair(2), 2.0);
    pLinkage->m_sName = L"Pair";
    m_pAnalysis->m_sScaleUnits = L"cm";
    EXPECT_EQ(pLinkage->UpdateOrCreateResultSeries(), std::make_pair(nX, nY));
    EXPECT_EQ(NumColumns(), nColumns);
    EXPECT_EQ(Equation(Col(nX)), L"(\"X 2\" * 2 + \"X 3\" * 2) / (2 + 2)");
    EXPECT_EQ(Col(nX)->GetName(), L"Pair X");
    EXPECT_EQ(Col(nY)->m_sUnits, L"cm");
    // The velocity follows the renamed column.
    EXPECT_EQ(Equation(pLinkage->ResultDerivativeXColumn()), L"derivative(\"Pair X\", \"Time\")");
    std::vector<double> vMass;
    // The vector receives the coefficients stored for the pair. A caller that only wants the yes
    // or no passes null, as the check for the removed first series does.
    EXPECT_TRUE(pLinkage->ContainsInputSeries(Pair(2), &vMass));
    EXPECT_EQ(vMass, std::vector<double>{2.0});
    EXPECT_FALSE(pLinkage->ContainsInputSeries(Pair(0), nullptr));
}

TEST_F(VAPointSeriesLinkageTest, ALinkageLeftWithOneInputLosesItsResults)
{
    VAPointSeriesLinkage* pLinkage = Linkage({{0, 1}, {1, 1}}, L"COM");
    pLinkage->UpdateOrCreateResultSeries();
    // The IDs are copied first, since the linkage sets its own fields to 0 when it loses its
    // results.
    const std::vector<uint64_t> vResults{pLinkage->m_nResultXColumnID, pLinkage->m_nResultYColumnID,
                                         pLinkage->m_nResultDerivativeXColumnID,
                                         pLinkage->m_nResultDerivativeYColumnID};
    GDataSet* pSet = World()->GetDataSet(Series(0).m_nDataSetID);
    // Without its Y column the second pair is no longer a usable input and is removed, which
    // leaves one input where a linkage needs two. The deletion alone brings this about: the checks
    // below run before anything verifies the analysis.
    pSet->DeleteDataObject(L"Y 2");
    EXPECT_FALSE(pLinkage->IsValid());
    EXPECT_EQ(pLinkage->m_vInputs.size(), 1u);
    EXPECT_EQ(pLinkage->m_nResultXColumnID, 0u);
    EXPECT_EQ(pLinkage->m_nResultDerivativeYColumnID, 0u);
    // Resetting the IDs is not enough; the columns themselves must be gone from the data world,
    // while the remaining input's columns stay.
    for (uint64_t nID : vResults)
        EXPECT_EQ(Col(nID), nullptr);
    EXPECT_NE(Col(Series(0).m_nXColumnID), nullptr);
    // The analysis drops it when it verifies.
    m_pAnalysis->VerifyVAColumns();
    EXPECT_TRUE(m_pAnalysis->m_vLinkages.empty());
}

// Result columns that are not the linkage's own are left exactly as they are, whether its inputs still
// name columns or not; the linkage itself is dropped with a trace when the analysis verifies.
TEST_F(VAPointSeriesLinkageTest, ResultsThatAreNotItsOwnAreLeftAloneAndTheLinkageDropped)
{
    GDataSet* pOther = World()->AddNewDataSet(L"Other");
    GColumn* pA = pOther->AddNewColumn(L"A");
    pA->AddValueCell(3.0);
    // These are calculated columns, just as real results are, so being calculated cannot be what
    // makes a column the linkage's own.
    const uint64_t vOtherCalc[4] = {pOther->AddNewCalcColumn(L"B", L"B", L"", L"\"A\" * 2")->GetID(),
                                    pOther->AddNewCalcColumn(L"C", L"C", L"", L"\"A\" + 1")->GetID(),
                                    pOther->AddNewCalcColumn(L"D", L"D", L"", L"\"A\" - 1")->GetID(),
                                    pOther->AddNewCalcColumn(L"E", L"E", L"", L"\"A\" / 2")->GetID()};
    GDataSet* pOwnSet = World()->GetDataSet(Series(0).m_nDataSetID);
    const uint64_t nXVelocity = pOwnSet->GetColumn(cppstring(L"X Velocity"))->GetID();
    const uint64_t nYVelocity = pOwnSet->GetColumn(cppstring(L"Y Velocity"))->GetID();
    // A calculated column in the very data set where results are put, but made by hand. Named as
    // both X and Y below, it must survive as well.
    const uint64_t nHandMade = pOwnSet->AddNewCalcColumn(L"Mine", L"M", L"", L"\"X\" * 2")->GetID();
    VAPointSeriesLinkage* pValid = Linkage({{0, 1}, {1, 1}}, L"COM");
    // Has to run before the cases are built, because one of them copies this linkage's result IDs.
    // It is also the linkage that must outlive each case.
    pValid->UpdateOrCreateResultSeries();
    struct SCase
    {
        const char* m_pName;
        std::array<uint64_t, 4> m_aResults;
    };
    // The four IDs stand for X, Y, X velocity and Y velocity in that order; 0 means no column.
    const SCase cases[] = {
        {"another data set's calculated columns",
         {vOtherCalc[0], vOtherCalc[1], vOtherCalc[2], vOtherCalc[3]}},
        {"another data set's plain column", {pA->GetID(), 0, 0, 0}},
        {"another data set itself", {pOther->GetID(), 0, 0, 0}},
        {"the series' position and time columns",
         {Series(0).m_nXColumnID, Series(0).m_nYColumnID, Series(0).m_nBaseColumnID, Series(1).m_nXColumnID}},
        {"the series' velocity columns", {0, 0, nXVelocity, nYVelocity}},
        {"another linkage's results",
         {pValid->m_nResultXColumnID, pValid->m_nResultYColumnID, pValid->m_nResultDerivativeXColumnID,
          pValid->m_nResultDerivativeYColumnID}},
        {"one column named twice", {nHandMade, nHandMade, 0, 0}},
    };
    // Every object there is, with its name and cells, and each column's equation.
    auto Snapshot = [&]
    {
        // Cells are compared as text because empty ones are NaN, and a NaN is not equal to itself
        // as a number. With IDs, names and equations in the text, a deletion, a rename or a
        // rewritten formula changes the snapshot too.
        std::vector<std::wstring> vObjects;
        for (uint64_t nSetID : World()->GetDataSetIDs())
        {
            GDataSet* pSet = World()->GetDataSet(nSetID);
            vObjects.push_back(pSet->GetName());
            for (uint64_t nID : pSet->GetColumnIDs(true))
            {
                const GColumn* pColumn = Col(nID);
                std::wstring sCells;
                for (double f : Cells(nID))
                    sCells += std::to_wstring(f) + L" ";
                vObjects.push_back(std::to_wstring(nID) + L" " + pColumn->GetName() + L" " +
                                   Equation(pColumn) + L" " + sCells);
            }
        }
        return vObjects;
    };
    for (const bool bInputsExist : {false, true})
    {
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.m_pName) + (bInputsExist ? ", inputs kept" : ", inputs gone"));
            auto* pDamaged = new VAPointSeriesLinkage(m_pAnalysis);
            pDamaged->m_sName = L"Damaged";
            if (bInputsExist)
            {
                pDamaged->AddInputSeries(Pair(1), 1.0);
                pDamaged->AddInputSeries(Pair(2), 1.0);
            }
            else
            {
                // IDs that name no column, so these inputs cannot be resolved while the result IDs
                // still point at real objects.
                pDamaged->AddInputSeries(StdIDXYPair{999901, 999902}, 1.0);
                pDamaged->AddInputSeries(StdIDXYPair{999903, 999904}, 1.0);
            }
            // The IDs are set directly, without UpdateOrCreateResultSeries, so the linkage claims
            // columns it never made.
            pDamaged->m_nResultXColumnID = c.m_aResults[0];
            pDamaged->m_nResultYColumnID = c.m_aResults[1];
            pDamaged->m_nResultDerivativeXColumnID = c.m_aResults[2];
            pDamaged->m_nResultDerivativeYColumnID = c.m_aResults[3];
            m_pAnalysis->m_vLinkages.push_back(pDamaged);
            const std::vector<std::wstring> vBefore = Snapshot();
            // A new capture for each case keeps the count of one from including traces of earlier
            // cases.
            StTraceCapture traces;
            // What a change of units and the first click after opening run.
            m_pAnalysis->AdjustVAColumnScaleUnits();
            // The unit change comes first, while the damaged linkage is still listed and could
            // touch the foreign columns. Verifying then drops it, so the next case starts with
            // only the valid linkage on the list.
            m_pAnalysis->VerifyVAColumns();
            EXPECT_EQ(Snapshot(), vBefore);
            EXPECT_EQ(m_pAnalysis->m_vLinkages, std::vector<VAPointSeriesLinkage*>{pValid});
            EXPECT_EQ(traces.Count(L"not its own"), 1u);
        }
    }
    // Read or pasted, it is dropped before anything runs.
    auto* pRead = new VAPointSeriesLinkage(m_pAnalysis);
    // One foreign ID in a single slot is enough, even with no inputs at all.
    pRead->m_nResultYColumnID = vOtherCalc[0];
    m_pAnalysis->m_vLinkages.push_back(pRead);
    StTraceCapture traces;
    // Neither the unit change nor the verification runs here; checking the movie's IDs has to drop
    // the linkage by itself.
    m_pMovie->ValidateObjectIDs();
    EXPECT_EQ(m_pAnalysis->m_vLinkages, std::vector<VAPointSeriesLinkage*>{pValid});
    EXPECT_EQ(traces.Count(L"not its own"), 1u);
}

TEST_F(VAPointSeriesLinkageTest, ContentIsWrittenAndReadBack)
{
    // The middle series is skipped, so the pairs must come back by ID and not by position. The
    // ampersand in the name tests that special characters survive the markup.
    VAPointSeriesLinkage* pLinkage = Linkage({{0, 2}, {2, 0.25}}, L"Two & more");
    pLinkage->m_nNumPlaces = 2;
    pLinkage->m_sMassUnits = L"g";
    pLinkage->UpdateOrCreateResultSeries();
    std::wostringstream out;
    // The linkage writes only its content, so the enclosing tags are written here, and the reader
    // takes the start tag before ReadFromFile is called.
    GFileIO::WriteStartTag(&out, kTagVALinkage, true);
    pLinkage->WriteToVODEStream(&out);
    GFileIO::WriteEndTag(&out, kTagVALinkage, true);
    EXPECT_NE(out.str().find(L"<VALinkageType>Center of Mass</VALinkageType>"), std::wstring::npos);
    EXPECT_NE(out.str().find(L"<VALinkageInputSeriesCoefficients>1 0.25 </VALinkageInputSeriesCoefficients>"),
              std::wstring::npos);
    std::wistringstream in(out.str());
    GFileIO reader(&in, 0, L"");
    ASSERT_EQ(reader.GetNextTag(), kTagVALinkage);
    VAPointSeriesLinkage read(m_pAnalysis);
    read.ReadFromFile(reader);
    EXPECT_EQ(read.m_sName, L"Two & more");
    EXPECT_EQ(read.m_sMassUnits, L"g");
    EXPECT_EQ(read.m_nNumPlaces, 2u);
    EXPECT_EQ(read.m_nResultYColumnID, pLinkage->m_nResultYColumnID);
    EXPECT_EQ(read.m_nResultDerivativeXColumnID, pLinkage->m_nResultDerivativeXColumnID);
    ASSERT_EQ(read.m_vInputs.size(), 2u);
    EXPECT_EQ(read.m_vInputs[1].m_Pair, Pair(2));
    // One mass comes back as one coefficient; the 1 written ahead of 0.25 in the text above is not
    // read as a mass.
    EXPECT_EQ(read.m_vInputs[0].m_vCoefficients, std::vector<double>{2});
    // Equal equations show that IDs and masses both survived, since the text is built from the
    // names found through the IDs.
    EXPECT_EQ(read.BuildEq(VAPointSeriesLinkage::kComponentX),
              pLinkage->BuildEq(VAPointSeriesLinkage::kComponentX));
}

TEST_F(VAPointSeriesLinkageTest, RenumberingReachesInputsAndResults)
{
    VAPointSeriesLinkage linkage(m_pAnalysis);
    // The two pairs mirror each other, so ID 3 occurs once as X and once as Y, and a renumbering
    // that reached only one half would fail.
    linkage.AddInputSeries(StdIDXYPair{3, 4}, 1);
    linkage.AddInputSeries(StdIDXYPair{4, 3}, 1);
    linkage.m_nResultXColumnID = 3;
    linkage.m_nResultDerivativeYColumnID = 4;
    // Every 3 becomes 30, in the inputs and in the results, while each 4 stays as it is.
    linkage.RenumberID(3, 30);
    EXPECT_EQ(linkage.m_vInputs[0].m_Pair, (StdIDXYPair{30, 4}));
    EXPECT_EQ(linkage.m_vInputs[1].m_Pair, (StdIDXYPair{4, 30}));
    EXPECT_EQ(linkage.m_nResultXColumnID, 30u);
    EXPECT_EQ(linkage.m_nResultDerivativeYColumnID, 4u);
}
} // namespace
