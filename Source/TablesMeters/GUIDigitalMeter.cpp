/*
 * Shows a column's name and current value as text in a box, and turns the box into an alarm signal
 * when the value reaches a threshold. A new value enters through ChangeMeterValue, which formats
 * it into m_sReadout, lets CheckForAlarm settle m_bAlarmActive and asks for a redraw. Drawing and
 * the screen-reader text both build on GetDisplayStrings and that alarm flag. Options arrive in
 * one structure whose known flags say which values to apply. m_eTextStacking keeps the text layout
 * from one redraw to the next, until new options, a new size or a units change resets it to best
 * fit.
 */
#include "TablesMeters/GUIDigitalMeter.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/ESound.h"
#include "Pages/Types/GXColor.h"

#include <cmath>

namespace
{
// Gives null when the object behind the ID is not a column, so callers have to test the result
// before using it. The meter keeps the ID rather than a pointer and looks the column up at each
// use.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// Compares the three channels only; two colours with different colorIndex values still count as
// the same.
bool SameRGB(const SColor& a, const SColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Either the index or the channels can decide. Red 0xD000 with green and blue at 0x2000 counts as
// red, while green at 0x4000 rules it out unless the index says red.
bool IsRed(const SColor& color)
{
    return color.colorIndex == kColorRed ||
           (color.red >= 0xCCCC && color.green <= 0x3333 && color.blue <= 0x3333);
}

// Reports the condition under this source's name. The callers still test the same condition
// themselves afterwards and do not rely on this to stop them.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIDigitalMeter", pFunction, nLine, L"");
}
} // namespace

GUIDigitalMeter::GUIDigitalMeter(GStdObject* pParent) : GUIMeter(kStdObjectTypePageDigitalMeter, pParent)
{
    // The base opened the broadcast gate; nothing of the defaults is announced.
    StBroadcastHold hold(this);
    m_fontSpec.m_nJustification = 1;
    SetSGUIDigitalMeterDlgOptions(GetDefaultSGUIDigitalMeterDlgOptions());
    InitializeElementAreas();
    InitLocation();
}

// Any editing still open is ended here, while the object is still a complete digital meter.
GUIDigitalMeter::~GUIDigitalMeter()
{
    Deactivate(true);
}

// ---- Options

SGUIDigitalMeterDlgOptions GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions()
{
    SGUIDigitalMeterDlgOptions options;
    // Without a data world the list of column names stays empty, and the remaining defaults are
    // still filled in.
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDataWorld() != nullptr)
        options.m_vColumnNames = services.GetDataWorld()->GetSelectableColumnNames();
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorWhite);
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, false);
    options.m_sFontName = font.m_sFontName;
    options.m_bBold = font.m_Styles.m_bBold;
    options.m_bItalic = font.m_Styles.m_bItalic;
    return options;
}

SGUIDigitalMeterDlgOptions GUIDigitalMeter::GetSGUIDigitalMeterDlgOptions() const
{
    SGUIDigitalMeterDlgOptions options = GetDefaultSGUIDigitalMeterDlgOptions();
    // The name must be empty unless a match is found below, because SetSGUIDigitalMeterDlgOptions
    // takes an empty name as a request for no column.
    options.m_sColumnName.clear();
    if (const GColumn* pColumn = ColumnOf(m_nColumnID))
    {
        for (const cppstring& sName : options.m_vColumnNames)
        {
            // The list may hold a column under its full or its plain name. The first entry that
            // matches either is used, spelt as the list has it, so the choice can be found in the
            // list again.
            if (sName == pColumn->GetFullName() || sName == pColumn->GetName())
            {
                options.m_sColumnName = sName;
                break;
            }
        }
    }
    options.m_bBlackText = m_bBlackText;
    options.m_BackgroundColor = m_backgroundColor;
    options.m_bBackgroundTransparent = m_bBackgroundTransparent;
    options.m_sFontName = m_fontSpec.m_sFontName;
    options.m_bBold = m_fontSpec.m_Styles.m_bBold;
    options.m_bItalic = m_fontSpec.m_Styles.m_bItalic;
    options.m_bAlarmEnabled = m_bAlarmEnabled;
    options.m_bAlarmAbove = m_bAlarmAbove;
    options.m_fAlarmValue = m_fAlarmValue;
    options.m_bAlarmSound = m_bAlertSound;
    options.m_bUseShortName = m_bUseShortName;
    return options;
}

void GUIDigitalMeter::SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& o)
{
    BeginSettingOptions();
    // An empty name detaches the meter from its column. A name the data world cannot resolve to a
    // column leaves the present one in place.
    if (o.m_bColumnKnown)
    {
        if (o.m_sColumnName.empty())
            ChangeToNewColumnID(0);
        else if (GApplicationServices& services = GApplicationServices::Get();
                 services.GetDataWorld() != nullptr)
        {
            if (const auto* pColumn =
                    dynamic_cast<GColumn*>(services.GetDataWorld()->GetDataObject(o.m_sColumnName)))
                ChangeToNewColumnID(static_cast<unsigned long>(pColumn->GetID()));
        }
    }
    if (o.m_bBlackTextKnown)
        m_bBlackText = o.m_bBlackText;
    // One flag covers both the transparency and the colour, so a caller that sets it must fill in
    // both.
    if (o.m_bBackgroundKnown)
    {
        SetBackgroundTransparent(o.m_bBackgroundTransparent);
        m_backgroundColor = o.m_BackgroundColor;
    }
    if (o.m_bFontNameKnown)
        m_fontSpec.SetFontName(o.m_sFontName);
    if (o.m_bBoldKnown)
        m_fontSpec.m_Styles.m_bBold = o.m_bBold;
    if (o.m_bItalicKnown)
        m_fontSpec.m_Styles.m_bItalic = o.m_bItalic;
    if (o.m_bAlarmEnabledKnown)
    {
        m_bAlarmEnabled = o.m_bAlarmEnabled;
        // CheckForAlarm returns at once when the alarm is disabled, so an alarm already showing
        // has to be cleared here or the box would stay in its alarm colour.
        if (!m_bAlarmEnabled)
            m_bAlarmActive = false;
    }
    if (o.m_bAlarmAboveKnown)
        m_bAlarmAbove = o.m_bAlarmAbove;
    if (o.m_bAlarmValueKnown)
        m_fAlarmValue = o.m_fAlarmValue;
    if (o.m_bAlarmSoundKnown)
        m_bAlertSound = o.m_bAlarmSound;
    if (o.m_bShortNameKnown)
        m_bUseShortName = o.m_bUseShortName;
    EndSettingOptions();
    // The name, font or column may have changed, so the layout kept from the last drawing no
    // longer holds.
    m_eTextStacking = kStackedBestFit;
    // Runs after all the alarm fields are in place, so the current value is judged by the new
    // threshold and direction. This can start the alarm, with its sound, without a new reading.
    CheckForAlarm();
    m_bStateChanged = true;
    OS_XInvalidate();
}

void GUIDigitalMeter::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIDigitalMeter*>(pObject);
    Assert(pOther != nullptr, "CopyFromMostRecentlyCreated", __LINE__);
    if (pOther == nullptr)
        return;
    // Setting the options can replace the column, so this meter's own is saved first and put back
    // afterwards. A meter that has no column yet keeps whatever the options gave it.
    const auto nOwnColumn = static_cast<unsigned long>(m_nColumnID);
    SetSGUIDigitalMeterDlgOptions(pOther->GetSGUIDigitalMeterDlgOptions());
    if (nOwnColumn != 0)
    {
        ChangeToNewColumnID(nOwnColumn);
        SetInitialMinMax();
    }
}

// ---- Value and alarm

void GUIDigitalMeter::ChangeMeterValue(double fValue)
{
    // The base and m_fValue take each value, even when there is no column to format it. Beyond
    // that, work depends on the formatted text: with one decimal place, 20.01 followed by 20.02
    // both read 20.0, and the second causes no redraw.
    GUIMeter::ChangeMeterValue(fValue);
    m_fValue = fValue;
    GColumn* pColumn = ColumnOf(m_nColumnID);
    if (pColumn == nullptr)
        return;
    cppstring sText;
    pColumn->GenerateFormattedTextForValue(fValue, &sText);
    if (sText == m_sReadout)
        return;
    m_sReadout = sText;
    // Must come before the redraw, since the fill and the text colour depend on m_bAlarmActive.
    CheckForAlarm();
    Refresh();
}

// The threshold itself counts as crossed in both directions. The sound plays only on the change
// from inactive to active: with an alarm above 50, the readings 49, 50, 51 sound once, at 50, and
// the alarm has to end before it can sound again.
void GUIDigitalMeter::CheckForAlarm()
{
    if (!m_bAlarmEnabled)
        return;
    const bool bCondition = m_bAlarmAbove ? m_fValue >= m_fAlarmValue : m_fValue <= m_fAlarmValue;
    if (bCondition && m_bAlertSound && !m_bAlarmActive)
        GApplicationServices::Get().PlayAccessibilitySound(eSoundAlarm);
    m_bAlarmActive = bCondition;
}

// Gives either no strings or exactly two, the label first and the readout second. XDrawSelf and
// GetJAWSText rely on that count and order.
std::vector<cppstring> GUIDigitalMeter::GetDisplayStrings() const
{
    const GColumn* pColumn = ColumnOf(m_nColumnID);
    if (pColumn == nullptr)
        return {};
    return {m_bUseShortName ? pColumn->GetShortName() : pColumn->GetName(), GetReadoutWithUnits()};
}

cppstring GUIDigitalMeter::GetReadoutWithUnits() const
{
    cppstring sText = m_sReadout + QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GColumn* pColumn = ColumnOf(m_nColumnID);
    // A time of day gets no units after it; the space is appended in either case.
    if (pColumn != nullptr && !pColumn->IsTimeOfDayDataType())
        sText += pColumn->GetUnits();
    return sText;
}

// Picks a text colour that stands out from the fill. Black text, chosen or used for lack of a
// column, stays black during an alarm unless the background is black too; a coloured text turns
// white.
SColor GUIDigitalMeter::GetReadoutColor() const
{
    const SColor white = GXColor::GetStandardColor(kColorWhite);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    const GColumn* pColumn = ColumnOf(m_nColumnID);
    const SColor base = m_bBlackText || pColumn == nullptr ? black : pColumn->m_Color;
    if (m_bAlarmActive && !SameRGB(base, black))
        return white;
    if (!SameRGB(base, m_backgroundColor))
        return base;
    // Here the text would vanish into the background. Blue on blue becomes white, and white on
    // white becomes black.
    if (!SameRGB(m_backgroundColor, white))
        return white;
    return m_bAlarmActive ? white : black;
}

cppstring GUIDigitalMeter::GetJAWSText()
{
    cppstring sText = GUIObject::GetJAWSText();
    const std::vector<cppstring> vStrings = GetDisplayStrings();
    for (std::size_t i = 0; i < vStrings.size(); ++i)
    {
        // Index 1 is the readout, so the warning is spoken after the label and just before the
        // value, as in "Temperature|Alarm! 25.0 C|".
        if (i == 1 && m_bAlarmActive)
            sText += L"Alarm! ";
        sText += vStrings[i] + L"|";
    }
    return sText;
}

// ---- Drawing

void GUIDigitalMeter::XDrawSelf(GXDrawingContext* pContext)
{
    const GRealRect rect = GetXInteriorBounds();
    SColor fill = m_backgroundColor;
    // A red background would hide a red alarm, so it changes to cobalt instead.
    if (m_bAlarmActive)
        fill = GXColor::GetStandardColor(IsRed(m_backgroundColor) ? kColorCobalt : kColorRed);
    // An alarm fills the box even when the background is transparent; otherwise it would not show.
    if (!m_bBackgroundTransparent || m_bAlarmActive)
    {
        GXStPen pen(pContext, GXColor::GetStandardColor(kColorBlack), 0.0, kTickStyleSolid, fill,
                    kFillStyleFilled);
        pen.OSRectangle(rect);
    }
    const std::vector<cppstring> vStrings = GetDisplayStrings();
    // Without a column the box is drawn but left without text.
    if (vStrings.size() != 2)
        return;
    GFontSpec font = GetFontSpec(nullptr);
    const SColor readout = GetReadoutColor();
    font.m_Color.red = readout.red;
    font.m_Color.green = readout.green;
    font.m_Color.blue = readout.blue;
    const EStackedText eUsed =
        GXDrawing::XDrawBestFit2LinesText(pContext, rect, vStrings[0], vStrings[1], font, m_eTextStacking);
    // The layout used is kept for the next drawing, so the text does not rearrange itself as
    // digits change. A blank readout says nothing about the room a value needs, so its layout is
    // not kept.
    if (!m_sReadout.empty())
        m_eTextStacking = eUsed;
}

void GUIDigitalMeter::XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIMeter::XUserChangedBounds(oldBounds, newBounds);
    // A plain move keeps the layout; only a change of width or height calls for a new fit.
    if (oldBounds.Width() != newBounds.Width() || oldBounds.Height() != newBounds.Height())
        m_eTextStacking = kStackedBestFit;
}

cppstring GUIDigitalMeter::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_METER");
}

// ---- Messages and document

int64_t GUIDigitalMeter::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kColumnOptionsChanged:
    case GMsg::kNameChanged:
    case GMsg::kArrangementDone:
        m_eTextStacking = kStackedBestFit;
        return GUIMeter::Message(eMessage, pData);
    case GMsg::kUnitsSwitched:
    {
        const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
        Assert(pChange != nullptr && pChange->HasConversion(), "Message", __LINE__);
        // Only a units change still pending for this meter's own column is applied. Clearing the
        // flag first keeps the threshold from being converted twice.
        if (pChange != nullptr && m_bUserUnitsChangePending && pChange->m_nColumnID == m_nColumnID)
        {
            m_bUserUnitsChangePending = false;
            // The threshold is stored in the column's units, so it moves with them: from Celsius
            // to Fahrenheit, 25 becomes 77 and the alarm still marks the same temperature.
            m_fAlarmValue = pChange->Change(m_fAlarmValue);
            m_eTextStacking = kStackedBestFit;
            Refresh();
        }
        return 0;
    }
    default:
        return GUIMeter::Message(eMessage, pData);
    }
}

void GUIDigitalMeter::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // The base's elements go inside this meter's tag, ahead of its own. Whether the alarm is
    // active is not stored, nor is the readout.
    GFileIO::WriteStartTag(pOut, kTagPageMeter, true);
    GUIMeter::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagMeterUseShortName, m_bUseShortName ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMeterDisplayBlackText, m_bBlackText ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMeterAlarmEnabled, m_bAlarmEnabled ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMeterAlarmAbove, m_bAlarmAbove ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMeterAlarmValue, m_fAlarmValue);
    GFileIO::WriteValueElement(pOut, kTagMeterAlertSound, m_bAlertSound ? 1 : 0);
    GFileIO::WriteEndTag(pOut, kTagPageMeter, true);
}

bool GUIDigitalMeter::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    // Matches the 1 or 0 that WriteToVODEStream puts out; any other number reads as false.
    auto flag = [&reader, eTag]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    switch (eTag)
    {
    case kTagMeterUseShortName:
        m_bUseShortName = flag();
        return true;
    case kTagMeterDisplayBlackText:
        m_bBlackText = flag();
        return true;
    case kTagMeterAlarmEnabled:
        m_bAlarmEnabled = flag();
        return true;
    case kTagMeterAlarmAbove:
        m_bAlarmAbove = flag();
        return true;
    case kTagMeterAlarmValue:
    {
        // Only a whole finite number: a damaged value leaves the alarm where it was.
        double fValue = 0.0;
        if (GTextUtils::IsEnglishStringRealNumber(reader.GetTagContent(eTag), &fValue))
            m_fAlarmValue = fValue;
        return true;
    }
    case kTagMeterAlertSound:
        m_bAlertSound = flag();
        return true;
    default:
        return GUIMeter::ProcessTag(reader, eTag);
    }
}
