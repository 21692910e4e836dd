#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class GStdObject;
typedef struct _GdkPixbuf GdkPixbuf;

// One row of a data-browser outline: a data object of the data world as it was when the outline was
// built. A data set has one child item per child object; the texts are read from the object each time
// and are "Not Found" once it is gone.
class MCDataBrowserItem
{
public:
    // The only way to make one; the object's type is taken now (0 when there is no such object).
    static std::unique_ptr<MCDataBrowserItem> initWithStdID(uint64_t nStdID);
    // The same for an object at hand, without looking it up.
    static std::unique_ptr<MCDataBrowserItem> initWithObject(const GStdObject& object);

    MCDataBrowserItem(const MCDataBrowserItem&) = delete;
    MCDataBrowserItem& operator=(const MCDataBrowserItem&) = delete;

    uint64_t dataWorldID() const { return m_nDataWorldID; }
    int dataWorldType() const { return m_nDataWorldType; }
    bool isDataSet() const;
    size_t numberOfChildren() const { return m_vChildren.size(); }
    const std::vector<std::unique_ptr<MCDataBrowserItem>>& children() const { return m_vChildren; }
    // Null past the end.
    MCDataBrowserItem* columnItemForIndex(size_t nIndex) const;
    // Data sets only (asserted); null when no child has the ID.
    MCDataBrowserItem* columnItemForID(uint64_t nID) const;

    // The object's name, with the hidden mark for a hidden data set.
    cppstring name() const;
    // "---" when empty.
    cppstring info() const;
    cppstring units() const;
    // "DB_dataset" for a data set, the point-protector symbol in the column's colour for a column, none
    // otherwise and once the object is gone. A new reference for the caller.
    GdkPixbuf* image() const;

    bool checked() const { return m_bChecked; }
    void setChecked(bool bChecked) { m_bChecked = bChecked; }
    // A number's truth value.
    void setCheckedWithNumber(double fNumber) { m_bChecked = fNumber != 0; }
    // Data sets only (asserted): 1 all children checked, 0 none or no children, -1 mixed.
    int checkedStateOfChildren() const;
    void setChildrenChecked(bool bChecked);

private:
    MCDataBrowserItem() = default;
    void AssertDataSet(const char* pFunction) const;

    uint64_t m_nDataWorldID = 0;
    int m_nDataWorldType = 0;
    std::vector<std::unique_ptr<MCDataBrowserItem>> m_vChildren;
    bool m_bChecked = false;
};
