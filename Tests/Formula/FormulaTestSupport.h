/*
 * Sets up an application with a new document and data world for formula tests, and turns parse
 * trees into strings that can be compared. Parse gives an owning pointer to a tree, Shape shows
 * the tree's structure, and Write gives its expression text. The angle unit and the trace
 * destination are static, so the fixture and StFormulaTrace each keep the old value and put it
 * back when they end.
 */
#pragma once

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Objects/GDocument.h"
#include "Support/TallyscopeTest.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

// Deletes the whole tree from the node it is given, so a TreePtr must hold a root and not a node
// that a parent still refers to.
struct STreeDeleter
{
    void operator()(GTreeNode* pNode) const { GTreeNode::DeleteTree(pNode); }
};
using TreePtr = std::unique_ptr<GTreeNode, STreeDeleter>;

// Collects the trace while it lives.
class StFormulaTrace
{
public:
    // The previous destination is kept, so traces can be nested as long as they end in the reverse
    // order of their making.
    StFormulaTrace() : m_pPrevious(GUtils::m_pAltTraceDest) { GUtils::m_pAltTraceDest = &m_Out; }
    ~StFormulaTrace() { GUtils::m_pAltTraceDest = m_pPrevious; }
    std::size_t Count(const std::wstring& sPart) const
    {
        const std::wstring sText = m_Out.str();
        std::size_t n = 0;
        // The search goes on one character after the last hit, so overlapping matches count: "aa"
        // is found twice in "aaa".
        for (std::size_t i = sText.find(sPart); i != std::wstring::npos; i = sText.find(sPart, i + 1))
            ++n;
        return n;
    }

private:
    std::wostringstream m_Out;
    std::wostringstream* m_pPrevious;
};

// The application environment with a document and a data world; columns are made on demand.
class FormulaTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The old unit is read before it is overwritten; TearDown needs it so that later tests do
        // not inherit radians from this one.
        m_bOldRadians = GMathEngine::kbRadians;
        GMathEngine::kbRadians = true;
        // A fresh data world in place of the one the application object made.
        delete Brain()->m_pDataWorld;
        Brain()->m_pDataWorld = new GDataWorld(Brain());
        Brain()->m_pDocument = new GDocument(Brain());
    }
    void TearDown() override
    {
        // The document is deleted before the data world, and each pointer is set to null at once,
        // so that the base TearDown finds no pointer to a deleted object.
        delete Brain()->m_pDocument;
        Brain()->m_pDocument = nullptr;
        delete Brain()->m_pDataWorld;
        Brain()->m_pDataWorld = nullptr;
        GMathEngine::kbRadians = m_bOldRadians;
        TallyscopeTest::TearDown();
    }

    // The cast is unchecked, and the result is usable only between SetUp and TearDown, as with
    // Document below.
    GDataWorld* DataWorld() const { return static_cast<GDataWorld*>(Brain()->m_pDataWorld); }
    GDocument* Document() const { return static_cast<GDocument*>(Brain()->m_pDocument); }

    GDataSet* AddDataSet(const cppstring& sName)
    {
        GDataSet* pSet = new GDataSet(DataWorld());
        pSet->SetName(sName);
        DataWorld()->InsertObject(pSet, 0, true);
        return pSet;
    }
    GColumn* AddColumn(GDataSet* pSet, const cppstring& sName)
    {
        GColumn* pColumn = new GColumn(pSet);
        pColumn->SetName(sName, false);
        pSet->InsertObject(pColumn, 0, true);
        return pColumn;
    }
    // The constant is appended without a look for one of the same name.
    void AddConstant(const cppstring& sName, double fValue)
    {
        SMathConstant constant;
        constant.m_sName = sName;
        constant.m_fValue = fValue;
        Document()->m_vMathConstants.push_back(constant);
    }

    // If the parser returns null, the TreePtr is empty, and Shape shows it as "null".
    static TreePtr Parse(const std::string& sText) { return TreePtr(GParser::ParseString(Wide(sText))); }
    static std::wstring Wide(const std::string& s)
    {
        return GTextUtils::ConvertUTF8StringToUTF16WideString(s);
    }
    static std::string Narrow(const std::wstring& s)
    {
        return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
    }

    static std::string Write(const GTreeNode* pTree, bool bEnglish = true)
    {
        cppstring sText;
        GTreeNode::MakeExpressionString(pTree, &sText, bEnglish);
        return Narrow(sText);
    }

    // A compact picture of a tree: add(1,mul(2,3)), paren(x), neg(1), sin(col:12), c0:A, var:x.
    static std::string Shape(const GTreeNode* pNode)
    {
        if (pNode == nullptr)
            return "null";
        // The node kind itself is the index, so the names must stand in the order of the enum,
        // with kNodeAdd as 0 and kNodePower as 4.
        static const char* const kOperators[] = {"add", "sub", "mul", "div", "pow"};
        std::string sLabel;
        // The number in a coefficient's label is its distance from kNodeCoefficient, so the first
        // is c0. A kind that no branch knows is labelled "bad".
        const ENodeType eType = pNode->m_eNodeType;
        if (eType >= kNodeAdd && eType <= kNodePower)
            sLabel = kOperators[eType];
        else if (GTreeNode::IsFunctionKind(eType))
            sLabel = GTreeNode::GetFunctionStem(eType);
        else if (eType == kNodeParentheses)
            sLabel = "paren";
        else if (eType == kNodeUnaryMinus)
            sLabel = "neg";
        else if (eType == kNodeConstant)
        {
            char buffer[64];
            // Twelve significant digits hide rounding in the last places: 0.30000000000000004
            // shows as 0.3. A constant with a name shows as name=value.
            std::snprintf(buffer, sizeof buffer, "%.12g", pNode->m_fValue);
            sLabel = pNode->m_sName.empty() ? buffer : pNode->m_sName + "=" + buffer;
        }
        else if (eType == kNodeColumn)
            sLabel = "col:" + pNode->m_sName;
        else if (eType == kNodeVariable)
            sLabel = "var:" + pNode->m_sName;
        else if (GTreeNode::IsCoefficientKind(eType))
            sLabel = "c" + std::to_string(eType - kNodeCoefficient) + ":" + pNode->m_sName;
        else
            sLabel = "bad:" + pNode->m_sName;
        // A leaf is its label alone, without empty parentheses.
        if (pNode->m_vChildren.empty())
            return sLabel;
        std::string sOut = sLabel + "(";
        for (std::size_t i = 0; i < pNode->m_vChildren.size(); ++i)
            sOut += (i ? "," : "") + Shape(pNode->m_vChildren[i]);
        return sOut + ")";
    }

private:
    bool m_bOldRadians = true;
};
