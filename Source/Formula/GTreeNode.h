#pragma once

#include "Base/QBXTypes.h"
#include "Formula/ColumnIDValue.h"
#include "Formula/ENodeType.h"
#include "Formula/GTreeValue.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SMathConstant;
struct SStdIDPair;

// A node of a formula's expression tree. A node owns its children; a whole tree is released only
// through DeleteTree. Every walk below keeps its place in the tree on a stack of its own on the heap, so that
// no tree is too deep for the program's stack: a tree from the parser is up to GParser::kMaxTreeDepth
// levels deep, and a derivative or a copy of one deeper still. Evaluation as a function of x compiles the
// tree below the node it is asked about once and keeps that program on the node; the members that change a
// node's kind, value or children drop the programs of the node and of every node above it.
class GTreeNode
{
public:
    GTreeNode() = default;
    GTreeNode(ENodeType eType, double fValue, const std::string& sName);
    // Releases the node's own name and children list, never the children.
    virtual ~GTreeNode();

    GTreeNode(const GTreeNode&) = delete;
    GTreeNode& operator=(const GTreeNode&) = delete;

    // -- Kinds and structure.
    static bool IsOperator(const GTreeNode* pNode);
    static bool IsDifferentiableFunction(const GTreeNode* pNode);
    static bool IsNonDifferentiableFunction(const GTreeNode* pNode);
    static bool IsFunctionKind(ENodeType eType);
    static bool IsCoefficientKind(ENodeType eType);
    // The name stem of a function kind ("sin", "constant"); empty for other kinds.
    static const char* GetFunctionStem(ENodeType eType);
    // The number of arguments of a function kind; 0 for other kinds.
    static int32_t GetNumFunctionArguments(ENodeType eType);

    // Children before their parent, left to right; null entries are skipped. Not recursive.
    static void DeleteTree(GTreeNode* pRoot);
    GTreeNode* GetChild(uint64_t nIndex) const;
    std::size_t GetNumChildren() const { return m_vChildren.size(); }
    // Appends the child and makes this node its parent; a null child is a programming error.
    void AddChild(GTreeNode* pChild);
    // The operand of this binary node that is not pChild, or null.
    GTreeNode* GetOtherChild(const GTreeNode* pChild) const;

    // -- Builders: each returns a new node with null parent that adopts its operands. The listed ones
    // append their node to the parser's allocated-nodes list.
    static GTreeNode* AddNodes(GTreeNode* a, GTreeNode* b);
    static GTreeNode* SubtractNodes(GTreeNode* a, GTreeNode* b);
    static GTreeNode* MultiplyNodes(GTreeNode* a, GTreeNode* b);
    static GTreeNode* DivideNodes(GTreeNode* a, GTreeNode* b);
    static GTreeNode* NodeToPower(GTreeNode* a, GTreeNode* b);
    static GTreeNode* MultiplyNodeByMinusOne(GTreeNode* pNode);  // not listed
    static GTreeNode* OneDividedByNode(GTreeNode* pNode);        // not listed
    static GTreeNode* SquareNode(GTreeNode* pNode);              // not listed
    static GTreeNode* PowerNode(GTreeNode* pNode, float fPower); // not listed
    static GTreeNode* UnaryMinus(GTreeNode* pNode);
    static GTreeNode* Parentheses(GTreeNode* pNode);
    static GTreeNode* Function1(ENodeType eType, GTreeNode* c1);
    static GTreeNode* Function2(ENodeType eType, GTreeNode* c1, GTreeNode* c2);
    static GTreeNode* Function3(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3);
    static GTreeNode* Function4(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4);
    static GTreeNode* Function5(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5);
    static GTreeNode* Function6(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5, GTreeNode* c6);
    static GTreeNode* Function7(ENodeType eType, GTreeNode* c1, GTreeNode* c2, GTreeNode* c3, GTreeNode* c4,
                                GTreeNode* c5, GTreeNode* c6, GTreeNode* c7);
    static GTreeNode* Constant(double fValue, const std::string& sName);
    static GTreeNode* Column(const std::string& sText);
    // A constant reference ("z" and only digits, naming one of the document's constants) becomes a
    // number node with that constant's value; any other name a node of kind eType.
    static GTreeNode* CoefficientOrConstant(ENodeType eType, const char* pName);

    // Calls the visit with the root and every node below it, parents before their children and children
    // left to right (null children are skipped); a visit that returns false leaves out its node's children.
    template <typename TNode, typename FVisit> static void VisitNodes(TNode* pRoot, FVisit visit);

    // -- Copying and searching.
    static GTreeNode* RecursiveCopyNode(GTreeNode* pParent, const GTreeNode* pSource);
    // Stores the last node of that kind met at the top of its branch; found is untouched when none.
    static void GetNodeOfType(ENodeType eType, GTreeNode* pRoot, GTreeNode** ppFound);
    static void GetMultiNodesOfType(ENodeType eType, GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes);
    static void CheckForVariableExistance(const GTreeNode* pRoot, bool* pFound);
    static void CheckForNonDifferentialFunction(const GTreeNode* pRoot, cppstring* pName);

    // -- Evaluation over columns. On failure the result keeps the value it had.
    static void EvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                             GTreeValue* pResult);
    static void RecursiveEvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                                      GTreeValue* pResult);
    // The same over inputs not needed afterwards: a column read for the last time hands its values over
    // instead of a copy (a million rows are one copy less each).
    static void EvaluateTree(const GTreeNode* pRoot, std::vector<ColumnIDValue>&& vColumns,
                             GTreeValue* pResult);

    // -- Evaluation as a function of x. The caller presets the result with what it keeps on failure. A tree
    // of operators, elementary functions, numbers, coefficients and x runs as its compiled program, without
    // allocating unless the program is taller than a small stack; any other tree is walked node by node.
    static void EvaluateTreeAtX(const GTreeNode* pRoot, double x, const std::vector<double>& vCoefficients,
                                double* pResult);
    // The node-by-node step; false when the evaluation fails (the result is then unspecified).
    static bool RecursiveEvaluateTreeAtX(const GTreeNode* pRoot, double x,
                                         const std::vector<double>& vCoefficients, double* pResult);
    // Each element replaced by the tree's value at it; an element whose evaluation fails keeps its value.
    static void EvaluateTreeAtVector(const GTreeNode* pRoot, std::vector<double>* pValues);

    // -- Equation text. Appends the tree's text to the output.
    static void MakeExpressionString(const GTreeNode* pRoot, cppstring* pOut, bool bEnglish);
    cppstring GetNodeTypeAsString(bool bEnglish) const;

    // -- Coefficients, constants and columns.
    static void GetCoefficientNames(const GTreeNode* pRoot, std::vector<cppstring>* pNames);
    static void GetCoefficientVector(GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes);
    static void CheckForCoeffientExistanceByName(const GTreeNode* pRoot, const std::string& sName,
                                                 bool* pFound);
    static void ChangeCoeficientToConstant(GTreeNode* pRoot, const SMathConstant& constant);
    static void ReplaceCoeficientToConstant(GTreeNode* pRoot, const SMathConstant& constant,
                                            ENodeType* pType);
    static void AdjustCoeficientsNodes(GTreeNode* pRoot, ENodeType eRemoved);
    static void ChangeConstantIndex(GTreeNode* pRoot, const std::map<uint64_t, uint64_t>* pPositions);
    static void GetMathConstantNames(const GTreeNode* pRoot, const std::vector<cppstring>& vAllNames,
                                     std::vector<cppstring>* pUsed);
    static void GetColumnIDs(const GTreeNode* pRoot, std::vector<uint64_t>* pIDs);
    static void ChangeOldIDToNewID(GTreeNode* pRoot, const SStdIDPair* pPair);
    static void IsTreeValid(const GTreeNode* pRoot, bool* pValid);
    uint64_t GetNumDependentPoints() const;
    static void GetNumTreeDependentPoints(const GTreeNode* pRoot, uint64_t* pPoints);
    static void GetAnalysisNodes(GTreeNode* pRoot, std::vector<GTreeNode*>* pNodes);
    static void IsContainsAnalysisNodes(const GTreeNode* pRoot, bool* pFound);

    // -- Fields. Once a tree has been evaluated at x, change them only through the members above.
    ENodeType m_eNodeType = kNodeInvalid;
    // Number nodes: the number; column nodes: the column's object ID.
    double m_fValue = 0.0;
    // Coefficients and the variable: the name as written; number nodes: empty or a constant reference;
    // column nodes: the column-reference text.
    std::string m_sName;
    std::vector<GTreeNode*> m_vChildren; // owning
    GTreeNode* m_pParent = nullptr;      // not owning

    // The message of the last formula-library function that rejected an argument.
    static cppstring ksError;

private:
    // The input columns of an evaluation, and how often each is still to be read when it may be taken.
    struct SColumnInputs
    {
        const std::vector<ColumnIDValue>& vColumns;
        std::vector<ColumnIDValue>* pTakeable = nullptr;
        std::vector<std::size_t> vReadsLeft;
    };
    // The walk of both evaluations over columns into the result. A failure (an exhausted resource) of an
    // argument's evaluation leaves that argument as it was; the root's leaves the result as it was when it
    // is caught there (bCatchAtRoot), and goes to the caller otherwise.
    static void EvaluateOver(const GTreeNode* pRoot, SColumnInputs& inputs, GTreeValue* pResult,
                             bool bCatchAtRoot);

    struct SProgramAtX;
    // The program of the tree below, null until the first evaluation at x needs it; shared by the threads
    // that evaluate the tree.
    static const SProgramAtX* ProgramAtX(const GTreeNode* pRoot);
    // EvaluateTreeAtX for all but a compiled chain: the first evaluation, the assertion, the other programs
    // and the trees to walk.
    static void EvaluateTreeAtXOtherwise(const GTreeNode* pRoot, double x,
                                         const std::vector<double>& vCoefficients, double* pResult);
    // Drops the node's own program; ForgetProgramsAtX also those of every node above it.
    void DropProgramAtX();
    void ForgetProgramsAtX();

    mutable std::atomic<const SProgramAtX*> m_pProgramAtX{nullptr};
};

template <typename TNode, typename FVisit> void GTreeNode::VisitNodes(TNode* pRoot, FVisit visit)
{
    std::vector<TNode*> vPending;
    if (pRoot != nullptr)
        vPending.push_back(pRoot);
    while (!vPending.empty())
    {
        TNode* pNode = vPending.back();
        vPending.pop_back();
        if (!visit(pNode))
            continue;
        for (auto it = pNode->m_vChildren.rbegin(); it != pNode->m_vChildren.rend(); ++it)
        {
            if (*it != nullptr)
                vPending.push_back(*it);
        }
    }
}
