#include "platform/font_list.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

namespace {

std::string StringOf(FcPattern* font, const char* object)
{
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, object, 0, &text) != FcResultMatch || !text)
        return std::string();
    return reinterpret_cast<const char*>(text);
}

}  // namespace

std::vector<FontFamilyEntry> FontListTrueTypeFamilies()
{
    if (!FcInit())
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::map<std::string, std::map<int, std::string>> families;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        int width = FC_WIDTH_NORMAL;
        FcPatternGetInteger(font, FC_WIDTH, 0, &width);
        double weight = FC_WEIGHT_REGULAR;
        FcPatternGetDouble(font, FC_WEIGHT, 0, &weight);
        if (StringOf(font, FC_FONTFORMAT) != "TrueType" || slant != FC_SLANT_ROMAN || width != FC_WIDTH_NORMAL)
            continue;
        const std::string family = StringOf(font, FC_FAMILY);
        if (family.empty())
            continue;
        // Weights the attribute word can hold: whole hundreds.
        const int openType = std::clamp((int(FcWeightToOpenTypeDouble(weight)) + 50) / 100 * 100, 100, 900);
        families[family].emplace(openType, StringOf(font, FC_STYLE));
    }
    if (set)
        FcFontSetDestroy(set);
    std::vector<FontFamilyEntry> out;
    for (const auto& [family, styles] : families) {
        FontFamilyEntry entry {family, {}};
        for (const auto& [weight, style] : styles)
            entry.styles.push_back({style, weight});
        out.push_back(entry);
    }
    return out;
}
