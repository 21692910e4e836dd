#pragma once

#include <cstdint>

// Kinds of dragged or pasted data; the pasteboard names them by GUtils::StringRepresentationOfEDataType.
enum EDataType : int32_t
{
    kDataTypeText = 0,
    // A list of data-object IDs (columns, data sets).
    kDataTypeDataObjects = 2,
    // Page objects in the tagged-text markup of documents.
    kDataTypePageObjectMarkup = 7,
};
