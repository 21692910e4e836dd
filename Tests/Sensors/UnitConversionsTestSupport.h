#pragma once

#include "App/GApplicationBrain.h"
#include "Data/GDataWorld.h"
#include "Sensors/GUnitConversions.h"
#include "Support/TallyscopeTest.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Points the resource folder somewhere else for the life of the guard.
class StResourceFolder
{
public:
    explicit StResourceFolder(const std::string& sFolder)
    {
        if (const char* pOld = std::getenv("TALLYSCOPE_RESOURCES"))
            m_sOld = pOld;
        setenv("TALLYSCOPE_RESOURCES", sFolder.c_str(), 1);
    }
    ~StResourceFolder()
    {
        if (m_sOld)
            setenv("TALLYSCOPE_RESOURCES", m_sOld->c_str(), 1);
        else
            unsetenv("TALLYSCOPE_RESOURCES");
    }
    StResourceFolder(const StResourceFolder&) = delete;
    StResourceFolder& operator=(const StResourceFolder&) = delete;

private:
    std::optional<std::string> m_sOld;
};

// A unit-conversion file: the declaration and a root element holding the families.
inline std::string UnitConversionsDocument(const std::string& sFamilies)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UnitConversions>\n" + sFamilies +
           "</UnitConversions>\n";
}

// An empty unit-conversion registry for each test, and unit-conversion files written to the test's folder.
class UnitConversionsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_vSaved.swap(GUnitConversions::gvUnitConversions);
        // The parser looks column names up in the data world, which start-up makes before the catalogue.
        if (Brain()->m_pDataWorld == nullptr)
        {
            Brain()->m_pDataWorld = new GDataWorld(Brain());
            m_bOwnsDataWorld = true;
        }
    }
    void TearDown() override
    {
        GUnitConversions::Free();
        GUnitConversions::gvUnitConversions.swap(m_vSaved);
        if (m_bOwnsDataWorld)
        {
            delete Brain()->m_pDataWorld;
            Brain()->m_pDataWorld = nullptr;
        }
        TallyscopeTest::TearDown();
    }

    bool LoadFile(const std::string& sXML)
    {
        WriteFileBytes(TempFile("UnitConversions.xml"), sXML);
        StResourceFolder folder(TempFolder());
        return GUnitConversions::Initialize();
    }

    static std::vector<cppstring> FamilyNames()
    {
        std::vector<cppstring> vNames;
        for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
            vNames.push_back(family.m_sName);
        return vNames;
    }

private:
    std::vector<SUnitConversionFamily> m_vSaved;
    bool m_bOwnsDataWorld = false;
};
