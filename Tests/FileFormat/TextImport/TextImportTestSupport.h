#pragma once

#include "Collection/GSourceServer.h"
#include "Data/DataTestSupport.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// A column's cells as the import left them: numbers as their values, texts quoted, empty cells "-".
inline std::vector<std::wstring> CellsOf(const GColumn& column)
{
    std::vector<std::wstring> vCells;
    for (const GCell& cell : column.GetCellVector())
    {
        if (cell.GetKind() == kCellKindText)
            vCells.push_back(L"\"" + cell.GetText() + L"\"");
        else if (!cell.IsValidNumber())
            vCells.push_back(L"-");
        else
        {
            std::wostringstream value;
            value << cell.m_fValue;
            vCells.push_back(value.str());
        }
    }
    return vCells;
}

// The application environment with its source factory; imports go through messages 513 and 514.
class TextImportTest : public DataTest
{
protected:
    // The description a reader gives of the text, for a file of that path.
    std::vector<STextImportInfo> Describe(const std::wstring& sText, uint32_t nKind,
                                          const cppstring& sPath = L"/data/run 1.txt")
    {
        GTextImportSource source(nullptr);
        source.m_sFilePath = sPath;
        source.m_nImportKind = nKind;
        std::wstringstream text(sText);
        std::vector<STextImportInfo> vInfo;
        switch (nKind)
        {
        case kTextImportKindOwnExport:
            EXPECT_TRUE(GTextImportSource::GetTallyscope2ImportInfo(text, &vInfo));
            break;
        case kTextImportKindSiblingMac:
            EXPECT_TRUE(GTextImportSource::GetPM2MacImportInfo(text, &vInfo));
            break;
        case kTextImportKindSiblingWindows:
            GTextImportSource::GetPM2WindowsImportInfo(text, &vInfo);
            break;
        case kTextImportKindSingleHeader:
            EXPECT_TRUE(source.GetSingleHeaderImportInfo(text, &vInfo));
            break;
        default:
            source.GetRawImportInfo(text, &vInfo);
            break;
        }
        return vInfo;
    }

    // Writes the bytes to a file of that name in the test's folder and imports it with the message.
    int64_t ImportBytes(const std::string& sName, const std::string& sBytes, GMsg::EMessage eMessage,
                        bool bRecordUndo = false)
    {
        WriteFileBytes(TempFile(sName), sBytes);
        return ImportPath(TempPath(std::wstring(sName.begin(), sName.end())), eMessage, bRecordUndo);
    }
    int64_t ImportPath(const cppstring& sPath, GMsg::EMessage eMessage, bool bRecordUndo = false)
    {
        SImportText request;
        request.m_sFilePath = sPath;
        request.m_bRecordUndo = bRecordUndo;
        return Brain()->Message(eMessage, &request);
    }

    std::vector<GDataSet*> DataSets() const
    {
        std::vector<GDataSet*> vSets;
        for (const uint64_t nID : m_pWorld->GetDataSetIDs())
            vSets.push_back(m_pWorld->GetDataSet(nID));
        return vSets;
    }
    std::vector<GColumn*> ColumnsOf(const GDataSet& set) const
    {
        std::vector<GColumn*> vColumns;
        for (GStdObject* pChild : set.GetChildPtrList())
        {
            if (auto* pColumn = dynamic_cast<GColumn*>(pChild))
                vColumns.push_back(pColumn);
        }
        return vColumns;
    }
    // Each column of the data set with its cells.
    std::vector<std::vector<std::wstring>> TableOf(const GDataSet& set) const
    {
        std::vector<std::vector<std::wstring>> vTable;
        for (const GColumn* pColumn : ColumnsOf(set))
            vTable.push_back(CellsOf(*pColumn));
        return vTable;
    }
};
