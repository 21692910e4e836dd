#include "Platform/Graphics/GXShadow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace
{
constexpr int kPasses = 3;
// A mask no larger than the largest image Cairo makes.
constexpr double kfMaxMaskSide = 32767.0;

// One pass along a line of n values nStep apart; vLine is scratch room of n values.
void BoxPass(unsigned char* pFirst, int n, int nStep, int nRadius, std::vector<int>& vLine)
{
    for (int i = 0; i < n; ++i)
        vLine[i] = pFirst[static_cast<std::ptrdiff_t>(i) * nStep];
    const int nWindow = 2 * nRadius + 1;
    int nSum = 0;
    for (int i = 0; i <= std::min(nRadius, n - 1); ++i)
        nSum += vLine[i];
    for (int i = 0; i < n; ++i)
    {
        pFirst[static_cast<std::ptrdiff_t>(i) * nStep] =
            static_cast<unsigned char>((nSum + nWindow / 2) / nWindow);
        const int nIn = i + nRadius + 1;
        const int nOut = i - nRadius;
        if (nIn < n)
            nSum += vLine[nIn];
        if (nOut >= 0)
            nSum -= vLine[nOut];
    }
}
} // namespace

void GXShadow::BlurAlpha(unsigned char* pData, int nWidth, int nHeight, int nStride, int nRadius)
{
    if (nRadius <= 0 || nWidth <= 0 || nHeight <= 0)
        return;
    std::vector<int> vLine(static_cast<size_t>(std::max(nWidth, nHeight)));
    for (int nPass = 0; nPass < kPasses; ++nPass)
    {
        for (int y = 0; y < nHeight; ++y)
            BoxPass(pData + static_cast<std::ptrdiff_t>(y) * nStride, nWidth, 1, nRadius, vLine);
    }
    for (int nPass = 0; nPass < kPasses; ++nPass)
    {
        for (int x = 0; x < nWidth; ++x)
            BoxPass(pData + x, nHeight, nStride, nRadius, vLine);
    }
}

void GXShadow::Begin(cairo_t* pCairo)
{
    cairo_push_group(pCairo);
}

void GXShadow::End(cairo_t* pCairo)
{
    cairo_pattern_t* pGroup = cairo_pop_group(pCairo);
    cairo_matrix_t ctm;
    cairo_get_matrix(pCairo, &ctm);

    // The device pixels the shadow can reach: what may be drawn, widened by the blur and the offset.
    double fOffsetX = kfOffsetX;
    double fOffsetY = kfOffsetY;
    cairo_user_to_device_distance(pCairo, &fOffsetX, &fOffsetY);
    // Three boxes approximate a Gaussian whose deviation is the blur radius, sized by the rule of SVG's
    // blur: d = floor(s * 3 * sqrt(2 pi) / 4 + 0.5) pixels; an even d takes the next odd box.
    double fUnitX = 1.0;
    double fUnitY = 0.0;
    cairo_user_to_device_distance(pCairo, &fUnitX, &fUnitY);
    const double fDeviation = kfBlurRadius * std::hypot(fUnitX, fUnitY);
    const int nBox = static_cast<int>(std::floor(fDeviation * 3.0 * std::sqrt(2.0 * M_PI) / 4.0 + 0.5));
    const int nRadius = nBox / 2;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    cairo_clip_extents(pCairo, &x1, &y1, &x2, &y2);
    double fLeft = HUGE_VAL;
    double fTop = HUGE_VAL;
    double fRight = -HUGE_VAL;
    double fBottom = -HUGE_VAL;
    for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}})
    {
        cairo_user_to_device(pCairo, &x, &y);
        fLeft = std::min(fLeft, x);
        fRight = std::max(fRight, x);
        fTop = std::min(fTop, y);
        fBottom = std::max(fBottom, y);
    }
    // The shadow falls from what lies up to the offset and the blur before the area.
    const double fReach = kPasses * nRadius + 1.0;
    fLeft = std::floor(fLeft - std::max(fOffsetX, 0.0) - fReach);
    fTop = std::floor(fTop - std::max(fOffsetY, 0.0) - fReach);
    fRight = std::ceil(std::min(fRight + fReach, fLeft + kfMaxMaskSide));
    fBottom = std::ceil(std::min(fBottom + fReach, fTop + kfMaxMaskSide));

    const int nWidth = std::isfinite(fRight - fLeft) ? static_cast<int>(fRight - fLeft) : 0;
    const int nHeight = std::isfinite(fBottom - fTop) ? static_cast<int>(fBottom - fTop) : 0;
    cairo_surface_t* pMask =
        nWidth > 0 && nHeight > 0 ? cairo_image_surface_create(CAIRO_FORMAT_A8, nWidth, nHeight) : nullptr;
    if (pMask != nullptr && cairo_surface_status(pMask) == CAIRO_STATUS_SUCCESS)
    {
        cairo_t* pMaskCairo = cairo_create(pMask);
        cairo_translate(pMaskCairo, -fLeft, -fTop);
        cairo_transform(pMaskCairo, &ctm);
        cairo_set_source(pMaskCairo, pGroup);
        cairo_paint(pMaskCairo);
        cairo_destroy(pMaskCairo);
        cairo_surface_flush(pMask);
        BlurAlpha(cairo_image_surface_get_data(pMask), nWidth, nHeight, cairo_image_surface_get_stride(pMask),
                  nRadius);
        cairo_surface_mark_dirty(pMask);

        cairo_save(pCairo);
        cairo_identity_matrix(pCairo);
        cairo_set_operator(pCairo, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(pCairo, 0.0, 0.0, 0.0, kfOpacity);
        cairo_mask_surface(pCairo, pMask, fLeft + fOffsetX, fTop + fOffsetY);
        cairo_restore(pCairo);
    }
    if (pMask != nullptr)
        cairo_surface_destroy(pMask);

    cairo_save(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_OVER);
    cairo_set_source(pCairo, pGroup);
    cairo_paint(pCairo);
    cairo_restore(pCairo);
    cairo_pattern_destroy(pGroup);
}
