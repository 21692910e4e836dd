/*
 * Keeps a meter with two scales for one column, where the left scale leads and the right one is
 * derived from it by temperature conversion. Limits from the options, saved tags or a linked graph
 * pass through SetLeftMin and SetLeftMax, which update the right scale, can broadcast the change
 * and refresh. The thermometer can take a strip from the left of a linked graph on its page and
 * returns that room when destroyed. Saved data holds the left limits and the right units, from
 * which the right limits follow.
 */
#include "TablesMeters/GUIThermometer.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Callers test the same condition again afterwards and return, so they do not depend on a failed
// assertion stopping the program.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIThermometer", pFunction, nLine, cppstring());
}

// Gives null for ID 0 and for an ID that belongs to another kind of object, so callers need just
// one test.
GColumn* Column(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Deleting a thermometer gives the graph back its width and this much more.
constexpr double kfGiveBackGap = 0.05;
} // namespace

GUIThermometer::GUIThermometer(GStdObject* pParent)
    : GUIMeter(kStdObjectTypePageThermometer, pParent), m_vBulbPolygon(kBulbPoints),
      m_vGlassPolygon(kGlassPoints)
{
    // The meter base opened the broadcast gate: nothing set here is broadcast.
    StBroadcastHold hold(this);
    SetSGUIThermometerDlgOptions(GetDefaultSGUIThermometerDlgOptions());
    m_backgroundColor = GXColor::GetStandardColor(kColorLightGray);
    // The fields are written directly, giving both scales the same starting limits without
    // conversion or refresh.
    for (GAxis* pAxis : {&m_LeftAxis, &m_RightAxis})
    {
        pAxis->m_fMin = pAxis->m_fDefaultMin = GUIGraph2D::k_fDefaultTraceMin;
        pAxis->m_fMax = pAxis->m_fDefaultMax = GUIGraph2D::k_fDefaultTraceMax;
        pAxis->m_pOwner = this;
    }
    m_RightAxis.m_bFarSide = true;
    InitializeElementAreas();
    InitLocation();
}

GUIThermometer::~GUIThermometer()
{
    // Space is returned in this destructor because the bounds, page and links it needs belong to
    // the object and must still be usable.
    Deactivate(true);
    GiveSpaceBackToLinkedGraph();
}

// ---- Options

SGUIThermometerDlgOptions GUIThermometer::GetDefaultSGUIThermometerDlgOptions()
{
    SGUIThermometerDlgOptions options;
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() != nullptr)
        options.m_vColumnNames = services.GetDataWorld()->GetSelectableColumnNames();
    options.m_bHideColumnName = false;
    options.m_bLog = false;
    options.m_fMin = GUIGraph2D::k_fDefaultTraceMin;
    options.m_fMax = GUIGraph2D::k_fDefaultTraceMax;
    options.m_eSecondAxisUnits = kAxisUnitsNone;
    return options;
}

SGUIThermometerDlgOptions GUIThermometer::GetSGUIThermometerDlgOptions() const
{
    SGUIThermometerDlgOptions options;
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() != nullptr)
        options.m_vColumnNames = services.GetDataWorld()->GetSelectableColumnNames();
    if (GColumn* pColumn = Column(m_nColumnID))
    {
        const cppstring sFull = pColumn->GetFullName();
        // The list may hold either the full or the short name. The list's own entry is returned,
        // so that the chosen name matches one of the offered names exactly.
        const auto it =
            std::find_if(options.m_vColumnNames.begin(), options.m_vColumnNames.end(),
                         [&](const cppstring& s) { return s == sFull || s == pColumn->GetName(); });
        if (it != options.m_vColumnNames.end())
            options.m_sColumnName = *it;
        options.m_sUnits = pColumn->GetUnits();
    }
    options.m_bHideColumnName = m_bHideColumnName;
    options.m_bLog = m_LeftAxis.m_bLog;
    options.m_fMin = m_LeftAxis.m_fMin;
    options.m_fMax = m_LeftAxis.m_fMax;
    options.m_eSecondAxisUnits = m_eRightAxisUnits;
    return options;
}

// Applies just the fields whose known flag is set and keeps the present value of the others. An
// empty column name removes the column, while a name that is not found leaves the column as it is.
void GUIThermometer::SetSGUIThermometerDlgOptions(SGUIThermometerDlgOptions o)
{
    BeginSettingOptions();
    if (o.m_bColumnKnown)
    {
        const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
        if (o.m_sColumnName.empty())
            ChangeToNewColumnID(0);
        else if (const auto* pColumn = dynamic_cast<const GColumn*>(
                     pWorld != nullptr ? pWorld->GetDataObject(o.m_sColumnName) : nullptr);
                 pColumn != nullptr && pColumn->GetID() != m_nColumnID)
        {
            ChangeToNewColumnID(static_cast<unsigned long>(pColumn->GetID()));
            if (!m_yLinkIDs.empty())
            {
                // The old links were made for the previous column. Removing them first lets
                // SetInitialMinMax use the new column's sensor range instead of the old graph's
                // limits.
                RemoveYLinkIDs(GetYLinkIDs());
                SetInitialMinMax();
            }
        }
    }
    if (o.m_bHideNameKnown)
        m_bHideColumnName = o.m_bHideColumnName;
    // Read after the column change, so limits not given in the options are those the new column
    // brought, not the earlier ones.
    const double fMin = o.m_bMinKnown ? o.m_fMin : m_LeftAxis.m_fMin;
    const double fMax = o.m_bMaxKnown ? o.m_fMax : m_LeftAxis.m_fMax;
    const bool bLog = o.m_bLogKnown ? o.m_bLog : m_LeftAxis.m_bLog;
    // Comes before the limits are set, because SetLeftMin and SetLeftMax convert into the current
    // right units.
    if (o.m_bSecondUnitsKnown)
        SetRightAxisUnits(o.m_eSecondAxisUnits);
    EndSettingOptions();
    // A NaN never equals: it is set again.
    if (fMin != m_LeftAxis.m_fMin)
        SetLeftMin(fMin, true);
    if (fMax != m_LeftAxis.m_fMax)
        SetLeftMax(fMax, true);
    // Comes last, so that SetLog checks the final minimum and can raise it above zero.
    if (bLog != m_LeftAxis.m_bLog)
        SetLog(bLog);
}

void GUIThermometer::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pNewest = dynamic_cast<GUIThermometer*>(pObject);
    Assert(pNewest != nullptr, __func__, __LINE__);
    if (pNewest == nullptr)
        return;
    // Remembered because copying the options can switch the column. A thermometer that had its own
    // column gets it back, with a range to suit; one without keeps what the copy gave it.
    const uint64_t nOwnColumn = m_nColumnID;
    SetSGUIThermometerDlgOptions(pNewest->GetSGUIThermometerDlgOptions());
    if (nOwnColumn != 0)
    {
        ChangeToNewColumnID(static_cast<unsigned long>(nOwnColumn));
        SetInitialMinMax();
    }
}

void GUIThermometer::HandleOptionsDlgChanges()
{
    Refresh();
    // Linking must come before SetInitialMinMax, which prefers the limits of a linked graph.
    FindGraphToLinkTo();
    SetInitialMinMax();
}

// ---- The meter

void GUIThermometer::ChangeMeterValue(double fValue)
{
    GUIMeter::ChangeMeterValue(fValue);
    // When this returns false, the value is neither stored nor redrawn.
    if (!CompareNewValueToOld(fValue))
        return;
    m_fValue = fValue;
    // Only the liquid changes: the kept picture stays.
    OS_XInvalidate();
}

// Accepts a column just when its sensor is among the temperature sensors. Column 0, a missing
// manager or a column without a sensor gives false.
bool GUIThermometer::IsPreferredColumn(unsigned long nColumnID)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || nColumnID == 0)
        return false;
    const ZIDISensor* pSensor = pManager->GetSensorPtrByDataObjectID(nColumnID);
    if (pSensor == nullptr)
        return false;
    const std::vector<ZIDISensor*> vTemperature = pManager->GetTemperatureSensors(0);
    return std::find(vTemperature.begin(), vTemperature.end(), pSensor) != vTemperature.end();
}

// The first linked graph decides the range; without one, a sensor column supplies it. If neither
// applies, the limits stay as they are.
void GUIThermometer::SetInitialMinMax()
{
    for (uint64_t nID : GetYLinkIDs())
    {
        const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetStdObjectPtr(nID));
        if (pGraph == nullptr)
            continue;
        if (pGraph->m_fLeftMax > pGraph->m_fLeftMin)
        {
            // Copied before SetLeftMin broadcasts, so a graph that reacts to that message cannot
            // alter the maximum used here.
            const double fMax = pGraph->m_fLeftMax;
            SetLeftMin(pGraph->m_fLeftMin, true);
            SetLeftMax(fMax, true);
        }
        // Returns even when the graph's range is empty or reversed: the limits then stay unchanged
        // and the sensor range is not tried.
        return;
    }
    const GColumn* pColumn = Column(m_nColumnID);
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pColumn == nullptr || !pColumn->m_bSensorColumn || pManager == nullptr)
        return;
    const auto [fMin, fMax] = pManager->GetYMinAndMaxForColumn(m_nColumnID);
    SetLeftMin(fMin, true);
    SetLeftMax(fMax, true);
}

void GUIThermometer::GetAudioRange(double* pfMin, double* pfMax) const
{
    *pfMin = m_LeftAxis.m_fMin;
    *pfMax = m_LeftAxis.m_fMax;
}

// ---- Scales and their units

void GUIThermometer::SetLeftMin(double fValue, bool bBroadcast)
{
    // Restricted before the comparison, so the stored limit is compared with the value that would
    // really be stored.
    fValue = GUtils::RestrictReal(fValue);
    if (fValue == m_LeftAxis.m_fMin)
        return;
    m_LeftAxis.m_fMin = fValue;
    // The right limit is always recomputed from the left one here, including when the change began
    // in SetRightMin.
    m_RightAxis.m_fMin = ConvertTemperature(GetLeftAxisUnits(), m_eRightAxisUnits, fValue);
    if (bBroadcast)
    {
        SRangeChange change{2, fValue, static_cast<unsigned long>(GetID())};
        Broadcast(GMsg::kAxisRangeChanged, &change);
    }
    Refresh();
}

void GUIThermometer::SetLeftMax(double fValue, bool bBroadcast)
{
    fValue = GUtils::RestrictReal(fValue);
    if (fValue == m_LeftAxis.m_fMax)
        return;
    m_LeftAxis.m_fMax = fValue;
    // Keeps the right maximum in step before the broadcast, so receivers see both scales updated.
    m_RightAxis.m_fMax = ConvertTemperature(GetLeftAxisUnits(), m_eRightAxisUnits, fValue);
    if (bBroadcast)
    {
        SRangeChange change{3, fValue, static_cast<unsigned long>(GetID())};
        Broadcast(GMsg::kAxisRangeChanged, &change);
    }
    Refresh();
}

// Passes the change to the left scale, which then recomputes the right one. With Celsius on the
// left and Fahrenheit on the right, 50 gives a left minimum of 10, which converts back to 50.
void GUIThermometer::SetRightMin(double fValue)
{
    if (fValue == m_RightAxis.m_fMin)
        return;
    m_RightAxis.m_fMin = fValue;
    SetLeftMin(ConvertTemperature(m_eRightAxisUnits, GetLeftAxisUnits(), fValue), true);
}

void GUIThermometer::SetRightMax(double fValue)
{
    if (fValue == m_RightAxis.m_fMax)
        return;
    m_RightAxis.m_fMax = fValue;
    // Broadcasts through SetLeftMax, unless the converted value equals the present left maximum;
    // then the right scale alone has changed.
    SetLeftMax(ConvertTemperature(m_eRightAxisUnits, GetLeftAxisUnits(), fValue), true);
}

void GUIThermometer::SetLog(bool bLog)
{
    if (bLog == m_LeftAxis.m_bLog)
        return;
    m_LeftAxis.m_bLog = bLog;
    m_RightAxis.m_bLog = bLog;
    SLogChange change{1, bLog, static_cast<unsigned long>(GetID())};
    Broadcast(GMsg::kAxisLogChanged, &change);
    // A logarithmic scale cannot start at zero or below, so such minimums are raised to 1.
    if (bLog)
    {
        if (m_LeftAxis.m_fMin <= 0.0)
            SetLeftMin(1.0, true);
        // Raising the left minimum may not be enough. With Fahrenheit on the left and Celsius on
        // the right, a left minimum of 1 is about -17.2 on the right; setting that to 1 moves the
        // left minimum to 33.8.
        if (m_RightAxis.m_fMin <= 0.0)
            SetRightMin(1.0);
    }
    Refresh();
}

void GUIThermometer::SetRightAxisUnits(EAxisUnits eUnits)
{
    m_eRightAxisUnits = eUnits;
    if (Column(m_nColumnID) == nullptr)
    {
        // The left units come from the column, so without one nothing can be converted yet. The
        // choice is stored and marked as pending.
        m_bRightUnitsPending = true;
        return;
    }
    const EAxisUnits eLeft = GetLeftAxisUnits();
    // The left limits do not change here, so nothing is broadcast, and this method does not
    // refresh either.
    m_RightAxis.m_fMin = ConvertTemperature(eLeft, eUnits, m_LeftAxis.m_fMin);
    m_RightAxis.m_fMax = ConvertTemperature(eLeft, eUnits, m_LeftAxis.m_fMax);
}

// Recognizes units by comparing the column's unit text with the labels from GetAxisLabel. Other
// text gives kAxisUnitsNone, with which ConvertTemperature returns values unchanged.
EAxisUnits GUIThermometer::GetLeftAxisUnits() const
{
    GColumn* pColumn = Column(m_nColumnID);
    if (pColumn == nullptr)
        return kAxisUnitsNone;
    const cppstring& sUnits = pColumn->GetUnits();
    for (EAxisUnits eUnits : {kAxisUnitsFahrenheit, kAxisUnitsCelsius, kAxisUnitsKelvin})
    {
        if (sUnits == GetAxisLabel(eUnits))
            return eUnits;
    }
    return kAxisUnitsNone;
}

double GUIThermometer::ConvertTemperature(EAxisUnits eFrom, EAxisUnits eTo, const double& fValue)
{
    constexpr double kfKelvinOffset = 273.0;
    constexpr double kfFahrenheitPerCelsius = 1.8;
    constexpr double kfCelsiusPerFahrenheit = 0.5555555555555556;
    constexpr double kfFahrenheitAtZero = 32.0;
    if (eFrom == eTo || eFrom == kAxisUnitsNone || eTo == kAxisUnitsNone)
        return fValue;
    double fCelsius = fValue;
    if (eFrom == kAxisUnitsKelvin)
        fCelsius = fValue - kfKelvinOffset;
    else if (eFrom == kAxisUnitsFahrenheit)
        fCelsius = (fValue - kfFahrenheitAtZero) * kfCelsiusPerFahrenheit;
    switch (eTo)
    {
    case kAxisUnitsFahrenheit:
        return fCelsius * kfFahrenheitPerCelsius + kfFahrenheitAtZero;
    case kAxisUnitsKelvin:
        return fCelsius + kfKelvinOffset;
    // Just Celsius gets here in practice, since kAxisUnitsNone has already returned above.
    default:
        return fCelsius;
    }
}

// These texts also serve as the keys by which GetLeftAxisUnits recognizes a column's units, so
// changing a label changes that match too.
cppstring GUIThermometer::GetAxisLabel(EAxisUnits eUnits)
{
    switch (eUnits)
    {
    case kAxisUnitsKelvin:
        return QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_KELVIN");
    case kAxisUnitsFahrenheit:
        return QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT");
    case kAxisUnitsCelsius:
        return QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_CELSIUS");
    default:
        return cppstring();
    }
}

// ---- The linked graph

GUIGraph2D* GUIThermometer::GetYLinkedGraph()
{
    // Links can also lead to other thermometers, so entries that are not graphs are passed over
    // and the first graph is taken.
    for (uint64_t nID : GetYLinkIDs())
    {
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID)))
            return pGraph;
    }
    return nullptr;
}

// Places the thermometer in a strip cut from the left of the first linked graph on the same page.
// If the width were 1 and the margin 0.1, a graph from 2 to 8 would shrink to 3.1 to 8 and the
// thermometer would take 2 to 3.
void GUIThermometer::ResizeLinkedObjects()
{
    for (uint64_t nID : GetYLinkIDs())
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        if (pGraph == nullptr || pGraph->GetPage() != GetPage())
            continue;
        // A copy of the old bounds, because the thermometer takes the graph's former left edge
        // after the graph has moved.
        const GRealRect graph = pGraph->GetXBounds();
        const double fMargin =
            kfPageAutoArrangeHMargin.OSConvertFrom1_72ToSystemLogical(kfPageAutoArrangeHMargin);
        GRealRect narrowed = graph;
        narrowed.left = graph.left + kfDefaultWidth + fMargin;
        pGraph->Reposition(narrowed, true);
        Reposition(GRealRect(graph.left, graph.top, graph.left + kfDefaultWidth, graph.bottom), true);
        return;
    }
}

// Closes the gap this thermometer leaves. If it spans 2 to 3, another spans 3.1 to 4.1 and the
// graph starts at 4.2, the shift is 1.05: the other moves to 2.05 to 3.05 and the graph starts at
// 3.15.
void GUIThermometer::GiveSpaceBackToLinkedGraph()
{
    const GRealRect own = GetXBounds();
    GPage* pPage = GetPage();
    GUIGraph2D* pGraph = GetYLinkedGraph();
    if (pPage == nullptr || pGraph == nullptr || pGraph->GetPage() != pPage)
        return;
    const double d = own.Width() + kfGiveBackGap;
    GRealRect graph = pGraph->GetXBounds();
    for (uint64_t nID : GetYLinkIDs())
    {
        auto* pOther = dynamic_cast<GUIThermometer*>(GetStdObjectPtr(nID));
        if (pOther == nullptr || pOther == this || pOther->GetPage() != pPage)
            continue;
        GRealRect bounds = pOther->GetXBounds();
        // Moves just the thermometers standing between this one and the graph; those further left
        // keep their place.
        if (bounds.left >= own.right && bounds.left < graph.left)
        {
            bounds.Offset(-d, 0);
            pOther->Reposition(bounds, true);
        }
    }
    // Done after the loop, which compares against the graph's old left edge.
    graph.left -= d;
    pGraph->Reposition(graph, true);
}

void GUIThermometer::HandleUserChangedUnits(const SColumnChangeUnits* pChange)
{
    Assert(pChange != nullptr && pChange->m_Conversion.m_pTree != nullptr, __func__, __LINE__);
    if (pChange == nullptr || !m_bUserUnitsChangePending)
        return;
    // A switch of another column leaves the flag for the one that concerns this thermometer.
    if (pChange->m_nColumnID != m_nColumnID &&
        !IsColumnInYLinks(static_cast<unsigned long>(pChange->m_nColumnID)))
        return;
    // Cleared once a matching change arrives, so a repeated message does not convert the limits
    // twice.
    m_bUserUnitsChangePending = false;
    // Limits are compared with a tolerance because conversions leave rounding differences.
    auto near = [](double a, double b) { return std::fabs(a - b) < GUtils::kRealMin; };
    // An end at an end of the old display range goes to that end of the new one; any other is converted.
    const bool bMinAtLow = near(m_LeftAxis.m_fMin, pChange->m_fFromMin);
    // With an old range of 0 to 100 and a new one of 32 to 212, a minimum of 0 becomes exactly 32,
    // while a minimum of 20 goes through Change.
    if (bMinAtLow)
        SetLeftMin(pChange->m_fToMin, false);
    if (near(m_LeftAxis.m_fMin, pChange->m_fFromMax))
        SetLeftMin(pChange->m_fToMax, false);
    else if (!bMinAtLow)
        SetLeftMin(pChange->Change(m_LeftAxis.m_fMin), false);
    const bool bMaxAtHigh = near(m_LeftAxis.m_fMax, pChange->m_fFromMax);
    if (bMaxAtHigh)
        SetLeftMax(pChange->m_fToMax, false);
    if (near(m_LeftAxis.m_fMax, pChange->m_fFromMin))
        SetLeftMax(pChange->m_fToMin, false);
    else if (!bMaxAtHigh)
        SetLeftMax(pChange->Change(m_LeftAxis.m_fMax), false);
}

// ---- Messages

int64_t GUIThermometer::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    // Stops here without reaching the base class.
    case GMsg::kColumnCellsChanged:
        return 0;
    case GMsg::kLiveReadoutPrefChanged:
        Refresh();
        return GUIMeter::Message(eMessage, pData);
    case GMsg::kGraphLayoutChanged:
        Refresh();
        return 0;
    case GMsg::kUnitsSwitched:
        // The cast is unchecked: whoever sends this message must pass an SColumnChangeUnits.
        HandleUserChangedUnits(static_cast<const SColumnChangeUnits*>(pData));
        return 0;
    default:
        return GUIMeter::Message(eMessage, pData);
    }
}

// ---- Document element

void GUIThermometer::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageThermometer, true);
    GUIMeter::WriteToVODEStream(pOut);
    // The right limits are not written, as they can be derived from these and the second scale's
    // units.
    GFileIO::WriteValueElement(pOut, kTagMeterAxisMin, m_LeftAxis.m_fMin);
    GFileIO::WriteValueElement(pOut, kTagMeterAxisMax, m_LeftAxis.m_fMax);
    GFileIO::WriteValueElement(pOut, kTagMeterHideColumnName, m_bHideColumnName);
    GFileIO::WriteValueElement(pOut, kTagMeterLog, m_LeftAxis.m_bLog);
    // Stored as a number, so renumbering EAxisUnits would change the meaning of saved documents.
    GFileIO::WriteValueElement(pOut, kTagMeterSecondAxis, static_cast<int32_t>(m_eRightAxisUnits));
    GFileIO::WriteEndTag(pOut, kTagPageThermometer, true);
}

bool GUIThermometer::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The setters below are asked to broadcast, but this hold keeps loading a document from
    // announcing each limit.
    StBroadcastHold hold(this);
    auto number = [&] { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)); };
    switch (eTag)
    {
    case kTagBackgroundColor:
        // Thermometers are always light gray.
        reader.GetTagContent(eTag);
        m_backgroundColor = GXColor::GetStandardColor(kColorLightGray);
        return true;
    case kTagMeterAxisMin:
        SetLeftMin(GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)), true);
        return true;
    case kTagMeterAxisMax:
        SetLeftMax(GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)), true);
        return true;
    case kTagMeterLog:
        // Just 1 switches it on; any other number reads as off.
        SetLog(number() == 1);
        return true;
    case kTagMeterHideColumnName:
        m_bHideColumnName = number() == 1;
        return true;
    case kTagMeterSecondAxis:
    {
        int64_t nUnits = number();
        // Checked before the cast, so a number outside the enumeration does not become the units
        // of the scale.
        if (nUnits < kAxisUnitsNone || nUnits > kAxisUnitsKelvin)
        {
            GUtils::Trace(L"A second scale of unknown units, read as none: " + std::to_wstring(nUnits),
                          __FILE__, __func__, __LINE__);
            nUnits = kAxisUnitsNone;
        }
        SetRightAxisUnits(static_cast<EAxisUnits>(nUnits));
        return true;
    }
    default:
        return GUIMeter::ProcessTag(reader, eTag);
    }
}
