/*
 * Runs calculated columns through their life: computing cells, passing on changes and live values,
 * following renames, parameter edits, deletions and new IDs, and preparing equation text for the
 * parser. Most tests fill input columns with Values, create the output with Calc, then either
 * message the source directly or broadcast from an input, and look at the output's cells, the
 * recorded notices or the equation. Deletions are checked after the pending messages have been
 * delivered. The preprocessing tests at the end call static functions on text, where column IDs
 * matter and cells do not.
 */
#include "Formula/CalcColumnTestSupport.h"

#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Objects/SMathConstant.h"
#include "Objects/SMathConstantUse.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/HostileEquations.h"

#include <map>

namespace
{
// Stands for an empty cell, both in the input lists and in the expected ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SWholeCase
{
    const char* m_pEquation;
    // In row order, with kNaN where the result has an empty cell. The list may be shorter than the
    // inputs: mean gives one value and collapse gives three from four rows.
    std::vector<double> m_vExpected;
};

class CalcColumnWholeTest : public CalcColumnTest, public ::testing::WithParamInterface<SWholeCase>
{
};

// X = 1, 2, (empty), 4 and Y = 0, 0.5, 1, 1.5; the parameter k is 3.
TEST_P(CalcColumnWholeTest, TheColumnHoldsTheEquationsValues)
{
    Values(m_pRun, L"X", {1, 2, kNaN, 4});
    Values(m_pRun, L"Y", {0, 0.5, 1, 1.5});
    AddConstant(L"k", 3);
    const GColumn* pCalc = Calc(m_pRun, L"Calc", Wide(GetParam().m_pEquation));
    ExpectCells(Cells(pCalc), GetParam().m_vExpected);
}

// The mean skips the empty row: (1+2+4)/3. The integral adds trapezoids: 0.25 between X=1 and X=2,
// then, across the empty row, (0.5+1.5)/2*(4-2)=2, which makes 2.25 in the last row.
INSTANTIATE_TEST_SUITE_P(
    Equations, CalcColumnWholeTest,
    ::testing::Values(SWholeCase{"2*\"X\"", {2, 4, kNaN, 8}},
                      SWholeCase{"2*\"X\"^2+sin(\"Y\")",
                                 {2 + std::sin(0), 8 + std::sin(0.5), kNaN, 32 + std::sin(1.5)}},
                      SWholeCase{"k*\"Run 1|X\"", {3, 6, kNaN, 12}},
                      // A single number is one cell, whatever the inputs' rows.
                      SWholeCase{"mean(\"X\")", {7.0 / 3.0}},
                      SWholeCase{"integral(\"Y\", \"X\")", {0, 0.25, kNaN, 2.25}},
                      SWholeCase{"collapse(\"X\")", {1, 2, 4}}, SWholeCase{"max(\"X\", #NAN)", {4}}));

TEST_F(CalcColumnTest, AShorterResultRemovesTheSurplusAndAnUnparsedEquationKeepsTheCells)
{
    Values(m_pRun, L"X", {1, 2, kNaN, 4});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"\"X\"");
    GCalcColumnSource* pSource = SourceOf(pCalc);
    // Collapsing drops the empty third row, so the fourth cell of the earlier result has to go,
    // not linger behind the three new ones.
    pSource->SetEquation(L"collapse(\"X\")");
    pSource->Message(GMsg::kGenerateData, nullptr);
    ExpectCells(Cells(pCalc), {1, 2, 4});
    // The open parenthesis is not closed, so there is no new result and the three cells from the
    // previous equation must survive.
    pSource->SetEquation(L"2*(\"X\"");
    pSource->Message(GMsg::kGenerateData, nullptr);
    ExpectCells(Cells(pCalc), {1, 2, 4});
}

// Equations far deeper than the parser's limit leave the column without cells; the deepest and longest
// allowed compute.
TEST_F(CalcColumnTest, OverDeepEquationsLeaveTheColumnEmpty)
{
    Values(m_pRun, L"X", {1, 2});
    for (const SHostileEquation& hostile : HostileEquations("\"X\"", "2"))
    {
        const cppstring sEquation = Wide(hostile.sText);
        GColumn* pCalc = Calc(m_pRun, Wide(hostile.pName), sEquation);
        SourceOf(pCalc)->Message(GMsg::kGenerateData, nullptr);
        // A refused equation is still kept word for word, so the user's text is not lost along
        // with the cells.
        EXPECT_EQ(SourceOf(pCalc)->GetEquation(), sEquation) << hostile.pName;
        EXPECT_EQ(pCalc->GetNumCells(), 0u) << hostile.pName;
    }
    // The deepest nesting the parser's stacks hold, and the longest flat sum.
    GColumn* pDeepest = Calc(m_pRun, L"Deepest", cppstring(GParser::kMaxStackEntries - 2, L'-') + L"\"X\"");
    // The leading minus signs must cancel out for the cells to equal X, so this expectation relies
    // on kMaxStackEntries - 2 being even.
    ExpectCells(Cells(pDeepest), {1, 2});
    cppstring sLongest = L"\"X\"";
    // The first term is already in the string, so counting from 1 gives kMaxTreeDepth terms in
    // all, and each cell is X times that number.
    for (std::size_t i = 1; i < GParser::kMaxTreeDepth; ++i)
        sLongest += L"+\"X\"";
    GColumn* pLongest = Calc(m_pRun, L"Longest", sLongest);
    ExpectCells(Cells(pLongest), {1.0 * GParser::kMaxTreeDepth, 2.0 * GParser::kMaxTreeDepth});
}

struct SRangeCase
{
    const char* m_pEquation;
    int32_t m_nSmoothingPoints;
    // First and last row of the expected notice, both inclusive. Both are kAll when the change
    // cannot be narrowed to some rows.
    uint64_t m_nFirst;
    uint64_t m_nLast;
    // Compared with the notice's m_bRangeOnly. The smoothing case names rows 3 to 9 and still
    // expects false here.
    bool m_bExact;
    // Cells in the output after the update, which shows that the rest of the column is neither
    // lost nor extended.
    uint64_t m_nCells;
};

class CalcColumnRangeTest : public CalcColumnTest, public ::testing::WithParamInterface<SRangeCase>
{
};

// The largest 64-bit value, used as first and last row of a notice that is not limited to a range.
constexpr uint64_t kAll = ~uint64_t(0);

// Row 6 of twelve changes; the notice to the output's listeners is as wide as the equation reaches.
TEST_P(CalcColumnRangeTest, TheNoticeCoversTheRowsTheChangeReaches)
{
    GColumn* pX = Values(m_pRun, L"X", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    Document()->SetNumSmoothingPoints(GetParam().m_nSmoothingPoints);
    GColumn* pCalc = Calc(m_pRun, L"Calc", Wide(GetParam().m_pEquation));
    // Attached once the column has been calculated, so the single notice expected below comes from
    // the change to row 6.
    StColumnRecorder recorder(pCalc);
    pX->SetCellValue(6, 60);
    // Names X and rows 6 to 6, with the range-only flag set: the smallest change an input can
    // report.
    SColumnDataChange change{pX->GetID(), 6, 6, true};
    pX->Broadcast(GMsg::kColumnRangeChanged, &change);
    // An ASSERT, because the next line takes the first element.
    ASSERT_EQ(recorder.m_vNotices.size(), 1u);
    const SColumnDataChange& notice = recorder.m_vNotices[0];
    EXPECT_EQ(notice.m_nColumnID, pCalc->GetID());
    EXPECT_EQ(notice.m_nFirstRow, GetParam().m_nFirst);
    EXPECT_EQ(notice.m_nLastRow, GetParam().m_nLast);
    EXPECT_EQ(notice.m_bRangeOnly, GetParam().m_bExact);
    EXPECT_EQ(pCalc->GetNumCells(), GetParam().m_nCells);
}

// A row-wise equation passes row 6 on as it is. Smoothing over 5 points widens it to 6-3=3 and
// 6+3=9. Subtracting the mean touches all rows, since one changed value moves the mean. The mean
// alone has a single cell, so its notice names row 0.
INSTANTIATE_TEST_SUITE_P(Equations, CalcColumnRangeTest,
                         ::testing::Values(SRangeCase{"2*\"X\"", 7, 6, 6, true, 12},
                                           SRangeCase{"smoothAve(\"X\")", 5, 3, 9, false, 12},
                                           SRangeCase{"\"X\"-mean(\"X\")", 7, kAll, kAll, false, 12},
                                           SRangeCase{"mean(\"X\")", 7, 0, 0, true, 1}));

TEST_F(CalcColumnTest, ALiveValueIsComputedFromTheInputsLiveValues)
{
    GColumn* pX = Values(m_pRun, L"X", {1});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"2*\"X\"+1");
    StColumnRecorder recorder(pCalc);
    // The stored cell is 1, which would give 3. The expected 2*5+1=11 shows that the live value is
    // read instead.
    pX->SetLiveDataValue(5);
    SChannelReadout readout;
    readout.m_fValue = 5;
    readout.m_nChannel = 3;
    readout.m_nColumnID = pX->GetID();
    pX->Broadcast(GMsg::kLiveValueChanged, &readout);
    ASSERT_EQ(recorder.m_vLive.size(), 1u);
    EXPECT_EQ(recorder.m_vLive[0].m_fValue, 11);
    EXPECT_EQ(recorder.m_vLive[0].m_nChannel, 3);
    // The channel is passed through from the input's readout, but the column ID is replaced by
    // that of the output.
    EXPECT_EQ(recorder.m_vLive[0].m_nColumnID, pCalc->GetID());
    EXPECT_EQ(pCalc->m_fLiveValue, 11);
}

TEST_F(CalcColumnTest, AMissingInputChangesNothingAndLeavesTheOutputBroadcasting)
{
    GColumn* pX = Values(m_pRun, L"X", {1, 2});
    GColumn* pY = Values(m_pRun, L"Y", {1, 1});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"\"X\"+\"Y\"");
    // Gone without a word, as from a damaged document.
    pY->m_nBroadcastEnabled = 0;
    // With its broadcasting off, Y goes unheard. A deletion that is heard would take the
    // calculated column with it, and there would be nothing left to check.
    GStdObject::DeleteObject(m_pRun, pY->GetID());
    pX->SetCellValue(0, 10);
    pX->Broadcast(GMsg::kColumnCellsChanged, pX);
    SChannelReadout readout;
    readout.m_nColumnID = pX->GetID();
    pX->Broadcast(GMsg::kLiveValueChanged, &readout);
    // The sums from before, 1+1 and 2+1, although X now starts with 10: with an input gone, no row
    // is computed anew.
    ExpectCells(Cells(pCalc), {2, 3});
    // Giving up on the update must not leave the output muted, or its own listeners would hear
    // nothing from then on.
    EXPECT_EQ(pCalc->m_nBroadcastEnabled, 1);
}

TEST_F(CalcColumnTest, ARenameRewritesOnlyTheReferencesToTheRenamedColumn)
{
    GColumn* pTemp = Values(m_pRun, L"Temp", {1, 2});
    GDataSet* pOther = AddDataSet(L"Run 2");
    Values(pOther, L"P", {10, 20});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"\"Temp\"*2+\"Run 1|Temp\"+\"Run 2|P\"");
    // A reference that no longer names its column, its data set renamed unheard.
    pOther->m_nBroadcastEnabled = 0;
    // The rename happens while broadcasting is off, so the equation still says "Run 2" when Temp
    // is renamed, and that reference resolves to no column.
    pOther->SetName(L"Run 3");
    pOther->m_nBroadcastEnabled = 1;
    pTemp->SetName(L"T1", true);
    // Both spellings of the renamed column change, the plain one and the one with the data set's
    // name, and the qualified one keeps its prefix. The dead reference stays as typed.
    EXPECT_EQ(SourceOf(pCalc)->GetEquation(), L"\"T1\"*2+\"Run 1|T1\"+\"Run 2|P\"");
}

TEST_F(CalcColumnTest, ARenameRewritesTheResolvedReferencesBesideOneThatNamesNoColumn)
{
    GColumn* pX = Values(m_pRun, L"X", {1, 2});
    // The factor 0 keeps Ghost out of the result, so once it exists the cells are simply 2*X.
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"\"X\"*2+0*\"Ghost\"");
    pX->SetName(L"Y", true);
    EXPECT_EQ(SourceOf(pCalc)->GetEquation(), L"\"Y\"*2+0*\"Ghost\"");
    // The second rename shows that X is still tracked as an input after the first rewrite.
    pX->SetName(L"Z", true);
    EXPECT_EQ(SourceOf(pCalc)->GetEquation(), L"\"Z\"*2+0*\"Ghost\"");
    // Once the other name is a column, the equation computes.
    Values(m_pRun, L"Ghost", {5, 5});
    SourceOf(pCalc)->Message(GMsg::kGenerateData, nullptr);
    ExpectCells(Cells(pCalc), {2, 4});
}

TEST_F(CalcColumnTest, ReferencesWithADataSetNameFollowTheDataSetsNewName)
{
    Values(m_pRun, L"X", {1, 2});
    GDataSet* pOther = AddDataSet(L"Run 2");
    Values(pOther, L"P", {10, 20});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"\"X\"+\"Run 2|P\"");
    pOther->SetName(L"Run 3");
    // Just the qualified reference carries the data set's name, so plain "X" stays. The cells 1+10
    // and 2+20 show that the new text still finds its columns.
    EXPECT_EQ(SourceOf(pCalc)->GetEquation(), L"\"X\"+\"Run 3|P\"");
    ExpectCells(Cells(pCalc), {11, 22});
}

TEST_F(CalcColumnTest, AParameterGivenAnotherNameIsReplacedByTheUsersChoiceOrTheColumnGoes)
{
    Values(m_pRun, L"X", {1, 2});
    AddConstant(L"a", 2);
    AddConstant(L"b", 5);
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"a*\"X\"+b");
    GCalcColumnSource* pSource = SourceOf(pCalc);
    // A copy of the list as it was before the edit; the message hands it to the source, which
    // compares it with the document's present list.
    std::vector<SMathConstant> vOld = Document()->m_vMathConstants;
    // The constants dialog renamed b to c and put it first.
    SMathConstant c = vOld[1];
    c.m_sName = L"c";
    c.m_fValue = 7;
    // With c in front, a has moved from the first place to the second. Matching by position would
    // mistake a for a changed parameter; matching by name finds b alone missing.
    Document()->m_vMathConstants = {c, vOld[0]};
    std::vector<cppstring> vOffered;
    // Plays the user: records the names on offer, picks the first one and returns 1 to accept.
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request)
        {
            auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
            vOffered = pOptions->m_vNames;
            pOptions->m_vSelectedIndices = {0};
            return 1L;
        });
    pSource->Message(GMsg::kMathConstantsChanged, &vOld);
    EXPECT_EQ(vOffered, (std::vector<cppstring>{L"c", L"a"}));
    EXPECT_EQ(pSource->GetEquation(), L"a*\"X\"+c");
    // With a=2 and c=7 the rows are 2*1+7 and 2*2+7, so the column has been recomputed with the
    // new parameter as well as rewritten.
    ExpectCells(Cells(pCalc), {9, 11});

    // Cancelled: the calculated column goes with its source.
    vOld = Document()->m_vMathConstants;
    // The old list is now c, a. Keeping its second entry removes c, which the equation uses since
    // the replacement.
    Document()->m_vMathConstants = {vOld[1]};
    GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) { return 0L; });
    // Taken before the message, because the source may be gone afterwards and its pointer must not
    // be used then.
    const uint64_t nSourceID = pSource->GetID();
    pSource->Message(GMsg::kMathConstantsChanged, &vOld);
    // The handler is set by a static call and is not tied to this test, so it is cleared for the
    // tests that follow.
    GDialogResponder::SetModalDialogHandler(nullptr);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_pRun->GetColumn(L"Calc"), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSourceID), nullptr);
}

TEST_F(CalcColumnTest, TheUsedFlagIsOnlyEverSet)
{
    Values(m_pRun, L"X", {1});
    AddConstant(L"a", 2);
    AddConstant(L"b", 5);
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"a*\"X\"");
    // The equation does not use b, yet the flag arrives as true and must stay so: a source that
    // has no use for a parameter may not wipe out an earlier yes.
    SMathConstantUse use{L"b", true};
    SourceOf(pCalc)->Message(GMsg::kIsMathConstantUsed, &use);
    EXPECT_TRUE(use.m_bUsed);
    use = {L"b", false};
    SourceOf(pCalc)->Message(GMsg::kIsMathConstantUsed, &use);
    EXPECT_FALSE(use.m_bUsed);
    use = {L"a", false};
    SourceOf(pCalc)->Message(GMsg::kIsMathConstantUsed, &use);
    EXPECT_TRUE(use.m_bUsed);
}

TEST_F(CalcColumnTest, DeletingAnInputDeletesTheCalculatedColumnAndOtherColumnsDoNot)
{
    GColumn* pX = Values(m_pRun, L"X", {1});
    GColumn* pOther = Values(m_pRun, L"Other", {1});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"2*\"X\"");
    const uint64_t nSourceID = SourceOf(pCalc)->GetID();
    // Deleting a column the equation does not name is the control: the calculated column must
    // outlast it and its messages.
    GStdObject::DeleteObject(m_pRun, pOther->GetID());
    GMessenger::DeliverAllPendingMessages();
    ASSERT_NE(m_pRun->GetColumn(L"Calc"), nullptr);
    GStdObject::DeleteObject(m_pRun, pX->GetID());
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_pRun->GetColumn(L"Calc"), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSourceID), nullptr);
}

// B smooths A, and A is then pointed at B, so counting follows A to B and back to A. The count
// must stop there and keep the 7 points that the smoothing needs, whichever of the two is asked.
TEST_F(CalcColumnTest, ACircleOfCalculatedColumnsEndsTheDependentPointsCount)
{
    Values(m_pRun, L"X", {1});
    GColumn* pA = Calc(m_pRun, L"A", L"\"X\"");
    GColumn* pB = Calc(m_pRun, L"B", L"smoothAve(\"A\")");
    // As a damaged or pasted document may hold it.
    SourceOf(pA)->SetEquation(L"\"B\"");
    SourceOf(pA)->InitSource();
    EXPECT_EQ(SourceOf(pA)->GetNumDependentPoints(), 7u);
    EXPECT_EQ(pB->GetNumDependentPoints(), 7u);
}

// 0 points stands for dependence on whole columns. Twice works row by row, but its input Centred
// subtracts a mean, so any changed X can alter all its rows and the 0 must carry over.
TEST_F(CalcColumnTest, APointWiseEquationOverAWholeColumnResultDependsOnWholeColumns)
{
    Values(m_pRun, L"X", {1, 2});
    Calc(m_pRun, L"Centred", L"\"X\"-mean(\"X\")");
    GColumn* pTwice = Calc(m_pRun, L"Twice", L"2*\"Centred\"");
    EXPECT_EQ(pTwice->GetNumDependentPoints(), 0u);
}

TEST_F(CalcColumnTest, RenumberedIDsFollowInTheOutputAndTheTree)
{
    GColumn* pX = Values(m_pRun, L"X", {1, 2});
    GColumn* pCalc = Calc(m_pRun, L"Calc", L"2*\"X\"");
    GCalcColumnSource* pSource = SourceOf(pCalc);
    // The pair holds the old ID, then the new one. No column really gets the new number; the
    // message goes straight to the source, and its ID lists are what is checked.
    SStdIDPair pair{pX->GetID(), 987654};
    pSource->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pSource->GetInputIDs(), std::vector<uint64_t>{987654});
    pair = {pCalc->GetID(), 987655};
    pSource->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pSource->GetOutputIDs(), std::vector<uint64_t>{987655});
}

// ---- Preprocessing

struct SPreprocessCase
{
    // The equation as a user types it, with quoted column names and commas between arguments.
    const char* m_pEquation;
    // "T", "V" and "P" stand for the tokens of the columns of those names.
    const char* m_pExpected;
};

class PreprocessTest : public CalcColumnTest, public ::testing::WithParamInterface<SPreprocessCase>
{
};

TEST_P(PreprocessTest, TheEquationBecomesParserInputForTheDataSet)
{
    // T is the primary column, P the last other one.
    const GColumn* pT = Values(m_pRun, L"T", {});
    // The columns are empty, as the conversion needs their names, IDs and order but not their
    // values.
    const GColumn* pV = Values(m_pRun, L"V", {});
    const GColumn* pP = Values(m_pRun, L"P", {});
    AddConstant(L"k", 1);
    // A parameter deliberately named like a token: k comes first in the list and becomes z0, while
    // this one becomes z1. If the output for k were scanned again, it would wrongly end up as z1.
    AddConstant(L"z0", 2);
    std::string sExpected = GetParam().m_pExpected;
    const std::map<char, uint64_t> tokens = {{'T', pT->GetID()}, {'V', pV->GetID()}, {'P', pP->GetID()}};
    // Turns a prefix and letter such as !T into !<ID of T>. Each replacement puts a digit after
    // the prefix, so the same pair is not found again and the inner loop ends.
    for (const auto& [cName, nID] : tokens)
        for (const char cPrefix : {'!', '@'})
            for (std::size_t i = sExpected.find({cPrefix, cName}); i != std::string::npos;
                 i = sExpected.find({cPrefix, cName}))
                sExpected.replace(i, 2, cPrefix + std::to_string(nID));
    EXPECT_EQ(Narrow(GCalcColumnSource::PreprocessEquation(Wide(GetParam().m_pEquation), m_pRun->GetID())),
              sExpected);
}

// A missing second argument of derivative becomes the primary column T, or the last other column P
// when T is itself the argument. Missing trailing arguments of rate are filled in as well, while
// step gets 1 and 0 with three arguments but stays as it is with two. A column written with its
// data set's name gets the prefix @ instead of !. The parameter k is replaced as a whole word, so
// k2, kx and the call k(1) are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreprocessTest,
    ::testing::Values(SPreprocessCase{"derivative(\"T\")", "derivative(!T.;!P.)"},
                      SPreprocessCase{"derivative(\"V\")", "derivative(!V.;!T.)"},
                      SPreprocessCase{"derivative(\"T\")+interpolate(\"V\", \"T\")",
                                      "derivative(!T.;!T.)+interpolate(!V.;!T.)"},
                      SPreprocessCase{"derivative()", "derivative(;!T.)"},
                      SPreprocessCase{"BlockedToBlocked(\"V\")", "BlockedToBlocked(!T.;!V.;!V.)"},
                      SPreprocessCase{"BlockedToBlocked(\"T\", \"V\")", "BlockedToBlocked(!T.;!V.;!V.)"},
                      SPreprocessCase{"PendulumPeriod(\"V\")", "PendulumPeriod(!T.;!V.)"},
                      SPreprocessCase{"rate(\"V\", \"T\", 1)", "rate(!V.;!T.;1;40;60;0;0)"},
                      SPreprocessCase{"rate(\"V\")", "rate(!V.;!T.;0;40;60;0;0)"},
                      SPreprocessCase{"step(1, 2, 3)+step(1, 2)", "step(1;2;3;1;0)+step(1;2)"},
                      SPreprocessCase{"Xderivative(\"V\")+derivative(\"V\")",
                                      "Xderivative(!V.)+derivative(!V.)"},
                      SPreprocessCase{"\"Run 1|V\"+\"Nothing\"", "@V.+\"Nothing\""},
                      SPreprocessCase{"k*2+(k)+k2+kx+k(1)", "z0*2+(z0)+k2+kx+k(1)"},
                      // Each parameter once, the longer name first, never inside a token made before.
                      SPreprocessCase{"k+z0", "z0+z1"}, SPreprocessCase{"z0*\"V\"", "z1*!V."}));

TEST_F(CalcColumnTest, ADataSetWithoutColumnsGetsTokensButNoDefaults)
{
    GDataSet* pEmpty = AddDataSet(L"Empty");
    const GColumn* pV = Values(m_pRun, L"V", {});
    AddConstant(L"k", 1);
    // The token for V has the prefix @, and k still becomes z0: parameters belong to the document,
    // so a data set without columns does not hinder them.
    EXPECT_EQ(GCalcColumnSource::PreprocessEquation(L"derivative(\"Run 1|V\", k)", pEmpty->GetID()),
              L"derivative(@" + GTextUtils::Size_tToCPPString(pV->GetID()) + L".;z0)");
}

TEST(ScanForNumArgumentsTest, CountsTheCallsOwnArgumentsAndFindsItsEnd)
{
    uint64_t n = 0;
    std::vector<std::size_t> vCommas;
    // Index 2 is just past the opening parenthesis, and 15 is the closing one. The positions list
    // begins with the start, followed by the call's own commas at 3 and 12; the comma at 8 belongs
    // to g and is skipped.
    EXPECT_EQ(GCalcColumnSource::ScanForNumArguments(L"f(a, g(b, c), d)", 2, &n, &vCommas), 15);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(vCommas, (std::vector<std::size_t>{2, 3, 12}));
    EXPECT_EQ(GCalcColumnSource::ScanForNumArguments(L"f()", 2, &n), 2);
    // Empty parentheses count as one argument, so callers cannot tell f() from f(a) by the count.
    EXPECT_EQ(n, 1u);
    // The text ends with parentheses still open, so there is no end to return and the result is
    // -1.
    EXPECT_EQ(GCalcColumnSource::ScanForNumArguments(L"f(a, (b", 2, &n), -1);
}
} // namespace
