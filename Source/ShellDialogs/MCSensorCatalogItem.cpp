/*
 * Turns catalogue records into table rows that hold their own strings. ItemsFor keeps the record
 * order and filters nothing, so item n comes from record n, and an empty catalogue gives an empty
 * list.
 */
#include "Sensors/ZUZESensorRecord.h"
#include "ShellDialogs/MCInterfaceSensorMenus.h"
#include "ShellDialogs/MCSensorCatalogController.h"

MCSensorCatalogItem::MCSensorCatalogItem(const ZUZESensorRecord& record)
    : m_sPicture(MCInterfaceSensorMenus::SensorPicture(record.IDName, "sensor_NULL")),
      m_sName(record.LocalName), m_sProduct(record.Product), m_sID(record.IDName)
{
}

std::vector<MCSensorCatalogItem> MCSensorCatalogItem::ItemsFor(const std::vector<ZUZESensorRecord>& vRecords)
{
    std::vector<MCSensorCatalogItem> vItems;
    vItems.reserve(vRecords.size());
    for (const ZUZESensorRecord& record : vRecords)
        vItems.emplace_back(record);
    return vItems;
}
