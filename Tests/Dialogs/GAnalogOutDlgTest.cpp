// The analog output dialog on the dialog host, opened by the acquisition manager for a simulated
// interface with an analog output.
#include "Dialogs/CalibrateDialogTestSupport.h"

namespace
{
constexpr const char* kWaveform = "mAnalogOutWaveformCombo";
constexpr const char* kFrequency = "mAnalogOutFrequencyEt";
constexpr const char* kAmplitude = "mAnalogOutAmplitudeEt";
constexpr const char* kConstants = "mAnalogOutCreateUserConstantsCheck";

// Gives each test a simulated interface that can drive an analog output and already has settings
// of its own, so a test can tell a refused edit from an accepted one.
class GAnalogOutDlgTest : public CalibrateDialogTest
{
protected:
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        m_Host.SetKind(kConstants, EControlKind::kCheckBox);
        m_pLive->m_bAnalogOutCapable = true;
        // The fields are waveform, frequency, amplitude and whether to create constants: waveform
        // 3 at 10 Hz and 2 V, without constants.
        m_pLive->m_AnalogOut = SAnalogOut{3, 10.0, 2.0, false};
    }
    void Open() { Manager()->UserAnalogOut(m_pLive->GetID()); }
    // Expected texts go through this one format, with 3 as the digits argument, so that they match
    // what the dialog writes into its fields.
    static cppstring Formatted(double fValue) { return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false); }
    static cppstring Limit(const wchar_t* pKey, const wchar_t* pSubKey, double fValue)
    {
        // Puts the formatted limit in place of the marker inside the message, so a refusal is
        // compared as the full text the user reads.
        return GTextUtils::StringReplace(Text(pKey), Text(pSubKey), Formatted(fValue), L"", L"");
    }
};
} // namespace

TEST_F(GAnalogOutDlgTest, TheLimitsAreInclusiveAndAValueOutsideKeepsTheDialogOpen)
{
    // A null m_pFocused marks an accepted case. For waveform 3 the limits are 0.5 to 166 for the
    // frequency and 0 to 4 for the amplitude: 166 passes and 166.01 is refused. In the last case
    // both fields are empty, yet the amplitude is the one refused, because waveform 1 does not use
    // the frequency.
    const struct
    {
        int32_t m_nWaveform;
        const wchar_t* m_pFrequency;
        const wchar_t* m_pAmplitude;
        cppstring m_sRefusal;
        const char* m_pFocused;
    } cases[] = {
        {3, L"0.5", L"0", {}, nullptr},
        {3, L"166", L"4", {}, nullptr},
        {3, L"0.49", L"2", Limit(L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL", L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL_SUB", 0.5), kFrequency},
        {3, L"166.01", L"2", Limit(L"IDSX_ANALOG_OUT_FREQ_TOO_BIG", L"IDSX_ANALOG_OUT_FREQ_TOO_BIG_SUB", 166), kFrequency},
        {3, L"", L"2", Text(L"IDSX_ANALOG_OUT_BAD_FREQ"), kFrequency},
        {3, L"10", L"-0.01", Limit(L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL_SUB", 0),
         kAmplitude},
        {3, L"10", L"4.01", Limit(L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG_SUB", 4),
         kAmplitude},
        {1, L"", L"", Text(L"IDSX_ANALOG_OUT_BAD_AMPLITUDE"), kAmplitude},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_wstring(c.m_nWaveform) + L": " + c.m_pFrequency + L" Hz, " + c.m_pAmplitude + L" V");
        // Accepted cases overwrite the record, so it goes back to the same start before each one.
        m_pLive->m_AnalogOut = SAnalogOut{3, 10.0, 2.0, false};
        m_vAlerts.clear();
        // The counter runs on through the cases, so each case compares it with its own starting
        // value.
        const int nStarted = m_pLive->m_nAnalogOutsStarted;
        // The waveform is chosen before anything is typed, because choosing one refills the fields
        // and would drop the typed text. The Cancel at the end closes the dialog that a refused OK
        // leaves open.
        m_Host.Script({H::Select(kWaveform, c.m_nWaveform), H::Type(kFrequency, c.m_pFrequency),
                       H::Type(kAmplitude, c.m_pAmplitude), H::OK(), H::Cancel()});
        Open();
        if (c.m_pFocused == nullptr)
        {
            EXPECT_TRUE(m_vAlerts.empty());
            EXPECT_EQ(m_pLive->m_nAnalogOutsStarted, nStarted + 1);
            EXPECT_EQ(m_pLive->m_AnalogOut.m_fFrequency, GTextUtils::CPPStringToReal(c.m_pFrequency));
            EXPECT_EQ(m_pLive->m_AnalogOut.m_fAmplitude, GTextUtils::CPPStringToReal(c.m_pAmplitude));
            continue;
        }
        ASSERT_EQ(AlertTexts().size(), 1U);
        EXPECT_EQ(AlertTexts()[0], c.m_sRefusal);
        EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(c.m_pFocused));
        // A refusal must leave the output alone: nothing is started and the record keeps waveform
        // 3, even in the case that chose waveform 1.
        EXPECT_EQ(m_pLive->m_nAnalogOutsStarted, nStarted) << "the settings stay the source's";
        EXPECT_EQ(m_pLive->m_AnalogOut.m_nWaveform, 3);
    }
}

TEST_F(GAnalogOutDlgTest, EachWaveformShowsTheValuesItUsesFromTheRecord)
{
    m_pLive->m_AnalogOut = SAnalogOut{3, 10.0, 2.0, true};
    // The looks run while the dialog is open. The frequency goes from 10 to a typed 20, then to a
    // disabled 0 for waveform 1, and back to the record's 10 for waveform 4. Waveform 0 disables
    // both values and the constants box, and also unchecks the box.
    m_Host.Script({Look(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Text(kFrequency), Formatted(10.0));
                           EXPECT_TRUE(On(kConstants));
                           EXPECT_EQ(m_Host.Text("mAnalogOutFreqRangeStatic"),
                                     GTextUtils::StringReplace(
                                         GTextUtils::StringReplace(Text(L"IDSX_ANALOG_OUT_FREQRANGE"),
                                                                   Text(L"IDSX_ANALOG_OUT_FREQRANGE_LOW"), Formatted(0.5),
                                                                   L"", L""),
                                         Text(L"IDSX_ANALOG_OUT_FREQRANGE_HIGH"), Formatted(166), L"", L""));
                       }),
                   H::Type(kFrequency, L"20"), H::Select(kWaveform, 1),
                   Look(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Text(kFrequency), L"0");
                           EXPECT_FALSE(Enabled(kFrequency));
                           EXPECT_TRUE(Enabled(kAmplitude));
                       }),
                   H::Select(kWaveform, 4),
                   Look([&] { EXPECT_EQ(m_Host.Text(kFrequency), Formatted(10.0)) << "what was typed is dropped"; }),
                   H::Select(kWaveform, 0),
                   Look(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Text(kAmplitude), L"0");
                           EXPECT_FALSE(Enabled(kFrequency));
                           EXPECT_FALSE(Enabled(kAmplitude));
                           EXPECT_FALSE(Enabled(kConstants));
                           EXPECT_FALSE(On(kConstants));
                       }),
                   H::OK()});
    Open();
    EXPECT_EQ(m_pLive->m_AnalogOut.m_nWaveform, 0);
    // OK stores the disabled fields as well: the frequency is still the 10 that waveform 4 brought
    // back, while waveform 0 set the amplitude to 0.
    EXPECT_EQ(m_pLive->m_AnalogOut.m_fFrequency, 10.0) << "read back from its text";
    EXPECT_EQ(m_pLive->m_AnalogOut.m_fAmplitude, 0.0);
    EXPECT_FALSE(m_pLive->m_AnalogOut.m_bCreateConstants);
}
