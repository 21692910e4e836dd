/*
 * Checks which colour and point style a column receives when it joins a data set. Tests put
 * earlier columns in place through Placed, which keeps the automatic choice out of the setup, and
 * then let the data set choose for a further one. The choice depends on shared state: the columns
 * already in the data world, the family preference and the number of input sensors. These must
 * therefore be set before the column under test is added.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Data/DataTestSupport.h"
#include "Pages/Types/GXColor.h"
#include "Sensors/ZIDISensor.h"

namespace
{
SColor Family(unsigned long nSet, unsigned long nColumn)
{
    return GXColor::GetDefaultNewColumnColor(nSet, nColumn);
}

SColor Standard(EColor eColor)
{
    return GXColor::GetStandardColor(eColor);
}

class GDataSetColorTest : public DataTest
{
protected:
    // The sensors hang on the brain and not on the data world, so they are removed here, before
    // the base class tears down. The call with false may give null.
    void TearDown() override
    {
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->DestroyAllChildren();
        DataTest::TearDown();
    }

    // A column of that colour and style, placed without a choice of colour.
    GColumn* Placed(GDataSet* pSet, const cppstring& sName, const SColor& color, int32_t nStyle = 0)
    {
        auto* pColumn = new GColumn(nullptr);
        pColumn->SetName(sName, false);
        pSet->AddNewColumn(pColumn, false);
        pColumn->m_Color = color;
        pColumn->m_ePPStyle = static_cast<EPointProtectorStyle>(nStyle);
        return pColumn;
    }

    // The first data set holds the four colours of the first row's start.
    void FillFirstSet()
    {
        GDataSet* pFirst = m_pWorld->AddNewDataSet(L"Run 1");
        int32_t nStyle = 1;
        for (const SColor& color : {Family(0, 0), Family(0, 1), Family(0, 2), Family(0, 3)})
            Placed(pFirst, L"W", color, nStyle++);
    }

    void AddInputSensors(int nCount)
    {
        ZIDIBrain* pManager = DevUZABrain(true);
        for (int i = 0; i < nCount; ++i)
        {
            auto* pSensor = new ZIDISensor();
            pSensor->m_pParent = pManager;
            pManager->InsertObject(pSensor, 0, false);
        }
    }
};

TEST_F(GDataSetColorTest, ColumnsOfAnEmptyDocumentTakeBlackThenTheFirstFamilysColoursAndStylesByPlace)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    const SColor expected[] = {Standard(kColorBlack), Standard(kColorRed), Standard(kColorBlue),
                               Standard(kColorHunterGreen), Standard(kColorOrange)};
    for (int32_t i = 0; i < 5; ++i)
    {
        GColumn* pColumn = pSet->AddNewColumn(L"C" + GTextUtils::LongToCPPString(i));
        EXPECT_EQ(pColumn->m_Color, expected[i]) << i;
        EXPECT_EQ(pColumn->m_ePPStyle, i) << i;
    }
}

TEST_F(GDataSetColorTest, WhenTheFirstFourAreTakenTheColourComesFromTheFamiliesOrTheSingleList)
{
    struct SCase
    {
        const char* m_pWhat;
        bool m_bFamilySame;
        int m_nSensors;
        SColor m_Expected;
    };
    // The second data set's first column: number 0, so the families offer black only, which is taken.
    const SCase cases[] = {
        {"families, no sensor", true, 0, Standard(kColorHunterGreen)},
        {"families, two sensors", true, 2, Standard(kColorHunterGreen)},
        {"families, one sensor", true, 1, Standard(kColorOrange)},
        {"single list", false, 0, Standard(kColorBlue)},
    };
    // Preference, sensors and first set come before Run 2's column, since the colour is chosen
    // when that column is added. Both world and sensors are emptied after a round; otherwise the
    // one-sensor case would run with 2 + 1 = 3 sensors.
    for (const SCase& c : cases)
    {
        Prefs()->m_bColorFamilySame = c.m_bFamilySame;
        AddInputSensors(c.m_nSensors);
        FillFirstSet();
        GColumn* pColumn = m_pWorld->AddNewDataSet(L"Run 2")->AddNewColumn(L"X");
        EXPECT_EQ(pColumn->m_Color, c.m_Expected) << c.m_pWhat;
        m_pWorld->DestroyDataWorld();
        DevUZABrain(true)->DestroyAllChildren();
    }
}

TEST_F(GDataSetColorTest, ColumnNamedLikeOneOfAnotherRunTakesTheSamePlaceInTheNextFamily)
{
    GDataSet* pFirst = m_pWorld->AddNewDataSet(L"Run 1");
    Placed(pFirst, L"Time", Family(0, 0));
    Placed(pFirst, L"Position", Family(0, 1));
    GDataSet* pSecond = m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pTime = pSecond->AddNewColumn(L"Time");
    GColumn* pPosition = pSecond->AddNewColumn(L"Position");
    // Time's namesake is black, so its place 0 offers nothing free: it keeps the first free colour.
    EXPECT_EQ(pTime->m_Color, Standard(kColorBlue));
    // Position has place 1 of family 0 in Run 1, so Run 2 takes place 1 of family 1. The second
    // check pins that table entry to dark red.
    EXPECT_EQ(pPosition->m_Color, Family(1, 1));
    EXPECT_EQ(pPosition->m_Color, Standard(kColorDarkRed));
    // Another unit is another quantity.
    auto* pOtherUnits = new GColumn(nullptr);
    pOtherUnits->SetName(L"Position", false);
    pOtherUnits->SetUnits(L"m");
    // Passing true asks for a colour choice on a column built by hand, unlike the false in Placed.
    // The units are set first because they take part in finding the namesake.
    m_pWorld->AddNewDataSet(L"Run 3")->AddNewColumn(pOtherUnits, true);
    EXPECT_EQ(pOtherUnits->m_Color, Standard(kColorHunterGreen));
}

TEST_F(GDataSetColorTest, CalculatedColumnsFromSensorsTakeTheSensorsColourAndDoNotCount)
{
    FillFirstSet();
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pSensor = Placed(pSet, L"Force", Standard(kColorTeal), 5);
    pSensor->m_bSensorColumn = true;
    pSensor->m_bSensorInputColumn = true;
    GColumn* pCalc = CalculatedColumn(L"", {pSensor});
    // Styles 1 to 4 belong to Run 1 and 5 to the sensor, so 6 is the answer only if the column's
    // own style does not count as taken.
    pCalc->m_ePPStyle = static_cast<EPointProtectorStyle>(6);
    pSet->ChooseColumnColor(pCalc);
    EXPECT_EQ(pCalc->m_Color, Standard(kColorTeal));
    // Its place 1 is the first set's style: it takes the smallest style nobody else has.
    EXPECT_EQ(pCalc->m_ePPStyle, 6);

    // The next column is number 1 (the calculated one is not counted): family 1's first colour.
    GColumn* pNext = pSet->AddNewColumn(L"Next");
    EXPECT_EQ(pNext->m_Color, Family(1, 1));
}

TEST_F(GDataSetColorTest, WithoutFamiliesTheColumnsOfASetFollowItsSensorColumn)
{
    Prefs()->m_bColorFamilySame = false;
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pSensor = Placed(pSet, L"Force", Standard(kColorTeal));
    pSensor->m_bSensorColumn = true;
    GColumn* pColumn = pSet->AddNewColumn(L"Typed");
    // Teal is taken over although the sensor column already uses it: a colour in use is no
    // obstacle here.
    EXPECT_EQ(pColumn->m_Color, Standard(kColorTeal));
    Prefs()->m_bColorFamilySame = true;
    EXPECT_EQ(pSet->AddNewColumn(L"Other")->m_Color, Standard(kColorBlack));
}

TEST_F(GDataSetColorTest, StyleFallsBackToTheSmallestFreeOneOrStaysWhenAllAreTaken)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    Placed(pSet, L"A", Family(0, 0), 1);
    Placed(pSet, L"B", Family(0, 0), 2);
    // Place 2, taken by B: the smallest free style is 3.
    EXPECT_EQ(pSet->AddNewColumn(L"C")->m_ePPStyle, 3);

    m_pWorld->DestroyDataWorld();
    GDataSet* pFull = m_pWorld->AddNewDataSet(L"Run 2");
    // The fallback search covers styles 1 to 16 only. Style 0 is free here, yet T does not get it;
    // U does, because its place wraps round: 17 modulo 17 is 0.
    for (int32_t nStyle = 1; nStyle <= 16; ++nStyle)
        Placed(pFull, L"S", Family(0, 0), nStyle);
    // Place 16 (the 17th column) is taken and so is every other: it stays.
    EXPECT_EQ(pFull->AddNewColumn(L"T")->m_ePPStyle, 16);
    // Place 17 is style 0, which nobody has.
    EXPECT_EQ(pFull->AddNewColumn(L"U")->m_ePPStyle, 0);
}

TEST_F(GDataSetColorTest, LeastUsedStyleAndTheColourOfADataSetsNextColumn)
{
    EXPECT_EQ(m_pWorld->GetDefaultNewPPStyle(), 1);
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    // Styles 1 to 16 except 7 are used once each, so 7 is the least used. Style 0 and style 40,
    // which is out of range, must not influence the result.
    for (int32_t nStyle = 1; nStyle <= 16; ++nStyle)
    {
        if (nStyle != 7)
            Placed(pSet, L"S", Family(0, 0), nStyle);
    }
    Placed(pSet, L"Zero", Family(0, 0), 0);
    Placed(pSet, L"Outside", Family(0, 0), 40);
    EXPECT_EQ(m_pWorld->GetDefaultNewPPStyle(), 7);
    Placed(pSet, L"Seven", Family(0, 0), 7);
    // All sixteen are now used once, and a tie goes to the smallest.
    EXPECT_EQ(m_pWorld->GetDefaultNewPPStyle(), 1);

    GDataSet* pSecond = m_pWorld->AddNewDataSet(L"Run 2");
    Placed(pSecond, L"A", Family(0, 0), 1);
    SColor color = Standard(kColorWhite);
    EPointProtectorStyle eStyle = kPointProtectorNone;
    // The set holds one column, so the next is number 1 of set 1: Family(1, 1). Style 1 is now
    // used twice and 2 to 16 once, which makes 2 the smallest of the least used.
    m_pWorld->SetColumnColorAndPPStyle(&color, &eStyle, pSecond->GetID());
    EXPECT_EQ(color, Family(1, 1));
    EXPECT_EQ(eStyle, 2);
    SColor untouched = Standard(kColorWhite);
    // No data set has this ID, and the colour passed in must stay as it was.
    m_pWorld->SetColumnColorAndPPStyle(&untouched, &eStyle, 987654321);
    EXPECT_EQ(untouched, Standard(kColorWhite));
}
} // namespace
