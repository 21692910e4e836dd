// The video analysis's scale dialog on headless controls: metres for a record without units, the distance
// kept as its size, a lone sign or a length of 0 holding OK back, units taken as typed, and its help page.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphOptionsTestSupport.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"
#include "Video/SVAScale.h"

#include <cmath>

namespace
{
using H = StDialogHost;

class GVAScaleDlgTest : public TallyscopeTest
{
protected:
    bool Run(SVAScale* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSVAScaleDialog(pRecord);
    }
    GHeadlessControl& Control(const char* pOutlet) { return m_Host.Control(pOutlet); }
    StDialogHost m_Host;
};

TEST_F(GVAScaleDlgTest, TheDistanceIsKeptAsItsSizeAndTheUnitsAsTyped)
{
    const cppstring sMetres = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_METERS");
    const struct
    {
        const wchar_t* m_pDistance;
        const wchar_t* m_pUnits; // nullptr: left as the window opened
        bool m_bAccepted;
        double m_fDistance;
        cppstring m_sUnits;
    } cases[] = {
        {L"-2", nullptr, true, 2.0, sMetres},
        {L"0.75", L"cm", true, 0.75, L"cm"},
        {L"0.75", L"", true, 0.75, L""},
        {L"0,75", L"cm", true, 0.75, L"cm"},
        // A length of 0 would collapse every point onto the origin.
        {L"0", nullptr, false, 0.0, sMetres},
        {L"-0", L"cm", false, 0.0, L"cm"},
        // Text that is no number is none: OK is refused and the record holds what was read.
        {L"abc", nullptr, false, std::nan(""), sMetres},
        {L"-", L"in", false, std::nan(""), L"in"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pDistance) + L" " + (c.m_pUnits != nullptr ? c.m_pUnits : L"(kept)"));
        SVAScale record;
        record.m_fDistance = 1.5;
        std::vector<H::SStep> vSteps{H::Type("mVaScaleDistance", c.m_pDistance)};
        if (c.m_pUnits != nullptr)
            vSteps.push_back(H::Type("mVaScaleUnits", c.m_pUnits));
        bool bOKEnabled = true;
        vSteps.push_back(H::Call([&](GHeadlessControlStore&) { bOKEnabled = Control("mOKButton").IsEnabled(); }));
        vSteps.push_back(H::OK());
        vSteps.push_back(H::Cancel());
        EXPECT_EQ(Run(&record, std::move(vSteps)), c.m_bAccepted);
        EXPECT_EQ(bOKEnabled, c.m_bAccepted);
        if (std::isnan(c.m_fDistance))
            EXPECT_TRUE(std::isnan(record.m_fDistance));
        else
            EXPECT_DOUBLE_EQ(record.m_fDistance, c.m_fDistance);
        EXPECT_EQ(record.m_sUnits, c.m_sUnits);
    }
}

TEST_F(GVAScaleDlgTest, TheFieldsOpenFromTheRecordAndHelpShowsTheScalePage)
{
    SVAScale record;
    record.m_fDistance = 0.5;
    record.m_sUnits = L"cm";
    StHelpRecorder help;
    cppstring sShown;
    EXPECT_FALSE(Run(&record, {H::Call([&](GHeadlessControlStore&) { sShown = Control("mVaScaleDistance").m_sText; }),
                               H::Help(), H::Cancel()}));
    EXPECT_EQ(sShown, L"0.5");
    EXPECT_EQ(Control("mVaScaleUnits").m_sText, L"cm");
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"VAScale.html"});
}
} // namespace
