#include "FormulaTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Support/HostileEquations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Runs the engine on an English text and answers its result code, leaving no nodes behind.
int EngineResult(const std::string& sText)
{
    GParser::m_sStringToParse = sText;
    GParser::m_nPosition = 0;
    GParser::m_pRoot = nullptr;
    GParser::m_sError.clear();
    GParser::m_slFunctionNames.clear();
    GParser::m_vCoefficientNames.clear();
    GParser::m_vpNode.clear();
    initbuf();
    const int nResult = GParserparse();
    freebuf();
    GParser::ClearTree();
    return nResult;
}

} // namespace

struct SParseCase
{
    const char* pText;
    const char* pShape;
};

class GParserTreeTest : public FormulaTest, public ::testing::WithParamInterface<SParseCase>
{
};

TEST_P(GParserTreeTest, TextGivesTheGrammarsTree)
{
    const TreePtr pTree = Parse(GetParam().pText);
    ASSERT_NE(pTree, nullptr) << Narrow(GParser::m_sError);
    EXPECT_EQ(Shape(pTree.get()), GetParam().pShape);
    EXPECT_TRUE(GParser::m_sError.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, GParserTreeTest,
    ::testing::Values(
        SParseCase{"1+2*3", "add(1,mul(2,3))"}, SParseCase{"(1+2)*3", "mul(paren(add(1,2)),3)"},
        SParseCase{"2^3^2", "pow(pow(2,3),2)"}, SParseCase{"-2^2", "neg(pow(2,2))"},
        SParseCase{"2--3", "sub(2,neg(3))"}, SParseCase{"a-b-c", "sub(sub(c0:a,c1:b),c2:c)"},
        SParseCase{"a/b/c", "div(div(c0:a,c1:b),c2:c)"},
        SParseCase{"a^-b^c", "pow(c0:a,neg(pow(c1:b,c2:c)))"}, SParseCase{"-a*b", "mul(neg(c0:a),c1:b)"},
        SParseCase{"2*-3", "mul(2,neg(3))"}, SParseCase{"2^-3", "pow(2,neg(3))"},
        SParseCase{"--2", "neg(neg(2))"}, SParseCase{"1-2+3*4/5", "add(sub(1,2),div(mul(3,4),5))"},
        SParseCase{"max2(-1,2*3)", "max2(neg(1),mul(2,3))"}, SParseCase{"max2(1;2)", "max2(1,2)"},
        SParseCase{"((1))", "paren(paren(1))"}, SParseCase{"x$ anything", "var:x"},
        SParseCase{"A[1]*x+b", "add(mul(c0:A[1],var:x),c1:b)"},
        SParseCase{"a*x+A", "add(mul(c0:a,var:x),c1:A)"}, SParseCase{"X*x", "mul(var:X,var:x)"},
        SParseCase{"sinx", "c0:sinx"}, SParseCase{"x1_y", "c0:x1_y"}, SParseCase{"!12.", "col:!12."},
        SParseCase{"!12", "col:!12"}, SParseCase{"@7.", "col:@7."}, SParseCase{".5e-3", "0.0005"},
        SParseCase{"1.5E3", "1500"}, SParseCase{"1e3", "1000"}, SParseCase{"1e+2", "100"},
        SParseCase{"#NAN", "0"}, SParseCase{" \t1 + 2 ", "add(1,2)"},
        SParseCase{"sin(x)+atan2(1,2)", "add(sin(var:x),atan2(1,2))"},
        SParseCase{"rate(1,2,3,4,5,6,7)", "rate(1,2,3,4,5,6,7)"},
        SParseCase{"step(0, 0.1, 5, 1, 0)", "step(0,0.1,5,1,0)"},
        SParseCase{"period(!3.,!4.,1,2,3)", "period(col:!3.,col:!4.,1,2,3)"},
        SParseCase{"TTest(1,2,3,4)", "TTest(1,2,3,4)"}));

struct SErrorCase
{
    const char* pText;
    // The message: "" none, "arg" the missing-argument text alone, else that text with the function
    // part of the named function.
    const char* pMessage;
};

class GParserErrorTest : public FormulaTest, public ::testing::WithParamInterface<SErrorCase>
{
};

TEST_P(GParserErrorTest, BadTextGivesNoTreeAndTheMessageOfItsToken)
{
    const TreePtr pTree = Parse(GetParam().pText);
    EXPECT_EQ(pTree, nullptr);
    const std::string sExpected = GetParam().pMessage;
    const std::wstring sMissing = Key(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG");
    if (sExpected.empty())
        EXPECT_TRUE(GParser::m_sError.empty()) << Narrow(GParser::m_sError);
    else if (sExpected == "arg")
        EXPECT_EQ(GParser::m_sError, sMissing);
    else
    {
        cppstring sFunction = Key(L"IDSX_PARSE_FUNCTION_ERROR");
        GTextUtils::StringReplace(&sFunction, Key(L"IDSX_PARSE_FUNCTION_ERROR_SUB"), Wide(sExpected));
        EXPECT_EQ(GParser::m_sError.substr(0, sMissing.size() + 2 + sFunction.size()),
                  sMissing + L"\r\r" + sFunction)
            << Narrow(GParser::m_sError);
    }
    EXPECT_EQ(GParser::m_pRoot, nullptr);
    EXPECT_TRUE(GParser::m_vpNode.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, GParserErrorTest,
    ::testing::Values(SErrorCase{"", ""}, SErrorCase{"   ", ""}, SErrorCase{"sin(", ""}, SErrorCase{"2+", ""},
                      SErrorCase{"2--", ""}, SErrorCase{"(", ""}, SErrorCase{"2 3", "arg"},
                      SErrorCase{"x,y", "arg"}, SErrorCase{"+3", "arg"}, SErrorCase{"a(2)", "arg"},
                      SErrorCase{"2(3)", "arg"}, SErrorCase{"5.", "arg"}, SErrorCase{"2.5.3", "arg"},
                      SErrorCase{"!1", "arg"}, SErrorCase{"!12+3", "arg"}, SErrorCase{"1)", "arg"},
                      SErrorCase{"2*\n3", "arg"}, SErrorCase{"2+$", "arg"}, SErrorCase{"sin(1) 2", "arg"},
                      SErrorCase{"sin()", "sin"}, SErrorCase{"sin x", "sin"}, SErrorCase{"sin(1,2)", "sin"},
                      SErrorCase{"max2(1)", "max2"}, SErrorCase{"max2(1,2,3)", "max2"},
                      SErrorCase{"max2(1 2)", "max2"}, SErrorCase{"rate(1,2,3,4,5,6)", "rate"},
                      SErrorCase{"max2(sin(1), 2 3)", "max2"}, SErrorCase{"2 cos(1)", "cos"},
                      SErrorCase{"TTest(1,2,3)", "arg"},
                      // Literals beyond the range of numbers are refused at their token.
                      SErrorCase{"1e999", "arg"}, SErrorCase{"2*1e400+1", "arg"}));

TEST_F(FormulaTest, FunctionPartShowsTheDescriptionLinesOfTheFunction)
{
    EXPECT_EQ(Parse("max2(1 2)"), nullptr);
    cppstring sFunction = Key(L"IDSX_PARSE_FUNCTION_ERROR");
    GTextUtils::StringReplace(&sFunction, Key(L"IDSX_PARSE_FUNCTION_ERROR_SUB"), L"max2");
    const std::wstring sExpected = Key(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG") + L"\r\r" + sFunction + L"\r" +
                                   Key(L"IDSX_PARSE_FUNCTION_SYNTAX") + L"max2(a, b)\r" +
                                   Key(L"IDSX_max2_description_text") + L"\r";
    EXPECT_EQ(GParser::m_sError, sExpected);

    // With the decimal comma the warning about separators follows.
    UseCommaDecimalSeparator();
    EXPECT_EQ(Parse("max2(1 2)"), nullptr);
    EXPECT_EQ(GParser::m_sError, sExpected + L"\r" + Key(L"IDSX_COMMA_PARAMETER_WARNING"));
}

TEST_F(FormulaTest, ErrorAtAColumnReferenceNamesTheColumn)
{
    GColumn* pColumn = AddColumn(AddDataSet(L"Run 1"), L"Temperature");
    const std::string sID = std::to_string(pColumn->GetID());
    EXPECT_EQ(Parse("2 !" + sID + "."), nullptr);
    cppstring sExpected = Key(L"IDSX_PARSE_TOKEN_ERROR");
    GTextUtils::StringReplace(&sExpected, Key(L"IDSX_PARSE_TOKEN_ERROR_SUB"), L"\"Temperature\"");
    EXPECT_EQ(GParser::m_sError, sExpected);

    // An ID that is no column's gives the plain text.
    EXPECT_EQ(Parse("2 !" + std::to_string(Document()->GetID()) + "."), nullptr);
    EXPECT_EQ(GParser::m_sError, Key(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG"));

    // The message is gone once the next parse starts.
    EXPECT_NE(Parse("1"), nullptr);
    EXPECT_TRUE(GParser::m_sError.empty());
}

TEST_F(FormulaTest, DecimalCommaReadsNumbersAndSeparatorsOfTheUsersForm)
{
    UseCommaDecimalSeparator();
    EXPECT_EQ(Shape(Parse("max2(1,5;2)").get()), "max2(1.5,2)");
    EXPECT_EQ(Shape(Parse("max2(1, 2)").get()), "max2(1,2)");
    EXPECT_EQ(Shape(Parse("2,5*x").get()), "mul(2.5,var:x)");

    // The comma state ends with its parse.
    UseClassicDecimalSeparator();
    EXPECT_EQ(Shape(Parse("max2(1,2)").get()), "max2(1,2)");
}

TEST_F(FormulaTest, CoefficientKindsFollowFirstAppearanceAndRunOutAfterThirtyThree)
{
    std::string sText;
    for (int i = 0; i < 34; ++i)
        sText += (i ? "+k" : "k") + std::to_string(i);
    const TreePtr pTree = Parse(sText + "+k0");
    ASSERT_NE(pTree, nullptr);
    std::vector<GTreeNode*> vNames;
    for (int k = kNodeCoefficient; k <= kNodeLastCoefficient; ++k)
        GTreeNode::GetMultiNodesOfType(static_cast<ENodeType>(k), pTree.get(), &vNames);
    ASSERT_EQ(vNames.size(), 34u); // k0 twice
    GTreeNode* pFound = nullptr;
    GTreeNode::GetNodeOfType(static_cast<ENodeType>(kNodeCoefficient + 32), pTree.get(), &pFound);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->m_sName, "k32");
    pFound = nullptr;
    GTreeNode::GetNodeOfType(kNodeInvalid, pTree.get(), &pFound);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->m_sName, "k33");
    bool bValid = true;
    GTreeNode::IsTreeValid(pTree.get(), &bValid);
    EXPECT_FALSE(bValid);
}

TEST_F(FormulaTest, VariableNameOfAFitFunctionMatchesInAnyCaseAndPiBecomesTheConstant)
{
    TreePtr pTree(GParser::ParseStringWithVariableSub(L"A*t+T*PI", L"t"));
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(Shape(pTree.get()), "add(mul(c0:A,var:t),mul(var:T,z0=3.14159265359))");
    // Afterwards the default name is the variable again.
    EXPECT_EQ(Shape(Parse("x*t").get()), "mul(var:x,c0:t)");
}

TEST_F(FormulaTest, ColumnReferenceIDsReadAfterTheMarker)
{
    const std::pair<const char*, uint64_t> kCases[] = {{"!12.", 12}, {"@12.", 12}, {"!12+", 12}, {"!42", 42},
                                                       {"!", 0},     {"", 0},      {"!x", 0}};
    for (const auto& [pText, nID] : kCases)
        EXPECT_EQ(GParser::LexColumnID(pText), nID) << pText;
}

// ---- Limits: every case here finishes well within a second under the sanitizers.

namespace
{
// The deepest formula of a shape that the parser takes, around an operand, and its value at the operand's.
struct SDeepestCase
{
    const char* pName;
    std::string (*pText)(const std::string& sOperand);
    double (*pValue)(double v);
};

// Nested sqrt calls reach 1 long before the last of them.
double NestedSqrt(double v)
{
    for (int i = 0; i < 4998; ++i)
        v = std::sqrt(v);
    return v;
}

const SDeepestCase kDeepestCases[] = {
    // One level a term, and no more than three stack entries at any time.
    {"FlatSumOfTheDepthLimit",
     [](const std::string& v) { return v + Repeated("+" + v, GParser::kMaxTreeDepth - 1); },
     [](double v) { return static_cast<double>(GParser::kMaxTreeDepth) * v; }},
    // One entry a parenthesis; the first state, the call's name, "(", the operand and the first ")" fill
    // the rest.
    {"ParenthesesFillingTheStacks",
     [](const std::string& v)
     {
         return Repeated("(", GParser::kMaxStackEntries - 5) + "sqrt(" + v + ")" +
                Repeated(")", GParser::kMaxStackEntries - 5);
     },
     [](double v) { return std::sqrt(v); }},
    {"MinusSignsFillingTheStacks",
     [](const std::string& v) { return Repeated("-", GParser::kMaxStackEntries - 2) + v; },
     [](double v) { return v; }},
    {"NestedCallsFillingTheStacks",
     [](const std::string& v) { return Repeated("sqrt(", 4998) + v + Repeated(")", 4998); }, NestedSqrt},
    // Three entries a level: a tree of x as tall as its depth.
    {"RightNestedSumFillingTheStacks",
     [](const std::string& v) { return Repeated(v + "+(", 3332) + v + Repeated(")", 3332); },
     [](double v) { return 3333.0 * v; }},
};

class GParserDeepestTreeTest : public FormulaTest, public ::testing::WithParamInterface<SDeepestCase>
{
};
} // namespace

// No walk over a tree recurses: the deepest tree of each shape goes through every operation on the stack of
// a test under the sanitizers.
TEST_P(GParserDeepestTreeTest, GoesThroughEveryOperation)
{
    const SDeepestCase& c = GetParam();
    const std::string sText = c.pText("x");
    TreePtr pTree = Parse(sText);
    ASSERT_NE(pTree, nullptr) << Narrow(GParser::m_sError);
    EXPECT_FALSE(GParser::m_bBeyondLimits);
    double fValue = 0.0;
    GTreeNode::EvaluateTreeAtX(pTree.get(), 9.0, {}, &fValue);
    EXPECT_EQ(fValue, c.pValue(9.0));
    double fWalked = 0.0;
    EXPECT_TRUE(GTreeNode::RecursiveEvaluateTreeAtX(pTree.get(), 9.0, {}, &fWalked));
    EXPECT_EQ(fWalked, fValue);
    std::vector<double> vValues = {9.0, 4.0};
    GTreeNode::EvaluateTreeAtVector(pTree.get(), &vValues);
    EXPECT_EQ(vValues, (std::vector<double>{c.pValue(9.0), c.pValue(4.0)}));
    EXPECT_EQ(Write(pTree.get()), sText);

    TreePtr pCopy(GTreeNode::RecursiveCopyNode(nullptr, pTree.get()));
    EXPECT_EQ(Write(pCopy.get()), sText);
    uint64_t nPoints = 0;
    GTreeNode::GetNumTreeDependentPoints(pCopy.get(), &nPoints);
    EXPECT_EQ(nPoints, 1u);
    bool bFound = false;
    GTreeNode::CheckForVariableExistance(pCopy.get(), &bFound);
    EXPECT_TRUE(bFound);
    std::vector<cppstring> vNames;
    GTreeNode::GetCoefficientNames(pCopy.get(), &vNames);
    EXPECT_TRUE(vNames.empty());

    // Over a column, with its values copied and with them handed over.
    pTree = Parse(c.pText("!5."));
    ASSERT_NE(pTree, nullptr) << Narrow(GParser::m_sError);
    std::vector<uint64_t> vIDs;
    GTreeNode::GetColumnIDs(pTree.get(), &vIDs);
    ASSERT_FALSE(vIDs.empty());
    EXPECT_EQ(std::count(vIDs.begin(), vIDs.end(), 5u), static_cast<std::ptrdiff_t>(vIDs.size()));
    const std::vector<ColumnIDValue> vColumns = {{5, {9.0, 4.0}}};
    GTreeValue value;
    GTreeNode::EvaluateTree(pTree.get(), vColumns, &value);
    EXPECT_EQ(value.m_vNumbers, (std::vector<double>{c.pValue(9.0), c.pValue(4.0)}));
    GTreeValue handedOver;
    GTreeNode::EvaluateTree(pTree.get(), std::vector<ColumnIDValue>(vColumns), &handedOver);
    EXPECT_EQ(handedOver.m_vNumbers, value.m_vNumbers);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GParserDeepestTreeTest, ::testing::ValuesIn(kDeepestCases),
                         [](const ::testing::TestParamInfo<SDeepestCase>& info) { return info.param.pName; });

namespace
{
// A text at or past the limits, and the engine's result: 0 taken, 1 a syntax error, 2 beyond the limits.
struct SLimitCase
{
    const char* pName;
    std::string sText;
    int nResult;
};

class GParserLimitTest : public FormulaTest, public ::testing::WithParamInterface<SLimitCase>
{
};
} // namespace

// A formula beyond the limits is refused with a message of its own, whatever token it stops at; one within
// them is taken however long it is.
TEST_P(GParserLimitTest, AFormulaBeyondTheLimitsHasItsOwnMessage)
{
    const SLimitCase& c = GetParam();
    EXPECT_EQ(EngineResult(c.sText), c.nResult);
    const TreePtr pTree = Parse(c.sText);
    EXPECT_EQ(pTree != nullptr, c.nResult == 0);
    EXPECT_EQ(GParser::m_bBeyondLimits, c.nResult == 2);
    const wchar_t* const kMessages[] = {L"", L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG", L"IDSX_PARSE_TOO_DEEP"};
    EXPECT_EQ(GParser::m_sError, c.nResult == 0 ? cppstring() : Key(kMessages[c.nResult]));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GParserLimitTest,
    ::testing::Values(
        SLimitCase{"SumOf1001Terms", "1" + Repeated("+1", 1000), 0},
        SLimitCase{"SumOfTheDepthLimit", "1" + Repeated("+1", GParser::kMaxTreeDepth - 1), 0},
        SLimitCase{"SumOneTermPastTheDepthLimit", "1" + Repeated("+1", GParser::kMaxTreeDepth), 2},
        SLimitCase{"SumOf100000Terms", "1" + Repeated("+1", 100000), 2},
        // The first ")" takes its entry before the innermost parentheses are reduced.
        SLimitCase{"ParenthesesFillingTheStacks",
                   Repeated("(", GParser::kMaxStackEntries - 3) + "1" +
                       Repeated(")", GParser::kMaxStackEntries - 3),
                   0},
        SLimitCase{"OneParenthesisMore",
                   Repeated("(", GParser::kMaxStackEntries - 2) + "1" +
                       Repeated(")", GParser::kMaxStackEntries - 2),
                   2},
        SLimitCase{"MinusSignsFillingTheStacks", Repeated("-", GParser::kMaxStackEntries - 2) + "1", 0},
        SLimitCase{"OneMinusSignMore", Repeated("-", GParser::kMaxStackEntries - 1) + "1", 2},
        SLimitCase{"AMillionMinusSigns", Repeated("-", 1000000) + "1", 2},
        // Calls of seven arguments fill the stacks before the tree gets deep.
        SLimitCase{"CallsOfSevenArguments", Repeated("rate(1,2,3,4,5,6,", 800) + "1" + Repeated(")", 800), 2},
        SLimitCase{"RightNestedSumPastTheStacks", Repeated("1+(", 3333) + "1" + Repeated(")", 3333), 2},
        SLimitCase{"ASyntaxErrorStaysOne", "2 3", 1}),
    [](const ::testing::TestParamInfo<SLimitCase>& info) { return info.param.pName; });

TEST_F(FormulaTest, LongNamesStayWholeAndWriteBack)
{
    const std::string sLong(300, 'q');
    TreePtr pTree = Parse(sLong + "*2");
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->GetChild(0)->m_sName, sLong);
    EXPECT_EQ(Write(pTree.get()), sLong + "*2");

    const std::string sHuge(1000000, 'w');
    pTree = Parse(sHuge);
    ASSERT_NE(pTree, nullptr);
    EXPECT_EQ(pTree->m_sName.size(), sHuge.size());
    EXPECT_EQ(Parse("2 " + sHuge), nullptr);
    EXPECT_EQ(GParser::m_sError, Key(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG"));
}

TEST_F(FormulaTest, MillionCharacterTextsAreTranslatedWholeAndDecided)
{
    // A sum of calls to 10^6 characters: far deeper than the limit.
    EXPECT_EQ(Parse(Repeated("sin(x)+", 142857) + "1"), nullptr);
    EXPECT_EQ(GParser::m_sError, Key(L"IDSX_PARSE_TOO_DEEP"));
    for (const SHostileEquation& hostile : HostileEquations("x", "A"))
    {
        EXPECT_EQ(Parse(hostile.sText), nullptr) << hostile.pName;
        EXPECT_FALSE(GParser::m_sError.empty()) << hostile.pName;
    }

    // Long but shallow: a balanced sum of 2^14 calls parses whole and writes back.
    std::string sBalanced = "sin(x)";
    for (int nLevel = 0; nLevel < 14; ++nLevel)
        sBalanced = "(" + sBalanced + "+" + sBalanced + ")";
    const TreePtr pTree = Parse(sBalanced);
    ASSERT_NE(pTree, nullptr) << Narrow(GParser::m_sError);
    EXPECT_EQ(Write(pTree.get()), sBalanced);
}

TEST_F(FormulaTest, FailedParseFreesEveryNodeItMade)
{
    // Ten nodes are made before the error at the last token; the sanitizers see each freed once.
    EXPECT_EQ(Parse("max2(1+2*3, sin(4)-5) 6"), nullptr);
    EXPECT_TRUE(GParser::m_vpNode.empty());
    // A node listed twice stands twice in the list.
    GTreeNode node;
    GParser::AddToAllocatedNodes(&node);
    GParser::AddToAllocatedNodes(&node);
    EXPECT_EQ(GParser::m_vpNode.size(), 2u);
    GParser::m_vpNode.clear();
}

TEST_F(FormulaTest, FunctionTableFollowsAReloadOfTheStrings)
{
    EXPECT_EQ(Shape(Parse("sin(1)").get()), "sin(1)");
    // Strings that name the function differently, as another strings file would, in the user's language
    // and in English alike: the translation of names follows the reload too.
    const uint64_t nIndex = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin_ENGLISH");
    const uint64_t nLocalIndex = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin");
    const cppstring sOld = QBXResourceStrings::stringData[nIndex];
    const cppstring sOldLocal = QBXResourceStrings::stringData[nLocalIndex];
    QBXResourceStrings::stringData[nIndex] = L"sine";
    QBXResourceStrings::stringData[nLocalIndex] = L"sine";
    ++QBXResourceStrings::stringsGeneration;
    EXPECT_EQ(Shape(Parse("sine(1)").get()), "sin(1)");
    EXPECT_EQ(Parse("sin(1)"), nullptr);
    QBXResourceStrings::stringData[nIndex] = sOld;
    QBXResourceStrings::stringData[nLocalIndex] = sOldLocal;
    ++QBXResourceStrings::stringsGeneration;
    EXPECT_EQ(Shape(Parse("sin(1)").get()), "sin(1)");
}
