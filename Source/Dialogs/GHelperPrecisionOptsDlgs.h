/*
 * Declares the dialogs that edit how graph helpers show their numbers and text, with the IDs of
 * their controls. A common base does the work for the three precision dialogs, each of which
 * supplies its control IDs in the constructor and its record in Initialize. Control actions then
 * arrive as outlet names, and OnOK moves the remaining values into the record. The dialogs hold
 * plain pointers to records that belong to the caller, so a record has to stay alive for as long
 * as its dialog is in use.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

// Forward declarations are enough here, because the classes below hold and pass these types only
// by pointer.
struct SAppearance;
struct SGUIHelperDataIntegralDlgOptions;
struct SGUIHelperDataStatisticsDlgOptions;
struct SGUIHelperExamineDlgOptions;
struct SGUIHelperLegendDlgOptions;
struct SGUIHelperPhotoDistanceDlgOptions;

// Each ID is derived from an outlet name, the same name by which OnControlAction recognises the
// control. Renaming one here without renaming the outlet would break both uses. The variables are
// inline so that every source file including this header shares one object.
inline const GControlID IDC_INTEGRAL_DECIMAL_PLACES = ControlIDForOutlet("mIntegralDecimalPlaces");
inline const GControlID IDC_INTEGRAL_SIG_FIGS = ControlIDForOutlet("mIntegralSigFigs");
inline const GControlID IDC_INTEGRAL_DISPLAYED_PRECISION = ControlIDForOutlet("mIntegralDisplayedPrecision");
inline const GControlID IDC_INTEGRAL_SHOW_OBJECT = ControlIDForOutlet("mIntegralShowObject");
inline const GControlID IDC_INTEGRAL_USE_ENTIRE_RANGE = ControlIDForOutlet("mIntegralUseEntireRange");
inline const GControlID IDC_INTEGRAL_APPEARANCE_BN = ControlIDForOutlet("mIntegralAppearanceButton");

// Four IDs instead of six, as this dialog has neither a show box nor an entire-range box.
inline const GControlID IDC_PHOTODISTANCE_DECIMAL_PLACES = ControlIDForOutlet("mPhotodistanceDecimalPlaces");
inline const GControlID IDC_PHOTODISTANCE_SIG_FIGS = ControlIDForOutlet("mPhotodistanceSigFigs");
inline const GControlID IDC_PHOTODISTANCE_DISPLAYED_PRECISION =
    ControlIDForOutlet("mPhotodistanceDisplayedPrecision");
inline const GControlID IDC_PHOTODISTANCE_APPEARANCE_BN =
    ControlIDForOutlet("mPhotodistanceAppearanceButton");

inline const GControlID IDC_STATS_DECIMAL_PLACES = ControlIDForOutlet("mStatsDecimalPlaces");
inline const GControlID IDC_STATS_SIG_FIGS = ControlIDForOutlet("mStatsSigFigs");
inline const GControlID IDC_STATS_DISPLAYED_PRECISION = ControlIDForOutlet("mStatsDisplayedPrecision");
inline const GControlID IDC_STATS_SHOW_OBJECT = ControlIDForOutlet("mStatsShowObject");
inline const GControlID IDC_STATS_USE_ENTIRE_RANGE = ControlIDForOutlet("mStatsUseEntireRange");
inline const GControlID IDC_STATS_APPEARANCE_BN = ControlIDForOutlet("mStatsAppearanceButton");

inline const GControlID IDC_EXAMINE_OPTIONS_FONT = ControlIDForOutlet("mExamineOptionsFont");
inline const GControlID IDC_EXAMINE_OPTIONS_SIZE = ControlIDForOutlet("mExamineOptionsSize");
inline const GControlID IDC_LEGEND_OPTIONS_FONT = ControlIDForOutlet("mLegendOptionsFont");
inline const GControlID IDC_LEGEND_OPTIONS_SIZE = ControlIDForOutlet("mLegendOptionsSize");
inline const GControlID IDC_LEGEND_OPTIONS_FONT_BUTTON = ControlIDForOutlet("USED_ONLY_ON_LINUX");

// What the integral, photo-distance and statistics dialogs share: the displayed precision and its style,
// the appearance, and for two of them the show and entire-range boxes. The record's values are reached
// through pointers, as the three records differ in their type.
class GHelperPrecisionOptsDlg : public GXPlatformDlg
{
public:
    // Filled by position in the derived constructors, so a new or moved field means changing all
    // three of them.
    struct SControls
    {
        GControlID nDecimalPlaces;
        GControlID nSigFigs;
        GControlID nPrecision;
        GControlID nShow;        // 0: none
        GControlID nEntireRange; // 0: none
        GControlID nAppearance;
    };
    // Pointers into a record, also filled by position. The first five are needed by every dialog
    // of the family; the last four come in pairs of flag and value, and a pair is null as a whole
    // when its box is absent.
    struct SValues
    {
        SAppearance* pAppearance;
        // While this is false the precision has no agreed value; OnOK sets it once an entry is
        // selected.
        bool* pPrecisionKnown;
        int32_t* pPrecision;
        bool* pStyleKnown;
        // True for decimal places and false for significant figures. It counts as the style only
        // while pStyleKnown is true.
        bool* pDecimalPlaces;
        bool* pShowKnown; // null: none
        bool* pShow;
        bool* pEntireRangeKnown;
        bool* pEntireRange;
    };

    void OnDecimalPlaces();
    void OnSigFigs();
    void OnAppearance();
    void OnShowHelper();
    void OnUseEntireRange();
    bool OnOK() override;
    void OnHelp() override;
    void OnControlAction(const std::string& sOutlet);

    // The two style radios, filled by Start. SetStyle hands them to the radio helper as one group.
    std::vector<GControlID> m_vStyleGroup;

protected:
    // Protected, so that only a derived dialog, which knows its controls, can be created.
    GHelperPrecisionOptsDlg(const SControls& controls, int32_t nHelpPage, bool bFixedByTunables)
        : m_Controls(controls), m_nHelpPage(nHelpPage), m_bFixedByTunables(bFixedByTunables)
    {
    }
    void Start(GControlHost* pDialog, const SValues& values);
    // True while the resource tunables fix the precision and its style.
    bool IsFixed() const;

    SControls m_Controls;
    // All null until Start runs. The handlers for style, appearance and OK use these pointers
    // directly, so none of them may be called earlier.
    SValues m_Values{};
    int32_t m_nHelpPage;
    // Whether this dialog obeys the tunables at all; IsFixed combines it with the current setting.
    bool m_bFixedByTunables;

private:
    void SetStyle(bool bDecimalPlaces);
    void FillPrecision(const cppstring& sCurrent);
};

class GHelperIntegralOptionsDlg : public GHelperPrecisionOptsDlg
{
public:
    GHelperIntegralOptionsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperDataIntegralDlgOptions* pRecord);
    // The typed record. The base never sees this pointer and works through m_Values, which points
    // into the same object.
    SGUIHelperDataIntegralDlgOptions* m_pRecord = nullptr;
};

class GHelperPhotoDistanceOptionsDlg : public GHelperPrecisionOptsDlg
{
public:
    GHelperPhotoDistanceOptionsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperPhotoDistanceDlgOptions* pRecord);
    SGUIHelperPhotoDistanceDlgOptions* m_pRecord = nullptr;
};

class GHelperStatisticsOptionsDlg : public GHelperPrecisionOptsDlg
{
public:
    GHelperStatisticsOptionsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperDataStatisticsDlgOptions* pRecord);
    SGUIHelperDataStatisticsDlgOptions* m_pRecord = nullptr;
};

// The font and size of the examine read-out; the size is kept to the sizes a text may have.
class GHelperExamineOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUIHelperExamineDlgOptions* pRecord);
    bool OnOK() override;
    // Nothing to do while the user edits, because OnOK reads both pop-ups.
    void OnControlAction(const std::string& /*sOutlet*/) {}
    SGUIHelperExamineDlgOptions* m_pRecord = nullptr;
};

// The font and size of a legend, each applied only once the user chose it.
class GHelperLegendOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SGUIHelperLegendDlgOptions* pRecord);
    // This and OnFontSize only raise the known flag of their value, which is how an untouched
    // value can stay unknown.
    void OnFontName();
    void OnFontSize();
    bool OnOK() override;
    void OnControlAction(const std::string& sOutlet);
    SGUIHelperLegendDlgOptions* m_pRecord = nullptr;
};
