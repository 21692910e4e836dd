#pragma once

#include "Data/GQBXData.h"

// A data column (type 75): a named list of cells; its parent is its data set.
class GColumn : public GQBXData
{
public:
    explicit GColumn(GStdObject* pParent);
    ~GColumn() override;

    // The most cells a column may be asked to generate.
    static constexpr double kTooManyCells = 1000000.0;
};
