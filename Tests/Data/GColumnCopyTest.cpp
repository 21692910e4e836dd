/*
 * Checks what GColumn::Copy carries over from another column, and how the type of a data source
 * decides whether a column counts as calculated. The first test fills a source column, copies it
 * into a new one and compares field by field. The second points one column at a series of
 * short-lived sources through m_nDataSourceID.
 */
#include "Data/DataTestSupport.h"

#include "Data/GDataSource.h"
#include "Pages/Types/GXColor.h"

namespace
{
class GColumnCopyTest : public DataTest
{
};

TEST_F(GColumnCopyTest, CopyTakesSettingsAndCellsButNotSensorState)
{
    GColumn* pSource = ColumnOf({1.5, 2.5});
    pSource->AddTextCell(L"t");
    pSource->SetShortName(L"V");
    pSource->SetUnits(L"m");
    pSource->m_Color = GXColor::GetStandardColor(kColorTeal);
    pSource->m_bProtected = true;
    pSource->m_ePPStyle = static_cast<EPointProtectorStyle>(4);
    pSource->m_bUseErrorCalculations = true;
    pSource->m_fErrorValue = 3;
    pSource->m_sMatchTag = GColumn::k_sIdentifierTime;
    pSource->m_bSensorColumn = true;
    pSource->m_nLastDataCollectedMode = 5;
    pSource->m_eGeoRole = kGeoRoleAltitude;
    GColumn* pErrors = ColumnOf({1});
    pSource->SetErrorColumnID(pErrors->GetID());

    GColumn* pCopy = AddColumn(L"Copy");
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->GetName(), L"Values");
    EXPECT_EQ(pCopy->GetShortName(), L"V");
    EXPECT_EQ(pCopy->GetUnits(), L"m");
    EXPECT_TRUE(pCopy->m_Color == GXColor::GetStandardColor(kColorTeal));
    EXPECT_TRUE(pCopy->m_bProtected);
    EXPECT_EQ(pCopy->m_ePPStyle, 4);
    EXPECT_TRUE(pCopy->m_bUseErrorCalculations);
    EXPECT_EQ(pCopy->m_fErrorValue, 3);
    EXPECT_EQ(pCopy->m_nErrorColumnID, pErrors->GetID());
    // The copied ID alone is not enough: the error column must also broadcast to the copy, or the
    // copy would not hear of changes to its errors.
    EXPECT_TRUE(pErrors->IsBroadcastingTo(pCopy->GetID()));
    EXPECT_EQ(pCopy->m_sMatchTag, GColumn::k_sIdentifierTime);
    EXPECT_EQ(pCopy->m_eGeoRole, kGeoRoleAltitude);
    EXPECT_EQ(pCopy->GetPrecision(), 1);
    // Two numbers and the text make three cells. GetValidCellVector skips the text, which
    // therefore has to be found at row 2.
    ASSERT_EQ(pCopy->GetNumCells(), 3u);
    EXPECT_EQ(pCopy->GetValidCellVector(), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(pCopy->GetCellText(2), L"t");
    // The source had true and 5 here; the copy keeps the state of a column that no sensor has
    // filled.
    EXPECT_FALSE(pCopy->m_bSensorColumn);
    EXPECT_EQ(pCopy->m_nLastDataCollectedMode, 0u);
    EXPECT_NE(pCopy->m_nGroupID, pSource->m_nGroupID);
    double fMax = 0;
    EXPECT_TRUE(pCopy->GetValidMax(&fMax, nullptr, false));
    EXPECT_EQ(fMax, 2.5);

    pCopy->DeleteData();
    EXPECT_EQ(pCopy->GetNumCells(), 0u);
}

TEST_F(GColumnCopyTest, SourceKindsComeFromTheDataSourcesType)
{
    GColumn* pColumn = AddColumn(L"C");
    EXPECT_FALSE(pColumn->IsCalculatedColumn());
    struct SKind
    {
        EStdObjectType m_eType;
        bool m_bCalc, m_bFFT, m_bHistogram;
    };
    for (const SKind& kind : {SKind{kStdObjectTypeSourceCalcColumn, true, false, false},
                              SKind{kStdObjectTypeSourceFFT, false, true, false},
                              SKind{kStdObjectTypeSourceHistogram, false, false, true},
                              SKind{kStdObjectTypeSourceRUDHopper, false, false, false}})
    {
        // The source lives for one pass. After the loop the column still holds the last source's
        // ID, which the checks below rely on.
        GDataSource source(kind.m_eType, Brain());
        pColumn->m_nDataSourceID = source.GetID();
        EXPECT_EQ(pColumn->IsUserCalculatedColumn(), kind.m_bCalc) << kind.m_eType;
        EXPECT_EQ(pColumn->IsFFT(), kind.m_bFFT) << kind.m_eType;
        EXPECT_EQ(pColumn->IsHistogram(), kind.m_bHistogram) << kind.m_eType;
        EXPECT_EQ(pColumn->IsCalculatedColumn(), kind.m_bCalc || kind.m_bFFT || kind.m_bHistogram);
    }
    // A source that no longer exists makes no calculated column.
    EXPECT_FALSE(pColumn->IsCalculatedColumn());
    EXPECT_TRUE(pColumn->IsDraggable());
}
} // namespace
