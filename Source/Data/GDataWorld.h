#pragma once

#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

#include <cstdint>
#include <vector>

class GColumn;
class GDataSet;

// The data world (object 6): parent of every data set, in the order they were added; made first among
// the application object's core objects.
class GDataWorld : public GStdObject
{
public:
    explicit GDataWorld(GStdObject* pParent);
    ~GDataWorld() override;

    // The object with that ID when it is a data set (or column), sought among the descendants first,
    // then among all objects; null otherwise.
    GDataSet* GetDataSet(uint64_t nDataSetID) const;
    GColumn* GetColumn(uint64_t nColumnID) const;
    // The IDs of that data set's children of the type (0: every type), in the set's order; empty when no
    // data set has the ID.
    std::vector<uint64_t> GetObjectsInDataSetByType(uint64_t nDataSetID, EStdObjectType eType) const;
    // Every column child of every data set, data set by data set.
    std::vector<uint64_t> GetColumnIDs() const;
    // Every column below the data world, depth first.
    std::vector<uint64_t> GetAllColumnIDs() const;
    // The columns whose name equals the text.
    std::vector<uint64_t> GetColumnIDs(const cppstring& sName) const;
    // Each column name once, the first column of a name giving its place.
    std::vector<cppstring> GetUniqueColumnNames(bool bAllSets, bool bWithUnits, bool bOnlyDeletable) const;
};
