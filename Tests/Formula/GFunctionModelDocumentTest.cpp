/*
 * Tests how fitted function models are written to and read from documents. One path saves a whole
 * document to disk, reopens it and compares every model with values recorded beforehand. The
 * others feed hand-written elements straight to ReadFromFile, or write a single model to a string
 * stream. Reading depends on state kept in the document, the creator application and file version,
 * so tests set these before they read; problems found while reading are collected in the
 * document's m_sFileParsingProblem.
 */
#include "Formula/GFunctionModel.h"

#include "App/GApplicationBrain.h"
#include "Data/DataDocumentTestSupport.h"
#include "Formula/GMathEngine.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class GFunctionModelDocumentTest : public DataDocumentTest
{
protected:
    void TearDown() override
    {
        // Some tests provoke a parsing problem on purpose, so its text is removed before the base
        // class's own teardown runs.
        Document()->m_sFileParsingProblem.clear();
        DataDocumentTest::TearDown();
    }

    // A model read from the element's children (the start tag already taken, as the data set takes it).
    std::unique_ptr<GFunctionModel> Read(const std::wstring& sChildren)
    {
        auto pModel = std::make_unique<GFunctionModel>(nullptr);
        // The closing tag is added here, so callers pass the children alone and must cut off a
        // closing tag they already have.
        std::wistringstream in(sChildren + L"</FunctionModel>\n");
        GFileIO reader(&in, 0, L"");
        pModel->ReadFromFile(reader);
        return pModel;
    }

    // Puts the function text in as it stands, without escaping, so a caller that needs a < has to
    // write &#60; itself. The arrays follow the function and its kind, the order in which a model
    // writes them.
    static std::wstring Element(const std::wstring& sFunction, int32_t nKind,
                                const std::wstring& sArray = L"")
    {
        return L"<FunctionModelString>" + sFunction + L"</FunctionModelString>\n<FunctionModelType>" +
               std::to_wstring(nKind) + L"</FunctionModelType>\n" + sArray;
    }
};

// A long user-defined equation, beyond the library's first buffers, with names beyond theirs.
std::wstring LongEquation()
{
    // Thirty terms joined by plus signs, 2329 characters in total. The index at the end keeps the
    // names apart, since their first 71 characters are the same, and the exponents cycle through
    // 0, 1 and 2.
    std::wstring sEquation;
    for (int i = 0; i < 30; ++i)
        sEquation += (i ? L"+" : L"") + std::wstring(L"K") + std::wstring(70, L'q') + std::to_wstring(i) +
                     L"*x^" + std::to_wstring(i % 3);
    return sEquation;
}

struct SModelPlan
{
    int32_t m_nKind;
    // Passed on for the numbered kinds; a user-defined model is set up from its equation and
    // ignores this.
    double m_fParameter;
    std::wstring m_sEquation; // user-defined only
    bool m_bTimeOffset;
};

class FunctionModelRoundTrip : public GFunctionModelDocumentTest, public ::testing::WithParamInterface<bool>
{
};

// Every kind and two user-defined models through a document file on disk, compressed and plain.
TEST_P(FunctionModelRoundTrip, EveryKindComesBackFromAFile)
{
    // This flag is shared static state that outlives the test. It is set before any value is
    // calculated, so the values recorded now and those after reopening rest on the same setting.
    GMathEngine::kbRadians = true;
    std::vector<SModelPlan> vPlans;
    // Kind 7 is the fixed power, so it gets the fractional 2.5 to show that the power is not
    // rounded on its way through the file. Kinds 0, 5, 10, 15 and 20 also carry a time offset.
    for (int32_t nKind = 0; nKind <= 21; ++nKind)
        vPlans.push_back({nKind, nKind == 7 ? 2.5 : 3.0, L"", nKind % 5 == 0});
    vPlans.push_back({kFunctionTypeUserDefined, 0, L"A*sin(B*x)+C", true});
    vPlans.push_back({kFunctionTypeUserDefined, 0, LongEquation(), false});

    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Fits");
    struct SExpected
    {
        cppstring m_sName;
        std::vector<double> m_vCoefficients, m_vUncertainties, m_vValues;
        cppstring m_sFunction;
        double m_fPower;
    };
    // Everything to compare is copied out before saving, because the models are looked up afresh
    // after reopening.
    std::vector<SExpected> vExpected;
    for (std::size_t i = 0; i < vPlans.size(); ++i)
    {
        const SModelPlan& plan = vPlans[i];
        GFunctionModel* pModel = pSet->AddNewFunctionModel(L"Model");
        if (plan.m_nKind == kFunctionTypeUserDefined)
            pModel->ModifyFunctionModel(plan.m_sEquation, L"x", L"x");
        else
            pModel->ModifyFunctionModel(static_cast<EFunctionType>(plan.m_nKind), plan.m_fParameter, L"x");
        // Stops here if an equation was not accepted, as the coefficients and values recorded
        // below would mean nothing.
        ASSERT_TRUE(pModel->m_bEquationReady) << i;
        for (std::size_t k = 0; k < pModel->m_vCoefficients.size(); ++k)
        {
            // Steps of an eighth are exact in binary; model 2, coefficient 1 gets 0.5 + 0.375 =
            // 0.875. Adding the model's index gives neighbouring models different numbers, so a
            // mix-up between them shows.
            pModel->m_vCoefficients[k] = 0.5 + 0.125 * static_cast<double>(k + i);
            // Hundredths such as 0.01 have no exact binary form, yet they are compared exactly
            // after reading, so the file must carry enough digits to restore the same double.
            pModel->m_vUncertainties[k] = 0.01 * static_cast<double>(k + 1);
        }
        pModel->m_bUseTimeOffset = plan.m_bTimeOffset;
        pModel->m_fTimeOffset = plan.m_bTimeOffset ? 0.25 : 0.0;
        // Names hold what the tag layer escapes.
        pModel->SetName(L"Fit <" + std::to_wstring(i) + L"> & more", false);
        // Recorded after the name, coefficients and offset are set, since the calculated values
        // depend on the last two.
        SExpected expected{pModel->GetName(),
                           pModel->m_vCoefficients,
                           pModel->m_vUncertainties,
                           {},
                           pModel->GetFunctionString(false, true),
                           pModel->m_fPower};
        for (double x : {0.75, 1.5, 2.25})
            expected.m_vValues.push_back(pModel->CalculateValue(x));
        vExpected.push_back(expected);
    }

    // The test parameter chooses between the compressed and the plain file. From here on the set
    // is fetched again through OnlySet, not through the pointer used to build it.
    SaveAndReopen(GDocument::kSaveContextSave, false, GetParam());

    GDataSet* pRead = OnlySet();
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetChildIDVectorByType(kStdObjectTypeFunctionModel).size(), vPlans.size());
    EXPECT_EQ(Document()->m_sFileParsingProblem, L"");
    for (std::size_t i = 0; i < vPlans.size(); ++i)
    {
        // Looking up by name also tests the escaping: if <, > or & came back changed, no model
        // would be found.
        const GFunctionModel* pModel = pRead->GetFunctionModel(vExpected[i].m_sName);
        ASSERT_NE(pModel, nullptr) << i;
        EXPECT_EQ(pModel->m_eFunctionType, vPlans[i].m_nKind) << i;
        EXPECT_TRUE(pModel->m_bEquationReady) << i;
        EXPECT_EQ(pModel->m_vCoefficients, vExpected[i].m_vCoefficients) << i;
        EXPECT_EQ(pModel->m_vUncertainties, vExpected[i].m_vUncertainties) << i;
        EXPECT_EQ(pModel->m_fPower, vExpected[i].m_fPower) << i;
        EXPECT_EQ(pModel->m_bUseTimeOffset, vPlans[i].m_bTimeOffset) << i;
        EXPECT_EQ(pModel->GetFunctionString(false, true), vExpected[i].m_sFunction) << i;
        for (std::size_t k = 0; k < 3; ++k)
        {
            // Gives 0.75, 1.5 and 2.25 again, the points at which the expected values were taken.
            const double x = 0.75 * static_cast<double>(k + 1);
            const double fValue = pModel->CalculateValue(x);
            // A model may give NaN at some point, and a NaN never passes EXPECT_NEAR. Otherwise
            // the tolerance is relative for results above 1 in size and absolute below that.
            if (std::isnan(vExpected[i].m_vValues[k]))
                EXPECT_TRUE(std::isnan(fValue)) << i;
            else
                EXPECT_NEAR(fValue, vExpected[i].m_vValues[k], 1e-9 * std::max(1.0, std::abs(fValue))) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Compression, FunctionModelRoundTrip, ::testing::Bool());

TEST_F(GFunctionModelDocumentTest, ElementKeepsItsOrderAndMessageWritesIt)
{
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(kFunctionTypeLinear, 0, L"x");
    // Values for m and b. In the written array the count comes first, so these two become "2 2 1.5
    // ".
    model.m_vCoefficients = {2, 1.5};
    model.SetName(L"Lin", false);
    std::wostringstream out;
    PrepareStream(out);
    EXPECT_EQ(model.Message(GMsg::kWriteYourself, &out), 0);
    const std::wstring sText = out.str();
    // Each search starts where the previous part was found, so the parts must appear in this
    // order, though other text may stand between them.
    std::size_t nAt = 0;
    for (const wchar_t* pPart :
         {L"<FunctionModel>", L"<DataObjectName>Lin</DataObjectName>",
          L"<FunctionModelPower>1</FunctionModelPower>", L"<FunctionModelString>m*x+b</FunctionModelString>",
          L"<FunctionModelLinear>1</FunctionModelLinear>", L"<FunctionModelType>1</FunctionModelType>",
          L"<FunctionCoefficientArray>2 2 1.5 </FunctionCoefficientArray>",
          L"<FunctionCoefficientUncertaintyArray>2 0 0 </FunctionCoefficientUncertaintyArray>",
          L"<FunctionModelParameterNames>m\nb\n</FunctionModelParameterNames>",
          L"<FunctionModelTimeOffset>0</FunctionModelTimeOffset>", L"</FunctionModel>"})
    {
        const std::size_t nFound = sText.find(pPart, nAt);
        ASSERT_NE(nFound, std::wstring::npos)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(pPart + (L"\n" + sText));
        nAt = nFound;
    }
    // With the flag off the model must write nothing at all, not even an empty element.
    model.m_bWriteFlag = false;
    std::wostringstream none;
    model.WriteToVODEStream(&none);
    EXPECT_TRUE(none.str().empty());
}

// A kind number as an older document holds it and the number it must have after reading, which
// depends on the creator application and the file version together.
struct SUpgradeCase
{
    const char* m_pName;
    int32_t m_nCreator;
    const wchar_t* m_pVersion;
    int32_t m_nWritten;
    int32_t m_nRead;
};

class FunctionModelUpgrade : public GFunctionModelDocumentTest,
                             public ::testing::WithParamInterface<SUpgradeCase>
{
};

TEST_P(FunctionModelUpgrade, OlderDocumentsKindsAreRenumbered)
{
    const SUpgradeCase& c = GetParam();
    // Both must be set before the read, because the kind is renumbered while the element is read.
    Document()->m_nCreatorApp = c.m_nCreator;
    Document()->m_sFileVersion = c.m_pVersion;
    EXPECT_EQ(Read(Element(L"A*x", c.m_nWritten))->m_eFunctionType, c.m_nRead);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionModelUpgrade,
    ::testing::Values(
        SUpgradeCase{"OwnOlderThan34", 1, L"3.2", 4, 6}, SUpgradeCase{"Own3841", 1, L"3.8.4.1", 18, 19},
        SUpgradeCase{"Own3842", 1, L"3.8.4.2", 18, 18}, SUpgradeCase{"OwnWithoutVersion", 1, L"", 18, 18},
        SUpgradeCase{"OwnBelowFourStays", 1, L"3.2", 3, 3},
        // Both steps in turn: 17 + 2 is 19, which the second moves on to 20.
        SUpgradeCase{"OwnBothSteps", 1, L"3.2", 17, 20},
        SUpgradeCase{"UserDefinedStays", 1, L"3.2", 1000, 1000},
        SUpgradeCase{"SiblingOlder", 0, L"3.3", 5, 7}, SUpgradeCase{"SmallerSibling", 2, L"1.3", 4, 6},
        SUpgradeCase{"SmallerSiblingNew", 2, L"1.4", 4, 4},
        SUpgradeCase{"NoCreatorNoVersion", -1, L"", 5, 5}),
    [](const auto& info) { return info.param.m_pName; });

struct SArrayCase
{
    const char* m_pName;
    int32_t m_nKind;
    // The count comes first, then the numbers, so "2 1.5 2.5 " holds two values. The uncertainties
    // use the same form.
    const wchar_t* m_pCoefficients;
    const wchar_t* m_pUncertainties;
    std::vector<double> m_vCoefficients, m_vUncertainties;
};

class FunctionModelArrays : public GFunctionModelDocumentTest,
                            public ::testing::WithParamInterface<SArrayCase>
{
};

TEST_P(FunctionModelArrays, NumbersReadUpToTheCountPaddedToTheKinds)
{
    const SArrayCase& c = GetParam();
    const std::wstring sArrays = std::wstring(L"<FunctionCoefficientArray>") + c.m_pCoefficients +
                                 L"</FunctionCoefficientArray>\n<FunctionCoefficientUncertaintyArray>" +
                                 c.m_pUncertainties + L"</FunctionCoefficientUncertaintyArray>\n";
    // The kind supplies its own function text, so that text and number in the element agree and
    // the arrays are the sole thing under test.
    const cppstring sText = GFunctionModel::KXFunctionStringForKXType(static_cast<EFunctionType>(c.m_nKind));
    const auto pModel = Read(Element(sText, c.m_nKind, sArrays));
    // The vector has at least as many entries as the kind needs: kind 2 takes three, so "2 1 2 "
    // reads as 1, 2, 0. A count beyond the numbers present, even 4000000000, stops at the last
    // number. A comma counts as a decimal point, and an entry that is not a finite number becomes
    // 1.
    EXPECT_EQ(pModel->m_vCoefficients, c.m_vCoefficients);
    // Missing entries are padded with 0, but one that is present and not a finite number becomes
    // 1e30. So "2 3 y" reads as 3 and 1e30, while an empty array reads as zeros.
    EXPECT_EQ(pModel->m_vUncertainties, c.m_vUncertainties);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionModelArrays,
    ::testing::Values(
        SArrayCase{"Points", 1, L"2 1.5 2.5 ", L"2 0.1 0.2 ", {1.5, 2.5}, {0.1, 0.2}},
        SArrayCase{"Commas", 1, L"2 1,5 2,5 ", L"2 0,1 0,2 ", {1.5, 2.5}, {0.1, 0.2}},
        SArrayCase{"ShortCount", 2, L"2 1 2 ", L"1 3 ", {1, 2, 0}, {3, 0, 0}},
        SArrayCase{"MoreThanTheKind", 1, L"3 1 2 3 ", L"3 1 2 3 ", {1, 2, 3}, {1, 2, 3}},
        SArrayCase{"CountBeyondTheNumbers", 1, L"4000000000 1 2", L"99999999999999999999 4", {1, 2}, {4, 0}},
        SArrayCase{"CountBelowTheNumbers", 1, L"1 7 8 ", L"0 7 ", {7, 0}, {0, 0}},
        SArrayCase{"NoCount", 1, L"nan 1 2", L"", {0, 0}, {0, 0}},
        SArrayCase{"NegativeCount", 1, L"-1 5", L"-1 5", {0, 0}, {0, 0}},
        SArrayCase{"NonFinite", 1, L"2 nan inf", L"2 -inf nan", {1, 1}, {1e30, 1e30}},
        SArrayCase{"NotANumber", 1, L"2 x 3", L"2 3 y", {1, 3}, {3, 1e30}}),
    [](const auto& info) { return info.param.m_pName; });

TEST_F(GFunctionModelDocumentTest, PowerAndOffsetReplaceWhatIsNotFinite)
{
    // The power is given as nan and must fall back to 1, while the offset 2,5 is valid with its
    // decimal comma and is kept as 2.5. The equation must be ready despite the replaced power.
    const auto pModel =
        Read(Element(L"A*x^2", 7) + L"<FunctionModelPower>nan</FunctionModelPower>\n"
                                    L"<FunctionModelTimeOffset>1</FunctionModelTimeOffset>\n"
                                    L"<FunctionModelTimeOffsetValue>2,5</FunctionModelTimeOffsetValue>\n");
    EXPECT_EQ(pModel->m_fPower, 1.0);
    EXPECT_TRUE(pModel->m_bUseTimeOffset);
    EXPECT_EQ(pModel->m_fTimeOffset, 2.5);
    EXPECT_EQ(pModel->m_eFunctionType, kFunctionTypeFixedPower);
    EXPECT_EQ(pModel->m_vCoefficientNames, std::vector<cppstring>{L"A"});
    EXPECT_TRUE(pModel->m_bEquationReady);
}

// A function text that does not parse is kept, reported, and written back so that it reads the same.
TEST_F(GFunctionModelDocumentTest, AnUnreadableEquationIsKeptReportedAndWrittenEscaped)
{
    // The reader turns &#60; back into <, and the resulting text is not an equation the parser
    // accepts.
    const auto pModel = Read(Element(L"A*x&#60;3", kFunctionTypeUserDefined));
    EXPECT_EQ(pModel->m_sFunctionString, L"A*x<3");
    // The report must hold both the tag and the text itself, so that a user can find the faulty
    // function.
    EXPECT_NE(Document()->m_sFileParsingProblem.find(L"FunctionModelString"), cppstring::npos);
    EXPECT_NE(Document()->m_sFileParsingProblem.find(L"A*x<3"), cppstring::npos);
    EXPECT_TRUE(std::isnan(pModel->CalculateValue(1)));

    std::wostringstream out;
    PrepareStream(out);
    pModel->WriteToVODEStream(&out);
    const std::wstring sWritten = out.str();
    // A bare < in the output would read as the start of a tag, so the text must leave in escaped
    // form.
    EXPECT_EQ(sWritten.find(L"A*x<3"), std::wstring::npos);
    // Drops the first line, which holds the start tag, since Read expects the children alone. The
    // closing tag is cut off below for the same reason, as Read appends its own.
    const std::wstring sChildren = sWritten.substr(sWritten.find(L'\n') + 1);
    Document()->m_sFileParsingProblem.clear();
    const auto pAgain = Read(sChildren.substr(0, sChildren.rfind(L"</FunctionModel>")));
    EXPECT_EQ(pAgain->m_sFunctionString, L"A*x<3");
    EXPECT_EQ(pAgain->m_eFunctionType, kFunctionTypeUserDefined);
}

// The sibling application's version 4 writes its own curve-fit notation, and every model is user-defined.
TEST_F(GFunctionModelDocumentTest, SiblingVersionFourModelsAreUserDefined)
{
    // Set before reading, since it decides how both the notation and the kind number are
    // understood.
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    const auto pModel =
        Read(Element(L"%A*%x+%B", 1, L"<FunctionCoefficientArray>2 2 1 </FunctionCoefficientArray>\n"));
    // The element says kind 1, which is the linear kind elsewhere, but for this creator the number
    // gives way to user-defined.
    EXPECT_EQ(pModel->m_eFunctionType, kFunctionTypeUserDefined);
    EXPECT_TRUE(pModel->m_bEquationReady);
    // With the array's 2 for A and 1 for B, 2*3+1 gives 7, which shows that the percent signs were
    // understood and the coefficients landed in the right order.
    EXPECT_EQ(pModel->CalculateValue(3), 7);
}
} // namespace
