#pragma once

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXDataServer.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <json/json.h>

#include <memory>
#include <string>

// The application's own document model on the shared data server, started on a port the system chooses
// (the program's resources hold the web application, so the tree is defined at start-up); the publishing
// tick runs on the virtual clock. The published dictionaries are read as their JSON, under their locks.
class GDSInterfacePublishTest : public TallyscopeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    GDSInterface* Model() const { return GDSInterface::SharedInterface(); }
    QBXDataServer* Server() const { return QBXDataServer::GetSharedServer(); }
    uint16_t Port() const { return static_cast<uint16_t>(Server()->m_nActualPort); }
    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    void Tick() { m_pClock->AdvanceBy(GDSInterface::kTickIntervalMs); }
    // Moves the clock on without reaching the next tick.
    void Later() { m_pClock->AdvanceBy(7); }

    static Json::Value Parse(const std::string& sText);
    // A node's dictionary as JSON; null JSON when the node or its handler is missing.
    static Json::Value Published(const cppstring& sNodeID);
    static Json::Value Status() { return Published(GDSInterface::NODE_ID_STATUS); }
    // The values node of a client ID under "columns".
    static Json::Value ColumnNode(const cppstring& sClientID);
    static std::string ColumnNodeText(const cppstring& sClientID);
    std::string ClientID(uint64_t nObjectID) const;
    // A new data set with the columns given, each with the values given.
    GDataSet* NewSet(const cppstring& sName, const std::vector<std::vector<double>>& vColumns);
    GColumn* ColumnOf(GDataSet* pSet, std::size_t nIndex) const;
    // Writes the cells and tells the listeners as a collection does.
    static void Append(GColumn* pColumn, const std::vector<double>& vValues);

    std::unique_ptr<StVirtualClock> m_pClock;
};
