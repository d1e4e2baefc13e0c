// The TrueType faces fontconfig knows, for the font dialog: TrueType outlines only (no
// CFF, Type 1 or bitmap faces), upright styles of normal width, one entry per family and weight.
#pragma once

#include <string>
#include <vector>

struct FontStyleEntry {
    std::string style;  // fontconfig's style name, e.g. "Bold"
    int weight;         // 100 to 900
};

struct FontFamilyEntry {
    std::string family;                // in UTF-8
    std::vector<FontStyleEntry> styles;  // by weight
};

// By family name; empty when fontconfig has none.
std::vector<FontFamilyEntry> FontListTrueTypeFamilies();
