#pragma once

#include "Base/QBXTypes.h"

class GDataSet;

// What the data-set options dialog shows and changes of one data set.
struct SDataSetOptions
{
    cppstring m_sName;
    cppstring m_sComments;
    // Shown only: the primary column's start as a time of day, or the blank text.
    cppstring m_sCollectionTime;
    cppstring m_sSourceName;
    bool m_bHide = false;
    GDataSet* m_pDataSet = nullptr;
};
