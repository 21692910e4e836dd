#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/GXPlatformRef.h"

#include <cstdint>
#include <unordered_map>

class GFileRef;
class GXDrawingContext;

// The platform image, an ARGB32 Cairo image surface on this platform; only Source/Platform/Graphics looks
// inside it.
struct _cairo_surface;
using GXPlatformImage = _cairo_surface;

using GXPlatformImageRef = GXPlatformRef<GXPlatformImage>;
template <> void GXPlatformImageRef::Retain(GXPlatformImage* pImage);
template <> void GXPlatformImageRef::Release(GXPlatformImage* pImage);

// A picture that page objects draw: a button image named in the resources, or the picture of a file. One
// image point is one system point; images draw upright, copied over what is below. All of it is the
// platform half.
class GXBitmap
{
public:
    // The image "<name>.png" of the resource folder, shared through the cache; the second text has no
    // effect.
    GXBitmap(const wchar_t* pName, const wchar_t* pUnused);
    // The picture in the file; 0 x 0 without an image when the file is missing, damaged or no picture.
    explicit GXBitmap(const GFileRef& file);
    ~GXBitmap();

    GXBitmap(const GXBitmap&) = delete;
    GXBitmap& operator=(const GXBitmap&) = delete;

    // The cached image of the name, else the resource image of that name, added to the cache; null when
    // there is none.
    static GXPlatformImageRef OSLoadAndCacheImage(const wchar_t* pName, const wchar_t* pUnused);
    // (width / 72, height / 72).
    SRealPoint OSGetLogicalSize(GXDrawingContext* pContext) const;
    // The whole image scaled into the destination.
    void OSDrawBitmap(GXDrawingContext* pContext, const GRealRect& destination, int nUnused);
    // The part of the image given in page units of its own top-down coordinates, scaled into the
    // destination.
    void OSDrawBitmap(GXDrawingContext* pContext, const GRealRect& source, const GRealRect& destination,
                      int nUnused);

    static GXPlatformImageRef LookupInCache(const cppstring& sName);
    // Replaces an entry of that name.
    static void AddToCache(const cppstring& sName, const GXPlatformImageRef& image);
    static void OSClearCache();
    // A new bitmap, which the caller owns, of the file "<resource folder>/<name><suffix>"; a missing file
    // is logged and gives a bitmap without an image.
    static GXBitmap* GetNamedGXBitmap(const cppstring& sFileName, const cppstring* pSuffix);

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    GXPlatformImageRef m_pImage;

    // Images loaded by name, made at start-up with room for 20; entries stay until OSClearCache.
    static std::unordered_map<cppstring, GXPlatformImageRef> m_StCache;

private:
    void TakeImage(const GXPlatformImageRef& image);
};
