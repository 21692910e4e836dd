/*
 * Turns the text of an equation into a simplified expression tree. buildTree drives the work: it
 * vets the variable name, refuses oversized texts with findCertainExcess, has stringToTokens cut
 * the text into tokens, checks the parentheses, and lets TokensToTree build the tree from a stack
 * of operands and a stack of operators before simplifyTree runs. stringToTokens ends with
 * insertMultiply and then doubleMultToExp, so the later stages see each product written out and
 * "**" as one power token. Between the stages an int carries the outcome, -1 for success and
 * otherwise a place in the token list, which buildTree turns into a byte count and a result code.
 * The operator and constant tables are shared by all stages, and nothing that changes is kept
 * between calls.
 */
#include "Analysis/custom_fit_parser.h"

#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/utils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <locale.h>
#include <string_view>

// '#' and '$' are also the tokeniser's own marks: '#' holds the place of a queued number and '$'
// encloses the row number of an operator.
const std::string badCharacters = "~!@#$%&=|\\:\";'<>?";
const char internalCoefficientChar = '$';

namespace
{

// Numbers are read in the C locale so that the decimal point is '.' whatever locale the program
// has set. The locale is created on the first call and kept until the program ends.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The same characters that strtod skips in the C locale. stringToTokens relies on this when it
// splits the bytes consumed into leading blanks and the number itself.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool hasExponentLetter(const std::string& text)
{
    return text.find_first_of("eE") != std::string::npos;
}

bool isOperatorToken(const Token& token, OperatorType type)
{
    return token.type == kTokenOperator && stringToOperatorType(token.name) == type;
}

// The text of a marker, built piecewise (GCC 12 warns falsely about concatenated literals).
std::string marker(size_t row, bool blanks)
{
    // Row 3 gives " $3$ " with blanks and "$3$" without. The first form goes in and the second is
    // searched for later, so the blanks stay behind and set the operator apart from its
    // neighbours.
    std::string text;
    if (blanks)
        text += ' ';
    text += '$';
    text += std::to_string(row);
    text += '$';
    if (blanks)
        text += ' ';
    return text;
}

// A node that has become a child has left the node stack, so it is in neither list and is reached
// only through its parent. Both lists end up empty.
void deleteAll(std::vector<Node*>& nodes, std::vector<NodeOperator*>& operators)
{
    for (Node* node : nodes)
        delete node;
    for (NodeOperator* op : operators)
        delete op;
    nodes.clear();
    operators.clear();
}

} // namespace

// `value` is written only when a number was read, and may be null. strtod also accepts "inf",
// "nan" and hexadecimal, and gives infinity on overflow, so callers that need an ordinary number
// must test isfinite as well as the count.
size_t readNumberPrefix(const char* text, double* value)
{
    char* end = nullptr;
    const double number = strtod_l(text, &end, cLocale());
    if (end == nullptr || end == text)
        return 0;
    if (value != nullptr)
        *value = number;
    return static_cast<size_t>(end - text);
}

bool isUsableVariableName(const std::string& variable)
{
    if (variable.empty())
        return false;
    // The search is for the variable inside the placeholder, so "A", "B" and "'" are refused.
    // stringToTokens puts blanks around every occurrence of the variable and would otherwise break
    // a placeholder such as "$A'" into pieces.
    for (const char* placeholder : {"$A'", "$B'"})
        if (std::string(placeholder).find(variable) != std::string::npos)
            return false;
    // A variable such as "3" or "$" would match inside the operator markers " $3$ " while they
    // stand in the text, and they could no longer be turned back. One character outside this set
    // is enough to rule that out.
    return variable.find_first_not_of(" $0123456789") != std::string::npos;
}

int getFirstBadCharPosition(const std::string& text)
{
    // The bad characters are ASCII, and no byte of a multi-byte character is: the first bad byte is the
    // first bad character.
    static const std::array<bool, 256> bad = []
    {
        std::array<bool, 256> table{};
        for (char c : badCharacters)
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    // The result counts bytes from 1: "x=2" gives 2. The cast to unsigned char keeps bytes above
    // 127 from becoming negative indexes where char is signed.
    for (size_t index = 0; index < text.size(); ++index)
        if (bad[static_cast<unsigned char>(text[index])])
            return static_cast<int>(index + 1);
    return -1;
}

std::string getCharacter(const std::string& text, size_t index)
{
    if (index >= text.size())
        return std::string();
    size_t end = index + 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the character runs up to the next byte
    // that is not one.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(index, end - index);
}

OperatorType stringToOperatorType(const std::string& name)
{
    // Every piece and token is looked up, often several times: the lengths are compared first.
    static const std::array<std::string_view, kOperatorCount> names = []
    {
        // The views refer to the names in operatorInfo without copying them, so those names must
        // stay in place as long as the program runs.
        std::array<std::string_view, kOperatorCount> table;
        for (size_t row = 0; row < kOperatorCount; ++row)
            table[row] = operatorInfo[row].name;
        return table;
    }();
    for (size_t row = 0; row < kOperatorCount; ++row)
        if (names[row].size() == name.size() && names[row] == name)
            return operatorInfo[row].type;
    return -1;
}

std::string operatorTypeToString(OperatorType type)
{
    // Here the type serves as the row number, as it does in doEvaluate and insertMultiply, so
    // operatorInfo has to be ordered by type. The -1 of a failed lookup gives an empty string.
    if (type < 0 || static_cast<size_t>(type) >= kOperatorCount)
        return std::string();
    return operatorInfo[type].name;
}

// The comparison is exact, including case. makeToken uses the result as an index into
// constantInfo, so a row's type must equal its row number.
int32_t stringToConstantType(const std::string& name)
{
    for (size_t row = 0; row < kConstantCount; ++row)
        if (name == constantInfo[row].name)
            return constantInfo[row].type;
    return -1;
}

bool isOperatorParen(OperatorType type)
{
    return type == kOpOpenParen || type == kOpCloseParen;
}

// A lone '$' does not count; at least one more byte must follow.
bool isValidinternalCoefficent(const std::string& name)
{
    return name.size() >= 2 && name[0] == internalCoefficientChar;
}

// Classifies text that is neither an operator nor a number already taken. The caller has removed a
// leading number, so text that still begins with a finite one is malformed: "1.2.3" leaves ".3",
// which becomes an unknown token. Names such as "info" or "nano" begin with what strtod reads as
// infinity or not-a-number, and the isfinite test keeps them as coefficients.
Token makeToken(const std::string& text, int32_t position)
{
    Token token;
    token.position = position;
    token.text = text;
    token.name = text;
    const int32_t constant = stringToConstantType(text);
    double number = 0.0;
    if (constant >= 0)
    {
        token.type = kTokenConstant;
        token.constantType = constant;
        token.value = constantInfo[constant].value;
    }
    else if (readNumberPrefix(text.c_str(), &number) > 0 && std::isfinite(number))
        token.type = kTokenUnknown;
    else
        token.type = kTokenCoefficient;
    return token;
}

// `text` stays empty because nothing in the equation corresponds to this token. buildTree adds up
// the text lengths to locate an error, and the inserted "*" must add nothing.
Token makeMultiplyToken(int32_t position)
{
    Token token;
    token.type = kTokenOperator;
    token.position = position;
    token.name.assign(1, '*');
    return token;
}

// `name` is what the operator lookup uses, while `text` keeps the two characters that were written
// so that error positions still add up.
Token makePowerToken(int32_t position)
{
    Token token;
    token.type = kTokenOperator;
    token.position = position;
    token.text.assign(2, '*');
    token.name.assign(1, '^');
    return token;
}

bool isMultiplyToken(const Token& token)
{
    return token.type == kTokenOperator && token.name == "*";
}

// Inserts a "*" wherever an operand or ")" is followed by something that begins a new operand:
// "2x" becomes 2, *, x. The new token takes the position of the token before it, which satisfies
// makeOperatorNode's check that an operator lies between its operands, since equal positions pass.
std::vector<Token> insertMultiply(std::vector<Token> tokens)
{
    // Where the implicit "*" go, found first so that the tokens are moved once into a list of the
    // right size.
    std::vector<bool> after(tokens.size(), false);
    size_t inserted = 0;
    for (size_t i = 0; i + 1 < tokens.size(); ++i)
    {
        const Token& current = tokens[i];
        const Token& next = tokens[i + 1];
        const bool currentFits = current.type != kTokenOperator || isOperatorToken(current, kOpCloseParen);
        bool nextFits = next.type != kTokenOperator;
        if (!nextFits)
        {
            const OperatorType type = stringToOperatorType(next.name);
            nextFits = type >= 0 && type != kOpCloseParen && operatorInfo[type].numArgs <= 1;
        }
        // Two numbers side by side are not multiplied. "2 3" stays without an operator, leaves two
        // nodes on the stack in TokensToTree and so fails to parse.
        const bool bothNumbers = current.type == kTokenNumber && next.type == kTokenNumber;
        after[i] = currentFits && nextFits && !bothNumbers;
        inserted += after[i] ? 1 : 0;
    }
    std::vector<Token> result;
    result.reserve(tokens.size() + inserted);
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const int32_t position = tokens[i].position;
        result.push_back(std::move(tokens[i]));
        if (after[i])
            result.push_back(makeMultiplyToken(position));
    }
    return result;
}

// Pairs are taken from the left, so "***" becomes "^" followed by "*". Blanks are gone by now, so
// "* *" is a power too. A "*" from insertMultiply stands between operands and cannot form a pair
// with a written one.
std::vector<Token> doubleMultToExp(std::vector<Token> tokens)
{
    std::vector<Token> result;
    result.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        if (i + 1 < tokens.size() && isMultiplyToken(tokens[i]) && isMultiplyToken(tokens[i + 1]))
        {
            result.push_back(makePowerToken(static_cast<int32_t>(i)));
            ++i;
            continue;
        }
        result.push_back(std::move(tokens[i]));
    }
    return result;
}

// The result is built in a second string, so replaced text is not searched again. stringToTokens
// depends on this when it replaces the variable by itself with blanks around it, which would
// otherwise match for ever.
void replaceStringInPlace(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return;
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(find); found != std::string::npos; found = text.find(find, start))
    {
        result.append(text, start, found - start);
        result += replacement;
        start = found + find.size();
    }
    // `find` is not empty here, so any match would have moved `start` past 0. Zero means no match,
    // and the text can stay as it is.
    if (start == 0)
        return;
    result.append(text, start, std::string::npos);
    text.swap(result);
}

std::vector<std::string> splitString(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // `start` passes text.size() only after the last piece has been handled, which ends the loop
    // for an empty text as well.
    while (start <= text.size())
    {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Works by rewriting the text until every token is surrounded by blanks, then splitting it there.
// The order of the rewrites matters: exponent numbers are hidden first, then operators are hidden,
// the variable is set apart, and the operators are put back. The variable must have passed
// isUsableVariableName.
int stringToTokens(const std::string& text, const std::string& variable, std::vector<Token>& tokens)
{
    tokens.clear();

    // Numbers in exponent form go into a queue first, so that an exponent's sign stays with its
    // number when the operators are split off below. Only a blank, a digit or a point can begin such
    // a number. Every position of a run of blanks reads the number after the run, and every position
    // of a run of digits but the last the rest of the same number, so such a run is read once, as a
    // whole.
    std::string rewritten;
    rewritten.reserve(text.size());
    std::deque<std::string> numbers;
    auto isDigit = [&](size_t k)
    { return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); };
    for (size_t i = 0; i < text.size();)
    {
        const bool mayBeginNumber = isSpace(text[i]) || isDigit(i) || text[i] == '.';
        const size_t consumed = mayBeginNumber ? readNumberPrefix(text.c_str() + i, nullptr) : 0;
        if (consumed > 0)
        {
            size_t blanks = 0;
            while (blanks < consumed && isSpace(text[i + blanks]))
                ++blanks;
            // A nonzero count means that digits or a name follow the white space, so `number` has
            // at least one character.
            const std::string number = text.substr(i + blanks, consumed - blanks);
            const unsigned char first = static_cast<unsigned char>(number[0]);
            // A number that begins with a sign is left alone, because that sign may be a binary
            // operator. In "3 -2e3" the blank is copied, then the "-", and only then is "2e3"
            // queued. "1e-3*x" is rewritten as "#*x".
            if (hasExponentLetter(number) && (std::isdigit(first) || first == '.'))
            {
                rewritten.append(text, i, blanks);
                rewritten += '#';
                numbers.push_back(number);
                i += consumed;
                continue;
            }
        }
        size_t end = i + 1;
        if (isSpace(text[i]))
            while (end < text.size() && isSpace(text[end]))
                ++end;
        else if (isDigit(i) && isDigit(i + 1))
        {
            // All digits of the run but the last are copied: for "123x" this step copies "12", and
            // the next pass looks at "3" by itself.
            while (isDigit(end + 1))
                ++end;
        }
        rewritten.append(text, i, end - i);
        i = end;
    }

    // All kinds of brackets become parentheses and are interchangeable from here on. One byte
    // replaces one byte, so lengths counted from the tokens still fit the original text.
    for (char& c : rewritten)
        if (c == '[' || c == '{')
            c = '(';
        else if (c == ']' || c == '}')
            c = ')';

    // Hiding the operators keeps the next step from cutting a name that contains the variable, as
    // "exp" contains "x". Rows are replaced in table order, so a name that contains another one
    // must come in an earlier row.
    for (size_t row = 0; row < kOperatorCount; ++row)
        replaceStringInPlace(rewritten, operatorInfo[row].name, marker(row, true));
    // The variable is set apart wherever it occurs, even inside a longer name: with the variable
    // x, "ax" becomes the pieces "a" and "x" and later the product a*x.
    std::string spacedVariable(1, ' ');
    spacedVariable += variable;
    spacedVariable += ' ';
    replaceStringInPlace(rewritten, variable, spacedVariable);
    for (size_t row = 0; row < kOperatorCount; ++row)
        replaceStringInPlace(rewritten, marker(row, false), operatorInfo[row].name);

    std::vector<std::string> pieces = splitString(rewritten);
    // Keeps the token list from being empty: a blank text gives one token named by a single blank.
    if (pieces.empty())
        pieces.push_back(" ");
    tokens.reserve(pieces.size());

    int error = -1;
    // Goes up by one with each token added, so at this stage a token's position equals its index
    // in the list. insertMultiply breaks that match later.
    int32_t j = 0;
    for (const std::string& original : pieces)
    {
        if (stringToOperatorType(original) >= 0)
        {
            Token token;
            token.type = kTokenOperator;
            token.position = j++;
            token.text = original;
            token.name = original;
            // A "-" is a negation at the start of the text or after any operator except ")". So
            // "x-3" and "(x)-3" subtract, while "2*-x" and "(-x)" negate. The sign of an exponent
            // does not get here, as it is hidden in the queue.
            if (original == "-")
            {
                bool unary = tokens.empty();
                if (!unary)
                {
                    const Token& before = tokens.back();
                    unary = before.type != kTokenNumber && before.type != kTokenConstant &&
                            before.type != kTokenCoefficient &&
                            (before.name.empty() || before.name[0] != ')');
                }
                // Only `name` changes; `text` remains "-" and keeps its length of one for the
                // error position.
                if (unary)
                    token.name = "negate";
            }
            tokens.push_back(std::move(token));
            continue;
        }
        // The operator markers have all been turned back by now, so a piece that begins with '$'
        // is a placeholder. It is taken whole, before any search for numbers.
        if (isValidinternalCoefficent(original))
        {
            Token token;
            token.type = kTokenCoefficient;
            token.position = j++;
            token.text = original;
            token.name = original;
            tokens.push_back(std::move(token));
            continue;
        }

        // Put the queued numbers back in place of their markers.
        std::string restored;
        // Numbers were queued from left to right and pieces are visited in the same order, so each
        // '#' gets its own number. "2e3k" arrives as "#k", is restored to "2e3k", and then yields
        // the number 2e3 and the coefficient k.
        const bool hasMarker = original.find('#') != std::string::npos;
        bool underflow = false;
        if (hasMarker)
            for (char c : original)
            {
                if (c != '#')
                {
                    restored += c;
                    continue;
                }
                // The text itself held a '#', so there are more marks than queued numbers.
                // Tokenising stops with this piece as the error.
                if (numbers.empty())
                {
                    underflow = true;
                    break;
                }
                restored += numbers.front();
                numbers.pop_front();
            }
        if (underflow)
        {
            qbx_log("Number queue underflow (2)");
            tokens.push_back(makeToken(original, j));
            error = j++;
            break;
        }
        const std::string& piece = hasMarker ? restored : original;

        size_t taken = 0;
        double number = 0.0;
        const size_t consumed = readNumberPrefix(piece.c_str(), &number);
        if (consumed > 0 && std::isfinite(number))
        {
            Token token;
            token.type = kTokenNumber;
            token.position = j++;
            token.text = piece.substr(0, consumed);
            token.name = token.text;
            token.value = number;
            tokens.push_back(std::move(token));
            taken = consumed;
        }
        // Whatever follows the number becomes a single token: "2a" gives 2 and a. A piece without
        // a leading number goes there whole, as `taken` is still 0.
        if (taken == piece.size())
            continue;
        tokens.push_back(makeToken(piece.substr(taken), j++));
        if (tokens.back().type == kTokenUnknown)
        {
            qbx_log("Unknown token type (bad characters?)");
            error = tokens.back().position;
            break;
        }
    }

    if (error >= 0 && static_cast<size_t>(error) >= tokens.size())
    {
        qbx_log("errorPos (%d) bigger than tokens (%d)", error, static_cast<int>(tokens.size()));
        error = static_cast<int>(tokens.size()) - 1;
    }
    if (error < 0)
        tokens = insertMultiply(std::move(tokens));
    tokens = doubleMultToExp(std::move(tokens));
    return error;
}

// Runs on the list as stringToTokens leaves it, and returns an index in that list rather than a
// token's position.
int checkParentheses(const std::vector<Token>& tokens, bool verbose)
{
    auto firstByte = [&](size_t i) { return tokens[i].name.empty() ? '\0' : tokens[i].name[0]; };
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        if (firstByte(i) == '(')
            open.push_back(i);
        else if (firstByte(i) == ')')
        {
            if (open.empty())
            {
                if (verbose)
                    qbx_log("Error mismatched parentheses");
                return static_cast<int>(i);
            }
            open.pop_back();
        }
    }
    if (!open.empty())
    {
        if (verbose)
            qbx_log("Error mismatched parentheses");
        // Of several unclosed parentheses the last one is reported. In "((x)" the inner one is
        // closed, so the result is index 0.
        return static_cast<int>(open.back());
    }
    if (tokens.size() > 1)
    {
        // insertMultiply puts a "*" in these places, so this catches lists that have not been
        // through it.
        for (size_t i = 0; i + 1 < tokens.size(); ++i)
            if (firstByte(i) == ')' && (tokens[i + 1].type != kTokenOperator || firstByte(i + 1) == '('))
            {
                if (verbose)
                    qbx_log("Error mismatched parentheses");
                return static_cast<int>(i + 1);
            }
        // Empty parentheses balance but hold no operand, so they are refused at the closing one.
        for (size_t i = 0; i + 1 < tokens.size(); ++i)
            if (firstByte(i) == '(' && firstByte(i + 1) == ')')
            {
                if (verbose)
                    qbx_log("Error mismatched parentheses");
                return static_cast<int>(i + 1);
            }
    }
    return -1;
}

// `top` must not be null. A higher precedence binds tighter, and equal precedence reduces the
// operator already on the stack, which groups from the left: "8-3-2" is (8-3)-2 and "2^3^2" is
// (2^3)^2.
bool doEvaluate(const Token& token, const NodeOperator* top)
{
    const OperatorType type = stringToOperatorType(token.name);
    // An opening parenthesis neither causes a reduction nor allows one past it. A closing one
    // forces reductions until the opening one is on top.
    if (isOperatorParen(type) || isOperatorParen(top->type))
        return type == kOpCloseParen && !isOperatorParen(top->type);
    // In "2^-x" the power has no right operand yet when the negation arrives. Reducing it now
    // would take the wrong nodes, so the negation is stacked above it and finishes first.
    if (type == kOpNegate && top->type == kOpPower)
        return false;
    return type >= 0 && top->info().precedence >= operatorInfo[type].precedence;
}

// Takes the top operator's operands from the node stack and pushes the operator back as a node. On
// failure the operator is still in one of the two stacks, so the caller can free everything with
// deleteAll.
int makeOperatorNode(std::vector<Node*>& nodes, std::vector<NodeOperator*>& operators)
{
    if (operators.empty())
    {
        qbx_log("empty operator stack WTF!");
        return 0;
    }
    NodeOperator* op = operators.back();
    const int32_t arguments = op->numArgs();
    // The last operand is on top of the stack, so children are filled from right to left.
    for (int32_t i = arguments - 1; i >= 0; --i)
    {
        if (nodes.empty())
        {
            qbx_log("Tried to pop node from empty stack. position  %d", op->position);
            return op->position;
        }
        op->children[i] = nodes.back();
        nodes.pop_back();
    }
    operators.pop_back();
    // An operator without operands, such as a parenthesis left on the stack, adds nothing to the
    // tree and is dropped.
    if (arguments == 0)
    {
        delete op;
        return -1;
    }
    nodes.push_back(op);
    if (arguments == 2)
    {
        // The stacks alone do not show on which side the operands were written. For "2 3 +" the
        // nodes have positions 0 and 1 and the operator has 2; the right child lies before the
        // operator, so 2 is returned as the error.
        if (op->children[0]->position > op->position || op->position > op->children[1]->position)
        {
            qbx_log("bad positions child[0]: %d node %d child[1] %d", op->children[0]->position, op->position,
                    op->children[1]->position);
            return op->position;
        }
    }
    else if (op->children[0]->position < op->position)
    {
        qbx_log("bad positions child[0]: %d node %d", op->children[0]->position, op->position);
        return op->position;
    }
    return -1;
}

int TokensToTree(const std::vector<Token>& tokens, const std::string& variable, Node** tree,
                 bool* beyondLimits)
{
    if (tree != nullptr)
        *tree = nullptr;
    auto beyond = [beyondLimits](int position)
    {
        if (beyondLimits != nullptr)
            *beyondLimits = true;
        return position;
    };
    std::vector<Node*> nodes;
    // Runs parallel to `nodes`, one entry for each. A leaf counts as 1 and an operator as one more
    // than its deepest operand, so "a+b" has depth 2.
    std::vector<NodeOperator*> operators;
    // The levels of the tree below each node of the node stack, and of the one being built.
    std::vector<size_t> depths;
    auto reduce = [&]() -> int
    {
        // Read before the reduction, because makeOperatorNode deletes an operator that has no
        // operands.
        const int32_t arguments = operators.back()->numArgs();
        const int error = makeOperatorNode(nodes, operators);
        // After an error `depths` no longer matches `nodes`. That does no harm, since both callers
        // give up at once.
        if (error >= 0 || arguments == 0)
            return error;
        size_t depth = 0;
        for (int32_t i = 0; i < arguments; ++i)
        {
            depth = std::max(depth, depths.back());
            depths.pop_back();
        }
        depths.push_back(depth + 1);
        return depth + 1 > kMaxEquationDepth ? beyond(nodes.back()->position) : -1;
    };
    for (size_t index = 0; index < tokens.size(); ++index)
    {
        const Token& token = tokens[index];
        // Checked before each token, so the memory held by the two stacks stays bounded however
        // long the equation is.
        if (nodes.size() + operators.size() > kMaxEquationStackEntries)
        {
            qbx_log("Equation too long at token %d", token.position);
            deleteAll(nodes, operators);
            return beyond(token.position);
        }
        switch (token.type)
        {
        case kTokenNumber:
        case kTokenConstant:
            nodes.push_back(new NodeNumber(token.position, token.value, token.constantType));
            depths.push_back(1);
            break;
        case kTokenCoefficient:
            nodes.push_back(new NodeCoefficient(token.position, token.name, token.name == variable));
            depths.push_back(1);
            break;
        case kTokenOperator:
        {
            while (!operators.empty() && doEvaluate(token, operators.back()))
            {
                const int error = reduce();
                if (error >= 0)
                {
                    deleteAll(nodes, operators);
                    return error;
                }
            }
            const OperatorType type = stringToOperatorType(token.name);
            // The loop above has reduced everything inside the parentheses, so the matching "(" is
            // on top. The pair is removed without leaving a node, as the grouping is already in
            // the shape of the tree.
            if (type == kOpCloseParen && !operators.empty() && operators.back()->type == kOpOpenParen)
            {
                delete operators.back();
                operators.pop_back();
            }
            else if (type >= 0)
                operators.push_back(new NodeOperator(token.position, type));
            break;
        }
        default:
            qbx_log("Unknown token.type t position %d", token.position);
            deleteAll(nodes, operators);
            return static_cast<int>(index);
        }
    }
    while (!operators.empty())
    {
        const int error = reduce();
        if (error >= 0)
        {
            deleteAll(nodes, operators);
            return error;
        }
    }
    // More than one node means operands with no operator between them, as in "2 3"; none means
    // that there was nothing to build.
    if (nodes.size() != 1)
    {
        deleteAll(nodes, operators);
        return 0;
    }
    if (tree != nullptr)
        *tree = nodes.front();
    else
        delete nodes.front();
    return -1;
}

int findCertainExcess(const std::string& text)
{
    // Only what every successful parse must build is counted: the open parentheses, each of which stays
    // on the operator stack until its own closes; the binary "+" and "-" of one parenthesised group,
    // each of which takes the one before as its first operand (nothing in the group binds looser); the
    // "*" and "/" since the group's last "+" or "-", likewise; and a run of "^" between operands of one
    // character, likewise. A count of n makes a tree at least n + 1 levels deep.
    struct Group
    {
        size_t additive = 0;
        size_t multiplicative = 0;
    };
    std::vector<Group> groups(1);
    // Counts the current run of "^"; `lastPower` is the index of the latest one, by which the next
    // "^" is recognised as belonging to the same run.
    size_t powers = 0;
    size_t lastPower = std::string::npos;
    auto isDigitAt = [&](size_t k) { return text[k] >= '0' && text[k] <= '9'; };
    auto isAlnumAt = [&](size_t k)
    { return isDigitAt(k) || (text[k] >= 'a' && text[k] <= 'z') || (text[k] >= 'A' && text[k] <= 'Z'); };
    // The character before k and the one after it, blanks passed over (they only separate pieces).
    auto before = [&](size_t k)
    {
        while (k > 0 && text[k - 1] == ' ')
            --k;
        return k > 0 ? text[k - 1] : '\0';
    };
    auto after = [&](size_t k)
    {
        ++k;
        while (k < text.size() && text[k] == ' ')
            ++k;
        return k < text.size() ? text[k] : '\0';
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const int32_t position = static_cast<int32_t>(std::min<size_t>(i + 1, INT32_MAX));
        switch (c)
        {
        case '(':
        case '[':
        case '{':
            groups.emplace_back();
            if (groups.size() - 1 > kMaxEquationStackEntries)
                return position;
            break;
        case ')':
        case ']':
        case '}':
            // One too many fails the parenthesis check anyway.
            if (groups.size() > 1)
                groups.pop_back();
            break;
        case '+':
        case '-':
        {
            // A sign right after an exponent's letter may be part of a number; a "-" is surely binary
            // only after a digit (the end of a number or a name) or a closing parenthesis.
            const char previous = i > 0 ? text[i - 1] : '\0';
            const char token = before(i);
            // 'e' and 'p' are the exponent letters of decimal and hexadecimal numbers. Leaving out
            // a "+" that follows a name ending in one of them only makes the count too low, and
            // TokensToTree still enforces the exact limit.
            const bool binary =
                c == '+' ? previous != 'e' && previous != 'E' && previous != 'p' && previous != 'P'
                         : (token >= '0' && token <= '9') || token == ')' || token == ']' || token == '}';
            Group& group = groups.back();
            // Any sign restarts the count of products, even a unary one. This too can only make
            // the count too low.
            group.multiplicative = 0;
            // The test is ">=" because n operators make n + 1 levels. With a limit of 3, the third
            // "+" of "a+b+c+d" would mean 4 levels and is refused there.
            if (binary && ++group.additive >= kMaxEquationDepth)
                return position;
            break;
        }
        case '*':
        case '/':
            // A "*" next to another is half of a "**", which is "^".
            if (c == '*' && (before(i) == '*' || after(i) == '*'))
                break;
            if (++groups.back().multiplicative >= kMaxEquationDepth)
                return position;
            break;
        case '^':
            // The run goes on only if exactly one letter or digit separates two "^": in "a^b^c"
            // they are at indexes 1 and 3, which gives 2. Any other spacing starts again at 1.
            powers =
                lastPower != std::string::npos && i == lastPower + 2 && isAlnumAt(i - 1) ? powers + 1 : 1;
            lastPower = i;
            if (powers >= kMaxEquationDepth)
                return position;
            break;
        default:
            break;
        }
    }
    return -1;
}

// When `tree` is null the equation is still parsed in full and the result deleted, so the call
// works as a syntax check. `*errorPosition` is written only on failure.
int buildTree(Node** tree, const std::string& text, const std::string& variable, int32_t* errorPosition,
              bool verbose)
{
    if (tree != nullptr)
        *tree = nullptr;
    if (!isUsableVariableName(variable))
    {
        qbx_log("Error: unusable variable name '%s'", variable.c_str());
        if (errorPosition != nullptr)
            *errorPosition = 0;
        return kParseError;
    }

    // Texts far beyond the limits are refused before the work of tokenising them.
    const int excess = findCertainExcess(text);
    if (excess >= 0)
    {
        qbx_log("Error: equation deeper or longer than the parser takes, at byte %d", excess);
        if (errorPosition != nullptr)
            *errorPosition = excess;
        return kEquationTooLong;
    }

    std::vector<Token> tokens;
    Node* result = nullptr;
    bool beyondLimits = false;
    int error = stringToTokens(text, variable, tokens);
    if (error < 0)
    {
        if (verbose)
            for (const Token& token : tokens)
                std::printf("%s\n", token.toString().c_str());
        error = checkParentheses(tokens, verbose);
        if (error < 0)
            error = TokensToTree(tokens, variable, &result, &beyondLimits);
    }

    if (error < 0 && result != nullptr)
    {
        if (verbose)
            qbx_log("before simplify: %s", result->toString(nullptr, 0, false, nullptr, nullptr).c_str());
        // The address is passed so that the root itself can be replaced; `result` must be read
        // again afterwards.
        simplifyTree(&result);
        if (verbose)
            qbx_log("after %s", result->toString(nullptr, 0, false, nullptr, nullptr).c_str());
        if (tree != nullptr)
            *tree = result;
        else
            delete result;
        return 0;
    }

    delete result;
    if (error < 0)
        error = 0;
    // The error is used as an index here, so it is limited to the last token.
    const size_t errorIndex = tokens.empty() ? 0 : std::min(static_cast<size_t>(error), tokens.size() - 1);
    if (!tokens.empty())
        qbx_log(" Error at token %s", tokens[errorIndex].toString().c_str());
    std::string shown;
    if (errorPosition != nullptr)
    {
        // Token texts hold no blanks, so their total length up to the error is matched against the
        // non-blank characters of the original. In "2 x + )" the texts of 2, the inserted "*", x,
        // "+" and ")" have lengths 1, 0, 1, 1 and 1; the fourth non-blank character is the seventh
        // byte, so the position is 7.
        size_t sum = 0;
        for (size_t i = 0; i <= errorIndex && i < tokens.size(); ++i)
            sum += tokens[i].text.size();
        // Stands if the text has fewer non-blank characters than the tokens add up to: the whole
        // text is then reported.
        size_t position = text.size();
        size_t nonBlank = 0;
        if (sum == 0)
            position = 0;
        else
            for (size_t i = 0; i < text.size(); ++i)
            {
                if (text[i] != ' ')
                    ++nonBlank;
                if (nonBlank >= sum)
                {
                    position = i + 1;
                    break;
                }
            }
        *errorPosition = static_cast<int32_t>(position);
        shown = text.substr(0, position);
    }
    qbx_log("Error: %s", shown.c_str());
    return beyondLimits ? kEquationTooLong : kParseError;
}
