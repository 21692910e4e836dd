#pragma once

#include "Base/QBXTypes.h"

#include <optional>
#include <string>
#include <vector>

struct ZUZESensorRecord;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkTreeView GtkTreeView;

// One row of a sensor catalogue, from one catalogue record (MCSensorCatalogItem.cpp).
class MCSensorCatalogItem
{
public:
    explicit MCSensorCatalogItem(const ZUZESensorRecord& record);
    static std::vector<MCSensorCatalogItem> ItemsFor(const std::vector<ZUZESensorRecord>& vRecords);

    // "sensor_" + ID name, else "sensor_NULL".
    const std::string& sensorPic() const { return m_sPicture; }
    const cppstring& sensorName() const { return m_sName; }
    // The order code, or the no-longer-sold text in its place.
    const cppstring& productName() const { return m_sProduct; }
    const cppstring& sensorID() const { return m_sID; }

private:
    std::string m_sPicture;
    cppstring m_sName;
    cppstring m_sProduct;
    cppstring m_sID;
};

// The catalogue table of an interface window: a tree view of the sensors (picture; name over order code in
// the small font), and the drag source of its one type, carrying the first selected row's ID name.
class MCSensorCatalogController
{
public:
    // Fills the table, which it keeps; the table's columns are replaced by the catalogue's.
    MCSensorCatalogController(const std::vector<ZUZESensorRecord>& vRecords, GtkTreeView* pTable,
                              std::string sDragType);
    ~MCSensorCatalogController();
    MCSensorCatalogController(const MCSensorCatalogController&) = delete;
    MCSensorCatalogController& operator=(const MCSensorCatalogController&) = delete;

    const std::vector<MCSensorCatalogItem>& catalogItems() const { return m_vItems; }
    GtkTreeView* catalogTable() const { return m_pTable; }
    const std::string& dragType() const { return m_sDragType; }

    // The text of a row's name column: the name, a line break and the product.
    static cppstring NameText(const MCSensorCatalogItem& item);
    // What a drag of the selected rows carries: the first selected row's ID name; none without one.
    std::optional<cppstring> dragData() const;

private:
    std::vector<MCSensorCatalogItem> m_vItems;
    GtkTreeView* m_pTable;
    std::string m_sDragType;
};
