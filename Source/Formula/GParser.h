#pragma once

#include "Base/QBXTypes.h"
#include "Formula/ENodeType.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class GTreeNode;

// The formula parser: a hand-written scanner and a shift-reduce engine with explicit stacks, so that no
// input is too deep for the program's stack. All state is static; parses never overlap.
class GParser
{
public:
    GParser() = delete;

    // The engine's stacks start at 200 entries and may grow to 10000.
    static constexpr std::size_t kInitialStackEntries = 200;
    static constexpr std::size_t kMaxStackEntries = 10000;
    // A walk over a tree keeps an entry a level on its own stack: a tree deeper than the parser's stacks
    // are long is refused like a full stack. A long flat sum needs few entries to parse and one a term to
    // walk.
    static constexpr std::size_t kMaxTreeDepth = kMaxStackEntries;
    // The scanner's first buffer and the largest piece of text it takes at once.
    static constexpr int kInitialBufferSize = 2048;
    static constexpr int kInputChunkSize = 8192;

    // -- Entry points. The caller owns the tree and releases it with GTreeNode::DeleteTree; null with the
    // localised message in m_sError (empty when the text just ended too early).
    static GTreeNode* ParseString(const cppstring& sEquation);
    static GTreeNode* ParseStringWithVariableSub(cppstring sEquation, cppstring sVariable);
    // Deletes every node on the allocated-nodes list.
    static void ClearTree();

    // -- Used by the grammar's actions.
    static ENodeType GetCoefficientType(const char* pName);
    static std::string PopFunctionName();

    // -- Scanner helpers.
    // The argument count of a function name (its kind stored, its name pushed on the function-name
    // stack), or 0 for any other identifier (copied into the text).
    static int LexFunction(ENodeType* pKind, std::string* pText, const char* pName);
    static double LexNumber(const char* pText);
    // The object ID after the first character of a column-reference text; 0 when there is none.
    static uint64_t LexColumnID(const std::string& sText);
    // True for "z" followed by digits only, the position of a document math constant.
    static bool IsConstantReferenceName(const std::string& sName, uint64_t* pPosition);
    // Copies the next bytes of the text to parse (at most size - 1) and a terminating zero; the count.
    static int InputString(char* pBuffer, int nSize);

    static void AddToAllocatedNodes(GTreeNode* pNode);

    // -- Parse state.
    static std::string m_sStringToParse;
    static int m_nPosition;
    static cppstring m_sError;
    // The last parse stopped at the limits of the stacks or of the tree's depth, not at a syntax error.
    static bool m_bBeyondLimits;
    static GTreeNode* m_pRoot;
    static std::vector<cppstring> m_vCoefficientNames;
    static std::vector<GTreeNode*> m_vpNode;
    static std::list<std::string> m_slFunctionNames;
    static cppstring m_sVariableSub;
};

// Token numbers of the scanner.
enum EParserToken : int
{
    kTokenEnd = 0,
    kTokenNumber = 258,
    kTokenColumn = 259,
    kTokenName = 260,
    kTokenFunction1 = 261, // 260 + the argument count, up to 267
    kTokenFunction7 = 267,
    kTokenSeparator = 268,
    kTokenUnaryMinus = 269, // never produced; the precedence of unary minus
};

// The value of the last token: its text for names and column references, its number, or its
// function kind. Texts of any length are kept whole.
struct SParserValue
{
    std::string sText;
    double fNumber = 0.0;
    ENodeType eKind = kNodeInvalid;
};

extern SParserValue GParserlval;
// The text of the last token; empty at the end of the text.
extern std::string GParsertext;

int GParserlex();
// 0 for a formula (root in GParser::m_pRoot), 1 after a syntax error, 2 when the stacks or the tree
// would grow past their limits.
int GParserparse();
// Records the syntax-error message for the token at hand; true when it recorded one.
bool yyerror(const char* pReason);
int yywrap();
void initbuf();
void freebuf();
