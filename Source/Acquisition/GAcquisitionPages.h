#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

class GColumn;
class GUIGraph2D;
class ZIDISensor;
class ZIDISpectrometerSource;
enum EUserCollectMode : int32_t;

// The acquisition manager's work on pages and page objects, done by the pages floor. The application
// object sets it while it lives; until then the default does nothing and finds no graph.
class GAcquisitionPages
{
public:
    virtual ~GAcquisitionPages();

    // The pages set, or the default.
    static GAcquisitionPages& Get();
    // Null puts the default back.
    static void Set(GAcquisitionPages* pPages);
    static GAcquisitionPages& Default();

    // -- Asked from the devices floor up: the manager's members of the same names.
    virtual void SetTimeAxisForGraphs(ZIDIBrain& manager);
    virtual void SetupGPSGraph(ZIDIBrain& manager);
    virtual void SetupGraphsForDropCounter(ZIDIBrain& manager, std::vector<uint64_t>* pvPageIDs);
    virtual GUIGraph2D* CheckGraphSuitability(const ZIDIBrain& manager,
                                              const std::vector<uint64_t>& vGraphIDs, uint64_t nBaseColumnID,
                                              ZIDISensor* pSensor, GColumn* pColumn, bool* pbUseRightAxis);
    // A parameter control of the named constant on the current page; nothing without a current page.
    virtual void AddConstantControl(const cppstring& sConstantName);
    // The spectrometer's member of the same name: the graphs that show the sensor, set up for the mode.
    virtual void TweakSettingsForNewSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor,
                                           EUserCollectMode eMode);
    // The spectrometer's override of ZIDISource::SetupSpecialSensor: the graph that shows the sensor.
    virtual void SetupSpecialSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor, GUIGraph2D* pGraph);
    // The Y-range rule on every Cartesian graph of the document that traces the column; with units given,
    // only on graphs whose first trace column shows other units. nLine names the caller in the trace.
    virtual void WidenGraphsTracing(uint64_t nColumnID, double fMin, double fMax, const cppstring* pUnits,
                                    int32_t nLine);
    // The manager's member of the same name.
    virtual void GraphNewDefaultDataSet(ZIDIBrain& manager, uint64_t nDataSetID);
    // The manager's member of the same name: the new columns of a sensor go into graphs and meters.
    virtual void ShowSensorColumns(ZIDIBrain& manager, ZIDISensor* pSensor,
                                   const ZIDIBrain::SSensorColumnLists& lists, bool bNewFamily,
                                   bool bHeatPulser);

    // --
};
