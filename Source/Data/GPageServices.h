#pragma once

#include "Base/SColor.h"
#include "Objects/EStdObjectType.h"

#include <cstdint>
#include <vector>

// What the data and device floors ask of pages and page objects, every object by its ID (page objects are
// never handed down as pointers). The application object sets it while it lives; until then, and for an ID
// that names no object of the kind, the default answers as no such object: empty, false, 0, nothing done.
class GPageServices
{
public:
    virtual ~GPageServices();

    // The services set, or the default.
    static GPageServices& Get();
    // Null puts the default back.
    static void Set(GPageServices* pServices);
    static GPageServices& Default();

    // -- Asked from the data floor up
    // Two-dimensional graphs: the graph's members of the same names.
    virtual std::vector<uint64_t> GetBaseAndTraceIDs(uint64_t nGraphID);
    virtual std::vector<uint64_t> GetTraceColumnIDs(uint64_t nGraphID, bool bVisibleOnly);
    virtual bool IsTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool IsLeftYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool IsRightYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool AppendTraceID(uint64_t nGraphID, uint64_t nTraceID, uint64_t nBaseID);
    virtual long GetStoredTime(uint64_t nGraphID);
    virtual void SetBaseMin(uint64_t nGraphID, double fValue, bool bSave);
    virtual void SetBaseMax(uint64_t nGraphID, double fValue, bool bSave);
    virtual void SetBaseAutoscale(uint64_t nGraphID, int32_t nMode);
    // The colour of light of the wavelength in nanometres; black without the graphs.
    virtual SColor ColorFromWavelength(double fWavelength);
    // Pages.
    virtual std::vector<uint64_t> GetAllGraphs(uint64_t nPageID);
    virtual std::vector<uint64_t> GetObjectIDsOfType(uint64_t nPageID, EStdObjectType eType);
    virtual void AutoArrange(uint64_t nPageID);
    virtual void SelectAll(uint64_t nPageID, bool bSelect);
    virtual void SetReplayShowing(uint64_t nPageID, bool bShow);
    virtual bool ToggleReplayVisible(uint64_t nPageID);
    // Page objects.
    virtual void SetSelected(uint64_t nObjectID, bool bSelected);
    // The table's cell being edited; false when none is.
    virtual bool GetCurrentEditCell(uint64_t nTableID, int64_t* pRow, uint64_t* pColumnID);
    // The base column of a data helper; 0 for none.
    virtual uint64_t GetHelperBaseColumnID(uint64_t nHelperID);
    // --

    // -- Asked from the devices floor up
    // The page's selected objects.
    virtual std::vector<uint64_t> GetSelectedObjectIDs(uint64_t nPageID);
    // --
};
