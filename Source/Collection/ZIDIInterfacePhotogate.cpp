// A photogate's distance: a document constant that its calculated columns use, set by the user, with the
// units of the columns that depend on it rewritten.
#include "Collection/ZIDIInterface.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDISensor.h"

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The cast gives null both for an ID that finds no object and for an object of another type, so
// callers test the result again after the assertion. They pass their own __LINE__ as nLine, which
// makes the assertion point to the call rather than to this helper.
GColumn* ColumnOf(uint64_t nID, int32_t nLine)
{
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "SetPhotogateDistance", nLine, L"Not a column");
    return pColumn;
}

// Meant for columns already known to be calculated, where a missing GCalcColumnSource is worth an
// assertion. SetPhotogateDistance does its own quiet cast when it walks columns of every kind.
GCalcColumnSource* CalcSourceOf(const GColumn& column, int32_t nLine)
{
    auto* pCalc = dynamic_cast<GCalcColumnSource*>(column.GetDataSourcePtr());
    GUtils::AssertPreamble(pCalc != nullptr, __FILE__, "SetPhotogateDistance", nLine,
                           L"A calculated column without its source");
    return pCalc;
}

// The calculated columns of the latest data set that depend on the sensor's column.
std::vector<GColumn*> DependentCalculatedColumns(const GDataSet& latest, uint64_t nSensorColumnID)
{
    std::vector<GColumn*> vColumns;
    for (uint64_t nID : latest.GetColumnIDs(true))
    {
        GColumn* pColumn = ColumnOf(nID, __LINE__);
        if (pColumn != nullptr && pColumn->IsCalculatedColumn() && pColumn->IsDependentOn(nSensorColumnID))
            vColumns.push_back(pColumn);
    }
    return vColumns;
}

// The user-parameter name, one per channel of the source, that a dependent column already uses.
cppstring FindConstantInUse(const std::vector<GColumn*>& vDependents, ZIDISource* pSource)
{
    // The names are reached by counting on from the first one's index, so their strings must stand
    // one after the other in the strings file, in channel order.
    const uint64_t nFirstName = QBXResourceStrings::GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    // Both channel indices are made signed before the subtraction, so a last index below the first
    // gives a count of zero or less and no name is tried, instead of wrapping to a huge number.
    // Channels 1 to 4 give four names; a null source still gets one.
    const int64_t nNames = pSource == nullptr ? 1
                                              : static_cast<int64_t>(pSource->GetLastChannelIndex()) -
                                                    static_cast<int64_t>(pSource->GetFirstChannelIndex()) + 1;
    if (nFirstName == QBXResourceStrings::kNotFound)
        return {};
    for (GColumn* pColumn : vDependents)
    {
        GCalcColumnSource* pCalc = CalcSourceOf(*pColumn, __LINE__);
        // The first match wins, by column first and then by name. A column without its calculated
        // source skips the loop through the condition on pCalc.
        for (int64_t k = 0; pCalc != nullptr && k < nNames; ++k)
        {
            const cppstring sName =
                QBXResourceStrings::GetStringByIndex(nFirstName + static_cast<uint64_t>(k));
            if (pCalc->IsUsingConstant(sName))
                return sName;
        }
    }
    return {};
}

// The number a photogate formula divides by the gate time (or takes as its step): the node that holds it.
GTreeNode* DistanceNode(GTreeNode* pRoot)
{
    // The root's type tells which shape the formula has. For a quotient such as 0.05 / x the
    // distance is child 0; for a maximum it is the first child of the first argument; for a
    // column-based step it is the third argument. The result can be null or a node that is no
    // plain number, so the caller checks both. pRoot itself must not be null.
    switch (pRoot->m_eNodeType)
    {
    case kNodeDivide:
        return pRoot->GetChild(0);
    case kNodeMax:
    {
        GTreeNode* pArgument = pRoot->GetChild(0);
        return pArgument != nullptr ? pArgument->GetChild(0) : nullptr;
    }
    case kNodeStepColumnBased:
        return pRoot->GetChild(2);
    default:
        return nullptr;
    }
}

// A formula that carries the distance as a plain number refers to a new constant of that value instead;
// empty when no column does.
cppstring MakeConstantOfLiteral(const std::vector<GColumn*>& vDependents, GDocument& document)
{
    for (GColumn* pColumn : vDependents)
    {
        GCalcColumnSource* pCalc = CalcSourceOf(*pColumn, __LINE__);
        if (pCalc == nullptr)
            continue;
        // InitSource has to come before the first look at m_pTree, since a tree that is still null
        // afterwards is taken as a formula that did not parse.
        pCalc->InitSource();
        // A formula that does not parse, as a damaged document may hold, carries no distance.
        if (pCalc->m_pTree == nullptr)
        {
            GUtils::Trace(L"ZIDIInterface - no formula tree for " + pColumn->GetName(), __FILE__, __func__,
                          __LINE__);
            continue;
        }
        GTreeNode* pNode = DistanceNode(pCalc->m_pTree);
        // Only a literal number can be turned into a constant; a formula with anything else in the
        // distance's place is left as it is.
        if (pNode == nullptr || pNode->m_eNodeType != kNodeConstant)
            continue;
        // The name that AddMathConstant returns is the one handed back, not the one asked for,
        // because the caller looks the constant up by it. The 1.0 is the increment, which
        // SetPhotogateDistance later passes on unchanged.
        const cppstring sName =
            document.AddMathConstant(document.GetPhotogateConstantName(), pNode->m_fValue, 1.0, cppstring());
        // The node refers to the constant by prefix and position, not by its display name. This
        // relies on the new constant being last in m_vMathConstants: with three constants after
        // the addition, the suffix is 2. The addition must therefore come first.
        pNode->m_sName =
            GTextUtils::ConvertUTF16WideStringToUTF8String(GCalcColumnSource::ksPrependToConstant) +
            GTextUtils::LongToString(static_cast<int64_t>(document.m_vMathConstants.size()) - 1);
        cppstring sEquation;
        // The changed tree is written back as text, for otherwise the column's equation would
        // still hold the number. Returning right after this limits the change to the first column
        // with a literal distance.
        GTreeNode::MakeExpressionString(pCalc->m_pTree, &sEquation, true);
        pCalc->SetEquation(sEquation);
        return sName;
    }
    return {};
}

std::vector<cppstring> PresetsFor(const cppstring& sCalibrationID)
{
    std::vector<cppstring> vPresets;
    if (sCalibrationID == Text(L"IDSX_PHOTOGATE_CALIB_MOTION_ID"))
    {
        const uint64_t nFirst =
            QBXResourceStrings::GetStringIndexByKey(L"IDSX_QPG_MENU_QUORBEL_PICKET_FENCE");
        const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_QPG_MENU_USER_DEFINED");
        // Both ends belong to the menu, so indices 40 to 44 would give five presets. If the first
        // key is missing, the condition fails at once and the list stays empty.
        for (uint64_t i = nFirst; nFirst != QBXResourceStrings::kNotFound && i <= nLast; ++i)
            vPresets.push_back(QBXResourceStrings::GetStringByIndex(i));
    }
    else if (sCalibrationID == Text(L"IDSX_PHOTOGATE_CALIB_PULSE_ID"))
        vPresets.push_back(Text(L"IDSX_QPG_MENU_DISTANCE_BETWEEN_GATES"));
    else if (sCalibrationID == Text(L"IDSX_PHOTOGATE_CALIB_GATE_ID"))
        vPresets.push_back(Text(L"IDSX_QPG_MENU_LENGTH"));
    return vPresets;
}

// The old unit a column's units hold before the change. Pulse and gate columns show speeds or distances
// whose metre or foot part follows the constant.
cppstring OldUnitOf(cppstring sOld, const cppstring& sNew, const cppstring& sColumnUnits)
{
    // A speed unit is first cut down to its length unit, because the new unit from the dialog
    // replaces only the length part and the "per second" part has to survive.
    if (sOld == Text(L"IDSX_SENSORMAP_UNITS_METERS_PER_SECOND"))
        sOld = Text(L"IDSX_SENSORMAP_UNITS_METERS");
    else if (sOld == Text(L"IDSX_SENSORMAP_UNITS_FEET_PER_SECOND"))
        sOld = Text(L"IDSX_SENSORMAP_UNITS_FEET");
    const cppstring sMetres = Text(L"IDSX_SENSORMAP_UNITS_METERS");
    const cppstring sFeet = Text(L"IDSX_SENSORMAP_UNITS_FEET");
    if (sNew == sMetres)
    {
        // With a feet text of "ft", units of "ft/s" match at 0 and give "ft", so the caller turns
        // them into "m/s". The 2 is the length of that text, and anything standing before the
        // match is taken into the old unit as well. Without a match, sOld stays as it came.
        if (const std::size_t nAt = sColumnUnits.find(sFeet); nAt != cppstring::npos)
            sOld = sColumnUnits.substr(0, nAt + 2);
    }
    else if (sNew == sFeet)
    {
        // The same in the other direction, with a metre text one character long: "m/s" gives "m"
        // and ends as "ft/s".
        if (const std::size_t nAt = sColumnUnits.find(sMetres); nAt != cppstring::npos)
            sOld = sColumnUnits.substr(0, nAt + 1);
    }
    return sOld;
}

// sOld is taken by value because it changes while the columns are walked, and it carries over from
// one column and one user to the next. The caller's copy is not touched.
void RewriteUnits(GDataWorld& world, const std::vector<GColumn*>& vUsers, cppstring sOld,
                  const cppstring& sNew, bool bPulseOrGate)
{
    for (GColumn* pUser : vUsers)
    {
        for (uint64_t nID : world.GetColumnIDs())
        {
            GColumn* pColumn = ColumnOf(nID, __LINE__);
            // A column is rewritten if it uses the constant itself or depends on a column that
            // does. One that depends on several users is visited once for each of them.
            if (pColumn == nullptr || (pColumn != pUser && !pColumn->IsDependentOn(pUser->GetID())))
                continue;
            if (bPulseOrGate)
                sOld = OldUnitOf(sOld, sNew, pColumn->GetUnits());
            pColumn->SetUnits(GTextUtils::StringReplace(pColumn->GetUnits(), sOld, sNew));
            // Later columns follow the first rewritten one, but for the metre and foot rules.
            sOld = sNew;
        }
    }
}
} // namespace

// Looks for the constant behind the sensor's dependent columns, makes one from a literal distance
// if there is none, and gives up with a message if that fails too. The dialog is then filled from
// the constant, the calibration and the units in use, and its answer is written to the constant
// and, if the unit changed, to the columns.
void ZIDIInterface::SetPhotogateDistance(ZIDISensor* pSensor, ZIDISource* pSource)
{
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor");
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    if (pSensor == nullptr || pLatest == nullptr || pDocument == nullptr || pWorld == nullptr)
        return;
    const std::vector<uint64_t> vSensorColumns = pSensor->GetSensorColumnIDs();
    const uint64_t nSensorColumnID = vSensorColumns.empty() ? 0 : vSensorColumns.front();
    const std::vector<GColumn*> vDependents = DependentCalculatedColumns(*pLatest, nSensorColumnID);

    // A constant already in use comes first, so that a second one is not added for the same
    // distance.
    cppstring sName = FindConstantInUse(vDependents, pSource);
    if (sName.empty())
        sName = MakeConstantOfLiteral(vDependents, *pDocument);
    if (sName.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_COULD_NOT_SET_DISTANCE_LENGTH"));
        return;
    }

    SMathConstant constant;
    const bool bFound = pDocument->GetMathConstant(sName, &constant);
    GUtils::AssertPreamble(bFound, __FILE__, __func__, __LINE__, L"The distance constant went");
    if (!bFound)
        return;
    SSetDistance distance;
    distance.m_fDistance = constant.m_fValue;
    ZUZECalibrationRecord calibration;
    if (pSensor->GetCurrentCalibrationRecord(&calibration))
    {
        distance.m_sSetupName = calibration.UserName;
        distance.m_sCalibrationID = calibration.IDName;
    }
    distance.m_vPresets = PresetsFor(distance.m_sCalibrationID);

    GDataWorld& world = *pWorld;
    std::vector<GColumn*> vUsers;
    // The whole data world is searched, not just the latest data set, because a change of the
    // constant reaches every column whose formula uses it.
    for (uint64_t nID : world.GetColumnIDs())
    {
        GColumn* pColumn = ColumnOf(nID, __LINE__);
        auto* pCalc =
            pColumn != nullptr ? dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr()) : nullptr;
        if (pCalc != nullptr && pCalc->IsUsingConstant(sName))
            vUsers.push_back(pColumn);
    }
    if (!vUsers.empty())
    {
        const cppstring& sUnits = vUsers.front()->GetUnits();
        // Only the part before the slash is offered as the distance's unit: "m/s" gives "m".
        // Without a slash, find returns npos and substr keeps the whole text.
        distance.m_sUnits = sUnits.substr(0, sUnits.find(L'/'));
    }
    // Copied before the dialog opens, since the dialog gets a pointer to distance and may change
    // m_sUnits.
    const cppstring sOldUnits = distance.m_sUnits;

    if (!GDialogs::OSSetDistanceLengthDialog(&distance))
        return;
    // A named object lives to the end of the function and so spans both the constant's change and
    // the units' rewriting; an unnamed temporary would be gone before either.
    StStopRUDActivity stopActivity;
    pDocument->SetMathConstant(sName, distance.m_fDistance, constant.m_fIncrement, distance.m_sUnits);
    if (distance.m_sUnits != sOldUnits && !vUsers.empty())
    {
        const bool bPulseOrGate = distance.m_sCalibrationID == Text(L"IDSX_PHOTOGATE_CALIB_PULSE_ID") ||
                                  distance.m_sCalibrationID == Text(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
        RewriteUnits(world, vUsers, sOldUnits, distance.m_sUnits, bPulseOrGate);
    }
}
