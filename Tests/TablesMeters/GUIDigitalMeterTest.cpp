/*
 * Checks the digital meter's alarm, readout text and colours, units conversion, screen reader
 * text, saving and reading, copying and drawing. The fixture hands each test a meter that already
 * follows a "Temperature" column holding 3. Tests change the alarm through the options, push
 * values in with ChangeMeterValue or send messages, and then read the meter's fields directly. The
 * steps of a test share one meter, so the readout text, the active alarm and a pending units
 * change left by one step decide what the next one does.
 */
#include "TablesMeters/GUIDigitalMeter.h"
#include "App/GAccessibility.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Support/RecordingSoundSink.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

class GUIDigitalMeterTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pColumn = AddColumn(AddSet(L"Run"), L"Temperature", {3});
        m_pColumn->SetUnits(L"°C");
        m_pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
        m_pMeter->ChangeToNewColumnID(ID(m_pColumn));
    }
    // Starts from the meter's current options and overwrites just the alarm fields, so the other
    // settings pass through the setter as they were. The sound stays off unless a test asks for
    // it.
    void Alarm(bool bAbove, double fValue, bool bSound = false)
    {
        SGUIDigitalMeterDlgOptions options = m_pMeter->GetSGUIDigitalMeterDlgOptions();
        options.m_bAlarmEnabled = true;
        options.m_bAlarmAbove = bAbove;
        options.m_fAlarmValue = fValue;
        options.m_bAlarmSound = bSound;
        m_pMeter->SetSGUIDigitalMeterDlgOptions(options);
    }

    GColumn* m_pColumn = nullptr;
    GUIDigitalMeter* m_pMeter = nullptr;
};

TEST_F(GUIDigitalMeterTest, TheAlarmHoldsAtAndBeyondTheThresholdOnItsSide)
{
    // The threshold is 5 throughout. The value 5 itself sets off the alarm on both sides, so the
    // comparison includes the threshold, while 4.9 counts only below and 6 only above. NaN lies on
    // neither side and leaves the alarm off.
    const struct
    {
        bool m_bAbove;
        double m_fValue;
        bool m_bActive;
    } cases[] = {{true, 4.9, false},         {true, 5, true},  {true, 6, true},
                 {false, 4.9, true},         {false, 5, true}, {false, 6, false},
                 {true, std::nan(""), false}};
    for (const auto& c : cases)
    {
        Alarm(c.m_bAbove, 5);
        m_pMeter->ChangeMeterValue(c.m_fValue);
        EXPECT_EQ(m_pMeter->m_bAlarmActive, c.m_bActive) << (c.m_bAbove ? "above " : "below ") << c.m_fValue;
        // Puts another text in the readout between cases. The alarm is tested when the readout
        // text changes, so a case must not start from the text it is about to show.
        m_pMeter->ChangeMeterValue(-100);
    }
    // Turning the alarm off ends it at once.
    Alarm(true, 5);
    m_pMeter->ChangeMeterValue(7);
    SGUIDigitalMeterDlgOptions off = m_pMeter->GetSGUIDigitalMeterDlgOptions();
    off.m_bAlarmEnabled = false;
    m_pMeter->SetSGUIDigitalMeterDlgOptions(off);
    EXPECT_FALSE(m_pMeter->m_bAlarmActive);
}

TEST_F(GUIDigitalMeterTest, TheAlarmSoundsOnceAsItStarts)
{
    StRecordingSoundSink sound;
    Alarm(true, 5, true);
    m_pMeter->ChangeMeterValue(1);
    // The baseline is taken after the harmless value 1, so sounds opened before the alarm starts
    // do not count towards it.
    const std::size_t nBefore = sound.OpenCount();
    m_pMeter->ChangeMeterValue(6);
    const std::size_t nFirst = sound.OpenCount();
    EXPECT_GT(nFirst, nBefore);
    // 7 and 8 change the readout and are still above 5, so the alarm is tested again but is
    // already active. The count must stay where the 6 left it.
    m_pMeter->ChangeMeterValue(7);
    m_pMeter->ChangeMeterValue(8);
    EXPECT_EQ(sound.OpenCount(), nFirst) << "no sound while the alarm goes on";
    // Falling to 1 ends the alarm, which makes the 9 a new start and so a new sound.
    m_pMeter->ChangeMeterValue(1);
    m_pMeter->ChangeMeterValue(9);
    EXPECT_GT(sound.OpenCount(), nFirst);
}

TEST_F(GUIDigitalMeterTest, AnUnchangedReadoutTextNeitherRedrawsNorTestsTheAlarmAgain)
{
    // With two fixed decimals 1.2301 and 1.2302 both read 1.23, while the threshold 1.23015 lies
    // between them. The second value is therefore past the threshold without changing the text.
    m_pColumn->m_nPrecision = 2;
    m_pColumn->m_bPrecisionIsDecimal = true;
    m_pColumn->m_bAutomaticDecimal = false;
    Alarm(true, 1.23015);
    m_pMeter->ChangeMeterValue(1.2301);
    const cppstring sShown = m_pMeter->m_sReadout;
    EXPECT_FALSE(m_pMeter->m_bAlarmActive);
    m_pMeter->ChangeMeterValue(1.2302);
    EXPECT_EQ(m_pMeter->m_sReadout, sShown);
    EXPECT_FALSE(m_pMeter->m_bAlarmActive);
    // The stored value still moves on. Skipping the redraw and the alarm test must not leave
    // m_fValue at 1.2301.
    EXPECT_EQ(m_pMeter->m_fValue, 1.2302);
}

TEST_F(GUIDigitalMeterTest, ReadoutColoursKeepTheTextReadable)
{
    const SColor red = GXColor::GetStandardColor(kColorRed);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    const SColor white = GXColor::GetStandardColor(kColorWhite);
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    // The column's colour is used unless it equals the background, which gives white: red on red.
    // Black text wins over the column's colour and turns white on black. In an alarm the text is
    // white, or black if black text is on. White on a white background stays white there, because
    // an alarm fills the box with a colour of its own.
    const struct
    {
        const char* m_pName;
        SColor m_Column;
        SColor m_Background;
        bool m_bBlackText;
        bool m_bAlarm;
        SColor m_Expected;
    } cases[] = {
        {"column colour", blue, white, false, false, blue},
        {"red on red", red, red, false, false, white},
        {"black text on black", blue, black, true, false, white},
        {"black text on white", blue, white, true, false, black},
        {"alarm turns colour white", blue, white, false, true, white},
        {"alarm keeps black text", blue, red, true, true, black},
        {"white on white in alarm", white, white, false, true, white},
    };
    for (const auto& c : cases)
    {
        m_pColumn->m_Color = c.m_Column;
        m_pMeter->m_backgroundColor = c.m_Background;
        m_pMeter->m_bBlackText = c.m_bBlackText;
        // Set directly, so the choice of colour is tested without a value or threshold taking
        // part.
        m_pMeter->m_bAlarmActive = c.m_bAlarm;
        const SColor got = m_pMeter->GetReadoutColor();
        EXPECT_TRUE(got.red == c.m_Expected.red && got.green == c.m_Expected.green &&
                    got.blue == c.m_Expected.blue)
            << c.m_pName;
    }
}

// A conversion of the unit list keeps its equation's text; a calibration with units of its own brings
// only the parsed map of its old range onto the new one.
TEST_F(GUIDigitalMeterTest, AUserUnitsChangeConvertsTheAlarmValue)
{
    for (const bool bWithText : {true, false})
    {
        SCOPED_TRACE(bWithText ? "equation text" : "parsed only");
        Alarm(true, 100);
        SColumnChangeUnits change;
        change.m_nColumnID = m_pColumn->GetID();
        const cppstring sEquation = L"x*9/5+32";
        if (bWithText)
            change.m_Conversion.m_sEquation = sEquation;
        // The parser hands over a bare tree, which the shared pointer frees through DeleteTree
        // rather than a plain delete. Both passes set the tree; only the first also sets the
        // equation's text.
        change.m_Conversion.m_pTree = std::shared_ptr<GTreeNode>(
            GParser::ParseString(sEquation), [](GTreeNode* p) { GTreeNode::DeleteTree(p); });
        ASSERT_NE(change.m_Conversion.m_pTree, nullptr);
        change.m_Conversion.m_sFrom = L"°C";
        change.m_Conversion.m_sTo = L"°F";
        change.m_vParameters = {};
        // Without the user's start of the change nothing converts.
        m_pMeter->Message(GMsg::kUnitsSwitched, &change);
        EXPECT_EQ(m_pMeter->m_fAlarmValue, 100);
        // Announces the user's change for this column and arms one conversion. The switch that
        // follows turns 100 into 100*9/5+32 = 212 and clears the flag, so the second pass starts
        // unarmed again.
        m_pMeter->Message(GMsg::kSensorUnitsChanging, m_pColumn);
        m_pMeter->Message(GMsg::kUnitsSwitched, &change);
        EXPECT_NEAR(m_pMeter->m_fAlarmValue, 212, 1e-9);
        EXPECT_FALSE(m_pMeter->m_bUserUnitsChangePending);
    }
}

TEST_F(GUIDigitalMeterTest, TheScreenReaderHearsTheAlarmBeforeTheReadout)
{
    m_pMeter->ChangeMeterValue(3);
    // The qualified call bypasses the meter's override and gives the prefix that the full text
    // must begin with.
    const cppstring sBase = m_pMeter->GUIObject::GetJAWSText();
    const cppstring sReadout = m_pMeter->GetReadoutWithUnits();
    EXPECT_NE(sReadout.find(L"°C"), cppstring::npos);
    EXPECT_EQ(m_pMeter->GetJAWSText(), sBase + L"Temperature|" + sReadout + L"|");
    // The value 3 is above 2, so "Alarm! " must land between the column name and the readout.
    Alarm(true, 2);
    m_pMeter->CheckForAlarm();
    EXPECT_EQ(m_pMeter->GetJAWSText(), sBase + L"Temperature|Alarm! " + sReadout + L"|");
    // Without a column neither the name nor the readout is spoken, and just the base text is left.
    m_pMeter->ChangeToNewColumnID(0);
    EXPECT_EQ(m_pMeter->GetJAWSText(), sBase);
}

TEST_F(GUIDigitalMeterTest, TheMeterElementReadsBackAndIgnoresANonFiniteAlarmValue)
{
    Alarm(false, 7.5, true);
    m_pMeter->m_bUseShortName = true;
    m_pMeter->m_bAudio = true;
    auto* pRead = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    // The second meter was never given a column, so a matching column ID can only have come
    // through the file.
    RoundTripThroughFile(*m_pMeter, *pRead, kTagPageMeter);
    EXPECT_EQ(pRead->m_nColumnID, m_pColumn->GetID());
    EXPECT_TRUE(pRead->m_bAudio);
    EXPECT_TRUE(pRead->m_bUseShortName);
    EXPECT_TRUE(pRead->m_bAlarmEnabled);
    EXPECT_FALSE(pRead->m_bAlarmAbove);
    EXPECT_EQ(pRead->m_fAlarmValue, 7.5);
    EXPECT_TRUE(pRead->m_bAlertSound);

    // Flags are true only for 1; an alarm value that is not finite leaves the old one.
    const cppstring sPath = TempPath(L"meter.vavu");
    {
        // The inner scope closes the stream, so the text is on disk before the reader opens the
        // file.
        std::wofstream out(Narrowed(sPath));
        out << L"<MeterAlarmEnabled>2</MeterAlarmEnabled>\n<MeterAlarmValue>inf</MeterAlarmValue>\n"
               L"<MeterAlarmValue>nan</MeterAlarmValue>\n";
    }
    GFileRef ref(sPath);
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
    // A negative tag ends the reading. The tags go to the meter that already holds an enabled
    // alarm at 7.5, so a flag turned off and a value kept both show what the reader did.
    for (ETagType eTag = reader.GetNextTag(); eTag >= 0; eTag = reader.GetNextTag())
        pRead->ProcessTag(reader, eTag);
    EXPECT_FALSE(pRead->m_bAlarmEnabled);
    EXPECT_EQ(pRead->m_fAlarmValue, 7.5);
}

TEST_F(GUIDigitalMeterTest, ANewMeterCopiesTheLastMetersLookButKeepsItsColumn)
{
    GColumn* pOther = AddColumn(World()->GetDataSet(L"Run"), L"Pressure", {101});
    Alarm(true, 40);
    m_pMeter->m_bBlackText = true;
    auto* pNew = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pNew->ChangeToNewColumnID(ID(pOther));
    // Comes after the new meter has its column, so the check can tell whether copying overwrites
    // it. The text setting and the alarm are taken over; the column is not.
    pNew->CopyFromMostRecentlyCreated(m_pMeter);
    EXPECT_EQ(pNew->m_nColumnID, pOther->GetID());
    EXPECT_TRUE(pNew->m_bBlackText);
    EXPECT_TRUE(pNew->m_bAlarmEnabled);
    EXPECT_EQ(pNew->m_fAlarmValue, 40);
}

TEST_F(GUIDigitalMeterTest, ATransparentMeterFillsItsBoxWhileTheAlarmIsOn)
{
    // The bounds of 2.5 by 1 set below match this target at 72 to the unit: 2.5*72 = 180 and 1*72
    // = 72.
    auto target = GXDrawingTarget::MakeRecording(180, 72);
    m_pMeter->SetXBounds(GRealRect(0, 0, 2.5, 1));
    m_pMeter->SetBackgroundTransparent(true);
    m_pMeter->ChangeMeterValue(3);
    // Clears the recorder, draws once and counts the filled rectangles of the given colour, so a
    // count belongs to one drawing alone.
    auto fills = [&](const SColor& color)
    {
        target->GetRecorder()->Clear();
        m_pMeter->XDrawSelf(target->GetContext());
        std::size_t n = 0;
        for (const SXRecordedPrimitive& p : target->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind == EXRecordedKind::kRectangle && p.m_eFillStyle == kFillStyleFilled &&
                p.m_FillColor.red == color.red && p.m_FillColor.green == color.green &&
                p.m_FillColor.blue == color.blue)
                ++n;
        }
        return n;
    };
    const SColor red = GXColor::GetStandardColor(kColorRed);
    EXPECT_EQ(fills(red), 0u);
    Alarm(true, 2);
    EXPECT_EQ(fills(red), 1u);
    // On a red background the alarm is cobalt.
    m_pMeter->SetBackgroundTransparent(false);
    m_pMeter->m_backgroundColor = red;
    EXPECT_EQ(fills(GXColor::GetStandardColor(kColorCobalt)), 1u);
}
