// Audio graphs: traces turned into steps of tone, one for each twentieth of a second of playback.
#include "App/GAccessibility.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "TablesMeters/GUIMeter.h"

#include <algorithm>
#include <cmath>

namespace
{
// One step while an audio graph is prepared.
struct SAudioStrip
{
    // The step's left edge in base-axis units. Its right edge is the next strip's start, which is
    // why BuildFreqPops makes one strip more than there are steps.
    double m_fStart = 0.0;
    // Holds the sum of the y values that fall in the step until the last loop of BuildFreqPops
    // divides it into their mean.
    double m_fValue = 0.0;
    // Zero means the step has no value and stays at 0 Hz. An interpolated value counts as one
    // point.
    unsigned long m_nPoints = 0;
    double m_fFrequencyHz = 0.0;
    bool m_bPop = false;
};

// A trace chosen for sound.
struct SAudioGraphTraces
{
    unsigned long m_TraceID = 0;
    GUIGraph2D* m_pGraph = nullptr;
    // Chooses which of the graph's two y ranges sets the pitch: the trace range for the left axis,
    // the right range otherwise.
    bool m_bLeftAxis = true;
};

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Null while there is no application object, as well as when that object has no current page, so
// callers check before use.
GPage* CurrentPage()
{
    return GetAppBrain() != nullptr ? GetAppBrain()->GetCurrentPage() : nullptr;
}

// Keeps the page's order and drops IDs that do not resolve to a GUIGraph2D, so the result can be
// shorter than GetAllGraphs.
std::vector<GUIGraph2D*> PageGraphs(const GPage& page)
{
    std::vector<GUIGraph2D*> vGraphs;
    for (const uint64_t nID : page.GetAllGraphs())
    {
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)))
            vGraphs.push_back(pGraph);
    }
    return vGraphs;
}
} // namespace

// Works as a toggle: a call during playback only stops it. Otherwise it gathers the chosen traces
// of every graph on the page, turns each into a list of steps through BuildFreqPops and starts
// playback.
void GAccessibility::OnAudioGraphs()
{
    if (IsPlayingAudioTrace())
    {
        StopThread();
        return;
    }
    // A length of 5 gives 100 steps. A negative length counts as 0, and BuildFreqPops then returns
    // an empty list.
    const std::size_t nSteps = static_cast<std::size_t>(std::max(GetPlaybackLength(), 0)) * 20;
    // Cleared ahead of the early return below, so a page with no chosen trace does not keep the
    // steps of the last playback.
    m_AudioTraces.clear();
    GPage* pPage = CurrentPage();
    std::vector<SAudioGraphTraces> vChosen;
    if (pPage != nullptr)
    {
        for (GUIGraph2D* pGraph : PageGraphs(*pPage))
        {
            for (const uint64_t nID : pGraph->GetAudioTraceIDs())
                vChosen.push_back(
                    {static_cast<unsigned long>(nID), pGraph, !pGraph->IsRightYAxisTraceID(nID)});
        }
    }
    if (vChosen.empty())
        return;
    // GetAppBrain needs no null check here: a chosen trace means CurrentPage found a page, and it
    // gets pages from the application object alone.
    GDataWorld* pWorld = GetAppBrain()->m_pDataWorld;
    for (const SAudioGraphTraces& chosen : vChosen)
    {
        chosen.m_pGraph->AddAudioTraceID(chosen.m_TraceID);
        const SGraphRanges ranges = chosen.m_pGraph->GetRanges();
        // The same two limits set the trace's low and high frequency and the pitch of each step,
        // so a trace on the right axis must use the right range throughout.
        const double fYMin = chosen.m_bLeftAxis ? ranges.m_fTraceMin : ranges.m_fRightMin;
        const double fYMax = chosen.m_bLeftAxis ? ranges.m_fTraceMax : ranges.m_fRightMax;
        std::vector<SRealPoint> vPoints;
        GStdObject* pTrace = GetStdObjectPtr(chosen.m_TraceID);
        // A column brings its own data points, while a fitted function has none and is sampled
        // below. A trace of another kind leaves vPoints empty and is skipped.
        if (dynamic_cast<GColumn*>(pTrace) != nullptr && pWorld != nullptr)
            pWorld->TraceGetValidPoints(chosen.m_pGraph->GetBaseIDFromTraceID(chosen.m_TraceID),
                                        chosen.m_TraceID, 0, &vPoints, nullptr, chosen.m_pGraph->GetID());
        else if (const auto* pModel = dynamic_cast<GFunctionModel*>(pTrace))
        {
            // The floor of 1 avoids a division by zero when the playback length is 0. A width of
            // 10 with 100 steps gives samples 0.1 apart.
            const double fStep = ranges.Width() / static_cast<double>(std::max<std::size_t>(nSteps, 1));
            for (std::size_t i = 0; i < nSteps; ++i)
            {
                // Each x is worked out from its index instead of by repeated adding, so rounding
                // errors do not build up along the axis.
                const double x = static_cast<double>(i) * fStep + ranges.m_fBaseMin;
                vPoints.push_back({x, pModel->CalculateValue(x)});
            }
        }
        if (vPoints.empty())
            continue;
        STraceAudio trace;
        trace.m_GraphID = chosen.m_pGraph->GetID();
        // The pitches of the bottom and top of the y range, from the same function that
        // BuildFreqPops uses for the steps.
        trace.m_fLowFrequencyHz = GUtils::FindFrequencyHz(fYMin, fYMin, fYMax);
        trace.m_fHighFrequencyHz = GUtils::FindFrequencyHz(fYMax, fYMin, fYMax);
        trace.m_FreqPops =
            BuildFreqPops(ranges.m_fBaseMin, ranges.m_fBaseMax, fYMin, fYMax, vPoints,
                          chosen.m_pGraph->m_BaseAxis.m_vTickValues, nSteps, m_bPopOnGridLines);
        m_AudioTraces.push_back(std::move(trace));
    }
    StartAudioTrace();
}

// Fills a local copy of the settings from the page, lets the dialog edit the copy, and writes it
// back on OK alone. A cancelled dialog therefore leaves graphs, meters and members as they were.
void GAccessibility::OnSettings()
{
    // Sound stops while the dialog is open. The result is kept so that a cancel can bring the
    // meters' tone back.
    const bool bWasPlaying = StopThread();
    SAccessibilitySettings settings;
    settings.m_nPlaybackLengthIndex = static_cast<int32_t>(m_nPlaybackLengthIndex);
    settings.m_bPopOnGridLines = m_bPopOnGridLines;
    GPage* pPage = CurrentPage();
    if (pPage != nullptr)
    {
        const bool bSeveralGraphs = pPage->GetAllGraphs().size() > 1;
        // Counts on across graphs and is not reset for each one: two graphs with two traces each
        // are numbered 1 to 4. It is used just when the page has several graphs.
        int64_t nNumber = 1;
        for (GUIGraph2D* pGraph : PageGraphs(*pPage))
        {
            const std::vector<uint64_t> vAudio = pGraph->GetAudioTraceIDs();
            for (const uint64_t nID : pGraph->GetTraceIDs(true))
            {
                SAudioGraphTrace trace;
                trace.m_GraphID = pGraph->GetID();
                trace.m_TraceID = nID;
                trace.m_bAudio = std::find(vAudio.begin(), vAudio.end(), nID) != vAudio.end();
                GStdObject* pTrace = GetStdObjectPtr(nID);
                if (const auto* pColumn = dynamic_cast<GColumn*>(pTrace))
                    trace.m_Name = pColumn->GetFullName();
                else if (dynamic_cast<GFunctionModel*>(pTrace) != nullptr)
                    trace.m_Name = pGraph->GetFitDescription(static_cast<unsigned long>(nID));
                else
                    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring());
                // The name goes into a translated pattern together with the running number, which
                // tells apart traces of the same name on different graphs.
                if (bSeveralGraphs)
                {
                    cppstring sDressed = Text(L"IDSX_ACCESSIBILITY_SETTINGS_TRACE_STRING");
                    sDressed = GTextUtils::StringReplace(
                        sDressed, Text(L"IDSX_ACCESSIBILITY_SETTINGS_TRACE_STRING_SUB_NAME"), trace.m_Name);
                    sDressed = GTextUtils::StringReplace(
                        sDressed, Text(L"IDSX_ACCESSIBILITY_SETTINGS_TRACE_STRING_SUB_NUM"),
                        GTextUtils::LongToCPPString(nNumber++));
                    trace.m_Name = sDressed;
                }
                // Entries of one graph are added next to each other. The write-back after the
                // dialog relies on this to find each graph's run.
                settings.m_Traces.push_back(trace);
            }
        }
        for (const uint64_t nID : pPage->GetAllMeters())
        {
            auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(nID));
            if (pMeter == nullptr)
                continue;
            // Thermometers and gauges have texts of their own; any other meter type takes the
            // general one.
            const wchar_t* pKey = pMeter->m_eStdType == kStdObjectTypePageThermometer
                                      ? L"IDSX_ACCESSIBILITY_SETTINGS_THERMOMETER"
                                  : pMeter->m_eStdType == kStdObjectTypePageGauge
                                      ? L"IDSX_ACCESSIBILITY_SETTINGS_GAUGE"
                                      : L"IDSX_ACCESSIBILITY_SETTINGS_METER";
            // A meter whose column ID resolves to no column is still listed, with the text for an
            // empty meter.
            const auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(pMeter->m_nColumnID));
            const cppstring sColumn = pColumn != nullptr ? pColumn->GetFullName()
                                                         : Text(L"IDSX_ACCESSIBILITY_SETTINGS_EMPTY_METER");
            settings.m_Tones.push_back(
                {nID,
                 GTextUtils::StringReplace(Text(pKey), Text(L"IDSX_ACCESSIBILITY_SETTINGS_METER_SUB"),
                                           sColumn),
                 pMeter->m_bAudio});
        }
    }
    settings.m_bAudioFeedback = m_bAudioFeedback;
    settings.m_bPlayNow = false;

    if (!GDialogs::OSAccessibilitySettingsDialog(&settings))
    {
        // The meters' tone comes back; an interrupted audio graph does not.
        if (bWasPlaying)
            StartContinuousToneMeters();
        return;
    }
    // A negative index, such as -1 for no selection, becomes 0 here. Cast to an unsigned type as
    // it is, it would turn into a huge index.
    m_nPlaybackLengthIndex = static_cast<std::size_t>(std::max(settings.m_nPlaybackLengthIndex, 0));
    m_bPopOnGridLines = settings.m_bPopOnGridLines;
    GDocument* pDocument = GetAppBrain() != nullptr ? GetAppBrain()->m_pDocument : nullptr;
    // One run of entries per graph: the graph's audio list becomes the run's chosen traces.
    for (std::size_t nStart = 0; nStart < settings.m_Traces.size();)
    {
        std::size_t nEnd = nStart;
        std::vector<uint64_t> vIDs;
        while (nEnd < settings.m_Traces.size() &&
               settings.m_Traces[nEnd].m_GraphID == settings.m_Traces[nStart].m_GraphID)
        {
            if (settings.m_Traces[nEnd].m_bAudio)
                vIDs.push_back(settings.m_Traces[nEnd].m_TraceID);
            ++nEnd;
        }
        // The graph is looked up again by ID and skipped if it is not found. A run with nothing
        // checked passes an empty list, which clears the graph's choice. The document becomes
        // dirty when SetAudioTraceIDs returns true.
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(settings.m_Traces[nStart].m_GraphID));
            pGraph != nullptr && pGraph->SetAudioTraceIDs(vIDs) && pDocument != nullptr)
            pDocument->SetDirty(true);
        nStart = nEnd;
    }
    bool bAnySounding = false;
    for (const SContinuousTone& tone : settings.m_Tones)
    {
        auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(tone.m_MeterID));
        if (pMeter == nullptr)
            continue;
        if (pMeter->SetAudio(tone.m_bAudio) && pDocument != nullptr)
            pDocument->SetDirty(true);
        // Reads the meter's own flag after SetAudio, so the tone starts according to what the
        // meter now holds.
        bAnySounding = bAnySounding || pMeter->m_bAudio;
    }
    if (bAnySounding)
        StartContinuousToneMeters();
    m_bAudioFeedback = settings.m_bAudioFeedback;
    // Must come after the members above are stored, because OnAudioGraphs reads the new playback
    // length and pop setting.
    if (settings.m_bPlayNow)
        OnAudioGraphs();
}

// Spreads the points over nSteps equal steps of the base axis and returns one entry per step, or
// an empty list for no steps. A step's value is the mean of its points, or else is interpolated
// between the two points around it. Values outside the y range make no sound.
std::vector<SFreqPop> GAccessibility::BuildFreqPops(double fBaseMin, double fBaseMax, double fYMin,
                                                    double fYMax, const std::vector<SRealPoint>& vPoints,
                                                    const std::vector<double>& vBaseTicks, std::size_t nSteps,
                                                    bool bPops)
{
    std::vector<SFreqPop> vPops;
    if (nSteps == 0)
        return vPops;
    const double fWidth = std::fabs(fBaseMax - fBaseMin);
    // The extra strip at the end only supplies the right edge of the last step and is not
    // returned.
    std::vector<SAudioStrip> vStrips(nSteps + 1);
    // On an axis from 0 to 10 with 100 steps, strip 37 starts at 3.7 and the extra strip 100 at
    // 10.
    for (std::size_t i = 0; i <= nSteps; ++i)
        vStrips[i].m_fStart = static_cast<double>(i) * (fWidth / static_cast<double>(nSteps)) + fBaseMin;

    // A point on the boundary of two steps goes to the first.
    for (const SRealPoint& point : vPoints)
    {
        for (std::size_t i = 0; i < nSteps; ++i)
        {
            // A point outside the y range is left out of the mean altogether; it is not moved to
            // the nearest limit.
            if (GUtils::IsBetween(vStrips[i].m_fStart, point.x, vStrips[i + 1].m_fStart) &&
                GUtils::IsBetween(fYMin, point.y, fYMax))
            {
                vStrips[i].m_fValue += point.y;
                ++vStrips[i].m_nPoints;
                // Without this a point on a shared edge would count in both steps.
                break;
            }
        }
    }

    // No pops on an axis without width; a tick before the axis, past the last step or not finite has
    // no step to mark.
    const double fAxisWidth = fBaseMax - fBaseMin;
    if (bPops && fAxisWidth != 0.0 && std::isfinite(fAxisWidth))
    {
        for (const double fTick : vBaseTicks)
        {
            // Gives the step that holds the tick: on an axis from 0 to 10 with 100 steps, a tick
            // at 2.5 gives 25.
            const double fQuotient = (fTick - fBaseMin) * static_cast<double>(nSteps) / fAxisWidth;
            // The range is checked before the cast, as converting a negative, too large or
            // non-finite double to an unsigned type is undefined.
            if (!std::isfinite(fQuotient) || fQuotient < 0.0 ||
                fQuotient >= static_cast<double>(vStrips.size()))
                continue;
            vStrips[static_cast<std::size_t>(fQuotient)].m_bPop = true;
        }
    }

    // Fills the steps that caught no point. A single point has no neighbour to interpolate
    // towards, so it sounds in its own step alone.
    if (vPoints.size() != 1)
    {
        for (std::size_t i = 0; i < nSteps; ++i)
        {
            SAudioStrip& strip = vStrips[i];
            if (strip.m_nPoints != 0)
                continue;
            const double fNext = vStrips[i + 1].m_fStart;
            // Written as j + 1 < size because size - 1 would wrap round to a huge number for an
            // empty list.
            for (std::size_t j = 0; j + 1 < vPoints.size(); ++j)
            {
                const SRealPoint& a = vPoints[j];
                const SRealPoint& b = vPoints[j + 1];
                // The pair must span the whole step, so steps before the first point or after the
                // last one stay silent. The first such pair in list order is used.
                if (!(a.x <= strip.m_fStart && b.x >= fNext))
                    continue;
                // The line is read at the step's middle. Between (0, 0) and (2, 10), a step from
                // 0.4 to 0.6 has its middle at 0.5 and gets 2.5.
                const double fMiddle = (strip.m_fStart + fNext) / 2.0;
                // Two points at one x (an axis without width) give the first one's value.
                strip.m_fValue = b.x != a.x ? a.y + (b.y - a.y) * (fMiddle - a.x) / (b.x - a.x) : a.y;
                // A value outside the y range leaves the count at 0, which keeps the step silent.
                if (GUtils::IsBetween(fYMin, strip.m_fValue, fYMax))
                    strip.m_nPoints = 1;
                break;
            }
        }
    }

    for (std::size_t i = 0; i < nSteps; ++i)
    {
        SAudioStrip& strip = vStrips[i];
        if (strip.m_nPoints != 0)
        {
            // Points of 2 and 4 in one step give 3. An interpolated step has a count of 1, so its
            // value is unchanged.
            strip.m_fValue /= static_cast<double>(strip.m_nPoints);
            strip.m_fFrequencyHz = GUtils::FindFrequencyHz(strip.m_fValue, fYMin, fYMax);
        }
        // A step without a value is still added, at 0 Hz, to keep the time line whole. Its pop is
        // kept, so a grid line can be marked inside a gap.
        vPops.push_back({strip.m_fFrequencyHz, strip.m_bPop});
    }
    return vPops;
}
