// Formula evaluation over columns and lists, against hand-written loops of the same arithmetic, parsing
// of varied formulas, and parsing of texts of 10^6 characters against a plain scan of the same text;
// user-defined fit equations far beyond the parser's limits, and at them.
#include "Analysis/QBXAnalysis.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GDocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// HandLoop sizes its output and bounds its index by this constant, not by the vectors it reads, so
// Columns() must go on filling both columns to exactly this length.
constexpr std::size_t kRows = 1000000;
// The formula texts name these IDs directly: "!5." and "!6." in EvaluateTree_SinFormula and
// EvaluateTree_LinearFormula are the columns with IDs 5 and 6. A new value here needs the same
// change in those strings.
constexpr uint64_t kColumnA = 5;
constexpr uint64_t kColumnB = 6;

// The application object with a document and a data world, which parsing needs.
struct SEnvironment
{
    SEnvironment()
    {
        // The application object comes first because both the data world and the document take it
        // as a constructor argument. Nothing deletes these objects, so they last until the process
        // ends.
        pBrain = new GApplicationBrain();
        QBXResourceStrings::OSInitResourceStrings();
        pBrain->m_pDataWorld = new GDataWorld(pBrain);
        pBrain->m_pDocument = new GDocument(pBrain);
    }
    GApplicationBrain* pBrain;
};

// The function-local static is built on the first call and later calls cost next to nothing, so
// each benchmark can ask for the environment itself and still work when a filter runs it alone.
// Call it before the timed loop, or the first iteration pays for the setup.
void Environment()
{
    static SEnvironment environment;
}

// Column 5 runs from 0 to 999.999 and column 6 from 1 to 500.9995, both in step by row. Row 1000,
// for example, holds 1.0 and 1.5.
std::vector<ColumnIDValue> Columns()
{
    std::vector<ColumnIDValue> v(2);
    v[0].m_nColumnID = kColumnA;
    v[1].m_nColumnID = kColumnB;
    for (std::size_t i = 0; i < kRows; ++i)
    {
        v[0].m_vValues.push_back(0.001 * static_cast<double>(i));
        v[1].m_vValues.push_back(1.0 + 0.0005 * static_cast<double>(i));
    }
    return v;
}

// Parses once before the loop and deletes the tree after it, so only evaluation is timed. The
// result is created anew in each iteration, which puts the filling of its storage into the time,
// as HandLoop does with its output vector.
void EvaluateTreeOverColumns(benchmark::State& state, const char* pEquation)
{
    Environment();
    GTreeNode* pTree = GParser::ParseString(GTextUtils::ConvertUTF8StringToUTF16WideString(pEquation));
    if (pTree == nullptr)
    {
        // Returning here is fine for ownership, since there is no tree to delete yet.
        state.SkipWithError("equation does not parse");
        return;
    }
    const std::vector<ColumnIDValue> vColumns = Columns();
    for (auto _ : state)
    {
        GTreeValue result;
        GTreeNode::EvaluateTree(pTree, vColumns, &result);
        benchmark::DoNotOptimize(result.m_vNumbers.data());
    }
    GTreeNode::DeleteTree(pTree);
}

void EvaluateTree_SinFormula(benchmark::State& state)
{
    EvaluateTreeOverColumns(state, "2*sin(!5.)+!6.^2/3-1");
}

// The same arithmetic written out over the two columns.
template <typename Rule> void HandLoop(benchmark::State& state, Rule rule)
{
    // The rule is a template parameter, so the compiler can inline the lambda into the row loop.
    // Passing it as std::function would add an indirect call per row and make the baseline slower
    // than the arithmetic itself.
    const std::vector<ColumnIDValue> vColumns = Columns();
    const std::vector<double>& a = vColumns[0].m_vValues;
    const std::vector<double>& b = vColumns[1].m_vValues;
    for (auto _ : state)
    {
        std::vector<double> vOut(kRows);
        for (std::size_t i = 0; i < kRows; ++i)
            vOut[i] = rule(a[i], b[i]);
        benchmark::DoNotOptimize(vOut.data());
    }
}

void HandLoop_SinFormula(benchmark::State& state)
{
    // This must stay the same arithmetic as the text in EvaluateTree_SinFormula. For row 0, a = 0
    // and b = 1, which gives 0 + 1/3 - 1, about -0.667.
    HandLoop(state, [](double a, double b) { return 2.0 * std::sin(a) + std::pow(b, 2.0) / 3.0 - 1.0; });
}

void EvaluateTree_LinearFormula(benchmark::State& state)
{
    EvaluateTreeOverColumns(state, "!5.*2+!6.");
}

void HandLoop_LinearFormula(benchmark::State& state)
{
    // Row 1000 gives 1.0 * 2 + 1.5 = 3.5, the value of "!5.*2+!6." on the same row.
    HandLoop(state, [](double a, double b) { return a * 2.0 + b; });
}

// Covers -40 to 259.9997 degrees. The first value maps to itself, (-40 - 32) * 5 / 9 = -40, which
// makes a handy check of the formula.
std::vector<double> Temperatures()
{
    std::vector<double> v(kRows);
    for (std::size_t i = 0; i < kRows; ++i)
        v[i] = -40.0 + 0.0003 * static_cast<double>(i);
    return v;
}

void EvaluateTreeAtVector_Fahrenheit(benchmark::State& state)
{
    Environment();
    GTreeNode* pTree = GParser::ParseString(L"(x-32)*5/9");
    const std::vector<double> vInput = Temperatures();
    for (auto _ : state)
    {
        // Evaluation works through a pointer to the vector, so each iteration starts from a fresh
        // copy of the input. PlainLoop_Fahrenheit makes the same copy, which keeps that cost equal
        // on both sides.
        std::vector<double> vValues = vInput;
        GTreeNode::EvaluateTreeAtVector(pTree, &vValues);
        benchmark::DoNotOptimize(vValues.data());
    }
    GTreeNode::DeleteTree(pTree);
}

void PlainLoop_Fahrenheit(benchmark::State& state)
{
    const std::vector<double> vInput = Temperatures();
    for (auto _ : state)
    {
        std::vector<double> vValues = vInput;
        for (double& x : vValues)
            x = (x - 32.0) * 5.0 / 9.0;
        benchmark::DoNotOptimize(vValues.data());
    }
}

// 10,000 different formulas: functions, names, numbers, column references and nesting vary.
std::vector<cppstring> VariedFormulas()
{
    // Each shape must hold exactly one %d, because the snprintf below passes a single int for
    // whichever shape is picked.
    static const char* const kShapes[] = {"A*exp(-B*x)+C%d",
                                          "sin(x*%d)+cos(x/2)^2",
                                          "(!%d.-32)*5/9",
                                          "max2(!12.,%d)+min2(!13., 2.5)",
                                          "derivative(!%d., !4.)*2",
                                          "sqrt(abs(x-%d))/ln(x+10)",
                                          "step(0, 0.1, %d, 1, 0)",
                                          "-(-(x+%d))^2*k[1]+k[2]",
                                          "atan2(!7., %d)+integral(!8., !9.)",
                                          "rate(!1., !2., %d, 4, 5, 6, 7)"};
    std::vector<cppstring> v;
    char buffer[128];
    for (int i = 0; i < 10000; ++i)
    {
        // The index picks the shape and also supplies the number, so no two texts are equal: 12
        // gives "(!12.-32)*5/9" and 22 gives "(!22.-32)*5/9".
        std::snprintf(buffer, sizeof buffer, kShapes[i % 10], i);
        v.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(buffer));
    }
    return v;
}

void ParseString_VariedFormulas(benchmark::State& state)
{
    Environment();
    const std::vector<cppstring> vFormulas = VariedFormulas();
    for (auto _ : state)
    {
        for (const cppstring& sFormula : vFormulas)
        {
            GTreeNode* pTree = GParser::ParseString(sFormula);
            if (pTree == nullptr)
            {
                state.SkipWithError("formula does not parse");
                return;
            }
            // Deleting within the loop keeps 10,000 trees from piling up per iteration; the
            // reported time is therefore parsing plus release.
            GTreeNode::DeleteTree(pTree);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * vFormulas.size()));
}

// "sin(x)+" to 10^6 characters: translated whole, then refused as deeper than the parser's limit.
const cppstring& MillionCharacterSum()
{
    static const cppstring sText = []
    {
        cppstring s;
        // The piece has 7 characters, so the loop stops after 142,858 copies at 1,000,006
        // characters. The "1" added below gives the last plus its right operand.
        while (s.size() < 1000000)
            s += L"sin(x)+";
        return s + L"1";
    }();
    return sText;
}

// A balanced sum of 2^17 calls, over 10^6 characters, that parses whole.
const cppstring& MillionCharacterBalancedSum()
{
    static const cppstring sText = []
    {
        cppstring s = L"sin(x)";
        // Each level turns a length L into 2L + 3, from 6 to 15 to 33 and at last to 1,179,645
        // characters. The calls double to 131,072 while the brackets of the sum nest only 17 deep,
        // which is how the text stays within the depth limit.
        for (int nLevel = 0; nLevel < 17; ++nLevel)
            s = L"(" + s + L"+" + s + L")";
        return s;
    }();
    return sText;
}

void ParseLongText(benchmark::State& state, const cppstring& sText, bool bParses)
{
    Environment();
    for (auto _ : state)
    {
        GTreeNode* pTree = GParser::ParseString(sText);
        // Fails on a surprise in either direction, so a changed parser limit shows up as an error
        // and not as a misleadingly fast or slow time.
        if ((pTree != nullptr) != bParses)
        {
            state.SkipWithError("unexpected parse result");
            return;
        }
        benchmark::DoNotOptimize(pTree);
        GTreeNode::DeleteTree(pTree);
    }
    // Counts bytes of storage, not characters. ScanLongText also scales by its character size, so
    // the two rates compare directly for the same text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sText.size() * sizeof(wchar_t)));
}

// The baseline: one pass over the text that tells names, numbers and operators apart and counts them.
template <typename Text> void ScanLongText(benchmark::State& state, const Text& sText)
{
    for (auto _ : state)
    {
        std::size_t nTokens = 0;
        bool bInWord = false;
        for (auto c : sText)
        {
            const bool bWord =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
            // A word counts once, at its first character, and any other character counts by
            // itself, blanks included. "sin(x)+1" gives 6: sin, (, x, ), + and 1.
            nTokens += (bWord && !bInWord) || !bWord ? 1 : 0;
            bInWord = bWord;
        }
        benchmark::DoNotOptimize(nTokens);
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * sText.size() * sizeof(typename Text::value_type)));
}

void ParseString_MillionCharacterSum(benchmark::State& state)
{
    ParseLongText(state, MillionCharacterSum(), false);
}

void PlainScan_MillionCharacterSum(benchmark::State& state)
{
    ScanLongText(state, MillionCharacterSum());
}

void ParseString_MillionCharacterBalancedSum(benchmark::State& state)
{
    ParseLongText(state, MillionCharacterBalancedSum(), true);
}

void PlainScan_MillionCharacterBalancedSum(benchmark::State& state)
{
    ScanLongText(state, MillionCharacterBalancedSum());
}
std::string Repeated(const std::string& sPiece, std::size_t nCount)
{
    std::string s;
    s.reserve(sPiece.size() * nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        s += sPiece;
    return s;
}

// User-defined equations of the variable x in the shapes of hostile or damaged input, each refused as
// too long or too deeply nested; and deep shapes that the parser takes, each parsed with its
// derivatives: a sum and a power tower at the depth limit, and nested exponentials about as deep as
// their derivatives may grow (their size grows with the square of the depth).
struct SUserEquation
{
    // Points to a string literal, so it needs no owner and stays valid for the benchmark label.
    const char* pName;
    std::string sText;
    int32_t nStatus;
};

// The position in this table is the benchmark argument, so a new entry also needs a wider
// DenseRange in both registrations at the end.
const std::vector<SUserEquation>& UserEquations()
{
    static const std::vector<SUserEquation> v = []
    {
        std::string sCalls;
        while (sCalls.size() < 1000000)
            sCalls += "sin(x)+";
        // DeepestSum repeats its piece once less than DeepestPowerTower because its products add a
        // level: 9998 pluses and one multiplication make 9999 operators on the longest path, as in
        // the tower. MillionBlanks has 1,000,005 characters and is accepted while LongSum with
        // 400,001 is refused, so the length of the raw text alone does not decide.
        return std::vector<SUserEquation>{
            {"PowerTower", Repeated("x^", 100000) + "A", QBXAnalysis_StatusTooLong},
            {"LongSum", Repeated("A*x+", 100000) + "A", QBXAnalysis_StatusTooLong},
            {"NestedExp", Repeated("exp(", 10000) + "A*x" + std::string(10000, ')'),
             QBXAnalysis_StatusTooLong},
            {"MillionCharacterSum", sCalls + "A", QBXAnalysis_StatusTooLong},
            {"NestedSin", Repeated("sin(", 100000) + "x" + std::string(100000, ')'),
             QBXAnalysis_StatusTooLong},
            {"DeepExp", Repeated("exp(", 1400) + "A*x" + std::string(1400, ')'), QBXAnalysis_StatusSuccess},
            {"DeepestPowerTower", Repeated("x^", 9999) + "A", QBXAnalysis_StatusSuccess},
            {"DeepestSum", Repeated("A*x+", 9998) + "A", QBXAnalysis_StatusSuccess},
            {"MillionBlanks", "A*x+" + std::string(1000000, ' ') + "B", QBXAnalysis_StatusSuccess},
        };
    }();
    return v;
}

void ParseUserEquation(benchmark::State& state)
{
    // The first call builds the whole table, which is why it is fetched before the timed loop.
    const SUserEquation& equation = UserEquations()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(equation.pName);
    for (auto _ : state)
    {
        const QBXAnalysis_ParseResult result = QBXAnalysis_parseEquation(equation.sText.c_str(), "x", false);
        if (result.status != equation.nStatus)
        {
            state.SkipWithError("unexpected parse status");
            return;
        }
        // Released in every iteration so that parsed equations do not accumulate; the release is
        // part of the measured time.
        QBXAnalysis_releaseHandle(result.handle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * equation.sText.size()));
}

void PlainScan_UserEquation(benchmark::State& state)
{
    const SUserEquation& equation = UserEquations()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(equation.pName);
    ScanLongText(state, equation.sText);
}
} // namespace

BENCHMARK(EvaluateTree_SinFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(HandLoop_SinFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateTree_LinearFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(HandLoop_LinearFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateTreeAtVector_Fahrenheit)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_Fahrenheit)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseString_VariedFormulas)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseString_MillionCharacterSum)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainScan_MillionCharacterSum)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseString_MillionCharacterBalancedSum)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainScan_MillionCharacterBalancedSum)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends, so 0 to 8 covers the nine table entries. The index is not
// checked, and a larger one would read past the end of the vector.
BENCHMARK(ParseUserEquation)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainScan_UserEquation)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
