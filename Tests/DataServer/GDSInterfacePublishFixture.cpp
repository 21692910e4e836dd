/*
 * Sets up the document model with a running server and a virtual clock, and reads the published
 * nodes straight from memory instead of over HTTP. Reading goes from a node to its handler, whose
 * lock is held while the dictionary is written as JSON text, and then through the strict parser.
 * Helpers build data sets and append cells with the message that the model listens for.
 */
#include "DataServer/GDSInterfacePublishFixture.h"

#include "Base/GTextUtils.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXProperty.h"
#include "DataServer/RSTNode.h"
#include "DataServer/StrictJSON.h"
#include "Objects/GMessenger.h"

namespace
{
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

std::string JSONOfNode(const std::shared_ptr<RSTNode>& pNode)
{
    if (pNode == nullptr || pNode->GetHandler() == nullptr)
        return std::string();
    const std::shared_ptr<RSTRequestHandler> pHandler = pNode->GetHandler();
    // A handler that stays locked for 2 s gives the same empty text as a missing node, so an empty
    // result does not prove that the node is absent.
    if (!pHandler->TryLock(2000))
        return std::string();
    cppstring sJSON;
    pHandler->GetDictionary()->StreamJSON(sJSON, 0, false);
    const std::string sText = Narrow(sJSON);
    pHandler->Unlock();
    return sText;
}
} // namespace

void GDSInterfacePublishTest::SetUp()
{
    TallyscopeTest::SetUp();
    // The clock is in place before the server starts, and one interval passes at the end, so a
    // test begins after a first tick.
    m_pClock = std::make_unique<StVirtualClock>();
    ASSERT_TRUE(GDSInterface::s_nodesWereDefined);
    Server()->m_bUseDynamicPort = true;
    ASSERT_EQ(Server()->StartServerOperation(), QBXDataServer::kStarted);
    Tick();
}

void GDSInterfacePublishTest::TearDown()
{
    Server()->StopServerOperation();
    GMessenger::ClearPendingMessages();
    m_pClock.reset();
    TallyscopeTest::TearDown();
}

Json::Value GDSInterfacePublishTest::Parse(const std::string& sText)
{
    return ParseStrictJSON(sText);
}

Json::Value GDSInterfacePublishTest::Published(const cppstring& sNodeID)
{
    return Parse(JSONOfNode(GDSInterface::GetNodeForID(sNodeID)));
}

std::string GDSInterfacePublishTest::ColumnNodeText(const cppstring& sClientID)
{
    const std::shared_ptr<RSTNode> pColumns = GDSInterface::GetNodeForID(GDSInterface::NODE_ID_COLUMNS);
    return pColumns != nullptr ? JSONOfNode(pColumns->GetChildForName(sClientID)) : std::string();
}

Json::Value GDSInterfacePublishTest::ColumnNode(const cppstring& sClientID)
{
    return Parse(ColumnNodeText(sClientID));
}

std::string GDSInterfacePublishTest::ClientID(uint64_t nObjectID) const
{
    return Narrow(Model()->ObjectIDToClientID(nObjectID));
}

GDataSet* GDSInterfacePublishTest::NewSet(const cppstring& sName,
                                          const std::vector<std::vector<double>>& vColumns)
{
    GDataSet* pSet = World()->AddNewDataSet(sName);
    for (std::size_t i = 0; i < vColumns.size(); ++i)
    {
        // Columns are named by position: the first is C0, the second C1.
        GColumn* pColumn = World()->AddNewColumn(pSet->GetName(), L"C" + std::to_wstring(i));
        pColumn->SetCellValues(0, vColumns[i]);
    }
    return pSet;
}

GColumn* GDSInterfacePublishTest::ColumnOf(GDataSet* pSet, std::size_t nIndex) const
{
    const std::vector<uint64_t> vIDs = pSet->GetColumnIDs(false);
    return nIndex < vIDs.size() ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vIDs[nIndex])) : nullptr;
}

void GDSInterfacePublishTest::Append(GColumn* pColumn, const std::vector<double>& vValues)
{
    SColumnDataChange change;
    change.m_nColumnID = pColumn->GetID();
    // The first row is taken before the write and the last after it. Two values added to three
    // cells give rows 3 to 4. vValues must hold at least one value for the range to name a written
    // row.
    change.m_nFirstRow = pColumn->GetNumCells();
    pColumn->SetCellValues(pColumn->GetNumCells(), vValues);
    change.m_nLastRow = pColumn->GetNumCells() - 1;
    change.m_bRangeOnly = true;
    pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
}
