// The parser of user-defined equations: tokenising, implicit multiplication, parenthesis check and
// the operator-precedence build of the expression tree. Texts are narrow UTF-8 throughout.
#pragma once

#include "Analysis/Node.h"
#include "Analysis/NodeOperator.h"
#include "Analysis/OperatorInfo.h"
#include "Analysis/Token.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Characters an equation may not contain.
extern const std::string badCharacters;
// First byte of the names of internal coefficients (the placeholders of derivative rules).
extern const char internalCoefficientChar;

constexpr int kParseError = 5;
// The equation is deeper than kMaxEquationDepth or needs stacks beyond kMaxEquationStackEntries.
constexpr int kEquationTooLong = 13;

// Parses `text` with `variable` into a new simplified tree owned by the caller. Returns 0, or 5 (13 for
// an equation beyond the limits) with `*tree` null and, when `errorPosition` is given, the byte count of
// the leading part of the text that ends with the offending piece. An unusable variable name (see below)
// fails with 5.
int buildTree(Node** tree, const std::string& text, const std::string& variable, int32_t* errorPosition,
              bool verbose);

// Whether the parser can work with the variable name: not empty, not a part of a placeholder of the
// derivative rules, and not made only of the characters of the parser's internal markers.
bool isUsableVariableName(const std::string& variable);

// -1 when every piece was understood, else the error position.
int stringToTokens(const std::string& text, const std::string& variable, std::vector<Token>& tokens);

// -1, or the index in the list of the first offending token.
int checkParentheses(const std::vector<Token>& tokens, bool verbose);

// -1 and the tree; else an error position, `*tree` staying null. A tree deeper than kMaxEquationDepth or
// stacks beyond kMaxEquationStackEntries end in the position of the token at hand, and set `*beyondLimits`
// when it is given.
int TokensToTree(const std::vector<Token>& tokens, const std::string& variable, Node** tree,
                 bool* beyondLimits = nullptr);

// -1, or the byte count of the text up to and including the character at which the equation is surely
// deeper than kMaxEquationDepth or beyond kMaxEquationStackEntries, whatever the rest of it holds: a
// scan of the characters that refuses such texts before they are tokenised. Texts that do not tokenise,
// or whose parentheses do not match, fail either way.
int findCertainExcess(const std::string& text);

// -1, or the byte count of the text up to and including the first bad character.
int getFirstBadCharPosition(const std::string& text);

// The UTF-8 character starting at the byte index; empty past the end.
std::string getCharacter(const std::string& text, size_t index);

OperatorType stringToOperatorType(const std::string& name);
std::string operatorTypeToString(OperatorType type);
int32_t stringToConstantType(const std::string& name);
bool isOperatorParen(OperatorType type);
bool isValidinternalCoefficent(const std::string& name);

Token makeToken(const std::string& text, int32_t position);
Token makeMultiplyToken(int32_t position);
Token makePowerToken(int32_t position);
bool isMultiplyToken(const Token& token);
std::vector<Token> insertMultiply(std::vector<Token> tokens);
std::vector<Token> doubleMultToExp(std::vector<Token> tokens);

// One reduction of the top operator; -1 on success, else an error position.
int makeOperatorNode(std::vector<Node*>& nodes, std::vector<NodeOperator*>& operators);
// Whether the top operator is reduced before the token's operator is pushed.
bool doEvaluate(const Token& token, const NodeOperator* top);

// Replaces the non-overlapping occurrences of `find` in the text as it was before the call.
void replaceStringInPlace(std::string& text, const std::string& find, const std::string& replacement);
// The pieces between blanks, empty pieces dropped.
std::vector<std::string> splitString(const std::string& text);

// Reads a number from the front of the text as the C library's number conversion does in the C
// locale, leading white space included; the longest valid prefix counts, so "2e^x" reads "2".
// Returns the bytes consumed (0 when no number starts there).
size_t readNumberPrefix(const char* text, double* value);
