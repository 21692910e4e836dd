#pragma once

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/PageTestSupport.h"

#include <string>
#include <vector>

// A page with data sets of columns made on demand; each test starts with an empty data world.
class TablesMetersFixture : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        World()->DestroyAllChildren();
    }
    void TearDown() override
    {
        World()->DestroyAllChildren();
        PageObjectTest::TearDown();
    }

    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    GDataSet* AddSet(const cppstring& sName) { return World()->AddNewDataSet(sName); }
    static GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues = {})
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    // Test paths are plain ASCII.
    static std::string Narrowed(const cppstring& sPath) { return std::string(sPath.begin(), sPath.end()); }
    static unsigned long ID(const GStdObject* pObject)
    {
        return static_cast<unsigned long>(pObject->GetID());
    }
};
