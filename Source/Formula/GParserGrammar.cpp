// The formula grammar: an operator-precedence shift-reduce engine with explicit stacks. It builds the
// trees of the grammar's rules in the same order a table-driven LALR(1) engine would, reading a token
// only when it needs one, and it stops at the same token with the same result.
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"

#include <cmath>
#include <vector>

namespace
{
enum class EItem
{
    kExpression,
    kOperator, // a binary operator with its left operand below it
    kUnaryMinus,
    kOpenParen,
    kFunction, // a function name and its "(", two stack entries
    kSeparator,
};

struct SItem
{
    EItem eItem;
    GTreeNode* pNode = nullptr; // expressions
    std::size_t nDepth = 0;     // expressions: the levels of the tree so far
    int cOperator = 0;          // operators
    ENodeType eFunction = kNodeInvalid;
    int nArguments = 0; // functions: expected arguments
    int nComplete = 0;  // functions: arguments already followed by a separator
};

int Precedence(int cOperator)
{
    switch (cOperator)
    {
    case '+':
    case '-':
        return 1;
    case '*':
    case '/':
        return 2;
    case kTokenUnaryMinus:
        return 3;
    case '^':
        return 4;
    default:
        return 0;
    }
}

bool IsBinaryOperator(int nToken)
{
    return nToken == '+' || nToken == '-' || nToken == '*' || nToken == '/' || nToken == '^';
}

bool IsFunctionToken(int nToken)
{
    return nToken >= kTokenFunction1 && nToken <= kTokenFunction7;
}

class CEngine
{
public:
    int Run();

private:
    enum EOutcome
    {
        kGoOn = -1,
        kAccepted = 0,
        kSyntaxError = 1,
        kExhausted = 2,
    };

    int Fail(int nOutcome)
    {
        yyerror(nOutcome == kExhausted ? "parser stack overflow" : "parse error");
        return nOutcome;
    }
    // Counts the stack entries of a table-driven engine: its first state and one per symbol.
    bool AddEntries(std::size_t n)
    {
        m_nEntries += n;
        return m_nEntries <= GParser::kMaxStackEntries;
    }
    void Push(SItem item)
    {
        if (item.eItem != EItem::kExpression && item.eItem != EItem::kSeparator)
            ++m_nAncestors;
        m_vItems.push_back(item);
    }
    SItem Pop()
    {
        SItem item = m_vItems.back();
        m_vItems.pop_back();
        if (item.eItem != EItem::kExpression && item.eItem != EItem::kSeparator)
            --m_nAncestors;
        return item;
    }
    const SItem* Below(std::size_t n) const
    {
        return m_vItems.size() > n ? &m_vItems[m_vItems.size() - 1 - n] : nullptr;
    }
    // Every open construct below an expression becomes one of its ancestors: refuse as soon as the
    // finished tree is sure to be too deep.
    bool DepthFits(std::size_t nDepth) const { return nDepth + m_nAncestors <= GParser::kMaxTreeDepth; }

    int ShiftOperand(int nToken);
    void ReduceWhile(int nPrecedence);
    void ReduceOne();

    std::vector<SItem> m_vItems;
    std::size_t m_nEntries = 1;
    std::size_t m_nAncestors = 0;
};

// A number, name or column reference, reduced to an expression as soon as it is read.
int CEngine::ShiftOperand(int nToken)
{
    if (!AddEntries(1) || !DepthFits(1))
        return Fail(kExhausted);
    GTreeNode* pNode = nullptr;
    if (nToken == kTokenNumber)
    {
        // A literal beyond the range of numbers would be written back as no number at all.
        if (!std::isfinite(GParserlval.fNumber))
            return Fail(kSyntaxError);
        pNode = GTreeNode::Constant(GParserlval.fNumber, std::string());
    }
    else if (nToken == kTokenName)
    {
        const std::string sName = GParserlval.sText;
        pNode = GTreeNode::CoefficientOrConstant(GParser::GetCoefficientType(sName.c_str()), sName.c_str());
    }
    else
        pNode = GTreeNode::Column(GParserlval.sText);
    Push({EItem::kExpression, pNode, 1});
    return kGoOn;
}

void CEngine::ReduceOne()
{
    SItem right = Pop();
    SItem op = Pop();
    if (op.eItem == EItem::kUnaryMinus)
    {
        m_nEntries -= 1;
        Push({EItem::kExpression, GTreeNode::UnaryMinus(right.pNode), right.nDepth + 1});
        return;
    }
    SItem left = Pop();
    GTreeNode* pNode = nullptr;
    switch (op.cOperator)
    {
    case '+':
        pNode = GTreeNode::AddNodes(left.pNode, right.pNode);
        break;
    case '-':
        pNode = GTreeNode::SubtractNodes(left.pNode, right.pNode);
        break;
    case '*':
        pNode = GTreeNode::MultiplyNodes(left.pNode, right.pNode);
        break;
    case '/':
        pNode = GTreeNode::DivideNodes(left.pNode, right.pNode);
        break;
    default:
        pNode = GTreeNode::NodeToPower(left.pNode, right.pNode);
        break;
    }
    m_nEntries -= 2;
    Push({EItem::kExpression, pNode, std::max(left.nDepth, right.nDepth) + 1});
}

// Reduces the operators below the top expression that bind at least as tightly (all are left
// associative); with 0, every operator down to the nearest opener.
void CEngine::ReduceWhile(int nPrecedence)
{
    for (;;)
    {
        const SItem* pOperator = Below(1);
        if (pOperator == nullptr)
            return;
        int nStacked = 0;
        if (pOperator->eItem == EItem::kOperator)
            nStacked = Precedence(pOperator->cOperator);
        else if (pOperator->eItem == EItem::kUnaryMinus)
            nStacked = Precedence(kTokenUnaryMinus);
        else
            return;
        if (nStacked < nPrecedence)
            return;
        ReduceOne();
    }
}

int CEngine::Run()
{
    m_vItems.reserve(GParser::kInitialStackEntries);
    bool bOperand = true;
    int nToken = GParserlex();
    for (;;)
    {
        if (bOperand)
        {
            if (nToken == kTokenNumber || nToken == kTokenName || nToken == kTokenColumn)
            {
                if (const int nOutcome = ShiftOperand(nToken); nOutcome != kGoOn)
                    return nOutcome;
                bOperand = false;
            }
            else if (nToken == '-' || nToken == '(')
            {
                if (!AddEntries(1))
                    return Fail(kExhausted);
                Push({nToken == '-' ? EItem::kUnaryMinus : EItem::kOpenParen});
            }
            else if (IsFunctionToken(nToken))
            {
                SItem function{EItem::kFunction};
                function.eFunction = GParserlval.eKind;
                function.nArguments = nToken - kTokenName;
                if (!AddEntries(1))
                    return Fail(kExhausted);
                nToken = GParserlex();
                if (nToken != '(')
                    return Fail(kSyntaxError);
                if (!AddEntries(1))
                    return Fail(kExhausted);
                Push(function);
            }
            else
                return Fail(kSyntaxError);
            nToken = GParserlex();
            continue;
        }

        if (IsBinaryOperator(nToken))
        {
            ReduceWhile(Precedence(nToken));
            if (!AddEntries(1))
                return Fail(kExhausted);
            const std::size_t nLeftDepth = m_vItems.back().nDepth;
            Push({EItem::kOperator, nullptr, 0, nToken});
            if (!DepthFits(nLeftDepth))
                return Fail(kExhausted);
            bOperand = true;
            nToken = GParserlex();
            continue;
        }
        if (nToken != ')' && nToken != kTokenSeparator && nToken != kTokenEnd)
            return Fail(kSyntaxError);

        ReduceWhile(0);
        // The open construct the expression belongs to, and how many arguments it holds with this one.
        std::size_t nOpener = 1;
        int nHeld = 1;
        while (Below(nOpener) != nullptr && Below(nOpener)->eItem == EItem::kSeparator)
        {
            nOpener += 2;
            ++nHeld;
        }
        const SItem* pOpener = Below(nOpener);
        if (nToken == kTokenEnd)
        {
            if (pOpener != nullptr)
                return Fail(kSyntaxError);
            GParser::m_pRoot = m_vItems.back().pNode;
            return kAccepted;
        }
        if (pOpener == nullptr)
            return Fail(kSyntaxError);
        if (nToken == kTokenSeparator)
        {
            if (pOpener->eItem != EItem::kFunction || nHeld >= pOpener->nArguments)
                return Fail(kSyntaxError);
            if (!AddEntries(1))
                return Fail(kExhausted);
            Push({EItem::kSeparator});
            bOperand = true;
            nToken = GParserlex();
            continue;
        }
        // A closing parenthesis ends a parenthesised expression or a call with all its arguments.
        if (pOpener->eItem == EItem::kFunction && nHeld < pOpener->nArguments)
            return Fail(kSyntaxError);
        if (!AddEntries(1))
            return Fail(kExhausted);
        if (pOpener->eItem == EItem::kOpenParen)
        {
            SItem inner = Pop();
            Pop();
            m_nEntries -= 2;
            Push({EItem::kExpression, GTreeNode::Parentheses(inner.pNode), inner.nDepth + 1});
        }
        else
        {
            std::vector<GTreeNode*> vArguments(static_cast<std::size_t>(nHeld));
            std::size_t nDepth = 0;
            for (int i = nHeld - 1; i >= 0; --i)
            {
                SItem argument = Pop();
                vArguments[static_cast<std::size_t>(i)] = argument.pNode;
                nDepth = std::max(nDepth, argument.nDepth);
                if (i > 0)
                    Pop();
            }
            const SItem function = Pop();
            m_nEntries -= 2 * static_cast<std::size_t>(nHeld) + 1;
            GTreeNode* const* a = vArguments.data();
            GTreeNode* pCall = nullptr;
            switch (nHeld)
            {
            case 1:
                pCall = GTreeNode::Function1(function.eFunction, a[0]);
                break;
            case 2:
                pCall = GTreeNode::Function2(function.eFunction, a[0], a[1]);
                break;
            case 3:
                pCall = GTreeNode::Function3(function.eFunction, a[0], a[1], a[2]);
                break;
            case 4:
                pCall = GTreeNode::Function4(function.eFunction, a[0], a[1], a[2], a[3]);
                break;
            case 5:
                pCall = GTreeNode::Function5(function.eFunction, a[0], a[1], a[2], a[3], a[4]);
                break;
            case 6:
                pCall = GTreeNode::Function6(function.eFunction, a[0], a[1], a[2], a[3], a[4], a[5]);
                break;
            default:
                pCall = GTreeNode::Function7(function.eFunction, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
                break;
            }
            GParser::PopFunctionName();
            Push({EItem::kExpression, pCall, nDepth + 1});
        }
        // The call or the parentheses are reduced before the next token is read.
        nToken = GParserlex();
    }
}
} // namespace

int GParserparse()
{
    CEngine engine;
    return engine.Run();
}
