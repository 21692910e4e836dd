/*
 * Pins down the path from equation text to expression tree: tokens are split off, parentheses are
 * checked, then the tree is built, and a separate scan finds texts whose operator chains or
 * nesting exceed the limits. Many tests go through parse and look at its status, names, tree or
 * error position, while others call one stage directly. The stages report success as a negative
 * number. Tests that install a log sink remove it again, because the sink outlives the call that
 * sets it.
 */
#include "EquationTestSupport.h"

#include "Analysis/QBXAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using namespace equation_test;

namespace
{

// A name run is split where the variable or a function name occurs, so Ax is A * x and Ktangent is
// K * tan(gent), but not at a constant: Api stays one coefficient. The longer function name wins,
// which keeps asin from becoming a * sin.
TEST(EquationParser, BuildsTreesByPrecedenceWithImplicitMultiplication)
{
    // Powers group from the left and plain numbers are folded: 2^3^2 is (2^3)^2 = 64, not 2^9 =
    // 512. A sign binds looser than a power, so -2^2 is -4. A function without parentheses takes
    // just the next operand, so sin 2x is sin(2) * x, or 0.909297 * x.
    struct Case
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"A*x^2+B*x+C", "(+ (+ (* A (^ x 2)) (* B x)) C)"},
        {"Ax^2+Bx+C", "(+ (+ (* A (^ x 2)) (* B x)) C)"},
        {"x-3e2", "(- x 300)"},
        {"A*-3e2", "(* A -300)"},
        {"1.5e-3*x", "(* 0.0015 x)"},
        {"x - 3e2", "(- x 300)"},
        {"2*pi-x", "(- (* 2 pi) x)"},
        {"[x+1]*{x-1}", "(* (+ x 1) (- x 1))"},
        {"e^x", "(^ e x)"},
        {"2pi*x", "(* (* 2 pi) x)"},
        {"Api*x", "(* Api x)"},
        {"2(x+1)", "(* 2 (+ x 1))"},
        {"(x)(x)", "(* x x)"},
        {"A sin(x)", "(* A (sin x))"},
        {"x A", "(* x A)"},
        {"pi x", "(* pi x)"},
        {"2^3^2*x", "(* 64 x)"},
        {"2^-x", "(^ 2 (negate x))"},
        {"-2^2*x", "(* -4 x)"},
        {"-2*x", "(* -2 x)"},
        {"sin x^2", "(^ (sin x) 2)"},
        {"sin(x)^2", "(^ (sin x) 2)"},
        {"sin 2x", "(* 0.909297 x)"},
        {"-sin x", "(negate (sin x))"},
        {"-(-x)", "(negate (negate x))"},
        {"2--x", "(- 2 (negate x))"},
        {"sin(-x)", "(sin (negate x))"},
        {"Ktangent*x", "(* (* K (tan gent)) x)"},
        {"asin(x)+sinh(x)", "(+ (asin x) (sinh x))"},
        // Numbers are read by their longest valid prefix: a trailing "e" is a name of its own.
        {"2e^x", "(* 2 (^ e x))"},
        {"5exp(-x)", "(* 5 (exp (negate x)))"},
        {"A*2e", "(* (* A 2) e)"},
        {"1E3x", "(* 1000 x)"},
        {"x**2", "(^ x 2)"},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        ASSERT_EQ(parsed.status, 0) << c.text;
        EXPECT_EQ(structure(parsed.tree.get()), c.tree) << c.text;
    }
}

TEST(EquationParser, VariableInsideFunctionNamesDoesNotSplitThem)
{
    // Splitting at the x inside exp would leave e and p behind as names, so an empty name list
    // shows the function was recognised whole.
    ParsedEquation parsed = parse("exp(x)+sin(x)");
    ASSERT_EQ(parsed.status, 0);
    EXPECT_TRUE(parsed.names.empty());
    EXPECT_EQ(structure(parsed.tree.get()), "(+ (exp x) (sin x))");
}

TEST(EquationParser, ReportsErrorsAtTheOffendingPiece)
{
    // Positions count from 1, and a piece of several characters is reported at its last one: "sin
    // -x" gives 3, the n of sin.
    struct Case
    {
        const char* text;
        int32_t position;
    } cases[] = {
        {"2 3", 1},    {"(x", 1},        {"x)", 2},    {"()", 2},    {"A*x+", 4},  {"--x", 1},
        {"sin -x", 3}, {"sin cos x", 3}, {"2.5.3", 5}, {"3 sin", 1}, {"2***3", 3}, {"A*(x+1))", 8},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        EXPECT_EQ(parsed.status, kParseError) << c.text;
        EXPECT_EQ(parsed.tree, nullptr) << c.text;
        EXPECT_EQ(parsed.errorPosition, c.position) << c.text;
    }
}

TEST(EquationParser, FailedParsesLeaveNoNodesBehind)
{
    // Each parse result is destroyed at the end of its statement, so any rise in the count comes
    // from nodes a failed parse did not free.
    const int32_t before = parser_get_count();
    for (const char* text : {"2 3", "(x", "A*x+", "--x", "sin -x", "2.5.3", "3 sin", "2***3", "A*(x+"})
        parse(text);
    EXPECT_EQ(parser_get_count(), before);
}

TEST(EquationParser, EmptyTextBecomesASingleBlankCoefficient)
{
    for (const char* text : {"", "   "})
    {
        ParsedEquation parsed = parse(text);
        ASSERT_EQ(parsed.status, 0);
        EXPECT_EQ(parsed.names, std::vector<std::string>{" "});
    }
}

TEST(EquationParser, RefusesVariableNamesItCannotWorkWith)
{
    // Empty, parts of the derivative rules' placeholders, or marker characters only.
    for (const char* variable : {"", "A", "B", "$", "'", "$A", "A'", "$B'", "2", "12", " ", "$1"})
    {
        ParsedEquation parsed = parse("A*x+B", variable);
        EXPECT_EQ(parsed.status, kParseError) << "'" << variable << "'";
        EXPECT_EQ(parsed.errorPosition, 0);
    }
    // Containing a placeholder letter is no obstacle, as Angle and AB show; a digit after a letter
    // and a multibyte letter are fine too. Only K and C may remain as coefficients, since the
    // variable is not listed among the names.
    for (const char* variable : {"x", "t", "Angle", "AB", "x2", "é"})
    {
        ParsedEquation parsed = parse(std::string("K*") + variable + "+C", variable);
        ASSERT_EQ(parsed.status, 0) << variable;
        EXPECT_EQ(parsed.names, (std::vector<std::string>{"K", "C"})) << variable;
    }
}

TEST(EquationParser, TokensDescribeThemselves)
{
    std::vector<Token> tokens;
    ASSERT_EQ(stringToTokens("2*x", "x", tokens), -1);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].toString(), "NUMBER 2 2 [0]");
    EXPECT_EQ(tokens[1].toString(), "OPERATOR * [1]");
    // The variable gets the same token type as a coefficient; its name tells them apart.
    EXPECT_EQ(tokens[2].toString(), "COEFFICIENT x [2]");

    ASSERT_EQ(stringToTokens("-pi", "x", tokens), -1);
    EXPECT_EQ(tokens[0].name, "negate");
    EXPECT_EQ(tokens[0].text, "-");
    EXPECT_EQ(tokens[1].toString(), "CONSTANT 3.14159 pi [1]");

    ASSERT_EQ(stringToTokens("2x", "x", tokens), -1);
    ASSERT_EQ(tokens.size(), 3u);
    // The name is the operator as the parser understands it and the text is what was typed. An
    // implicit multiplication therefore has an empty text, and it takes the position of the
    // operand before it.
    EXPECT_EQ(tokens[1].name, "*");
    EXPECT_EQ(tokens[1].text, "");
    EXPECT_EQ(tokens[1].position, 0);

    ASSERT_EQ(stringToTokens("2**3", "x", tokens), -1);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].name, "^");
    EXPECT_EQ(tokens[1].text, "**");
}

TEST(EquationParser, FindsTheFirstBadCharacter)
{
    // The result is a position counted from 1 in bytes, or -1 if there is none. In "é=x" the é
    // takes two bytes, so the equals sign is at 3.
    EXPECT_EQ(getFirstBadCharPosition("A$x"), 2);
    EXPECT_EQ(getFirstBadCharPosition("A*x$"), 4);
    EXPECT_EQ(getFirstBadCharPosition("A*x+B"), -1);
    EXPECT_EQ(getFirstBadCharPosition("é=x"), 3);
    for (char c : badCharacters)
        EXPECT_EQ(getFirstBadCharPosition(std::string("x") + c), 2) << c;
    EXPECT_EQ(badCharacters.size(), 17u);
}

TEST(EquationParser, TextHelpersSplitAndReplace)
{
    EXPECT_EQ(getCharacter("aé", 1), "é");
    EXPECT_EQ(getCharacter("aé", 3), "");
    EXPECT_EQ(splitString("  a b\tc  d "), (std::vector<std::string>{"a", "b\tc", "d"}));
    std::string text = "xx";
    // Inserted text must not be searched again: the replacement contains the pattern, so
    // rescanning it would never end. An empty pattern changes nothing.
    replaceStringInPlace(text, "x", "xy");
    EXPECT_EQ(text, "xyxy");
    replaceStringInPlace(text, "", "z");
    EXPECT_EQ(text, "xyxy");
    EXPECT_EQ(stringToOperatorType("sinh"), kOpSinh);
    EXPECT_EQ(stringToOperatorType("sinus"), -1);
    EXPECT_EQ(operatorTypeToString(kOpRadq), "radq");
    EXPECT_EQ(operatorTypeToString(37), "");
    EXPECT_EQ(stringToConstantType("пи"), 1);
    EXPECT_TRUE(isValidinternalCoefficent("$A"));
    EXPECT_FALSE(isValidinternalCoefficent("$"));
}

TEST(EquationParser, ReadsNumbersByLongestValidPrefix)
{
    // An exponent counts only when digits follow it: "1e+" consumes just the 1, and "2e^x" leaves
    // e for the next token. Leading blanks are part of the consumed length, so " 3e2" gives 4.
    struct Case
    {
        const char* text;
        size_t consumed;
        double value;
    } cases[] = {
        {"2e^x", 1, 2}, {"5exp", 1, 5}, {"1.5e-3*x", 6, 1.5e-3}, {" 3e2", 4, 300},
        {"1e+", 1, 1},  {".5", 2, 0.5}, {"2.5.3", 3, 2.5},
    };
    for (const Case& c : cases)
    {
        double value = 0;
        EXPECT_EQ(readNumberPrefix(c.text, &value), c.consumed) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(readNumberPrefix("e5", nullptr), 0u);
}

TEST(EquationParser, LogsTheUnknownTokenOfAMalformedNumber)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines vector, so it has to be removed before that
    // vector goes away.
    QBXAnalysis_setLogSink([&](const std::string& line) { lines.push_back(line); });
    ParsedEquation parsed = parse("2.5.3");
    QBXAnalysis_setLogSink(nullptr);
    EXPECT_EQ(parsed.status, kParseError);
    bool found = false;
    for (const std::string& line : lines)
        found = found || line == "Unknown token type (bad characters?)";
    EXPECT_TRUE(found);
}

TEST(EquationParser, ParenthesisErrorsLogMismatchedParenthesesWhenVerbose)
{
    struct Case
    {
        const char* text;
        int index;
    } cases[] = {{"(x", 0}, {"()", 1}};
    for (const Case& c : cases)
    {
        std::vector<Token> tokens;
        ASSERT_EQ(stringToTokens(c.text, "x", tokens), -1) << c.text;
        std::vector<std::string> lines;
        QBXAnalysis_setLogSink([&](const std::string& line) { lines.push_back(line); });
        // The result is a token index counted from 0, unlike the character position parse reports:
        // "()" gives 1 here and 2 there.
        const int index = checkParentheses(tokens, true);
        QBXAnalysis_setLogSink(nullptr);
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(lines, std::vector<std::string>{"Error mismatched parentheses"}) << c.text;
    }
    // A closing parenthesis followed by an operand, as a list the tokenizer would not make.
    std::vector<Token> tokens = {makeToken("(", 0), makeToken("x", 1), makeToken(")", 2), makeToken("A", 3)};
    tokens[0].type = tokens[2].type = kTokenOperator;
    std::vector<std::string> lines;
    QBXAnalysis_setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(checkParentheses(tokens, true), 3);
    // The quiet call finds the same error but adds no line, which is why the log below holds a
    // single message for two calls.
    EXPECT_EQ(checkParentheses(tokens, false), 3);
    QBXAnalysis_setLogSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"Error mismatched parentheses"});
}

std::string repeated(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(EquationParser, ScanFindsTheCertainExcessAtItsCharacter)
{
    // The expected position is the operator that goes over the limit: the 10000th "+" of "A*x+"
    // repeated is character 4 * 10000 = 40000. The nested case has 999 + 9999 = 10998 plus signs
    // in all, yet passes because each group is counted on its own. Signs inside exponents are not
    // counted either, so "1e-5-" reaches the limit at 5 * 10000.
    struct Case
    {
        std::string text;
        int position;
    } cases[] = {
        // The 10000th binary "+" or "-" of one group, "*" or "/" since its last "+" or "-", and "^"
        // between operands of one character: 10001 levels.
        {repeated("A*x+", 9999) + "A", -1},
        {repeated("A*x+", 10000) + "A", 40000},
        {repeated("x/", 9999) + "x", -1},
        {repeated("x*", 10000) + "x", 20000},
        {repeated("x^", 9999) + "A", -1},
        {repeated("x^", 10000) + "A", 20000},
        {repeated("1e-5-", 10000) + "x", 50000},
        {repeated("(x+", 999) + "x" + std::string(999, ')') + repeated("+x", 9999), -1},
        // Beyond 10000 open parentheses.
        {std::string(10000, '(') + "x" + std::string(10000, ')'), -1},
        {std::string(10001, '[') + "x", 10001},
        // Signs that may be a number's or a negation, "**", and blanks or longer operands between
        // powers are not counted.
        {repeated("1e+5+", 9999) + "x", -1},
        {repeated("x - ", 20000) + "x", -1},
        {repeated("x**", 20000) + "x", -1},
        {repeated("x ^", 20000) + "x", -1},
        {repeated("x^22^", 10000) + "x", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findCertainExcess(c.text), c.position)
            << c.text.substr(0, 20) << "... (" << c.text.size() << ")";
    ParsedEquation refused = parse(repeated("A*x+", 100000) + "A");
    EXPECT_EQ(refused.status, kEquationTooLong);
    EXPECT_EQ(refused.errorPosition, 40000);
}

// Texts that lean on one operator, so that their chains straddle the limits: wherever the scan finds an
// excess, the parse fails as well.
TEST(EquationParser, ScanRefusesOnlyWhatTheParseRefuses)
{
    // ("**" after an implicit "*" fails to build, so it is left to the cases above.)
    const char* const operands[] = {"x",      "A",       "2",       "1e+5",  "2.5E-3", "pi", "e",
                                    "sin(x)", "2x",      "(A-x)",   "-x",    "Ae",     "B2", "[x]",
                                    "x ",     "exp(-x)", "(x+A*x)", "x^2^x", " -x"};
    const char* const operators[] = {"+", "-", "*", "/", "^", " - ", " + ", "* "};
    uint32_t state = 2024;
    auto next = [&](size_t n)
    {
        // The fixed seed gives the same texts on every run, and unsigned arithmetic wraps by
        // definition. The upper bits are used because the low bits of such a generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        return static_cast<size_t>((state >> 16) % n);
    };
    int refused = 0;
    int parsed = 0;
    for (int n = 0; n < 40; ++n)
    {
        const std::string favourite = operators[next(std::size(operators))];
        // From 5000 to 14999 terms, with the favourite operator drawn about 78 percent of the
        // time, gives roughly 3900 to 11700 uses of it, on both sides of the 10000 limit.
        const size_t terms = 5000 + next(10000);
        std::string text = "x";
        for (size_t k = 0; k < terms; ++k)
        {
            text += next(4) == 0 ? operators[next(std::size(operators))] : favourite;
            text += next(2) == 0 ? operands[next(std::size(operands))] : "x";
        }
        if (n % 4 == 3)
            text = "(" + text + ")*(" + text + ")";
        const bool excess = findCertainExcess(text) >= 0;
        std::vector<Token> tokens;
        Node* tree = nullptr;
        // The stages are called directly because parse can itself answer kEquationTooLong, which
        // would hide whether the tree could be built. A failing stage stops the chain, leaving
        // tree null, and deleting null does nothing.
        const bool ok = stringToTokens(text, "x", tokens) < 0 && checkParentheses(tokens, false) < 0 &&
                        TokensToTree(tokens, "x", &tree) < 0;
        delete tree;
        // The rule runs one way: an excess found by the scan must also fail to parse, but a text
        // may fail to parse without the scan noticing.
        EXPECT_FALSE(excess && ok) << text;
        refused += excess ? 1 : 0;
        parsed += ok ? 1 : 0;
    }
    // Without at least one text of each kind, the check in the loop could pass without having
    // tested anything.
    EXPECT_GT(refused, 0);
    EXPECT_GT(parsed, 0);
}

} // namespace
