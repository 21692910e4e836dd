/*
 * Checks a data object inside a data set: its names, live value, link to a data source, copying,
 * and the tags it writes and reads. A test builds the set and the object, hooks up a counting
 * listener, then looks at the object's fields or at the announcements counted. Renames, renumbered
 * IDs and resets also arrive through Message, which returns 0 when it has handled them and -1 when
 * a message that needs data gets a null pointer. Written tags are fed back into a fresh object to
 * show that both directions agree.
 */
#include "Data/GQBXData.h"

#include "Base/GTextUtils.h"
#include "Data/DataTestSupport.h"
#include "Data/GDataSource.h"
#include "FileFormat/GFileIO.h"
#include "Pages/Types/GXColor.h"
#include "Sensors/ZIDISensorMap.h"

#include <sstream>

namespace
{
class GQBXDataTest : public DataTest
{
protected:
    // A named object inside a data set, heard by a counter.
    GQBXData* AddObject(const cppstring& sName)
    {
        GDataSet* pSet = AddDataSet(L"Run 1");
        auto* pObject = new GQBXData(kStdObjectTypeFunctionModel, pSet);
        ++pObject->m_nBroadcastEnabled;
        pObject->SetName(sName, false);
        pSet->InsertObject(pObject, 0, false);
        // Registering comes after naming and inserting, so the counts a test reads begin with its
        // own calls.
        pObject->RegisterListener(m_Listener.GetID());
        return pObject;
    }

    // Reads the tags of a written element back into a fresh object of the same data set.
    GQBXData* ReadBack(const cppstring& sTags)
    {
        auto* pObject = new GQBXData(kStdObjectTypeFunctionModel, AddDataSet(L"Read"));
        ++pObject->m_nBroadcastEnabled;
        pObject->m_pParent->InsertObject(pObject, 0, false);
        // The tags passed in carry no end tag for the enclosing element, so it is added here to
        // give ReadFromFile a place to stop.
        std::wistringstream in(sTags + L"</FunctionModel>\n");
        GFileIO reader(&in, 0, cppstring());
        pObject->ReadFromFile(reader);
        return pObject;
    }

    MessageCounter m_Listener;
};

// The first text goes into SetName, and the second is what GetName has to return afterwards.
struct SNameCase
{
    const wchar_t* m_pTyped;
    const wchar_t* m_pStored;
};

class GQBXDataNames : public GQBXDataTest, public ::testing::WithParamInterface<SNameCase>
{
};

TEST_P(GQBXDataNames, SetNameStoresAValidDataWorldName)
{
    GQBXData* pObject = AddObject(L"Old");
    pObject->SetName(GetParam().m_pTyped, true);
    EXPECT_EQ(pObject->GetName(), GetParam().m_pStored);
    // The object starts as Old, so every case is a real change and is announced once, even when
    // the fallback name is stored.
    EXPECT_EQ(m_Listener.Count(GMsg::kNameChanged), 1u);
}

// Bars and quotes are taken out, and Untitled stands in when nothing is left, whether the name was
// empty from the start or held only such characters. The bar is also what GetFullName puts between
// set and object, so one inside a name would make the joined form ambiguous.
INSTANTIATE_TEST_SUITE_P(Cases, GQBXDataNames,
                         ::testing::Values(SNameCase{L"Run|1", L"Run1"}, SNameCase{L"\"Time\"", L"Time"},
                                           SNameCase{L"", L"Untitled"}, SNameCase{L"|\"|", L"Untitled"}));

TEST_F(GQBXDataTest, RenamingAnnouncesOnlyARealChangeAndAlwaysMarksTheReadoutStale)
{
    GQBXData* pObject = AddObject(L"Temp");
    pObject->m_bLiveReadoutStale = false;
    pObject->SetName(L"Temp", true);
    EXPECT_TRUE(pObject->m_bLiveReadoutStale);
    pObject->SetName(L"Other", false);
    // Two calls, two reasons for silence: the first repeats the current name, and the second
    // changes it but passes false.
    EXPECT_EQ(m_Listener.Count(GMsg::kNameChanged), 0u);

    cppstring sNew = L"Renamed";
    // The message takes a pointer to the new name and announces the change without a flag from the
    // sender, which moves the count from 0 to 1.
    EXPECT_EQ(pObject->Message(GMsg::kRename, &sNew), 0);
    EXPECT_EQ(pObject->GetName(), L"Renamed");
    EXPECT_EQ(m_Listener.Count(GMsg::kNameChanged), 1u);
    EXPECT_EQ(pObject->Message(GMsg::kRename, nullptr), -1);

    pObject->m_bLiveReadoutStale = false;
    pObject->SetShortName(L"R");
    EXPECT_TRUE(pObject->m_bLiveReadoutStale);
    pObject->m_bLiveReadoutStale = false;
    // Unlike SetName, setting the same short name again leaves the readout flag alone.
    pObject->SetShortName(L"R");
    EXPECT_FALSE(pObject->m_bLiveReadoutStale);
}

TEST_F(GQBXDataTest, FullNamesJoinDataSetAndObjectNames)
{
    GQBXData* pObject = AddObject(L"Temp");
    EXPECT_EQ(pObject->GetParentName(), L"Run 1");
    EXPECT_EQ(pObject->GetFullName(), L"Run 1|Temp");
    EXPECT_EQ(pObject->GetFullNameWithSpaces(), L"Run 1 | Temp");

    // This object has no data set around it. Its parent name is empty, but the separator stays, so
    // the full name begins with a bar.
    GQBXData loose(kStdObjectTypeFunctionModel, Brain());
    loose.SetName(L"Loose", false);
    EXPECT_EQ(loose.GetParentName(), L"");
    EXPECT_EQ(loose.GetFullName(), L"|Loose");
}

TEST_F(GQBXDataTest, LiveValueTakesOnlyNewFiniteValuesAndMessagesResetIt)
{
    GQBXData* pObject = AddObject(L"Temp");
    // NaN stands for having no live value yet, which is also what the reset messages return to.
    EXPECT_TRUE(std::isnan(pObject->m_fLiveValue));
    pObject->SetLiveDataValue(2.5);
    EXPECT_EQ(pObject->m_fLiveValue, 2.5);
    // NaN and infinity are refused, while 2.5 is finite but already stored. Clearing the flag on
    // each pass shows that an ignored value does not mark the readout stale.
    for (double fIgnored : {kNaN, std::numeric_limits<double>::infinity(), 2.5})
    {
        pObject->m_bLiveReadoutStale = false;
        pObject->SetLiveDataValue(fIgnored);
        EXPECT_EQ(pObject->m_fLiveValue, 2.5);
        EXPECT_FALSE(pObject->m_bLiveReadoutStale);
    }
    for (GMsg::EMessage eReset : {GMsg::kReplayStarted, GMsg::kCollectionSetupChanged})
    {
        // A finite value is set on each pass, since otherwise the second message would find the
        // NaN left by the first and prove nothing.
        pObject->SetLiveDataValue(4.0);
        pObject->m_bLiveReadoutStale = false;
        EXPECT_EQ(pObject->Message(eReset, nullptr), 0);
        EXPECT_TRUE(std::isnan(pObject->m_fLiveValue));
        EXPECT_TRUE(pObject->m_bLiveReadoutStale);
    }
}

TEST_F(GQBXDataTest, RenumberedSourceIsFollowedButIDZeroIsNot)
{
    GQBXData* pObject = AddObject(L"Temp");
    // A new object has source ID 0, meaning no source. The pair {0, 55} matches that number
    // literally, yet must not tie the object to 55.
    SStdIDPair zero{0, 55};
    pObject->Message(GMsg::kReplaceOldID, &zero);
    EXPECT_EQ(pObject->m_nDataSourceID, 0u);

    pObject->m_nDataSourceID = 40;
    SStdIDPair other{41, 56};
    pObject->Message(GMsg::kReplaceOldID, &other);
    EXPECT_EQ(pObject->m_nDataSourceID, 40u);
    SStdIDPair mine{40, 57};
    pObject->Message(GMsg::kReplaceOldID, &mine);
    EXPECT_EQ(pObject->m_nDataSourceID, 57u);
}

TEST_F(GQBXDataTest, DataSourceIsFoundOnlyWhenItIsASource)
{
    GQBXData* pObject = AddObject(L"Temp");
    GDataSource source(kStdObjectTypeSourceCalcColumn, Brain());
    pObject->m_nDataSourceID = source.GetID();
    EXPECT_EQ(pObject->GetDataSourcePtr(), &source);
    EXPECT_EQ(pObject->GetDataSourceType(), kStdObjectTypeSourceCalcColumn);
    // The parent's ID names a real object that is a data set and not a source. The pointer is
    // therefore null, while GetDataSourceType still reports the type of the object found.
    pObject->m_nDataSourceID = pObject->GetParentID();
    EXPECT_EQ(pObject->GetDataSourcePtr(), nullptr);
    EXPECT_EQ(pObject->GetDataSourceType(), kStdObjectTypeDataSet);
}

TEST_F(GQBXDataTest, CopyTakesTheSettingsButNotTheLiveValue)
{
    GQBXData* pSource = AddObject(L"Source");
    pSource->SetShortName(L"S");
    pSource->m_Color = GXColor::GetStandardColor(kColorRed);
    pSource->m_bPrecisionIsDecimal = false;
    pSource->m_bAutomaticDecimal = false;
    pSource->m_nPrecision = 4;
    pSource->m_nDataSourceID = 77;
    pSource->m_bThickLines = true;
    pSource->SetLiveDataValue(3.0);

    GQBXData* pCopy = AddObject(L"Copy");
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->GetName(), L"Source");
    EXPECT_EQ(pCopy->GetShortName(), L"S");
    EXPECT_TRUE(pCopy->m_Color == GXColor::GetStandardColor(kColorRed));
    EXPECT_FALSE(pCopy->m_bPrecisionIsDecimal);
    EXPECT_FALSE(pCopy->m_bAutomaticDecimal);
    EXPECT_EQ(pCopy->GetPrecision(), 4);
    EXPECT_EQ(pCopy->m_nDataSourceID, 77u);
    EXPECT_TRUE(pCopy->m_bThickLines);
    // The source holds 3.0 at this point, but the copy keeps the NaN it began with.
    EXPECT_TRUE(std::isnan(pCopy->m_fLiveValue));
}

TEST_F(GQBXDataTest, TagsWrittenAreReadBackWithTextsDecodedOnce)
{
    // The name holds text that already looks like an escape. Writing turns its ampersand into
    // &#38;, which gives &#38;#38;c, and decoding once restores &#38;c. Decoding twice would leave
    // only &c.
    GQBXData* pObject = AddObject(L"A<b>&#38;c");
    pObject->SetShortName(L"x&y");
    pObject->m_Color = GXColor::GetStandardColor(kColorBlue);
    pObject->m_nDataSourceID = 1234;
    pObject->m_nPrecision = 5;
    pObject->m_bAutomaticDecimal = false;
    pObject->m_bThickLines = true;
    std::wostringstream out;
    pObject->WriteToVODEStream(&out);
    const cppstring sTags = out.str();
    EXPECT_NE(sTags.find(L"<DataObjectName>A&#60;b&#62;&#38;#38;c</DataObjectName>"), cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(sTags);

    GQBXData* pRead = ReadBack(sTags);
    EXPECT_EQ(pRead->GetName(), L"A<b>&#38;c");
    EXPECT_EQ(pRead->GetShortName(), L"x&y");
    EXPECT_TRUE(pRead->m_Color == GXColor::GetStandardColor(kColorBlue));
    EXPECT_EQ(pRead->m_nDataSourceID, 1234u);
    EXPECT_EQ(pRead->GetPrecision(), 5);
    EXPECT_TRUE(pRead->m_bPrecisionIsDecimal);
    EXPECT_FALSE(pRead->m_bAutomaticDecimal);
    EXPECT_TRUE(pRead->m_bThickLines);
}

TEST_F(GQBXDataTest, ReadingKeepsAutomaticPlacesOnlyWithDecimalPlaces)
{
    // The 0 in the first tag switches away from decimal places, so the 1 in the second tag has
    // nothing to apply to and is dropped.
    GQBXData* pSignificant = ReadBack(L"<DataObjectPrecisionDecimal>0</DataObjectPrecisionDecimal>\n"
                                      L"<DataObjectAutomaticDecimal>1</DataObjectAutomaticDecimal>\n");
    EXPECT_FALSE(pSignificant->m_bPrecisionIsDecimal);
    EXPECT_FALSE(pSignificant->m_bAutomaticDecimal);

    // The 1 in KPWAutomaticPrecision turns the flag on, although the tag before it said 0.
    GQBXData* pOlder = ReadBack(L"<DataObjectAutomaticDecimal>0</DataObjectAutomaticDecimal>\n"
                                L"<KPWAutomaticPrecision>1</KPWAutomaticPrecision>\n");
    EXPECT_TRUE(pOlder->m_bAutomaticDecimal);

    // The short name read before the long name gives way to the one the catalogue derives from it.
    GQBXData* pNamed = ReadBack(L"<DataObjectShortName>p</DataObjectShortName>\n"
                                L"<DataObjectName>Pressure</DataObjectName>\n");
    EXPECT_EQ(pNamed->GetName(), L"Pressure");
    EXPECT_EQ(pNamed->GetShortName(), ZIDISensorMap::GetShortNameFromLongName(L"Pressure"));
    // The literal is checked as well, because comparing with the catalogue alone would also pass
    // if both sides were wrong in the same way.
    EXPECT_EQ(pNamed->GetShortName(), L"P");
}

TEST_F(GQBXDataTest, InfoTextMessageNeedsData)
{
    GQBXData* pObject = AddObject(L"Temp");
    // The old text has to be overwritten with an empty one, so a sender never mistakes its own
    // leftover for an answer.
    cppstring sInfo = L"old";
    EXPECT_EQ(pObject->Message(GMsg::kGetInfoText, &sInfo), 0);
    EXPECT_EQ(sInfo, L"");
    EXPECT_EQ(pObject->Message(GMsg::kGetInfoText, nullptr), -1);
}
} // namespace
