/*
 * Holds one process-wide pointer to the installed services and supplies the answers given when
 * none are installed. Callers go through Get, which returns the installed object or falls back to
 * a function-local default instance. The virtual bodies here are that default's behaviour, and
 * also what a derived class inherits for each method it does not override. They ignore their
 * arguments, change nothing and return neutral values, so callers need no null test on the
 * services themselves.
 */
#include "Data/GPageServices.h"

#include <atomic>
#include <limits>

namespace
{
// A borrowed pointer: nothing here deletes the object. Whoever installs services must call
// Set(nullptr) before destroying them, or Get would hand out a dangling reference.
std::atomic<GPageServices*> gpServices{nullptr};
} // namespace

GPageServices::~GPageServices() = default;

GPageServices& GPageServices::Default()
{
    // Built on the first call, and initialised once even when several threads arrive together.
    static GPageServices services;
    return services;
}

GPageServices& GPageServices::Get()
{
    // The acquire load pairs with the release store in Set, so a thread that sees the new pointer
    // also sees the object as it was built before Set. The pointer is loaded once into a local, so
    // the null test and the dereference use the same value even if Set runs in between.
    GPageServices* pServices = gpServices.load(std::memory_order_acquire);
    return pServices != nullptr ? *pServices : Default();
}

void GPageServices::Set(GPageServices* pServices)
{
    // The previous services are replaced without being notified. References already obtained from
    // Get still point to the old object, so fetch the services anew for each use rather than
    // keeping them.
    gpServices.store(pServices, std::memory_order_release);
}

std::vector<uint64_t> GPageServices::GetBaseAndTraceIDs(uint64_t /*nGraphID*/)
{
    return {};
}

std::vector<uint64_t> GPageServices::GetTraceColumnIDs(uint64_t /*nGraphID*/, bool /*bVisibleOnly*/)
{
    return {};
}

bool GPageServices::IsTraceID(uint64_t /*nGraphID*/, uint64_t /*nColumnID*/)
{
    return false;
}

bool GPageServices::IsLeftYAxisTraceID(uint64_t /*nGraphID*/, uint64_t /*nColumnID*/)
{
    return false;
}

bool GPageServices::IsRightYAxisTraceID(uint64_t /*nGraphID*/, uint64_t /*nColumnID*/)
{
    return false;
}

bool GPageServices::AppendTraceID(uint64_t /*nGraphID*/, uint64_t /*nTraceID*/, uint64_t /*nBaseID*/)
{
    return false;
}

long GPageServices::GetStoredTime(uint64_t /*nGraphID*/)
{
    return 0;
}

uint64_t GPageServices::GetBinnedDataSetID(uint64_t /*nGraphID*/)
{
    return 0;
}

// The three outputs are left unwritten, so a caller must set them beforehand or read them only
// after a true result.
bool GPageServices::GetLogAxes(uint64_t /*nGraphID*/, bool* /*pBaseLog*/, bool* /*pLeftLog*/,
                               bool* /*pRightLog*/)
{
    return false;
}

bool GPageServices::IsTwoDimensionalGraph(uint64_t /*nGraphID*/)
{
    return false;
}

bool GPageServices::IsGraphEmpty(uint64_t /*nGraphID*/)
{
    return false;
}

void GPageServices::SetBaseColumnID(uint64_t /*nGraphID*/, uint64_t /*nColumnID*/, bool /*bRegister*/)
{
}

void GPageServices::AutoscaleAndRefresh(uint64_t /*nGraphID*/, int32_t /*nMode*/)
{
}

uint64_t GPageServices::GetBinnedGraphSourceID(uint64_t /*nGraphID*/)
{
    return 0;
}

// The options stay as the caller passed them; only the return value tells that nothing was filled
// in.
bool GPageServices::GetFFTGraphOptions(uint64_t /*nGraphID*/, SFFTGraphOptions* /*pOptions*/)
{
    return false;
}

// NaN compares unequal to everything, itself included, so callers have to test the result with
// std::isnan.
double GPageServices::GetHistogramBinSize(uint64_t /*nGraphID*/)
{
    return std::numeric_limits<double>::quiet_NaN();
}

double GPageServices::GetHistogramBinDivide(uint64_t /*nGraphID*/)
{
    return std::numeric_limits<double>::quiet_NaN();
}

void GPageServices::SetBaseMin(uint64_t /*nGraphID*/, double /*fValue*/, bool /*bSave*/)
{
}

void GPageServices::SetBaseMax(uint64_t /*nGraphID*/, double /*fValue*/, bool /*bSave*/)
{
}

void GPageServices::SetBaseAutoscale(uint64_t /*nGraphID*/, int32_t /*nMode*/)
{
}

SColor GPageServices::ColorFromWavelength(double /*fWavelength*/)
{
    return SColor();
}

std::vector<uint64_t> GPageServices::GetAllGraphs(uint64_t /*nPageID*/)
{
    return {};
}

std::vector<uint64_t> GPageServices::GetObjectIDsOfType(uint64_t /*nPageID*/, EStdObjectType /*eType*/)
{
    return {};
}

void GPageServices::AutoArrange(uint64_t /*nPageID*/)
{
}

void GPageServices::SelectAll(uint64_t /*nPageID*/, bool /*bSelect*/)
{
}

void GPageServices::SetReplayShowing(uint64_t /*nPageID*/, bool /*bShow*/)
{
}

bool GPageServices::ToggleReplayVisible(uint64_t /*nPageID*/)
{
    return false;
}

void GPageServices::SetSelected(uint64_t /*nObjectID*/, bool /*bSelected*/)
{
}

// Neither the row nor the column ID is written when the answer is false.
bool GPageServices::GetCurrentEditCell(uint64_t /*nTableID*/, int64_t* /*pRow*/, uint64_t* /*pColumnID*/)
{
    return false;
}

uint64_t GPageServices::GetHelperBaseColumnID(uint64_t /*nHelperID*/)
{
    return 0;
}

uint64_t GPageServices::GetHelperTraceColumnID(uint64_t /*nHelperID*/)
{
    return 0;
}

GFunctionModel* GPageServices::GetCurveFitModel(uint64_t /*nHelperID*/)
{
    return nullptr;
}

std::vector<uint64_t> GPageServices::GetSelectedObjectIDs(uint64_t /*nPageID*/)
{
    return {};
}
