#include "Analysis/GFunctionModel.h"

#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"

// The gate stays shut: the data set that adopts the model gives it its own.
GFunctionModel::GFunctionModel(GStdObject* pParent) : GQBXData(kStdObjectTypeFunctionModel, pParent)
{
}

GFunctionModel::~GFunctionModel() = default;

cppstring GFunctionModel::GetShortName() const
{
    // The short names are a run of the strings table from "IDSX_SHORT_EQ1", one per kind, up to the
    // end marker.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_EQ1");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_SHORT_EQU");
    if (nFirst != QBXResourceStrings::kNotFound && nEnd != QBXResourceStrings::kNotFound &&
        m_eFunctionType >= 0 && nFirst + static_cast<uint64_t>(m_eFunctionType) < nEnd)
        return QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(m_eFunctionType));
    return QBXResourceStrings::StringValueForKey(L"IDSX_FIT");
}

void GFunctionModel::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagFunctionModel, true);
    GQBXData::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagFunctionModel, true);
}
