/*
 * Tells whether a font family is installed under exactly the given name, by having fontconfig list
 * the candidates and comparing their names.
 */
#include "Pages/GFontSpec.h"

#include "Base/GTextUtils.h"

#include <fontconfig/fontconfig.h>

#include <string>

bool GFontSpec::OSIsValidFontName(const cppstring& sName)
{
    if (sName.empty())
        return false;
    // fontconfig substitutes a near family for any name; only a font listing exactly this family counts.
    const std::string sUTF8 = GTextUtils::ConvertUTF16WideStringToUTF8String(sName);
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(sUTF8.c_str()));
    FcObjectSet* pObjects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* pFonts = FcFontList(nullptr, pPattern, pObjects);
    bool bFound = false;
    for (int i = 0; pFonts != nullptr && i < pFonts->nfont && !bFound; ++i)
    {
        FcChar8* pFamily = nullptr;
        // A font may carry several family names, for example in different languages, so they are
        // tried by index until none is left.
        for (int k = 0; FcPatternGetString(pFonts->fonts[i], FC_FAMILY, k, &pFamily) == FcResultMatch; ++k)
        {
            // Compared byte for byte: "dejavu sans" does not pass for "DejaVu Sans", though
            // fontconfig ignores case when it lists.
            if (sUTF8 == reinterpret_cast<const char*>(pFamily))
            {
                bFound = true;
                break;
            }
        }
    }
    // The family names point into this set, so it is freed only after the search.
    if (pFonts != nullptr)
        FcFontSetDestroy(pFonts);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPattern);
    return bFound;
}
