// Which graph a new column should join.
#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <algorithm>

namespace
{
// Null for an ID that does not lead to a column, so callers test the result.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// A graph with a right Y axis takes the column there when that axis shows nothing else or only columns of
// the column's units.
bool RightAxisTakes(const GUIGraph2D& graph, GColumn& column)
{
    if (!graph.HasRightYAxis())
        return false;
    // Traces that no longer resolve to a column do not count against the axis, and an axis without
    // traces accepts any units.
    for (const uint64_t nID : graph.GetRightYAxisTraceIDs())
    {
        GColumn* pTrace = ColumnOf(nID);
        if (pTrace != nullptr && pTrace->GetUnits() != column.GetUnits())
            return false;
    }
    return true;
}

// The graph chosen shows the new data as connected lines.
GUIGraph2D* Chosen(GUIGraph2D* pGraph)
{
    if (pGraph != nullptr)
    {
        pGraph->m_bShowPointProtectors = false;
        pGraph->m_bConnectLines = true;
    }
    return pGraph;
}
} // namespace

// Takes the first graph whose left axis suits the column, or failing that whose right axis does,
// in the order of vGraphIDs. For a column in V, a graph with °C on the left and an unused right
// axis is returned with *pbUseRightAxis set to true.
GUIGraph2D* ZIDIBrain::CheckGraphSuitability(const std::vector<uint64_t>& vGraphIDs, uint64_t nBaseColumnID,
                                             ZIDISensor* pSensor, GColumn* pColumn,
                                             bool* pbUseRightAxis) const
{
    GUtils::AssertPreamble(pbUseRightAxis != nullptr, __FILE__, __func__, __LINE__, L"No right-axis flag");
    if (pbUseRightAxis == nullptr || pColumn == nullptr)
        return nullptr;
    *pbUseRightAxis = false;
    const std::vector<ZIDISensor*> vSensors = GetSensorPtrVector(cppstring(), 0);
    // True only when the default spectrometer sensor is the single sensor listed and the mode is
    // not full spectrum.
    const bool bSpectrometerDefaultAlone =
        vSensors.size() == 1 &&
        vSensors.front()->m_SensorRecord.IDName == ZIDISpectrometerSource::g_sMostRecentDefaultSensor &&
        GetCollectionRecord(true)->m_eUserCollectMode != kUserCollectModeFullSpectrum;
    GColumn* pBase = ColumnOf(nBaseColumnID);
    GUIGraph2D* pEmpty = nullptr;
    for (const uint64_t nGraphID : vGraphIDs)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nGraphID));
        GUtils::AssertPreamble(pGraph != nullptr, __FILE__, __func__, __LINE__, L"Not a Cartesian graph");
        if (pGraph == nullptr)
            continue;
        // On a graph with two Y axes only the left traces matter here; the right ones are judged
        // by RightAxisTakes.
        const std::vector<uint64_t> vLeft = pGraph->HasRightYAxis()
                                                ? pGraph->GetLeftYAxisTraceColumnIDs(false)
                                                : pGraph->GetTraceColumnIDs(false);
        // Base columns are compared by name and units rather than by ID, so columns of different
        // data sets can match. A graph with nothing on the left skips this test.
        if (pBase != nullptr && !vLeft.empty() &&
            pBase->GetNameWithUnits() != pGraph->GetBaseColumnNameWithUnits())
            continue;
        bool bLeft = true;
        // An empty graph is only remembered, so a later graph with fitting traces can still win.
        // Of several empty ones the last is kept.
        if (vLeft.empty())
            pEmpty = pGraph;
        else
        {
            bool bOtherUnits = false;
            for (const uint64_t nID : vLeft)
            {
                GColumn* pTrace = ColumnOf(nID);
                if (pTrace == nullptr)
                    continue;
                if (pTrace->GetUnits() != pColumn->GetUnits())
                {
                    bOtherUnits = true;
                    break;
                }
                // Columns of another family of sensors share no axis, even in the same units.
                if (pSensor != nullptr && bLeft &&
                    std::any_of(vSensors.begin(), vSensors.end(),
                                [&](const ZIDISensor* pOther)
                                {
                                    const std::vector<uint64_t> vOwn = pOther->GetSensorColumnIDs();
                                    return !vOwn.empty() && vOwn.front() == nID &&
                                           pOther->m_SensorRecord.SensorFamily !=
                                               pSensor->m_SensorRecord.SensorFamily;
                                }))
                    bLeft = false;
                // Outside full-spectrum collection, the spectrometer's default sensor alone keeps its
                // graph's left axis to itself.
                if (pSensor != nullptr && bLeft && bSpectrometerDefaultAlone)
                {
                    bLeft = false;
                    break;
                }
            }
            // One trace in other units, or of another sensor family, closes the left axis and
            // leaves the right one to be tried.
            if (bLeft && !bOtherUnits)
                return Chosen(pGraph);
        }
        if (RightAxisTakes(*pGraph, *pColumn))
        {
            *pbUseRightAxis = true;
            return Chosen(pGraph);
        }
    }
    // With no empty graph either this is null, and PlaceSensorColumnsInGraphs then creates a
    // graph.
    return Chosen(pEmpty);
}
