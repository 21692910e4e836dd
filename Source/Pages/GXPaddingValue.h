#pragma once

// A layout distance in page units (inches; 72 points to one). Code reads a constant through
// OSConvertFrom1_72ToSystemLogical, so that a platform with other logical units can convert it.
class GXPaddingValue
{
public:
    constexpr explicit GXPaddingValue(double fValue) : m_fValue(fValue) {}
    constexpr operator double() const { return m_fValue; }

    // Platform half.
    double OSConvertFrom1_72ToSystemLogical(double fValue) const;

    double m_fValue;
};

// The shared layout distances of pages, page elements, text, graphs, thermometers and graph helpers.
inline constexpr GXPaddingValue kfPageAutoArrangeHMargin{0.02};
inline constexpr GXPaddingValue kfPageAutoArrangeVMargin{0.015};
inline constexpr GXPaddingValue kfPageAutoArrangeTextAndMeters{0.01};
inline constexpr GXPaddingValue kfPageElementDefaultHandleSize{0.12};
inline constexpr GXPaddingValue kfDefaultHelperCloseBoxSize{0.16};
inline constexpr GXPaddingValue kfHelperTextLeftIndent{0.076};
inline constexpr GXPaddingValue kfHelperTextCloseHeightSeparation{0.04};
inline constexpr GXPaddingValue kfHelperTextTrailingSeparation{0.04};
inline constexpr GXPaddingValue kfHelperPaddingHValue{0.03};
inline constexpr GXPaddingValue kfTextMargin{0.07};
inline constexpr GXPaddingValue kfLabelBuffer{0.1};
inline constexpr GXPaddingValue kfBulbPadding{0.1};
inline constexpr GXPaddingValue kfStemPadding{0.1};
inline constexpr GXPaddingValue kfGraphTitlePadding{0.05};
inline constexpr GXPaddingValue kfGraphMousePosHPadding{0.1};
inline constexpr GXPaddingValue kfGraphMousePosVPadding{0.05};
