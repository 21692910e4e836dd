#pragma once

#include "Base/GTextUtils.h"
#include "Sensors/UnitConversionsTestSupport.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <optional>
#include <string>

// Texts in failure messages.
inline std::string U8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// A catalogue file: the declaration and a root element holding the entries.
inline std::string SensorMapDocument(const std::string& sEntries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SensorMap Version=\"1.0\">\n" + sEntries +
           "</SensorMap>\n";
}

// A sensor entry with its attributes and children as given.
inline std::string SensorEntry(const std::string& sAttributes, const std::string& sChildren = "")
{
    return "<Sensor " + sAttributes + ">" + sChildren + "</Sensor>\n";
}

// Catalogues written to the test's folder, loaded there beside the shipped unit conversions. The next
// application object loads the shipped catalogue again.
class SensorMapTest : public TallyscopeTest
{
protected:
    bool LoadCatalogue(const std::optional<std::string>& sMain,
                       const std::optional<std::string>& sExtensions = std::nullopt)
    {
        WriteFileBytes(TempFile("UnitConversions.xml"),
                       ReadFileBytes(ResourcesFolder() + "UnitConversions.xml"));
        if (sMain)
            WriteFileBytes(TempFile("sensormap.xml"), *sMain);
        if (sExtensions)
            WriteFileBytes(TempFile("sensormapextensions.xml"), *sExtensions);
        StResourceFolder folder(TempFolder());
        return ZIDISensorMap::InitMap();
    }

    // The one sensor of a catalogue of that entry.
    ZUZESensorRecord LoadOne(const std::string& sEntry)
    {
        LoadCatalogue(SensorMapDocument(sEntry));
        EXPECT_EQ(ZIDISensorMap::zIDISensorRecordList.size(), 1u);
        return ZIDISensorMap::zIDISensorRecordList.empty() ? ZUZESensorRecord()
                                                           : ZIDISensorMap::zIDISensorRecordList.front();
    }

    static std::vector<cppstring> IDNames()
    {
        std::vector<cppstring> vNames;
        for (const ZUZESensorRecord& record : ZIDISensorMap::zIDISensorRecordList)
            vNames.push_back(record.IDName);
        return vNames;
    }
};
